/*
 * Plays an AnimatorController's states on a scene object. Each step alternates advance, which
 * moves stateTime_ to the next stop and fires clip events, with takeReadyTransition, and at the
 * end writes one pose. The setters fill values_, which the transition conditions read. Event
 * handlers may call back and change parameters, state or controller mid-step; stateEpoch_ and
 * parameterEpoch_ count such changes so that the running step can notice them. State times are in
 * seconds, exit times in fractions of the state's length.
 */
#include "platform/anim/Animator.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace wm {
namespace {

/// Stops of one step (exit points, handler changes) before the rest of its time is dropped:
/// only content whose transitions chase each other without time passing comes near it.
constexpr int kMaxStopsPerStep = 64;
/// Loops of one clip a single step may pass (a degenerate clip must not hang the frame).
constexpr double kMaxLoopsPerStep = 10000;
/// Tolerance on normalised time, so a stop exactly at an exit point counts as reaching it.
constexpr double kExitEpsilon = 1e-6;
// Infinity loses against any real point in std::min and survives scaling by the length, so "no
// exit point" needs no special case.
constexpr double kNever = std::numeric_limits<double>::infinity();

// Gives currentStateName something lasting to return by reference when no state is active.
const std::string kNoState;

/// Whether a transition with this exit time may fire at `normalized`: in a looping state with an
/// exit time below 1 only at the moment each loop passes it, otherwise from that time on.
bool exitReached(double exitTime, double normalized, bool loop) {
    if (loop && exitTime < 1) {
        // With exit time 0.75, 2.75 is ready and 2.9 is not. The test against 1 covers an exit
        // time near 0 when rounding leaves the time just short of the next loop, as at 2.9999999.
        const double d = normalized - std::floor(normalized) - exitTime;
        return std::fabs(d) <= kExitEpsilon || std::fabs(d - 1) <= kExitEpsilon;
    }
    return normalized + kExitEpsilon >= exitTime;
}

/// Normalised time after `normalized` where the exit time is reached next; kNever when it already is for
/// good.
double exitPointAfter(double exitTime, double normalized, bool loop) {
    if (loop && exitTime < 1) {
        double point = std::floor(normalized) + exitTime;
        // From 2.5 an exit time of 0.75 gives 2.75, but from 2.75 it gives 3.75. The tolerance
        // matches exitReached; without it a point just reached could be returned again and the
        // step would not move on.
        if (point <= normalized + kExitEpsilon) point += 1;
        return point;
    }
    return normalized + kExitEpsilon >= exitTime ? kNever : exitTime;
}

} // namespace

// ---- Controller and parameters --------------------------------------------------------------

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    if (controller && !controller->resolved()) {
        log::error("{}: the animator controller was never resolved; nothing plays", object().name());
        controller = nullptr;
    }
    controller_ = std::move(controller);
    // Values and bindings belong to the old controller's parameters and states, so none may
    // outlive it. The new bindings are made later, when a step or a fade needs them.
    values_.clear();
    state_ = -1;
    fadeDuration_ = 0;
    bindings_.clear();
    bindingsDirty_ = true;
    ++parameterEpoch_;
    // Removing the controller does not move stateEpoch_, so fireEvents and step test controller_
    // themselves.
    if (!controller_) return;
    for (const AnimatorParameter& p : controller_->parameters()) {
        // Values keep the order of the controller's parameters, since both are read with the same
        // index. Triggers start unset whatever their default says.
        values_.push_back(
            {p.defaultInt, p.defaultFloat, p.type == AnimatorParameterType::Bool && p.defaultBool});
    }
    enterState(controller_->defaultState(), 0);
}

bool Animator::setControllerKey(const std::string& key) {
    // The key is kept even when loading fails. A failed load also stops whatever played before,
    // and an empty key does so on purpose and counts as success.
    controllerKey_ = key;
    if (key.empty()) {
        setController(nullptr);
        return true;
    }
    std::shared_ptr<const AnimatorController> loaded =
        AssetDatabase::instance().load<AnimatorController>(key);
    if (!loaded) log::error("{} load fail", key);
    setController(std::move(loaded));
    return controller_ != nullptr;
}

