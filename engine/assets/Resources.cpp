/*
 * Turns asset paths into shared assets, from prefabs registered in code or from files below one
 * root folder. Loading refuses unsafe paths, tries prefabs first and then each candidate file; the
 * bytes read go through Make, which picks a loader by extension and fills the cache. The Store is
 * used without a lock, so only the file reading of an asynchronous request is done off the calling
 * thread. Unloading drops cached assets that nobody else holds, at once or when the frame-end
 * request is applied.
 */
#include "engine/assets/Resources.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <future>
#include <unordered_map>

#include "engine/assets/ResourceRequest.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Stores.h"
#include "engine/core/Time.h"
#include "engine/file/ReadFile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

#ifdef __EMSCRIPTEN__
// The browser build has no threads: a request's file is read when it is first asked for.
constexpr std::launch READ_POLICY = std::launch::deferred;
#else
constexpr std::launch READ_POLICY = std::launch::async;
#endif

struct Store {
    std::string root;
    bool rootResolved = false;
    std::unordered_map<std::string, Resources::Loader> loaders;
    std::unordered_map<std::string, std::size_t> headBytes;  // of loaders that read a header only
    // By asset path as registered, not by file name; an unload does not touch these.
    std::unordered_map<std::string, std::shared_ptr<Prefab>> prefabs;
    // By absolute file name, so that assets of different roots never mix.
    std::unordered_map<std::string, std::shared_ptr<Asset>> cache;
    // Several requests before the next ApplyFrameEndUnload cause a single unload.
    bool unloadAtFrameEnd = false;
};

Store& TheStore() {
    return Stores::Get<Store>(Stores::Slot::Assets);
}

std::size_t HeadBytes(const std::string& extension) {
    const auto& heads = TheStore().headBytes;
    const auto it = heads.find(extension);
    // 0 makes ReadAsset read the whole file.
    return it == heads.end() ? 0 : it->second;
}

// Relative, forward slashes, no "." or ".." parts: nothing outside the root can be named.
bool IsSafePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    // The explicit length 3 keeps the NUL in the set; built from the literal alone, the string
    // would end before it.
    if (path.find_first_of(std::string("\\:\0", 3)) != std::string::npos) return false;
    size_t start = 0;
    // "ui/../x" is cut into "ui" and then "..", and refused there; "a//b" fails on its empty
    // middle part.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string_view part(path.data() + start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The longest known extension the name ends with, or "".
std::string KindOf(const std::string& file) {
    std::string best;
    for (const std::string& ext : Resources::Extensions()) {
        // "open.anim.json" ends with both ".json" and ".anim.json"; the longer one wins, so NameOf
        // gives "open" and not "open.anim".
        if (ext.size() > best.size() && EndsWith(file, ext)) best = ext;
    }
    return best;
}

std::string NameOf(const std::string& path) {
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is kept.
    std::string name = path.substr(path.rfind('/') + 1);
    std::string ext = KindOf(name);
    return name.substr(0, name.size() - ext.size());
}

// Calls f(file, extension) for the files a path may name, in the order they are tried, until f
// returns true.
template <class F>
void ForEachCandidate(const std::string& path, F&& f) {
    // A path that already has an extension is tried as it stands only after these: "pin.json"
    // looks for "pin.json.bytes" and the rest first.
    for (const std::string& ext : Resources::Extensions()) {
        if (f(path + ext, ext)) return;
    }
    if (std::string ext = KindOf(path); !ext.empty()) f(path, ext);
}

bool IsFile(const std::string& absolute) {
    // With an error_code a failed query gives false instead of throwing.
    std::error_code ec;
    return fs::is_regular_file(absolute, ec);
}

// Reads a whole file, or its first `head` bytes; false (with a log line unless it is missing)
// when it cannot be read.
bool ReadAsset(const std::string& absolute, Resources::Bytes& out, std::size_t head) {
    std::uintmax_t size = 0;
    const FileRead read =
        head > 0 ? ReadFileHead(absolute, head, out, size) : ReadFile(absolute, Resources::MAX_FILE_SIZE, out);
    // A missing file is left to Find and ResourceRequest, which write their own "not found" line.
    if (!read.ok() && read.status != FileRead::Status::Missing)
        Log::Write("Resources : " + absolute + ": " + read.error);
    return read.ok();
}

