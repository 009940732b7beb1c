#pragma once
/// Transform: an object's pose relative to its parent, and its place in the hierarchy.

#include "platform/math/Math.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace wm {

class SceneObject;

/// Local position, rotation and scale under a parent; world pose derived on demand and kept
/// until this transform or one above it changes. Owned by its SceneObject. Children are kept in
/// sibling order.
class Transform {
public:
    explicit Transform(SceneObject& owner) : object_(&owner) {}

    SceneObject& object() const { return *object_; }

    // Local pose.
    const Vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const Vec3& p) {
        localPosition_ = p;
        poseChanged();
    }
    const Quat& localRotation() const { return localRotation_; }
    void setLocalRotation(const Quat& q) {
        localRotation_ = glm::normalize(q);
        poseChanged();
    }
    Vec3 localEulerAngles() const { return quatToEuler(localRotation_); }
    void setLocalEulerAngles(const Vec3& degrees) {
        localRotation_ = eulerToQuat(degrees);
        poseChanged();
    }
    const Vec3& localScale() const { return localScale_; }
    void setLocalScale(const Vec3& s) {
        localScale_ = s;
        poseChanged();
    }

    // World pose.
    Vec3 position() const;
    void setPosition(const Vec3& world);
    Quat rotation() const;
    void setRotation(const Quat& world);
    Vec3 eulerAngles() const { return quatToEuler(rotation()); }
    void setEulerAngles(const Vec3& degrees) { setRotation(eulerToQuat(degrees)); }
    /// World scale, ignoring any skew from rotated non-uniform parents.
    Vec3 lossyScale() const;
    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;

    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }
    Vec3 forward() const { return rotation() * kForward; }

    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;
    Vec3 transformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }

    void translate(const Vec3& worldDelta) { setPosition(position() + worldDelta); }
    /// Turns the forward axis toward a world point, keeping up close to world up.
    void lookAt(const Vec3& worldTarget, const Vec3& worldUp = kUp);

    // Hierarchy.
    Transform* parent() const { return parent_; }
    /// Moves under a new parent (nullptr: to the root of the object's scene). With
    /// keepWorldPose the world pose stays; otherwise the local pose stays.
    void setParent(Transform* newParent, bool keepWorldPose = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    /// Room for `count` children, so that adding up to that many allocates nothing.
    void reserveChildren(std::size_t count) { children_.reserve(count); }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();
    /// Descendant by path of names separated by '/', e.g. "Bip001/Bip001 Pelvis"; nullptr if none.
    Transform* find(std::string_view path) const;
    bool isChildOf(const Transform& ancestor) const;
    Transform& root();

    /// Changes whenever the world pose may have changed (this transform's local pose, one above
    /// it, or its parent). Equal numbers mean the world pose is the same as when last read.
    std::uint64_t poseVersion() const { return poseVersion_; }

private:
    friend class SceneObject;
    friend class Engine;
    void detachFromParent();
    /// Forgets the derived world pose here and below.
    void poseChanged() {
        if (cached_ != 0) invalidateTree();
    }
    void invalidateTree();
    const Mat4& worldMatrix() const;

    // Derived world pose, each part valid while its bit in cached_ is set. Deriving any part
    // derives a part of every ancestor, so a transform with something cached has ancestors with
    // something cached, and invalidation can stop at a transform that has nothing cached.
    enum : std::uint8_t { kMatrix = 1, kInverse = 2, kRotation = 4, kScale = 8, kPosition = 16 };
    mutable std::uint8_t cached_ = 0;
    mutable Mat4 worldMatrix_{1.0f};
    mutable Mat4 inverseMatrix_{1.0f};
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable Vec3 worldScale_{1, 1, 1};
    mutable Vec3 worldPosition_{0, 0, 0};
    std::uint64_t poseVersion_ = 1;

    SceneObject* object_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
};

} // namespace wm
