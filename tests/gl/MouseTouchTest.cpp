/*
 * Drives MouseTouch with window coordinates and reads the resulting touch from a wm::Input. Events
 * become visible only after a latch, so a test sends its mouse calls and then calls frame() to see
 * one frame's result. Positions are scaled to drawable pixels and flipped, since the window counts
 * y from the top and touches count it from the bottom.
 */
#include "desktop/MouseTouch.h"

#include <gtest/gtest.h>
#include <vector>

namespace wendmoor::desktop {
namespace {

using wm::TouchPhase;

// A 540 × 960 window drawn at twice the pixels, as on a high-DPI screen.
class MouseTouchTest : public ::testing::Test {
protected:
    MouseTouchTest() : mouse_(input_) { mouse_.setSizes({540, 960}, {1080, 1920}); }

    /// The single touch after latching this frame's events, or null.
    const wm::Touch* frame() {
        // Each call moves on by one frame, so a second call after a release finds no touch.
        input_.latch();
        return input_.touch(0);
    }

    // Must stay declared before mouse_, which is constructed from it; members are initialised in
    // declaration order.
    wm::Input input_;
    MouseTouch mouse_;
};

TEST_F(MouseTouchTest, PressDragReleaseIsOneTouchInDrawablePixelsFromTheBottomLeft) {
    mouse_.press(10, 0);
    const wm::Touch* t = frame();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->phase, TouchPhase::Began);
    EXPECT_EQ(t->fingerId, 0);
    // The scale is 1080 / 540 = 2, so x is 10 * 2 = 20 and y is (960 - 0) * 2 = 1920.
    EXPECT_EQ(t->position, wm::Vec2(20, 1920)) << "the top edge of the window is the top pixel row";

    mouse_.move(100, 960);
    t = frame();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->phase, TouchPhase::Moved);
    EXPECT_EQ(t->position, wm::Vec2(200, 0));

    mouse_.release(100, 960);
    t = frame();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->phase, TouchPhase::Ended);
    EXPECT_EQ(frame(), nullptr);
}

TEST_F(MouseTouchTest, MovesWithoutAPressAndRepeatedPressesAddNothing) {
    mouse_.move(5, 5);
    EXPECT_EQ(frame(), nullptr);
    mouse_.release(5, 5);
    EXPECT_EQ(frame(), nullptr);

    mouse_.press(5, 5);
    mouse_.press(50, 50);
    // Nothing shows before the latch. Afterwards the first press counts, at (960 - 5) * 2 = 1910,
    // and the second is ignored.
    EXPECT_EQ(input_.touchCount(), 0);
    input_.latch();
    ASSERT_EQ(input_.touchCount(), 1);
    EXPECT_EQ(input_.touch(0)->position, wm::Vec2(10, 1910));
}

TEST_F(MouseTouchTest, APressTheHostTakesNeverReachesTheGameButTheNextOneDoes) {
    std::vector<wm::Vec2> asked;
    bool take = true;
    mouse_.takesPress = [&](wm::Vec2 pixels) {
        asked.push_back(pixels);
        return take;
    };
    mouse_.press(10, 10);
    mouse_.move(200, 200);
    mouse_.release(200, 200);
    EXPECT_EQ(frame(), nullptr) << "no down, move or up of a taken press";
    // Cancelling a taken press must not send an end either, because the game never saw it begin.
    mouse_.press(10, 10);
    mouse_.cancel();
    EXPECT_EQ(frame(), nullptr);

    take = false;
    mouse_.press(20, 20);
    const wm::Touch* t = frame();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->phase, TouchPhase::Began);
    ASSERT_EQ(asked.size(), 3u) << "asked once per press, never for moves";
    EXPECT_EQ(asked[0], wm::Vec2(20, 1900)) << "in drawable pixels from the bottom left";
}

TEST_F(MouseTouchTest, LosingFocusEndsAHeldTouchWhereItWas) {
    mouse_.press(5, 5);
    mouse_.move(30, 40);
    // Latches the press and the move first, so the end sent by cancel arrives in a frame of its
    // own.
    frame();
    mouse_.cancel();
    const wm::Touch* t = frame();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->phase, TouchPhase::Ended);
    // The last moved position, 30 * 2 and (960 - 40) * 2, not the place of the press.
    EXPECT_EQ(t->position, wm::Vec2(60, 1840));
    EXPECT_FALSE(mouse_.pressed());
    mouse_.cancel();
    EXPECT_EQ(frame(), nullptr);
}

TEST_F(MouseTouchTest, ResizingChangesTheScale) {
    mouse_.setSizes({300, 200}, {300, 200});
    mouse_.press(0, 0);
    const wm::Touch* t = frame();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->position, wm::Vec2(0, 200));
}

} // namespace
} // namespace wendmoor::desktop
