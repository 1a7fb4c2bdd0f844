#pragma once

#include <string_view>

struct SDL_Surface;

namespace engine::SoftRaster {

// Smooth art (wide gradients, faint marks) may say on its root <svg> element that it can be
// rasterised at a fraction of its drawn size: "data-raster-scale", a number in (0, 1]. The small
// raster is scaled up once to the drawn size, so its texture is still drawn pixel for pixel.
inline constexpr std::string_view ATTRIBUTE = "data-raster-scale";

// The fraction an attribute value asks for; 1 when it is absent. Anything but a plain number
// in (0, 1] logs one line naming the art and gives 1 (a full raster).
float Fraction(std::string_view value, std::string_view artName);

// A new RGBA32 raster `width` x `height` from an RGBA32 raster `factor` times smaller, by bilinear
// filtering: a destination pixel's centre x maps to (x + 0.5) / factor - 0.5 in the source.
// Colour is weighted by alpha, so transparent pixels lend no colour to an edge. The caller frees
// the result; nullptr when it cannot be made.
SDL_Surface* ScaleUp(const SDL_Surface* raster, float factor, int width, int height);

}  // namespace engine::SoftRaster
