/*
 * Shows a long list through a small pool of row objects. UpdateRows derives the visible index
 * range from the content's scroll position, moves rows outside it from _rows to _spare, and takes,
 * places and fills rows for the gaps. Scrolling, refilling, refreshing and the per-frame update
 * all lead there. The arithmetic relies on one shared row height, which has to be measured from an
 * instantiated template before any row can be placed.
 */
#include "engine/ui/LoopVerticalScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine {

namespace {

constexpr float FALLBACK_ROW_HEIGHT = 100.0f;

}  // namespace

std::map<int, RectTransform*> LoopVerticalScrollRect::shownRows() const {
    std::map<int, RectTransform*> out;
    // Rows whose object is gone are left out.
    for (auto& [index, row] : _rows)
        if (row) out[index] = row.get();
    return out;
}

// Hands out a spare row if one is still alive, dropping dead references on the way, and otherwise
// instantiates the template. Returns null without a template or content.
RectTransform* LoopVerticalScrollRect::TakeRow() {
    while (!_spare.empty()) {
        Ref<RectTransform> r = _spare.back();
        _spare.pop_back();
        if (RectTransform* rt = r.get()) {
            rt->gameObject()->SetActive(true);
            return rt;
        }
    }
    if (!prefabSource || !content) return nullptr;
    GameObject* go = prefabSource->Instantiate(content->gameObject());
    if (!go) return nullptr;
    RectTransform* rt = RectTransform::Of(go);
    if (rt->parent() != content.get()) rt->SetParent(content.get(), false);
    // Measured once, from the first row made, and kept for all later ones. The fallback keeps the
    // height positive, which UpdateRows requires before it shows anything.
    if (_rowHeight <= 0.f) {
        float h = rt->rect().height;
        _rowHeight = h > 0.f ? h : FALLBACK_ROW_HEIGHT;
        SizeContent();
    }
    return rt;
}

void LoopVerticalScrollRect::PlaceRow(RectTransform* row, int index) {
    row->anchorMin = {0, 1};
    row->anchorMax = {1, 1};
    row->pivot = {0.5f, 1};
    row->sizeDelta = {0, _rowHeight};
    // With height 50, spacing 10 and top padding 20, row 2 sits at -(20 + 2 * 60) = -140; y points
    // up, so rows lower in the list are more negative.
    row->SetAnchoredPosition({0, -(paddingTop + float(index) * (_rowHeight + spacing))});
}

void LoopVerticalScrollRect::SizeContent() {
    RectTransform* c = content.get();
    if (!c) return;
    c->anchorMin = {0, 1};
    c->anchorMax = {1, 1};
    c->pivot = {0.5f, 1};
    float rows = float(std::max(0, totalCount));
    // Spacing lies only between rows: three rows of 50 with spacing 10 need 170 plus the paddings,
    // and an empty list needs the paddings alone.
    float h = paddingTop + paddingBottom + rows * _rowHeight + std::max(0.f, rows - 1.f) * spacing;
    c->sizeDelta = {0, h};
}

float LoopVerticalScrollRect::ScrollOffsetFor(int index) const {
    RectTransform* view = viewRect();
    float viewH = view ? view->rect().height : 0.f;
    float contentH = content ? content->rect().height : 0.f;
    float offset = paddingTop + float(index) * (_rowHeight + spacing);
    // Rows near the end cannot reach the top: with content 500 and view 200, an offset of 400
    // becomes 300.
    return std::clamp(offset, 0.f, std::max(0.f, contentH - viewH));
}

