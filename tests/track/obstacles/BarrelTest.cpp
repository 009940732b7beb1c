/*
 * Steps a barrel through frames of 1/30 s and checks where its body sits, when it starts to roll
 * and what stops it. The barrel object rides a spline through its follower, while the visible body
 * is the child Root, which is shifted sideways, held 0.4 above the ground and turned. Tests place
 * the runner by hand to bring it inside or outside the distance dis. Where the height matters the
 * ground is laid before the first frame, since the body is set on it at once.
 */
#include "track/obstacles/Barrel.h"

#include "ObstacleScene.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

namespace wendmoor {
namespace {

/// A barrel at z = 60 that rolls toward the runner down a path 2 m above the road; the road
/// is 0 high for z in [30, 70] and 0.3 high (a step the body can climb) for z in [−10, 30].
class BarrelTest : public test::ObstacleScene {
protected:
    // place and dis are set after the component is added, which is early enough because no frame
    // has run yet. follower refers to the latest barrel made. At 10 m/s the 60 m path takes 6 s.
    Barrel& makeBarrel(Place place = Place::center, float dis = 60) {
        wm::SceneObject& o = rider("Barrel", path({0, 2, 60}, {0, 2, 0}), 10);
        follower = o.getComponent<wm::SplineFollower>();
        Barrel& barrel = o.addComponent<Barrel>();
        barrel.place = place;
        barrel.dis = dis;
        return barrel;
    }
    // The boxes meet at z = 30, so a barrel rolling from z = 60 climbs one step of 0.3 about half
    // way along its path.
    void road() {
        ground(0, 30, 70);
        ground(0.3f, -10, 30);
    }

