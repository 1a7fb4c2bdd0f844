/*
 * Works out, each frame, where the boards and the camera go. LateUpdate passes the screen size to
 * Layout, which measures the editor board's panel, stacks the scaled target on top while testing,
 * and fits the camera to the resulting box. The order matters: EditorCamera builds on the fitted
 * view, and the background is sized last, to the view as zoomed and panned.
 */
#include "game/editor/MobileEditorLayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/editor/EditorCamera.h"
#include "game/editor/MobileEditorCenter.h"
#include "game/util/CameraFit.h"

using engine::Vec2;

namespace {

// In pin spacings: the panel stands SIDE_MARGIN in from the screen's sides and the outer pins
// PIN_PAD inside its frame; boards narrower than MIN_SPAN are shown as large as one that wide.
constexpr float SIDE_MARGIN = 0.2f;
constexpr float PIN_PAD = 0.45f;
constexpr float MIN_SPAN = 4.0f;
// The target's pin spacing as a share of the editor board's.
constexpr float TARGET_SCALE = 0.4f;
constexpr float TARGET_GAP = 0.4f;

// The board's panel: the pins' span with a pad, inside the frame.
float PanelSide(float span, float unit) {
    return CameraFit::PanelSide(span, PIN_PAD * unit);
}

Vec2 PanelSize(const Pinboard& board) {
    const Vector2Int size = board.GetSize();
    const float unit = std::min(board.intervalX, board.intervalY);
    // A row of n pins has n - 1 gaps, so five pins at spacing 1 span 4. The max keeps an empty
    // board from giving a negative span.
    return {PanelSide(static_cast<float>(std::max(size.x - 1, 0)) * board.intervalX, unit),
            PanelSide(static_cast<float>(std::max(size.y - 1, 0)) * board.intervalY, unit)};
}

}  // namespace

void MobileEditorLayout::LateUpdate() {
    Layout(engine::Screen::width(), engine::Screen::height());
}

void MobileEditorLayout::Layout(int screenWidth, int screenHeight) {
    const MobileEditorCenter* editor = center.get();
    const Pinboard* board = editor != nullptr ? editor->pinboard.get() : nullptr;
    engine::Camera* cam = camera.get();
    if (board == nullptr || cam == nullptr || screenWidth <= 0 || screenHeight <= 0) return;
    const float unit = std::min(board->intervalX, board->intervalY);
    const Vec2 gameSize = PanelSize(*board);
    float contentTop = gameSize.y * 0.5f;
    const float contentBottom = -gameSize.y * 0.5f;
    const float contentWidth =
        std::max(gameSize.x, PanelSide(MIN_SPAN * unit, unit)) + 2.0f * SIDE_MARGIN * unit;

    const PinboardTestGame* test = editor->testGame.get();
    const Pinboard* target = test != nullptr ? test->pinboardLoad.get() : nullptr;
    const bool showTarget = editor->isTestingGame && target != nullptr;
    if (engine::SpriteRenderer* panel = targetPanel.get()) panel->gameObject()->SetActive(showTarget);
    if (showTarget) {
        // Dividing by the target's own spacing makes the result independent of it: with a board
        // spacing of 1 and a target spacing of 2 the scale is 0.2, and the target's pins appear
        // 0.4 apart.
        const float scale = TARGET_SCALE * unit / std::min(target->intervalX, target->intervalY);
        const Vec2 targetSize = PanelSize(*target) * scale;
        // With panels 6 and 2 high at spacing 1, the target's centre is at 3 + 0.4 + 1 = 4.4 and
        // the content's top rises from 3 to 5.4.
        const float targetY = contentTop + TARGET_GAP * unit + targetSize.y * 0.5f;
        contentTop = targetY + targetSize.y * 0.5f;
        engine::Transform* root = target->transform();
        root->localPosition = {0.0f, targetY, 0.0f};
        root->localScale = {scale, scale, 1.0f};
        CameraFit::Cover(targetPanel.get(), {0.0f, targetY}, targetSize);
        if (engine::SpriteRenderer* success = test->rendererSuccess.get()) {
            // Centred on the top right corner of the target's panel.
            success->transform()->localPosition = {targetSize.x * 0.5f, targetY + targetSize.y * 0.5f, 0.0f};
            success->transform()->localScale = {0.8f * unit, 0.8f * unit, 1.0f};
        }
    }

    CameraFit::FitBetweenBands(*cam, screenWidth, screenHeight, contentWidth, contentBottom, contentTop,
                               TOP_BAND_UI, BOTTOM_BAND_UI);
    if (EditorCamera* zoomed = view.get()) zoomed->Apply();
    CameraFit::Cover(boardPanel.get(), {0.0f, 0.0f}, gameSize);
    CameraFit::CoverView(background.get(), *cam, screenWidth, screenHeight);
}
