#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/ui/LoopScrollDataSource.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

// A vertical list of totalCount rows of which only the visible ones exist: rows are made from
// `prefabSource` as needed, recycled as they scroll out of view, and filled through the data
// source whenever a row shows a new position. Rows have the template's height; the content is
// sized to the whole list. The content's anchors and pivot are set to its top edge.
class LoopVerticalScrollRect : public ScrollRect {
public:
    std::shared_ptr<Prefab> prefabSource;
    std::shared_ptr<LoopScrollDataSource> dataSource;
    int totalCount = 0;
    float spacing = 0.0f;
    float paddingTop = 0.0f;
    float paddingBottom = 0.0f;

    // Rebuilds the rows with `startIndex` at the top.
    void RefillCells(int startIndex = 0);
    // Asks the data source again for every shown row.
    void RefreshCells();
    // Removes every row (they are kept for reuse).
    void ClearCells();
    // Scrolls so that row `index` comes to the top (or as near as the list allows), moving at
    // `speed` canvas units per second; a drag cancels it.
    void ScrollToCell(int index, float speed);

    float rowHeight() const { return _rowHeight; }
    // Shown rows by list position.
    std::map<int, RectTransform*> shownRows() const;

    void OnBeginDrag(PointerEventData& data) override;
    void LateUpdate() override;

protected:
    void SetContentAnchoredPosition(Vec2 position) override;

private:
    void UpdateRows();
    RectTransform* TakeRow();
    void PlaceRow(RectTransform* row, int index);
    float ScrollOffsetFor(int index) const;
    void SizeContent();

    std::map<int, Ref<RectTransform>> _rows;
    std::vector<Ref<RectTransform>> _spare;
    float _rowHeight = 0.0f;
    bool _scrolling = false;
    float _scrollTarget = 0.0f;
    float _scrollSpeed = 0.0f;
};

}  // namespace engine
