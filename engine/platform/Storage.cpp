/*
 * Settles the folder for settings, saves and the log, and replaces files so that the target name
 * holds either the old contents or the complete new ones. Init comes first: it stores the
 * directory in Application, and PathOf builds on that value. WriteFileAtomic takes a full path and
 * calls Committed once the rename has succeeded.
 */
#include "engine/platform/Storage.h"

#include <SDL.h>
#include <fcntl.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/file/OpenForWrite.h"
#include "engine/platform/PlayerPrefs.h"

namespace engine {

bool Storage::Init(const std::string& overrideDir) {
    namespace fs = std::filesystem;
    std::string dir = overrideDir;
    if (dir.empty()) {
        // An empty or relative XDG_DATA_HOME is to be ignored; SDL would take it as it is and put
        // the folder at the filesystem root or under the working directory.
        if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] != '/') {
            Log::Write("XDG_DATA_HOME is not an absolute path; ignored");
            ::unsetenv("XDG_DATA_HOME");
        }
        if (char* pref = SDL_GetPrefPath("pinboard", "pinboard")) {
            dir = pref;
            SDL_free(pref);
        } else {
            Log::Write("No storage folder available (" + std::string(SDL_GetError()) +
                       "); settings and saves are kept in memory only");
            // With an empty directory PathOf returns an empty string, so the reload below and
            // later callers get no path on disk.
            Application::SetPersistentDataPath("");
            PlayerPrefs::Reload();
            return false;
        }
    }
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    std::error_code ec;
    fs::create_directories(dir, ec);
    // Taken now because the is_directory call below reuses ec and would overwrite the reason.
    std::string reason = ec ? ec.message() : "";
    bool usable = !ec && fs::is_directory(dir, ec) && ::access(dir.c_str(), W_OK) == 0;
    if (!usable && reason.empty()) reason = std::strerror(errno);
    // Set even for an unusable folder, and before PathOf is used for the log file.
    Application::SetPersistentDataPath(dir);
    if (!usable) {
        Log::Write("Storage folder " + dir + " is not writable (" + reason +
                   "); settings and saves will not be kept");
    } else {
        Log::OpenFile(PathOf(LOG_FILE_NAME));
    }
    PlayerPrefs::Reload();
    return usable;
}

std::string Storage::PathOf(const std::string& fileName) {
    const std::string& dir = Application::persistentDataPath();
    // Without this test an empty directory would give "/name", a file at the filesystem root.
    return dir.empty() ? std::string() : dir + "/" + fileName;
}

bool Storage::WriteFileAtomic(const std::string& path, const std::string& contents) {
    std::string tmp = path + ".tmp";
    auto failWith = [&](const std::string& reason) {
        Log::Write("Could not write " + path + " (" + reason + ")");
        ::unlink(tmp.c_str());
        return false;
    };
    auto fail = [&](const char* what) { return failWith(std::string(what) + ": " + std::strerror(errno)); };
    std::string error;
    int fd = OpenForWrite(tmp, error);
    if (fd < 0) return failWith(error);
    const char* p = contents.data();
    std::size_t left = contents.size();
    // A write may take only part of the data: of 10000 bytes, 4096 written leaves 5904 for the
    // next turn. An interrupted call is simply repeated.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            return fail("write");
        }
        p += n;
        left -= std::size_t(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the target name on an
    // incomplete file.
    if (::fsync(fd) != 0) {
        ::close(fd);
        return fail("fsync");
    }
    // Closing can report a delayed write error, so the target is replaced only after it succeeds.
    if (::close(fd) != 0) return fail("close");
    if (::rename(tmp.c_str(), path.c_str()) != 0) return fail("rename");
    // Make the rename itself durable.
    std::string dir = std::filesystem::path(path).parent_path().string();
    // A bare file name has an empty parent path, hence ".". Failing to open the directory is not
    // an error, as the new file is already in place.
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    Committed();
    return true;
}

void Storage::Committed() {
#ifdef __EMSCRIPTEN__
    // The page's script copies the folder to IndexedDB, one copy at a time.
    EM_ASM(Module.pinboardPersist());
#endif
}

}  // namespace engine
