/*
 * Loads UI templates through GameLoader, instantiates them and hands them to the layers of the
 * UIContainer. Dialogs and alerts, and LoadUI on request, raise the loading indicator with
 * ShowUIMask and give its id back to CloseUIMask in the load callback. One indicator object serves
 * all open ids, which are kept with their texts in two parallel lists. The scene-transition mask
 * is tracked apart from these by _loading, _loadingRequested and needClose, because a close may be
 * asked for before its template has loaded.
 */
#include "game/ui/CommonUI.h"

#include <algorithm>
#include <memory>

#include "engine/assets/Prefab.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/audio/SfxUtils.h"
#include "game/config/GameLoader.h"
#include "game/config/LocalizationConfig.h"
#include "game/ui/ADConfirm.h"
#include "game/ui/AlertBox.h"
#include "game/ui/Confirm.h"
#include "game/ui/LayerManager.h"
#include "game/ui/LoadingMask.h"
#include "game/ui/LoadingUI.h"
#include "game/ui/Toast.h"
#include "game/util/TolkLibUITools.h"

using engine::GameObject;

namespace {

// May return null, so callers check the result before adding to a layer.
UIContainer* Container() {
    UIContainer* container = LayerManager::instance().uiContainer();
    if (!container) engine::Log::Write("CommonUI : no UI layers");
    return container;
}

// The template's object, built at the scene root and localised; nullptr when nothing loaded.
GameObject* Instantiate(const std::shared_ptr<engine::Asset>& asset) {
    // The cast gives null both for a failed load and for an asset that is not a prefab, so callers
    // have one case to handle.
    auto prefab = std::dynamic_pointer_cast<engine::Prefab>(asset);
    if (!prefab) return nullptr;
    return TolkLib::UI::TolkLibUITools::Instantiate(prefab, nullptr);
}

void Localise(GameObject* go) {
    LocalizationConfig::Instance().ReplaceUIString(go);
}

}  // namespace

// ---- Loading-indicator masks ----

int CommonUI::ShowUIMask(const std::string& content) {
    // Id and text are pushed as a pair: CloseUIMask relies on both lists having the same order and
    // length.
    _loadingIdList.push_back(_maskId);
    _maskContentList.push_back(content);
    // Built on first use and then only hidden and shown. The load is synchronous so that the
    // indicator can be up before the request it covers begins.
    if (!_loadingUI) {
        GameObject* go = Instantiate(GameLoader::Instance()->LoadObjectSync(std::string(LOADING_UI_PATH)));
        if (go) {
            _loadingUI = engine::Ref<LoadingUI>(go->GetComponent<LoadingUI>());
            Localise(go);
            if (UIContainer* container = Container()) container->AddLoading(go);
        }
    }
    if (LoadingUI* indicator = _loadingUI.get()) {
        indicator->gameObject()->SetActive(true);
        ShowIndicatorText();
        indicator->SetForShow();
    }
    // Returns the id pushed above and then moves on. Ids count up from 1 after a Reset, so they do
    // not meet the -1 that LoadUI uses for no mask.
    return _maskId++;
}

void CommonUI::CloseUIMask(int id) {
    // An id that is unknown or already closed leaves both lists as they are.
    auto it = std::find(_loadingIdList.begin(), _loadingIdList.end(), id);
    if (it != _loadingIdList.end()) {
        // The text goes first, because its index comes from the iterator that the next erase
        // invalidates. With ids 3, 4, 5, closing 4 removes index 1 from both lists.
        _maskContentList.erase(_maskContentList.begin() + (it - _loadingIdList.begin()));
        _loadingIdList.erase(it);
    }
    LoadingUI* indicator = _loadingUI.get();
    if (!indicator) return;
    if (_loadingIdList.empty()) {
        indicator->gameObject()->SetActive(false);
    } else {
        // If the closed request was the one whose text was showing, the next oldest takes its
        // place.
        ShowIndicatorText();
    }
}

