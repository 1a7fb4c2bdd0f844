/*
 * Builds the level list, the sub-level list and their effects as object trees in code, through
 * UIKit. Register hands builders to Resources by path, while the row and ring builders go straight
 * into Prefab objects held by the list and the cells. A screen builder adds its screen component
 * first, then creates the children and stores them in that component's fields, with names and
 * progress left empty and no state look chosen. The cells and the trail both take their positions
 * from CellX and CellY, which keeps them aligned. Siblings added later are drawn on top, so the
 * order of creation matters.
 */
#include "game/templates/LevelScreenTemplates.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/LoopVerticalScrollRect.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UILineRenderer.h"
#include "game/config/LevelConfig.h"
#include "game/config/LocalizationConfig.h"
#include "game/level/UILevelSelect.h"
#include "game/level/UILevelSelectCell.h"
#include "game/level/UILevelSubSelect.h"
#include "game/level/UILevelSubSelectCell.h"
#include "game/pinboard/PinboardResUtils.h"
#include "game/templates/UIKit.h"
#include "game/ui/UIAnimationEffect.h"
#include "game/ui/UIButtonEffect.h"
#include "game/ui/UICover.h"

using namespace engine;

namespace {

// The level trail: cells STEP apart downwards, swinging left and right.
constexpr float TRAIL_TOP = 330.0f;
// Space kept below the last cell's centre, so the content does not end at the cell itself.
constexpr float TRAIL_BOTTOM = 300.0f;
constexpr float TRAIL_STEP = 330.0f;
// Greatest sideways offset of a cell's centre. With half a cell added, a cell reaches at most 175
// + 110 = 285 units from the middle of the list.
constexpr float TRAIL_SWING = 175.0f;
constexpr float CELL_SIZE = 220.0f;
// The stitches of the trail stop this far from a cell's centre.
constexpr float TRAIL_CLEAR = 118.0f;
// One stitch and its gap repeat every 16 + 14 = 30 units along the curve.
constexpr float STITCH = 16.0f;
constexpr float STITCH_GAP = 14.0f;

// The level list's top bar: this far below the top of the screen, this tall.
constexpr float HEADER_TOP = 18.0f;
constexpr float HEADER_HEIGHT = 150.0f;

const std::string ART = "UI/level/";

// Can come back empty when the clip is not found; AddAnimation tests for that.
std::shared_ptr<AnimationClip> Clip(const std::string& name) {
    return Resources::Load<AnimationClip>("UI/anim/" + name);
}

// An animation with the named clips; the first is its default.
Animation* AddAnimation(GameObject* go, const std::vector<std::string>& clips, bool playAutomatically) {
    auto* anim = go->AddComponent<Animation>();
    anim->playAutomatically = playAutomatically;
    // A clip that fails to load is skipped, so the default is the first one that loads, which need
    // not be the first name in the list.
    for (const std::string& name : clips) {
        auto clip = Clip(name);
        if (!clip) continue;
        anim->AddClip(clip, name);
        if (!anim->clip) anim->clip = clip;
    }
    return anim;
}

// The one anchor serves as both corners, so the button keeps its size whatever the parent's width,
// and position runs from that point of the parent to the button's centre.
Button* IconButton(Transform* parent, const std::string& name, Vec2 anchor, Vec2 position,
                   const std::string& face, float size) {
    RectTransform* rt = UIKit::Element(name, parent, anchor, anchor, {0.5f, 0.5f}, position, {size, size});
    UIKit::AddImage(rt, face, Color::white(), true);
    auto* button = rt->gameObject()->AddComponent<Button>();
    rt->gameObject()->AddComponent<UIButtonEffect>();
    return button;
}

// Leaves touches to the button beneath, and returns the image so that a caller can keep it and
// change its sprite, as the volume button does.
Image* Icon(Transform* parent, const std::string& sprite, Vec2 position, float size) {
    return UIKit::AddImage(UIKit::Centered("icon", parent, position, {size, size}), sprite);
}

// A full-screen picture that takes touches, covering the screen in its own proportions.
Image* CoverImage(RectTransform* root, const std::string& sprite) {
    Image* image = UIKit::AddImage(UIKit::Stretched("bg", root), sprite, Color::white(), true);
    image->gameObject()->AddComponent<UICover>();
    return image;
}

// Sideways offset of cell i from the centre line, on a sine wave: cell 0 is at 175 * sin(-0.55),
// about -91, cell 1 at 175 * sin(0.40), about 68, and cell 2 at about 171.
float CellX(int i) {
    return TRAIL_SWING * std::sin(0.95f * static_cast<float>(i) - 0.55f);
}

// Negative because the content hangs from its top edge: cell 0 is at -330, cell 1 at -660.
float CellY(int i) {
    return -(TRAIL_TOP + TRAIL_STEP * static_cast<float>(i));
}

// Catmull-Rom spline piece: it gives p1 at t = 0 and p2 at t = 1. The direction at p1 depends only
// on p0 and p2, so neighbouring pieces meet without a kink.
Vec2 CatmullRom(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

// Stitches along a smooth curve through the cell centres, leaving the cells clear.
std::vector<Vec2> TrailStitches(const std::vector<Vec2>& centres) {
    std::vector<Vec2> curve;
    // Written as i + 1 < size because size() - 1 would wrap around on an empty list. With fewer
    // than two centres there is no piece and the result is empty.
    for (std::size_t i = 0; i + 1 < centres.size(); ++i) {
        // The first and last pieces lack an outer neighbour, so the end point is used twice.
        const Vec2 p0 = centres[i == 0 ? 0 : i - 1], p3 = centres[i + 2 < centres.size() ? i + 2 : i + 1];
        for (int s = 0; s < 48; ++s)
            curve.push_back(CatmullRom(p0, centres[i], centres[i + 1], p3, float(s) / 48.0f));
    }
    // The pieces stop short of t = 1, where the next one begins; only the last centre has to be
    // added by hand.
    if (!centres.empty()) curve.push_back(centres.back());
    auto clear = [&centres](Vec2 p) {
        for (Vec2 c : centres)
            if ((p - c).Magnitude() < TRAIL_CLEAR) return false;
        return true;
    };
    // Points come in pairs, start then end, so an odd count means that a stitch is still open.
    std::vector<Vec2> stitches;
    // Length of the curve before the current piece. Carrying it over keeps the pattern running
    // across pieces, which are often shorter than a stitch.
    float along = 0.0f;
    for (std::size_t i = 0; i + 1 < curve.size(); ++i) {
        const Vec2 a = curve[i], b = curve[i + 1];
        const float length = (b - a).Magnitude();
        // Mark the start and end of every stitch that lies on this piece of the curve.
        for (float d = 0.0f; d < length; d += 2.0f) {
            // Position within the 30-unit pattern. With along = 40 and d = 2 the phase is 12,
            // inside a stitch; at d = 6 it is 16, and the stitch is closed there. A piece of zero
            // length never enters this loop, so the division by length is sound.
            const float phase = std::fmod(along + d, STITCH + STITCH_GAP);
            const Vec2 p = a + (b - a) * (d / length);
            const bool inStitch = phase < STITCH && clear(p);
            const bool wasOpen = stitches.size() % 2 == 1;
            if (inStitch && !wasOpen) stitches.push_back(p);
            if (!inStitch && wasOpen) stitches.push_back(p);
        }
        along += length;
    }
    // A stitch still open at the end of the curve is dropped to keep the points paired.
    if (stitches.size() % 2 == 1) stitches.pop_back();
    return stitches;
}

// Both the play and the lock look are built for the cell and handed over through its fields; level
// is used only to find the logo. The plate takes the touches and is also the graphic the button
// tints.
UILevelSelectCell* BuildCell(Transform* parent, int i, const LevelConfigData* level) {
    RectTransform* rt = UIKit::Element("cell" + std::to_string(i + 1), parent, {0.5f, 1}, {0.5f, 1},
                                       {0.5f, 0.5f}, {CellX(i), CellY(i)}, {CELL_SIZE, CELL_SIZE});
    Image* plate = UIKit::AddImage(rt, ART + "cell_plate", Color::white(), true);
    auto* cell = rt->gameObject()->AddComponent<UILevelSelectCell>();
    auto* button = rt->gameObject()->AddComponent<Button>();
    button->targetGraphic = plate;
    rt->gameObject()->AddComponent<UIButtonEffect>();
    cell->btnSelf = button;

    RectTransform* play = UIKit::Stretched("play", rt);
    // A level without a logo gets no image at all. The sprite must be set before SetNativeSize,
    // which takes the size from it and replaces the 132 by 132 given at creation.
    if (auto logo = PinboardResUtils::GetLevelLogo(level)) {
        Image* image = UIKit::AddImage(UIKit::Centered("logo", play, {0, 0}, {132, 132}), "");
        image->sprite = logo;
        image->SetNativeSize();
    }
    cell->transPlay = play;
    RectTransform* lock = UIKit::Stretched("lock", rt);
    UIKit::AddImage(lock, ART + "cell_lock");
    cell->transLock = lock;

    RectTransform* plateName = UIKit::Centered("name", rt, {0, -124}, {270, 60});
    UIKit::AddImage(plateName, ART + "name_plate");
    RectTransform* label = UIKit::Stretched("text", plateName, 14, 6, 14, 2);
    cell->textLv = UIKit::AddText(label, "", 27, UIKit::Palette("ink"), TextAnchor::MiddleCenter);

    // The cell gets a recipe for the ring, not a ring: BuildCurrentVfx is not run here. The ring
    // is 262 wide against the cell's 220, so it stands out 21 units on each side.
    cell->currentVfxTemplate = std::make_shared<Prefab>(LevelScreenTemplates::BuildCurrentVfx);
    cell->spCurrentVfx = Resources::Load<Sprite>(ART + "cell_marker");
    return cell;
}

void BuildLevelHeader(RectTransform* root, UILevelSelect* screen) {
    // Stretched between the side edges and narrowed by HEADER_TOP on both, hence the -2 *
    // HEADER_TOP. FitWidth then limits it on a wide window.
    RectTransform* header = UIKit::Element("header", root, {0, 1}, {1, 1}, {0.5f, 1}, {0, -HEADER_TOP},
                                           {-2 * HEADER_TOP, HEADER_HEIGHT});
    UIKit::FitWidth(header, UIKit::COLUMN_WIDTH, HEADER_TOP);
    UIKit::AddImage(header, ART + "header", Color::white(), true);
    RectTransform* treasure =
        UIKit::Element("treasure", header, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {78, 2}, {84, 84});
    UIKit::AddImage(treasure, ART + "icon_treasure");
    // Starts 12 units after the treasure icon, whose right edge is at 78 + 42 = 120.
    RectTransform* progress =
        UIKit::Element("progress", header, {0, 0}, {0.5f, 1}, {0, 0.5f}, {132, 0}, {0, -24});
    screen->textProgress = UIKit::AddText(progress, "", 30, UIKit::Palette("ink"), TextAnchor::MiddleLeft);

    const Vec2 right{1, 0.5f};
    // The four buttons are placed from the right edge, 112 units apart and 100 wide, which leaves
    // gaps of 12. A new one would go at -524.
    Button* volume = IconButton(header, "btnVolumn", right, {-300, 2}, ART + "round_button", 100);
    screen->btnVolumn = volume;
    screen->imageVolumn =
        Icon(volume->transform(), std::string(UILevelSelect::IMAGE_NO_MUTE_ICON), {0, 4}, 60);
    Button* rate = IconButton(header, "btnRateUs", right, {-188, 2}, ART + "round_button", 100);
    Icon(rate->transform(), ART + "icon_star", {0, 4}, 60);
    screen->btnRateUs = rate;
    Button* credits = IconButton(header, "btnCredits", right, {-76, 2}, ART + "round_button", 100);
    Icon(credits->transform(), ART + "icon_info", {0, 4}, 60);
    screen->btnCredits = credits;
    Button* cheat = IconButton(header, "btnCheat", right, {-412, 2}, ART + "round_button", 100);
    screen->btnCheat = cheat;
    // The listener holds a Ref and asks it on each click, so a click that finds the screen gone
    // does nothing. The other buttons get no listener here and are only handed to the screen.
    Ref<UILevelSelect> ref(screen);
    cheat->onClick.AddListener([ref] {
        if (UILevelSelect* s = ref.get()) s->OnClickCheat();
    });
}

// The row's look for one state: a caption under the name, and what the right side shows.
RectTransform* StateLook(RectTransform* row, const std::string& name, const std::string& caption,
                         Color color) {
    // The look fills the row, so caption and right side can be shown or hidden as one object. The
    // caption starts at 166, level with the name, and its width of row - 380 leaves 214 units free
    // on the right.
    RectTransform* look = UIKit::Stretched(name, row);
    RectTransform* text =
        UIKit::Element("caption", look, {0, 0.5f}, {1, 0.5f}, {0, 0.5f}, {166, -26}, {-380, 36});
    UIKit::AddText(text, caption, 24, color, TextAnchor::MiddleLeft);
    return look;
}

Image* RightIcon(RectTransform* look, const std::string& sprite, float size) {
    RectTransform* rt =
        UIKit::Element("icon", look, {1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-70, 0}, {size, size});
    return UIKit::AddImage(rt, sprite);
}

}  // namespace

// Must run before anything loads these paths. The sub-level row and the current-level ring have no
// path, as their users hold the builders themselves.
void LevelScreenTemplates::Register() {
    Resources::RegisterPrefab(LEVEL_SELECT_PATH, BuildLevelSelect);
    Resources::RegisterPrefab(LEVEL_SUB_SELECT_PATH, BuildLevelSubSelect);
    Resources::RegisterPrefab(std::string(UILevelSelectCell::UNLOCK_VFX_PATH), BuildUnlockVfx);
}

GameObject* LevelScreenTemplates::BuildLevelSelect(GameObject* parent) {
    RectTransform* root = UIKit::Root("LevelSelect", parent);
    auto* screen = root->gameObject()->AddComponent<UILevelSelect>();
    CoverImage(root, ART + "select_bg");

    // Cells are made for the levels configured at this moment, so the configuration has to be
    // loaded before the screen is built.
    const LevelConfig::Rows& levels = LevelConfig::Instance().levelCfgs();
    const int count = static_cast<int>(levels.size());
    // The list is drawn and touched only below the top bar. Its view still spans the screen, so
    // the list scrolls over the same range and opens at the same place.
    RectTransform* area = UIKit::Stretched("listArea", root, 0, 0, 0, HEADER_TOP + HEADER_HEIGHT);
    area->gameObject()->AddComponent<RectMask2D>();
    screen->transListArea = area;
    // The negative top inset cancels the one of listArea: 168 units down, then 168 back up.
    RectTransform* view = UIKit::Stretched("scroll", area, 0, 0, 0, -(HEADER_TOP + HEADER_HEIGHT));
    UIKit::AddImage(view, "", Color(0, 0, 0, 0), true);  // catches drags between the cells
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    // Ten levels give 330 + 330 * 9 + 300 = 3600. The test on count keeps an empty list at 630
    // instead of going one step below it.
    const float height =
        TRAIL_TOP + TRAIL_STEP * static_cast<float>(count > 0 ? count - 1 : 0) + TRAIL_BOTTOM;
    RectTransform* content = UIKit::Element("content", view, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, height});
    scroll->content = content;
    screen->transScroll = content;

