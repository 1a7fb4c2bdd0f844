/*
 * Fills one list row from its zero-based index, finding the title, state and thumbnail by name and
 * passing over those the row lacks.
 */
#include "game/scenes/GalleryRowSource.h"

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILineRenderer.h"

using namespace engine;

void GalleryRowSource::ProvideData(Transform* row, int index) {
    int n = index + 1;
    if (Transform* t = row->Find("title"))
        if (auto* text = t->GetComponent<Text>())
            text->text = "第 " + std::to_string(n) + " 关 · Level " + std::to_string(n);
    // Both cases set the text, since a recycled row still holds its old one. Index 6 is level 7,
    // shown as (2/5); index 5 is level 6, shown as cleared.
    if (Transform* t = row->Find("state"))
        if (auto* text = t->GetComponent<Text>())
            text->text = n % 3 == 0 ? "<color=#7E9E6B>已通过 Cleared</color>"
                                    : "<color=#815d42>(" + std::to_string(n % 5) + "/5)</color> 42s";
    if (Transform* t = row->Find("thumb/pattern")) {
        if (auto* line = t->GetComponent<UILineRenderer>()) {
            // A 3x3 pin grid, 19 units apart; the rope pattern cycles with the index.
            auto pin = [](int x, int y) { return Vec2(float(x - 2) * 19.0f, float(y - 2) * 19.0f); };
            // Pin (2, 2) is the centre and (1, 1) lies at (-19, -19).
            std::vector<Vec2> pts{pin(1, 1), pin(3, 1), pin(3, 1), pin(1 + index % 3, 3)};
            if (index % 2 == 0) {
                pts.push_back(pin(1, 2));
                pts.push_back(pin(2, 3));
            }
            line->SetPoints(pts);
        }
    }
}
