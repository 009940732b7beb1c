#pragma once
/// AnimationClip: a length, a loop flag, keyframe curves on child transforms and timed events.
/// Loaded from content as a keyed asset (see docs/animation-format.md) or built in code:
///
///     auto clip = std::make_shared<AnimationClip>("Attack", 0.8f, false);
///     clip->addCurve("Arm", CurveProperty::LocalEulerAngles).key(0, {0, 0, 0}).key(0.4f, {0, 0, 90});
///     clip->addEvent(0.4f, "OnMadeDamage");

#include "platform/anim/AnimationEvent.h"
#include "platform/anim/TransformCurve.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace wm {

class AnimationClip {
public:
    /// Shortest length a clip may have, in seconds (keeps normalised time defined).
    static constexpr float kMinLength = 1e-3f;

    AnimationClip() = default;
    /// `length` in seconds; a looping clip starts again after it, a single one holds its last pose.
    AnimationClip(std::string name, float length, bool loop);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    bool loop() const { return loop_; }
    void setLength(float seconds);
    void setLoop(bool loop) { loop_ = loop; }

    /// A new curve; the reference stays valid until the next addCurve.
    TransformCurve& addCurve(std::string path, CurveProperty property);
    /// An event at `time` seconds (clamped into 0…length when played); events stay in time order,
    /// events at the same time in the order they were added.
    void addEvent(float time, std::string function, std::string argument = {});

    const std::vector<TransformCurve>& curves() const { return curves_; }
    const std::vector<AnimationEvent>& events() const { return events_; }

    /// Reads {"length", "loop", "curves": [{"path", "property", "interpolation", "keys": [{"time",
    /// "value"}]}], "events": [{"time", "function", "argument"}]}; nullptr with a message naming the place.
    static std::shared_ptr<AnimationClip> fromJson(const nlohmann::json& doc, const std::string& key,
                                                   std::string& error);

private:
    std::string name_;
    float length_ = 1;
    bool loop_ = false;
    std::vector<TransformCurve> curves_;
    std::vector<AnimationEvent> events_;
};

} // namespace wm
