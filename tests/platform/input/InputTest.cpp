/*
 * Feeds raw touch and key calls to an Input and checks what the game sees once latch has started a
 * frame. Reports gathered between two latches become touch phases, and a press and lift in the
 * same gap are spread over two frames so that neither is lost. The last test tapes the reports of
 * one input and plays them into another, which must then agree with the first in every frame.
 */
#include "platform/input/Input.h"

#include "platform/input/InputEvent.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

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
    // Measured from the last latched position: from (10, 10) to (30, 10) is (20, 0).
    EXPECT_EQ(in.touch(0)->deltaPosition, Vec2(20, 0));

    in.touchUp(0, {30, 10});
    in.latch();
    EXPECT_EQ(in.touch(0)->phase, TouchPhase::Ended);
    // An ended touch is visible for one frame; the next latch removes it.
    in.latch();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(Input, TapWithinOneFrameShowsBeganThenEnded) {
    Input in;
    in.touchDown(3, {5, 5});
    in.touchUp(3, {5, 5});
    in.latch();
    // The argument of touch is an index into the current touches, not the finger's id: finger 3 is
    // touch(0).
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
    // A key's release shows at once, without a latch, whereas getKeyDown changes only with one.
    EXPECT_FALSE(in.getKey(Key::Escape));
}

TEST(Input, ReportedEventsTapAndReplayAsTheCallsTheyStandFor) {
    // A drag, a lift and a key, made by calls on one input and recorded by its tap...
    Input live;
    std::vector<InputEvent> taped;
    live.setReportTap([&](const InputEvent& e) { taped.push_back(e); });
    Input replayed;
    auto frame = [&](const std::function<void()>& calls) {
        // Remembers where this frame's reports begin, so earlier ones are not replayed a second
        // time.
        const std::size_t from = taped.size();
        calls();
        // ...and reported again on another input, frame by frame.
        for (std::size_t i = from; i < taped.size(); ++i)
            replayed.report(taped[i]);
        live.latch();
        replayed.latch();
        ASSERT_EQ(live.touchCount(), replayed.touchCount());
        for (int i = 0; i < live.touchCount(); ++i) {
            EXPECT_EQ(live.touch(i)->phase, replayed.touch(i)->phase);
            EXPECT_EQ(live.touch(i)->position, replayed.touch(i)->position);
            EXPECT_EQ(live.touch(i)->deltaPosition, replayed.touch(i)->deltaPosition);
        }
        for (int k = 0; k < static_cast<int>(Key::Count); ++k)
            EXPECT_EQ(live.getKey(Key(k)), replayed.getKey(Key(k)));
    };
    frame([&] { live.touchDown(3, {10, 20}); });
    frame([&] { live.touchMove(3, {14, 20}); });
    frame([&] {
        // Lifts away from the last move's (14, 20), so the position and delta of the end itself
        // are compared too.
        live.touchUp(3, {15, 21});
        live.keyDown(Key::Escape);
    });
    frame([&] { live.keyUp(Key::Escape); });
    // Down, move, up, key down and key up, in the order of the calls; index 3 is therefore the key
    // press.
    ASSERT_EQ(taped.size(), 5u);
    EXPECT_EQ(taped[1], (InputEvent{InputEvent::Kind::TouchMove, 3, {14, 20}}));
    EXPECT_EQ(taped[3].kind, InputEvent::Kind::KeyDown);
    EXPECT_EQ(taped[3].key, Key::Escape);
}

} // namespace
} // namespace wm
