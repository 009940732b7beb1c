#pragma once
/// Component: behaviour attached to a scene object, driven by the engine's frame.

#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wm {

class Collider;
class Engine;
class SceneObject;
class Transform;

/// Lifecycle, in the order the engine calls it: awake (once, when first active), onEnable,
/// start (once, before the first update), then every frame fixedUpdate / update / lateUpdate
/// while active and enabled, onDisable when switched off, onDestroy once at destruction.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }

    // Hooks.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    /// Called after the physics step for each trigger this object's collider entered.
    virtual void onTriggerEnter(Collider& /*other*/) {}

    // Methods by name: host messages and delayed calls by name reach these.
    using Method = std::function<void(const std::string& argument)>;
    void defineMethod(std::string name, Method method);
    /// Calls a method defined by name; false when there is none.
    bool callMethod(std::string_view name, const std::string& argument = {});
    bool hasMethod(std::string_view name) const;

    // Delayed calls on the scaled engine clock, bound to this component's life.
    /// Calls the method defined as `name` after `delaySeconds`.
    void invoke(std::string name, float delaySeconds);
    /// Calls `fn` after `delaySeconds`; `name` lets cancelInvoke find it.
    void invoke(std::string name, float delaySeconds, std::function<void()> fn);
    void invokeRepeating(std::string name, float delaySeconds, float repeatSeconds, std::function<void()> fn);
    void cancelInvoke(std::string_view name);
    void cancelInvoke();
    bool isInvoking(std::string_view name) const;

    // Routines bound to this component: they end when it is destroyed or its object deactivated.
    RoutineHandle startRoutine(Routine routine);
    RoutineHandle startRoutine(std::string name, Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopRoutine(std::string_view name);
    void stopAllRoutines();

private:
    friend class Engine;
    friend class SceneObject;

    SceneObject* object_ = nullptr;
    std::vector<std::pair<std::string, Method>> methods_;
    std::size_t engineIndex_ = 0;
    bool enabled_ = true;
    bool awakened_ = false;
    bool enabledCalled_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyQueued_ = false;
    bool inBatch_ = false;
};

} // namespace wm
