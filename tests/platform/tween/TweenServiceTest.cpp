/*
 * Exercises the tween service from end to end: a test starts tweens on transforms or on values
 * behind a getter and a setter, steps the engine, and checks values, callback counts and handles.
 * Frames are 0.125 s unless a test passes its own length, which makes most expected values simple
 * eighths. The later tests cover stopping, lifetime, time scale, callbacks that change the running
 * tweens, and reuse of pooled records. Table tests build a fresh engine for each case, so that
 * ids, time and running tweens cannot leak between cases.
 */
#include "platform/tween/TweenService.h"

#include "TweenFixture.h"
#include "platform/log/Log.h"

#include <cmath>
#include <gtest/gtest.h>

namespace wm {
namespace {

using testing_tween::expectVec3Near;
using testing_tween::kFrame;
using testing_tween::Recorder;
using testing_tween::TweenTest;

/// A float behind a getter and a setter, for value tweens.
struct Number {
    float value = 0;
    // Counts setter calls, which tells a tween that wrote the same value from one that did not
    // write at all.
    int writes = 0;
    // Both functions capture this, so the Number must stay alive and in place for as long as a
    // tween may call them.
    std::function<float()> getter() {
        return [this] { return value; };
    }
    std::function<void(float)> setter() {
        return [this](float v) {
            value = v;
            ++writes;
        };
    }
};

// ---------------------------------------------------------------- transforms

TEST_F(TweenTest, LocalMoveReachesItsTargetExactlyAndCompletesOnce) {
    Transform& t = makeObject("Mover", {0.1f, 0.2f, 0.3f});
    int completions = 0;
    TweenHandle h = tweens.localMoveTo(t, {1.7f, -2.3f, 3.9f}, 1).setEase(Ease::Linear).onComplete([&] {
        ++completions;
    });
    frames(4);
    // Halfway on each axis: 0.1 to 1.7 gives 0.9, 0.2 to -2.3 gives -1.05, and 0.3 to 3.9 gives
    // 2.1.
    expectVec3Near(t.localPosition(), {0.9f, -1.05f, 2.1f});
    EXPECT_TRUE(h.alive());
    frames(4);
    EXPECT_EQ(t.localPosition(), Vec3(1.7f, -2.3f, 3.9f)); // bit for bit, not just near
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(h.alive());
    // Running on past the end shows that completion is not reported again and that the finished
    // tween has left the count.
    frames(4);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.count(), 0);
}

TEST_F(TweenTest, WorldMoveWorksInWorldSpaceUnderAMovedParent) {
    Transform& parent = makeObject("Parent", {10, 0, 0});
    parent.setLocalScale(Vec3(2));
    SceneObject& child = engine.createObject("Child", &parent.object());
    tweens.moveTo(child.transform(), {14, 0, 0}, 1).setEase(Ease::Linear);
    frames(4);
    expectVec3Near(child.transform().position(), {12, 0, 0});
    // The parent sits at x 10 with scale 2, so world x 12 is (12 - 10) / 2 = 1 in local space.
    expectVec3Near(child.transform().localPosition(), {1, 0, 0});
    frames(4);
    expectVec3Near(child.transform().position(), {14, 0, 0});
}

/// Raises its object by 1 on y every frame, as a follower or a probe would.
struct Riser : Component {
    void update() override {
        Vec3 p = transform().position();
        p.y += 1;
        transform().setPosition(p);
    }
};

TEST_F(TweenTest, SingleAxisMoveLeavesTheOtherAxesToOthers) {
    Transform& t = makeObject("Camera", {0, 0, 5});
    t.object().addComponent<Riser>();
    tweens.moveX(t, 4, 1).setEase(Ease::Linear);
    frames(8);
    // Riser adds 1 to y in each of the 8 frames. A tween that wrote back the whole position it had
    // at the start would undo that and leave y at 0.
    expectVec3Near(t.position(), {4, 8, 5});
}

TEST_F(TweenTest, ScaleToUniformAndPerAxis) {
    Transform& a = makeObject("A");
    Transform& b = makeObject("B");
    tweens.scaleTo(a, 25, 0.5f);
    tweens.scaleTo(b, {0.9f, 0.9f, 1}, 0.5f);
    frames(4);
    EXPECT_EQ(a.localScale(), Vec3(25));
    EXPECT_EQ(b.localScale(), Vec3(0.9f, 0.9f, 1));
}

/// Starts a tween in its first update and notes the value each lateUpdate sees.
struct FrameOrderProbe : Component {
    std::vector<float> seenLate;
    bool started = false;
    void update() override {
        // The guard keeps later updates from starting a second tween, which would restart the
        // motion from the current x.
        if (started) return;
        started = true;
        engine().tweens().localMoveX(transform(), 1, 1).setEase(Ease::Linear);
    }
    void lateUpdate() override { seenLate.push_back(transform().localPosition().x); }
};

TEST_F(TweenTest, TweensAdvanceAfterUpdateAndBeforeLateUpdate) {
    Transform& t = makeObject();
    auto& probe = t.object().addComponent<FrameOrderProbe>();
    frames(2);
    // Asserted rather than expected, because the next lines index into the vector.
    ASSERT_EQ(probe.seenLate.size(), 2u);
    EXPECT_FLOAT_EQ(probe.seenLate[0], 0.125f); // made in update, moved in the same frame
    EXPECT_FLOAT_EQ(probe.seenLate[1], 0.25f);
}

TEST_F(TweenTest, NewestTweenOnAPropertyWins) {
    // A close started while an open still runs takes over the scale from where the open left it.
    Transform& mask = makeObject("Mask");
    // The mask starts at scale 1, so after three frames the open has reached 1 + 24 * 3/8 = 10.
    tweens.scaleTo(mask, 25, 1).setEase(Ease::Linear);
    frames(2);
    tweens.scaleTo(mask, 1, 1).setEase(Ease::Linear);
    frames(1);
    // The open wrote 10 this frame; the close took that as its start and moved 1/8 of the way.
    EXPECT_FLOAT_EQ(mask.localScale().x, 10 - 9 * 0.125f);
    // The open ends at frame 8 on 25 and the close at frame 10 on 1. While both run, the newer one
    // writes last in each frame, so its value is the one that stays.
    frames(7);
    EXPECT_EQ(mask.localScale(), Vec3(1));
}

// ---------------------------------------------------------------- values

TEST_F(TweenTest, IntTweenWritesWholeNumbersAndEndsOnTheTotal) {
    int jewels = 0;
    std::vector<int> shown;
    // The update callback runs after the setter, so it records the value just written. 0.5 s makes
    // four frames and hence four entries.
    tweens.to([&] { return jewels; }, [&](int v) { jewels = v; }, 37, 0.5f).onUpdate([&] {
        shown.push_back(jewels);
    });
    frames(4);
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown.back(), 37);
    // Rounding to whole numbers must not make the counter step back on its way up.
    for (std::size_t i = 1; i < shown.size(); ++i)
        EXPECT_LE(shown[i - 1], shown[i]);
}

