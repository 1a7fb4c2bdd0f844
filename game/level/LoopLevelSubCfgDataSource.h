#pragma once

#include <vector>

#include "engine/ui/LoopScrollDataSource.h"

struct LevelSubConfigData;

// Feeds the sub-level rows of the recycled list: position i shows objectsToFill[i].
class LoopLevelSubCfgDataSource : public engine::LoopScrollDataSource {
public:
    explicit LoopLevelSubCfgDataSource(std::vector<const LevelSubConfigData*> rows)
        : objectsToFill(std::move(rows)) {}

    std::vector<const LevelSubConfigData*> objectsToFill;

    void ProvideData(engine::Transform* row, int index) override;
};
