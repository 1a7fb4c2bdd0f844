#pragma once

#include <any>
#include <memory>
#include <string>

class IEventDispatcher;

// An event of the per-object dispatchers, keyed by its type string. It may
// bubble from the dispatcher that sent it up to ancestors that have one.
class ASEvent {
public:
    explicit ASEvent(std::string type, bool bubbles = false);
    virtual ~ASEvent() = default;

    // Same type, not bubbling, no data.
    virtual std::shared_ptr<ASEvent> clone() const;

    const std::string& type() const { return m_type; }
    // The dispatcher that first dispatched it, and the one dispatching it now.
    IEventDispatcher* sender() const { return m_sender; }
    IEventDispatcher* currSender() const { return m_currSender; }
    bool bubbles() const { return m_bubbles; }

    std::any data;
    bool needStopImmediatePropagation = false;
    bool needStopPropagation = false;

private:
    friend class EventDispatcherImpl;

    std::string m_type;
    IEventDispatcher* m_sender = nullptr;
    IEventDispatcher* m_currSender = nullptr;
    bool m_bubbles;
};
