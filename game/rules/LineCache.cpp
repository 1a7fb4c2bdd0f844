/*
 * Looks segments up by their four end coordinates and builds only those it does not hold, with one
 * map per thread for full lines and one for trimmed ones, so no lock is needed. Results are
 * returned by value, which keeps them valid when a full map is cleared.
 */
#include "game/rules/LineCache.h"

#include <cstdint>
#include <unordered_map>

#include "engine/core/BitCast.h"

using TolkLib::Utils::Line;

namespace {

struct Key {
    uint32_t x1, y1, x2, y2;
    bool operator==(const Key&) const = default;
};

struct KeyHash {
    size_t operator()(const Key& k) const {
        // Packs each end into 64 bits before mixing the two.
        uint64_t a = (static_cast<uint64_t>(k.x1) << 32) | k.y1;
        uint64_t b = (static_cast<uint64_t>(k.x2) << 32) | k.y2;
        a ^= b + 0x9E3779B97F4A7C15ull + (a << 6) + (a >> 2);
        return static_cast<size_t>(a * 0xBF58476D1CE4E5B9ull);
    }
};

using Map = std::unordered_map<Key, Line, KeyHash>;

// Keyed by the bit patterns, so 0.0 and -0.0 (or two NaNs) stay apart exactly as Line sees them.
Key MakeKey(engine::Vec2 p1, engine::Vec2 p2) {
    return {engine::BitCast<uint32_t>(p1.x), engine::BitCast<uint32_t>(p1.y), engine::BitCast<uint32_t>(p2.x),
            engine::BitCast<uint32_t>(p2.y)};
}

template <typename Build>
Line Lookup(Map& map, engine::Vec2 p1, engine::Vec2 p2, Build build) {
    const Key key = MakeKey(p1, p2);
    auto it = map.find(key);
    if (it != map.end()) return it->second;
    if (map.size() >= LineCache::MAX_ENTRIES) map.clear();
    return map.emplace(key, build()).first->second;
}

}  // namespace

Line LineCache::Full(engine::Vec2 p1, engine::Vec2 p2) {
    thread_local Map map;
    return Lookup(map, p1, p2, [&] { return Line(p1, p2); });
}

Line LineCache::Trimmed(engine::Vec2 p1, engine::Vec2 p2, Line (*make)(engine::Vec2, engine::Vec2)) {
    // The key holds only the end points, so calls on one thread must all pass the same make.
    thread_local Map map;
    return Lookup(map, p1, p2, [&] { return make(p1, p2); });
}
