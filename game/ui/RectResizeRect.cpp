/*
 * Copies the source's sizeDelta plus the margins on each update: a source 200 wide with
 * expandWidth 20 gives 220.
 */
#include "game/ui/RectResizeRect.h"

void RectResizeRect::Update() {
    engine::RectTransform* mine = myRect.get();
    engine::RectTransform* source = sourceRect.get();
    if (!mine || !source) return;
    float width = skipWidth ? mine->sizeDelta.x : source->sizeDelta.x + float(expandWidth);
    float height = skipHeight ? mine->sizeDelta.y : source->sizeDelta.y + float(expandHeight);
    mine->sizeDelta = {width, height};
}
