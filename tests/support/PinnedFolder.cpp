/*
 * Sets the folder's immutable flag on construction and clears it on destruction, but only if
 * setting it succeeded.
 */
#include "tests/support/PinnedFolder.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <utility>

PinnedFolder::PinnedFolder(std::filesystem::path path) : _path(std::move(path)) {
    _held = SetImmutable(_path, true);
}

PinnedFolder::~PinnedFolder() {
    if (_held) SetImmutable(_path, false);
}

bool PinnedFolder::SetImmutable(const std::filesystem::path& path, bool on) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    // FS_IOC_SETFLAGS replaces the whole flag word, so the current flags are read first and the
    // others kept; if that read fails, nothing is written.
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}