    std::vector<Vec2> centres;
    for (int i = 0; i < count; ++i) centres.emplace_back(CellX(i), CellY(i));
    // Covers the content, so the stitches are not clipped away; points are from its top centre.
    RectTransform* trail = UIKit::Element("trail", content, {0, 0}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto* stitches = trail->gameObject()->AddComponent<UILineRenderer>();
    stitches->lineThickness = 8;
    stitches->color = UIKit::Palette("woodDeep", 0.35f);
    // The trail spans the whole content, and would otherwise take the drags meant for the scroll
    // view.
    stitches->raycastTarget = false;
    stitches->SetPoints(TrailStitches(centres));

    // Added after the trail, so the cells lie over it. Cell i is child i of this root, in the
    // order of the configuration.
    RectTransform* cells = UIKit::Stretched("cells", content);
    screen->objCellRoot = cells->gameObject();
    for (int i = 0; i < count; ++i) BuildCell(cells, i, levels[i]);

    // Built last, so that the bar lies above the list.
    BuildLevelHeader(root, screen);
    return root->gameObject();
}

GameObject* LevelScreenTemplates::BuildLevelSubSelect(GameObject* parent) {
    RectTransform* root = UIKit::Root("LevelSubSelect", parent);
    auto* screen = root->gameObject()->AddComponent<UILevelSubSelect>();
    // The effect below finds the clips by these names, so both places must use the same constants.
    // Nothing plays by itself when the screen appears.
    Animation* anim = AddAnimation(root->gameObject(), {SUB_OPEN_CLIP, SUB_CLOSE_CLIP}, false);
    auto* effect = root->gameObject()->AddComponent<UIAnimationEffect>();
    effect->animObj = anim;
    effect->animOpenName = SUB_OPEN_CLIP;
    effect->animCloseName = SUB_CLOSE_CLIP;
    screen->effectAnim = effect;

    // The background also keeps touches from the screen below while the list slides in.
    screen->imageBg = CoverImage(root, "UI/texture/level/tex_level_sub_bg_1");

    // The button hangs in a column of its own, so on a wide window it stays beside the rows
    // instead of moving to the screen's edge.
    Button* back = IconButton(UIKit::Column("bar", root), "btnReturn", {0, 1}, {78, -82},
                              "UI/RawRes/atlas_common/level_btn_back_1", 104);
    screen->btnReturn = back;
    screen->imageBackButton = back->GetComponent<Image>();

    RectTransform* logo =
        UIKit::Element("imageLevelLogo", root, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -118}, {132, 132});
    screen->imageLevelLogo = UIKit::AddImage(logo, "");
    // Hidden for as long as there is no sprite to show.
    logo->gameObject()->SetActive(false);
    // The plate ends 232 + 34 = 266 below the top, 24 above the list's inset of 290. Move one and
    // the other has to follow.
    RectTransform* plate =
        UIKit::Element("title", root, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -232}, {320, 68});
    UIKit::AddImage(plate, ART + "name_plate");
    screen->textTitle = UIKit::AddText(UIKit::Stretched("text", plate, 16, 8, 16, 2), "", 34,
                                       UIKit::Palette("ink"), TextAnchor::MiddleCenter);

    // The whole width under the title takes drags, the margins beside the narrowed rows too;
    // the rows are laid out and clipped in the column of their view.
    RectTransform* area = UIKit::Stretched("list", root, 0, 0, 0, 290);
    UIKit::AddImage(area, "", Color(0, 0, 0, 0), true);
    RectTransform* view = UIKit::Column("view", area, ROW_MARGIN);
    view->gameObject()->AddComponent<RectMask2D>();
    auto* list = area->gameObject()->AddComponent<LoopVerticalScrollRect>();
    list->viewport = view;
    list->content = UIKit::Stretched("content", view);
    list->prefabSource = std::make_shared<Prefab>(BuildSubLevelRow);
    // With rows of ROW_HEIGHT 150 this makes a new row start every 164 units.
    list->spacing = 14;
    list->paddingTop = 10;
    list->paddingBottom = 40;
    screen->scrollRect = list;
    return root->gameObject();
}

