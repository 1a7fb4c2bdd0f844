#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/framework/EventDispatcherImpl.h"

// A scene object's dispatcher. Bubbling events go on to the nearest ancestor
// object that has one, unless a listener stops their propagation.
class MonoEventDispatcher : public engine::Component, public IEventDispatcher {
public:
    // The object's dispatcher, attached if missing.
    static MonoEventDispatcher* Get(engine::GameObject* gameObject);

    void AddEventListener(const std::string& eventType, EventListener listener, int priority = 0) override;
    void RemoveEventListener(const std::string& eventType, const EventListener& listener) override;
    void DispatchEvent(ASEvent& e) override;
    bool HasEventListener(const std::string& eventType) const override;

    // A subclass that overrides Awake calls this one first.
    void Awake() override;

    bool bInit = false;
    std::unique_ptr<EventDispatcherImpl> impl;

protected:
    void InitMonoEventDispatcher();

private:
    bool HasImpl() const;
};
