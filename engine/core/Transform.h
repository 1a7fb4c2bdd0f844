#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Matrix3x3.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec3.h"

namespace engine {

class Scene;

// Position, rotation and scale of a GameObject relative to its parent. Every GameObject has
// exactly one (a RectTransform in UI). The hierarchy lives here: children in sibling order.
// 2D: x/y position and scale form the matrix, z rotation is the angle; z position is carried
// along additively (depth) and z scale is ignored.
class Transform : public Component {
public:
    Transform() = default;

    Vec3 localPosition{};
    Vec3 localEulerAngles{};  // degrees; z is the 2D rotation
    Vec3 localScale{1.0f, 1.0f, 1.0f};

    Transform* parent() const;
    // Reparents (nullptr makes it a root of its scene). With worldPositionStays the world
    // position, angle and scale are kept; otherwise the local values are. Refuses (with a log
    // line) to parent under itself or a descendant.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    // Inline (defined below): the UI and lifecycle walks call them for every element.
    inline int childCount() const;
    inline Transform* GetChild(int index) const;  // nullptr when out of range
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);  // clamped
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Descendant by path of child names, "a/b/c"; nullptr when any step is missing.
    Transform* Find(std::string_view path) const;
    Transform* root() const;
    bool IsChildOf(const Transform* ancestor) const;  // true for itself too

    // World <- local space. Kept between calls: each level of the chain compares the local
    // values it was built from with the current ones, so only what moved is worked out again.
    Matrix3x3 localToWorldMatrix() const;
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

    // True for a RectTransform: a cheap test for the UI's hot paths.
    bool isRect() const { return _isRect; }

    // While one exists nothing may move (a drawing or hit-testing pass): each transform's world
    // matrix is checked against its chain once, then trusted for the rest of the pass.
    class StillPass {
    public:
        StillPass() {
            if (_stillDepth++ == 0) ++_stillPass;
        }
        ~StillPass() { --_stillDepth; }
        StillPass(const StillPass&) = delete;
        StillPass& operator=(const StillPass&) = delete;
    };

protected:
    explicit Transform(bool isRect) : _isRect(isRect) {}
    // LayoutLocal's rectangle when it was worked out in the current still pass, else nullptr.
    const Rect* checkedRect() const { return _stillDepth > 0 && _world.checkedIn == _stillPass ? &_world.rect : nullptr; }
    // Runs on the way down the chain, parents first, each time the world matrix is asked for,
    // and may move localPosition (a RectTransform's anchors). Returns this transform's
    // rectangle, given the parent's (a plain Transform has none).
    virtual Rect LayoutLocal(const Rect& parentRect) const {
        (void)parentRect;
        return {};
    }

private:
    struct WorldCache {
        float inputs[5] = {};  // localPosition x, y, angle z, localScale x, y: as bits, not values
        const Transform* parent = nullptr;
        std::uint64_t parentStamp = 0;
        std::uint64_t stamp = 0;  // unique to each computed matrix; 0 before the first
        std::uint64_t checkedIn = 0;  // the still pass it was last checked in
        Matrix3x3 world;
        Rect rect;  // LayoutLocal's
    };
    // The cache brought up to date with the chain above.
    const WorldCache& UpdatedWorld() const;
    Matrix3x3 localMatrix() const;

    bool _isRect = false;
    mutable WorldCache _world;
    static inline std::uint64_t _lastStamp = 0;
    static inline int _stillDepth = 0;
    static inline std::uint64_t _stillPass = 0;

    std::vector<std::unique_ptr<GameObject>>& Siblings() const;
    static void SetSceneOfSubtree(GameObject* gameObject, Scene* scene);
};

inline int Transform::childCount() const {
    return int(gameObject()->_children.size());
}

inline Transform* Transform::GetChild(int index) const {
    auto& children = gameObject()->_children;
    return index >= 0 && index < int(children.size()) ? children[index]->transform() : nullptr;
}

}  // namespace engine
