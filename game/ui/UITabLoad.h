#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"

// Tabs whose contents are templates loaded on their first selection and kept. Button i selects
// tab i; the selected tab's button is hidden and its image object shown in its place.
// Without an anchor, or with a different number of image objects and buttons, the group stays
// inert.
class UITabLoad : public engine::Component {
public:
    std::vector<engine::Ref<engine::Button>> buttons;
    std::vector<engine::Ref<engine::GameObject>> imageObjs;
    // One per tab; may be shorter than the buttons or hold empty entries (tabs without content).
    std::vector<std::string> loadPaths;
    engine::Ref<engine::Transform> anchor;

    // Whether a click may select the tab; none lets every click through.
    std::function<bool(int index)> OnValidHandle;
    std::function<void(UITabLoad* tabs)> OnTabChanged;

    int CurrentIndex() const { return _currentIndex; }
    // Selects the tab (nothing happens when it is already selected).
    void SetCurrentIndex(int index);
    // The current tab's loaded content, or nullptr.
    engine::GameObject* GetCurrentObject() const;

    void Start() override;

private:
    void Init();
    void Refresh();
    void OnTabLoaded(int index, const std::shared_ptr<engine::Asset>& asset);

    int _currentIndex = -1;
    std::map<int, engine::Ref<engine::GameObject>> _tabContents;
    // Present once requested; true while the load is outstanding.
    std::map<int, bool> _tabIsLoading;
    bool _isInited = false;
};
