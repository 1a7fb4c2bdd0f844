/*
 * Builds binders for pop-up screens and supplies the two actions such a screen needs around its
 * life on the layer. Show and Dispose both read the object from the binder, so they belong inside
 * its loaded and close calls, while panelGo() still refers to the panel. Both look the container
 * up afresh and cope with its absence.
 */
#include "game/ui/PopUpPanel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/ui/LayerManager.h"

std::shared_ptr<PanelBinder> PopUpPanel::MakeBinder(std::string_view name, std::string_view path,
                                                    const ModuleEventType& open, const ModuleEventType& close,
                                                    PanelBinder::PanelType type, PanelBinder::Call onLoaded,
                                                    PanelBinder::Call onClose) {
    auto binder = std::make_shared<PanelBinder>();
    binder->name = std::string(name);
    binder->path = std::string(path);
    binder->openEvt = open.name;
    binder->closeEvt = close.name;
    binder->panelType = std::move(type);
    binder->needMask = true;
    binder->onLoadedCall = std::move(onLoaded);
    binder->onCloseCall = std::move(onClose);
    return binder;
}

void PopUpPanel::Show(PanelBinder* binder) {
    if (UIContainer* container = LayerManager::instance().uiContainer())
        container->AddPopUp(binder->panelGo());
    else
        engine::Log::Write("No UI layers for " + binder->name);
}

void PopUpPanel::Dispose(PanelBinder* binder, const std::shared_ptr<ModuleEvent>&) {
    engine::GameObject* go = binder->panelGo();
    // The false leaves destruction to the next line; the container would destroy only a panel it
    // finds in its list.
    if (UIContainer* container = LayerManager::instance().uiContainer()) container->RemovePopUp(go, false);
    if (go) engine::Destroy(go);
}
