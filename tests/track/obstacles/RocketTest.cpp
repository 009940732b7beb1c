/*
 * Two fixtures cover the two halves of the rocket. The first lets the runner come near a waiting
 * rocket and follows it through launch, dive, turn and level flight along its path; the follower
 * is released only once the dive is over. The second builds the rocket body alone, with no path,
 * and checks what contact with the player does to the level, the particles and the hit record.
 * There the contact is made either by calling the trigger handler directly or by moving the runner
 * into the ball.
 */
#include "track/obstacles/Rocket.h"

#include "ObstacleScene.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/TweenService.h"
#include "track/obstacles/RocketCtrl.h"

#include <gtest/gtest.h>

namespace wendmoor {
namespace {

/// A rocket on a path at road height from z = 60 toward the runner; the road is 0 high for z
/// in [30, 70] and 0.3 high for z in [−10, 30].
class RocketTest : public test::ObstacleScene {
protected:
    // place is set before the first frame, in time for the rocket to choose its lane.
    Rocket& makeRocket(Place place = Place::center) {
        wm::SceneObject& o = rider("Rocket", path({0, 0.5f, 60}, {0, 0.5f, 0}), 10);
        follower = o.getComponent<wm::SplineFollower>();
        Rocket& rocket = o.addComponent<Rocket>();
        rocket.place = place;
        return rocket;
    }
    void road() {
        ground(0, 30, 70);
        ground(0.3f, -10, 30);
    }

