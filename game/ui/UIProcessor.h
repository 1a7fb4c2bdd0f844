#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/framework/ModuleEvent.h"
#include "game/framework/Processor.h"
#include "game/ui/PanelBinder.h"

// Base of the processors that own event-driven panels. The binders of every UI processor live in
// shared maps (by panel name, open-event name and close-event name), so any of them finds any
// panel. A received event that is a registered open or close event loads or closes its panel.
// A processor's binders leave the maps when the processor is destroyed.
class UIProcessor : public Processor {
public:
    // Registers the binders (RegistBinder), then the processor's own first-frame work.
    void Init() override;
    // Overridden by each UI processor to register its binders.
    virtual void RegistBinder() {}
    // Adds the binder under its name, open event and close event. A key that is already taken
    // is logged and the binder is not registered.
    bool Regist(const std::shared_ptr<PanelBinder>& binder);

    // The first live panel component of type T (or derived) in registration order, or nullptr.
    template <class T>
    static T* GetPanel() {
        for (const auto& binder : _panelOrder)
            if (auto* panel = dynamic_cast<T*>(binder->panelComponent())) return panel;
        return nullptr;
    }
    static std::shared_ptr<PanelBinder> GetBinder(const std::string& name);

    // Dispatches the queued close events in order and empties the queue; events queued while
    // they are dispatched are dropped with it.
    static void CallAllCloseEvt();
    // The close queue: events to dispatch once the next panel has loaded.
    static inline std::vector<std::shared_ptr<ModuleEvent>> closeEvtList;

    void OnDestroy() override;

protected:
    // Loads or closes the panel whose open or close event this is, before the row's own handler.
    void beforeHandler(const std::shared_ptr<ModuleEvent>& evt) override;

private:
    static inline std::vector<std::shared_ptr<PanelBinder>> _panelOrder;
    static inline std::map<std::string, std::shared_ptr<PanelBinder>> _panelMap;
    static inline std::map<std::string, std::shared_ptr<PanelBinder>> _openEvtMap;
    static inline std::map<std::string, std::shared_ptr<PanelBinder>> _closeEvtMap;

    std::vector<std::shared_ptr<PanelBinder>> _ownBinders;
};
