#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/UIRedoShow.h"
#include "game/level/UIResetShow.h"

struct LevelSubConfigData;

// The bar over the board while a puzzle is played: names, tips, the charge displays and the four
// buttons, each of which only turns its click into a module event for the play flow.
class UIHUD : public engine::Component {
public:
    engine::Ref<engine::Button> btnExit;
    engine::Ref<engine::Image> imageExit;
    engine::Ref<engine::Button> btnCancelOneStep;
    engine::Ref<engine::Button> btnAgain;
    engine::Ref<engine::Button> btnHint;
    engine::Ref<engine::Text> textTips;
    engine::Ref<engine::Text> textLevel;
    engine::Ref<UIRedoShow> componentRedo;
    engine::Ref<UIResetShow> componentReset;

    void Start() override;

    // Both charge displays at once, so a spent or refilled charge shows without waiting.
    void RefreshPoint();
    // Shown as given: the senders localise.
    void SetTipsDesc(const std::string& content);
    // The stage's return picture, and the sub-level and level names in the stage's colour.
    void RefreshSubLevel(const LevelSubConfigData* cfg);
    void SetUIButtons(bool enable);

    void OnClickExit();
    void OnClickCancelOntStep();
    void OnClickAgain();
    void OnClickHint();
};
