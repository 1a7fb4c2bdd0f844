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

// The read behind both forms: into `out`, sized by the file and grown only for a file that is
// longer than it said (files of /proc), so a large file is never held twice.
// With `head`, only the first `head` bytes are read, from a file of any size.
template <class Bytes>
FileRead ReadInto(const std::string& path, std::size_t maxBytes, Bytes& out, std::size_t head = 0,
                  std::uintmax_t* fileSize = nullptr) {
    out.clear();
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return FromErrno();
    if (!S_ISREG(st.st_mode)) return Fail(FileRead::Status::NotRegular, "not a regular file");
    if (head == 0 && static_cast<std::uintmax_t>(st.st_size) > maxBytes) return TooLarge(maxBytes);
    // Non-blocking: something swapped in for the file after the check cannot hang the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return FromErrno();
    const auto done = [fd, &out](FileRead r) {
        ::close(fd);
        if (!r.ok()) out.clear();
        return r;
    };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return done(Fail(FileRead::Status::NotRegular, "not a regular file"));
    if (fileSize) *fileSize = static_cast<std::uintmax_t>(st.st_size);
    out.resize(head > 0 ? std::min(head, static_cast<std::size_t>(st.st_size)) : static_cast<std::size_t>(st.st_size));
    std::size_t used = 0;
    for (;;) {
        char extra = 0;
        const bool full = used == out.size();
        if (full && head > 0) break;
        // At the expected end one byte tells the end of the file from more of it.
        const ssize_t n = full ? ::read(fd, &extra, 1) : ::read(fd, out.data() + used, out.size() - used);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            FileRead failed = FromErrno();
            failed.status = FileRead::Status::Failed;
            return done(failed);
        }
        if (n == 0) break;
        if (full) {
            if (used + 1 > maxBytes) return done(TooLarge(maxBytes));
            out.resize(std::min(maxBytes, std::max<std::size_t>(used * 2, 4096)));
            out[used] = static_cast<typename Bytes::value_type>(extra);
        }
        used += static_cast<std::size_t>(n);
    }
    out.resize(used);
    FileRead r;
    r.status = FileRead::Status::Ok;
    return done(r);
}

}  // namespace

FileRead ReadFile(const std::string& path, std::size_t maxBytes) {
    std::string bytes;
    FileRead r = ReadInto(path, maxBytes, bytes);
    r.bytes = std::move(bytes);
    return r;
}

FileRead ReadFile(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& into) {
    return ReadInto(path, maxBytes, into);
}

FileRead ReadFileHead(const std::string& path, std::size_t headBytes, std::vector<std::uint8_t>& into,
                      std::uintmax_t& fileSize) {
    fileSize = 0;
    return ReadInto(path, headBytes, into, headBytes, &fileSize);
}

}  // namespace engine
