#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"

// Building blocks of the UI templates, in the game's look: elements placed by anchors, sliced
// SVG images, texts in the palette's ink, and buttons with a pressed state.
class UIKit {
public:
    enum class ButtonStyle { Primary, Secondary };

    // A colour of the shared palette by name (grey, with one log line, when it is unknown).
    static engine::Color Palette(const std::string& name, float alpha = 1.0f);

    static engine::RectTransform* Element(const std::string& name, engine::Transform* parent,
                                          engine::Vec2 anchorMin, engine::Vec2 anchorMax, engine::Vec2 pivot,
                                          engine::Vec2 position, engine::Vec2 size);
    // Centred on the parent's centre.
    static engine::RectTransform* Centered(const std::string& name, engine::Transform* parent,
                                           engine::Vec2 position, engine::Vec2 size);
    // Covers the parent, inset by the margins.
    static engine::RectTransform* Stretched(const std::string& name, engine::Transform* parent,
                                            float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Screens laid out for a phone keep their content in a column this wide on a wide window
    // (a little wider than a phone's 720), centred.
    static constexpr float COLUMN_WIDTH = 760.0f;
    // Covers the parent's height and its width inset by `margin`, but no wider than
    // COLUMN_WIDTH, centred.
    static engine::RectTransform* Column(const std::string& name, engine::Transform* parent, float margin = 0);
    // Keeps the element stretched across its parent inset by `margin`, but no wider than
    // `maxWidth`, centred.
    static void FitWidth(engine::RectTransform* rt, float maxWidth, float margin);
    // A template's root: a stretched element at the scene root, or below parent.
    static engine::RectTransform* Root(const std::string& name, engine::GameObject* parent);

    // Sliced when the sprite has a border. An empty path gives a plain rectangle of the colour.
    static engine::Image* AddImage(engine::RectTransform* rt, const std::string& sprite,
                                   engine::Color color = engine::Color::white(), bool raycast = false);
    static engine::Text* AddText(engine::RectTransform* rt, const std::string& content, int size,
                                 engine::Color color, engine::TextAnchor anchor);
    // A full-screen touch blocker dimming what is below it.
    static engine::Button* AddBlocker(engine::RectTransform* parent, float dim);

    // A button with its label on the child "Text".
    static engine::Button* MakeButton(engine::Transform* parent, const std::string& name,
                                      const std::string& label, ButtonStyle style, engine::Vec2 position,
                                      engine::Vec2 size);
    // The same button, pressing to a warm tint.
    static engine::Button* MakeEffectButton(engine::Transform* parent, const std::string& name,
                                            const std::string& label, ButtonStyle style,
                                            engine::Vec2 position, engine::Vec2 size);
    static engine::Text* LabelOf(const engine::Button* button);
};
