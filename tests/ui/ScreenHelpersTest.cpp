/*
 * Tests three helpers of the interface: the fitting of a canvas to the screen's shape, a
 * two-colour gradient over a mesh, and the cover with a growing hole. The canvas is fitted as its
 * object is switched on, so the screen size has to be set first. The two mesh effects are called
 * directly on a hand-made VertexHelper, with no canvas drawn.
 */
#include "data/DataTestFixture.h"
#include "platform/scene/Engine.h"
#include "platform/system/SystemInfo.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/VertexHelper.h"
#include "ui/FixCanvasTool.h"
#include "ui/Gradient.h"
#include "ui/IrisHole.h"

#include <cmath>
#include <gtest/gtest.h>

namespace wendmoor::test {
namespace {

class ScreenHelpers : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        engine.makeCurrent();
    }
    /// A canvas scaler with the fitting tool, made for a screen of `w` × `h` pixels.
    FixCanvasTool& fitFor(int w, int h) {
        wm::SystemInfo::current().screenWidth = w;
        wm::SystemInfo::current().screenHeight = h;
        wm::SceneObject& object = engine.createObject("Canvas");
        object.setActive(false);
        scaler = &object.addComponent<wm::CanvasScaler>();
        FixCanvasTool& tool = object.addComponent<FixCanvasTool>();
        object.setActive(true);
        return tool;
    }

    wm::Engine engine;
    wm::CanvasScaler* scaler = nullptr;
};

TEST_F(ScreenHelpers, ATallerScreenFitsTheWidthAndAWiderOneTheHeight) {
    FixCanvasTool& tall = fitFor(1080, 2400); // 9:20 against the 9:16 reference
    // 1080 / 2400 = 0.45 is narrower than 9 / 16 = 0.5625, so the width decides and a position of
    // -540 stays as it is.
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 0);
    EXPECT_FLOAT_EQ(tall.GetNewPosi(-1080 / 2), -540);
    engine.destroy(tall.object());
    engine.frame(0.03f);

    FixCanvasTool& wide = fitFor(1536, 2048); // 3:4
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 1);
    // The height decides here: 1920 / 2048 = 0.9375, and -1024 × 0.9375 = -960.
    EXPECT_FLOAT_EQ(wide.GetNewPosi(-2048 / 2), -960);
    const wm::Vec3 back = wide.GetOldPosi(wide.GetNewPosi(wm::Vec3{100, -200, 0}));
    EXPECT_NEAR(back.x, 100, 1e-3f);
    EXPECT_NEAR(back.y, -200, 1e-3f);
}

TEST_F(ScreenHelpers, AHorizontalGradientRunsFromTheFirstColourLeftToTheSecondRight) {
    wm::SceneObject& object = engine.createObject("Label");
    Gradient& gradient = object.addComponent<Gradient>();
    gradient.oneColor = {255, 0, 0, 255};
    gradient.twoColor = {0, 0, 255, 128};
    wm::VertexHelper vh;
    vh.addQuad({-50, -10}, {50, 10}, {0, 0}, {1, 1}, {9, 9, 9, 9});
    vh.addVertex({0, 0}, {0, 0}, {9, 9, 9, 9}); // the middle
    gradient.modifyMesh(vh);
    for (const wm::UiVertex& v : vh.vertices()) {
        SCOPED_TRACE(v.position.x);
        if (v.position.x < 0) {
            EXPECT_EQ(v.color, (wm::Color32{255, 0, 0, 255}));
        } else if (v.position.x > 0) {
            EXPECT_EQ(v.color, (wm::Color32{0, 0, 255, 128}));
        }
    }
    const wm::Color32 middle = vh.vertices().back().color;
    // Halfway between 255 and 0 is 127.5, and between 255 and 128 it is 191.5; the tolerance of 1
    // allows either rounding.
    EXPECT_NEAR(middle.r, 128, 1);
    EXPECT_NEAR(middle.a, 192, 1);

    gradient.direction = Direction::Vertical;
    // The mesh already carries the first gradient; the exact colour expected below shows that it
    // is replaced, not blended in.
    gradient.modifyMesh(vh);
    EXPECT_EQ(vh.vertex(0).color, gradient.twoColor) << "bottom left takes the second colour";
}

TEST_F(ScreenHelpers, AnEffectSwitchedOffOrAnEmptyMeshIsLeftAlone) {
    wm::SceneObject& object = engine.createObject("Label");
    Gradient& gradient = object.addComponent<Gradient>();
    wm::VertexHelper vh;
    // The effect is still on here, so the empty mesh is what leaves it nothing to do.
    gradient.modifyMesh(vh);
    EXPECT_EQ(vh.vertexCount(), 0);
    vh.addQuad({0, 0}, {10, 10}, {0, 0}, {1, 1}, {9, 9, 9, 9});
    gradient.setEnabled(false);
    gradient.modifyMesh(vh);
    EXPECT_EQ(vh.vertex(0).color, (wm::Color32{9, 9, 9, 9}));
}

TEST_F(ScreenHelpers, TheIrisIsShutAtScaleOneHalfOpenHalfWayAndOpenAtItsOpenScale) {
    EXPECT_FLOAT_EQ(IrisHole::holeRadius(1000, 1, 25), 0);
    // The radius is in the cover's own units, so it is multiplied by the scale to get the size on
    // screen. (13 - 1) / (25 - 1) = 0.5, and half of 1000 is 500.
    EXPECT_FLOAT_EQ(IrisHole::holeRadius(1000, 13, 25) * 13, 500) << "on screen, half the half-diagonal";
    EXPECT_FLOAT_EQ(IrisHole::holeRadius(1000, 25, 25) * 25, 1000);
    // Beyond the open scale the hole stops growing on screen.
    EXPECT_FLOAT_EQ(IrisHole::holeRadius(1000, 100, 25) * 100, 1000);

    wm::SceneObject& object = engine.createObject("Mask");
    IrisHole& iris = object.addComponent<IrisHole>();
    wm::VertexHelper vh;
    vh.addQuad({-540, -960}, {540, 960}, {0, 0}, {1, 1}, {0, 0, 0, 255});
    iris.modifyMesh(vh);
    // Starts far out, so a mesh left without vertices fails the check.
    float nearest = 1e9f;
    for (const wm::UiVertex& v : vh.vertices())
        nearest = std::min(nearest, glm::length(v.position));
    EXPECT_FLOAT_EQ(nearest, 0) << "shut: the cover reaches the middle";
}

} // namespace
} // namespace wendmoor::test
