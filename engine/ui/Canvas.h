#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

namespace engine {

class RectTransform;

// Root of a screen-space UI. Its RectTransform covers the screen: world units of everything
// below it are screen pixels (origin bottom-left), and its rectangle is the screen divided by
// the scale factor, so layouts are authored at the reference resolution. Canvases draw after the
// world, in sortingOrder, then creation order; within one, in hierarchy order.
class Canvas : public Component {
public:
    enum class ScaleMode {
        Expand,              // the whole reference rectangle fits (smaller of the two ratios)
        Shrink,              // the reference rectangle covers the screen (larger ratio)
        MatchWidthOrHeight,  // log blend of the two ratios by matchWidthOrHeight (0 = width)
        ConstantPixelSize,   // scale 1
    };

    Vec2 referenceResolution{720.0f, 1280.0f};
    ScaleMode scaleMode = ScaleMode::Expand;
    float matchWidthOrHeight = 0.0f;
    int sortingOrder = 0;

    float scaleFactor() const { return _scaleFactor; }
    // The screen in pixels.
    Rect pixelRect() const { return _pixelRect; }
    RectTransform* rectTransform() const;

    // Fits the canvas to a screen of this size (the UI system calls it every frame).
    void UpdateLayout(int screenWidth, int screenHeight);
    static float ComputeScaleFactor(ScaleMode mode, Vec2 reference, float match, int screenWidth,
                                    int screenHeight);

    // Enabled canvases that have no canvas above them, in drawing order.
    static std::vector<Canvas*> rootCanvases();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    ~Canvas() override;

private:
    static std::vector<Canvas*>& Enabled();
    float _scaleFactor = 1.0f;
    Rect _pixelRect;
};

}  // namespace engine
