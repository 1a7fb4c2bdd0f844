/*
 * Loads a panel's template, instantiates it once and hands the live panel to the owner's
 * callbacks. _isLoading ties the steps together: LoadPanel sets it, OnLoaded accepts a result only
 * while it is set, and ClosePanel clears it to cancel. The mask raised for the load is taken down
 * by whichever of those two ends it.
 */
#include "game/ui/PanelBinder.h"

#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "game/config/GameLoader.h"
#include "game/config/LocalizationConfig.h"
#include "game/ui/CommonUI.h"
#include "game/util/TolkLibUITools.h"

void PanelBinder::LoadPanel(const std::shared_ptr<ModuleEvent>& evt) {
    // Stored before the loading check, so a second request during a load starts nothing new, yet
    // its event is the one onLoadedCall receives.
    _openEvt = evt;
    if (_isLoading) return;
    _isLoading = true;
    _loadingMaskId = needMask ? CommonUI::ShowUIMask("loading " + name) : -1;
    std::weak_ptr<PanelBinder> weak = weak_from_this();
    GameLoader::Instance()->LoadObject(path,
                                       [weak](std::shared_ptr<engine::Asset> asset, const std::string& p) {
                                           if (std::shared_ptr<PanelBinder> self = weak.lock())
                                               self->OnLoaded(asset, p);
                                       });
}

void PanelBinder::OnLoaded(const std::shared_ptr<engine::Asset>& asset, const std::string& loadedPath) {
    if (!_isLoading) return;
    _isLoading = false;
    if (_loadingMaskId != -1) {
        CommonUI::CloseUIMask(_loadingMaskId);
        _loadingMaskId = -1;
    }
    auto prefab = std::dynamic_pointer_cast<engine::Prefab>(asset);
    if (!prefab) {
        engine::Log::Write("path : " + loadedPath + " is null!");
        // A failed reload with a live panel still goes on to onLoadedCall; without a panel there
        // is nothing to hand over.
        if (!_panelGo) return;
    } else if (!_panelGo && !_panelComponent) {
        engine::GameObject* go = TolkLib::UI::TolkLibUITools::Instantiate(prefab, nullptr);
        _panelGo = engine::Ref<engine::GameObject>(go);
        LocalizationConfig::Instance().ReplaceUIString(go);
        _panelComponent = engine::Ref<engine::Component>(panelType ? panelType(go) : nullptr);
    }
    if (onLoadedCall) onLoadedCall(this, _openEvt);
}

void PanelBinder::ClosePanel(const std::shared_ptr<ModuleEvent>& evt) {
    _closeEvt = evt;
    if (_isLoading) {
        _isLoading = false;
        if (_loadingMaskId != -1) {
            CommonUI::CloseUIMask(_loadingMaskId);
            _loadingMaskId = -1;
        }
        return;
    }
    if (_panelGo) {
        // The owner's call must come before the Reset, because it reaches the object through
        // panelGo().
        if (onCloseCall) onCloseCall(this, _closeEvt);
        _panelGo.Reset();
    }
    _panelComponent.Reset();
}
