/*
 * Copies the text's size plus the two margins to the background on every update, once both
 * references are set.
 */
#include "game/ui/ImageResizeText.h"

#include "engine/ui/RectTransform.h"

void ImageResizeText::Update() {
    engine::Image* background = image.get();
    engine::Text* label = text.get();
    if (!background || !label) return;
    engine::Vec2 size = label->rectTransform()->sizeDelta;
    background->rectTransform()->sizeDelta = {size.x + float(expandWidth), size.y + float(expandHeight)};
}
