/*
 * Keeps a least-recently-used cache in two structures that must hold the same paths: a list
 * ordered from newest use to oldest, and a map from path to asset and list position. Hits move to
 * the front, and trimming takes from the back.
 */
#include "game/config/ResourceCache.h"

namespace TolkLib {

void ResourceCache::Touch(Entry& entry) {
    // splice relinks the node without copying it, so entry.link stays valid.
    _resLink.splice(_resLink.begin(), _resLink, entry.link);
}

std::shared_ptr<engine::Asset> ResourceCache::Load(const std::string& path) {
    if (auto it = _resDict.find(path); it != _resDict.end()) {
        Touch(it->second);
        return it->second.asset;
    }
    std::shared_ptr<engine::Asset> asset = engine::Resources::Load(path);
    Add(path, asset);
    return asset;
}

void ResourceCache::Add(const std::string& path, std::shared_ptr<engine::Asset> asset) {
    if (auto it = _resDict.find(path); it != _resDict.end()) {
        Touch(it->second);
        it->second.asset = std::move(asset);
    } else {
        _resLink.push_front(path);
        _resDict.emplace(path, Entry{std::move(asset), _resLink.begin()});
    }
    CheckLimit();
}

void ResourceCache::CheckLimit() {
    while (_resLink.size() > _MAX_COUNT) {
        // The map entry goes first, since the key passed is the list's own last string.
        _resDict.erase(_resLink.back());
        _resLink.pop_back();
    }
}

void ResourceCache::RemoveAll() {
    _resDict.clear();
    _resLink.clear();
    engine::Resources::UnloadUnusedAssets();
}

}  // namespace TolkLib
