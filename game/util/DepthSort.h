#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/IFrame.h"

namespace TolkLib::Utils {

// Orders a list of world sprites every frame so that the lower a sprite stands, the later it is
// drawn: by local y descending, then local x descending, with sorting orders 1, 2, 3, ...
// The list belongs to the creator, which must outlive the sorter's registration.
class DepthSort : public IFrame, public std::enable_shared_from_this<DepthSort> {
public:
    using List = std::vector<engine::Ref<engine::SpriteRenderer>>;

    explicit DepthSort(List& list) : _list(list) {}

    // Registers with the per-frame service; dispose() removes it.
    void start();
    void dispose();

    void Update() override;

private:
    List& _list;
};

}  // namespace TolkLib::Utils
