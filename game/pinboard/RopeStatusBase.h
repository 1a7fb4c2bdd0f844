#pragma once

#include "engine/core/Ref.h"

class PinRope;

// A display state of a rope: how it is drawn while idle, held or just released. The rope owns
// its current state and drives it from its own frame callback.
class RopeStatusBase {
public:
    virtual ~RopeStatusBase() = default;

    engine::Ref<PinRope> rope;
    bool isEnd = false;

    virtual void Start() {}
    virtual void Update() {}
    virtual void End() {}
};