// The quiet look-up behind the getters: a missing or mismatched parameter gives -1 and no warning.
// A trigger may be read as a bool, but a bool not as a trigger.
int Animator::parameterIndex(std::string_view name, AnimatorParameterType type) const {
    if (!controller_) return -1;
    const int index = controller_->findParameter(name);
    if (index < 0) return -1;
    const AnimatorParameterType actual = controller_->parameters()[static_cast<std::size_t>(index)].type;
    const bool readsAsBool = type == AnimatorParameterType::Bool && actual == AnimatorParameterType::Trigger;
    return actual == type || readsAsBool ? index : -1;
}

// The strict look-up behind the setters: the kind must match exactly, so setBool on a trigger is
// refused although getBool can read it. Each problem is warned about once. The pointer leads into
// values_ and must not be kept across setController.
Animator::Value* Animator::parameter(std::string_view name, AnimatorParameterType type) {
    if (!controller_) {
        if (firstReport("controller", name)) {
            log::warning("{}: animator has no controller; parameter \"{}\" ignored", object().name(), name);
        }
        return nullptr;
    }
    const int index = controller_->findParameter(name);
    if (index < 0) {
        if (firstReport("parameter", name)) {
            log::warning("{}: animator parameter \"{}\" does not exist", object().name(), name);
        }
        return nullptr;
    }
    const AnimatorParameterType actual = controller_->parameters()[static_cast<std::size_t>(index)].type;
    if (actual != type) {
        if (firstReport("kind", name)) {
            log::warning("{}: animator parameter \"{}\" is of kind {}, not {}", object().name(), name,
                         parameterTypeName(actual), parameterTypeName(type));
        }
        return nullptr;
    }
    return &values_[static_cast<std::size_t>(index)];
}

void Animator::setInteger(std::string_view name, int value) {
    Value* v = parameter(name, AnimatorParameterType::Int);
    // Writing the same value leaves parameterEpoch_ alone, which spares fireEvents a new test of
    // the transitions.
    if (!v || v->i == value) return;
    v->i = value;
    ++parameterEpoch_;
}

void Animator::setFloat(std::string_view name, float value) {
    Value* v = parameter(name, AnimatorParameterType::Float);
    if (!v || v->f == value) return;
    v->f = value;
    ++parameterEpoch_;
}

void Animator::setBool(std::string_view name, bool value) {
    Value* v = parameter(name, AnimatorParameterType::Bool);
    if (!v || v->b == value) return;
    v->b = value;
    ++parameterEpoch_;
}

void Animator::setTrigger(std::string_view name) {
    Value* v = parameter(name, AnimatorParameterType::Trigger);
    // A set trigger stays set until a transition that tests it is taken or resetTrigger clears it;
    // setting it twice counts once.
    if (!v || v->b) return;
    v->b = true;
    ++parameterEpoch_;
}

void Animator::resetTrigger(std::string_view name) {
    Value* v = parameter(name, AnimatorParameterType::Trigger);
    if (!v || !v->b) return;
    v->b = false;
    ++parameterEpoch_;
}

int Animator::getInteger(std::string_view name) const {
    const int i = parameterIndex(name, AnimatorParameterType::Int);
    return i < 0 ? 0 : values_[static_cast<std::size_t>(i)].i;
}

float Animator::getFloat(std::string_view name) const {
    const int i = parameterIndex(name, AnimatorParameterType::Float);
    return i < 0 ? 0.0f : values_[static_cast<std::size_t>(i)].f;
}

bool Animator::getBool(std::string_view name) const {
    const int i = parameterIndex(name, AnimatorParameterType::Bool);
    return i >= 0 && values_[static_cast<std::size_t>(i)].b;
}

bool Animator::hasParameter(std::string_view name) const {
    return controller_ && controller_->findParameter(name) >= 0;
}

// Entries are stored as "kind:name", such as "event:Step", so one name can be reported once per
// kind. setController does not clear them, so a change of controller does not repeat old warnings.
bool Animator::firstReport(std::string_view kind, std::string_view name) {
    for (const std::string& r : reported_) {
        const std::string_view seen(r);
        // Compares in place, so a repeated problem builds no new string. The size test comes first
        // and keeps the index of the colon in range.
        if (seen.size() == kind.size() + 1 + name.size() && seen.substr(0, kind.size()) == kind &&
            seen[kind.size()] == ':' && seen.substr(kind.size() + 1) == name) {
            return false;
        }
    }
    std::string entry;
    entry.reserve(kind.size() + 1 + name.size());
    entry.append(kind).append(1, ':').append(name);
    reported_.push_back(std::move(entry));
    return true;
}

