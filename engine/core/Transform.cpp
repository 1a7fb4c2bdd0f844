/*
 * Moves objects around the hierarchy and converts between local and world values. The owning
 * pointer of an object sits in its parent's _children or, for a root, in the scene's _roots;
 * Siblings picks the list, and reparenting or reordering moves that pointer. World x and y come
 * from the matrix cached by UpdatedWorld, while depth, angle and scale are gathered up the chain
 * on each call. Setters write only local fields, and outside a still pass the cache notices the
 * change at the next read.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

std::vector<std::unique_ptr<GameObject>>& Transform::Siblings() const {
    GameObject* go = gameObject();
    return go->_parent ? go->_parent->_children : go->_scene->_roots;
}

void Transform::SetSceneOfSubtree(GameObject* gameObject, Scene* scene) {
    gameObject->_scene = scene;
    for (auto& child : gameObject->_children) SetSceneOfSubtree(child.get(), scene);
}

Transform* Transform::parent() const {
    GameObject* p = gameObject()->_parent;
    return p ? p->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* go = gameObject();
    GameObject* newParentObject = newParent ? newParent->gameObject() : nullptr;
    if (newParentObject == go->_parent) return;
    if (newParent && newParent->IsChildOf(this)) {
        Log::Write("SetParent refused: " + go->name + " cannot be a child of itself or its descendant");
        return;
    }
    // Read before the move, because these values depend on the old chain of parents.
    Vec3 worldPos = position();
    float worldAngle = eulerAngleZ();
    Vec3 worldScale = lossyScale();
    bool wasActive = go->activeInHierarchy();

    auto& from = Siblings();
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == go; });
    // Taken out of the slot first, so the erase does not free the object.
    std::unique_ptr<GameObject> owned = std::move(*it);
    from.erase(it);

    go->_parent = newParentObject;
    GameObject::HierarchyChanged();
    if (newParentObject) {
        SetSceneOfSubtree(go, newParentObject->_scene);
        newParentObject->_children.push_back(std::move(owned));
    } else {
        // go keeps its scene, so an unparented object lands at the end of that scene's roots.
        go->_scene->_roots.push_back(std::move(owned));
    }

    if (worldPositionStays) {
        Vec3 parentScale = newParent ? newParent->lossyScale() : Vec3::one();
        // World scale 2 under a parent of world scale 4 gives local scale 0.5. Where the parent's
        // scale is 0, the world scale is used as the local one instead of dividing.
        auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
        localScale = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                      localScale.z};
        SetEulerAngleZ(worldAngle);
        SetPosition(worldPos);
    }
    // The new parents may change whether go is active in the hierarchy, so the state from before
    // the move is passed along.
    Lifecycle::OnActivationChanged(go, wasActive);
}

int Transform::GetSiblingIndex() const {
    auto& list = Siblings();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == gameObject()) return int(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto& list = Siblings();
    int from = GetSiblingIndex();
    int to = std::clamp(index, 0, int(list.size()) - 1);
    if (from == to) return;
    std::unique_ptr<GameObject> owned = std::move(list[from]);
    list.erase(list.begin() + from);
    // The index is the place after the move: taking a from 0 to 2 in a, b, c first leaves b, c and
    // then gives b, c, a.
    list.insert(list.begin() + to, std::move(owned));
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(int(Siblings().size()) - 1);
}

void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    // An empty path gives this transform, and "a/" means the same as "a". Among children of the
    // same name the first one not being destroyed is taken, with no return to a later one if the
    // rest of the path fails.
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto& child : current->gameObject()->_children)
            if (child->name == head && !child->isDestroyPending()) {
                next = child->transform();
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == ancestor) return true;
    return false;
}

Matrix3x3 Transform::localMatrix() const {
    return Matrix3x3::TRS(localPosition.xy(), localEulerAngles.z, localScale.xy());
}

const Transform::WorldCache& Transform::UpdatedWorld() const {
    if (_stillDepth > 0) {
        if (_world.checkedIn == _stillPass) return _world;
        _world.checkedIn = _stillPass;
    }
    const Transform* p = parent();
    const WorldCache* above = p ? &p->UpdatedWorld() : nullptr;
    // Must run before inputs is filled, since it may move localPosition. The recursion above has
    // already brought the parent's rectangle up to date.
    _world.rect = LayoutLocal(above ? above->rect : Rect{});
    const float inputs[5] = {localPosition.x, localPosition.y, localEulerAngles.z, localScale.x, localScale.y};
    const std::uint64_t parentStamp = above ? above->stamp : 0;
    // The matrix is reused only if the parent, its stamp and the local values all match. If a
    // parent goes from stamp 7 to 12, a child that stored 7 rebuilds and takes a new stamp, which
    // passes the change further down. Comparing bits makes 0 and -0 differ, at the cost of one
    // extra rebuild.
    if (_world.stamp != 0 && _world.parent == p && _world.parentStamp == parentStamp &&
        std::memcmp(_world.inputs, inputs, sizeof inputs) == 0)
        return _world;
    std::memcpy(_world.inputs, inputs, sizeof inputs);
    _world.parent = p;
    _world.parentStamp = parentStamp;
    // The counter is shared by all transforms and is raised before use, so 0 stays free to mean no
    // parent or not yet computed.
    _world.stamp = ++_lastStamp;
    _world.world = above ? above->world * localMatrix() : localMatrix();
    return _world;
}

Matrix3x3 Transform::localToWorldMatrix() const {
    return UpdatedWorld().world;
}

Matrix3x3 Transform::worldToLocalMatrix() const {
    return localToWorldMatrix().Inverse();
}

// Depth is a plain sum, untouched by rotation or scale. A null transform gives 0, which
// SetPosition relies on for roots.
static float WorldZ(const Transform* t) {
    float z = 0.0f;
    for (; t; t = t->parent()) z += t->localPosition.z;
    return z;
}

Vec3 Transform::position() const {
    Vec2 p = localToWorldMatrix().MultiplyPoint({0.0f, 0.0f});
    return {p.x, p.y, WorldZ(this)};
}

void Transform::SetPosition(Vec3 worldPosition) {
    Transform* p = parent();
    // Under an unrotated parent at x 10 with scale 2, world x 14 becomes local x 2.
    Vec2 local = p ? p->worldToLocalMatrix().MultiplyPoint(worldPosition.xy()) : worldPosition.xy();
    localPosition = {local.x, local.y, worldPosition.z - WorldZ(p)};
}

// The sum is not wrapped: 350 under a parent at 20 gives 370.
float Transform::eulerAngleZ() const {
    float angle = 0.0f;
    for (const Transform* t = this; t; t = t->parent()) angle += t->localEulerAngles.z;
    return angle;
}

void Transform::SetEulerAngleZ(float worldDegrees) {
    Transform* p = parent();
    localEulerAngles.z = worldDegrees - (p ? p->eulerAngleZ() : 0.0f);
}

// A product of local scales that ignores rotation, so under a rotated parent with unequal x and y
// scale it only approximates the matrix.
Vec3 Transform::lossyScale() const {
    Vec3 s = Vec3::one();
    for (const Transform* t = this; t; t = t->parent()) s = Vec3::Scale(s, t->localScale);
    return s;
}

Vec3 Transform::TransformPoint(Vec3 localPoint) const {
    Vec2 p = localToWorldMatrix().MultiplyPoint(localPoint.xy());
    return {p.x, p.y, localPoint.z + WorldZ(this)};
}

Vec3 Transform::InverseTransformPoint(Vec3 worldPoint) const {
    Vec2 p = worldToLocalMatrix().MultiplyPoint(worldPoint.xy());
    return {p.x, p.y, worldPoint.z - WorldZ(this)};
}

Vec3 Transform::TransformVector(Vec3 localVector) const {
    Vec2 v = localToWorldMatrix().MultiplyVector(localVector.xy());
    // z passes through unchanged, whereas TransformPoint adds the chain's depth.
    return {v.x, v.y, localVector.z};
}

Vec3 Transform::InverseTransformVector(Vec3 worldVector) const {
    Vec2 v = worldToLocalMatrix().MultiplyVector(worldVector.xy());
    return {v.x, v.y, worldVector.z};
}

void Transform::Translate(Vec3 delta) {
    SetPosition(position() + delta);
}

}  // namespace engine
