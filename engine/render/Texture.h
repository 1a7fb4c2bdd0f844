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
// made on first draw and cached per raster scale; an SVG keeps a few scales at once.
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

    // Device texture for drawing at `scale` device pixels per texture pixel. Vector art is
    // rasterised at a scale a little above the request (steps of about 6 %) and cached.
    SDL_Texture* Acquire(SDL_Renderer* renderer, float scale);
    // Coverage at a normalised point (u right, v up, 0..1) for hit tests; 1 outside the data.
    float AlphaAt(float u, float v);

    // Writable pixels of a blank or PNG texture (nullptr for vector art).
    SDL_Surface* surface() const { return _surface; }
    void MarkDirty();

    // Frees every device texture of every Texture: before the renderer goes away.
    static void ReleaseAllDeviceTextures();
    // Raster scale actually used for a requested scale.
    static float QuantizeScale(float scale);

private:
    Texture(std::string name, int width, int height);
    struct DeviceTexture {
        SDL_Renderer* renderer = nullptr;
        SDL_Texture* texture = nullptr;
        float scale = 1.0f;
        unsigned lastUse = 0;
    };
    SDL_Surface* Rasterise(float scale) const;
    void ReleaseDevice();

    static constexpr size_t MAX_SCALES = 4;
    static constexpr int MAX_RASTER_SIZE = 4096;

    std::string _name;
    int _width = 0;
    int _height = 0;
    std::string _svg;                 // palette already applied
    SDL_Surface* _surface = nullptr;  // raster source, or the 1x raster of vector art for hit tests
    bool _dirty = false;
    std::vector<DeviceTexture> _device;
    unsigned _useClock = 0;
};

}  // namespace engine