void CommonUI::ShowIndicatorText() {
    // The front is the oldest open request, so a newer one does not change the text until those
    // before it have closed.
    if (LoadingUI* indicator = _loadingUI.get(); indicator && !_maskContentList.empty())
        indicator->SetContent(_maskContentList.front());
}

LoadingUI* CommonUI::loadingUI() {
    return _loadingUI.get();
}

// ---- Dialogs ----

void CommonUI::ShowConfirm(const std::string& title, const std::string& content, bool needMask,
                           Action onConfirm, Action onCancel, const std::string& confirmText,
                           const std::string& cancelText) {
    ShowConfirmDialog(CONFIRM_PATH, title, content, needMask, std::move(onConfirm), std::move(onCancel),
                      confirmText, cancelText);
}

void CommonUI::ShowADConfirm(const std::string& title, const std::string& content, bool needMask,
                             Action onConfirm, Action onCancel, const std::string& confirmText,
                             const std::string& cancelText) {
    ShowConfirmDialog(AD_CONFIRM_PATH, title, content, needMask, std::move(onConfirm), std::move(onCancel),
                      confirmText, cancelText);
}

void CommonUI::ShowConfirmDialog(std::string_view path, const std::string& title, const std::string& content,
                                 bool needMask, Action onConfirm, Action onCancel,
                                 const std::string& confirmText, const std::string& cancelText) {
    // Raised before the load starts, so the id is ready for the callback to capture.
    int maskId = ShowUIMask("loading...");
    GameLoader::Instance()->LoadObject(
        std::string(path), [=](std::shared_ptr<engine::Asset> asset, const std::string&) {
            GameObject* go = Instantiate(asset);
            if (go) SfxUtils::PlayUIOpen();
            // Closed before the null check, so a failed load does not leave the indicator up.
            CloseUIMask(maskId);
            if (!go) return;
            // ADConfirm is a Confirm, so one lookup serves both templates.
            if (Confirm* dialog = go->GetComponent<Confirm>()) {
                dialog->SetContent(title, content, needMask, onConfirm, onCancel);
                dialog->SetConfirmText(confirmText);
                dialog->SetCancelText(cancelText);
            }
            // Runs after the texts are set, so the caller's title, message and captions pass
            // through the replacement as well as the template's own.
            Localise(go);
            if (UIContainer* container = Container()) container->AddPopUp(go);
        });
}

void CommonUI::ShowAlert(const std::string& title, const std::string& content, Action closeCallback) {
    int maskId = ShowUIMask("loading...");
    GameLoader::Instance()->LoadObject(std::string(ALERT_PATH),
                                       [=](std::shared_ptr<engine::Asset> asset, const std::string&) {
                                           GameObject* go = Instantiate(asset);
                                           if (go) SfxUtils::PlayUIOpen();
                                           CloseUIMask(maskId);
                                           if (!go) return;
                                           if (AlertBox* alert = go->GetComponent<AlertBox>())
                                               alert->SetContent(title, content, closeCallback);
                                           Localise(go);
                                           // AlertBox takes itself out of this same layer when its
                                           // button is clicked.
                                           if (UIContainer* container = Container()) container->AddPopUp(go);
                                       });
}

void CommonUI::ShowToast(const std::string& content, float toastTimeSec, float fadeOutTime) {
    GameLoader::Instance()->LoadObject(std::string(TOAST_PATH),
                                       [=](std::shared_ptr<engine::Asset> asset, const std::string&) {
                                           GameObject* go = Instantiate(asset);
                                           if (!go) return;
                                           // Comes before StartToast, so this pass covers the
                                           // template and not the caller's message.
                                           Localise(go);
                                           // The toast joins the loading layer at its first frame.
                                           if (Toast* toast = go->GetComponent<Toast>())
                                               toast->StartToast(content, toastTimeSec, fadeOutTime);
                                       });
}

// ---- Generic template load ----

