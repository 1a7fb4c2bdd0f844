/*
 * Walks the buttons in list order with a running offset; inactive ones take no slot.
 */
#include "game/ui/UICardFit.h"

#include "engine/core/GameObject.h"

void UICardFit::Fit() {
    auto* card = dynamic_cast<engine::RectTransform*>(transform());
    if (!card) return;
    float y = firstY;
    float bottom = firstY;
    for (const auto& ref : buttons) {
        engine::RectTransform* button = ref.get();
        if (!button || !button->gameObject()->activeSelf()) continue;
        button->SetAnchoredPosition({button->anchoredPosition().x, -y});
        // With firstY 100, spacing 80 and two buttons 60 high, the centres lie at -100 and -180
        // and bottom ends at 180 + 30 = 210.
        bottom = y + button->rect().height * 0.5f;
        y += spacing;
    }
    card->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, bottom + bottomMargin);
}
