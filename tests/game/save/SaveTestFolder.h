#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/config/FileManager.h"

// A fresh storage folder for one test, removed afterwards; FileManager is rooted in it.
class SaveTestFolder {
public:
    SaveTestFolder() {
        static std::atomic<int> counter{0};
        path = std::filesystem::temp_directory_path() /
               ("pb_save_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        FileManager::Instance().SetFilePath(path.string());
    }
    ~SaveTestFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }

    std::string Read(const std::string& name) const {
        std::ifstream in(path / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Write(const std::string& name, const std::string& content) const {
        std::filesystem::create_directories((path / name).parent_path());
        std::ofstream(path / name, std::ios::binary) << content;
    }
    bool Has(const std::string& name) const { return std::filesystem::exists(path / name); }
    // Names in the folder (not recursive), sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(path))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path path;
};
