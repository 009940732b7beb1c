#include "platform/input/Input.h"

#include <gtest/gtest.h>

namespace wm {
namespace {

TEST(Input, TouchPhasesAcrossFrames) {
    Input in;
    in.touchDown(0, {10, 10});
    in.latch();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0)->phase, TouchPhase::Began);

    in.latch();
    EXPECT_EQ(in.touch(0)->phase, TouchPhase::Stationary) << "a held finger without news";

    in.touchMove(0, {30, 10});
    in.latch();
    EXPECT_EQ(in.touch(0)->phase, TouchPhase::Moved);
    EXPECT_EQ(in.touch(0)->deltaPosition, Vec2(20, 0));

    in.touchUp(0, {30, 10});
    in.latch();
    EXPECT_EQ(in.touch(0)->phase, TouchPhase::Ended);
    in.latch();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(Input, TapWithinOneFrameShowsBeganThenEnded) {
    Input in;
    in.touchDown(3, {5, 5});
    in.touchUp(3, {5, 5});
    in.latch();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0)->phase, TouchPhase::Began);
    in.latch();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0)->phase, TouchPhase::Ended);
    in.latch();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(Input, KeysGoDownForOneFrame) {
    Input in;
    in.keyDown(Key::Escape);
    EXPECT_FALSE(in.getKeyDown(Key::Escape)) << "not before the frame latches it";
    in.latch();
    EXPECT_TRUE(in.getKeyDown(Key::Escape));
    EXPECT_FALSE(in.getKeyDown(Key::Home));
    in.latch();
    EXPECT_FALSE(in.getKeyDown(Key::Escape));
    EXPECT_TRUE(in.getKey(Key::Escape));
    in.keyUp(Key::Escape);
    EXPECT_FALSE(in.getKey(Key::Escape));
}

} // namespace
} // namespace wm
