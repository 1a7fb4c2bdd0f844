#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// The one loading indicator behind CommonUI's masks. Shown, it first blocks input quietly
// (objFirst); after FIRST_INTERVAL seconds of continuous display it shows its second stage
// (objLast) until hidden.
class LoadingUI : public engine::Component {
public:
    // Seconds in the first stage; a template setting.
    float FIRST_INTERVAL = 1.0f;
    engine::Ref<engine::GameObject> objFirst;
    engine::Ref<engine::GameObject> objLast;
    engine::Ref<engine::Text> textContent;

    void SetContent(const std::string& content);
    // Starts the first stage, unless the indicator is already showing.
    void SetForShow();
    bool inLastStage() const { return _inLastShowTime; }

    void Update() override;
    void OnDisable() override;

private:
    void ShowStage(bool last);

    float _lastShowTime = -1.0f;
    bool _inLastShowTime = false;
};
