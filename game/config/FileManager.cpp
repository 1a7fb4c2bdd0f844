/*
 * Reads, writes and manages files under one root folder. Names are turned into full paths by
 * Resolve, which puts the prefix in front and refuses a joined name that is absolute or has a ".."
 * part. Replacing a file ends in ReplaceAt, which fills a temporary copy and renames it into
 * place, while GetFile and GetFileCover open the target itself. One mutex guards the root and the
 * prefix; it is held while they are read or set, not during the file work.
 */
#include "game/config/FileManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/file/OpenForWrite.h"
#include "engine/platform/Storage.h"

namespace fs = std::filesystem;

namespace {

// Reads errno, so it has to be called before another library call can overwrite the value.
std::string ErrnoText(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// Looks at whole path parts, so "a..b" passes while "a/../b" is refused. A NUL is refused because
// the C calls further on would end the path there.
bool IsSafeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string::npos) return false;
    for (const auto& part : fs::path(name)) {
        if (part == "..") return false;
    }
    return true;
}

// Gives "/a" for "/a/b", "/" for "/a" and "." for a path without a slash.
std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

bool FsyncFolder(const std::string& folder, std::string& error) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = ErrnoText("open folder");
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    // The text is made before close, which may change errno.
    if (!ok) error = ErrnoText("fsync folder");
    ::close(fd);
    return ok;
}

// One write may take fewer bytes than asked for, so the loop moves on by what was taken: if 4 of
// 10 bytes go out first, the next round offers the other 6.
bool WriteAll(int fd, std::string_view data, std::string& error) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        // A signal came in before anything was written; the same bytes are offered again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A return of 0 sets no errno, so one is set here to keep an old value out of the
            // message.
            if (n == 0) errno = EIO;
            error = ErrnoText("write");
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

FileManager& FileManager::Instance() {
    // Never destroyed: a background writer abandoned at quit may still be using it.
    static FileManager* instance = new FileManager();
    return *instance;
}

FileManager::FileManager() = default;

// The result is either empty, meaning that there is no storage folder, or ends in a slash, so that
// a name can be appended directly. A folder given to SetFilePath wins over the engine's.
std::string FileManager::Root() const {
    std::lock_guard lock(_mutex);
    if (_filePath) return *_filePath;
    const std::string& folder = engine::Application::persistentDataPath();
    return folder.empty() ? std::string() : folder + "/";
}

std::string FileManager::GetPath(const std::string& name) const {
    // Root locks the same mutex, which is not recursive, so it has to return before the lock below
    // is taken.
    const std::string root = Root();
    std::lock_guard lock(_mutex);
    return root + _prefix + name;
}

std::optional<std::string> FileManager::Resolve(const std::string& name) const {
    if (Root().empty()) {
        // Without a folder every call would end here, so the line is logged once per process.
        static std::once_flag once;
        std::call_once(once, [] { engine::Log::Write("no storage folder: files are not written or read"); });
        return std::nullopt;
    }
    std::string prefixed;
    {
        std::lock_guard lock(_mutex);
        prefixed = _prefix + name;
    }
    // The check covers the prefix and the name joined, since neither shows the final path alone:
    // prefix "." and name "./a" make "../a".
    if (!IsSafeName(prefixed)) {
        engine::Log::Write("file name refused : " + name);
        return std::nullopt;
    }
    return GetPath(name);
}

bool FileManager::Exist(const std::string& name, bool isFile) const {
    const auto path = Resolve(name);
    if (!path) return false;
    // The error_code overloads do not throw; a path that cannot be examined counts as not
    // existing.
    std::error_code ec;
    return isFile ? fs::is_regular_file(*path, ec) : fs::is_directory(*path, ec);
}

void FileManager::CreateFolder(const std::string& name) const {
    const auto root = Root();
    // An empty name stands for the root folder itself. It cannot go through Resolve, which refuses
    // an empty name when no prefix is set.
    const auto path = name.empty() ? (root.empty() ? std::nullopt : std::optional(root)) : Resolve(name);
    if (!path) return;
    std::error_code ec;
    fs::create_directories(*path, ec);
    if (ec) engine::Log::Write("create folder error: " + name + ": " + ec.message());
}

