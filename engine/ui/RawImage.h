#pragma once

#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Shows a texture (or the part of it in uvRect, u right and v up) stretched over its rectangle.
class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    Rect uvRect{0, 0, 1, 1};

    void SetNativeSize();

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    Texture* mainTexture() const override { return texture.get(); }
    float texelsPerUnit() const override;
    bool InputsChanged() override;

private:
    std::shared_ptr<Texture> _builtTexture;
    Rect _builtUv;
};

}  // namespace engine
