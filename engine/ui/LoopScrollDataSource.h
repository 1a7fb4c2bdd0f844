#pragma once

namespace engine {

class Transform;

// Fills a recycled row of a LoopVerticalScrollRect with the content of list position `index`.
class LoopScrollDataSource {
public:
    virtual ~LoopScrollDataSource() = default;
    virtual void ProvideData(Transform* row, int index) = 0;
};

}  // namespace engine
