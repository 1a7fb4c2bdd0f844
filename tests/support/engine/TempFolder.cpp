/*
 * Owns a newly made folder for as long as the object lives, with file operations relative to it.
 * The constructor makes the folder or throws, so the other methods can count on the path being
 * set.
 */
#include "tests/support/engine/TempFolder.h"

#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

TempFolder::TempFolder(std::string_view tag) {
    std::string pattern = (fs::temp_directory_path() / ("pinboard-" + std::string(tag) + "-XXXXXX")).string();
    // mkdtemp writes the name it chose over the six X's, so it needs a writable buffer, and
    // `pattern` holds the real path afterwards.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder " + pattern + ": " + std::strerror(errno));
    _path = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // The error_code form reports a failure without throwing; an exception leaving a destructor
    // would end the program.
    fs::remove_all(_path, ec);
}

fs::path TempFolder::Write(const std::string& name, std::string_view content) const {
    const fs::path file = _path / name;
    fs::create_directories(file.parent_path());
    // The unnamed stream is closed at the end of this statement, so the content is handed over
    // before the path is returned.
    std::ofstream(file, std::ios::binary).write(content.data(), static_cast<std::streamsize>(content.size()));
    return file;
}

std::string TempFolder::Read(const std::string& name) const {
    std::ifstream in(_path / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool TempFolder::Has(const std::string& name) const {
    return fs::exists(_path / name);
}

void TempFolder::Remove(const std::string& name) const {
    fs::remove(_path / name);
}

std::vector<std::string> TempFolder::Names() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(_path)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
