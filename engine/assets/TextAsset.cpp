/*
 * Copies the stored bytes into a new string at each call; input shorter than three bytes skips the
 * mark test.
 */
#include "engine/assets/TextAsset.h"

#include <algorithm>

namespace engine {

std::string TextAsset::text() const {
    static constexpr std::uint8_t BOM[] = {0xEF, 0xBB, 0xBF};
    size_t start = 0;
    if (_bytes.size() >= 3 && std::equal(BOM, BOM + 3, _bytes.begin())) start = 3;
    return std::string(_bytes.begin() + static_cast<std::ptrdiff_t>(start), _bytes.end());
}

}  // namespace engine