TEST_F(TweenTest, VectorAndColourValueTweens) {
    Vec3 offset(0);
    Color tint{1, 1, 1, 0.5f};
    tweens.to([&] { return offset; }, [&](Vec3 v) { offset = v; }, Vec3(2, 4, 6), 1).setEase(Ease::Linear);
    tweens.colorTo([&] { return tint; }, [&](Color c) { tint = c; }, Color{0.8f, 0.6f, 0.4f, 1}, 1)
        .setEase(Ease::Linear);
    frames(4);
    expectVec3Near(offset, {1, 2, 3});
    // Green goes from 1 to 0.6 and alpha from 0.5 to 1, so halfway they are 0.8 and 0.75. Alpha is
    // tweened along with the colour channels.
    EXPECT_NEAR(tint.g, 0.8f, 1e-5f);
    EXPECT_NEAR(tint.a, 0.75f, 1e-5f);
    frames(4);
    EXPECT_EQ(offset, Vec3(2, 4, 6));
    EXPECT_EQ(tint, (Color{0.8f, 0.6f, 0.4f, 1}));
}

TEST_F(TweenTest, FadeChangesOnlyTheAlpha) {
    Color tint{0.2f, 0.4f, 0.6f, 1};
    tweens.fadeTo([&] { return tint; }, [&](Color c) { tint = c; }, 0, 1).setEase(Ease::Linear);
    frames(4);
    tint.r = 0.9f; // someone else recolours it meanwhile
    frames(4);
    // The new red survives because the fade reads the colour again on each write and replaces just
    // its alpha. A colour stored at the start would bring back 0.2.
    EXPECT_EQ(tint, (Color{0.9f, 0.4f, 0.6f, 0}));
}

