#pragma once

#include <memory>
#include <string_view>

#include "game/framework/ModuleEventType.h"
#include "game/ui/PanelBinder.h"

// The pattern the pop-up screens share: a binder whose loaded action shows the panel on the
// pop-up layer and whose close action takes it off and destroys it.
class PopUpPanel {
public:
    // A binder with needMask on.
    static std::shared_ptr<PanelBinder> MakeBinder(std::string_view name, std::string_view path,
                                                   const ModuleEventType& open, const ModuleEventType& close,
                                                   PanelBinder::PanelType type, PanelBinder::Call onLoaded,
                                                   PanelBinder::Call onClose);
    // Puts the live panel on top of the pop-up layer.
    static void Show(PanelBinder* binder);
    // Takes the live panel off the pop-up layer and destroys it (also when it never got there).
    static void Dispose(PanelBinder* binder, const std::shared_ptr<ModuleEvent>& evt);
};
