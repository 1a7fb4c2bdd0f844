#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// Keeps a background image the size of its text plus a margin.
class ImageResizeText : public engine::Component {
public:
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> text;
    int expandWidth = 0;
    int expandHeight = 0;

    void Update() override;
};
