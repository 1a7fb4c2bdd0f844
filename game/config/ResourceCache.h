#pragma once

#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/assets/Asset.h"
#include "engine/assets/Resources.h"
#include "game/framework/MonoSingleton.h"

namespace TolkLib {

// The 50 most recently used assets, by path.
class ResourceCache : public MonoSingleton<ResourceCache> {
public:
    static constexpr std::string_view CLASS_NAME = "TolkLib.ResourceCache";

    // The cached asset, or the store's (cached even when the path does not exist).
    std::shared_ptr<engine::Asset> Load(const std::string& path);
    // The cached asset as a T; an uncached path is loaded as a T and not cached.
    template <class T>
    std::shared_ptr<T> Load(const std::string& path) {
        if (auto it = _resDict.find(path); it != _resDict.end()) {
            Touch(it->second);
            return std::dynamic_pointer_cast<T>(it->second.asset);
        }
        return engine::Resources::Load<T>(path);
    }
    void Add(const std::string& path, std::shared_ptr<engine::Asset> asset);
    // Drops the least recently used paths beyond the limit.
    void CheckLimit();
    // Empties the cache, then lets the store free what nobody holds any more.
    void RemoveAll();

    int count() const { return static_cast<int>(_resLink.size()); }
    // Cached paths, most recently used first.
    const std::list<std::string>& paths() const { return _resLink; }

private:
    static constexpr size_t _MAX_COUNT = 50;

    struct Entry {
        std::shared_ptr<engine::Asset> asset;
        std::list<std::string>::iterator link;
    };
    void Touch(Entry& entry);

    std::unordered_map<std::string, Entry> _resDict;
    std::list<std::string> _resLink;
};

}  // namespace TolkLib