void CommonUI::LoadUI(const std::string& path, LoadCallback callback, bool needMask, bool needSfx) {
    int maskId = needMask ? ShowUIMask("loading...") : -1;
    GameLoader::Instance()->LoadObject(
        path, [=](std::shared_ptr<engine::Asset> asset, const std::string& loadedPath) {
            auto prefab = std::dynamic_pointer_cast<engine::Prefab>(asset);
            if (!prefab) {
                // The failure path returns early and has to close its own mask.
                if (maskId != -1) CloseUIMask(maskId);
                engine::Log::Write("LoadUI : " + loadedPath + " is null!");
                return;
            }
            if (needSfx) SfxUtils::PlayUIOpen();
            GameObject* go = Instantiate(asset);
            Localise(go);
            if (maskId != -1) CloseUIMask(maskId);
            // The object is handed over at the scene root; putting it into a layer is left to the
            // callback.
            if (callback) callback(go);
        });
}

// ---- Scene-transition mask ----

void CommonUI::ShowLoadingScene(const std::string& firstContent, Action fadeInCallback) {
    // One mask at a time, counting one that is still loading.
    if (loading() || _loadingRequested) return;
    // Drops a close request left from earlier, which would otherwise shut the new mask as soon as
    // it loaded.
    needClose = false;
    // Set before the load, because the callback clears it; set afterwards, it would stay on if the
    // callback ran inside LoadObject.
    _loadingRequested = true;
    GameLoader::Instance()->LoadObject(std::string(LOADING_MASK_PATH),
                                       [=](std::shared_ptr<engine::Asset> asset, const std::string&) {
                                           // Cleared ahead of the early returns, so a failed load
                                           // does not block the next request.
                                           _loadingRequested = false;
                                           GameObject* go = Instantiate(asset);
                                           if (!go) return;
                                           LoadingMask* mask = go->GetComponent<LoadingMask>();
                                           if (mask) mask->SetContent(firstContent);
                                           if (UIContainer* container = Container())
                                               container->AddLoading(go);
                                           Localise(go);
                                           _loading = engine::Ref<LoadingMask>(mask);
                                           if (!mask) return;
                                           mask->SetFadeInCallback(fadeInCallback);
                                           // Carries out a CloseLoading that arrived during the
                                           // load. It comes last, once the mask is in its layer
                                           // and has its fade-in callback.
                                           if (needClose) {
                                               needClose = false;
                                               mask->CloseLoading(nullptr);
                                           }
                                       });
}

void CommonUI::CloseLoading(Action callback) {
    if (LoadingMask* mask = loading()) {
        mask->CloseLoading(std::move(callback));
        return;
    }
    // With no live mask the wish is only noted, for the load callback in ShowLoadingScene to find.
    needClose = true;
}

LoadingMask* CommonUI::loading() {
    LoadingMask* mask = _loading.get();
    // A mask being destroyed counts as gone.
    return mask && !mask->isDestroyPending() && !mask->gameObject()->isDestroyPending() ? mask : nullptr;
}

// ---- Queries and the store page ----

void CommonUI::ShowRate() {
    engine::Application::OpenURL(std::string(RATE_URL));
}

bool CommonUI::HasUILoading(const std::string& ignoreStr) {
    return GameLoader::Instance()->HasStartWithLoadingPath("UI/", ignoreStr);
}

bool CommonUI::HasUIInPopUp() {
    // Asks LayerManager directly, so a query made before the layers exist answers false without
    // the log line of Container.
    UIContainer* container = LayerManager::instance().uiContainer();
    GameObject* layer = container ? container->GetPopUpLayer() : nullptr;
    return layer && layer->transform()->childCount() > 0;
}

// Forgets the indicator and the mask along with the counters. Both lists are cleared together to
// keep their indices matched, and the next ShowUIMask builds a fresh indicator.
void CommonUI::Reset() {
    _maskId = 1;
    _loadingIdList.clear();
    _maskContentList.clear();
    _loadingUI.Reset();
    _loading.Reset();
    _loadingRequested = false;
    needClose = false;
}