// ---- States -----------------------------------------------------------------------------------

const AnimatorState& Animator::state() const {
    return controller_->states()[static_cast<std::size_t>(state_)];
}

const std::string& Animator::currentStateName() const {
    return state_ < 0 ? kNoState : state().name;
}

float Animator::normalizedTime() const {
    // Whole loops are counted too: 2.5 means halfway through the third loop.
    return state_ < 0 ? 0.0f : static_cast<float>(stateTime_ / state().length());
}

double Animator::stateRate() const {
    const AnimatorState& s = state();
    double rate = s.speed;
    if (s.speedParameterIndex >= 0) rate *= values_[static_cast<std::size_t>(s.speedParameterIndex)].f;
    // A negative product becomes 0, so a state can stand still but not run backwards.
    return rate > 0 ? rate : 0;
}

void Animator::play(std::string_view stateName, float normalizedTime) {
    if (!controller_) return;
    const int index = controller_->findState(stateName);
    if (index < 0) {
        if (firstReport("state", stateName)) {
            log::warning("{}: animator has no state \"{}\"", object().name(), stateName);
        }
        return;
    }
    // Must come before the time is set, because enterState resets it to 0 and state() has to mean
    // the new state in the next line.
    enterState(index, 0);
    stateTime_ = std::max(0.0f, normalizedTime) * static_cast<double>(state().length());
    // Only a start at 0 fires events lying exactly on the starting point. Starting a 0.8 s state
    // at 0.5 sets 0.4 s and skips an event at 0.4.
    atEntry_ = stateTime_ == 0;
}

void Animator::enterState(int index, float fadeSeconds) {
    state_ = index;
    stateTime_ = 0;
    atEntry_ = true;
    // Counts re-entering the same state as well, which a comparison of state_ would miss.
    ++stateEpoch_;
    fadeElapsed_ = 0;
    fadeDuration_ = fadeSeconds;
    if (fadeSeconds > 0) {
        // The hold for the fade works on the bindings, so they must fit the current controller
        // before it is taken.
        if (bindingsDirty_) rebind();
        bindings_.hold(index);
    }
}

void Animator::rebind() {
    bindingsDirty_ = false;
    if (!controller_) {
        bindings_.clear();
        return;
    }
    bindings_.bind(transform(), *controller_, [this](const std::string& path) {
        if (firstReport("path", path)) {
            log::warning("{}: animated child \"{}\" not found; its curves are skipped", object().name(),
                         path);
        }
    });
}

// ---- Transitions ------------------------------------------------------------------------------

bool Animator::conditionsHold(const AnimatorTransition& t) const {
    // Every condition must hold. A transition without conditions passes, leaving the decision to
    // its exit time.
    for (const AnimatorCondition& c : t.conditions) {
        const std::size_t i = static_cast<std::size_t>(c.parameterIndex);
        const Value& v = values_[i];
        float value = 0;
        switch (controller_->parameters()[i].type) {
        case AnimatorParameterType::Int:
            value = static_cast<float>(v.i);
            break;
        case AnimatorParameterType::Float:
            value = v.f;
            break;
        case AnimatorParameterType::Bool:
        case AnimatorParameterType::Trigger:
            // Bools and triggers become 1 or 0, so one comparison serves all kinds of parameter.
            value = v.b ? 1.0f : 0.0f;
            break;
        }
        if (!conditionHolds(c.mode, value, c.threshold)) return false;
    }
    return true;
}

bool Animator::transitionReady(const AnimatorTransition& t) const {
    // An empty `from` marks a transition from any state. Without this test, one whose condition
    // stays true would restart its own target again and again.
    if (t.from.empty() && t.toIndex == state_ && !t.canTransitionToSelf) return false;
    if (!conditionsHold(t)) return false;
    return !t.hasExitTime || exitReached(t.exitTime, stateTime_ / state().length(), state().loop());
}

int Animator::readyTransition() const {
    const std::vector<AnimatorTransition>& all = controller_->transitions();
    // Transitions from any state are tried before the state's own; within each list the first
    // ready one wins.
    for (int i : controller_->anyStateTransitions()) {
        if (transitionReady(all[static_cast<std::size_t>(i)])) return i;
    }
    for (int i : state().transitions) {
        if (transitionReady(all[static_cast<std::size_t>(i)])) return i;
    }
    return -1;
}

