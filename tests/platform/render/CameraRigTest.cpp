/*
 * Runs a small scene frame by frame and checks where a virtual camera rig puts the real camera,
 * how it aims it and when it must leave it alone. The rig tests change targets, offsets or
 * switches, call frame() and then read the camera's transform; the rig acts during the frame, so a
 * check made before it would see the old pose. The last test needs no rig or frame and checks the
 * camera's matrices directly.
 */
#include "platform/render/Camera.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/Engine.h"
#include "support/VecAsserts.h"

#include <cmath>
#include <gtest/gtest.h>

namespace wm {
namespace {

// The damping test works out its expected share from this same step, so the frames must run with
// exactly this length.
constexpr float kFrame = 1.0f / 30.0f;

using test::expectNear;

/// A camera, a rig and a hero with its camera target, as the run sets them up.
class CameraRigTest : public testing::Test {
protected:
    // Position and aim come from two separate objects: the rig follows the target and looks at the
    // hero. Tests can therefore clear or move one without the other.
    CameraRigTest() {
        camera = &engine.createObject("Main Camera").addComponent<Camera>();
        hero = &engine.createObject("Hero");
        target = &engine.createObject("Follwer");
        rig = &engine.createObject("CM vcam").addComponent<VirtualCamera>();
        rig->follow = Ref<SceneObject>(target);
        rig->lookAt = Ref<SceneObject>(hero);
    }
    void frame() { engine.frame(kFrame); }

    Engine engine;
    Camera* camera = nullptr;
    SceneObject* hero = nullptr;
    SceneObject* target = nullptr;
    VirtualCamera* rig = nullptr;
};

TEST_F(CameraRigTest, PoseFromFollowAndAimOffsetsInTheTargetsFrame) {
    struct Case {
        const char* name;
        // Handed to setEulerAngles as it stands, so the turn about the up axis is the second
        // component: 90 there turns forward from +z to +x.
        Vec3 yawPitchRoll; // of both targets
        // Both offsets turn with the targets. In the show preset forward is +x, so the follow
        // offset (0, 1, -2) lands two behind the target, at (8, 1, 5), and the aim is the hero at
        // x = 11.7 raised by 0.4.
        Vec3 followOffset, aimOffset;
        // The aim is a point in the world, not a direction; the check subtracts the expected
        // position from it and normalizes.
        Vec3 expectedPosition, expectedAim;
    };
    // Targets at (10, 0, 5); the hero 1.7 in front of its camera target along its forward.
    const Case cases[] = {
        {"run preset, facing forward",
         {0, 0, 0},
         {0, 2.6f, -0.5f},
         {0, 1.5f, 0},
         {10, 2.6f, 4.5f},
         {10, 1.5f, 6.7f}},
        {"show preset, road turned right", {0, 90, 0}, {0, 1, -2}, {0, 0.4f, 0}, {8, 1, 5}, {11.7f, 0.4f, 5}},
        {"duel preset, facing forward",
         {0, 0, 0},
         {3.2f, 2.6f, 0.45f},
         {0, 1.5f, 1},
         {13.2f, 2.6f, 5.45f},
         {10, 1.5f, 7.7f}},
    };
    for (const Case& c : cases) {
        target->transform().setPosition({10, 0, 5});
        target->transform().setEulerAngles(c.yawPitchRoll);
        // The target must already be turned here, since its forward decides on which side of it
        // the hero stands.
        hero->transform().setPosition(target->transform().position() + target->transform().forward() * 1.7f);
        hero->transform().setEulerAngles(c.yawPitchRoll);
        rig->followOffset = c.followOffset;
        rig->aimOffset = c.aimOffset;
        rig->fieldOfView = 90;
        frame();
        expectNear(camera->transform().position(), c.expectedPosition, 1e-4f, c.name);
        expectNear(camera->transform().forward(), glm::normalize(c.expectedAim - c.expectedPosition), 1e-4f,
                   c.name);
        EXPECT_NEAR(camera->transform().right().y, 0, 1e-4f) << c.name << ": no roll";
        EXPECT_FLOAT_EQ(camera->fieldOfView, 90) << c.name;
        expectNear(rig->pose().position, c.expectedPosition, 1e-4f, c.name);
    }
}

// With the target turned 90 degrees, its own frame would put the camera at (-2, 1, 0); world space
// keeps the offset as written.
TEST_F(CameraRigTest, WorldFollowSpaceIgnoresTheTargetsTurn) {
    target->transform().setEulerAngles({0, 90, 0});
    rig->followSpace = VirtualCamera::FollowSpace::World;
    rig->followOffset = {0, 1, -2};
    frame();
    expectNear(camera->transform().position(), {0, 1, -2}, 1e-4f);
}

TEST_F(CameraRigTest, TargetsMoveTheCameraEveryFrame) {
    rig->followOffset = {0, 2, -3};
    frame();
    target->transform().setPosition({0, 0, 30});
    hero->transform().setPosition({0, 0, 31.7f});
    // No damping is set, so a single frame must close the whole distance: 30 - 3 = 27.
    frame();
    expectNear(camera->transform().position(), {0, 2, 27}, 1e-4f);
}

TEST_F(CameraRigTest, WithoutTargetsTheCameraKeepsWhatIsMissing) {
    camera->transform().setPosition({1, 2, 3});
    rig->follow = {};
    hero->transform().setPosition({1, 2, 13});
    frame();
    // The tolerance of zero demands that the position is not touched at all, while the aim is
    // still worked out from it: the hero is 10 straight ahead along z.
    expectNear(camera->transform().position(), {1, 2, 3}, 0, "no follow target: position kept");
    expectNear(camera->transform().forward(), {0, 0, 1}, 1e-4f, "still aims");

    rig->follow = Ref<SceneObject>(target);
    rig->lookAt = {};
    target->transform().setEulerAngles({0, -90, 0});
    frame();
    expectNear(camera->transform().forward(), {-1, 0, 0}, 1e-4f, "no look-at: the follow target's rotation");
}

TEST_F(CameraRigTest, DisabledRigLeavesTheCameraAlone) {
    rig->followOffset = {0, 2.6f, -0.5f};
    frame();
    rig->setEnabled(false);
    // Camera and target are both moved away from the last pose, so a rig that still wrote would
    // show up in the position or the field of view.
    camera->transform().setPosition({50, 50, 50});
    camera->transform().setEulerAngles({0, 45, 0});
    camera->fieldOfView = 33;
    target->transform().setPosition({0, 0, 80});
    frame();
    expectNear(camera->transform().position(), {50, 50, 50}, 0);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 33);
    EXPECT_FALSE(rig->isLive());

