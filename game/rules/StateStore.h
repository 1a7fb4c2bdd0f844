#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// The boards of a search, each the sorted ids of its ropes (a board's ropes decide its pieces
// and its pins), packed in one pool and found through an open-addressing table on their hash.
class StateStore {
public:
    using Rope = uint16_t;
    static constexpr uint32_t NONE = 0xFFFFFFFF;

    // The state with these sorted ropes, or NONE.
    uint32_t Find(uint64_t hash, std::span<const Rope> ropes) const;
    // Adds a state not yet present; returns its index (states are numbered in order of adding).
    uint32_t Add(uint64_t hash, std::span<const Rope> ropes);

    std::span<const Rope> Ropes(uint32_t state) const {
        return {_pool.data() + _begin[state], static_cast<size_t>(_begin[state + 1] - _begin[state])};
    }
    uint64_t Hash(uint32_t state) const { return _hashes[state]; }
    size_t Size() const { return _hashes.size(); }
    size_t Bytes() const;
    void Clear();

private:
    void Grow();

    std::vector<Rope> _pool;
    std::vector<uint64_t> _begin{0};
    std::vector<uint64_t> _hashes;
    std::vector<uint32_t> _slots;  // state index, NONE when free; size a power of two
};
