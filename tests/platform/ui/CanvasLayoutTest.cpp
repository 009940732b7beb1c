/*
 * Checks where elements land on screen for given anchors, offsets, pivots, scales and screen
 * shapes. The tests build canvases through the fixture, read the screen rectangles back and
 * compare them with values worked out by hand. The last two tests turn to the canvas walk: the
 * order it visits objects in, and whether a node computed for one element alone equals the one the
 * walk hands out.
 */
#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasTree.h"
#include "platform/ui/RectMask2D.h"

#include <fmt/format.h>

namespace wm {
namespace {

using test::UiFixture;

// Allows a hundredth of a pixel, because scales such as 1536 / 1080 have no exact float value.
void expectRect(const UiRect& got, const UiRect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
    EXPECT_NEAR(got.width, want.width, 0.01f) << what;
    EXPECT_NEAR(got.height, want.height, 0.01f) << what;
}

struct ScreenCase {
    const char* name;
    int width, height;
    // 0 fits the reference width, 1 the reference height; 2400 / 1920 gives the 1.25 of the tall
    // phone with its height kept.
    float match;
    float scale; ///< screen pixels per reference pixel
};

class CanvasLayoutTest : public UiFixture {};

TEST_F(CanvasLayoutTest, AnchorsAndStretchFollowEveryScreenShapeAndMatch) {
    const ScreenCase cases[] = {
        {"9:16 phone", 1080, 1920, 0, 1},
        {"9:20 phone, width kept", 1080, 2400, 0, 1},
        {"9:20 phone, height kept", 1080, 2400, 1, 1.25f},
        {"3:4 tablet, width kept", 1536, 2048, 0, 1536.0f / 1080},
        {"3:4 tablet, height kept", 1536, 2048, 1, 2048.0f / 1920},
        {"small 9:16 phone", 720, 1280, 0, 720.0f / 1080},
    };
    for (const ScreenCase& c : cases) {
        setScreen(c.width, c.height);
        Canvas& root = canvas(fmt::format("Canvas {}", c.name), 0, c.match);
        SceneObject& r = root.object();
        // Hangs 20 units inside the top right corner, so its left edge is 20 + 100 = 120 units
        // from the right. At scale 1.25 on a 1080 wide screen that is 1080 - 150 = 930.
        RectTransform& corner = element(r, "Corner", {1, 1}, {1, 1}, {-20, -20}, {100, 100});
        corner.pivot = {1, 1};
        // With stretched anchors the size is a difference from the parent's: -40 makes the bar 40
        // units narrower, and the centred pivot leaves 20 on either side.
        RectTransform& bar = element(r, "Bar", {0, 0}, {1, 0}, {0, 0}, {-40, 150});
        bar.pivot = {0.5f, 0};
        RectTransform& fill = element(r, "Fill", {0, 0}, {1, 1});
        // Insets of 30 and 50 take 80 units off the width, those of 40 and 60 take 100 off the
        // height.
        fill.setOffsetMin({30, 40});
        fill.setOffsetMax({-50, -60});

        const float s = c.scale, w = static_cast<float>(c.width), h = static_cast<float>(c.height);
        EXPECT_NEAR(root.scaleFactor(), s, 1e-4f) << c.name;
        expectRect(corner.screenRect(), {w - 120 * s, h - 120 * s, 100 * s, 100 * s}, c.name);
        expectRect(bar.screenRect(), {20 * s, 0, w - 40 * s, 150 * s}, c.name);
        expectRect(fill.screenRect(), {30 * s, 40 * s, w - 80 * s, h - 100 * s}, c.name);
        // Switches this case's canvas off before the next case adds its own to the same scene.
        r.setActive(false);
    }
}

TEST_F(CanvasLayoutTest, TheScalerBlendsWidthAndHeightOnALogScale) {
    // A screen twice as wide and half as tall as the reference.
    const Vec2 screen{2160, 960}, reference{1080, 1920};
    EXPECT_FLOAT_EQ(canvasScale(screen, reference, 0), 2);
    EXPECT_FLOAT_EQ(canvasScale(screen, reference, 1), 0.5f);
    // The ratios are 2 and 0.5, whose logarithms cancel out halfway and give 1; a plain average
    // would give 1.25.
    EXPECT_NEAR(canvasScale(screen, reference, 0.5f), 1, 1e-6f);
    EXPECT_FLOAT_EQ(canvasScale(screen, reference, 7), 0.5f) << "the weight is clamped";
    EXPECT_FLOAT_EQ(canvasScale({0, 0}, reference, 0), 1) << "an empty screen does not divide by zero";

    CanvasScaler scaler;
    scaler.uiScaleMode = ScaleMode::ConstantPixelSize;
    scaler.scaleFactor = 3;
    // In constant pixel size mode the screen plays no part, and the factor comes back as set.
    EXPECT_FLOAT_EQ(scaler.scaleFor(screen), 3);
}

TEST_F(CanvasLayoutTest, OffsetsMoveOneCornerAndKeepTheOther) {
    SceneObject& r = canvas("Canvas").object();
    RectTransform& rt = element(r, "Box", {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50});
    rt.pivot = {0, 0};
    const UiRect before = rt.screenRect();
    // The box starts at 550 to 650 across. Lowering the minimum by 5 must give 545 to 650: the
    // position and size both change so that the far corner holds still.
    rt.setOffsetMin(rt.offsetMin() - Vec2{5, 5});
    const UiRect after = rt.screenRect();
    EXPECT_FLOAT_EQ(after.max().x, before.max().x);
    EXPECT_FLOAT_EQ(after.max().y, before.max().y);
    EXPECT_FLOAT_EQ(after.x, before.x - 5);
    rt.setOffsetMax(rt.offsetMax() + Vec2{7, 0});
    EXPECT_FLOAT_EQ(rt.screenRect().x, after.x);
    EXPECT_FLOAT_EQ(rt.screenRect().width, after.width + 7);
}

TEST_F(CanvasLayoutTest, LocalPositionMovesAndLocalScaleShrinksAboutThePivot) {
    SceneObject& r = canvas("Canvas").object();
    RectTransform& panel = element(r, "Panel", {0, 0}, {1, 1});
    RectTransform& child = element(panel.object(), "Child", {1, 1}, {1, 1}, {-50, -50}, {100, 100});
    // The centre lies 50 in from the top right corner at (1030, 1870), and half the size of 100
    // comes off that.
    expectRect(child.screenRect(), {980, 1820, 100, 100}, "unscaled");

    panel.object().transform().setLocalScale({0.5f, 0.5f, 1});
    // The panel's pivot is the screen centre (540, 960): the child halves its distance to it.
    expectRect(child.screenRect(), {540 + 440 * 0.5f, 960 + 860 * 0.5f, 50, 50}, "scaled");

    panel.object().transform().setLocalScale({1, 1, 1});
    // A local position set to -1000 shifts the child from 980 to -20. The rectangle is reported as
    // it is, without being cut at the screen edge.
    panel.object().transform().setLocalPosition({-1000, 0, 0});
    expectRect(child.screenRect(), {-20, 1820, 100, 100}, "slid left");
}

TEST_F(CanvasLayoutTest, TheWalkVisitsInDrawingOrderAndSkipsInactiveSubtrees) {
    Canvas& c = canvas("Canvas");
    SceneObject& a = element(c.object(), "A", {0, 0}, {1, 1}).object();
    element(a, "A1", {0, 0}, {1, 1});
    SceneObject& b = element(c.object(), "B", {0, 0}, {1, 1}).object();
    element(b, "B1", {0, 0}, {1, 1});
    element(c.object(), "C", {0, 0}, {1, 1});
    b.setActive(false);
    std::string order;
    walkCanvas(c, [&](SceneObject& o, const UiNode&) {
        order += o.name() + " ";
        return true;
    });
    // Parents come before their children and siblings in the order they were made. B1 is active
    // itself but goes missing along with its parent.
    EXPECT_EQ(order, "Canvas A A1 C ");
}

TEST_F(CanvasLayoutTest, AnElementAskedAloneSitsWhereTheCanvasWalkPutsIt) {
    // Nested canvases (one switched off), a scaled and moved panel, a group and a mask on the
    // way down: each element's own node must be the walk's, bit for bit.
    setScreen(1440, 2560);
    // 1440 / 1080 and 2560 / 1920 are both 4/3, a scale that floats cannot hold exactly, so a
    // different order of calculation could show up in the comparisons.
    Canvas& top = canvas("Top", 0, 0.5f);
    RectTransform& panel = element(top.object(), "Panel", {0.1f, 0.2f}, {0.9f, 0.8f}, {13, -7});
    panel.object().transform().setLocalScale({0.75f, 1.25f, 1});
    panel.object().transform().setLocalPosition({31, 17, 0});
    panel.object().addComponent<CanvasGroup>().alpha = 0.5f;
    RectTransform& inner = element(panel.object(), "Inner", {0, 0}, {1, 1}, {0, 0}, {-40, -60});
    inner.object().addComponent<Canvas>();
    inner.object().addComponent<RectMask2D>();
    RectTransform& off = element(inner.object(), "Off", {0.5f, 0.5f}, {0.5f, 0.5f}, {20, 30}, {300, 200});
    // A disabled canvas in the middle of the chain must be treated alike by both ways of computing
    // a node.
    off.object().addComponent<Canvas>().setEnabled(false);
    RectTransform& leaf = element(off.object(), "Leaf", {1, 1}, {1, 1}, {-5, -5}, {50, 40});
    leaf.object().transform().setLocalScale({2, 0.5f, 1});
    int visited = 0;
    walkCanvas(top, [&](SceneObject& o, const UiNode& walked) {
        SCOPED_TRACE(o.name());
        const UiNode alone = nodeOf(o);
        // Compares exactly and without a tolerance, so both paths have to do the same arithmetic
        // in the same order.
        EXPECT_EQ(alone.screenRect(), walked.screenRect());
        EXPECT_EQ(alone.alpha, walked.alpha);
        EXPECT_EQ(alone.clipped, walked.clipped);
        // The clip rectangle is compared just for clipped nodes; the flag itself was compared
        // above.
        if (walked.clipped) {
            EXPECT_EQ(alone.clip, walked.clip);
        }
        ++visited;
        return true;
    });
    // Top, Panel, Inner, Off and Leaf. Without this count the test would also pass if the callback
    // never ran.
    EXPECT_EQ(visited, 5);
    EXPECT_EQ(leaf.screenRect(), nodeOf(leaf.object()).screenRect());
}

} // namespace
} // namespace wm
