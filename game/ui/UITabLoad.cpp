/*
 * Switches between tabs and loads each tab's content on demand. SetCurrentIndex stores the index,
 * then runs Init and Refresh; Refresh updates the buttons, images and loaded contents and requests
 * content that is missing, which OnTabLoaded later instantiates under the anchor. OnTabChanged
 * does not wait for that load, so GetCurrentObject may still return nullptr inside it.
 */
#include "game/ui/UITabLoad.h"

#include <memory>

#include "engine/assets/Prefab.h"
#include "game/config/GameLoader.h"
#include "game/config/LocalizationConfig.h"
#include "game/util/TolkLibUITools.h"

void UITabLoad::Start() {
    Init();
}

void UITabLoad::Init() {
    if (_isInited) return;
    // Set before the work, because SetCurrentIndex below calls Init again. It also keeps the click
    // listeners from being added twice.
    _isInited = true;
    if (!anchor || buttons.size() != imageObjs.size()) return;
    for (size_t i = 0; i < buttons.size(); ++i) {
        engine::Button* button = buttons[i].get();
        if (!button) continue;
        engine::Ref<UITabLoad> self(this);
        int index = int(i);
        button->onClick.AddListener([self, index] {
            UITabLoad* tabs = self.get();
            if (tabs && (!tabs->OnValidHandle || tabs->OnValidHandle(index))) tabs->SetCurrentIndex(index);
        });
    }
    // A tab selected before Start is kept; tab 0 is only the default for a group nobody has
    // touched.
    if (_currentIndex == -1) SetCurrentIndex(0);
}

void UITabLoad::SetCurrentIndex(int index) {
    if (index == _currentIndex) return;
    // Must precede Init, which would otherwise still see -1 and select tab 0 first.
    _currentIndex = index;
    Init();
    Refresh();
}

engine::GameObject* UITabLoad::GetCurrentObject() const {
    auto it = _tabContents.find(_currentIndex);
    return it == _tabContents.end() ? nullptr : it->second.get();
}

void UITabLoad::Refresh() {
    for (size_t i = 0; i < buttons.size(); ++i) {
        bool current = int(i) == _currentIndex;
        if (engine::Button* button = buttons[i].get()) button->gameObject()->SetActive(!current);
        if (i < imageObjs.size())
            if (engine::GameObject* image = imageObjs[i].get()) image->SetActive(current);
    }
    for (const auto& [index, ref] : _tabContents)
        if (engine::GameObject* content = ref.get()) content->SetActive(index == _currentIndex);

    int index = _currentIndex;
    bool hasPath = index >= 0 && index < int(loadPaths.size()) && !loadPaths[size_t(index)].empty();
    // The presence of the key blocks a second request, not its value, so a load that yielded no
    // prefab is not repeated on the next selection.
    if (hasPath && !_tabContents.count(index) && !_tabIsLoading.count(index)) {
        _tabIsLoading[index] = true;
        engine::Ref<UITabLoad> self(this);
        GameLoader::Instance()->LoadObject(
            loadPaths[size_t(index)],
            [self, index](std::shared_ptr<engine::Asset> asset, const std::string&) {
                if (UITabLoad* tabs = self.get()) tabs->OnTabLoaded(index, asset);
            });
    }
    if (OnTabChanged) OnTabChanged(this);
}

void UITabLoad::OnTabLoaded(int index, const std::shared_ptr<engine::Asset>& asset) {
    _tabIsLoading[index] = false;
    auto prefab = std::dynamic_pointer_cast<engine::Prefab>(asset);
    engine::Transform* parent = anchor.get();
    if (!prefab || !parent) return;
    engine::GameObject* content = TolkLib::UI::TolkLibUITools::Instantiate(prefab, parent->gameObject());
    _tabContents[index] = engine::Ref<engine::GameObject>(content);
    // The selection may have moved on during the load, so the content shows only if its tab is
    // still the current one.
    content->SetActive(index == _currentIndex);
    LocalizationConfig::Instance().ReplaceUIString(content);
}
