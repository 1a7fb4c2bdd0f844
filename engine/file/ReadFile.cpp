#include "engine/file/ReadFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

FileRead Fail(FileRead::Status status, std::string error) {
    FileRead r;
    r.status = status;
    r.error = std::move(error);
    return r;
}

FileRead FromErrno() {
    const int e = errno;
    return Fail(e == ENOENT || e == ENOTDIR ? FileRead::Status::Missing : FileRead::Status::Failed,
                std::strerror(e));
}

FileRead TooLarge(std::size_t maxBytes) {
    return Fail(FileRead::Status::TooLarge, "larger than " + std::to_string(maxBytes) + " bytes");
}

}  // namespace

FileRead ReadFile(const std::string& path, std::size_t maxBytes) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return FromErrno();
    if (!S_ISREG(st.st_mode)) return Fail(FileRead::Status::NotRegular, "not a regular file");
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return TooLarge(maxBytes);
    // Non-blocking: something swapped in for the file after the check cannot hang the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return FromErrno();
    FileRead r;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Fail(FileRead::Status::NotRegular, "not a regular file");
    }
    r.bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t used = 0;
    for (;;) {
        // One byte past the limit tells a file that grew too large from one that fits.
        if (used == r.bytes.size()) r.bytes.resize(std::min(maxBytes + 1, std::max<std::size_t>(used * 2, 4096)));
        const ssize_t n = ::read(fd, r.bytes.data() + used, r.bytes.size() - used);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            FileRead failed = FromErrno();
            failed.status = FileRead::Status::Failed;
            ::close(fd);
            return failed;
        }
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
        if (used > maxBytes) {
            ::close(fd);
            return TooLarge(maxBytes);
        }
    }
    ::close(fd);
    r.bytes.resize(used);
    r.status = FileRead::Status::Ok;
    return r;
}

}  // namespace engine
