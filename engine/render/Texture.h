#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// An image: PNG pixels, or SVG text rasterised at the size the screen needs. Sizes are the
// natural size in texture pixels (an SVG's declared width and height). Device textures are
// made on first draw and cached per raster scale; an SVG keeps a few scales at once. Art keeps
// no CPU raster beside its device textures: vector art is rasterised straight for the device
// and a PNG's pixels are freed once uploaded (decoded again from its file bytes if another
// device texture is needed). Hit tests read a small alpha mask (vector art's made at the first
// hit test). Vector art with a declared size is not rasterised before it is drawn or hit-tested.
class Texture {
public:
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // SVG or PNG, told apart by content. Undecodable bytes log one line and give nullptr.
    static std::shared_ptr<Texture> FromBytes(std::string_view bytes, std::string name);
    static std::shared_ptr<Texture> FromSvg(std::string_view svg, std::string name);
    // Takes ownership of the surface (converted to RGBA32 when needed).
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface, std::string name);
    // An RGBA32 raster the caller writes into (the glyph atlas); call MarkDirty after writes.
    static std::shared_ptr<Texture> CreateBlank(int width, int height, std::string name);

    const std::string& name() const { return _name; }
    int width() const { return _width; }
    int height() const { return _height; }
    bool isVector() const { return !_svg.empty(); }
    // Attribute of the root <svg> element (art carries "data-border" and "data-pivot"); "" if absent.
    std::string svgAttribute(std::string_view attribute) const;

    // A device texture, and whether every one of its pixels is opaque.
    struct Upload {
        SDL_Texture* texture = nullptr;
        bool opaque = false;
    };
    // Device texture for drawing at `scale` device pixels per texture pixel. Vector art's first
    // raster is made at exactly the requested scale, so art drawn at a steady size is drawn
    // pixel for pixel. A later request is served by any raster up to one step (about 6 %)
    // above it; else a new raster is made at the next step up, so art that grows or shrinks
    // over a few frames is rasterised a few times, never every frame. Nothing for a raster
    // that fails (logged once).
    Upload Acquire(SDL_Renderer* renderer, float scale);
    // Coverage at a normalised point (u right, v up, 0..1) for hit tests; 1 outside the data.
    // Art larger than MASK_SIZE on its longest side answers from a mask scaled down to that.
    float AlphaAt(float u, float v);

    // Writable pixels of a blank texture (nullptr for art).
    SDL_Surface* surface() const { return _writable ? _surface : nullptr; }
    // A new raster of vector art at `scale` (RGBA32, the caller frees it); nullptr for a PNG or
    // when it fails. Art that allows it (SoftRaster) is rasterised smaller and scaled up to that size.
    SDL_Surface* Rasterise(float scale) const;

    // Longest side of the hit-test mask.
    static constexpr int MASK_SIZE = 128;
    void MarkDirty();

    // Rasters held as device textures, over every renderer.
    std::size_t deviceTextureCount() const { return _device.size(); }

    // Frees every device texture of every Texture: before the renderer goes away.
    static void ReleaseAllDeviceTextures();
    // The step at or above a requested scale: where a raster is made when none serves it.
    static float QuantizeScale(float scale);
    // Ratio of one step to the next.
    static constexpr float SCALE_STEP = 1.0594631f;  // 2^(1/12)

private:
    Texture(std::string name, int width, int height);
    struct DeviceTexture {
        SDL_Renderer* renderer = nullptr;
        SDL_Texture* texture = nullptr;
        float scale = 1.0f;
        bool opaque = false;
        unsigned lastUse = 0;
    };
    void ReleaseDevice();
    void MakeMask(SDL_Surface* raster);
    SDL_Surface* RasteriseSoft(float scale) const;
    // The art at `width` pixels wide (0: its natural size), as RGBA32; nullptr when it fails.
    SDL_Surface* RasteriseAt(int width) const;
    int DrawnWidth(float scale) const;

    static constexpr size_t MAX_SCALES = 4;
    static constexpr int MAX_RASTER_SIZE = 4096;

    std::string _name;
    int _width = 0;
    int _height = 0;
    std::string _svg;                 // palette already applied
    float _rasterFraction = 1.0f;     // of the drawn size, where smooth art allows less
    std::string _encoded;             // a PNG's file bytes
    SDL_Surface* _surface = nullptr;  // a blank texture's pixels, or a PNG's until uploaded
    bool _writable = false;
    std::vector<unsigned char> _mask;  // alpha, row 0 at the top; vector art's on first use
    bool _maskTried = false;
    bool _rasterFailed = false;  // logged; drawn as nothing
    int _maskWidth = 0, _maskHeight = 0;
    bool _dirty = false;
    std::vector<DeviceTexture> _device;
    unsigned _useClock = 0;
};

}  // namespace engine
