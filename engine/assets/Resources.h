#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Prefab.h"

namespace engine {

class ResourceRequest;

// The packaged asset store. Assets are addressed by a path relative to the asset root without
// extension ("display/pin_1", "sfx/sfx_click"); a path is tried as a registered prefab, then as
// a file with each extension of Extensions() in order, then as the file named by the path itself
// ("config/global.json"). Loaded assets are cached by file and shared.
//
// The asset root is $PINBOARD_ASSETS when set; otherwise "assets" next to the executable,
// "../assets" from it (the build tree keeps the programs one folder below its assets), or
// "../share/pinboard" from it (an installed game: PREFIX/bin and PREFIX/share/pinboard).
//
// ".bytes" and ".json" files load as TextAsset. Other kinds load through a Loader that the
// subsystem owning the kind registers (render: ".svg", ".png", ".mat.json"; audio: ".wav";
// anim: ".anim.json"). Main thread only, except that asynchronous loads read on a worker.
class Resources {
public:
    using Bytes = std::vector<std::uint8_t>;
    // Makes an asset from a file's bytes (`file` is the path with its extension, for log lines).
    // Returns nullptr, having logged why, when the bytes are not a valid asset of that kind.
    using Loader = std::function<std::shared_ptr<Asset>(const std::string& file, const Bytes& bytes)>;

    // What the worker hands back: the file that was found and its bytes.
    struct FileData {
        std::string file;
        std::string extension;
        Bytes bytes;
        bool found = false;
    };

    // Files larger than this are refused rather than read.
    static constexpr std::uintmax_t MAX_FILE_SIZE = 64u << 20;

    // The file kinds, in the order a path tries them.
    static const std::vector<std::string>& Extensions();

    static const std::string& root();
    // Overrides the asset root; "" goes back to the default.
    static void SetRoot(std::string dir);

    // `extension` must be one of Extensions(); a second registration replaces the first. A
    // loader that reads only a header gets only the first `headBytes` of its files (0: all).
    static void RegisterLoader(const std::string& extension, Loader loader, std::size_t headBytes = 0);
    // A later registration under the same path replaces the earlier one.
    static void RegisterPrefab(const std::string& path, Prefab::Builder builder);

    // The first asset the path names, or nullptr with the line "error : <path> not found".
    static std::shared_ptr<Asset> Load(const std::string& path);
    // The first asset the path names that is a T (a path may name several kinds).
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        std::shared_ptr<T> found;
        Find(path, [&found](const std::shared_ptr<Asset>& asset) {
            found = std::dynamic_pointer_cast<T>(asset);
            return found != nullptr;
        });
        return found;
    }
    // Starts an asynchronous load; see ResourceRequest for when it completes.
    static std::shared_ptr<ResourceRequest> LoadAsync(const std::string& path);

    // Frees every cached asset that nobody outside the store holds. Returns how many.
    static int UnloadUnusedAssets();
    // The same once this frame's destroyed objects are gone (a scene or a screen closed): what
    // only they held goes with them.
    static void UnloadUnusedAssetsAtFrameEnd();
    // Done by the AssetSystem once the frame's destroy queue is flushed.
    static void ApplyFrameEndUnload();
    // Number of assets the store holds.
    static int cachedCount();

private:
    friend class ResourceRequest;

    using Accept = std::function<bool(const std::shared_ptr<Asset>&)>;
    static void Find(const std::string& path, const Accept& accept);
    // The asset for a file that was found: from the cache, or made from its bytes and cached.
    static std::shared_ptr<Asset> Make(const std::string& path, FileData& data);
};

}  // namespace engine
