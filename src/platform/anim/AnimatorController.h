#pragma once
/// AnimatorController: the parameters, states and transitions an Animator plays. Loaded from
/// content as a keyed asset whose states name their clips by key (see docs/animation-format.md),
/// or built in code and then resolved once:
///
///     auto c = std::make_shared<AnimatorController>();
///     c->addParameter("Idle", AnimatorParameterType::Trigger);
///     c->addState("Run", runClip);
///     c->addState("Idle", idleClip);
///     c->addTransition("Run", "Idle").whenTrigger("Idle").crossfade(0.2f);
///     std::string error;
///     if (!c->resolve(error)) …

#include "platform/anim/AnimatorParameter.h"
#include "platform/anim/AnimatorState.h"
#include "platform/anim/AnimatorTransition.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace wm {

class AnimatorController {
public:
    // Building. References stay valid until the next call of the same kind.
    AnimatorParameter& addParameter(std::string name, AnimatorParameterType type);
    AnimatorState& addState(std::string name, std::shared_ptr<const AnimationClip> clip = nullptr,
                            float speed = 1);
    /// A state whose clip is loaded by asset key when the controller is resolved.
    AnimatorState& addState(std::string name, std::string clipKey, float speed = 1);
    /// A transition out of state `from`, tested after the any-state ones, in the order added.
    AnimatorTransition& addTransition(std::string from, std::string to);
    /// A transition tested from every state before the state's own ones.
    AnimatorTransition& addAnyStateTransition(std::string to);
    /// The state entered first; the first state added when never set.
    void setDefaultState(std::string name) { defaultStateName_ = std::move(name); }

    /// Checks the whole controller, links names to indices and loads clips named by key. Call once
    /// after building in code (fromJson does it); false with a message naming the place.
    bool resolve(std::string& error);
    bool resolved() const { return resolved_; }

    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    /// Indices of the any-state transitions, in priority order.
    const std::vector<int>& anyStateTransitions() const { return anyState_; }
    int defaultState() const { return defaultState_; }

    /// Index of a state or parameter by name, −1 when there is none.
    int findState(std::string_view name) const;
    int findParameter(std::string_view name) const;

    /// Reads {"parameters", "defaultState", "states", "anyState"}; clips are loaded through the
    /// asset database. nullptr with a message naming the place.
    static std::shared_ptr<AnimatorController> fromJson(const nlohmann::json& doc, const std::string& key,
                                                        std::string& error);

private:
    bool resolveParameters(std::string& error) const;
    bool resolveStates(std::string& error);
    bool resolveTransition(AnimatorTransition& t, std::string& error) const;
    bool resolveCondition(AnimatorCondition& c, std::string& error) const;

    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    std::vector<int> anyState_;
    std::string defaultStateName_;
    int defaultState_ = -1;
    bool resolved_ = false;
};

} // namespace wm
