/*
 * Connects a component to Lifecycle, reporting when it is freed, switched on or off, or found to
 * have no frame callback. The component keeps only its own flags; being active also depends on its
 * object and that object's ancestors.
 */
#include "engine/core/Component.h"

#include "engine/core/Lifecycle.h"

namespace engine {

Component::~Component() {
    Lifecycle::OnComponentFreed(this);
}

Transform* Component::transform() const {
    return _gameObject ? _gameObject->transform() : nullptr;
}

void Component::SetEnabled(bool enabled) {
    // Setting the same value again is not reported, so Lifecycle hears only real changes.
    if (_enabled == enabled) return;
    _enabled = enabled;
    Lifecycle::OnEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const {
    return _enabled && !_destroyPending && _gameObject && !_gameObject->isDestroyPending() &&
           _gameObject->activeInHierarchy();
}

void Component::FixedUpdate() {
    Lifecycle::OnNoCallback(this, Lifecycle::PASS_FIXED_UPDATE);
}

void Component::Update() {
    Lifecycle::OnNoCallback(this, Lifecycle::PASS_UPDATE);
}

void Component::LateUpdate() {
    Lifecycle::OnNoCallback(this, Lifecycle::PASS_LATE_UPDATE);
}

}  // namespace engine
