#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "game/framework/ITimeFrame.h"
#include "game/framework/MonoSingleton.h"

// A world clock that can be paused: each frame it ticks its listed objects
// while playing, and those that keep playing regardless.
class WorldTimeManager : public MonoSingleton<WorldTimeManager> {
public:
    static constexpr std::string_view CLASS_NAME = "WorldTimeManager";

    // Ignores null and objects already listed.
    static void Add(std::shared_ptr<ITimeFrame> frame);
    static void Remove(const ITimeFrame* frame);
    static void removeAll();

    bool isPlaying() const { return _isPlaying; }
    // Calls onTimeStatusChange only when the value changes.
    void SetIsPlaying(bool playing);
    std::function<void(bool)> onTimeStatusChange;

    void Update() override;

private:
    static inline std::vector<std::shared_ptr<ITimeFrame>> _list;
    bool _isPlaying = false;
};
