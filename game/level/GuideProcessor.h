#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/UIProcessor.h"

class IGuideStep;
class GuideSingleGameLayer;

// Keeps one guide step alive for the player's frontier sub-level and forwards the play and
// level-list events to it: the forced tutorial on the tutorial sub-levels, random tips on the
// rest of the first levels, nothing after them. Owns the forced tips panel.
class GuideProcessor : public UIProcessor {
public:
    static constexpr std::string_view CLASS_NAME = "GuideProcessor";
    static constexpr std::string_view UI_GUIDE_TIPS = "UI/guide/GuideForceTips";
    // Levels at these positions of the level list (from 0) show random tips.
    static constexpr int LAST_TIPS_LEVEL_POSITION = 5;

    void RegistBinder() override;

    // The current step, or nullptr.
    IGuideStep* guide() const;
    int lastLevelChange() const { return _lastLevelChange; }

protected:
    std::vector<Handler> handlers() override;

private:
    static void OnForceTipsOpen(PanelBinder* binder, const std::shared_ptr<ModuleEvent>& evt);

    void HandleEnterGameScene();
    void HandleLevelDataChange();
    void RefreshGuideWithLevelChange();
    void DeleteGuide();
    void SendToGuide(const std::shared_ptr<ModuleEvent>& evt);
    void SetOverlayActive(bool active);
    // Whether the sub-level belongs to one of the levels that show random tips.
    static bool ShowsTips(int subLevel);

    engine::Ref<engine::Component> _guide;
    int _lastLevelChange = -1;
    engine::Ref<GuideSingleGameLayer> _guideSingleGameLayer;
};
