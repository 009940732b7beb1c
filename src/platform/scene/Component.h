#pragma once
/// Component: behaviour attached to a scene object, driven by the engine's frame.

#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace wm {

class Collider;
class Engine;
class SceneObject;
class Transform;

/// The hooks a component's class may leave as they are: the engine calls the per-frame ones only
/// on components that override them, and physics makes trigger pairs only where someone listens.
enum ComponentHook : std::uint8_t {
    kUpdateHook = 1,
    kFixedUpdateHook = 2,
    kLateUpdateHook = 4,
    kTriggerEnterHook = 8,
    kAllHooks = 15,
};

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
    /// Whether its class overrides onTriggerEnter (a component added without its type known is
    /// taken to).
    bool listensToTriggers() const { return (hooks_ & kTriggerEnterHook) != 0; }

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
    /// Another component of this object that listens to trigger enters was just added.
    virtual void onTriggerListenerAdded() {}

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
    /// ComponentHook bits of the hooks its class overrides.
    std::uint8_t hooks_ = kAllHooks;
    /// Its place in the engine's list of each per-frame hook it overrides.
    std::size_t hookIndex_[3] = {0, 0, 0};
    bool enabled_ = true;
    bool awakened_ = false;
    bool enabledCalled_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyQueued_ = false;
    bool inBatch_ = false;
};

namespace detail {

// A class that leaves a hook alone names the base's member: &T::update then has the base's
// type. A hook out of reach (overridden as private, overloaded) counts as overridden.
template <class T> constexpr bool keepsUpdate() {
    if constexpr (requires { &T::update; })
        return std::is_same_v<decltype(&T::update), void (Component::*)()>;
    return false;
}
template <class T> constexpr bool keepsFixedUpdate() {
    if constexpr (requires { &T::fixedUpdate; })
        return std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>;
    return false;
}
template <class T> constexpr bool keepsLateUpdate() {
    if constexpr (requires { &T::lateUpdate; })
        return std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>;
    return false;
}
template <class T> constexpr bool keepsTriggerEnter() {
    if constexpr (requires { &T::onTriggerEnter; })
        return std::is_same_v<decltype(&T::onTriggerEnter), void (Component::*)(Collider&)>;
    return false;
}

/// The ComponentHook bits of what T overrides.
template <class T> constexpr std::uint8_t overriddenHooks() {
    return static_cast<std::uint8_t>(
        (keepsUpdate<T>() ? 0 : kUpdateHook) | (keepsFixedUpdate<T>() ? 0 : kFixedUpdateHook) |
        (keepsLateUpdate<T>() ? 0 : kLateUpdateHook) | (keepsTriggerEnter<T>() ? 0 : kTriggerEnterHook));
}

/// One remembered cast: components of the concrete class `type` are (or are not) a `target`,
/// `offset` bytes from their Component.
struct CastMemo {
    const std::type_info* type = nullptr;
    const void* target = nullptr;
    std::int32_t offset = 0;
    bool is = false;
};
/// The casts this thread remembered, by concrete class and target type; a clash forgets one.
CastMemo& castMemo(const std::type_info* type, const void* target);
template <class T> inline constexpr char kCastTarget = 0;

/// `c` as a T (a class derived from Component or any other base of its class), or nullptr: what
/// dynamic_cast<T*> gives, remembered per concrete class. Lookups by type ask it of every
/// component on an object or in the engine, and most answers are "no"; a dynamic_cast that says
/// no walks the whole class tree, comparing type names. The step from a Component to its T is
/// the same for every object of one concrete class (no class here inherits virtually), so after
/// the first cast it is one table look-up.
template <class T> T* componentAs(Component* c) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return c;
    } else {
        if (!c) return nullptr;
        const std::type_info* type = &typeid(*c);
        CastMemo& memo = castMemo(type, &kCastTarget<T>);
        if (memo.type == type && memo.target == &kCastTarget<T>)
            return memo.is ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + memo.offset) : nullptr;
        T* t = dynamic_cast<T*>(c);
        const std::ptrdiff_t offset =
            t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : 0;
        // A step too long for the table is simply cast each time.
        if (offset == static_cast<std::int32_t>(offset))
            memo = {type, &kCastTarget<T>, static_cast<std::int32_t>(offset), t != nullptr};
        return t;
    }
}

} // namespace detail

} // namespace wm
