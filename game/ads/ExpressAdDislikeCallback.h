#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/platform/AdDislikeListener.h"

class ExpressADProxy;

// The player's dismiss menu on a shown banner or feed advert: picking a reason closes the advert
// and stops wanting it, so it does not come back by itself.
class ExpressAdDislikeCallback : public engine::AdDislikeListener {
public:
    explicit ExpressAdDislikeCallback(ExpressADProxy* proxy) : _proxy(proxy) {}

    void OnCancel() override;
    void OnSelected(int index, const std::string& reason) override;

private:
    engine::Ref<ExpressADProxy> _proxy;
};
