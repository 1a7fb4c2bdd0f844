#pragma once

#include <string>

namespace engine {

// Opens `path` to be written from its start (created 0644, truncated), or returns -1 with
// `error` set to "open: <reason>". Never blocks and never writes through what something else
// put at the name: a symbolic link, a FIFO (with or without a reader) or a device is refused.
int OpenForWrite(const std::string& path, std::string& error);

}  // namespace engine