    wm::SplineFollower* follower = nullptr;
};

TEST_F(RocketTest, WaitsHiddenHighAboveItsLane) {
    road();
    Rocket& rocket = makeRocket(Place::left);
    frames(30);
    wm::Transform& root = *rocket.root();
    const wm::Transform& own = rocket.transform();
    EXPECT_FALSE(root.object().activeSelf());
    EXPECT_FALSE(rocket.launched());
    EXPECT_NEAR(glm::dot(root.position() - own.position(), own.right()), -1.3f, 1e-4f);
    // Ten above the path, which lies at 0.5.
    EXPECT_NEAR(root.position().y, 10.5f, 1e-4f);
    EXPECT_NEAR(degreesBetween(root.localRotation(), wm::eulerToQuat({-90, 0, 0})), 0, 0.1f);
    EXPECT_NEAR(rocket.targetHeight(), 1, 1e-3f) << "ground below (0) + height (1)";
    EXPECT_NEAR(own.position().z, 60, 1e-3f);
}

TEST_F(RocketTest, LaunchesOnceDivesTurnsAndFliesAtItsHeight) {
    road();
    Rocket& rocket = makeRocket();
    frames(1);
    wm::Transform& root = *rocket.root();

    // 55 m from the rocket at z = 60, near enough to set it off.
    placeRunner({0, 0, 5});
    frames(1);
    EXPECT_TRUE(rocket.launched());
    EXPECT_TRUE(root.object().activeSelf());
    EXPECT_TRUE(engine.tweens().isTweening(wm::TweenId("move")));
    EXPECT_FALSE(rocket.isMoving()) << "the follower waits for the dive";
    EXPECT_FALSE(follower->follow);

    // Long enough for the dive to end at the target height of 1 and release the follower. The turn
    // is given another 0.6 s before it is checked.
    seconds(1.6f);
    EXPECT_NEAR(root.position().y, 1, 1e-3f);
    EXPECT_TRUE(rocket.isMoving());
    EXPECT_TRUE(follower->follow);
    seconds(0.6f);
    EXPECT_NEAR(degreesBetween(root.localRotation(), wm::eulerToQuat({180, 0, 0})), 0, 0.5f);

    // Out of range and back: no second launch.
    placeRunner({0, 0, -500});
    frames(5);
    placeRunner({0, 0, 5});
    frames(1);
    // The first launch started a tween called "move", so finding none shows that coming back into
    // range did not start another dive.
    EXPECT_FALSE(engine.tweens().isTweening(wm::TweenId("move")));
    EXPECT_NEAR(root.position().y, 1, 1e-3f);

    seconds(3.5f); // past z = 30, over the higher road
    // Makes sure the step at z = 30 is behind the rocket; the expected height there is 0.3 + 1.
    ASSERT_LT(root.position().z, 28);
    EXPECT_NEAR(root.position().y, 1.3f, 1e-3f) << "height above the ground is kept";
}

TEST_F(RocketTest, WithNoGroundBelowTheDiveEndsAtHeightMinusOne) {
    // No road is laid, so the search for ground finds nothing and counts as -1; with the height of
    // 1 added, the target is 0.
    Rocket& rocket = makeRocket();
    placeRunner({0, 0, 5});
    seconds(2.5f);
    EXPECT_TRUE(rocket.launched());
    EXPECT_NEAR(rocket.targetHeight(), 0, 1e-4f);
    EXPECT_NEAR(rocket.root()->position().y, 0, 1e-3f);
}

/// The rocket body: a trigger ball with its flame and blast particles.
class RocketCtrlTest : public test::ObstacleScene {
protected:
    void SetUp() override {
        ObstacleScene::SetUp();
        body = &engine.createObject("RocketBody");
        body->transform().setPosition({0, 0, 10});
        auto& ball = body->addComponent<wm::SphereCollider>();
        ball.setIsTrigger(true);
        ctrl = &body->addComponent<RocketCtrl>();
        flame = &engine.createObject("Flame", body).addComponent<wm::ParticleSystem>();
        // Kept outside the body, because the explosion switches the body off while the blast must
        // go on playing.
        blast = &engine.createObject("Blast").addComponent<wm::ParticleSystem>();
        ctrl->flameParticle = flame;
        ctrl->explodionParticle = blast;
        // Started here so that a test can see the explosion stop it.
        flame->play();
        frames(1);
    }
    wm::SceneObject* body = nullptr;
    RocketCtrl* ctrl = nullptr;
    wm::ParticleSystem* flame = nullptr;
    wm::ParticleSystem* blast = nullptr;
};

TEST_F(RocketCtrlTest, ContactCostsThreeLevelsButNeverBelowZero) {
    struct Case {
        int before;
        int after;
    };
    // Fewer than three levels are left untouched rather than cut to zero: 3 becomes 0, but 2 stays
    // 2.
    for (const Case& c : {Case{5, 2}, Case{3, 0}, Case{2, 2}, Case{1, 1}, Case{0, 0}}) {
        SCOPED_TRACE(c.before);
        GameDataMgr::Instance().playerLvNum(c.before);
        // The previous contact switched the body off, so it is switched on again to give the last
        // check of this pass a meaning. The body goes off even when no level is taken.
        body->setActive(true);
        ctrl->onTriggerEnter(*runnerBox);
        EXPECT_EQ(GameDataMgr::Instance().playerLvNum(), c.after);
        EXPECT_FALSE(body->activeSelf());
    }
}

TEST_F(RocketCtrlTest, TheRunnerRunningIntoItExplodesItOnce) {
    GameDataMgr::Instance().playerLvNum(7);
    for (float z = -5; z <= 10; z += 0.5f) {
        placeRunner({0, 0, z});
        frames(1);
    }
    frames(10);
    // One contact takes 7 to 4; a second one during the extra frames would leave 1.
    EXPECT_EQ(GameDataMgr::Instance().playerLvNum(), 4);
    EXPECT_FALSE(body->activeSelf());
    EXPECT_TRUE(blast->isPlaying());
    EXPECT_FALSE(flame->isPlaying());
    EXPECT_EQ(hits, std::vector<std::string>{"RocketCtrl"});
}

TEST_F(RocketCtrlTest, OnlyThePlayerSetsItOff) {
    GameDataMgr::Instance().playerLvNum(7);
    // Only the tag changes; the runner stays on the layer "Player", so it is the tag that the
    // handler goes by.
    runner->setTag("Untagged");
    ctrl->onTriggerEnter(*runnerBox);
    EXPECT_EQ(GameDataMgr::Instance().playerLvNum(), 7);
    EXPECT_TRUE(body->activeSelf());
    EXPECT_TRUE(hits.empty());
}

} // namespace
} // namespace wendmoor