std::string DefaultRoot() {
    // A non-empty environment variable wins over the folders near the executable, and is not
    // checked for existence.
    if (const char* env = std::getenv("PINBOARD_ASSETS"); env != nullptr && *env != '\0') return env;
    std::string exeDir = ".";
    if (char* base = SDL_GetBasePath()) {
        exeDir = base;
        // SDL hands the string over to the caller, and exeDir holds a copy by now.
        SDL_free(base);
        if (exeDir.size() > 1 && exeDir.back() == '/') exeDir.pop_back();
    }
    for (const char* relative : {"/assets", "/../assets", "/../share/pinboard"}) {
        std::error_code ec;
        // "/opt/app/bin/../assets" becomes "/opt/app/assets" by text alone, without following
        // symbolic links.
        fs::path dir = fs::path(exeDir + relative).lexically_normal();
        if (fs::is_directory(dir, ec)) return dir.string();
    }
    return exeDir + "/assets";
}

// The log line of a refused path, control characters shown as "?" so it stays one line.
std::string RefusedLine(const std::string& path) {
    std::string out = path;
    for (char& c : out) {
        // Where char is signed, the bytes of UTF-8 letters are negative; without the cast they
        // would count as below 0x20.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    return "Resources : refused path \"" + out + "\"";
}

std::string Absolute(const std::string& file) {
    return Resources::root() + "/" + file;
}

}  // namespace

const std::vector<std::string>& Resources::Extensions() {
    // The order matters: when "pin.json" and "pin.png" both exist and load, Load("pin") returns
    // the JSON text.
    static const std::vector<std::string> kinds = {".bytes", ".json",      ".svg",     ".png",
                                                   ".wav",   ".anim.json", ".mat.json"};
    return kinds;
}

const std::string& Resources::root() {
    Store& s = TheStore();
    if (!s.rootResolved) {
        s.root = DefaultRoot();
        s.rootResolved = true;
    }
    return s.root;
}

void Resources::SetRoot(std::string dir) {
    Store& s = TheStore();
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    s.root = std::move(dir);
    // An empty dir leaves the root unresolved, so the next root() call works out the default
    // again.
    s.rootResolved = !s.root.empty();
}

void Resources::RegisterLoader(const std::string& extension, Loader loader, std::size_t headBytes) {
    // An unlisted extension fails here: KindOf(".foo.json") gives ".json", and ".foo" gives "".
    if (KindOf(extension) != extension) {
        Log::Write("Resources : unknown asset kind " + extension);
        return;
    }
    TheStore().loaders[extension] = std::move(loader);
    TheStore().headBytes[extension] = headBytes;
}

void Resources::RegisterPrefab(const std::string& path, Prefab::Builder builder) {
    auto prefab = std::make_shared<Prefab>(std::move(builder));
    prefab->name = NameOf(path);
    // Replaces a prefab registered earlier at this path; whoever still holds the old one keeps it
    // alive.
    TheStore().prefabs[path] = std::move(prefab);
}

std::shared_ptr<Asset> Resources::Load(const std::string& path) {
    std::shared_ptr<Asset> found;
    Find(path, [&found](const std::shared_ptr<Asset>& asset) {
        found = asset;
        return true;
    });
    return found;
}

void Resources::Find(const std::string& path, const Accept& accept) {
    if (!IsSafePath(path)) {
        Log::Write(RefusedLine(path));
        return;
    }
    Store& s = TheStore();
    // When `accept` refuses an asset the search goes on, so a caller wanting one type can pass
    // over a prefab or file of another type at the same path.
    if (auto it = s.prefabs.find(path); it != s.prefabs.end() && accept(it->second)) return;
    // A file that exists but could not be made into an asset has been logged already.
    bool logged = false;
    bool accepted = false;
    ForEachCandidate(path, [&](const std::string& file, const std::string& ext) {
        std::shared_ptr<Asset> asset;
        std::string absolute = Absolute(file);
        if (auto it = s.cache.find(absolute); it != s.cache.end()) {
            asset = it->second;
        } else {
            FileData data{file, ext, {}, true};
            if (!IsFile(absolute) || !ReadAsset(absolute, data.bytes, HeadBytes(ext))) return false;
            asset = Make(path, data);
            // Stays true once a file has failed in Make, which suppresses the "not found" line
            // even if later candidates are missing.
            logged = logged || !asset;
        }
        accepted = asset && accept(asset);
        return accepted;
    });
    if (accepted) return;
    if (!logged) Log::Write("error : " + path + " not found");
}

