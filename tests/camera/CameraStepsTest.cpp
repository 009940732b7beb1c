/*
 * Checks which framing the camera starts from and how its transitions blend, by asking for single
 * steps of a transition and comparing them with the preset constants. Nothing is carried from one
 * step to the next: a test names a kind and a step, counted from 1, and gets that step's values.
 * The follow offset is a plain value, while aim and field of view are optional, and an empty one
 * means the step leaves that part alone.
 */
#include "camera/CameraPreset.h"
#include "camera/CameraTransition.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

namespace wendmoor {
namespace {

using namespace camera_presets;

void expectNear(const wm::Vec3& actual, const wm::Vec3& expected, const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST(CameraStartPreset, ChosenByLevelAndStage) {
    // The rows sit on both sides of the level boundaries: level 2 at Finish is still EarlyLevel,
    // level 3 at Finish is Show, and level 4 at Finish is Upgrade.
    struct Case {
        int level;
        GameStage stage;
        StartPreset expected;
    } cases[] = {
        {1, GameStage::Loading, StartPreset::EarlyLevel}, {2, GameStage::Loading, StartPreset::EarlyLevel},
        {2, GameStage::Finish, StartPreset::EarlyLevel},  {2, GameStage::Preparing, StartPreset::EarlyLevel},
        {3, GameStage::Finish, StartPreset::Show},        {3, GameStage::Loading, StartPreset::Show},
        {4, GameStage::Finish, StartPreset::Upgrade},     {30, GameStage::Finish, StartPreset::Upgrade},
        {4, GameStage::Preparing, StartPreset::Show},     {5, GameStage::Loading, StartPreset::Show},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chooseStartPreset(c.level, c.stage), c.expected)
            << "level " << c.level << ", stage " << static_cast<int>(c.stage);
    }
}

TEST(CameraRunTransition, FieldOfViewArrivesAtStep35AndFollowOffsetOnlyAtStep70) {
    const CameraTransitionKind run = CameraTransitionKind::Run;
    ASSERT_EQ(transitionStepCount(run), 70);
    EXPECT_DOUBLE_EQ(transitionStepSeconds(run), 2.0 / 70);

    // Step 1 already moved away from the home-screen framing, by 1/35 of the field of view.
    EXPECT_FLOAT_EQ(*transitionStep(run, 1).fieldOfView, 70 + 20.0f / 35);
    // One step short the blend is at 70 + 20 * 34 / 35, about 89.4, so arriving early would fail
    // here.
    EXPECT_LT(*transitionStep(run, 34).fieldOfView, 90);

    const CameraStep half = transitionStep(run, 35);
    EXPECT_FLOAT_EQ(*half.fieldOfView, 90);
    expectNear(*half.aim, kRun.aim, "aim at step 35");
    expectNear(half.follow, kRunWaypoint, "follow at step 35 is the waypoint");

    EXPECT_GT(glm::distance(transitionStep(run, 69).follow, kRun.follow), 1e-3f);
    expectNear(transitionStep(run, 70).follow, kRun.follow, "follow at step 70");

    // The second half leaves the aim (and with it the steering lean) and the field of view alone.
    for (int i = 36; i <= 70; ++i) {
        // An empty optional is checked, not an unchanged value: a repeated 90 would still count as
        // touching the field of view.
        EXPECT_FALSE(transitionStep(run, i).aim.has_value()) << "step " << i;
        EXPECT_FALSE(transitionStep(run, i).fieldOfView.has_value()) << "step " << i;
    }
}

TEST(CameraShortTransitions, EndOnTheirFramingAndTouchTheFieldOfViewOnlyWhenGoingHome) {
    const CameraStep fight = transitionStep(CameraTransitionKind::Fight, 40);
    expectNear(fight.follow, kFight.follow, "duel follow");
    expectNear(*fight.aim, kFight.aim, "duel aim");
    EXPECT_FALSE(transitionStep(CameraTransitionKind::Fight, 1).fieldOfView.has_value());

    const CameraStep home = transitionStep(CameraTransitionKind::UpgradeToShow, 40);
    expectNear(home.follow, kShow.follow, "home follow");
    expectNear(*home.aim, kShow.aim, "home aim");
    EXPECT_FLOAT_EQ(*home.fieldOfView, 70);
    // Step 20 of 40 is halfway, so 66 here and 70 at the end put the start of an even blend at 62.
    EXPECT_FLOAT_EQ(*transitionStep(CameraTransitionKind::UpgradeToShow, 20).fieldOfView, 66);
    EXPECT_DOUBLE_EQ(transitionStepSeconds(CameraTransitionKind::Fight), 1.0 / 40);
}

TEST(CameraShortTransitions, OffsetsBlendAlongAnArcNotAStraightLine) {
    // Halfway from the run to the duel offset: the length is the mean of both lengths and the
    // direction bisects the angle, where a straight blend would cut the corner.
    const wm::Vec3 mid = transitionStep(CameraTransitionKind::Fight, 20).follow;
    EXPECT_NEAR(glm::length(mid), (glm::length(kRun.follow) + glm::length(kFight.follow)) / 2, 1e-4f);
    // Both offsets are normalized before adding, because the sum of two vectors bisects their
    // angle only when they are equally long.
    const wm::Vec3 bisector = glm::normalize(glm::normalize(kRun.follow) + glm::normalize(kFight.follow));
    expectNear(glm::normalize(mid), bisector, "direction");
    // The midpoint of the straight line is shorter than the mean length whenever the directions
    // differ; the 0.01 margin tells the two blends apart.
    EXPECT_GT(glm::length(mid), glm::length((kRun.follow + kFight.follow) * 0.5f) + 0.01f);
}

} // namespace
} // namespace wendmoor
