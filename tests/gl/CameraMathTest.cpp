/*
 * Checks the camera's view and projection matrices by the points they produce, not by their
 * entries. Each test sends world points through both matrices and the perspective divide, then
 * compares the signs, depths or edge positions of the resulting normalized device coordinates.
 */
#include "platform/gl/CameraMath.h"

#include <gtest/gtest.h>

namespace wm::gl {
namespace {

Vec3 toNdc(const CameraView& camera, Vec3 world, float aspect = 1) {
    const Vec4 clip = projectionMatrix(camera, aspect) * viewMatrix(camera) * Vec4(world, 1);
    return Vec3(clip) / clip.w;
}

TEST(CameraMath, WorldDirectionsLandWhereALeftHandedViewExpects) {
    struct Case {
        const char* what;
        Vec3 cameraEuler;
        Vec3 point;
        float ndcXSign, ndcYSign;
    };
    // In the last row the camera is pitched 30 degrees down, so a point level with it lands above
    // the centre and the y sign is 1.
    const Case cases[] = {
        {"straight ahead is the centre", {0, 0, 0}, {0, 0, 10}, 0, 0},
        {"+x is on the right", {0, 0, 0}, {3, 0, 10}, 1, 0},
        {"+y is at the top", {0, 0, 0}, {0, 3, 10}, 0, 1},
        {"turned right, +x is ahead", {0, 90, 0}, {10, 0, 0}, 0, 0},
        {"turned right, +z is on the left", {0, 90, 0}, {10, 0, 3}, -1, 0},
        {"looking down, ahead is lower", {30, 0, 0}, {0, 0, 10}, 0, 1},
    };
    for (const Case& c : cases) {
        CameraView camera;
        camera.rotation = eulerToQuat(c.cameraEuler);
        const Vec3 ndc = toNdc(camera, c.point);
        auto sign = [](float v) { return std::fabs(v) < 1e-4f ? 0.0f : (v > 0 ? 1.0f : -1.0f); };
        EXPECT_EQ(sign(ndc.x), c.ndcXSign) << c.what;
        EXPECT_EQ(sign(ndc.y), c.ndcYSign) << c.what;
        EXPECT_GT(ndc.z, -1) << c.what;
        EXPECT_LT(ndc.z, 1) << c.what;
    }
}

TEST(CameraMath, NearAndFarPlanesBoundTheDepthRange) {
    CameraView camera;
    camera.position = {1, 2, 3};
    camera.nearPlane = 0.5f;
    camera.farPlane = 50;
    // The camera stands at z = 3, so the planes lie at 3 + 0.5 = 3.5 and 3 + 50 = 53.
    EXPECT_NEAR(toNdc(camera, {1, 2, 3.5f}).z, -1, 1e-4);
    EXPECT_NEAR(toNdc(camera, {1, 2, 53}).z, 1, 1e-4);
    EXPECT_LT(toNdc(camera, {1, 2, 10}).z, toNdc(camera, {1, 2, 20}).z);
}

TEST(CameraMath, AspectComesFromTheTargetUnlessTheCameraSetsOne) {
    CameraView camera;
    camera.fieldOfView = 90;
    // With a 90° vertical view, a point at 45° up is at the top edge; at 45° right it is at
    // x = 1 / aspect.
    EXPECT_NEAR(toNdc(camera, {0, 10, 10}, 0.5f).y, 1, 1e-4);
    EXPECT_NEAR(toNdc(camera, {5, 0, 10}, 0.5f).x, 1, 1e-4);
    camera.aspect = 2;
    // At depth 10 the half width is 10 * 2 = 20, so x = 10 lands at 0.5. The target's aspect of
    // 0.5 would have put it at 10 / 5 = 2.
    EXPECT_NEAR(toNdc(camera, {10, 0, 10}, 0.5f).x, 0.5f, 1e-4);
}

} // namespace
} // namespace wm::gl
