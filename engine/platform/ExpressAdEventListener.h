#pragma once

#include <string>

namespace engine {

// Events of an express advert on screen, on the main thread.
class ExpressAdEventListener {
public:
    virtual ~ExpressAdEventListener() = default;

    virtual void OnAdClicked() = 0;
    virtual void OnAdShow() = 0;
    virtual void OnAdViewRenderError(int code, const std::string& message) = 0;
    virtual void OnAdViewRenderSucc(float width, float height) = 0;
    virtual void OnAdClose() = 0;
};

}  // namespace engine
