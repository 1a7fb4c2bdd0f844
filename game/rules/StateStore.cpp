/*
 * Keeps each distinct rope list once and numbers it by order of adding. Find and Add probe the
 * same power-of-two table from the hash, one slot at a time, so both reach the same run of slots.
 * The caller runs Find first, since Add makes no check for an equal state.
 */
#include "game/rules/StateStore.h"

#include <algorithm>

uint32_t StateStore::Find(uint64_t hash, std::span<const Rope> ropes) const {
    if (_slots.empty()) return NONE;
    const size_t mask = _slots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const uint32_t s = _slots[i];
        if (s == NONE) return NONE;
        // The hash is compared first as the cheap test; two different boards may share it, so the
        // ropes decide.
        if (_hashes[s] == hash) {
            std::span<const Rope> other = Ropes(s);
            if (std::equal(other.begin(), other.end(), ropes.begin(), ropes.end())) return s;
        }
    }
}

uint32_t StateStore::Add(uint64_t hash, std::span<const Rope> ropes) {
    // Keeps at least half the slots free, so every probe meets a NONE and ends: with 1024 slots,
    // the 513th state gives 1026 and the table doubles.
    if ((_hashes.size() + 1) * 2 > _slots.size()) Grow();
    const auto index = static_cast<uint32_t>(_hashes.size());
    _pool.insert(_pool.end(), ropes.begin(), ropes.end());
    // State s spans _begin[s] to _begin[s + 1], so the new end is also the next state's start.
    _begin.push_back(_pool.size());
    _hashes.push_back(hash);
    const size_t mask = _slots.size() - 1;
    size_t i = hash & mask;
    while (_slots[i] != NONE) i = (i + 1) & mask;
    _slots[i] = index;
    return index;
}

void StateStore::Grow() {
    std::vector<uint32_t> slots(std::max<size_t>(1024, _slots.size() * 2), NONE);
    const size_t mask = slots.size() - 1;
    // Slot positions depend on the mask, so each state is placed again from its stored hash;
    // indices stay the same.
    for (uint32_t s = 0; s < _hashes.size(); ++s) {
        size_t i = _hashes[s] & mask;
        while (slots[i] != NONE) i = (i + 1) & mask;
        slots[i] = s;
    }
    _slots.swap(slots);
}

size_t StateStore::Bytes() const {
    return _pool.capacity() * sizeof(Rope) + _begin.capacity() * sizeof(uint64_t) +
           _hashes.capacity() * sizeof(uint64_t) + _slots.capacity() * sizeof(uint32_t);
}

void StateStore::Clear() {
    _pool.clear();
    // The leading 0 must remain as the start of state 0.
    _begin.assign(1, 0);
    _hashes.clear();
    _slots.clear();
}
