#include "engine/assets/ResourceRequest.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/loop/Engine.h"

namespace engine {

bool ResourceRequest::isDone() {
    if (_done) return true;
    // Outside a running frame loop there is no later frame to wait for.
    if (Engine::instance() != nullptr && Time::frameCount == _frame) return false;
    if (_read.valid()) {
        Resources::FileData data = _read.get();
        if (data.found) {
            _asset = Resources::Make(_path, data);
        } else {
            Log::Write("error : " + _path + " not found");
        }
    }
    _done = true;
    return true;
}

}  // namespace engine