// ---------------------------------------------------------------- delay and loops

TEST_F(TweenTest, DelayHoldsTheTweenAndTheStartValueIsTakenWhenItEnds) {
    Number n;
    int starts = 0;
    tweens.to(n.getter(), n.setter(), 10.0f, 1).setEase(Ease::Linear).setDelay(0.5f).onStart([&] {
        ++starts;
    });
    frames(2);
    EXPECT_EQ(n.writes, 0);
    EXPECT_EQ(starts, 0);
    n.value = 5; // moved before the tween starts: it starts from here
    // The fourth frame reaches 0.5 s exactly: the delay ends, onStart fires and 5 is taken as the
    // start value, with no progress made yet. Half a second later the value is halfway from 5 to
    // 10.
    frames(2);
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(n.value, 5);
    frames(4);
    EXPECT_FLOAT_EQ(n.value, 7.5f);
    frames(4);
    EXPECT_FLOAT_EQ(n.value, 10);
    EXPECT_EQ(starts, 1);
}

struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    Ease ease;
    std::vector<std::pair<double, float>> checkpoints; // seconds → value (0 → 10 over 1 s)
    // Describes the moment of the last checkpoint, which can lie before the tween's end, as in the
    // case that stops at 1.25 s of 2 s.
    bool endsAlive;
};

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
    // The OutQuad case shows that yoyo retraces the curve: 1.25 s is the 0.75 s point, 10 * (1 -
    // 0.25 * 0.25) = 9.375. Easing afresh on the way back would give 10 - 4.375 = 5.625.
    // Incremental adds 10 for each finished loop, so 1.5 s gives 15.
    const LoopCase cases[] = {
        {"restart x3",
         3,
         LoopType::Restart,
         Ease::Linear,
         {{0.5, 5}, {1.5, 5}, {2.75, 7.5f}, {3, 10}},
         false},
        {"yoyo x2 ends at start",
         2,
         LoopType::Yoyo,
         Ease::Linear,
         {{0.5, 5}, {1.25, 7.5f}, {1.75, 2.5f}, {2, 0}},
         false},
        {"yoyo x5 ends at end", 5, LoopType::Yoyo, Ease::Linear, {{4.5, 5}, {5, 10}}, false},
        {"yoyo runs back along the curve",
         2,
         LoopType::Yoyo,
         Ease::OutQuad,
         {{0.25, 4.375f}, {1.25, 9.375f}},
         true},
        {"incremental x3", 3, LoopType::Incremental, Ease::Linear, {{1.5, 15}, {2.5, 25}, {3, 30}}, false},
        {"yoyo forever", -1, LoopType::Yoyo, Ease::Linear, {{10.5, 5}, {11, 10}, {11.25, 7.5f}}, true},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine local;
        Number n;
        int completions = 0;
        TweenHandle h = local.tweens()
                            .to(n.getter(), n.setter(), 10.0f, 1)
                            .setEase(c.ease)
                            .setLoops(c.loops, c.type)
                            .onComplete([&] { ++completions; });
        double time = 0;
        for (const auto& [at, expected] : c.checkpoints) {
            // Takes whole frames up to the checkpoint but not past it. The tiny margin keeps
            // rounding in the sum from dropping a frame that lands right on it.
            while (time + kFrame <= at + 1e-9) {
                local.frame(kFrame);
                time += kFrame;
            }
            EXPECT_NEAR(n.value, expected, 1e-4f) << "at " << at << " s";
        }
        EXPECT_EQ(h.alive(), c.endsAlive);
        // An endless or unfinished tween must not have reported completion; a finished one reports
        // it once, not once for each loop.
        EXPECT_EQ(completions, c.endsAlive ? 0 : 1);
    }
}

TEST_F(TweenTest, ALongFrameCrossesSeveralLoopsAtOnce) {
    Number n;
    tweens.to(n.getter(), n.setter(), 1.0f, 0.1f).setEase(Ease::Linear).setLoops(-1, LoopType::Incremental);
    // The whole frame must be used up: three full loops add 3 and the remaining quarter loop adds
    // 0.25. Handling one loop end in a frame would fall behind.
    frames(1, 0.325f); // 3.25 loops in one frame
    EXPECT_NEAR(n.value, 3.25f, 1e-4f);
}

