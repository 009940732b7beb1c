#pragma once
/// SceneObject: a named node of a scene with a transform and components.

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace wm {

class Engine;
class Scene;

class SceneObject : public Object {
public:
    SceneObject(Engine& engine, std::string name);
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    /// Layer index 0…31 (names come from the physics layer table).
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Switches the object on or off; components get onEnable/onDisable at once.
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Engine& engine() const { return *engine_; }
    Scene* scene() const { return scene_; }
    /// True from the destroy request until the object is freed at the end of the frame.
    bool destroyQueued() const { return destroyQueued_; }

    /// Adds a component. It is awakened (and enabled) at once when the object is active,
    /// unless a batch is open, which awakens everything when it closes.
    template <class T, class... Args> T& addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        ref.hooks_ = detail::overriddenHooks<T>();
        attach(std::move(owned));
        return ref;
    }
    Component& addComponent(std::unique_ptr<Component> component) { return attach(std::move(component)); }

    template <class T> T* getComponent() const {
        for (const auto& c : components_) {
            if (c->destroyQueued_) continue;
            if (auto* t = detail::componentAs<T>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T> void getComponents(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (c->destroyQueued_) continue;
            if (auto* t = detail::componentAs<T>(c.get())) out.push_back(t);
        }
    }
    /// Components of this object and its descendants in hierarchy order (depth first).
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        getComponents(out);
        for (const Transform* child : transform_.children()) {
            child->object().getComponentsInChildren(out, includeInactive);
        }
    }
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        getComponentsInChildren(out, includeInactive);
        return out;
    }
    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (const Transform* child : transform_.children()) {
            if (T* t = child->object().template getComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T> T* getComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent()) {
            if (T* c = t->object().template getComponent<T>()) return c;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Engine;
    friend class Transform;
    friend class Component;

    Component& attach(std::unique_ptr<Component> component);
    void removeFromRoots();
    void addToRoots();
    int rootIndex() const;
    void setRootIndex(int index);
    void adoptScene(Scene* scene);
    /// Recomputes activeInHierarchy for this subtree and sends enable/disable where it changed.
    void hierarchyActiveChanged(bool wasActive);
    void propagateActive(bool parentActive);

    Engine* engine_;
    Scene* scene_ = nullptr;
    std::size_t engineIndex_ = 0;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyQueued_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace wm
