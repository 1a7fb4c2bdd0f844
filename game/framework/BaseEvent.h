/*
 * Carries a type, by which EventCenter picks callbacks, and state that callbacks receive by
 * reference and may change.
 */
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// An event of the process-wide EventCenter.
class BaseEvent {
public:
    explicit BaseEvent(std::string type, bool bubbles = false);
    virtual ~BaseEvent() = default;

    void StopPropagation() { NeedStopPropagation = true; }
    void StopImmediatePropagation() { NeedStopImmediatePropagation = true; }
    // Empty type, flags false, no targets.
    void Reset();

    // EventCenter copies this before its loop, so a callback that changes it does not redirect the
    // dispatch.
    std::string Type;
    bool Bubbles;
    engine::Ref<engine::Transform> CurrentTarget;
    engine::Ref<engine::Transform> Target;
    bool NeedStopImmediatePropagation = false;
    bool NeedStopPropagation = false;
};