// Makes one row with all three state looks, cleared, current and locked, lying over each other;
// the cell component receives them and the row itself favours none. The name and the thumb are
// shared by the looks.
GameObject* LevelScreenTemplates::BuildSubLevelRow(GameObject* parent) {
    RectTransform* row = RectTransform::Create("row", parent ? parent->transform() : nullptr);
    row->sizeDelta = {0, ROW_HEIGHT};
    Image* card = UIKit::AddImage(row, ART + "row", Color::white(), true);
    auto* cell = row->gameObject()->AddComponent<UILevelSubSelectCell>();
    auto* self = row->gameObject()->AddComponent<Button>();
    self->targetGraphic = card;
    self->colors.disabledColor = Color::white();  // the locked look says it
    row->gameObject()->AddComponent<UIButtonEffect>();
    cell->btnSelf = self;

    RectTransform* thumb = UIKit::Element("thumb", row, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {22, 0}, {122, 122});
    UIKit::AddImage(thumb, ART + "thumb");
    RectTransform* pattern = UIKit::Stretched("line", thumb, 9, 9, 9, 9);
    auto* line = pattern->gameObject()->AddComponent<UILineRenderer>();
    line->lineThickness = 8;
    line->raycastTarget = false;
    line->color = UIKit::Palette("sage");
    cell->line = line;
    cell->boundWidth = 30;
    cell->boundHeight = 30;
    // Centred 6 units inside the thumb's top right corner, so the 54-unit badge sticks out by 21
    // on both sides.
    RectTransform* ad = UIKit::Element("objHasAD", thumb, {1, 1}, {1, 1}, {0.5f, 0.5f}, {-6, -6}, {54, 54});
    UIKit::AddImage(ad, "UI/Common/badge_ad");
    cell->objHasAD = ad->gameObject();

    // 166 is the thumb's margin of 22, its width of 122 and another 22 of space. The captions in
    // StateLook repeat this number and must change with it.
    RectTransform* name = UIKit::Element("name", row, {0, 0.5f}, {1, 0.5f}, {0, 0.5f}, {166, 16}, {-380, 56});
    cell->textName = UIKit::AddText(name, "", 40, UIKit::Palette("ink"), TextAnchor::MiddleLeft);

    RectTransform* cleared = StateLook(row, "transAlready", "已通过", UIKit::Palette("sageDeep"));
    RightIcon(cleared, ART + "icon_check", 68);
    cell->transAlready = cleared;

    RectTransform* current = StateLook(row, "transPlay", "当前关卡", UIKit::Palette("brown"));
    Button* play =
        UIKit::MakeButton(current, "btnPlay", "开始", UIKit::ButtonStyle::Primary, {0, 0}, {168, 92});
    // MakeButton places the button by the centre of its parent. Anchors and pivot are moved to the
    // right edge first, because the position set after them is measured from there.
    auto* playRt = static_cast<RectTransform*>(play->transform());
    playRt->anchorMin = playRt->anchorMax = {1, 0.5f};
    playRt->pivot = {1, 0.5f};
    playRt->SetAnchoredPosition({-22, 2});
    play->gameObject()->AddComponent<UIButtonEffect>();
    cell->btnPlay = play;
    cell->transPlay = current;

    // Drawn last: it veils the whole row.
    RectTransform* locked = StateLook(row, "transLock", "未解锁", UIKit::Palette("inkSoft"));
    // StateLook has already made the caption, so the veil is sent behind it; otherwise it would
    // cover the caption as well as the row.
    UIKit::AddImage(UIKit::Stretched("veil", locked), ART + "row_locked")->transform()->SetAsFirstSibling();
    RightIcon(locked, ART + "icon_lock", 60);
    // The row's own buttons take no touches while locked: this one answers them.
    UIKit::AddImage(locked, "", Color(0, 0, 0, 0), true);
    Button* lockedButton = locked->gameObject()->AddComponent<Button>();
    // White leaves the colour unchanged while the row is pressed.
    lockedButton->colors.pressedColor = Color::white();
    locked->gameObject()->AddComponent<UIButtonEffect>();
    cell->btnLocked = lockedButton;
    cell->transLock = locked;

    // Comes after all captions are in place, since text added later would not be replaced.
    LocalizationConfig::Instance().ReplaceUIString(row->gameObject());
    return row->gameObject();
}

// The six sparkles all start at the centre, with odd ones 44 units wide and even ones 32. The clip
// starts by itself, so creating the object is enough to play it.
GameObject* LevelScreenTemplates::BuildUnlockVfx(GameObject* parent) {
    RectTransform* root = UIKit::Element("vfx_unlock_01", parent ? parent->transform() : nullptr,
                                         {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300});
    UIKit::AddImage(UIKit::Stretched("burst", root), ART + "burst");
    for (int i = 1; i <= 6; ++i)
        UIKit::AddImage(UIKit::Centered("s" + std::to_string(i), root, {0, 0},
                                        {i % 2 ? 44.0f : 32.0f, i % 2 ? 44.0f : 32.0f}),
                        ART + "sparkle");
    AddAnimation(root->gameObject(), {"vfx_unlock"}, true);
    return root->gameObject();
}

GameObject* LevelScreenTemplates::BuildCurrentVfx(GameObject* parent) {
    RectTransform* ring =
        UIKit::Centered("currentVfx", parent ? parent->transform() : nullptr, {0, 0}, {262, 262});
    UIKit::AddImage(ring, ART + "cell_ring");
    AddAnimation(ring->gameObject(), {"cell_current_pulse"}, true);
    return ring->gameObject();
}