std::shared_ptr<Asset> Resources::Make(const std::string& path, FileData& data) {
    Store& s = TheStore();
    std::string absolute = Absolute(data.file);
    // Two requests for one file may both have read it before either asset was made; the second
    // gets the first one's asset and its own bytes go unused.
    if (auto it = s.cache.find(absolute); it != s.cache.end()) return it->second;
    std::shared_ptr<Asset> asset;
    if (data.extension == ".bytes" || data.extension == ".json") {
        asset = std::make_shared<TextAsset>(std::move(data.bytes));
    } else if (auto loader = s.loaders.find(data.extension); loader != s.loaders.end()) {
        // A std::exception from a loader becomes a log line and a nullptr result; anything else
        // thrown passes through to the caller.
        try {
            asset = loader->second(data.file, data.bytes);
        } catch (const std::exception& e) {
            Log::Write("Resources : cannot load " + data.file + ": " + e.what());
        }
    } else {
        Log::Write("Resources : no loader for " + data.file);
    }
    // Failures are not cached, so a later load tries the file again.
    if (!asset) return nullptr;
    asset->name = NameOf(path);
    s.cache[absolute] = asset;
    return asset;
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(const std::string& path) {
    // The constructor is private and open to Resources as a friend; make_shared could not call it.
    std::shared_ptr<ResourceRequest> request(new ResourceRequest(path, Time::frameCount));
    if (!IsSafePath(path)) {
        Log::Write(RefusedLine(path));
        // With neither asset nor read set, the request still becomes done, with a nullptr asset.
        return request;
    }
    Store& s = TheStore();
    if (auto it = s.prefabs.find(path); it != s.prefabs.end()) {
        request->_asset = it->second;
        return request;
    }
    bool found = false;
    // The first file that is cached or exists settles the request. Unlike in Find, a failure to
    // make it into an asset does not lead on to the next candidate.
    ForEachCandidate(path, [&](const std::string& file, const std::string& ext) {
        std::string absolute = Absolute(file);
        if (auto it = s.cache.find(absolute); it != s.cache.end()) {
            request->_asset = it->second;
        } else if (IsFile(absolute)) {
            // The lambda owns copies of all it needs, the head size included, so the worker never
            // touches the Store. Under the async policy the future waits in its destructor, so
            // dropping a request early blocks until the read ends.
            request->_read =
                std::async(READ_POLICY, [data = FileData{file, ext, {}, true}, absolute, head = HeadBytes(ext)]() mutable {
                    data.found = ReadAsset(absolute, data.bytes, head);
                    return std::move(data);  // a capture: returned by copy otherwise
                });
        } else {
            return false;
        }
        found = true;
        return true;
    });
    if (found) return request;
    Log::Write("error : " + path + " not found");
    return request;
}

int Resources::UnloadUnusedAssets() {
    Store& s = TheStore();
    int freed = 0;
    for (auto it = s.cache.begin(); it != s.cache.end();) {
        // A count of 1 is the cache's own reference. An asset held by another cached one that is
        // freed later in this pass stays until the next unload.
        if (it->second.use_count() == 1) {
            it = s.cache.erase(it);
            ++freed;
        } else {
            ++it;
        }
    }
    return freed;
}

void Resources::UnloadUnusedAssetsAtFrameEnd() {
    TheStore().unloadAtFrameEnd = true;
}

void Resources::ApplyFrameEndUnload() {
    Store& s = TheStore();
    if (!s.unloadAtFrameEnd) return;
    s.unloadAtFrameEnd = false;
    UnloadUnusedAssets();
}

int Resources::cachedCount() {
    return static_cast<int>(TheStore().cache.size());
}

}  // namespace engine