// For "a/b.csv" this asks for the folder "a/", and for "b.csv" just for the root.
void FileManager::checkFolder(const std::string& fileName) const {
    const auto slash = fileName.find_last_of('/');
    CreateFolder(slash == std::string::npos ? std::string() : fileName.substr(0, slash + 1));
}

// Acts only if the kind matches: a folder is left alone when isFile is true, and a file when it is
// false. A folder goes with everything in it.
void FileManager::Delete(const std::string& name, bool isFile) const {
    const auto path = Resolve(name);
    if (!path) return;
    std::error_code ec;
    if (isFile) {
        if (fs::is_regular_file(*path, ec)) fs::remove(*path, ec);
    } else if (fs::is_directory(*path, ec)) {
        fs::remove_all(*path, ec);
    }
    if (ec) engine::Log::Write("delete error: " + name + ": " + ec.message());
}

std::fstream FileManager::GetFile(const std::string& fileName) const {
    std::fstream file;
    const auto path = Resolve(fileName);
    if (!path) return file;
    checkFolder(fileName);
    // Opening for reading fails on a missing file: create it first without touching content.
    std::ofstream(*path, std::ios::binary | std::ios::app);
    file.open(*path, std::ios::binary | std::ios::in | std::ios::out);
    return file;
}

std::fstream FileManager::GetFileCover(const std::string& fileName) const {
    std::fstream file;
    const auto path = Resolve(fileName);
    if (!path) return file;
    checkFolder(fileName);
    // With trunc the open itself creates a missing file, so the extra step of GetFile is not
    // needed.
    file.open(*path, std::ios::binary | std::ios::in | std::ios::out | std::ios::trunc);
    return file;
}

engine::FileRead FileManager::Read(const std::string& fileName, std::size_t maxBytes) const {
    const auto path = Resolve(fileName);
    if (!path) {
        engine::FileRead refused;
        // Resolve gives no reason, so the root is asked again to tell the two cases apart.
        refused.error = Root().empty() ? "no storage folder" : "file name refused";
        return refused;
    }
    return engine::ReadFile(*path, maxBytes);
}

std::string FileManager::GetFileString(const std::string& fileName) const {
    engine::FileRead read = Read(fileName);
    if (!read.ok()) {
        if (read.status != engine::FileRead::Status::Missing)
            engine::Log::Write("read error: " + fileName + ": " + read.error);
        return {};
    }
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    if (read.bytes.rfind("\xEF\xBB\xBF", 0) == 0) read.bytes.erase(0, 3);
    return std::move(read.bytes);
}

bool FileManager::Occupied(const std::string& name) const {
    const auto path = Resolve(name);
    struct stat st {};
    // lstat looks at the link itself rather than its target, so a dangling link counts as
    // occupied.
    return path && ::lstat(path->c_str(), &st) == 0;
}

bool FileManager::ReplaceAt(const std::string& name, const std::string& path, std::string_view data,
                            std::string_view tmpSuffix, std::string& error) const {
    // Adding the suffix to the full path keeps the copy in the target's folder and on its file
    // system, where rename can swap the file in one step.
    const std::string tmpPath = path + std::string(tmpSuffix);
    // Named by the file the step failed on: the temporary copy until it is renamed into place.
    const std::string tmpName = name + std::string(tmpSuffix);
    const int fd = engine::OpenForWrite(tmpPath, error);
    if (fd < 0) {
        error = tmpName + ": " + error;
        return false;
    }
    bool ok = WriteAll(fd, data, error);
    // The content has to reach the disk before the rename. Otherwise a power cut could leave the
    // final name on a file whose data was never stored.
    if (ok && ::fsync(fd) != 0) {
        error = ErrnoText("fsync");
        ok = false;
    }
    // The close is made after a failed step too, so the descriptor is not leaked, but its error is
    // reported only if no earlier one is waiting in error.
    if (::close(fd) != 0 && ok) {
        error = ErrnoText("close");
        ok = false;
    }
    if (!ok) error = tmpName + ": " + error;
    if (ok && ::rename(tmpPath.c_str(), path.c_str()) != 0) {
        error = name + ": " + ErrnoText("rename");
        ok = false;
    }
    if (!ok) {
        ::unlink(tmpPath.c_str());
        return false;
    }
    // The new content is in place; without the folder fsync the rename itself may not survive
    // a power cut, so the write is not reported as done.
    if (!FsyncFolder(FolderOf(path), error)) {
        error = name + ": " + error;
        return false;
    }
    // Reached only after both the file and its folder were fsynced.
    engine::Storage::Committed();
    return true;
}

