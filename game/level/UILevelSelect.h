#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

struct LevelConfigData;
class UILevelSelectCell;

// The level list: the template's level cells (each named with its level's number), the progress
// count, the sound switch, and the rating and credits buttons. It opens scrolled to the current
// level; a level just opened by clearing the previous one is scrolled to instead and plays its
// unlock animation, once.
class UILevelSelect : public engine::Component {
public:
    static constexpr std::string_view IMAGE_MUTE_ICON = "UI/RawRes/atlas_common/play_btn_mute";
    static constexpr std::string_view IMAGE_NO_MUTE_ICON = "UI/RawRes/atlas_common/play_btn_no_mute";
    static constexpr std::string_view PROGRESS_FORMAT = "收集宝物\n{0}/{1}";

    engine::Ref<engine::Button> btnCheat;
    engine::Ref<engine::Button> btnVolumn;
    engine::Ref<engine::Image> imageVolumn;
    engine::Ref<engine::Button> btnRateUs;
    engine::Ref<engine::Button> btnCredits;
    engine::Ref<engine::GameObject> objCellRoot;
    engine::Ref<engine::Text> textProgress;
    engine::Ref<engine::RectTransform> transScroll;
    // The part of the list the top bar leaves visible, which clips the list (the list's view when
    // unset).
    engine::Ref<engine::RectTransform> transListArea;

    void Start() override;
    void LateUpdate() override;

    // All levels from the configuration, cells matched (once), every cell and the count refreshed.
    void InitData();
    UILevelSelectCell* GetFirstCell() const;
    // Brings the cell wholly into the visible part of the list, centred as far as the list's
    // range allows. Applied once the screen is laid out on the canvas (at once when it is).
    void ScrollToCell(const UILevelSelectCell* cell);
    // The visible part of the list in screen pixels.
    engine::Rect VisibleArea() const;

    void OnClickVolumn();
    void RefreshMute();
    void OnClickRateUs();
    void OnClickCredits();
    void OnClickCheat();

    // Index i: the cell of the (i+1)-th level, or nullptr.
    UILevelSelectCell* CellAt(int i) const;

private:
    void LoadConfigs();
    void InitCells();
    void RefreshCells();
    // False while the screen is not laid out on a canvas yet.
    bool ApplyScroll();

    std::vector<const LevelConfigData*> _configs;
    std::vector<engine::Ref<UILevelSelectCell>> _cellList;
    bool _isCellInited = false;
    engine::Ref<const UILevelSelectCell> _scrollTarget;
};
