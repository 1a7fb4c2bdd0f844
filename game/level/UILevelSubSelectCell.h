#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILineRenderer.h"

struct LevelSubConfigData;
class PinboardConfigData;

// One row of the sub-level list: the puzzle's target pattern as a thumbnail, its state (locked,
// current, cleared) and advert marker, and the way into the puzzle. Rows are recycled: every
// SetData asks for the new puzzle's file and an answer for an earlier one is dropped.
class UILevelSubSelectCell : public engine::Component {
public:
    enum class State { Locked, Current, Cleared };

    engine::Ref<engine::Button> btnSelf;
    engine::Ref<engine::Button> btnPlay;
    // Over the locked look: a tap there shakes the lock and says what opens the puzzle.
    engine::Ref<engine::Button> btnLocked;
    engine::Ref<engine::UILineRenderer> line;
    engine::Ref<engine::GameObject> objHasAD;
    // Margins of the thumbnail inside the line widget, in canvas units.
    int boundWidth = 0;
    int boundHeight = 0;
    engine::Ref<engine::Transform> transAlready;
    engine::Ref<engine::Transform> transLock;
    engine::Ref<engine::Transform> transPlay;
    // The sub-level's name (optional).
    engine::Ref<engine::Text> textName;

    // The sub-level's state at the player's frontier.
    static State GetState(const LevelSubConfigData& cfg);
    // Cleared and before the frontier: replayed for free.
    static bool IsBehindFrontier(const LevelSubConfigData& cfg);

    void Start() override;

    void SetData(const LevelSubConfigData* cfg, int index);
    // Locked rows take no touches.
    void RefreshStatus();
    void OnLoadGameData(const std::string& path, std::shared_ptr<PinboardConfigData> data);
    void RefreshLine();

    // Free for a cleared sub-level, a challenge in progress or a completed game; otherwise a
    // reset charge. An advert-marked sub-level asks for its video first.
    void OnClickSelf();
    void OnClickLocked();
    // Marks the challenge, closes the list and starts the puzzle.
    static void EnterGame(const LevelSubConfigData* cfg);

    const LevelSubConfigData* cfg() const { return _cfg; }
    int index() const { return _index; }

private:
    const LevelSubConfigData* _cfg = nullptr;
    int _index = -1;
    std::string _currentFullPath;
    std::shared_ptr<PinboardConfigData> _gameData;
};