TEST_F(TweenTest, ZeroDurationTweenJumpsToItsEndOnItsFirstFrame) {
    Number n;
    int completions = 0;
    // Endless loops of zero length would never use up any time, so this tween has to finish after
    // one jump despite the loop count of -1.
    tweens.to(n.getter(), n.setter(), 4.0f, 0).setLoops(-1).onComplete([&] { ++completions; });
    frames(1);
    EXPECT_EQ(n.value, 4.0f);
    EXPECT_EQ(completions, 1);
}

// ---------------------------------------------------------------- kill and complete

struct StopCase {
    const char* name;
    // Gets both the service and the handle, since some cases stop the tween through its id and
    // others directly.
    std::function<void(TweenService&, TweenHandle&)> stop;
    float expectedValue;
    int expectedCompletions;
};

TEST_F(TweenTest, KillStopsWhereItIsCompleteJumpsToTheEnd) {
    // Each case stops at 0.5 s, when the value is 5. A plain kill leaves 5 and stays silent, while
    // kill(true) and complete go to 10 and report completion once.
    const StopCase cases[] = {
        {"kill", [](TweenService&, TweenHandle& h) { h.kill(); }, 5, 0},
        {"kill with completion", [](TweenService&, TweenHandle& h) { h.kill(true); }, 10, 1},
        {"complete", [](TweenService&, TweenHandle& h) { h.complete(); }, 10, 1},
        {"kill by id", [](TweenService& s, TweenHandle&) { EXPECT_EQ(s.kill("mover"), 1); }, 5, 0},
        {"complete by id", [](TweenService& s, TweenHandle&) { EXPECT_EQ(s.complete("mover"), 1); }, 10, 1},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine local;
        Number n;
        int completions = 0;
        TweenHandle h = local.tweens()
                            .to(n.getter(), n.setter(), 10.0f, 1)
                            .setEase(Ease::Linear)
                            .setId("mover")
                            .onComplete([&] { ++completions; });
        for (int i = 0; i < 4; ++i)
            local.frame(kFrame);
        c.stop(local.tweens(), h);
        EXPECT_FLOAT_EQ(n.value, c.expectedValue);
        EXPECT_EQ(completions, c.expectedCompletions);
        EXPECT_FALSE(h.alive());
        // Eight more frames run past the tween's natural end at 1 s, so a tween that was still
        // running would show up as a changed value or a second completion.
        for (int i = 0; i < 8; ++i)
            local.frame(kFrame);
        EXPECT_FLOAT_EQ(n.value, c.expectedValue); // nothing moves it afterwards
        EXPECT_EQ(completions, c.expectedCompletions);
    }
}

TEST_F(TweenTest, CompletingADelayedTweenStartsItFirst) {
    Number n;
    n.value = 3;
    Recorder log;
    TweenHandle h = tweens.to(n.getter(), n.setter(), 10.0f, 1)
                        .setDelay(2)
                        .onStart(log.note("start"))
                        .onComplete(log.note("end"));
    frames(1);
    // Just 0.125 s of the 2 s delay has passed. The start callback must still come before the end
    // one, so code that pairs the two sees them in order.
    h.complete();
    EXPECT_EQ(log.events, (std::vector<std::string>{"start", "end"}));
    EXPECT_FLOAT_EQ(n.value, 10);
}

