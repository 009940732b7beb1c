#pragma once
/// Transform: an object's pose relative to its parent, and its place in the hierarchy.

#include "platform/math/Math.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace wm {

class SceneObject;
class Transform;

/// Hears the moments a transform's world pose may change: each time its poseVersion moves. A
/// watcher that keeps its own list of what moved need not look at what did not.
class PoseWatcher {
public:
    PoseWatcher() = default;
    PoseWatcher(const PoseWatcher&) = delete;
    PoseWatcher& operator=(const PoseWatcher&) = delete;

    /// Called inside the change: it must not read or change any transform.
    virtual void poseMoved() = 0;
    /// The transform it watches, or nullptr.
    Transform* watched() const { return watched_; }

protected:
    /// A watcher still watching when it dies is a fault: unwatch it first.
    virtual ~PoseWatcher() = default;

private:
    friend class Transform;
    Transform* watched_ = nullptr;
    PoseWatcher* nextWatcher_ = nullptr;
};

/// Local position, rotation and scale under a parent; world pose derived on demand and kept
/// until this transform or one above it changes. Owned by its SceneObject. Children are kept in
/// sibling order.
class Transform {
public:
    explicit Transform(SceneObject& owner) : object_(&owner) {}
    /// Its watchers watch nothing after.
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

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
        poseChanged(kTurnKeeps);
    }
    Vec3 localEulerAngles() const { return quatToEuler(localRotation_); }
    void setLocalEulerAngles(const Vec3& degrees) {
        localRotation_ = eulerToQuat(degrees);
        poseChanged(kTurnKeeps);
    }
    const Vec3& localScale() const { return localScale_; }
    void setLocalScale(const Vec3& s) {
        localScale_ = s;
        poseChanged(kScalingKeeps);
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
    /// Starts telling `watcher` of every move of poseVersion (it may watch one transform at a
    /// time: watching another stops the first).
    void watch(PoseWatcher& watcher);
    /// Stops telling `watcher`; nothing when it does not watch this transform.
    void unwatch(PoseWatcher& watcher);

private:
    friend class SceneObject;
    friend class Engine;
    void detachFromParent();
    // Derived world pose, each part valid while its bit in cached_ is set. Deriving any part
    // derives a part of every ancestor, so a transform with something cached has ancestors with
    // something cached, and invalidation can stop at a transform that has nothing cached.
    enum : std::uint8_t { kMatrix = 1, kInverse = 2, kRotation = 4, kScale = 8, kPosition = 16 };
    /// What of its own derived pose a transform keeps when only its own rotation changes (its
    /// world position and scale come from its parent and its local position and scale), and
    /// when only its own scale changes. Everything below it is forgotten all the same.
    static constexpr std::uint8_t kTurnKeeps = kPosition | kScale;
    static constexpr std::uint8_t kScalingKeeps = kPosition | kRotation;

    /// Forgets the derived world pose here and below, here all but the parts in `keep`.
    void poseChanged(std::uint8_t keep = 0) {
        if (cached_ != 0) invalidateTree(keep);
    }
    void invalidateTree(std::uint8_t keep = 0);
    const Mat4& worldMatrix() const;

    mutable std::uint8_t cached_ = 0;
    mutable Mat4 worldMatrix_{1.0f};
    mutable Mat4 inverseMatrix_{1.0f};
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable Vec3 worldScale_{1, 1, 1};
    mutable Vec3 worldPosition_{0, 0, 0};
    std::uint64_t poseVersion_ = 1;
    PoseWatcher* watchers_ = nullptr;

    SceneObject* object_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
};

} // namespace wm
