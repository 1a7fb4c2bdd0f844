#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/framework/ModuleEvent.h"

// One full-screen panel opened and closed by module events: its template, the component fetched
// from it, the names of its open and close events, and the owner's actions run once it has
// loaded and when it is to close. Create with std::make_shared (a pending load holds it weakly).
class PanelBinder : public std::enable_shared_from_this<PanelBinder> {
public:
    using Call = std::function<void(PanelBinder* binder, const std::shared_ptr<ModuleEvent>& evt)>;
    using PanelType = std::function<engine::Component*(engine::GameObject* go)>;

    // The panelType that fetches a T.
    template <class T>
    static PanelType TypeOf() {
        return [](engine::GameObject* go) -> engine::Component* { return go->GetComponent<T>(); };
    }

    std::string name;
    std::string path;
    std::string openEvt;
    std::string closeEvt;
    PanelType panelType;
    bool needMask = true;
    Call onLoadedCall;
    Call onCloseCall;

    engine::GameObject* panelGo() const { return _panelGo.get(); }
    engine::Component* panelComponent() const { return _panelComponent.get(); }
    bool isLoading() const { return _isLoading; }

    // Requests the panel (again, when it is open: the live panel is reused and onLoadedCall runs
    // again with evt). The latest open event wins.
    void LoadPanel(const std::shared_ptr<ModuleEvent>& evt);
    // Cancels an outstanding load, or runs onCloseCall for the live panel. Destroys nothing
    // itself: the owner's onCloseCall does.
    void ClosePanel(const std::shared_ptr<ModuleEvent>& evt);
    // The load's completion (asset nullptr when the template is missing).
    void OnLoaded(const std::shared_ptr<engine::Asset>& asset, const std::string& loadedPath);

private:
    engine::Ref<engine::GameObject> _panelGo;
    engine::Ref<engine::Component> _panelComponent;
    bool _isLoading = false;
    int _loadingMaskId = -1;
    std::shared_ptr<ModuleEvent> _openEvt;
    std::shared_ptr<ModuleEvent> _closeEvt;
};