TEST_F(TweenTest, CompletingAnEndlessTweenEndsItsCurrentLoop) {
    Number n;
    int completions = 0;
    TweenHandle h = tweens.to(n.getter(), n.setter(), 10.0f, 1)
                        .setEase(Ease::Linear)
                        .setLoops(-1, LoopType::Yoyo)
                        .onComplete([&] { ++completions; });
    frames(10); // 1.25 s: on the way back
    h.complete();
    // Endless loops have no last one to jump to, so the loop in progress decides. At 1.25 s that
    // is the way back from 10, which ends on 0.
    EXPECT_FLOAT_EQ(n.value, 0);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, IdsMatchExactlyTextAndNumbersApart) {
    Transform& panel = makeObject("GamePanel");
    Number a, b, c;
    TweenHandle show = tweens.scaleTo(panel, 2, 1).setId("Show" + panel.object().name());
    TweenHandle numbered = tweens.to(a.getter(), a.setter(), 1.0f, 1).setId(7);
    TweenHandle text7 = tweens.to(b.getter(), b.setter(), 1.0f, 1).setId("7");
    TweenHandle plain = tweens.to(c.getter(), c.setter(), 1.0f, 1);
    EXPECT_TRUE(tweens.isTweening("ShowGamePanel"));
    // An empty id matches nothing, not even the tween that was given no id. Otherwise a kill with
    // an unset id would stop unrelated tweens.
    EXPECT_EQ(tweens.kill(TweenId()), 0);
    EXPECT_EQ(tweens.kill("HideGamePanel"), 0);
    // The number 7 and the text "7" are different ids, so one tween is completed and text7 goes
    // on.
    EXPECT_EQ(tweens.complete(7), 1);
    EXPECT_FALSE(numbered.alive());
    EXPECT_FLOAT_EQ(a.value, 1);
    EXPECT_TRUE(text7.alive());
    EXPECT_EQ(tweens.kill("ShowGamePanel"), 1);
    EXPECT_FALSE(show.alive());
    EXPECT_FALSE(tweens.isTweening("ShowGamePanel"));
    EXPECT_TRUE(plain.alive());
    // What remains is text7 and plain.
    EXPECT_EQ(tweens.count(), 2);
}

/// Stands for a graphic: a component whose colour the interface tweens.
struct Tinted : Component {
    Color color;
};

TEST_F(TweenTest, KillByTargetTellsAnObjectFromItsComponents) {
    Transform& button = makeObject("Button");
    Transform& other = makeObject("Other");
    auto& graphic = button.object().addComponent<Tinted>();
    TweenHandle press = tweens.scaleTo(button, 0.9f, 0.2f);
    TweenHandle otherScale = tweens.scaleTo(other, 0.9f, 0.2f);
    // A value tween knows just its two functions; bindTo is what ties it to the graphic, so that a
    // kill by target can find it.
    TweenHandle darken = tweens
                             .colorTo([&] { return graphic.color; }, [&](Color c) { graphic.color = c; },
                                      Color{0.8f, 0.8f, 0.8f, 1}, 0.2f)
                             .bindTo(graphic);
    // Killing the graphic's tweens leaves the button's own scale tween alone, and the other way round.
    EXPECT_EQ(tweens.kill(graphic), 1);
    EXPECT_FALSE(darken.alive());
    EXPECT_TRUE(press.alive());
    EXPECT_EQ(tweens.kill(button, true), 1);
    EXPECT_EQ(button.localScale(), Vec3(0.9f));
    EXPECT_TRUE(otherScale.alive());
    // The tween was made through the transform yet is found through the object: the two count as
    // one target, unlike the other components.
    EXPECT_TRUE(tweens.isTweening(other.object()));
}

// ---------------------------------------------------------------- life, time and pause

TEST_F(TweenTest, TweenDiesSilentlyWithItsTarget) {
    Transform& t = makeObject("Doomed");
    int completions = 0, updates = 0;
    TweenHandle move =
        tweens.localMoveX(t, 5, 1).onUpdate([&] { ++updates; }).onComplete([&] { ++completions; });
    // Still in its delay when the object goes, to show that a tween that has not started dies with
    // its target as well.
    TweenHandle waiting = tweens.scaleTo(t, 3, 1).setDelay(5);
    frames(2);
    engine.destroy(t.object());
    frames(1); // still there during this frame, freed at its end
    // Read after the frame of the destroy, since the move may still update during it. From here on
    // the count has to stand still.
    const int updatesBefore = updates;
    frames(10);
    EXPECT_FALSE(move.alive());
    EXPECT_FALSE(waiting.alive());
    EXPECT_EQ(updates, updatesBefore);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.count(), 0);
}