bool Animator::takeReadyTransition() {
    const int index = readyTransition();
    if (index < 0) return false;
    const AnimatorTransition& t = controller_->transitions()[static_cast<std::size_t>(index)];
    for (const AnimatorCondition& c : t.conditions) {
        const std::size_t i = static_cast<std::size_t>(c.parameterIndex);
        // Only triggers tested by the taken transition are used up; others stay set for later.
        if (controller_->parameters()[i].type == AnimatorParameterType::Trigger) values_[i].b = false;
    }
    enterState(t.toIndex, t.duration);
    return true;
}

double Animator::nearestExitPoint() const {
    const AnimatorState& s = state();
    const double normalized = stateTime_ / s.length();
    double nearest = kNever;
    auto consider = [&](int index) {
        const AnimatorTransition& t = controller_->transitions()[static_cast<std::size_t>(index)];
        if (!t.hasExitTime || (t.from.empty() && t.toIndex == state_ && !t.canTransitionToSelf)) return;
        // Only transitions whose conditions hold now can limit the step. A handler may change
        // that, so fireEvents asks again after a parameter change.
        if (!conditionsHold(t)) return;
        nearest = std::min(nearest, exitPointAfter(t.exitTime, normalized, s.loop()));
    };
    for (int i : controller_->anyStateTransitions())
        consider(i);
    for (int i : s.transitions)
        consider(i);
    // Back to seconds, to compare with stateTime_: in a 2 s state an exit time of 0.75 lies at 1.5
    // s.
    return nearest * s.length();
}

// ---- Stepping ---------------------------------------------------------------------------------

void Animator::update() {
    const Clock& clock = engine().clock();
    step(unscaledTime ? clock.unscaledDeltaTime : clock.deltaTime);
}

void Animator::step(float deltaSeconds) {
    // stepping_ turns away a handler that calls step again, which would move the state under the
    // running walk.
    if (!controller_ || state_ < 0 || stepping_ || !isActiveAndEnabled()) return;
    double remaining = static_cast<double>(deltaSeconds) * static_cast<double>(speed);
    // With no time to spend, nothing happens at all: no transition is tested and no pose is
    // written.
    if (!(remaining > 0)) return;
    // A handler may replace the controller mid-step; the one being played stays alive until the end.
    const std::shared_ptr<const AnimatorController> playing = controller_;
    if (bindingsDirty_) rebind();
    stepping_ = true;
    // Parameters set since the last step take effect before any time passes.
    takeReadyTransition();
    int stops = 0;
    while (remaining > 0) {
        if (++stops > kMaxStopsPerStep) {
            if (firstReport("loop", state().name)) {
                log::warning("{}: animator transitions keep firing without time passing (state \"{}\")",
                             object().name(), state().name);
            }
            break;
        }
        const Stop stop = advance(remaining);
        // A handler may have removed the controller or disabled this component, and the code below
        // needs a live state.
        if (!controller_ || !isActiveAndEnabled()) break;
        // After Done the time is used up and no exit point was met, so there is nothing new to
        // test.
        if (stop != Stop::Done) takeReadyTransition();
    }
    stepping_ = false;
    if (!controller_ || state_ < 0 || !isActiveAndEnabled()) return;
    float weight = 1;
    if (fadeDuration_ > 0) {
        // 0.1 s into a 0.4 s fade gives 0.25. At full weight the fade is switched off, so later
        // steps skip this.
        weight = std::min(1.0f, fadeElapsed_ / fadeDuration_);
        if (weight >= 1) fadeDuration_ = 0;
    }
    // Written once per step, so states passed through on the way leave no pose of their own.
    applyPose(weight);
}

