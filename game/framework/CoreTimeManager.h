#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "game/framework/CoreTimeQuest.h"
#include "game/framework/MonoSingleton.h"

// Runs queued quests one at a time: each frame the first quest advances, and
// leaves the queue once it reports completion.
class CoreTimeManager : public MonoSingleton<CoreTimeManager> {
public:
    static constexpr std::string_view CLASS_NAME = "CoreTimeManager";

    // Ignores null and quests already queued.
    void Add(std::shared_ptr<CoreTimeQuest> quest);
    void Remove(const CoreTimeQuest* quest);
    std::size_t count() const { return _list.size(); }

    void Update() override;

private:
    std::vector<std::shared_ptr<CoreTimeQuest>> _list;
};
