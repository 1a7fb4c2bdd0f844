// Writes every sound and music track of the game as WAV below the given assets folder; the
// music from its lead-sheet table.
#include <cstdio>
#include <filesystem>
#include <fstream>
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
    if (argc != 3) {
        std::fprintf(stderr, "usage: soundgen TRACKS_TABLE ASSETS_DIR\n");
        return 2;
    }
    std::ifstream table(argv[1]);
    std::string error = table ? "" : "cannot be read";
    const auto plans = table ? soundgen::Music::ReadPlans(table, error) : std::nullopt;
    if (!plans) {
        std::fprintf(stderr, "soundgen: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    const std::filesystem::path root = argv[2];
    std::vector<soundgen::Recipe> recipes = soundgen::Effects::All();
    for (soundgen::Recipe& r : soundgen::Music::All(*plans)) recipes.push_back(std::move(r));
    // Every sound is independent of the others: render them side by side to keep the build short.
    std::vector<std::future<bool>> jobs;
    for (const soundgen::Recipe& r : recipes) jobs.push_back(std::async(std::launch::async, Write, root, r));
    bool ok = true;
    for (auto& job : jobs) ok = job.get() && ok;
    if (!ok) return 1;
    std::printf("soundgen: %zu sounds written\n", recipes.size());
    return 0;
}
