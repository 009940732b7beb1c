#pragma once
/// Animator: plays an AnimatorController on its object. Game code sets parameters and triggers;
/// every update the animator advances the current state by the scaled frame time × `speed`,
/// fires the clip events it passes, takes the first transition that is ready, and writes the
/// clip's pose onto the child transforms its curves name.
///
/// Rules of one step:
/// - Transitions are tested at the start of the step, at each exit-time point reached, and after
///   each event whose handler changed a parameter; any-state transitions first, then the current
///   state's, each list in order. Taking one consumes the triggers its conditions test, and the
///   rest of the step's time plays in the new state.
/// - An event fires once each time playback passes its time (in a looping clip once per loop,
///   also when one long frame passes several); an event at 0 fires on entering the state and on
///   each loop start. Events of a state that was left never fire afterwards.
/// - A zero step (speed 0, time scale 0) changes nothing: no transition, no event, no pose.
/// - Disabling the component freezes it; the state and parameters are kept for when it is
///   enabled again.

#include "platform/anim/AnimatorController.h"
#include "platform/anim/PoseBindings.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wm {

class Animator : public Component {
public:
    /// Playback rate of the whole animator (0 pauses it); negative counts as 0.
    float speed = 1;
    /// Steps with the real frame time instead of the scaled one (interface models in menus).
    bool unscaledTime = false;

    /// Plays `controller` (it must be resolved) from its default state, parameters at their defaults.
    /// nullptr stops playing.
    void setController(std::shared_ptr<const AnimatorController> controller);
    /// Loads the controller by asset key and plays it; false (logged "<key> load fail") when it
    /// cannot be loaded. An empty key stops playing.
    bool setControllerKey(const std::string& key);
    const AnimatorController* controller() const { return controller_.get(); }
    const std::string& controllerKey() const { return controllerKey_; }

    // Parameters. Unknown names and the wrong kind are logged once per name and ignored.
    void setInteger(std::string_view name, int value);
    void setFloat(std::string_view name, float value);
    void setBool(std::string_view name, bool value);
    /// Sets a trigger; it stays set until a transition consumes it or resetTrigger clears it.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    int getInteger(std::string_view name) const;
    float getFloat(std::string_view name) const;
    /// A bool's value, or whether a trigger is set.
    bool getBool(std::string_view name) const;
    bool hasParameter(std::string_view name) const;

    /// Jumps to a state at once (no crossfade), at `normalizedTime` of its clip.
    void play(std::string_view stateName, float normalizedTime = 0);
    /// Name of the current state ("" with no controller).
    const std::string& currentStateName() const;
    /// Time in the current state as a fraction of its clip length; keeps growing past 1 (a looping
    /// state at 2.25 is a quarter into its third loop).
    float normalizedTime() const;
    /// Whether a crossfade into the current state is still blending.
    bool isInTransition() const { return fadeDuration_ > 0; }

    /// Finds the animated child transforms again (after the hierarchy below changed).
    void rebind();

    void update() override;
    /// Advances by `deltaSeconds` of game time (multiplied by `speed`); update() calls it with the
    /// frame time.
    void step(float deltaSeconds);

private:
    /// Values of one parameter; a bool or trigger uses `b`.
    struct Value {
        int i = 0;
        float f = 0;
        bool b = false;
    };
    /// Why an advance stopped before using all its time.
    enum class Stop { Done, ExitPoint, Changed };

    const AnimatorState& state() const;
    double stateRate() const;
    /// The nearest state time ahead at which a transition whose conditions hold opens its exit window.
    double nearestExitPoint() const;
    bool transitionReady(const AnimatorTransition& t) const;
    bool conditionsHold(const AnimatorTransition& t) const;
    int readyTransition() const;
    bool takeReadyTransition();
    void enterState(int index, float fadeSeconds);
    /// Plays the current state for up to `remaining` animator seconds; leaves what is left unused.
    Stop advance(double& remaining);
    /// Fires the events of `clip` (played looping or not) in (from, to] ([from, to] on entry).
    /// False when a handler made a transition ready or changed the state, with `to` set to where
    /// it stopped.
    bool fireEvents(const AnimationClip& clip, bool loop, double from, bool includeFrom, double& to);
    void dispatch(const AnimationEvent& event);
    void applyPose(float weight);

    int parameterIndex(std::string_view name, AnimatorParameterType type) const;
    /// The value of a parameter of that kind, or nullptr (logged once) when there is none.
    Value* parameter(std::string_view name, AnimatorParameterType type);
    /// True the first time a problem of this kind is seen for this name (then it is logged).
    bool firstReport(std::string_view kind, std::string_view name);

    std::shared_ptr<const AnimatorController> controller_;
    std::string controllerKey_;
    std::vector<Value> values_;
    int state_ = -1;
    /// Seconds of clip time since the state was entered (not wrapped at loops).
    double stateTime_ = 0;
    /// True until the state's first advance, which includes time 0.
    bool atEntry_ = true;
    float fadeDuration_ = 0;
    float fadeElapsed_ = 0;
    /// Bumped by every state change; a handler's play() is noticed by it.
    std::uint32_t stateEpoch_ = 0;
    /// Bumped by every parameter change; a handler's setTrigger() is noticed by it.
    std::uint32_t parameterEpoch_ = 0;
    bool stepping_ = false;
    bool bindingsDirty_ = true;
    PoseBindings bindings_;
    std::vector<Component*> receivers_;
    /// "kind:name" of everything already reported, so each problem is logged once.
    std::vector<std::string> reported_;
};

} // namespace wm
