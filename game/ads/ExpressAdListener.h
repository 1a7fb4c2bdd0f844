#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/platform/ExpressAdLoadListener.h"

class ExpressADProxy;

// The answer to one banner or feed load, for its proxy.
class ExpressAdListener : public engine::ExpressAdLoadListener {
public:
    explicit ExpressAdListener(ExpressADProxy* proxy) : _proxy(proxy) {}

    void OnError(int code, const std::string& message) override;
    void OnExpressAdLoad(const std::vector<engine::Advert>& ads) override;

private:
    engine::Ref<ExpressADProxy> _proxy;
};
