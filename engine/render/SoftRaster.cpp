/*
 * Enlarges a small raster to its drawn size with bilinear filtering, and reads the attribute that
 * asks for such a raster. ScaleUp works out the source taps for all columns and rows once, then
 * mixes up to four source pixels for each destination pixel. Opaque pixels take a quick packed
 * mix, while pixels with transparency take a slower one that weights colour by alpha. Rows that
 * are opaque throughout also share their vertical mix across the whole width.
 */
#include "engine/render/SoftRaster.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/CharConv.h"
#include "engine/core/Log.h"

namespace engine::SoftRaster {

float Fraction(std::string_view value, std::string_view artName) {
    if (value.empty()) return 1.0f;
    float fraction = 0.f;
    auto [end, error] = FromChars(value.data(), value.data() + value.size(), fraction);
    // The end must be reached, so "0.5x" is refused, and the negated range test also refuses NaN.
    if (error != std::errc() || end != value.data() + value.size() || !(fraction > 0.f && fraction <= 1.f)) {
        Log::Write("Bad " + std::string(ATTRIBUTE) + " \"" + std::string(value) + "\" (a number above 0, at most 1) : " +
                   std::string(artName) + "; rasterised at full size");
        return 1.0f;
    }
    return fraction;
}

namespace {

// Source index and weight (0..256 of the second tap) for each destination coordinate.
struct Tap {
    int first = 0;
    int second = 0;
    uint32_t weight = 0;
};

// For factor 2 from 2 source pixels to 4, destination 1 lies at 1.5 / 2 - 0.5 = 0.25: taps 0 and
// 1, weight 64. Destination 0 lies at -0.25, where both taps clamp to 0, so the edge pixel is
// repeated and nothing outside the source is read.
std::vector<Tap> Taps(int count, int sourceCount, float factor) {
    std::vector<Tap> taps(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float at = (float(i) + 0.5f) / factor - 0.5f;
        const float below = std::floor(at);
        const int first = int(below);
        taps[size_t(i)].first = std::clamp(first, 0, sourceCount - 1);
        taps[size_t(i)].second = std::clamp(first + 1, 0, sourceCount - 1);
        // Rounding can give a full 256, which Mix takes as the second pixel alone.
        taps[size_t(i)].weight = uint32_t(std::lround((at - below) * 256.0f));
    }
    return taps;
}

// Two opaque RGBA32 pixels mixed, `weight` / 256 of the second; two channels at a time.
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t weight) {
    const uint32_t keep = 256 - weight;
    // Each channel has a 16-bit lane, and 255 * 256 + 128 still fits, so nothing carries into its
    // neighbour. The 0x80 rounds to nearest: 100 and 200 at weight 64 give 125.
    const uint32_t evenLanes = (((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * weight + 0x00800080u) >> 8) & 0x00FF00FFu;
    // The odd channels are shifted down to be multiplied; their results already land in the high
    // byte of each lane, so they are masked without shifting back.
    const uint32_t oddLanes = ((((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * weight + 0x00800080u)) & 0xFF00FF00u;
    return evenLanes | oddLanes;
}

// Four RGBA32 pixels, some not opaque, mixed with weights summing to 65536: colour weighted by alpha.
uint32_t MixCovered(const uint32_t (&px)[4], const uint32_t (&weight)[4]) {
    uint64_t alpha = 0, channel[3] = {0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(&px[i]);
        const uint64_t covered = uint64_t(weight[i]) * bytes[3];
        alpha += covered;
        for (int c = 0; c < 3; ++c) channel[c] += covered * bytes[c];
    }
    uint32_t out = 0;
    auto* bytes = reinterpret_cast<uint8_t*>(&out);
    // Four fully transparent pixels have no colour to average, and the division below would be by
    // zero.
    if (alpha == 0) return 0;
    // Dividing by the summed alpha undoes the weighting. Opaque red mixed half and half with
    // transparent black stays red 255, with alpha 128.
    for (int c = 0; c < 3; ++c) bytes[c] = uint8_t((channel[c] + alpha / 2) / alpha);
    bytes[3] = uint8_t((alpha + 32768) >> 16);
    return out;
}

}  // namespace

SDL_Surface* ScaleUp(const SDL_Surface* raster, float factor, int width, int height) {
    // The pixel code below reads 32-bit words in this one layout, so other formats are turned
    // away. The negated test also stops a NaN factor.
    if (!raster || raster->format->format != SDL_PIXELFORMAT_RGBA32 || raster->w <= 0 || raster->h <= 0 ||
        width <= 0 || height <= 0 || !(factor > 0.f))
        return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    const std::vector<Tap> columns = Taps(width, raster->w, factor);
    const std::vector<Tap> rows = Taps(height, raster->h, factor);
    static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "RGBA32 read as one word, alpha its top byte");
    constexpr uint32_t ALPHA = 0xFF000000u;
    auto sourceRow = [raster](int y) {
        // The pitch counts bytes and may include padding, so the row offset is added before the
        // cast to pixels.
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(raster->pixels) + y * raster->pitch);
    };
    std::vector<bool> opaqueRow(size_t(raster->h));
    for (int y = 0; y < raster->h; ++y) {
        // ANDing the whole row keeps all alpha bits set only if every pixel has alpha 255.
        uint32_t all = ALPHA;
        for (int x = 0; x < raster->w; ++x) all &= sourceRow(y)[x];
        opaqueRow[size_t(y)] = (all & ALPHA) == ALPHA;
    }
    // Between two opaque source rows: mix the rows once, then each destination pixel from that.
    std::vector<uint32_t> mixed(size_t(raster->w));
    for (int y = 0; y < height; ++y) {
        const Tap& row = rows[size_t(y)];
        const uint32_t* top = sourceRow(row.first);
        const uint32_t* bottom = sourceRow(row.second);
        auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
        if (opaqueRow[size_t(row.first)] && opaqueRow[size_t(row.second)]) {
            for (int x = 0; x < raster->w; ++x) mixed[size_t(x)] = Mix(top[x], bottom[x], row.weight);
            for (int x = 0; x < width; ++x) {
                const Tap& column = columns[size_t(x)];
                dst[x] = Mix(mixed[size_t(column.first)], mixed[size_t(column.second)], column.weight);
            }
            continue;
        }
        for (int x = 0; x < width; ++x) {
            const Tap& column = columns[size_t(x)];
            const uint32_t px[4] = {top[column.first], top[column.second], bottom[column.first], bottom[column.second]};
            // Within a row that has some transparency, four opaque taps can still use the quick
            // mix.
            if ((px[0] & px[1] & px[2] & px[3] & ALPHA) == ALPHA) {
                dst[x] = Mix(Mix(px[0], px[1], column.weight), Mix(px[2], px[3], column.weight), row.weight);
            } else {
                const uint32_t wx = column.weight, wy = row.weight;
                // The products always sum to 256 * 256 = 65536, as MixCovered needs: wx 64 and wy
                // 128 give 24576, 8192, 24576 and 8192.
                const uint32_t weight[4] = {(256 - wx) * (256 - wy), wx * (256 - wy), (256 - wx) * wy, wx * wy};
                dst[x] = MixCovered(px, weight);
            }
        }
    }
    return out;
}

}  // namespace engine::SoftRaster
