#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

// Scales a UI rectangle against a reference resolution: by the width ratio, the height ratio, or
// (both or neither flag set) the smaller of the two.
class UIScreenScaler : public engine::Component {
public:
    engine::Ref<engine::RectTransform> rectTrans;
    int standardWidth = 720;
    int standardHeight = 1280;
    bool needUpdate = false;
    bool scaleWidth = false;
    bool scaleHeight = false;

    static float Factor(int screenWidth, int screenHeight, int standardWidth, int standardHeight,
                        bool scaleWidth, bool scaleHeight);

    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void Apply();

    bool _isInited = false;
    float _originWidth = 0.0f;
    float _originHeight = 0.0f;
};
