/*
 * Checks that a group can stop or finish its tweens together and that tweens which end by
 * themselves drop out of it. Completions are written to a Recorder, which shows whether each ran,
 * and how often.
 */
#include "platform/tween/TweenGroup.h"

#include "TweenFixture.h"

namespace wm::testing_tween {
namespace {

class TweenGroupTest : public TweenTest {
protected:
    TweenHandle move(Transform& t, float x, float seconds = 1) {
        return tweens.moveTo(t, {x, 0, 0}, seconds).onComplete(recorder.note("done " + t.object().name()));
    }
    Recorder recorder;
    TweenGroup group;
};

TEST_F(TweenGroupTest, KillAllStopsEveryTweenWhereItStandsWithoutItsCompletion) {
    Transform& a = makeObject("a");
    Transform& b = makeObject("b");
    group.add(move(a, 8));
    group.add(move(b, -8));
    runUntil(0.5);
    group.killAll();
    const Vec3 atA = a.position(), atB = b.position();
    // runUntil counts from the start of the test, so this adds 1.5 s, enough for the 1 s tweens to
    // arrive had they not been killed.
    runUntil(2);
    EXPECT_GT(atA.x, 0);
    EXPECT_LT(atA.x, 8);
    expectVec3Near(a.position(), atA);
    expectVec3Near(b.position(), atB);
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_EQ(group.running(), 0u);
}

TEST_F(TweenGroupTest, CompleteAllJumpsToTheEndsAndKeepsTweensTheCompletionsStart) {
    Transform& a = makeObject("a");
    Transform& b = makeObject("b");
    // This completion adds to the group while completeAll is still at work on it. The new tween
    // must stay running and not be finished by the same call.
    group.add(tweens.moveTo(a, {8, 0, 0}, 1).onComplete([&] { group.add(move(b, 2)); }));
    group.completeAll();
    expectVec3Near(a.position(), {8, 0, 0});
    EXPECT_EQ(group.running(), 1u) << "the tween started by a completion joins the group";
    group.completeAll();
    expectVec3Near(b.position(), {2, 0, 0});
    EXPECT_EQ(recorder.events, std::vector<std::string>{"done b"});
}

TEST_F(TweenGroupTest, EndedTweensLeaveTheGroupAndAreNotStoppedAgain) {
    Transform& a = makeObject("a");
    group.add(move(a, 1, 0.25f));
    runUntil(0.5);
    EXPECT_EQ(group.running(), 0u);
    group.add(move(a, 3));
    group.completeAll();
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"done a", "done a"})) << "each completion once";
    expectVec3Near(a.position(), {3, 0, 0});
}

} // namespace
} // namespace wm::testing_tween
