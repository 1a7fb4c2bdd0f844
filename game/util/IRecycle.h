#pragma once

namespace TolkLib {

// An object that ObjectPool tells when it enters and leaves the pool.
class IRecycle {
public:
    virtual ~IRecycle() = default;
    virtual void OnRecycle() = 0;
    virtual void OnReUse() = 0;
};

}  // namespace TolkLib
