#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/ResourceRequest.h"

// One pending asynchronous load of ResoucesLoader, shared by every requester of its path.
struct ResourceLoadTask {
    using Callback = std::function<void(std::shared_ptr<engine::Asset> asset, const std::string& path)>;

    std::string path;
    // The requesters; the last added is called first.
    std::vector<Callback> callbackList;
    // None until the load is started.
    std::shared_ptr<engine::ResourceRequest> req;

    bool isCompleted() const { return req && req->isDone() && callbackList.empty(); }
};
