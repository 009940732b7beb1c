#pragma once
/// A real engine stepped frame by frame, with helpers for tween tests.

#include "platform/scene/Engine.h"
#include "platform/tween/TweenService.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wm::testing_tween {

/// Frames of 1/8 s: sums of them are exact in floating point, so loop ends land on frames.
inline constexpr float kFrame = 0.125f;

inline void expectVec3Near(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

/// The same orientation (q and −q are one rotation).
inline void expectSameRotation(const Quat& actual, const Quat& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(std::fabs(glm::dot(glm::normalize(actual), glm::normalize(expected))), 1.0f, tolerance);
}

class TweenTest : public ::testing::Test {
protected:
    Engine engine;
    TweenService& tweens = engine.tweens();

    Transform& makeObject(const char* name = "Target", const Vec3& localPosition = Vec3(0)) {
        SceneObject& o = engine.createObject(name);
        o.transform().setLocalPosition(localPosition);
        return o.transform();
    }
    void frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i)
            engine.frame(dt);
    }
    /// Steps frames of `dt` until `seconds` have passed since the test began (in frames run by runUntil).
    void runUntil(double seconds, float dt = kFrame) {
        while (elapsed_ + dt <= seconds + 1e-9) {
            engine.frame(dt);
            elapsed_ += dt;
        }
    }

private:
    double elapsed_ = 0;
};

/// Records named events in order.
struct Recorder {
    std::vector<std::string> events;
    std::function<void()> note(std::string name) {
        return [this, name] { events.push_back(name); };
    }
};

} // namespace wm::testing_tween
