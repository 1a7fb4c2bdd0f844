#pragma once

#include <string>

#include "engine/platform/ExpressAdEventListener.h"

// Events of a shown banner or feed advert; they are only logged.
class ExpressAdInteractionListener : public engine::ExpressAdEventListener {
public:
    void OnAdClicked() override;
    void OnAdShow() override;
    void OnAdViewRenderError(int code, const std::string& message) override;
    void OnAdViewRenderSucc(float width, float height) override;
    void OnAdClose() override;
};
