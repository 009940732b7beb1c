/*
 * Builds sequences out of tweens, pauses and callbacks, then steps time and checks property
 * values, the order of events and which handles are still alive. A sequence is filled before its
 * first frame; from then on it drives its steps, which no longer run by themselves. Looping,
 * nesting, killing and completing are all checked through their effect on the steps. Unless a test
 * passes its own step, a frame is 0.125 s.
 */
#include "TweenFixture.h"
#include "platform/log/Log.h"
#include "platform/tween/TweenService.h"

#include <gtest/gtest.h>

namespace wm {
namespace {

using testing_tween::expectVec3Near;
using testing_tween::Recorder;
using testing_tween::TweenTest;

// Half a normal frame, so that the 0.125 s step also has a frame in its middle. The value is exact
// in binary, so four of them add up to 0.25 with no rounding.
constexpr float kSmall = 0.0625f;

TEST_F(TweenTest, PopSequencePlaysItsStepsInOrderFromTheCurrentScale) {
    // Grow past the target, settle back; the second step starts where the first ended.
    Transform& panel = makeObject("Panel");
    panel.setLocalScale({0.85f, 0.85f, 1});
    int opened = 0;
    tweens.sequence()
        .append(tweens.scaleTo(panel, {1.08f, 1.08f, 1}, 0.25f).setEase(Ease::OutSine))
        .append(tweens.scaleTo(panel, {1, 1, 1}, 0.125f).setEase(Ease::InSine))
        .onComplete([&] { ++opened; });
    frames(2, kSmall); // 0.125 s: half of the first step
    // The first step covers 0.85 to 1.08, a change of 0.23, and the ease is applied to the step's
    // own progress of one half, not to that of the whole sequence.
    EXPECT_NEAR(panel.localScale().x, 0.85f + 0.23f * evaluateEase(Ease::OutSine, 0.5f), 1e-5f);
    frames(2, kSmall);
    EXPECT_FLOAT_EQ(panel.localScale().x, 1.08f);
    frames(1, kSmall); // half of the second step
    EXPECT_NEAR(panel.localScale().x, 1.08f - 0.08f * evaluateEase(Ease::InSine, 0.5f), 1e-5f);
    EXPECT_EQ(opened, 0);
    frames(1, kSmall);
    EXPECT_EQ(panel.localScale(), Vec3(1, 1, 1));
    EXPECT_EQ(opened, 1);
}

TEST_F(TweenTest, SequenceTimelineWithJoinInsertIntervalAndCallbacks) {
    Transform& t = makeObject();
    Recorder log;
    auto step = [&](const char* name, TweenHandle h) {
        return h.setEase(Ease::Linear)
            .onStart(log.note(std::string(name) + " start"))
            .onComplete(log.note(std::string(name) + " end"));
    };
    SequenceHandle s = tweens.sequence();
    // An append goes at the end, a join starts with the step before it, and an insert takes a time
    // of its own. So x and y fill 0 to 1 s, the pause 1 to 1.5 s, z 0.5 to 1 s, and the inserted
    // steps leave the total at 1.5 s.
    s.append(step("x", tweens.localMoveX(t, 1, 1)))
        .join(step("y", tweens.localMoveY(t, 1, 1)))
        .appendInterval(0.5f)
        .appendCallback(log.note("after the pause"))
        .insert(0.5f, step("z", tweens.localMoveZ(t, 1, 0.5f)))
        .insertCallback(0.25f, log.note("early"))
        .onComplete(log.note("sequence end"));
    EXPECT_FLOAT_EQ(s.duration(), 1.5f);
    frames(2); // 0.25 s
    // The early callback was added last but fires at 0.25 s: time decides the order, not the order
    // of the calls.
    EXPECT_EQ(log.events, (std::vector<std::string>{"x start", "y start", "early"}));
    frames(2); // 0.5 s: z starts
    expectVec3Near(t.localPosition(), {0.5f, 0.5f, 0});
    frames(2); // 0.75 s
    expectVec3Near(t.localPosition(), {0.75f, 0.75f, 0.5f});
    frames(2); // 1 s: every step ends, in start order
    frames(3);
    // 11 frames are 1.375 s, still inside the pause, so its callback must not have fired yet.
    EXPECT_EQ(log.events.size(), 7u);
    frames(1); // 1.5 s: the callback after the pause, then the sequence's own end
    EXPECT_EQ(log.events, (std::vector<std::string>{"x start", "y start", "early", "z start", "x end",
                                                    "y end", "z end", "after the pause", "sequence end"}));
    EXPECT_EQ(t.localPosition(), Vec3(1, 1, 1));
}

TEST_F(TweenTest, ChildrenDoNotRunOnTheirOwnOnceInASequence) {
    Transform& t = makeObject();
    SequenceHandle s = tweens.sequence();
    s.appendInterval(1).append(tweens.localMoveX(t, 2, 1).setEase(Ease::Linear));
    frames(4);
    EXPECT_EQ(t.localPosition().x, 0);
    // 12 frames are 1.5 s; the move began at 1 s, so it is halfway from 0 to 2.
    frames(8);
    EXPECT_FLOAT_EQ(t.localPosition().x, 1);
    EXPECT_EQ(tweens.count(), 1); // only the sequence runs on its own
}

TEST_F(TweenTest, RestartingSequenceReplaysItsStepsAndCallbacks) {
    Transform& t = makeObject();
    t.setLocalScale(Vec3(1));
    Recorder log;
    SequenceHandle s = tweens.sequence();
    s.appendCallback(log.note("begin"))
        .append(tweens.scaleTo(t, 2, 0.5f).setEase(Ease::Linear))
        .append(tweens.scaleTo(t, 3, 0.5f).setEase(Ease::Linear))
        .appendCallback(log.note("end"))
        .setLoops(2, LoopType::Restart);
    frames(2); // 0.25 s
    EXPECT_FLOAT_EQ(t.localScale().x, 1.5f);
    frames(8); // 1.25 s: a quarter into the second loop, from the original start again
    // The first step must return to the start value it took in the first loop. Reading the scale
    // again would begin at 3 and give 2.5 here instead of 1.5.
    EXPECT_FLOAT_EQ(t.localScale().x, 1.5f);
    EXPECT_EQ(log.events, (std::vector<std::string>{"begin", "end", "begin"}));
    frames(6);
    EXPECT_FLOAT_EQ(t.localScale().x, 3);
    EXPECT_EQ(log.events, (std::vector<std::string>{"begin", "end", "begin", "end"}));
    EXPECT_FALSE(s.alive());
}

TEST_F(TweenTest, YoyoSequencePlaysBackAndTurnsOnce) {
    Transform& t = makeObject();
    t.setLocalScale(Vec3(1));
    Recorder log;
    SequenceHandle s = tweens.sequence();
    s.append(tweens.scaleTo(t, 2, 0.5f).setEase(Ease::Linear))
        .append(tweens.scaleTo(t, 3, 0.5f).setEase(Ease::Linear))
        .appendCallback(log.note("turn"))
        .setLoops(2, LoopType::Yoyo);
    // The second loop runs the timeline backwards: 1.25 s shows the 0.75 s point, halfway from 2
    // to 3, and 1.625 s shows the 0.375 s point, three quarters from 1 to 2.
    frames(10); // 1.25 s: back at the 0.75 s point
    EXPECT_FLOAT_EQ(t.localScale().x, 2.5f);
    frames(3); // 1.625 s: back in the first step
    EXPECT_FLOAT_EQ(t.localScale().x, 1.75f);
    frames(3);
    EXPECT_EQ(t.localScale(), Vec3(1));
    // The callback sits at the very end, where the two passes meet, and must fire once there
    // rather than once for each pass.
    EXPECT_EQ(log.events, (std::vector<std::string>{"turn"}));
}

TEST_F(TweenTest, SequencesNest) {
    Transform& t = makeObject();
    SequenceHandle inner = tweens.sequence();
    inner.append(tweens.localMoveX(t, 1, 0.5f).setEase(Ease::Linear))
        .append(tweens.localMoveX(t, 0, 0.5f).setEase(Ease::Linear))
        .setLoops(2);
    SequenceHandle outer = tweens.sequence();
    outer.appendInterval(0.5f).append(inner).append(tweens.localMoveY(t, 1, 0.5f).setEase(Ease::Linear));
    // Inner counts with both of its loops: 0.5 s pause, 2 s of inner, 0.5 s of y. At 1.75 s inner
    // is therefore 1.25 s in, a quarter second into its second loop.
    EXPECT_FLOAT_EQ(outer.duration(), 3);
    runUntil(1.75); // inner's second loop, first half
    EXPECT_FLOAT_EQ(t.localPosition().x, 0.5f);
    runUntil(3);
    EXPECT_EQ(t.localPosition(), Vec3(0, 1, 0));
    EXPECT_FALSE(outer.alive());
    EXPECT_FALSE(inner.alive());
}

TEST_F(TweenTest, KillingASequenceKillsItsChildren) {
    Transform& t = makeObject();
    TweenHandle child = tweens.localMoveX(t, 1, 1);
    int completions = 0;
    SequenceHandle s = tweens.sequence();
    s.append(child).setId("pop").onComplete([&] { ++completions; });
    frames(2);
    // The count is 1 because the child goes down with its sequence and is not counted as a match
    // of its own.
    EXPECT_EQ(tweens.kill("pop"), 1);
    EXPECT_FALSE(s.alive());
    EXPECT_FALSE(child.alive());
    const float x = t.localPosition().x;
    frames(4);
    EXPECT_EQ(t.localPosition().x, x);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, CompletingASequenceFinishesEveryStep) {
    Transform& t = makeObject();
    Recorder log;
    SequenceHandle s = tweens.sequence();
    s.append(tweens.localMoveX(t, 1, 1).onComplete(log.note("x end")))
        .append(tweens.localMoveY(t, 1, 1))
        .appendCallback(log.note("callback"))
        .onComplete(log.note("sequence end"));
    frames(1);
    // Only 0.125 s has passed, so the y step has not begun. Completing must still put it on its
    // end value and fire the callbacks on the way in timeline order.
    s.complete();
    EXPECT_EQ(t.localPosition(), Vec3(1, 1, 0));
    EXPECT_EQ(log.events, (std::vector<std::string>{"x end", "callback", "sequence end"}));
}

TEST_F(TweenTest, StepWhoseTargetDiesIsSkippedAndTheSequenceGoesOn) {
    Transform& a = makeObject("A");
    Transform& b = makeObject("B");
    int completions = 0;
    SequenceHandle s = tweens.sequence();
    s.append(tweens.localMoveX(a, 1, 1)).join(tweens.localMoveX(b, 1, 1)).onComplete([&] { ++completions; });
    frames(2);
    engine.destroy(a.object());
    // Together with the two frames before the destroy this makes 1 s, the full length of the
    // joined steps. The dead step neither shortens the sequence nor blocks its completion.
    frames(6);
    EXPECT_EQ(b.localPosition().x, 1);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, SequenceRefusesTweensThatAlreadyRunAndChangesOnceItRuns) {
    Transform& t = makeObject();
    TweenHandle running = tweens.localMoveX(t, 1, 1);
    frames(1);
    LogCapture capture;
    SequenceHandle s = tweens.sequence();
    s.append(running);
    EXPECT_FLOAT_EQ(s.duration(), 0);
    EXPECT_TRUE(running.alive());
    s.append(s); // not into itself
    s.appendInterval(1);
    frames(1);
    s.append(tweens.localMoveY(t, 1, 1));
    // One message for each refusal: the running tween, the sequence itself, and the append after
    // the first frame. The pause was accepted, so the duration stays at 1.
    EXPECT_EQ(capture.count("sequence"), 3);
    EXPECT_FLOAT_EQ(s.duration(), 1);
}

TEST_F(TweenTest, EndlessChildPlaysOnceInASequence) {
    Transform& t = makeObject();
    LogCapture capture;
    SequenceHandle s = tweens.sequence();
    s.append(tweens.scaleTo(t, 2, 1).setLoops(-1, LoopType::Yoyo));
    // An endless step would leave the sequence without an end, so it counts as a single pass of 1
    // s and a message is logged.
    EXPECT_FLOAT_EQ(s.duration(), 1);
    EXPECT_TRUE(capture.contains("forever"));
}

} // namespace
} // namespace wm
