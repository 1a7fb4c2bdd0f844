#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/framework/MonoSingleton.h"

namespace TolkLib {

// Keyed pools of reusable scene objects (or components), first in, first out. Pooled objects
// are kept under the pool's own object, which is inactive, so they are hidden.
class ObjectPool : public MonoSingleton<ObjectPool> {
public:
    static constexpr std::string_view CLASS_NAME = "TolkLib.ObjectPool";
    static constexpr int _DEFAULT_LIMIT = 150;

    // Pools obj under key, or destroys it when the key's queue already holds more than its limit.
    // Unless skipSetParent, obj's object moves under the pool with local position zero.
    void Push(const std::string& key, engine::Object* obj, bool skipSetParent = false);
    // The oldest object pooled under key, or nullptr; the caller reparents and shows it.
    engine::Object* Get(const std::string& key);
    template <class T>
    T* Get(const std::string& key) {
        return dynamic_cast<T*>(Get(key));
    }
    // A lower limit destroys the oldest objects beyond it.
    void SetLimit(const std::string& key, int limit);
    bool HasLimit(const std::string& key) const { return _limitDict.count(key) > 0; }
    // Destroys the key's objects and forgets its queue; its limit stays.
    void Clear(const std::string& key);
    void ClearAll();

    // Objects pooled under key.
    int Count(const std::string& key) const;

    // Hidden from the start, so nothing pooled before the first frame shows.
    void Awake() override;

private:
    using Queue = std::deque<engine::Ref<engine::Object>>;

    static void DestroyPooled(engine::Object* obj);
    int LimitOf(const std::string& key) const;

    std::map<std::string, Queue> _objectDict;
    std::map<std::string, int> _limitDict;
};

}  // namespace TolkLib
