#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

// The raw content of a ".bytes" or ".json" file.
class TextAsset : public Asset {
public:
    explicit TextAsset(std::vector<std::uint8_t> bytes) : _bytes(std::move(bytes)) {}

    const std::vector<std::uint8_t>& bytes() const { return _bytes; }
    // The bytes as UTF-8 text, without a leading byte order mark.
    std::string text() const;

private:
    std::vector<std::uint8_t> _bytes;
};

}  // namespace engine
