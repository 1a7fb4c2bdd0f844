#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "game/framework/CoreTimeQuest.h"
#include "game/framework/MonoSingleton.h"

// Spreads file writes over frames: each frame runs queued quests for at most about 2 ms.
class FileSaveManager : public MonoSingleton<FileSaveManager> {
public:
    static constexpr std::string_view CLASS_NAME = "FileSaveManager";
    static constexpr double _TIME_LIMIT_PER_FRAME = 2.0;  // milliseconds

    // Ignores null and quests already queued.
    void Add(std::shared_ptr<CoreTimeQuest> quest);
    void Remove(const CoreTimeQuest* quest);
    void removeFromList(const std::vector<std::shared_ptr<CoreTimeQuest>>& quests);
    std::size_t count() const { return _list.size(); }

    void Update() override;

private:
    std::vector<std::shared_ptr<CoreTimeQuest>> _list;
};
