/*
 * Steps a real Engine frame by frame and checks in which frame delayed calls, coroutine routines,
 * intervals and fixed updates run. Delayed calls, waitSeconds and fixed steps follow the scaled
 * clock, while waitRealtime and intervals follow real time. Work is started through a Host
 * component or the engine's interval service and then waits for frame() or run(), so results are
 * counted in frames. Other tests cover what ends pending work: a name, a handle, a condition,
 * deactivation or the owner's destruction.
 */
#include "platform/scene/Engine.h"

#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace wm {
namespace {

constexpr float kFrame = 0.1f; // long frames keep the arithmetic readable

class Host : public Component {};

struct TimersTest : testing::Test {
    // Must stay the first member: object and host below are references initialised from it in
    // declaration order.
    Engine engine;
    SceneObject& object = engine.createObject("Host");
    Host& host = object.addComponent<Host>();

    /// Frames until `fired` becomes true (at most `limit`); −1 if never.
    int framesUntil(const bool& fired, int limit = 100) {
        for (int i = 1; i <= limit; ++i) {
            engine.frame(kFrame);
            if (fired) return i;
        }
        return -1;
    }
};

TEST_F(TimersTest, DelayedCallByNameFiresOnceWhenDue) {
    int calls = 0;
    host.defineMethod("InitEnd", [&](const std::string&) { ++calls; });
    host.invoke("InitEnd", 1.0f);
    EXPECT_TRUE(host.isInvoking("InitEnd"));
    engine.run(9, kFrame);
    EXPECT_EQ(calls, 0);
    // Nine frames reach 0.9 s and eleven about 1.1 s, so the due time of 1 s is passed with room
    // for the rounding of 0.1f.
    engine.run(2, kFrame);
    EXPECT_EQ(calls, 1);
    engine.run(20, kFrame);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(host.isInvoking("InitEnd"));
}

TEST_F(TimersTest, DelayedCallCancelledByName) {
    int a = 0, b = 0;
    host.invoke("A", 0.5f, [&] { ++a; });
    host.invoke("B", 0.5f, [&] { ++b; });
    host.cancelInvoke("A");
    engine.run(10, kFrame);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

TEST_F(TimersTest, DelayedCallsRunEarliestFirstAndAZeroDelayWaitsAFrame) {
    std::vector<std::string> order;
    host.invoke("late", 0.3f, [&] { order.push_back("late"); });
    host.invoke("early", 0.1f, [&] {
        order.push_back("early");
        host.invoke("chained", 0.0f, [&] { order.push_back("chained"); });
    });
    // One long frame makes both calls due together, so the order recorded comes from their due
    // times and not from the order of the invoke calls. The chained call is added while this frame
    // is running its calls and still waits for the next one.
    engine.frame(0.5f);
    EXPECT_EQ(order, (std::vector<std::string>{"early", "late"}));
    engine.frame(kFrame);
    EXPECT_EQ(order.back(), "chained");
}

TEST_F(TimersTest, ScaledAndUnscaledTimeUnderTimeScale) {
    struct Case {
        float timeScale;
        int scaledFrames;   // frames of 0.1 s until a 1 s scaled wait ends (−1: never)
        int unscaledFrames; // frames until a 1 s real-time wait ends
    } cases[] = {{1.0f, 10, 10}, {2.0f, 5, 10}, {0.0f, -1, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeScale);
        Engine e;
        Host& h = e.createObject("H").addComponent<Host>();
        e.clock().timeScale = c.timeScale;
        // The callbacks capture frame by reference, so each records the number of the frame in
        // which it ran; −1 remains if it never does.
        int scaledAt = -1, unscaledAt = -1, invokeAt = -1, frame = 0;
        h.invoke("x", 1.0f, [&] { invokeAt = frame; });
        // Lambda coroutines keep their captures in the closure: the closures must outlive them.
        auto scaled = [&]() -> Routine {
            co_await waitSeconds(1.0);
            scaledAt = frame;
        };
        auto unscaled = [&]() -> Routine {
            co_await waitRealtime(1.0);
            unscaledAt = frame;
        };
        h.startRoutine(scaled());
        h.startRoutine(unscaled());
        for (frame = 1; frame <= 30; ++frame)
            e.frame(kFrame);
        EXPECT_EQ(scaledAt, c.scaledFrames);
        EXPECT_EQ(invokeAt, c.scaledFrames);
        EXPECT_EQ(unscaledAt, c.unscaledFrames);
    }
}

TEST_F(TimersTest, RoutineRunsAtOnceUntilItsFirstWaitThenOncePerFrame) {
    std::vector<int> seen;
    auto routine = [&]() -> Routine {
        seen.push_back(0);
        co_await nextFrame();
        seen.push_back(1);
        co_await nextFrame();
        seen.push_back(2);
    };
    host.startRoutine(routine());
    // No frame has run yet: startRoutine itself ran the body up to its first co_await.
    EXPECT_EQ(seen, (std::vector<int>{0}));
    engine.frame(kFrame);
    EXPECT_EQ(seen, (std::vector<int>{0, 1}));
    engine.frame(kFrame);
    // The previous frame took the body to its end; this one shows that a finished routine is not
    // resumed.
    engine.frame(kFrame);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(engine.scheduler().runningRoutines(), 0u);
}

TEST_F(TimersTest, WaitUntilAndEndOfFrame) {
    bool flag = false, passed = false;
    std::vector<int> steps;
    // The observer hears of the phase before routines waiting for it resume, so each of the four
    // frames adds −9 and the routine's 100 comes after the last.
    engine.setPhaseObserver([&](FramePhase s) {
        if (s == FramePhase::EndOfFrame) steps.push_back(-9);
    });
    auto routine = [&]() -> Routine {
        co_await waitUntil([&] { return flag; });
        passed = true;
        co_await endOfFrame();
        steps.push_back(100);
    };
    host.startRoutine(routine());
    engine.run(3, kFrame);
    EXPECT_FALSE(passed);
    flag = true;
    engine.frame(kFrame);
    EXPECT_TRUE(passed);
    // The end-of-frame wait resumed in step 9 of the same frame.
    EXPECT_THAT(steps, testing::ElementsAre(-9, -9, -9, -9, 100));
}

TEST_F(TimersTest, RoutinesStopByHandleByNameAndWithTheirOwner) {
    int ticksA = 0, ticksB = 0, ticksC = 0;
    // The count is a parameter, so one lambda serves three routines. The coroutine keeps the
    // reference, not a copy, so the counted variable must outlive every resume.
    auto counter = [](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await nextFrame();
        }
    };
    RoutineHandle a = host.startRoutine(counter(ticksA));
    host.startRoutine("B", counter(ticksB));
    SceneObject& other = engine.createObject("Other");
    Host& otherHost = other.addComponent<Host>();
    otherHost.startRoutine(counter(ticksC));
    engine.frame(kFrame);
    // One tick came from starting the routine and one from the frame.
    EXPECT_EQ(ticksA, 2);
    host.stopRoutine(a);
    host.stopRoutine("B");
    engine.destroy(other);
    engine.run(3, kFrame);
    EXPECT_EQ(ticksA, 2);
    EXPECT_EQ(ticksB, 2);
    EXPECT_EQ(ticksC, 2);
    EXPECT_FALSE(engine.scheduler().isRunning(a));
}

TEST_F(TimersTest, DeactivatingTheObjectEndsItsRoutinesButNotItsDelayedCalls) {
    int ticks = 0;
    bool invoked = false;
    auto routine = [&]() -> Routine {
        for (;;) {
            ++ticks;
            co_await nextFrame();
        }
    };
    host.startRoutine(routine());
    host.invoke("later", 0.2f, [&] { invoked = true; });
    // Deactivation ends the routine for good: ticks stays at the 1 from its start, since
    // activating the object again does not restart it. The delayed call survives both switches.
    object.setActive(false);
    object.setActive(true);
    engine.run(5, kFrame);
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(invoked);
    auto instant = []() -> Routine { co_return; };
    EXPECT_FALSE(engine.scheduler().isRunning(host.startRoutine(instant())))
        << "a routine that ends at once leaves nothing running";
}

TEST_F(TimersTest, DestroyedOwnerStopsDelayedCallsAndIntervals) {
    int invoked = 0, ticks = 0;
    host.invoke("x", 0.5f, [&] { ++invoked; });
    engine.intervals().every(0.2, object, [&] { ++ticks; });
    engine.run(3, kFrame);
    // After 0.3 s the 0.2 s interval has fired once and the 0.5 s call is not yet due, so both are
    // still pending when their owner is destroyed.
    EXPECT_EQ(ticks, 1);
    engine.destroy(object);
    engine.run(20, kFrame);
    EXPECT_EQ(invoked, 0);
    EXPECT_EQ(ticks, 1);
    // The interval is removed from the service, not merely kept from firing.
    EXPECT_EQ(engine.intervals().count(), 0u);
}

TEST_F(TimersTest, IntervalsRunOnRealTimeWhateverTheTimeScale) {
    for (float scale : {0.0f, 1.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        Engine e;
        SceneObject& o = e.createObject("O");
        e.clock().timeScale = scale;
        int ticks = 0;
        e.intervals().every(1.0, o, [&] { ++ticks; });
        e.run(35, kFrame); // 3.5 s of real time
        // Ticks fall at 1, 2 and 3 s; the spare half second keeps rounding from changing the
        // count.
        EXPECT_EQ(ticks, 3);
    }
}

TEST_F(TimersTest, IntervalDisposedOrEndedByItsCondition) {
    int ticks = 0, limited = 0;
    IntervalHandle h = engine.intervals().every(0.1, object, [&] { ++ticks; });
    // The last argument is the condition for carrying on. It turns false once limited reaches 3,
    // so the interval ends although five periods pass in the first run.
    engine.intervals().every(
        0.1, object, [&] { ++limited; }, [&] { return limited < 3; });
    engine.run(5, kFrame);
    engine.intervals().dispose(h);
    engine.run(5, kFrame);
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(limited, 3);
    EXPECT_FALSE(engine.intervals().active(h));
}

TEST_F(TimersTest, FixedStepsFollowScaledTime) {
    struct FixedCounter : Component {
        int steps = 0;
        void fixedUpdate() override { ++steps; }
    };
    for (float scale : {0.0f, 1.0f, 2.0f}) {
        Engine e;
        auto& c = e.createObject("F").addComponent<FixedCounter>();
        e.clock().timeScale = scale;
        e.run(30, 1 / 30.0f); // one second of real time at 0.02 s a step
        // One second holds 50 steps at scale 1, 100 at scale 2 and none at scale 0. The tolerance
        // of 1 allows for a last step that rounding puts just past the end.
        EXPECT_NEAR(c.steps, static_cast<int>(std::lround(50 * scale)), 1) << scale;
    }
}

} // namespace
} // namespace wm
