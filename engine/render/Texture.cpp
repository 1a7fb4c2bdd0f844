/*
 * Turns image bytes, SVG text or a caller's surface into a Texture, then makes device textures
 * from it on demand. Pixel art is decoded at load for its size and mask, while an SVG is kept as
 * text and rasterised per scale. Acquire looks for a cached device texture that serves the
 * request, and otherwise rasterises or decodes, uploads and caches a new one. AlphaAt answers from
 * the CPU side, so hit tests need no renderer. A shared list of live textures lets all device
 * textures be released together, which has to happen while their renderers still exist.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Stores.h"
#include "engine/render/SoftRaster.h"
#include "engine/render/SvgPalette.h"

namespace engine {

namespace {

// Every texture that exists, for releasing device textures before the renderer goes.
std::vector<Texture*>& LiveTextures() {
    return Stores::Get<std::vector<Texture*>>(Stores::Slot::Textures);
}

// Only the first 512 bytes are searched, so large binary images cost little. An XML prolog alone
// is enough to count as SVG.
bool LooksLikeSvg(std::string_view bytes) {
    size_t n = std::min<size_t>(bytes.size(), 512);
    std::string_view head = bytes.substr(0, n);
    return head.find("<svg") != std::string_view::npos || head.find("<?xml") != std::string_view::npos;
}

// Value of attribute `name` on the root <svg ...> element; empty when absent.
std::string RootAttribute(std::string_view svg, std::string_view name) {
    size_t root = svg.find("<svg");
    if (root == std::string_view::npos) return {};
    size_t end = svg.find('>', root);
    std::string_view tag =
        svg.substr(root, end == std::string_view::npos ? std::string_view::npos : end - root);
    size_t at = 0;
    while ((at = tag.find(name, at)) != std::string_view::npos) {
        // Whitespace must come before the name, so a search for "width" passes over
        // "stroke-width", where the character before the match is a hyphen.
        bool boundary = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t');
        size_t eq = at + name.size();
        while (eq < tag.size() && tag[eq] == ' ') ++eq;
        if (boundary && eq < tag.size() && tag[eq] == '=') {
            size_t q = tag.find_first_of("\"'", eq);
            if (q == std::string_view::npos) return {};
            size_t q2 = tag.find(tag[q], q + 1);
            if (q2 == std::string_view::npos) return {};
            return std::string(tag.substr(q + 1, q2 - q - 1));
        }
        // The match was part of another name or had no value, so the search goes on behind it.
        at = eq;
    }
    return {};
}

// Consumes its argument: the surface comes back as it is or is freed after conversion, even when
// the conversion fails and gives nullptr. Callers must go on with the result only.
SDL_Surface* ToRgba(SDL_Surface* surface) {
    if (!surface || surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return converted;
}

// True when no pixel of an RGBA32 raster lets anything behind it show through.
bool AllOpaque(const SDL_Surface* raster) {
    for (int y = 0; y < raster->h; ++y) {
        // Rows are stepped by pitch, not by w * 4, because SDL may pad them.
        const auto* row = static_cast<const Uint8*>(raster->pixels) + y * raster->pitch;
        for (int x = 0; x < raster->w; ++x)
            if (row[x * 4 + 3] != 0xFF) return false;
    }
    return true;
}

// Vector art that paints its whole canvas opaquely is opaque. Where the canvas in pixels is not
// whole, the raster's last column and row hold the canvas's edge, covered in part: they are
// made opaque too. True when the raster is opaque now.
bool SealOpaqueCanvas(SDL_Surface* raster) {
    const int w = raster->w, h = raster->h;
    auto* px = static_cast<Uint8*>(raster->pixels);
    for (int y = 0; y < h; ++y) {
        const Uint8* row = px + y * raster->pitch;
        for (int x = 0; x < w; ++x) {
            const Uint8 a = row[x * 4 + 3];
            if (a == 0xFF) continue;
            // A clear pixel anywhere, or a partly covered one away from the last column and row,
            // means the art really is see-through. A canvas 10.5 pixels wide gives 11 columns, and
            // only the eleventh may be partial. Nothing is written until the whole raster has
            // passed, so a rejected one stays unchanged.
            if (a == 0 || (x < w - 1 && y < h - 1)) return false;
        }
    }
    for (int y = 0; y < h; ++y) px[y * raster->pitch + (w - 1) * 4 + 3] = 0xFF;
    for (int x = 0; x < w; ++x) px[(h - 1) * raster->pitch + x * 4 + 3] = 0xFF;
    return true;
}

// A device texture of RGBA32 pixels that may be reordered in place: handed over in the byte
// order most renderers keep (the software and GL renderers' first format), so SDL makes no
// converted copy of its own.
SDL_Texture* ToDevice(SDL_Renderer* renderer, SDL_Surface* raster) {
    for (int y = 0; y < raster->h; ++y) {
        auto* px = static_cast<Uint8*>(raster->pixels) + y * raster->pitch;
        // Swapping red and blue turns RGBA into BGRA in the caller's own buffer. The raster must
        // not be read as RGBA afterwards.
        for (int x = 0; x < raster->w; ++x, px += 4) std::swap(px[0], px[2]);
    }
    // This surface borrows the raster's pixels, so freeing it below leaves them to the caller.
    SDL_Surface* bgra = SDL_CreateRGBSurfaceWithFormatFrom(raster->pixels, raster->w, raster->h, 32, raster->pitch,
                                                           SDL_PIXELFORMAT_BGRA32);
    if (!bgra) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, bgra);
    SDL_FreeSurface(bgra);
    return texture;
}

SDL_Surface* DecodeImage(std::string_view bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    // The 1 makes IMG_Load_RW close the stream, also on failure. The stream reads the caller's
    // bytes without copying them, so they need to live only until this returns.
    return rw ? ToRgba(IMG_Load_RW(rw, 1)) : nullptr;
}

}  // namespace

Texture::Texture(std::string name, int width, int height)
    : _name(std::move(name)), _width(width), _height(height) {
    // The list holds plain pointers and owns nothing; the destructor takes the entry out again.
    LiveTextures().push_back(this);
}

Texture::~Texture() {
    ReleaseDevice();
    if (_surface) SDL_FreeSurface(_surface);
    auto& live = LiveTextures();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

std::shared_ptr<Texture> Texture::FromBytes(std::string_view bytes, std::string name) {
    if (LooksLikeSvg(bytes)) return FromSvg(bytes, std::move(name));
    SDL_Surface* surface = DecodeImage(bytes);
    if (!surface) {
        Log::Write("Cannot decode image : " + name);
        return nullptr;
    }
    auto texture = std::shared_ptr<Texture>(new Texture(std::move(name), surface->w, surface->h));
    texture->_surface = surface;
    texture->_encoded = std::string(bytes);
    // The mask has to be made now, because Acquire frees these pixels after the first upload.
    texture->MakeMask(surface);
    return texture;
}

std::shared_ptr<Texture> Texture::FromSvg(std::string_view svg, std::string name) {
    // Colours are fixed here: the stored text already has them filled in, so a palette set later
    // does not reach this texture.
    std::string text = SvgPalette::Apply(svg);
    float w = std::strtof(RootAttribute(text, "width").c_str(), nullptr);
    float h = std::strtof(RootAttribute(text, "height").c_str(), nullptr);
    if (w <= 0.f || h <= 0.f) {
        // If either side is missing or not positive, both are taken from the viewBox: "0 0 64 32"
        // gives 64 by 32. Without four readable numbers the size becomes 0 by 0, and the raster
        // made below decides it.
        std::string box = RootAttribute(text, "viewBox");
        float x0 = 0, y0 = 0;
        if (std::sscanf(box.c_str(), "%f %f %f %f", &x0, &y0, &w, &h) != 4) w = h = 0.f;
    }
    auto texture =
        std::shared_ptr<Texture>(new Texture(std::move(name), int(std::lround(w)), int(std::lround(h))));
    texture->_svg = std::move(text);
    texture->_rasterFraction =
        SoftRaster::Fraction(RootAttribute(texture->_svg, SoftRaster::ATTRIBUTE), texture->_name);
    // Art that declares its size waits for its first draw or hit test; other art is rasterised
    // now at its natural size, which gives the size and the mask.
    if (texture->_width > 0 && texture->_height > 0) return texture;
    SDL_Surface* raster = texture->Rasterise(1.0f);
    if (!raster) {
        Log::Write("Cannot rasterise SVG : " + texture->_name);
        return nullptr;
    }
    texture->_width = raster->w;
    texture->_height = raster->h;
    texture->MakeMask(raster);
    SDL_FreeSurface(raster);
    return texture;
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, std::string name) {
    surface = ToRgba(surface);
    if (!surface) {
        Log::Write("Cannot convert image : " + name);
        return nullptr;
    }
    auto texture = std::shared_ptr<Texture>(new Texture(std::move(name), surface->w, surface->h));
    texture->_surface = surface;
    // Marks the pixels as the caller's to change: they stay in memory after an upload, and AlphaAt
    // reads them directly instead of a mask.
    texture->_writable = true;
    return texture;
}

std::shared_ptr<Texture> Texture::CreateBlank(int width, int height, std::string name) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    SDL_FillRect(surface, nullptr, 0);
    return FromSurface(surface, std::move(name));
}

void Texture::MakeMask(SDL_Surface* raster) {
    if (!raster || raster->w <= 0 || raster->h <= 0) return;
    const int largest = std::max(raster->w, raster->h);
    // The longest side shrinks to MASK_SIZE and the other in proportion: 512 by 256 becomes 128 by
    // 64. A very thin image, such as 1000 by 4, would round down to no rows, hence the minimum of
    // 1.
    _maskWidth = largest > MASK_SIZE ? std::max(1, raster->w * MASK_SIZE / largest) : raster->w;
    _maskHeight = largest > MASK_SIZE ? std::max(1, raster->h * MASK_SIZE / largest) : raster->h;
    _mask.resize(size_t(_maskWidth) * size_t(_maskHeight));
    for (int y = 0; y < _maskHeight; ++y) {
        auto* row = static_cast<const Uint8*>(raster->pixels) + (y * raster->h / _maskHeight) * raster->pitch;
        // Takes the alpha of one source pixel per mask cell, without averaging. With 512 columns
        // and a mask of 128, cell x reads column 4x.
        for (int x = 0; x < _maskWidth; ++x) _mask[size_t(y) * _maskWidth + x] = row[(x * raster->w / _maskWidth) * 4 + 3];
    }
}

std::string Texture::svgAttribute(std::string_view attribute) const {
    return RootAttribute(_svg, attribute);
}

float Texture::QuantizeScale(float scale) {
    // Written as a negation so that NaN gives 1 as well, like zero and negative scales.
    if (!(scale > 0.f)) return 1.0f;
    // Steps are twelfths of a doubling. A scale of 1.5 lies at 7.02 steps, rounds up to 8 and
    // gives about 1.587. The small subtraction keeps a scale already on a step from being pushed
    // to the next one by rounding error.
    float steps = std::ceil(std::log2(scale) * 12.0f - 1e-3f);
    return std::exp2(steps / 12.0f);
}

SDL_Surface* Texture::Rasterise(float scale) const {
    if (!isVector()) return nullptr;
    // The soft path works out heights from the declared size and divides by the width, so art of
    // unknown size takes the plain path.
    if (_rasterFraction < 1.0f && _width > 0 && _height > 0) return RasteriseSoft(scale);
    return RasteriseAt(_width > 0 && scale != 1.0f ? DrawnWidth(scale) : 0);
}

int Texture::DrawnWidth(float scale) const {
    return std::max(1, int(std::lround(float(_width) * scale)));
}

SDL_Surface* Texture::RasteriseAt(int width) const {
    SDL_RWops* rw = SDL_RWFromConstMem(_svg.data(), int(_svg.size()));
    if (!rw) return nullptr;
    // A height of 0 lets SDL_image derive it from the art's proportions. Neither loader closes the
    // stream, so it is closed here.
    SDL_Surface* surface = width > 0 ? IMG_LoadSizedSVG_RW(rw, width, 0) : IMG_LoadSVG_RW(rw);
    SDL_RWclose(rw);
    return ToRgba(surface);
}

SDL_Surface* Texture::RasteriseSoft(float scale) const {
    // Rows (or columns) the canvas reaches at a width; the rasteriser may add one it leaves empty.
    auto reach = [this](int width) {
        return std::max(1, int(std::ceil(float(_height) * (float(width) / float(_width)) - 1e-3f)));
    };
    const int w = scale == 1.0f ? _width : DrawnWidth(scale);
    const int h = scale == 1.0f ? _height : reach(w);
    // For art of 200 by 100 at scale 1 with a fraction of 0.5, the small raster is 100 wide,
    // reach(100) gives 50 rows, and ScaleUp enlarges by 2 to 200 by 100.
    const int smallWidth = std::max(1, int(std::lround(float(w) * _rasterFraction)));
    SDL_Surface* small = RasteriseAt(smallWidth);
    if (!small) return nullptr;
    // The canvas's part of the small raster, sealed so a canvas painted whole stays opaque to its
    // edge once scaled up.
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormatFrom(small->pixels, std::min(small->w, smallWidth),
                                                             std::min(small->h, reach(smallWidth)), 32, small->pitch,
                                                             SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* raster = nullptr;
    if (canvas) {
        SealOpaqueCanvas(canvas);
        raster = SoftRaster::ScaleUp(canvas, float(w) / float(smallWidth), w, h);
        // The canvas is a view into the pixels of `small`, so `small` must outlive it and is freed
        // last.
        SDL_FreeSurface(canvas);
    }
    SDL_FreeSurface(small);
    return raster;
}

Texture::Upload Texture::Acquire(SDL_Renderer* renderer, float scale) {
    if (!renderer || _rasterFailed) return {};
    const float largest = float(std::max(1, std::max(_width, _height)));
    // Caps the longest side at MAX_RASTER_SIZE: art 512 wide is never rasterised above scale 8.
    // Pixel art has one raster, so its scale is fixed at 1.
    scale = isVector() ? std::min(scale > 0.f ? scale : 1.0f, float(MAX_RASTER_SIZE) / largest) : 1.0f;
    // Stale uploads are dropped only when the texture is next drawn, so many writes between two
    // draws cost one upload.
    if (_dirty) {
        ReleaseDevice();
        _dirty = false;
    }
    ++_useClock;
    // The smallest raster at or up to one step above the request.
    DeviceTexture* best = nullptr;
    bool drawnBefore = false;
    for (auto& d : _device) {
        if (d.renderer != renderer) continue;
        drawnBefore = true;
        // The factors 0.9999 and 1.0001 absorb float error at both ends of the step, so a raster
        // made for this very scale is found again.
        bool serves = !isVector() || (d.scale >= scale * 0.9999f && d.scale <= scale * SCALE_STEP * 1.0001f);
        if (serves && (!best || d.scale < best->scale)) best = &d;
    }
    if (best) {
        best->lastUse = _useClock;
        return {best->texture, best->opaque};
    }
    // With a raster at 1.0 cached, a request for 1.1 finds none in range and is made at about
    // 1.122, which then also serves 1.12. Rounding up means the art is scaled down a little when
    // drawn, not up.
    if (isVector() && drawnBefore) scale = std::min(QuantizeScale(scale), float(MAX_RASTER_SIZE) / largest);
    SDL_Surface* raster = nullptr;
    if (isVector()) {
        raster = Rasterise(scale);
        if (!raster) {
            Log::Write("Cannot rasterise SVG : " + _name);
            // Keeps later draws from trying and logging the same failure again.
            _rasterFailed = true;
            return {};
        }
    } else {
        if (!_surface && !_encoded.empty()) _surface = DecodeImage(_encoded);
        // Here raster and _surface are the same memory, so it is freed once below, through
        // _surface.
        raster = _surface;
    }
    if (!raster) return {};
    // Sealing changes alpha, so it must come before the upload. A writable texture is never
    // reported opaque, since its pixels may change after this check.
    const bool opaque = isVector() ? SealOpaqueCanvas(raster) : !_writable && AllOpaque(raster);
    // ToDevice reorders the pixels in place, which would spoil a raster the caller still writes
    // into, so writable pixels are uploaded as they are.
    SDL_Texture* texture = _writable ? SDL_CreateTextureFromSurface(renderer, raster) : ToDevice(renderer, raster);
    if (isVector()) {
        SDL_FreeSurface(raster);
    } else if (!_writable) {
        // The device texture holds the pixels now; the file bytes bring them back if needed.
        SDL_FreeSurface(_surface);
        _surface = nullptr;
    }
    if (!texture) {
        Log::Write("Cannot create texture : " + _name);
        return {};
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // The limit counts rasters of all renderers together. The one unused for longest is destroyed,
    // so a texture pointer from an earlier Acquire stays valid only while its entry is cached.
    if (_device.size() >= MAX_SCALES) {
        auto oldest = std::min_element(
            _device.begin(), _device.end(),
            [](const DeviceTexture& a, const DeviceTexture& b) { return a.lastUse < b.lastUse; });
        SDL_DestroyTexture(oldest->texture);
        _device.erase(oldest);
    }
    _device.push_back({renderer, texture, scale, opaque, _useClock});
    return {texture, opaque};
}

float Texture::AlphaAt(float u, float v) {
    if (u < 0.f || u > 1.f || v < 0.f || v > 1.f) return 1.0f;
    if (_writable) {
        if (!_surface) return 1.0f;
        int x = std::clamp(int(u * float(_surface->w)), 0, _surface->w - 1);
        // v runs upwards but rows run downwards, hence 1 - v. The clamp catches u = 1 or v = 0,
        // which would land one past the last column or row.
        int y = std::clamp(int((1.0f - v) * float(_surface->h)), 0, _surface->h - 1);
        auto* row = static_cast<const Uint8*>(_surface->pixels) + y * _surface->pitch;
        return float(row[x * 4 + 3]) / 255.0f;
    }
    if (_mask.empty() && isVector() && !_maskTried) {
        // Set before trying, so a raster that fails is not attempted at each hit test; the art
        // then counts as solid everywhere.
        _maskTried = true;
        const int largest = std::max(_width, _height);
        if (SDL_Surface* raster = Rasterise(largest > MASK_SIZE ? float(MASK_SIZE) / float(largest) : 1.0f)) {
            MakeMask(raster);
            SDL_FreeSurface(raster);
        }
    }
    if (_mask.empty()) return 1.0f;
    int x = std::clamp(int(u * float(_maskWidth)), 0, _maskWidth - 1);
    int y = std::clamp(int((1.0f - v) * float(_maskHeight)), 0, _maskHeight - 1);
    return float(_mask[size_t(y) * size_t(_maskWidth) + size_t(x)]) / 255.0f;
}

void Texture::MarkDirty() {
    _dirty = true;
}

void Texture::ReleaseDevice() {
    // Must run while the renderers are alive, as SDL frees a renderer's textures along with it.
    // The source stays, so a later Acquire can build them again.
    for (auto& d : _device) SDL_DestroyTexture(d.texture);
    _device.clear();
}

void Texture::ReleaseAllDeviceTextures() {
    for (Texture* t : LiveTextures()) t->ReleaseDevice();
}

}  // namespace engine
