/*
 * Writes the bar's two text lines and lays out its buttons. The layout is redone in LateUpdate
 * each frame, so a button shown or hidden during Update changes the widths in the same frame.
 */
#include "game/editor/UIMobileEditorGameBar.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void UIMobileEditorGameBar::SetStatus(const std::string& text) {
    engine::Text* status = textContent.get();
    if (status == nullptr) return;
    status->text = text;
    // Back to full size first, or a short status after a long one would stay small.
    status->fontSize = statusFontSize;
    const engine::RectTransform* rt = status->rectTransform();
    if (rt == nullptr) return;
    const float room = rt->rect().height;
    while (status->fontSize > statusLeastFontSize && status->preferredHeight() > room) --status->fontSize;
}

void UIMobileEditorGameBar::SetGuide(const std::string& text) {
    if (engine::Text* guide = textGuide.get()) guide->text = text;
}

void UIMobileEditorGameBar::LateUpdate() {
    engine::RectTransform* row = buttonRow.get();
    if (row == nullptr) return;
    std::vector<engine::RectTransform*> shown;
    // The order here is the order from left to right.
    for (const auto* ref : {&btnReset, &btnRedo, &btnGoSetRope, &btnEditor, &btnGoToSave}) {
        const engine::Button* button = ref->get();
        if (button == nullptr || !button->gameObject()->activeSelf()) continue;
        if (auto* rt = dynamic_cast<engine::RectTransform*>(button->transform())) shown.push_back(rt);
    }
    if (shown.empty()) return;
    const float width = row->rect().width;
    const float count = static_cast<float>(shown.size());
    // The gaps are taken off before dividing: a width of 548 with 5 buttons and spacing 12 gives
    // (548 - 48) / 5 = 100, with left edges at 0, 112, 224, 336 and 448.
    const float each = (width - buttonSpacing * (count - 1.0f)) / count;
    for (size_t i = 0; i < shown.size(); ++i) {
        engine::RectTransform* rt = shown[i];
        rt->anchorMin = {0.0f, 0.0f};
        // Anchored to the row's full height, so a height delta of 0 fills it.
        rt->anchorMax = {0.0f, 1.0f};
        rt->pivot = {0.0f, 0.5f};
        rt->sizeDelta = {each, 0.0f};
        rt->SetAnchoredPosition({static_cast<float>(i) * (each + buttonSpacing), 0.0f});
    }
}
