// iconrender: the desktop icon set from the game's own SVG art, drawn through the game's palette
// and rasteriser so the icon matches what the game shows.
//
// iconrender PALETTE.json ART.svg OUTDIR NAME SIZE...
//   writes OUTDIR/<SIZE>x<SIZE>/apps/NAME.png for each SIZE and OUTDIR/scalable/apps/NAME.svg
//   (the art with the palette's colours put in). Exits 1, having said why, on any failure.

#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/SvgPalette.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives false and leaves `out` as it was; an empty one is a success
// with an empty text.
bool ReadText(const fs::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), {});
    return !in.bad();
}

bool WriteText(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushing before the state is tested brings out write errors, such as a full disk, which
    // would otherwise come up only when the stream closes, with nobody looking.
    return static_cast<bool>(out.flush());
}

bool MakeFolder(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // Asks whether the folder is there now, since create_directories also returns false when it
    // existed already.
    return fs::is_directory(dir, ec);
}

// One square PNG of the art, `size` pixels a side.
bool RenderPng(const std::string& svg, int size, const fs::path& file) {
    // The stream reads the string's own memory without copying it, so `svg` must stay unchanged
    // until the stream is closed.
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, size, size) : nullptr;
    // The loader leaves the stream open, so it is closed here whether or not the load worked.
    if (rw) SDL_RWclose(rw);
    if (!surface) {
        std::cerr << "iconrender: cannot rasterise at " << size << ": " << IMG_GetError() << "\n";
        return false;
    }
    // The loader keeps the art's proportions, so art that is not square comes back smaller on one
    // side: a 2:1 drawing asked for at 64 gives 64x32 and is refused.
    bool ok = surface->w == size && surface->h == size;
    if (!ok) std::cerr << "iconrender: the art is not square (" << surface->w << "x" << surface->h << ")\n";
    if (ok && IMG_SavePNG(surface, file.string().c_str()) != 0) {
        std::cerr << "iconrender: cannot write " << file.string() << ": " << IMG_GetError() << "\n";
        ok = false;
    }
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    // The program name, four fixed arguments and at least one size make six.
    if (argc < 6) {
        std::cerr << "usage: iconrender PALETTE.json ART.svg OUTDIR NAME SIZE...\n";
        return 2;
    }
    const fs::path out = argv[3];
    const std::string name = argv[4];
    std::string palette, art;
    if (!ReadText(argv[1], palette) || !engine::SvgPalette::LoadJson(palette)) {
        std::cerr << "iconrender: cannot read the palette " << argv[1] << "\n";
        return 1;
    }
    if (!ReadText(argv[2], art)) {
        std::cerr << "iconrender: cannot read " << argv[2] << "\n";
        return 1;
    }
    // The capture has to be in place before Apply runs, because an unknown colour is recognised by
    // its log line. The test below depends on the wording of that line.
    engine::LogCapture unknownColours;
    const std::string svg = engine::SvgPalette::Apply(art);
    if (unknownColours.Contains("Unknown palette colour")) return 1;
    const fs::path scalable = out / "scalable" / "apps";
    if (!MakeFolder(scalable) || !WriteText(scalable / (name + ".svg"), svg)) {
        std::cerr << "iconrender: cannot write into " << scalable.string() << "\n";
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    int failed = 0;
    for (int i = 5; i < argc; ++i) {
        const std::string arg = argv[i];
        int size = 0;
        auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), size);
        // from_chars stops at the first character that does not belong to a number, so the end is
        // checked too: "64x" parses as 64 without an error and is still refused. An empty argument
        // fails as well.
        if (ec != std::errc() || end != arg.data() + arg.size() || size < 1 || size > 4096) {
            std::cerr << "iconrender: bad size '" << arg << "'\n";
            // A bad size is counted and the remaining ones are still drawn; the count decides the
            // exit code at the end.
            ++failed;
            continue;
        }
        const fs::path dir = out / (arg + "x" + arg) / "apps";
        if (!MakeFolder(dir) || !RenderPng(svg, size, dir / (name + ".png"))) ++failed;
    }
    IMG_Quit();
    return failed == 0 ? 0 : 1;
}
