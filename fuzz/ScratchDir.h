#pragma once

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

// A fresh folder under the temporary directory for one fuzz process, removed at exit.
inline const std::filesystem::path& ScratchDir(const std::string& name) {
    static std::filesystem::path dir;
    if (dir.empty()) {
        std::random_device rd;
        dir = std::filesystem::temp_directory_path() / ("pinboard-fuzz-" + name + "-" + std::to_string(rd()));
        std::filesystem::create_directories(dir);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        });
    }
    return dir;
}
