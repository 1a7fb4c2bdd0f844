#pragma once

#include <string>

namespace engine {

// The player's answer to an express advert's dismiss menu, on the main thread.
class AdDislikeListener {
public:
    virtual ~AdDislikeListener() = default;

    virtual void OnCancel() = 0;
    virtual void OnSelected(int index, const std::string& reason) = 0;
};

}  // namespace engine