Animator::Stop Animator::advance(double& remaining) {
    const double rate = stateRate();
    // A state standing still fires no events and reaches no exit point, but a fade into it still
    // has to finish.
    if (!(rate > 0)) {
        fadeElapsed_ += static_cast<float>(remaining);
        remaining = 0;
        return Stop::Done;
    }
    // Copied: a handler that swaps the controller must not free the clip being walked.
    const std::shared_ptr<const AnimationClip> clip = state().clip;
    const std::uint32_t epoch = stateEpoch_;
    const double start = stateTime_;
    // `remaining` is playback time and stateTime_ is state time; the rate converts between them.
    // With 0.1 s left at rate 2 from 0.5, full is 0.7; an exit point at 0.6 uses 0.05 s and leaves
    // 0.05 s.
    const double full = start + remaining * rate;
    const double exitPoint = nearestExitPoint();
    double end = std::min(full, exitPoint);
    const bool completed =
        !clip || clip->events().empty() || fireEvents(*clip, state().loop(), start, atEntry_, end);
    // Worked out after the events have fired, because fireEvents may have pulled `end` back. The
    // minimum keeps rounding from using more time than there is.
    const double used = std::min(remaining, (end - start) / rate);
    // A handler entered another state, so stateTime_, atEntry_ and fadeElapsed_ now belong to that
    // one and must not be overwritten.
    if (stateEpoch_ != epoch) {
        remaining -= used;
        return Stop::Changed;
    }
    stateTime_ = end;
    atEntry_ = false;
    fadeElapsed_ += static_cast<float>(used);
    if (!completed) {
        remaining -= used;
        return Stop::Changed;
    }
    // An exit point may lie exactly at the end of the step; it still gets its test.
    const bool atExitPoint = end < full || exitPoint <= full;
    // Set to 0 instead of subtracting, so rounding cannot leave a sliver that starts another pass.
    remaining = end < full ? remaining - used : 0;
    return atExitPoint ? Stop::ExitPoint : Stop::Done;
}

// Fires the events after `from` up to and including `to`. Leaving out `from`, except on entry,
// keeps an event on the border of two steps from firing twice. On an early stop `to` is moved back
// to the event that caused it, and the result is false.
bool Animator::fireEvents(const AnimationClip& clip, bool loop, double from, bool includeFrom, double& to) {
    const double length = clip.length();
    const double firstCycle = loop ? std::floor(from / length) : 0;
    // In a 1 s loop going from 0.9 to 2.1, an event at 0.5 is passed over in cycle 0, fires at
    // 1.5, and lies beyond the end at 2.5. The bound is computed afresh each time because `to` may
    // shrink.
    for (double cycle = firstCycle; cycle <= (loop ? std::floor(to / length) : 0); ++cycle) {
        if (cycle - firstCycle > kMaxLoopsPerStep) break;
        for (const AnimationEvent& event : clip.events()) {
            const double at = cycle * length + std::min<double>(event.time, length);
            if (at < from || (at == from && !includeFrom)) continue;
            // Relies on the clip keeping its events in time order.
            if (at > to) break;
            const std::uint32_t states = stateEpoch_;
            const std::uint32_t params = parameterEpoch_;
            // Handlers see the time of their event.
            stateTime_ = at;
            dispatch(event);
            // The remaining events belong to a state that is no longer playing, so they are
            // dropped.
            if (stateEpoch_ != states || !controller_ || !isActiveAndEnabled()) {
                to = at;
                return false;
            }
            if (parameterEpoch_ == params) continue;
            // Stopping here starts the transition at the event's own time, and the rest of the
            // step goes to the new state.
            if (readyTransition() >= 0) {
                to = at;
                return false;
            }
            // A condition that now holds may open an exit window before the planned end.
            to = std::min(to, nearestExitPoint());
        }
    }
    return true;
}

void Animator::dispatch(const AnimationEvent& event) {
    receivers_.clear();
    object().getComponents(receivers_);
    bool received = false;
    for (Component* c : receivers_) {
        // One component handling the event does not stop the others. The enabled test runs just
        // before each call, so a handler can switch off a later receiver.
        if (c->isActiveAndEnabled() && c->callMethod(event.function, event.argument)) received = true;
    }
    if (!received && firstReport("event", event.function)) {
        log::warning("{}: animation event \"{}\" has no handler on this object", object().name(),
                     event.function);
    }
}

void Animator::applyPose(float weight) {
    // A handler may have swapped the controller during the step, which leaves the bindings out of
    // date.
    if (bindingsDirty_) rebind();
    const AnimatorState& s = state();
    if (!s.clip) return;
    const double length = s.clip->length();
    // At 2.3 s a looping 1 s clip shows 0.3 s, while a single 0.8 s clip at 1.4 s holds its end.
    const double t = s.loop() ? std::fmod(stateTime_, length) : std::min(stateTime_, length);
    bindings_.apply(state_, *s.clip, static_cast<float>(t), weight);
}

} // namespace wm
