#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class LoadingMask;
class LoadingUI;

// The ready-made UI every feature uses: stacked loading-indicator masks with integer ids, the
// scene-transition mask, confirm, advert-confirm and alert dialogs, the toast, and the generic
// template load. Templates load asynchronously, so a dialog appears a frame or more after it is
// asked for; a mask covers the wait. Main thread only.
class CommonUI {
public:
    using Action = std::function<void()>;
    using LoadCallback = std::function<void(engine::GameObject* go)>;

    static constexpr std::string_view CONFIRM_PATH = "UI/Common/Confirm";
    static constexpr std::string_view ALERT_PATH = "UI/Common/Alert";
    static constexpr std::string_view AD_CONFIRM_PATH = "UI/Common/ADConfirm";
    static constexpr std::string_view TOAST_PATH = "UI/Common/Toast";
    static constexpr std::string_view LOADING_MASK_PATH = "UI/loading/LoadingMaskUI";
    static constexpr std::string_view LOADING_UI_PATH = "UI/loading/LoadingUI";
    // The game's store page, a setting of the build.
    static constexpr std::string_view RATE_URL = "https://apps.pinboard.game/rate";

    // Opens a mask and returns its id (1, 2, ... ; never reused). The indicator shows the text of
    // the oldest open mask.
    static int ShowUIMask(const std::string& content);
    // An id that is not open removes nothing.
    static void CloseUIMask(int id);

    // Actions may be empty; empty texts keep the template's button labels. A dialog answers once:
    // its button disposes of it, then runs the action.
    static void ShowConfirm(const std::string& title, const std::string& content, bool needMask,
                            Action onConfirm, Action onCancel, const std::string& confirmText = "",
                            const std::string& cancelText = "");
    // The confirmation shown before a reward video.
    static void ShowADConfirm(const std::string& title, const std::string& content, bool needMask,
                              Action onConfirm, Action onCancel, const std::string& confirmText = "",
                              const std::string& cancelText = "");
    static void ShowAlert(const std::string& title, const std::string& content, Action closeCallback);
    // Shown for toastTimeSec, then fades out over fadeOutTime and removes itself.
    static void ShowToast(const std::string& content, float toastTimeSec, float fadeOutTime);

    // Loads and instantiates any template, localised, into no layer: the callback places it. A
    // missing template logs its path and never calls back.
    static void LoadUI(const std::string& path, LoadCallback callback, bool needMask, bool needSfx);

    // Covers the screen for a scene change; fadeInCallback runs once it is covered. Does nothing
    // while a transition mask exists.
    static void ShowLoadingScene(const std::string& firstContent, Action fadeInCallback);
    // Plays the mask's closing and runs callback when it is gone. Asked before the mask has
    // loaded, the mask closes as soon as it appears and the callback is dropped.
    static void CloseLoading(Action callback);

    // Opens the store page.
    static void ShowRate();
    // Whether a template below "UI/" is being loaded, not counting paths containing ignoreStr.
    static bool HasUILoading(const std::string& ignoreStr);
    // Whether the pop-up layer has any child.
    static bool HasUIInPopUp();

    // Open mask ids, oldest first (inspection).
    static const std::vector<int>& loadingIds() { return _loadingIdList; }
    // The loading indicator, nullptr before the first mask.
    static LoadingUI* loadingUI();
    // The current transition mask, nullptr when there is none.
    static LoadingMask* loading();

    // A close was asked for before the transition mask had loaded.
    static inline bool needClose = false;

    // Back to the state of a new run: no masks, ids from 1 (tests start a fresh engine each).
    static void Reset();

private:
    static void ShowConfirmDialog(std::string_view path, const std::string& title, const std::string& content,
                                  bool needMask, Action onConfirm, Action onCancel,
                                  const std::string& confirmText, const std::string& cancelText);
    static void ShowIndicatorText();

    static inline int _maskId = 1;
    static inline std::vector<int> _loadingIdList;
    static inline std::vector<std::string> _maskContentList;
    static inline engine::Ref<LoadingUI> _loadingUI;
    static inline engine::Ref<LoadingMask> _loading;
    // The transition template has been asked for and has not arrived yet.
    static inline bool _loadingRequested = false;
};
