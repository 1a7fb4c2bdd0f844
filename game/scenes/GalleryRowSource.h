#pragma once

#include "engine/ui/LoopScrollDataSource.h"

// Fills the gallery list's rows: a title in both languages and a small rope pattern that
// depends on the row's position, so a recycled row visibly shows its new position.
class GalleryRowSource : public engine::LoopScrollDataSource {
public:
    void ProvideData(engine::Transform* row, int index) override;
};
