/*
 * Adds components to an object, carries active-state changes down its subtree and edits its
 * scene's ordered list of roots. An object is active in the hierarchy when its own flag and its
 * parent's derived state are both set; propagateActive works this out from the top down and has
 * the engine enable or disable components where it changed. The root helpers and adoptScene serve
 * Transform when it reparents or reorders.
 */
#include "platform/scene/SceneObject.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

#include <algorithm>

namespace wm {

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), transform_(*this) {}

// Members die in reverse order of declaration, so the components go before the transform they may
// still use.
SceneObject::~SceneObject() = default;

Component& SceneObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.object_ = this;
    components_.push_back(std::move(component));
    engine_->registerComponent(c);
    if (engine_->batchDepth_ > 0) {
        // An open batch defers activation; the flag also makes propagateActive pass over the
        // component meanwhile.
        c.inBatch_ = true;
        engine_->batched_.push_back(&c);
    } else {
        engine_->activateComponent(c);
    }
    if (c.listensToTriggers()) {
        for (std::size_t i = 0; i + 1 < components_.size(); ++i)
            components_[i]->onTriggerListenerAdded();
    }
    return c;
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    const bool wasActive = activeInHierarchy_;
    activeSelf_ = active;
    hierarchyActiveChanged(wasActive);
}

void SceneObject::hierarchyActiveChanged(bool /*wasActive*/) {
    const Transform* parent = transform_.parent();
    // A root counts as having an active parent.
    propagateActive(parent ? parent->object().activeInHierarchy() : true);
}

void SceneObject::propagateActive(bool parentActive) {
    const bool nowActive = parentActive && activeSelf_;
    // Nothing below can change if this result did not: switching off a child of an inactive parent
    // stops here.
    if (nowActive == activeInHierarchy_) return;
    activeInHierarchy_ = nowActive;
    // Index loops: a callback may add components to this object.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.inBatch_ || c.destroyQueued_) continue;
        if (nowActive) {
            engine_->activateComponent(c);
        } else {
            engine_->disableComponent(c);
            engine_->scheduler().stopAll(c);
        }
    }
    for (std::size_t i = 0; i < transform_.children().size(); ++i) {
        // Reads the member again, so a change made by a callback above reaches the children.
        transform_.children()[i]->object().propagateActive(activeInHierarchy_);
    }
}

void SceneObject::removeFromRoots() {
    if (!scene_) return;
    auto& roots = scene_->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
}

void SceneObject::addToRoots() {
    if (scene_) scene_->roots_.push_back(this);
}

int SceneObject::rootIndex() const {
    if (!scene_) return 0;
    const auto& roots = scene_->roots_;
    return static_cast<int>(std::find(roots.begin(), roots.end(), this) - roots.begin());
}

void SceneObject::setRootIndex(int index) {
    if (!scene_) return;
    auto& roots = scene_->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
    // Clamped after removal: among 4 roots, index 9 becomes 3, the end.
    index = std::clamp(index, 0, static_cast<int>(roots.size()));
    roots.insert(roots.begin() + index, this);
}

void SceneObject::adoptScene(Scene* scene) {
    scene_ = scene;
    for (Transform* child : transform_.children())
        child->object().adoptScene(scene);
}

} // namespace wm
