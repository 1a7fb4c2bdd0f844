#pragma once

#include <string_view>

#include "engine/ui/RawImage.h"

namespace TolkLib::UI {

// A raw image whose texture repeats at its pixel size instead of stretching: whenever the
// rectangle (or the canvas scale) changes, the texture coordinates are set to cover it in
// texture-sized tiles.
class TiledImage : public engine::RawImage {
public:
    static constexpr std::string_view CLASS_NAME = "TolkLib.UI.TiledImage";

    void LateUpdate() override;
};

}  // namespace TolkLib::UI
