#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// What reading a whole file gave: the bytes, or why there are none.
struct FileRead {
    enum class Status { Ok, Missing, NotRegular, TooLarge, Failed };
    Status status = Status::Failed;
    std::string bytes;
    std::string error;  // for a log line: "not a regular file", "larger than N bytes", errno text

    bool ok() const { return status == Status::Ok; }
};

// Reads a whole file, at most maxBytes of it. Never throws and never blocks: anything but a
// regular file (a directory, a FIFO, a device) is refused before it is opened, and a read that
// fails part-way (a file of /proc) gives Failed rather than a short text.
FileRead ReadFile(const std::string& path, std::size_t maxBytes);
// The same into `into` (the result's bytes stay empty); `into` is empty unless the read succeeded.
FileRead ReadFile(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& into);
// Only the first `headBytes` (> 0) of a file (all of a shorter one), refused and failing as
// ReadFile; `fileSize` gets the whole file's length.
FileRead ReadFileHead(const std::string& path, std::size_t headBytes, std::vector<std::uint8_t>& into,
                      std::uintmax_t& fileSize);

}  // namespace engine
