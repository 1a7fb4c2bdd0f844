/*
 * Fills a recycled row from the list entry at its index, leaving the row untouched if it has no
 * cell component or the index is out of range.
 */
#include "game/level/LoopLevelSubCfgDataSource.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/level/UILevelSubSelectCell.h"

void LoopLevelSubCfgDataSource::ProvideData(engine::Transform* row, int index) {
    auto* cell = row ? row->gameObject()->GetComponent<UILevelSubSelectCell>() : nullptr;
    if (!cell || index < 0 || static_cast<std::size_t>(index) >= objectsToFill.size()) return;
    cell->SetData(objectsToFill[index], index);
}