    wm::SplineFollower* follower = nullptr;
};

TEST_F(BarrelTest, StartsBesideItsSplineByPlaceHiddenAndOnTheGround) {
    struct Case {
        Place place;
        float sideways;
    };
    // The offset is measured along the barrel's own right axis, so its sign holds whichever way
    // the path faces.
    for (const Case& c : {Case{Place::left, -1.3f}, Case{Place::center, 0}, Case{Place::right, 1.3f}}) {
        SCOPED_TRACE(static_cast<int>(c.place));
        // Each pass adds another pair of boxes in the same place; the ones left from earlier
        // passes do not change the ground height.
        road();
        Barrel& barrel = makeBarrel(c.place);
        frames(1);
        wm::Transform* root = barrel.root();
        ASSERT_NE(root, nullptr);
        const wm::Transform& own = barrel.transform();
        EXPECT_NEAR(glm::dot(root->position() - own.position(), own.right()), c.sideways, 1e-4f);
        EXPECT_FALSE(root->object().activeSelf()) << "hidden until the runner comes near";
        EXPECT_NEAR(root->position().y, 0.4f, 1e-3f) << "held 0.4 above the ground at once";
        EXPECT_FALSE(follower->follow);
        engine.destroy(barrel.object());
        frames(1);
    }
}

TEST_F(BarrelTest, WaitsUntilTheRunnerIsWithinDisThenRollsHoldingTheGround) {
    road();
    Barrel& barrel = makeBarrel();
    // The runner still stands at z = -200 from the fixture, 260 m away and far beyond dis. A
    // barrel let loose would have covered 10 m in this second.
    frames(30);
    wm::Transform& root = *barrel.root();
    EXPECT_FALSE(barrel.isMoving());
    EXPECT_FALSE(root.object().activeSelf());
    EXPECT_NEAR(barrel.transform().position().z, 60, 1e-3f) << "the follower waits";

    placeRunner({0, 0, 1}); // 59 m away
    frames(1);
    EXPECT_TRUE(barrel.isMoving());
    EXPECT_TRUE(root.object().activeSelf());
    EXPECT_TRUE(follower->follow);

    const wm::Quat before = root.rotation();
    frames(6);
    EXPECT_NEAR(degreesBetween(before, root.rotation()), 30, 0.5f) << "5 degrees per tick, one tick a frame";
    // Six frames at 10 m/s make 2 m, so 59.5 leaves plenty of slack for the frame on which the
    // follower was released.
    EXPECT_LT(barrel.transform().position().z, 59.5f);
    EXPECT_NEAR(root.position().y, 0.4f, 1e-3f);

    seconds(4); // now near z = 15, over the higher road
    // Makes sure the barrel is past the step at z = 30; there the expected height is 0.3 + 0.4 =
    // 0.7.
    ASSERT_LT(root.position().z, 25);
    EXPECT_NEAR(root.position().y, 0.7f, 1e-3f) << "follows the ground up";
}

TEST_F(BarrelTest, FreezesItsRollWhileTheRunnerIsFarAndTicksOnRealTime) {
    road();
    Barrel& barrel = makeBarrel(Place::center, 20);
    // 15 m from the barrel at z = 60, inside its dis of 20.
    placeRunner({0, 0, 45});
    frames(2);
    ASSERT_TRUE(barrel.isMoving());

    // Being far away stops the turning but does not undo the start: the distance is tested again
    // on later ticks, and the follower is left on.
    placeRunner({0, 0, -200});
    const wm::Quat frozen = barrel.root()->rotation();
    frames(10);
    EXPECT_NEAR(degreesBetween(frozen, barrel.root()->rotation()), 0, 1e-3f);
    EXPECT_TRUE(follower->follow) << "the follower keeps running";

    // A paused game (time scale 0) does not stop the distance timer.
    engine.clock().timeScale = 0;
    placeRunner(barrel.root()->position());
    const wm::Quat paused = barrel.root()->rotation();
    // The runner now stands on the body, so the roll resumes: 4 ticks of 5 degrees make 20,
    // although game time stands still.
    frames(4);
    EXPECT_NEAR(degreesBetween(paused, barrel.root()->rotation()), 20, 0.5f);
}

TEST_F(BarrelTest, GroundProbeFindsGroundOrRoadAndKeepsTheHeightOtherwise) {
    struct Case {
        const char* what;
        const char* tag; // "" for no ground at all
        float expectedY;
    };
    const Case cases[] = {
        {"ground", "Ground", 0.4f},
        {"the road", "Road", 0.4f},
        {"a box that is not ground", "Untagged", 2},
        {"nothing below", "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The helper keeps the layer "Ground" whatever tag it is given, so the "Untagged" case
        // shows that the tag decides what counts as ground. The 2 expected there is the height of
        // the path itself.
        wm::SceneObject* box = std::string(c.tag).empty() ? nullptr : &ground(0, -10, 70, c.tag);
        Barrel& barrel = makeBarrel();
        placeRunner({0, 0, 10});
        frames(3);
        EXPECT_NEAR(barrel.root()->position().y, c.expectedY, 1e-3f);
        engine.destroy(barrel.object());
        if (box) engine.destroy(*box);
        frames(1);
    }
}

TEST_F(BarrelTest, WithoutARootOrARunnerItStaysIdle) {
    wm::LogCapture log;
    // Has no child called Root. It is made before the other barrel, so its message is the first
    // one in the log.
    Barrel& bare = engine.createObject("Bare").addComponent<Barrel>();
    road();
    Barrel& barrel = makeBarrel();
    // Cleared before the first frame, so the complete barrel never gets a distance to compare.
    // TearDown clears it too, so nothing has to be restored.
    PlayerCtrl::Instance = nullptr;
    frames(5);
    EXPECT_EQ(bare.root(), nullptr);
    EXPECT_FALSE(barrel.isMoving()) << "no runner, no distance, no start";
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(log.lines().front().text.find("Root"), std::string::npos);
}

TEST_F(BarrelTest, ItsTimerEndsWithTheComponentEvenWhenTheObjectStays) {
    road();
    Barrel& barrel = makeBarrel();
    placeRunner({0, 0, 10});
    // The runner is 50 m away, within the default dis of 60, so the barrel is already rolling when
    // its timers are counted; otherwise the still body at the end would prove nothing.
    frames(2);
    wm::SceneObject& body = barrel.root()->object();
    const std::size_t timers = engine.intervals().count();
    // Removes the component alone. The object and its Root stay, which keeps body valid for the
    // checks below, and exactly one timer must disappear.
    engine.destroy(barrel);
    frames(2);
    EXPECT_EQ(engine.intervals().count(), timers - 1);
    const wm::Quat still = body.transform().rotation();
    frames(5);
    EXPECT_NEAR(degreesBetween(still, body.transform().rotation()), 0, 1e-3f);
}

} // namespace
} // namespace wendmoor
