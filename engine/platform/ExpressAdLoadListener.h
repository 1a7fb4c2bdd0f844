#pragma once

#include <string>
#include <vector>

#include "engine/platform/Advert.h"

namespace engine {

// Answer to one express (banner or feed) load, on the main thread: an error or the adverts.
class ExpressAdLoadListener {
public:
    virtual ~ExpressAdLoadListener() = default;

    virtual void OnError(int code, const std::string& message) = 0;
    virtual void OnExpressAdLoad(const std::vector<Advert>& ads) = 0;
};

}  // namespace engine
