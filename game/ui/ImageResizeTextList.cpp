/*
 * Sums the text sizes along the row or column, takes the largest across it, and sizes the
 * background from the result, at start and on updates while needUpdate is set.
 */
#include "game/ui/ImageResizeTextList.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

void ImageResizeTextList::Start() {
    Resize();
}

void ImageResizeTextList::Update() {
    if (needUpdate) Resize();
}

void ImageResizeTextList::Resize() {
    engine::Image* background = image.get();
    if (!background) return;
    float width = 0.0f, height = 0.0f;
    for (const auto& ref : textList) {
        engine::Text* text = ref.get();
        if (!text) continue;
        engine::Vec2 size = text->rectTransform()->sizeDelta;
        if (isHorizon) {
            width += size.x;
            height = std::max(height, size.y);
        } else {
            height += size.y;
            width = std::max(width, size.x);
        }
    }
    // A row of 30x10 and 50x20 with margins 8 and 4 gives 88x24.
    background->rectTransform()->sizeDelta = {width + float(expandWidth), height + float(expandHeight)};
}
