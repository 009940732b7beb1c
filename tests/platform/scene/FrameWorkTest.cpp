/// What each step of the frame sees of the steps before it: the order of the work, not only of
/// the markers the frame writes for itself.

#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"
#include "support/Recorder.h"

#include <algorithm>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wm {
namespace {

using test::CallLog;
using test::Recorder;

/// One frame of exactly one fixed step.
constexpr float kStep = 0.02f;

/// Calls the hooks it is given at each per-frame callback.
class Probe : public Component {
public:
    std::function<void()> onFixedUpdate, onUpdate, onLateUpdate;
    void fixedUpdate() override {
        if (onFixedUpdate) onFixedUpdate();
    }
    void update() override {
        if (onUpdate) onUpdate();
    }
    void lateUpdate() override {
        if (onLateUpdate) onLateUpdate();
    }
};

TEST(FrameWork, UpdateSeesThisFramesPhysicsAndLateUpdateSeesTheUpdatesMoves) {
    Engine engine;
    SceneObject& crate = engine.createObject("Crate");
    crate.transform().setPosition({0, 3, 0});
    crate.addComponent<BoxCollider>().setSize({1, 1, 1});
    crate.addComponent<Rigidbody>();
    SceneObject& mover = engine.createObject("Mover");

    struct Seen {
        float fixedY = 0, updateY = 0, lateX = 0;
    };
    std::vector<Seen> frames;
    Probe& probe = engine.createObject("Probe").addComponent<Probe>();
    probe.onFixedUpdate = [&] { frames.push_back({crate.transform().position().y}); };
    probe.onUpdate = [&] {
        frames.back().updateY = crate.transform().position().y;
        const Vec3 p = mover.transform().position();
        mover.transform().setPosition({p.x + 1, p.y, p.z});
    };
    probe.onLateUpdate = [&] { frames.back().lateX = mover.transform().position().x; };

    for (int i = 0; i < 5; ++i)
        engine.frame(kStep);

    ASSERT_EQ(frames.size(), 5u);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_LT(frames[i].updateY, frames[i].fixedY)
            << "frame " << i << ": the step fell after fixedUpdate";
        if (i > 0) {
            EXPECT_EQ(frames[i].fixedY, frames[i - 1].updateY) << "frame " << i << ": nothing moved it";
        }
        EXPECT_EQ(frames[i].lateX, float(i + 1)) << "frame " << i << ": lateUpdate sees this update's move";
    }
}

TEST(FrameWork, DestructionAskedInUpdateHappensAfterEveryOtherStep) {
    CallLog log; // outlives the engine, whose shutdown still records
    Engine engine;
    SceneObject& victim = engine.createObject("Victim");
    victim.addComponent<Recorder>(&log, "victim");
    Ref<SceneObject> victimRef(victim);
    engine.frame(kStep);

    Probe& probe = engine.createObject("Probe").addComponent<Probe>();
    engine.frame(kStep); // the probe starts
    log.clear();
    bool asked = false;
    probe.onUpdate = [&] {
        if (asked) return;
        asked = true;
        engine.destroy(victim);
        log.push_back(std::string("probe.destroyAsked"));
    };
    probe.onLateUpdate = [&] {
        log.push_back(std::string("probe.lateUpdate:") + (victimRef.alive() ? "victim here" : "victim gone"));
    };
    engine.frame(kStep);

    EXPECT_FALSE(victimRef.alive());
    const CallLog tail(std::find(log.begin(), log.end(), "probe.destroyAsked"), log.end());
    EXPECT_THAT(tail, testing::ElementsAre("probe.destroyAsked", "probe.lateUpdate:victim here",
                                           "victim.onDisable", "victim.onDestroy"));
}

/// Starts one component in its own start, so that starts chain from frame to frame.
class Chain : public Component {
public:
    explicit Chain(int* started) : started_(started) {}
    void start() override {
        ++*started_;
        object().addComponent<Chain>(started_);
    }

private:
    int* started_;
};

TEST(FrameWork, StartsChainedPastTheCapWaitForTheNextFrameAndAreLogged) {
    Engine engine;
    int started = 0;
    engine.createObject("Chain").addComponent<Chain>(&started);
    LogCapture capture;
    engine.frame(kStep);
    EXPECT_EQ(started, Engine::kMaxStartRounds);
    EXPECT_TRUE(capture.contains("rounds"));
    engine.frame(kStep);
    EXPECT_EQ(started, 2 * Engine::kMaxStartRounds);
}

/// Each per-frame hook has its own list of components: every way of overriding a hook must
/// still land a component in it, in the order the components were added.
std::vector<std::string>* gHookLog = nullptr;
struct Silent : Component {};
struct Middle : Component {};
struct Grandchild : Middle {
    void lateUpdate() override { gHookLog->push_back("grandchild late"); }
};
class Hidden : public Component {
    void update() override { gHookLog->push_back("hidden update"); }
};
struct Named : Component {
    explicit Named(std::string n) : name(std::move(n)) {}
    void update() override { gHookLog->push_back(name + " update"); }
    void fixedUpdate() override { gHookLog->push_back(name + " fixed"); }
    std::string name;
};

TEST(FrameWork, HooksReachEveryOverrideInTheOrderComponentsWereAdded) {
    std::vector<std::string> log;
    gHookLog = &log;
    Engine engine;
    SceneObject& a = engine.createObject("a");
    a.addComponent<Named>("first");
    a.addComponent<Silent>();
    SceneObject& b = engine.createObject("b");
    b.addComponent<Grandchild>();
    b.addComponent<Hidden>();
    // Added without its type known: every hook is called, as before.
    b.addComponent(std::make_unique<Named>("untyped"));
    Named& last = a.addComponent<Named>("last");
    engine.frame(kStep);
    EXPECT_THAT(log,
                testing::ElementsAre("first fixed", "untyped fixed", "last fixed", "first update",
                                     "hidden update", "untyped update", "last update", "grandchild late"));

    log.clear();
    engine.destroy(*a.getComponent<Named>());
    engine.frame(kStep);
    log.clear();
    a.addComponent<Named>("added");
    engine.frame(kStep);
    EXPECT_THAT(log,
                testing::ElementsAre("untyped fixed", "last fixed", "added fixed", "hidden update",
                                     "untyped update", "last update", "added update", "grandchild late"));
    EXPECT_EQ(last.name, "last");
    gHookLog = nullptr;
}

} // namespace
} // namespace wm
