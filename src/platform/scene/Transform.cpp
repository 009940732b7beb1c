/*
 * Derives the world pose from the local pose on demand, caches each part under its own bit, and
 * edits the hierarchy. Reading a part also fills the part of the parent it depends on, and so on
 * upward. A setter writes the local value and then calls poseChanged, which clears cached parts
 * here and below, moves poseVersion and tells the watchers. World values are first converted
 * through the parent. Parent links and child lists must change together, with root objects held in
 * their scene's list instead.
 */
#include "platform/scene/Transform.h"

#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace wm {

void Transform::invalidateTree(std::uint8_t keep) {
    // With all five parts cached (31), a turn keeps 24, position and scale. Children are called
    // with keep 0, since a turn of their parent moves them.
    cached_ &= keep;
    ++poseVersion_;
    for (PoseWatcher* w = watchers_; w; w = w->nextWatcher_)
        w->poseMoved();
    for (Transform* child : children_) {
        if (child->cached_ != 0) child->invalidateTree();
    }
}

Transform::~Transform() {
    while (watchers_)
        unwatch(*watchers_);
}

void Transform::watch(PoseWatcher& watcher) {
    if (watcher.watched_ == this) return;
    // A watcher has a single next link, so it must leave its old list before joining this one.
    if (watcher.watched_) watcher.watched_->unwatch(watcher);
    watcher.watched_ = this;
    watcher.nextWatcher_ = watchers_;
    watchers_ = &watcher;
}

void Transform::unwatch(PoseWatcher& watcher) {
    if (watcher.watched_ != this) return;
    // Walking the links rather than the nodes lets the head be removed like any other entry.
    for (PoseWatcher** link = &watchers_; *link; link = &(*link)->nextWatcher_) {
        if (*link == &watcher) {
            *link = watcher.nextWatcher_;
            break;
        }
    }
    watcher.watched_ = nullptr;
    watcher.nextWatcher_ = nullptr;
}

const Mat4& Transform::worldMatrix() const {
    if (!(cached_ & kMatrix)) {
        // Applied right to left: scale, then rotation, then translation, and the parent's matrix
        // last.
        const Mat4 m = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                       glm::scale(Mat4(1.0f), localScale_);
        worldMatrix_ = parent_ ? parent_->worldMatrix() * m : m;
        cached_ |= kMatrix;
    }
    return worldMatrix_;
}

Mat4 Transform::localToWorldMatrix() const {
    return worldMatrix();
}

Mat4 Transform::worldToLocalMatrix() const {
    if (!(cached_ & kInverse)) {
        inverseMatrix_ = glm::inverse(worldMatrix());
        cached_ |= kInverse;
    }
    return inverseMatrix_;
}

Vec3 Transform::position() const {
    if (!(cached_ & kPosition)) {
        worldPosition_ = parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
        cached_ |= kPosition;
    }
    return worldPosition_;
}

void Transform::setPosition(const Vec3& world) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
    poseChanged();
}

Quat Transform::rotation() const {
    if (!(cached_ & kRotation)) {
        worldRotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
        cached_ |= kRotation;
    }
    return worldRotation_;
}

void Transform::setRotation(const Quat& world) {
    // The parent's inverse cancels its turn, so that parent times local gives back the requested
    // world rotation.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * world : world);
    poseChanged(kTurnKeeps);
}

Vec3 Transform::lossyScale() const {
    if (!(cached_ & kScale)) {
        worldScale_ = parent_ ? parent_->lossyScale() * localScale_ : localScale_;
        cached_ |= kScale;
    }
    return worldScale_;
}

Vec3 Transform::transformPoint(const Vec3& local) const {
    return Vec3(worldMatrix() * Vec4(local, 1.0f));
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    return Vec3(worldToLocalMatrix() * Vec4(world, 1.0f));
}

void Transform::lookAt(const Vec3& worldTarget, const Vec3& worldUp) {
    const Vec3 dir = worldTarget - position();
    // A target at the transform's own position gives no direction, so the rotation stays.
    if (glm::length(dir) > kEpsilon) setRotation(lookRotation(dir, worldUp));
}

void Transform::detachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    poseChanged();
}

void Transform::setParent(Transform* newParent, bool keepWorldPose) {
    if (newParent == parent_) return;
    // Refuse cycles: an object cannot become a child of its own descendant.
    if (newParent && (newParent == this || newParent->isChildOf(*this))) return;
    // The world pose is read before any link changes, because it depends on the old parent.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    const bool wasActive = object_->activeInHierarchy();
    if (parent_) {
        detachFromParent();
    } else {
        // Must come before adoptScene, as the root list is found through the current scene.
        object_->removeFromRoots();
    }
    parent_ = newParent;
    // Needed for a former root, which did not go through detachFromParent.
    poseChanged();
    if (parent_) {
        parent_->children_.push_back(this);
    } else {
        object_->addToRoots();
    }
    object_->adoptScene(parent_ ? parent_->object().scene() : object_->scene());
    if (keepWorldPose) {
        setPosition(worldPos);
        setRotation(worldRot);
        const Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1);
        // Dividing undoes the parent's scale: world 6 under parent 2 gives local 3. A zero parent
        // scale cannot be undone, so the world value is stored as it is.
        setLocalScale(Vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                           parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                           parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z));
    }
    // Runs last, so that enable and disable callbacks see the finished hierarchy and pose.
    object_->hierarchyActiveChanged(wasActive);
}

Transform* Transform::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::siblingIndex() const {
    if (!parent_) return object_->rootIndex();
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) {
        object_->setRootIndex(index);
        return;
    }
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // The index counts places without this transform: of 3 siblings, removal leaves 2, so the huge
    // index from setAsLastSibling becomes 2, the end.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::setAsLastSibling() {
    setSiblingIndex(1 << 30);
}

Transform* Transform::find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Empty parts are skipped, so "a//b" finds the same as "a/b"; an empty path returns this
        // transform.
        if (name.empty()) continue;
        const Transform* next = nullptr;
        for (const Transform* c : current->children_) {
            if (c->object().name() == name) {
                // The first child with the name is taken; later siblings of the same name are not
                // tried if the rest of the path fails.
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* p = parent_; p; p = p->parent_) {
        if (p == &ancestor) return true;
    }
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

} // namespace wm
