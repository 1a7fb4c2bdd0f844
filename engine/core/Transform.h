#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Matrix3x3.h"
#include "engine/core/Vec3.h"

namespace engine {

class Scene;

// Position, rotation and scale of a GameObject relative to its parent. Every GameObject has
// exactly one (a RectTransform in UI). The hierarchy lives here: children in sibling order.
// 2D: x/y position and scale form the matrix, z rotation is the angle; z position is carried
// along additively (depth) and z scale is ignored.
class Transform : public Component {
public:
    Vec3 localPosition{};
    Vec3 localEulerAngles{};  // degrees; z is the 2D rotation
    Vec3 localScale{1.0f, 1.0f, 1.0f};

    Transform* parent() const;
    // Reparents (nullptr makes it a root of its scene). With worldPositionStays the world
    // position, angle and scale are kept; otherwise the local values are. Refuses (with a log
    // line) to parent under itself or a descendant.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    int childCount() const;
    Transform* GetChild(int index) const;  // nullptr when out of range
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);  // clamped
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Descendant by path of child names, "a/b/c"; nullptr when any step is missing.
    Transform* Find(std::string_view path) const;
    Transform* root() const;
    bool IsChildOf(const Transform* ancestor) const;  // true for itself too

    // Parent space <- local space. Virtual so RectTransform can add its pivot and anchors.
    virtual Matrix3x3 localMatrix() const;
    Matrix3x3 localToWorldMatrix() const;
    // Siblings share their parent's world matrix: while nothing moves, a run of them can work
    // it out once. A cache is only valid as long as no transform changes.
    struct ParentCache {
        const Transform* parent = nullptr;
        Matrix3x3 parentWorld;
    };
    Matrix3x3 localToWorldMatrix(ParentCache& cache) const;
    Matrix3x3 worldToLocalMatrix() const;

    Vec3 position() const;
    void SetPosition(Vec3 worldPosition);
    // World z angle in degrees (sum of the chain's z angles).
    float eulerAngleZ() const;
    void SetEulerAngleZ(float worldDegrees);
    Vec3 lossyScale() const;

    Vec3 TransformPoint(Vec3 localPoint) const;
    Vec3 InverseTransformPoint(Vec3 worldPoint) const;
    Vec3 TransformVector(Vec3 localVector) const;
    Vec3 InverseTransformVector(Vec3 worldVector) const;
    void Translate(Vec3 delta);  // in world space

private:
    std::vector<std::unique_ptr<GameObject>>& Siblings() const;
    static void SetSceneOfSubtree(GameObject* gameObject, Scene* scene);
};

}  // namespace engine
