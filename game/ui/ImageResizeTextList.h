#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// Keeps a background image the size of a row (isHorizon) or column of texts plus a margin.
class ImageResizeTextList : public engine::Component {
public:
    engine::Ref<engine::Image> image;
    std::vector<engine::Ref<engine::Text>> textList;
    bool isHorizon = true;
    bool needUpdate = true;
    int expandWidth = 0;
    int expandHeight = 0;

    void Start() override;
    void Update() override;

private:
    void Resize();
};
