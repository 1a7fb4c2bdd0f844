#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

struct LevelSubConfigData;

// The screen after the last level of a stage, and after the very last sub-level: the logos of
// the stage's levels, and the way on — back to the sub-level list, or the level selection.
class UIPinboardStageClear : public engine::Component {
public:
    engine::Ref<engine::Button> btnReturn;
    engine::Ref<engine::Button> btnToSelect;
    // One place per level of the stage, in level order; levels beyond the last place are not shown.
    std::vector<engine::Ref<engine::Image>> imageLogos;
    engine::Ref<engine::Text> textLevel;
    engine::Ref<engine::Text> textClear;

    // cfg is the solved sub-level; action the play flow's close action.
    void InitData(const LevelSubConfigData* cfg, std::function<void()> action);

    void Awake() override;

private:
    void SetButtons();
    void SetLogos();
    void CenterRows(const std::vector<engine::RectTransform*>& shown) const;
    void OnClickReturn();
    void OnClickToSelect();

    const LevelSubConfigData* _cfg = nullptr;
    std::function<void()> _closeAction;
    // A button has been answered: the screen is on its way out and ignores further taps.
    bool _isLeaving = false;
};