void LoopVerticalScrollRect::UpdateRows() {
    RectTransform* c = content.get();
    RectTransform* view = viewRect();
    if (!c || !view) return;
    if (_rowHeight <= 0.f && totalCount > 0) {
        // Measure the template on the first row.
        if (RectTransform* probe = TakeRow()) {
            // The probe goes to the spares, so the fill loop below can use it as a real row.
            probe->gameObject()->SetActive(false);
            _spare.push_back(probe);
        }
    }
    SizeContent();
    // This range is empty, so a list without rows recycles everything and fills nothing.
    int first = 0, last = -1;
    if (totalCount > 0 && _rowHeight > 0.f) {
        float scrolled = c->anchoredPosition().y;  // 0 with the first row at the top
        float viewH = view->rect().height;
        float pitch = _rowHeight + spacing;
        // With a pitch of 60, no padding, a scroll of 130 and a view of 200, first is floor(130 /
        // 60) = 2 and last is floor(330 / 60) = 5.
        first = std::max(0, int(std::floor((scrolled - paddingTop) / pitch)));
        last = std::min(totalCount - 1, int(std::floor((scrolled + viewH - paddingTop) / pitch)));
    }
    // Recycle rows that left the range, then fill the gaps.
    for (auto it = _rows.begin(); it != _rows.end();) {
        // Recycling comes before filling so that TakeRow can reuse these rows instead of
        // instantiating more.
        if (!it->second || it->first < first || it->first > last) {
            if (RectTransform* rt = it->second.get()) {
                rt->gameObject()->SetActive(false);
                _spare.push_back(it->second);
            }
            it = _rows.erase(it);
        } else {
            ++it;
        }
    }
    for (int i = first; i <= last; ++i) {
        // A row that stays in view keeps its place and content; only RefreshCells fills it again.
        if (_rows.count(i)) continue;
        RectTransform* row = TakeRow();
        if (!row) break;
        PlaceRow(row, i);
        _rows[i] = row;
        if (dataSource) dataSource->ProvideData(row, i);
    }
}

void LoopVerticalScrollRect::SetContentAnchoredPosition(Vec2 position) {
    ScrollRect::SetContentAnchoredPosition(position);
    UpdateRows();
}

void LoopVerticalScrollRect::ClearCells() {
    for (auto& [index, row] : _rows) {
        if (RectTransform* rt = row.get()) {
            rt->gameObject()->SetActive(false);
            _spare.push_back(row);
        }
    }
    _rows.clear();
}

void LoopVerticalScrollRect::RefillCells(int startIndex) {
    ClearCells();
    StopMovement();
    _scrolling = false;
    if (!content) return;
    UpdateRows();  // measures the row height and sizes the content
    Vec2 p = content->anchoredPosition();
    content->SetAnchoredPosition({p.x, ScrollOffsetFor(std::max(0, startIndex))});
    // The first pass filled rows for the old scroll position; this one matches them to the new
    // offset.
    UpdateRows();
}

void LoopVerticalScrollRect::RefreshCells() {
    // A row that this call brings into view is filled here and again in the loop, so ProvideData
    // must tolerate repeats.
    UpdateRows();
    if (!dataSource) return;
    for (auto& [index, row] : _rows)
        if (RectTransform* rt = row.get()) dataSource->ProvideData(rt, index);
}

void LoopVerticalScrollRect::ScrollToCell(int index, float speed) {
    if (!content || totalCount <= 0) return;
    if (_rowHeight <= 0.f) UpdateRows();
    StopMovement();
    // The target is fixed now and does not follow later changes to the list.
    _scrollTarget = ScrollOffsetFor(std::clamp(index, 0, totalCount - 1));
    // The minimum speed keeps a zero or negative value from stalling the scroll.
    _scrollSpeed = std::max(1.0f, speed);
    _scrolling = true;
}

void LoopVerticalScrollRect::OnBeginDrag(PointerEventData& data) {
    _scrolling = false;
    ScrollRect::OnBeginDrag(data);
}

void LoopVerticalScrollRect::LateUpdate() {
    if (_scrolling && content) {
        Vec2 p = content->anchoredPosition();
        float step = _scrollSpeed * Time::unscaledDeltaTime;
        float d = _scrollTarget - p.y;
        // Landing exactly when the rest fits in one step prevents swinging around the target.
        if (std::fabs(d) <= step) {
            p.y = _scrollTarget;
            _scrolling = false;
        } else {
            p.y += d > 0.f ? step : -step;
        }
        // Also updates the rows. The base class's LateUpdate is skipped during an automatic
        // scroll.
        SetContentAnchoredPosition(p);
        return;
    }
    ScrollRect::LateUpdate();
    // The list length may change between frames.
    UpdateRows();
}

}  // namespace engine
