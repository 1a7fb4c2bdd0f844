#pragma once

#include <future>
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/assets/Resources.h"

namespace engine {

// An asynchronous load started by Resources::LoadAsync. The file's bytes are read on a worker
// thread; the asset is made on the main thread when the request is first checked in a frame
// after the one that started it, so a load is never done in its own frame and completes in the
// same frame on every run.
class ResourceRequest {
public:
    const std::string& path() const { return _path; }
    // Main thread only.
    bool isDone();
    // The asset once done; nullptr before, and for a path that does not exist.
    const std::shared_ptr<Asset>& asset() const { return _asset; }

private:
    friend class Resources;

    ResourceRequest(std::string path, int frame) : _path(std::move(path)), _frame(frame) {}

    std::string _path;
    int _frame;
    bool _done = false;
    std::shared_ptr<Asset> _asset;
    // Set when the store had to look on disk; empty when the asset was known at request time.
    std::future<Resources::FileData> _read;
};

}  // namespace engine
