#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/assets/Resources.h"

// A scratch asset root for one test: files written into it are what Resources finds. The store's
// root goes back to the default when it ends.
class TempAssets {
public:
    TempAssets() {
        std::random_device rd;
        _dir = std::filesystem::temp_directory_path() / ("pinboard-assets-" + std::to_string(rd()));
        std::filesystem::create_directories(_dir);
        engine::Resources::SetRoot(_dir.string());
    }
    ~TempAssets() {
        engine::Resources::SetRoot("");
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    // Writes `file` (a path relative to the root, with its extension).
    void Write(const std::string& file, const std::string& content) const {
        std::filesystem::path path = _dir / file;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }
    void Remove(const std::string& file) const { std::filesystem::remove(_dir / file); }

    const std::filesystem::path& dir() const { return _dir; }

private:
    std::filesystem::path _dir;
};