TEST_F(TweenTest, TweensKeepRunningOnADeactivatedObject) {
    // A closed panel is deactivated at once and still slides out while hidden.
    Transform& panel = makeObject("Panel");
    int completions = 0;
    tweens.localMoveX(panel, -1000, 0.5f).setId("HidePanel").onComplete([&] { ++completions; });
    panel.object().setActive(false);
    frames(4);
    EXPECT_EQ(panel.localPosition().x, -1000);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, BoundValueTweenDiesWithItsOwner) {
    Transform& owner = makeObject("Owner");
    Number n;
    TweenHandle h = tweens.to(n.getter(), n.setter(), 10.0f, 1).bindTo(owner.object());
    // Lasts 2 s so that it is still running after the three frames; it shares n with the bound
    // tween, which does not matter for the liveness checks.
    TweenHandle unbound = tweens.to(n.getter(), n.setter(), 10.0f, 2);
    frames(2);
    engine.destroy(owner.object());
    frames(1);
    EXPECT_FALSE(h.alive());
    EXPECT_TRUE(unbound.alive()); // unbound value tweens run until they end
}

TEST_F(TweenTest, TimeScaleStopsScaledTweensButNotUnscaledOnes) {
    Number scaled, unscaled;
    tweens.to(scaled.getter(), scaled.setter(), 10.0f, 1).setEase(Ease::Linear);
    tweens.to(unscaled.getter(), unscaled.setter(), 10.0f, 1).setEase(Ease::Linear).setIgnoreTimeScale();
    engine.clock().timeScale = 0;
    frames(4);
    EXPECT_FLOAT_EQ(scaled.value, 0);
    EXPECT_FLOAT_EQ(unscaled.value, 5);
    engine.clock().timeScale = 2;
    // Two frames at scale 2 are 0.5 s of scaled time, which takes the scaled tween from 0 to 5.
    // The unscaled one gains 0.25 s and goes from 5 to 7.5.
    frames(2);
    EXPECT_FLOAT_EQ(scaled.value, 5);
    EXPECT_FLOAT_EQ(unscaled.value, 7.5f);
}

TEST_F(TweenTest, PauseHoldsATweenAndPlayResumesIt) {
    Number n;
    TweenHandle h = tweens.to(n.getter(), n.setter(), 10.0f, 1).setEase(Ease::Linear);
    frames(2);
    h.pause();
    EXPECT_FALSE(h.isPlaying());
    frames(4);
    // Paused at 0.25 s with the value at 2.5. The four paused frames must not count as elapsed
    // time, so two more after play give 5 and not 10.
    EXPECT_FLOAT_EQ(n.value, 2.5f);
    h.play();
    frames(2);
    EXPECT_FLOAT_EQ(n.value, 5);
    EXPECT_TRUE(h.isPlaying());
}

// ---------------------------------------------------------------- callbacks that change the tweens

TEST_F(TweenTest, CompletionMayStartTheNextTween) {
    Transform& model = makeObject("Model");
    std::vector<float> yaw;
    tweens.localRotateTo(model, {0, 30, 0}, 0.5f).onComplete([&] {
        yaw.push_back(model.localEulerAngles().y);
        tweens.localRotateTo(model, {0, 0, 0}, 0.5f).onComplete([&] {
            yaw.push_back(model.localEulerAngles().y);
        });
    });
    frames(4);
    ASSERT_EQ(yaw.size(), 1u);
    EXPECT_NEAR(yaw[0], 30, 1e-3f);
    frames(1); // the return tween made during step 7 first moves a frame later
    EXPECT_LT(model.localEulerAngles().y, 30);
    frames(3);
    ASSERT_EQ(yaw.size(), 2u);
    // An angle just below zero may be read as nearly 360. This maps it into the range around zero:
    // 359.9995 becomes 539.9995, then 179.9995, then -0.0005.
    EXPECT_NEAR(std::fmod(yaw[1] + 180, 360.0f) - 180, 0, 1e-3f);
}

TEST_F(TweenTest, CallbacksMayKillTweensIncludingTheirOwn) {
    Number a, b;
    int updates = 0;
    tweens.to(a.getter(), a.setter(), 1.0f, 1).setId("a").onUpdate([&] {
        ++updates;
        // Runs while the service is still going through the tweens of this frame, with its own
        // tween and one not yet reached among those killed.
        tweens.killAll();
    });
    TweenHandle later = tweens.to(b.getter(), b.setter(), 1.0f, 1);
    frames(3);
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(later.alive());
    EXPECT_EQ(b.writes, 0); // killed before its turn in the same frame
    EXPECT_EQ(tweens.count(), 0);
}

