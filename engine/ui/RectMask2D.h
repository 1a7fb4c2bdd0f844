#pragma once

#include "engine/core/GameObject.h"

namespace engine {

// Clips the drawing and the touches of everything below its object to its rectangle
// (screen-aligned: the rectangle's screen bounding box).
class RectMask2D : public Component {
public:
    RectMask2D() { AddTrait(TRAIT_RECT_MASK); }
    // The object's mask as GetComponent<RectMask2D> finds it, without a dynamic_cast.
    static const RectMask2D* Of(const GameObject& gameObject) {
        for (int i = 0; i < gameObject.componentCount(); ++i) {
            const Component* c = gameObject.GetComponentAt(i);
            if (c->hasTrait(TRAIT_RECT_MASK) && !c->isDestroyPending()) return static_cast<const RectMask2D*>(c);
        }
        return nullptr;
    }
};

}  // namespace engine
