/*
 * Connects a component to its owning object and, through it, to the engine and its scheduler,
 * which carry out activation, delayed calls and routines. The component itself keeps little more
 * than its enabled flag and a table of methods by name, which the named form of invoke checks
 * before scheduling. Calls that go through object_ need a component already attached, as the
 * pointer starts out null. The cast table at the top serves componentAs and is independent of any
 * one component.
 */
#include "platform/scene/Component.h"

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>

namespace wm {

namespace detail {
// Returns the one slot this pair hashes to, whatever it holds. The caller must compare type and
// target before using it, and overwrites it on a mismatch. Each thread has its own table, so no
// lock is needed.
CastMemo& castMemo(const std::type_info* type, const void* target) {
    static thread_local std::array<CastMemo, 1024> memos;
    constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15ull;
    const std::uint64_t key =
        reinterpret_cast<std::uintptr_t>(type) ^ (reinterpret_cast<std::uintptr_t>(target) * kMix);
    // The shift keeps the top 10 of 64 bits, giving 0 to 1023; it must change together with the
    // table size of 1024.
    return memos[(key * kMix) >> 54];
}
} // namespace detail

Component::~Component() = default;

Transform& Component::transform() const {
    return object_->transform();
}

Engine& Component::engine() const {
    return object_->engine();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
    // Setting the same value again does nothing, so the engine is not told twice.
    if (enabled == enabled_) return;
    // Stored before the engine is called, so code reached from there sees the new state. On an
    // inactive object or in a batch only the flag changes here.
    enabled_ = enabled;
    if (!object_->activeInHierarchy() || inBatch_) return;
    if (enabled) {
        engine().activateComponent(*this);
    } else {
        engine().disableComponent(*this);
    }
}

// Redefining a name replaces its method in place, which keeps names unique for the lookups below.
void Component::defineMethod(std::string name, Method method) {
    for (auto& [n, m] : methods_) {
        if (n == name) {
            m = std::move(method);
            return;
        }
    }
    methods_.emplace_back(std::move(name), std::move(method));
}

bool Component::callMethod(std::string_view name, const std::string& argument) {
    for (auto& [n, m] : methods_) {
        if (n == name) {
            m(argument);
            return true;
        }
    }
    return false;
}

bool Component::hasMethod(std::string_view name) const {
    return std::any_of(methods_.begin(), methods_.end(), [&](const auto& p) { return p.first == name; });
}

// The name must be defined at the time of this call, otherwise a warning is logged and nothing is
// scheduled. The overload taking `fn` makes no such check, as the name is just a label there.
void Component::invoke(std::string name, float delaySeconds) {
    if (!hasMethod(name)) {
        log::warning("{}: no method \"{}\" to invoke", object_->name(), name);
        return;
    }
    engine().scheduler().invoke(*this, std::move(name), delaySeconds, 0, {});
}

void Component::invoke(std::string name, float delaySeconds, std::function<void()> fn) {
    engine().scheduler().invoke(*this, std::move(name), delaySeconds, 0, std::move(fn));
}

void Component::invokeRepeating(std::string name, float delaySeconds, float repeatSeconds,
                                std::function<void()> fn) {
    // One-shot calls pass 0 as the repeat time, so an interval of 0 or less is raised to 0.0001 s
    // to remain a repeating call.
    engine().scheduler().invoke(*this, std::move(name), delaySeconds, std::max(repeatSeconds, 1e-4f),
                                std::move(fn));
}

void Component::cancelInvoke(std::string_view name) {
    engine().scheduler().cancelInvoke(*this, name);
}

void Component::cancelInvoke() {
    engine().scheduler().cancelAllInvokes(*this);
}

bool Component::isInvoking(std::string_view name) const {
    return engine().scheduler().isInvoking(*this, name);
}

RoutineHandle Component::startRoutine(Routine routine) {
    return startRoutine(std::string(), std::move(routine));
}

RoutineHandle Component::startRoutine(std::string name, Routine routine) {
    // Tests the object, not the enabled flag: a disabled component on an active object can still
    // start routines. On refusal the caller gets a default handle.
    if (!object_->activeInHierarchy() || object_->destroyQueued()) {
        log::warning("{}: routine \"{}\" not started: the object is inactive", object_->name(), name);
        return {};
    }
    return engine().scheduler().start(*this, std::move(name), std::move(routine));
}

void Component::stopRoutine(RoutineHandle handle) {
    engine().scheduler().stop(handle);
}

void Component::stopRoutine(std::string_view name) {
    engine().scheduler().stop(*this, name);
}

void Component::stopAllRoutines() {
    engine().scheduler().stopAll(*this);
}

} // namespace wm