TEST_F(TweenTest, CompletingFromACallbackDoesNotCompleteTwice) {
    Number n;
    int completions = 0;
    tweens.to(n.getter(), n.setter(), 1.0f, 0.25f).setId("x").onComplete([&] {
        ++completions;
        // The tween must no longer be found by its id when its completion runs, or this call would
        // enter the same callback again.
        tweens.complete("x");
    });
    frames(4);
    EXPECT_EQ(completions, 1);
}

// ---------------------------------------------------------------- handles and the pool

TEST_F(TweenTest, HandlesOfRecycledRecordsStayDead) {
    Number n;
    TweenHandle first = tweens.to(n.getter(), n.setter(), 1.0f, 0.125f);
    frames(2);
    EXPECT_FALSE(first.alive());
    TweenHandle second = tweens.to(n.getter(), n.setter(), 1.0f, 1); // reuses the record
    EXPECT_FALSE(first.alive());
    EXPECT_TRUE(second.alive());
    // The record now belongs to second. A handle has to tell one use of a record from the next, or
    // this stale kill would stop a tween it was not made for.
    first.kill();
    EXPECT_TRUE(second.alive());
    EXPECT_FALSE(TweenHandle().alive());
}

TEST_F(TweenTest, FinishedTweensAreReusedNotReallocated) {
    Transform& t = makeObject();
    for (int i = 0; i < 300; ++i)
        tweens.localMoveX(t, 1, 0.25f).onComplete([] {});
    frames(3);
    // Taken once all 300 have ended: 0.25 s is two frames and three were run. Later rounds of the
    // same size must find enough free records and leave this figure unchanged.
    const std::size_t pooled = tweens.pooledCount();
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < 300; ++i)
            tweens.localMoveX(t, 1, 0.25f).setId("again");
        frames(3);
    }
    EXPECT_EQ(tweens.pooledCount(), pooled);
    EXPECT_EQ(tweens.count(), 0);
}

TEST_F(TweenTest, ABusyFrameOfTwoHundredTweensFindsTheirRecordsReady) {
    // A level's busiest run keeps about 200 tweens going: none of its frames grows the pool.
    const std::size_t pooled = tweens.pooledCount();
    Transform& t = makeObject();
    for (int i = 0; i < 200; ++i)
        tweens.localMoveX(t, 1, 1);
    frames(1);
    EXPECT_EQ(tweens.count(), 200);
    EXPECT_EQ(tweens.pooledCount(), pooled);
}

TEST_F(TweenTest, SequencesAndKilledTweensAreReusedToo) {
    // Records leave the running list when they die or join a sequence, however that happens.
    Transform& t = makeObject();
    // One round covers three ways back to the pool: sequences that finish, steps that end inside
    // them, and tweens killed before their first frame. The sequences take 0.2 s, so 12 frames
    // leave plenty of time.
    const auto round = [&] {
        for (int i = 0; i < 100; ++i) {
            SequenceHandle s = tweens.sequence();
            s.append(tweens.localMoveX(t, 1, 0.1f));
            s.append(tweens.localMoveY(t, 1, 0.1f));
        }
        for (int i = 0; i < 100; ++i)
            tweens.localMoveZ(t, 1, 5).kill();
        frames(12);
    };
    // The first round may grow the pool to the size it needs. Growth in the five that follow would
    // mean that some records were not returned.
    round();
    const std::size_t pooled = tweens.pooledCount();
    for (int i = 0; i < 5; ++i)
        round();
    EXPECT_EQ(tweens.pooledCount(), pooled);
    EXPECT_EQ(tweens.count(), 0);
}

TEST_F(TweenTest, ControllingATweenInsideASequenceIsRefused) {
    Number n;
    TweenHandle child = tweens.to(n.getter(), n.setter(), 1.0f, 1);
    // From here on the sequence owns the child's timing. Stopping or pausing one step by itself
    // would break the timeline, so both calls below leave it alive and log a message each.
    tweens.sequence().append(child);
    LogCapture capture;
    child.kill();
    child.pause();
    EXPECT_TRUE(child.alive());
    EXPECT_EQ(capture.count("inside a sequence"), 2);
}

} // namespace
} // namespace wm