    // The object goes off before the component comes on, which leaves an enabled rig on an
    // inactive object; it must not drive the camera either.
    rig->object().setActive(false);
    rig->setEnabled(true);
    frame();
    expectNear(camera->transform().position(), {50, 50, 50}, 0, "its object is off");
    rig->object().setActive(true);
    frame();
    expectNear(camera->transform().position(), {0, 2.6f, 79.5f}, 1e-4f, "back on");
}

TEST_F(CameraRigTest, DampingClosesTheGapOverTimeAfterAFirstSnap) {
    rig->followOffset = {0, 0, -2};
    rig->followDamping = 0.5f;
    rig->aimDamping = 0.2f;
    hero->transform().setPosition({0, 0, 5});
    frame();
    expectNear(camera->transform().position(), {0, 0, -2}, 1e-4f, "the first live frame snaps");

    target->transform().setPosition({0, 0, 10});
    hero->transform().setPosition({3, 0, 15});
    frame();
    // The goal is z = 10 - 2 = 8, a gap of 10 from -2. One frame closes 1 - exp(-0.0667), about
    // 6.5 percent of it, which puts the camera near z = -1.35.
    const float share = 1 - std::exp(-kFrame / 0.5f);
    expectNear(camera->transform().position(), {0, 0, -2 + 10 * share}, 1e-4f, "one frame of damping");
    // The goal direction is taken from where the damped camera is now, not from where it will
    // settle.
    const Vec3 goalForward = glm::normalize(Vec3(3, 0, 15) - camera->transform().position());
    EXPECT_LT(glm::dot(camera->transform().forward(), goalForward), 1 - 1e-4f) << "still turning";
    // 150 frames are 5 seconds, ten times the follow damping. That leaves about 10 * exp(-10), or
    // 0.0005, of the gap, within the tolerance of 0.001.
    for (int i = 0; i < 150; ++i)
        frame();
    expectNear(camera->transform().position(), {0, 0, 8}, 1e-3f, "settled");
    expectNear(camera->transform().forward(), glm::normalize(Vec3(3, 0, 7)), 1e-3f, "settled");

    rig->setEnabled(false);
    frame();
    target->transform().setPosition({0, 0, 40});
    rig->setEnabled(true);
    // The goal is 40 - 2 = 38. Damping on from z = 8 would reach only about 9.9 in this frame, so
    // the check tells a snap from a continued glide.
    frame();
    expectNear(camera->transform().position(), {0, 0, 38}, 1e-4f, "switched on again: snaps");
}

TEST_F(CameraRigTest, HighestPriorityRigDrivesTheCamera) {
    rig->followOffset = {0, 0, -10};
    auto& close = engine.createObject("CM close").addComponent<VirtualCamera>();
    close.follow = Ref<SceneObject>(target);
    close.followOffset = {0, 0, -1};
    close.priority = rig->priority + 1;
    frame();
    EXPECT_TRUE(close.isLive());
    EXPECT_FALSE(rig->isLive());
    expectNear(camera->transform().position(), {0, 0, -1}, 1e-4f);

    close.setEnabled(false);
    frame();
    expectNear(camera->transform().position(), {0, 0, -10}, 1e-4f);

    // With equal priorities the order of enabling decides, and close is enabled after the rig
    // here.
    close.priority = rig->priority;
    close.setEnabled(true);
    frame();
    expectNear(camera->transform().position(), {0, 0, -1}, 1e-4f, "on a tie the rig enabled last");
}

TEST_F(CameraRigTest, RigDrivesOnlyTheCameraItNames) {
    auto& second = engine.createObject("UI Camera").addComponent<Camera>();
    second.transform().setPosition({0, 100, 0});
    rig->camera = Ref<Camera>(&second);
    rig->followOffset = {0, 0, -4};
    // An odd spot that must be kept exactly, which shows that the rig leaves a camera it does not
    // name alone.
    camera->transform().setPosition({7, 7, 7});
    frame();
    expectNear(second.transform().position(), {0, 0, -4}, 1e-4f);
    expectNear(camera->transform().position(), {7, 7, 7}, 0);
}

TEST(Camera, ViewAndProjectionAreLeftHanded) {
    Engine engine;
    auto& cam = engine.createObject("Cam").addComponent<Camera>();
    cam.transform().setPosition({0, 1, 0});
    cam.transform().setEulerAngles({0, 90, 0}); // looking along +x
    const Vec4 inView = cam.viewMatrix() * Vec4(5, 1, 0, 1);
    expectNear(Vec3(inView), {0, 0, 5}, 1e-4f, "ahead is +z in view space");
    // Facing +x, the camera's right is -z, so a point at z = -2 must come out at x = +2 in view
    // space.
    const Vec4 rightView = cam.viewMatrix() * Vec4(0, 1, -2, 1);
    EXPECT_NEAR(rightView.x, 2, 1e-4f) << "the camera's right";

    cam.fieldOfView = 90;
    cam.aspect = 1;
    cam.nearClipPlane = 1;
    cam.farClipPlane = 100;
    // A point on the near plane, 1 ahead, must map to depth -1 after the division by w, so clip
    // depth starts at -1 and not at 0.
    const Vec4 clipNear = cam.projectionMatrix() * Vec4(0, 0, 1, 1);
    const Vec4 clipEdge = cam.projectionMatrix() * Vec4(0, 10, 10, 1);
    EXPECT_NEAR(clipNear.z / clipNear.w, -1, 1e-4f);
    EXPECT_NEAR(clipEdge.y / clipEdge.w, 1, 1e-4f) << "45° up is the top edge at 90° field of view";
}

} // namespace
} // namespace wm
