/*
 * Feeds raw touches to a joystick and checks the events it raises, frame by frame. Touches are put
 * into the engine's input first, and frame() then runs one frame and returns just the events from
 * it, so a test reads as a list of inputs and answers. The cases follow a drag from press to
 * release, a second finger, and the ways a stick can be switched off while it is held.
 */
#include "platform/ui/Joystick.h"

#include "platform/scene/Engine.h"
#include "platform/system/SystemInfo.h"
#include "platform/ui/EventSystem.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wm {
namespace {

/// A 1000 × 2000 screen with a joystick on its lower half; every event is logged.
class JoystickTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The screen size is global state, set before the stick is used because its area is a
        // fraction of the screen; TearDown resets it for other tests.
        SystemInfo::current().screenWidth = 1000;
        SystemInfo::current().screenHeight = 2000;
        engine.makeCurrent();
        stick = &engine.createObject("Stick").addComponent<Joystick>();
        // The full width and the lower half: x from 0 to 1000 and y from 0 to 1000 in pixels.
        stick->area = {0, 0, 1, 0.5f};
        stick->radius = 100;
        // A share of the radius: 0.1 of 100 is 10 pixels.
        stick->deadZone = 0.1f;
        stick->onTouchStart.add([this] { events.push_back("touchStart"); });
        stick->onMoveStart.add([this] { events.push_back("moveStart"); });
        stick->onMove.add([this](Vec2 v) { events.push_back(fmt::format("move({:.2f},{:.2f})", v.x, v.y)); });
        stick->onMoveEnd.add([this] { events.push_back("moveEnd"); });
        stick->onTouchUp.add([this] { events.push_back("touchUp"); });
    }
    void TearDown() override { SystemInfo::reset(); }

    /// One frame; returns the events it raised.
    std::vector<std::string> frame() {
        // Clears first, so events raised between two frames are dropped and not returned.
        events.clear();
        engine.frame(1.0f / 30.0f);
        return events;
    }
    using Log = std::vector<std::string>;

    Engine engine;
    Joystick* stick = nullptr;
    Log events;
};

TEST_F(JoystickTest, ADragStartsPastTheDeadZoneAndReportsClampedValues) {
    engine.input().touchDown(0, {500, 400});
    EXPECT_EQ(frame(), Log{"touchStart"});
    EXPECT_TRUE(stick->pressed());
    // 8 across and 4 up is a distance of about 8.9.
    engine.input().touchMove(0, {508, 404}); // inside the 10 px dead zone
    EXPECT_EQ(frame(), Log{});
    engine.input().touchMove(0, {560, 400});
    // 60 of the 100 pixels gives 0.60. The value is measured from where the finger came down, and
    // the dead zone is not taken off it.
    EXPECT_EQ(frame(), (Log{"moveStart", "move(0.60,0.00)"}));
    engine.input().touchMove(0, {500, 700}); // 300 px up: the handle stops at the rim
    EXPECT_EQ(frame(), Log{"move(0.00,1.00)"});
    // The press was at 400 and the rim is 100 pixels above it, although the finger is at 700.
    EXPECT_FLOAT_EQ(stick->handlePosition().y, 500);
    EXPECT_EQ(frame(), Log{}) << "a finger held still reports nothing";
    engine.input().touchUp(0, {500, 700});
    EXPECT_EQ(frame(), (Log{"moveEnd", "touchUp"}));
    EXPECT_FALSE(stick->pressed());
    EXPECT_EQ(stick->value(), (Vec2{0, 0}));
}

TEST_F(JoystickTest, ATapIsATouchStartAndATouchUpOnly) {
    engine.input().touchDown(0, {100, 100});
    EXPECT_EQ(frame(), Log{"touchStart"});
    engine.input().touchUp(0, {100, 100});
    EXPECT_EQ(frame(), Log{"touchUp"});
}

TEST_F(JoystickTest, OnlyTheFirstFingerInsideTheAreaIsFollowed) {
    // The area ends at y 1000, so this finger is passed over and leaves the stick free for the
    // next.
    engine.input().touchDown(0, {500, 1500}); // upper half: not the stick's
    EXPECT_EQ(frame(), Log{});
    engine.input().touchDown(1, {500, 500});
    EXPECT_EQ(frame(), Log{"touchStart"});
    engine.input().touchDown(2, {300, 300}); // a second finger on the stick is ignored
    engine.input().touchMove(2, {100, 300});
    EXPECT_EQ(frame(), Log{});
    engine.input().touchUp(2, {100, 300});
    EXPECT_EQ(frame(), Log{});
    EXPECT_TRUE(stick->pressed());
    engine.input().touchUp(1, {500, 500});
    EXPECT_EQ(frame(), Log{"touchUp"});
}

TEST_F(JoystickTest, DeactivatingEndsTheDragAndRefusesNewTouches) {
    engine.input().touchDown(0, {500, 400});
    frame();
    engine.input().touchMove(0, {500, 300});
    EXPECT_EQ(frame(), (Log{"moveStart", "move(0.00,-1.00)"}));
    // The release comes from the next frame and not from this call: anything raised here would be
    // cleared by frame().
    stick->setActivated(false);
    EXPECT_EQ(frame(), (Log{"moveEnd", "touchUp"}));
    // The old finger's release must not be reported twice, and a new press on the inactive stick
    // must raise nothing.
    engine.input().touchUp(0, {500, 300});
    engine.input().touchDown(1, {500, 400});
    EXPECT_EQ(frame(), Log{});
    EXPECT_FALSE(stick->hitTest({500, 400}));
    stick->setActivated(true);
    EXPECT_TRUE(stick->hitTest({500, 400}));
    EXPECT_TRUE(stick->visible) << "the visible flag is only for drawing";
}

TEST_F(JoystickTest, SwitchingTheStickOffLetsGoOfTheFinger) {
    engine.input().touchDown(0, {500, 400});
    frame();
    // Drops the touchStart that frame() left in the list, because the events are read directly
    // below.
    events.clear();
    // Unlike deactivating, this lets go at once, with no frame in between. The finger never left
    // the dead zone, so there is no moveEnd.
    stick->object().setActive(false);
    EXPECT_EQ(events, Log{"touchUp"});
}

TEST_F(JoystickTest, ThePointerTestSeesTouchesOnActiveSticksOnly) {
    engine.input().touchDown(3, {500, 400});
    engine.input().touchDown(4, {500, 1500});
    // The touches have to be processed by a frame before the queries below.
    frame();
    EXPECT_TRUE(EventSystem::isPointerOverGameObject(engine, 3));
    EXPECT_FALSE(EventSystem::isPointerOverGameObject(engine, 4));
    EXPECT_FALSE(EventSystem::isPointerOverGameObject(engine, 9)) << "no such finger";
    stick->setActivated(false);
    EXPECT_FALSE(EventSystem::isPointerOverGameObject(engine, 3));
    stick->setActivated(true);
    // The stick is activated again but its object is off, which alone is enough to make the test
    // fail for finger 3.
    stick->object().setActive(false);
    EXPECT_FALSE(EventSystem::isPointerOverGameObject(engine, 3));
}

} // namespace
} // namespace wm
