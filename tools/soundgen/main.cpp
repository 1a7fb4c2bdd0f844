// Writes every sound and music track of the game as WAV below the given assets folder.
#include <cstdio>
#include <filesystem>
#include <future>

#include "tools/soundgen/Effects.h"
#include "tools/soundgen/Music.h"

namespace {

bool Write(const std::filesystem::path& root, const soundgen::Recipe& recipe) {
    const std::filesystem::path file = root / (recipe.path + ".wav");
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (recipe.make().WriteWav(file.string())) return true;
    std::fprintf(stderr, "soundgen: cannot write %s\n", file.string().c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen ASSETS_DIR\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    std::vector<soundgen::Recipe> recipes = soundgen::Effects::All();
    for (soundgen::Recipe& r : soundgen::Music::All()) recipes.push_back(std::move(r));
    // Every sound is independent of the others: render them side by side to keep the build short.
    std::vector<std::future<bool>> jobs;
    for (const soundgen::Recipe& r : recipes) jobs.push_back(std::async(std::launch::async, Write, root, r));
    bool ok = true;
    for (auto& job : jobs) ok = job.get() && ok;
    if (!ok) return 1;
    std::printf("soundgen: %zu sounds written\n", recipes.size());
    return 0;
}
