#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// A folder of one test's own under the system's temporary folder, removed with everything in it
// when the test ends. Its name is made unique by the system, so tests running side by side, in
// several builds at once, never share one.
class TempFolder {
public:
    // `tag` goes into the folder's name, to tell whose folder a leftover was.
    explicit TempFolder(std::string_view tag = "test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }

    // Writes a file at `name` (relative, folders made on the way) and returns its full path.
    std::filesystem::path Write(const std::string& name, std::string_view content) const;
    // The whole file at `name`, empty when there is none.
    std::string Read(const std::string& name) const;
    bool Has(const std::string& name) const;
    void Remove(const std::string& name) const;
    // The names in the folder (not recursive), sorted.
    std::vector<std::string> Names() const;

private:
    std::filesystem::path _path;
};
