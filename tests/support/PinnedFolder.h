#pragma once

#include <filesystem>

// Holds a folder in place through its immutable flag: while held, nobody, root included, can
// rename or remove it. Some file systems and users cannot set the flag; then nothing is held.
class PinnedFolder {
public:
    explicit PinnedFolder(std::filesystem::path path);
    ~PinnedFolder();
    PinnedFolder(const PinnedFolder&) = delete;
    PinnedFolder& operator=(const PinnedFolder&) = delete;

    bool held() const { return _held; }

private:
    static bool SetImmutable(const std::filesystem::path& path, bool on);

    std::filesystem::path _path;
    bool _held = false;
};
