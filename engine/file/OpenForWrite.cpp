#include "engine/file/OpenForWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

int OpenForWrite(const std::string& path, std::string& error) {
    // Non-blocking, so a FIFO without a reader fails at once instead of waiting for one; the flag
    // changes nothing for the regular file that is kept.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK,
                          0644);
    if (fd < 0) {
        error = std::string("open: ") + std::strerror(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = "open: not a regular file";
        return -1;
    }
    return fd;
}

}  // namespace engine
