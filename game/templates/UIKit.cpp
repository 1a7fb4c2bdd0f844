/*
 * Creates RectTransforms by anchors or by stretching, then hangs images, texts and buttons on
 * them, so a template is a run of placement calls, each followed by an Add call on its result.
 * Larger pieces reuse the smaller ones: MakeButton goes through Centered, AddImage, Stretched and
 * AddText, and MakeEffectButton adds one component to what it returns. The only state kept between
 * calls is the colour table inside Palette.
 */
#include "game/templates/UIKit.h"

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "game/config/JsonAdapter.h"
#include "game/ui/UIButtonEffect.h"
#include "game/ui/UIMaxWidth.h"

using namespace engine;

Color UIKit::Palette(const std::string& name, float alpha) {
    // The SVG art's palette file, read once: the interface's colours change with the art's.
    static const Json palette = [] {
        auto file = Resources::Load<TextAsset>(RenderSystem::PALETTE_PATH);
        // Parsing with exceptions off gives a non-object for bad text, which becomes an empty
        // table like a missing file. That result stays for the whole run, so the file must be
        // loadable before the first call.
        Json parsed = file ? Json::parse(file->text(), nullptr, false) : Json();
        return parsed.is_object() ? parsed : Json::object();
    }();
    Color c{0.5f, 0.5f, 0.5f, 1.0f};
    auto it = palette.find(name);
    if (it == palette.end() || !it->is_string() || !Color::TryParseHex(it->get<std::string>(), c))
        Log::Write("UIKit : no palette colour " + name);
    // Set last, so the caller's alpha replaces the one from the hex string and applies to the grey
    // fallback too.
    c.a = alpha;
    return c;
}

RectTransform* UIKit::Element(const std::string& name, Transform* parent, Vec2 anchorMin, Vec2 anchorMax,
                              Vec2 pivot, Vec2 position, Vec2 size) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->sizeDelta = size;
    // The position follows the anchors, pivot and size it is measured against.
    rt->SetAnchoredPosition(position);
    return rt;
}

RectTransform* UIKit::Centered(const std::string& name, Transform* parent, Vec2 position, Vec2 size) {
    return Element(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

RectTransform* UIKit::Stretched(const std::string& name, Transform* parent, float left, float bottom,
                                float right, float top) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->Stretch(left, bottom, right, top);
    return rt;
}

RectTransform* UIKit::Column(const std::string& name, Transform* parent, float margin) {
    RectTransform* rt = Stretched(name, parent, margin, 0, margin, 0);
    // With a margin of 20, a parent 1000 wide leaves 960, capped to 760; one 720 wide leaves 680,
    // which stays.
    FitWidth(rt, COLUMN_WIDTH, margin);
    return rt;
}

void UIKit::FitWidth(RectTransform* rt, float maxWidth, float margin) {
    auto* fit = rt->gameObject()->AddComponent<UIMaxWidth>();
    fit->maxWidth = maxWidth;
    fit->margin = margin;
}

RectTransform* UIKit::Root(const std::string& name, GameObject* parent) {
    return Stretched(name, parent ? parent->transform() : nullptr);
}

Image* UIKit::AddImage(RectTransform* rt, const std::string& sprite, Color color, bool raycast) {
    auto* image = rt->gameObject()->AddComponent<Image>();
    if (!sprite.empty()) image->sprite = Resources::Load<Sprite>(sprite);
    // A sprite that was not asked for or did not load counts as Simple, so the border is read only
    // from a real sprite.
    image->type =
        image->sprite && !image->sprite->border.IsZero() ? Image::Type::Sliced : Image::Type::Simple;
    image->color = color;
    image->raycastTarget = raycast;
    return image;
}

Text* UIKit::AddText(RectTransform* rt, const std::string& content, int size, Color color,
                     TextAnchor anchor) {
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->text = content;
    text->fontSize = size;
    text->color = color;
    text->alignment = anchor;
    text->lineSpacing = 1.1f;
    // Keeps a label from taking the touch meant for the image under it.
    text->raycastTarget = false;
    return text;
}

Button* UIKit::AddBlocker(RectTransform* parent, float dim) {
    RectTransform* rt = Stretched("mask", parent);
    // The empty path gives a plain rectangle whose alpha is the dimming; raycast must be on for it
    // to stop touches.
    AddImage(rt, "", Palette("shadow", dim), true);
    auto* button = rt->gameObject()->AddComponent<Button>();
    // It only catches touches: no tint when pressed.
    button->colors.pressedColor = button->colors.normalColor;
    return button;
}

Button* UIKit::MakeButton(Transform* parent, const std::string& name, const std::string& label,
                          ButtonStyle style, Vec2 position, Vec2 size) {
    RectTransform* rt = Centered(name, parent, position, size);
    bool primary = style == ButtonStyle::Primary;
    AddImage(rt, primary ? "UI/Common/btn_primary" : "UI/Common/btn_secondary", Color::white(), true);
    auto* button = rt->gameObject()->AddComponent<Button>();
    button->colors.pressedColor = {0.88f, 0.82f, 0.72f, 1.0f};
    // The face sits above the drop shadow drawn at the bottom of the art.
    RectTransform* text = Stretched("Text", rt, 12, 10, 12, 4);
    AddText(text, label, 30, primary ? Palette("ink") : Palette("brown"), TextAnchor::MiddleCenter);
    return button;
}

Button* UIKit::MakeEffectButton(Transform* parent, const std::string& name, const std::string& label,
                                ButtonStyle style, Vec2 position, Vec2 size) {
    Button* button = MakeButton(parent, name, label, style, position, size);
    button->gameObject()->AddComponent<UIButtonEffect>();
    return button;
}

// Gives null for a null button or one without a "Text" child, so callers must check.
Text* UIKit::LabelOf(const Button* button) {
    Transform* t = button ? button->transform()->Find("Text") : nullptr;
    return t ? t->gameObject()->GetComponent<Text>() : nullptr;
}
