#pragma once
/// Helpers of the animation tests: an event recorder component and controller building.

#include "platform/anim/Animator.h"
#include "platform/scene/Engine.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace wm::testing_anim {

/// Records each call of the handlers it listens for, with the frame it arrived in.
class EventRecorder : public Component {
public:
    struct Call {
        std::string name;
        std::string argument;
        std::int64_t frame;
        float normalizedTime;
    };

    /// Defines a method for each name; `onCall` (optional) runs after the call is recorded.
    void listen(std::initializer_list<const char*> names,
                std::function<void(const std::string&)> onCall = {}) {
        for (const char* n : names) {
            const std::string name = n;
            defineMethod(name, [this, name, onCall](const std::string& argument) {
                const Animator* animator = object().getComponent<Animator>();
                calls.push_back({name, argument, engine().clock().frameCount,
                                 animator ? animator->normalizedTime() : 0.0f});
                if (onCall) onCall(name);
            });
        }
    }
    std::vector<std::int64_t> framesOf(const std::string& name) const {
        std::vector<std::int64_t> frames;
        for (const Call& c : calls) {
            if (c.name == name) frames.push_back(c.frame);
        }
        return frames;
    }
    int count(const std::string& name) const { return static_cast<int>(framesOf(name).size()); }

    std::vector<Call> calls;
};

/// A clip with no curves (events and timing only).
inline std::shared_ptr<AnimationClip> makeClip(const std::string& name, float length, bool loop) {
    return std::make_shared<AnimationClip>(name, length, loop);
}

/// Resolves a controller built in code, failing the test with the message when it is wrong.
inline std::shared_ptr<const AnimatorController> resolved(std::shared_ptr<AnimatorController> c) {
    std::string error;
    EXPECT_TRUE(c->resolve(error)) << error;
    return c;
}

/// An engine with one object "Model" carrying an Animator and an EventRecorder.
struct AnimRig {
    void frames(int count, float seconds) {
        for (int i = 0; i < count; ++i)
            engine.frame(seconds);
    }

    Engine engine;
    SceneObject& model = engine.createObject("Model");
    Animator& animator = model.addComponent<Animator>();
    EventRecorder& recorder = model.addComponent<EventRecorder>();
};

class AnimatorFixture : public ::testing::Test, public AnimRig {};

} // namespace wm::testing_anim