bool FileManager::ReplaceFile(const std::string& fileName, std::string_view data, std::string_view tmpSuffix,
                              std::string& error) const {
    const auto path = Resolve(fileName);
    if (!path) {
        error = fileName + ": " + (Root().empty() ? "no storage folder" : "file name refused");
        return false;
    }
    return ReplaceAt(fileName, *path, data, tmpSuffix, error);
}

bool FileManager::Rename(const std::string& from, const std::string& to, std::string& error) const {
    const auto src = Resolve(from);
    const auto dst = Resolve(to);
    // Both names are checked before anything moves.
    if (!src || !dst) {
        error = Root().empty() ? "no storage folder" : "file name refused";
        return false;
    }
    if (::rename(src->c_str(), dst->c_str()) != 0) {
        error = ErrnoText("rename");
        return false;
    }
    // The file already has its new name here. A failure means that the rename may not survive a
    // power cut, so it is not reported as done.
    if (!FsyncFolder(FolderOf(*dst), error)) return false;
    engine::Storage::Committed();
    return true;
}

bool FileManager::WriteLogged(const std::string& fileName, std::string_view data,
                              const char* logPrefix) const {
    const auto path = Resolve(fileName);
    // Resolve has already done the logging for a refused name, so none is added here.
    if (!path) return false;
    std::string error;
    if (ReplaceAt(fileName, *path, data, TMP_SUFFIX, error)) return true;
    engine::Log::Write(logPrefix + error);
    return false;
}

bool FileManager::SaveString(const std::string& fileName, std::string_view text) const {
    return WriteLogged(fileName, text, "save error: ");
}

bool FileManager::Save(const std::string& fileName, const std::vector<std::uint8_t>& bytes) const {
    checkFolder(fileName);
    return WriteLogged(fileName, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                       "save error: ");
}

bool FileManager::SaveObject(const std::string& fileName, const nlohmann::json& object) const {
    checkFolder(fileName);
    const std::vector<std::uint8_t> bytes = nlohmann::json::to_cbor(object);
    return WriteLogged(fileName, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                       "save object error: ");
}

std::optional<nlohmann::json> FileManager::ReadObject(const std::string& fileName) const {
    const auto path = Resolve(fileName);
    if (!path) return std::nullopt;
    const engine::FileRead read = engine::ReadFile(*path, MAX_READ_BYTES);
    if (!read.ok()) return std::nullopt;
    // The first flag makes bytes left over after the value count as damage. The second turns
    // exceptions off, so bad input yields a discarded value, which is tested next.
    nlohmann::json j = nlohmann::json::from_cbor(read.bytes, true, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

void FileManager::SetPrefix(std::string prefix) {
    std::lock_guard lock(_mutex);
    _prefix = std::move(prefix);
}

void FileManager::SetFilePath(std::string filePath) {
    // Names are simply appended to this path, so it must end in a slash. An empty path stays
    // empty, and Root then reports no storage folder, even if the engine has one.
    if (!filePath.empty() && filePath.back() != '/') filePath += '/';
    std::lock_guard lock(_mutex);
    _filePath = std::move(filePath);
}

void FileManager::CheckAndCreateDoc(const std::string& fullPath) {
    const fs::path folder = fs::path(fullPath).parent_path();
    // A bare file name has no parent folder, so there is nothing to create.
    if (folder.empty()) return;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) engine::Log::Write("create folder error: " + folder.string() + ": " + ec.message());
}
