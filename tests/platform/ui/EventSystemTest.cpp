/*
 * Drives the controls with simulated fingers and checks which of them react. A test builds a
 * scene, queues a gesture on the touch helper, and lets play() run it before looking at the
 * result; most handlers write to a shared log, so a single comparison covers both which events
 * came and in what order. The cases cover hit order, groups that block or ignore touches, dragging
 * against clicking, and the value events of sliders and toggles.
 */
#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

#include <fmt/format.h>
#include <vector>

namespace wm {
namespace {

using Log = std::vector<std::string>;

class EventSystemTest : public test::UiFixture {
protected:
    /// A button with an image whose clicks are logged under its name.
    Button& button(SceneObject& parent, const std::string& name, Vec2 position, Vec2 size) {
        Image& image = box(parent, name, position, size);
        Button& b = image.object().addComponent<Button>();
        // Captures the name by value, because the handler runs long after this call has returned
        // and the parameter is gone.
        b.onClick.add([this, name] { log.push_back(name); });
        return b;
    }
    /// The screen point of a canvas point (the canvases here are unscaled at 1080 × 1920).
    static Vec2 at(float x, float y) { return {540 + x, 960 + y}; }

    Log log;
};

TEST_F(EventSystemTest, TheTopmostControlTakesTheTouch) {
    SceneObject& c = canvas("Canvas").object();
    button(c, "Under", {0, 0}, {400, 400});
    button(c, "Over", {150, 0}, {400, 400}); // later sibling: drawn on top
    // Under covers -200 to 200 and Over -50 to 350. So 100 lies in both and goes to the upper one,
    // -150 is on Under alone and 330 on Over alone.
    touch.tap(at(100, 0));
    play();
    touch.tap(at(-150, 0));
    play();
    touch.tap(at(330, 0));
    play();
    EXPECT_EQ(log, (Log{"Over", "Under", "Over"}));
}

TEST_F(EventSystemTest, CanvasesAreHitFrontToBackBySortOrderAndSwitchOff) {
    Canvas& front = canvas("Front", 5); // made first, sorted in front
    Canvas& back = canvas("Back", 0);
    button(front.object(), "FrontBtn", {0, 0}, {300, 300});
    button(back.object(), "BackBtn", {0, 0}, {300, 300});
    touch.tap(at(0, 0));
    play();
    // With the front canvas's raycaster off, the next tap must fall through to the button behind
    // it.
    front.object().getComponent<GraphicRaycaster>()->setEnabled(false);
    touch.tap(at(0, 0));
    play();
    back.object().getComponent<GraphicRaycaster>()->setEnabled(false);
    touch.tap(at(0, 0));
    play();
    EXPECT_FALSE(EventSystem::isPointOverGameObject(engine, at(0, 0))) << "no canvas takes touches";
    front.object().getComponent<GraphicRaycaster>()->setEnabled(true);
    // Moves Front behind Back, whose order is 0, so the last tap goes to BackBtn although both
    // raycasters are on again.
    front.sortingOrder = -1;
    back.object().getComponent<GraphicRaycaster>()->setEnabled(true);
    touch.tap(at(0, 0));
    play();
    // Four taps leave three entries: the third was made while both raycasters were off.
    EXPECT_EQ(log, (Log{"FrontBtn", "BackBtn", "BackBtn"}));
}

TEST_F(EventSystemTest, AGroupThatDoesNotBlockLetsTouchesThrough) {
    SceneObject& c = canvas("Canvas").object();
    button(c, "Behind", {0, 0}, {300, 300});
    Image& cover = box(c, "Cover", {0, 0}, {1000, 1000});
    CanvasGroup& group = cover.object().addComponent<CanvasGroup>();
    touch.tap(at(0, 0));
    play();
    // The cover has an image but no button, and still keeps the tap from what is behind it.
    EXPECT_EQ(log, Log{}) << "the cover takes the tap";
    group.blocksRaycasts = false;
    touch.tap(at(0, 0));
    play();
    EXPECT_EQ(log, Log{"Behind"});
    // The point is within the cover's 500 units either side but outside the button's 150, so
    // letting touches through leaves nothing there.
    EXPECT_FALSE(EventSystem::isPointOverGameObject(engine, at(400, 400))) << "only the cover was there";
    EXPECT_TRUE(EventSystem::isPointOverGameObject(engine, at(0, 0)));
}

TEST_F(EventSystemTest, NoClickForDisabledButtonsOrAFingerThatLiftsElsewhere) {
    SceneObject& c = canvas("Canvas").object();
    Button& b = button(c, "Btn", {0, 0}, {200, 200});
    b.interactable = false;
    touch.tap(at(0, 0));
    play();
    b.interactable = true;
    // Sits on the canvas object, so it switches the button off from above while the button's own
    // flag is on.
    CanvasGroup& group = c.addComponent<CanvasGroup>();
    group.interactable = false;
    touch.tap(at(0, 0));
    play();
    group.interactable = true;
    touch.drag(at(0, 0), at(400, 400), 3); // comes down on it, lifts outside
    play();
    // One check for all three attempts; the tap after it shows that the button does work once
    // nothing stands in the way.
    EXPECT_EQ(log, Log{});
    touch.tap(at(0, 0));
    play();
    EXPECT_EQ(log, Log{"Btn"});
}

/// Logs the name of what lies under the finger whenever it is dragged.
class UnderFinger : public Component, public BeginDragHandler, public DragHandler {
public:
    void onBeginDrag(PointerEventData&) override {}
    void onDrag(PointerEventData& data) override {
        // Asks on every drag event, and the pointer is null over empty space, which is logged as
        // "nothing".
        const SceneObject* under = data.currentRaycast();
        seen.push_back(under ? under->name() : "nothing");
    }
    Log seen;
};

TEST_F(EventSystemTest, AHandlerAskingWhatIsUnderAMovingFingerIsToldWhereTheFingerIsNow) {
    SceneObject& c = canvas("Canvas").object();
    Image& pad = box(c, "Pad", {-300, 0}, {400, 400});
    UnderFinger& tracker = pad.object().addComponent<UnderFinger>();
    box(c, "Right", {300, 0}, {400, 400});
    // From the pad across the gap onto the right box, in steps of 150 pixels.
    touch.drag(at(-300, 0), at(300, 0), 4);
    play();
    // The finger passes -150, 0, 150 and 300. The pad ends at -100 and the right box starts at
    // 100, so just the second step falls in the gap.
    EXPECT_EQ(tracker.seen, (Log{"Pad", "nothing", "Right", "Right"}));
}

TEST_F(EventSystemTest, ADragPastTheThresholdScrollsAndCancelsTheClick) {
    SceneObject& c = canvas("Canvas").object();
    RectTransform& view = element(c, "View", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 600});
    view.object().addComponent<Image>();
    view.object().addComponent<RectMask2D>();
    ScrollRect& scroll = view.object().addComponent<ScrollRect>();
    scroll.horizontal = false;
    // Without inertia and with clamping, the content stops exactly where the finger leaves it,
    // which allows exact positions below.
    scroll.inertia = false;
    scroll.movementType = MovementType::Clamped;
    // Anchored and pivoted at the top, so anchoredPosition.y is the distance scrolled. The content
    // is 1800 high in a view of 600, which leaves a range of 1200.
    RectTransform& content = element(view.object(), "Content", {0, 1}, {1, 1}, {0, 0}, {0, 1800});
    content.pivot = {0.5f, 1};
    scroll.content = &content;
    scroll.viewport = &view;
    for (int i = 0; i < 9; ++i) {
        // Each row hangs 200 below the one before; nine of them fill the 1800 exactly.
        RectTransform& row =
            element(content.object(), fmt::format("Row{}", i), {0, 1}, {1, 1}, {0, -200.0f * i}, {0, 200});
        row.pivot = {0.5f, 1};
        Button& b = row.object().addComponent<Button>();
        row.object().addComponent<Image>();
        b.onClick.add([this, i] { log.push_back(fmt::format("Row{}", i)); });
    }
    // Row 0 spans 100…300 above the centre; a wobble under the threshold still clicks.
    touch.drag(at(0, 200), at(4, 205), 2);
    play();
    EXPECT_EQ(log, Log{"Row0"});
    EXPECT_FLOAT_EQ(content.anchoredPosition.y, 0);

    // Afterwards the content's top is at 300 + 400 = 700 above the centre, so Row 0 covers 500 to
    // 700, Row 1 300 to 500, and Row 2 has moved to 100 to 300.
    touch.drag(at(0, 200), at(0, 600), 4); // up by 400: the list scrolls two rows
    play();
    EXPECT_EQ(log, Log{"Row0"}) << "no click after a drag";
    EXPECT_FLOAT_EQ(content.anchoredPosition.y, 400);
    // 1 means the top of the list and 0 its end; a third of the way down gives about 0.667.
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1 - 400.0f / 1200, 1e-4f);

    // The rows scrolled out above the viewport are clipped: a tap there hits nothing.
    EXPECT_FALSE(EventSystem::isPointOverGameObject(engine, at(0, 320)));
    touch.tap(at(0, 200)); // now over Row 2
    play();
    EXPECT_EQ(log, (Log{"Row0", "Row2"}));

    touch.drag(at(0, -200), at(0, 3000), 5); // far past the end: clamped
    play();
    // The finger travels 3200 from a start of 400, far more than the range of 1200.
    EXPECT_FLOAT_EQ(content.anchoredPosition.y, 1200);
}

TEST_F(EventSystemTest, ASliderTakesItsValueFromTheFinger) {
    SceneObject& c = canvas("Canvas").object();
    RectTransform& track = element(c, "Slider", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 80});
    track.object().addComponent<Image>();
    RectTransform& fillArea = element(track.object(), "FillArea", {0, 0}, {1, 1});
    // Starts with no width: both anchors are at the left edge, and the slider widens it by moving
    // the right anchor.
    RectTransform& fill = element(fillArea.object(), "Fill", {0, 0}, {0, 1});
    Slider& slider = track.object().addComponent<Slider>();
    slider.fillRect = &fill;
    slider.minValue = 0;
    slider.maxValue = 200;
    std::vector<float> values;
    slider.onValueChanged.add([&](float v) { values.push_back(v); });

    touch.drag(at(-500 + 100, 0), at(-500 + 750, 0), 1); // 10 % on the press, 75 % after the drag
    play();
    // The track runs from -500 to 500, so the press at 10 % of 200 gives 20 and the end of the
    // drag at 75 % gives 150.
    EXPECT_EQ(values, (std::vector<float>{20, 150}));
    EXPECT_FLOAT_EQ(fill.anchorMax.x, 0.75f);
    EXPECT_NEAR(fill.screenRect().width, 750, 0.01f);

    // Pressing at 75 % finds the value already at 150 and raises nothing. The first step past the
    // end gives 200, and the second changes nothing, so just one event is added.
    touch.drag(at(-500 + 750, 0), at(900, 0), 2); // beyond the end: clamped, then no change
    play();
    EXPECT_EQ(values.back(), 200);
    // Setting the value it already has raises no event, so 200 stands once in the final list.
    slider.setValue(200);
    slider.wholeNumbers = true;
    // Rounded to 33 before it is stored and reported.
    slider.setValue(33.4f);
    EXPECT_EQ(values, (std::vector<float>{20, 150, 200, 33}));
}

TEST_F(EventSystemTest, ToggleEventsFireOnlyOnChange) {
    SceneObject& c = canvas("Canvas").object();
    ToggleGroup& group = c.addComponent<ToggleGroup>();
    Toggle* toggles[2] = {};
    for (int i = 0; i < 2; ++i) {
        Image& image = box(c, fmt::format("T{}", i), {i * 300.0f, 0}, {200, 200});
        Image& check = box(image.object(), "Check", {0, 0}, {100, 100});
        Toggle& t = image.object().addComponent<Toggle>();
        t.graphic = &check;
        toggles[i] = &t;
        t.onValueChanged.add([this, i](bool on) { log.push_back(fmt::format("T{}={}", i, on)); });
    }
    frame();                   // awake: check marks follow the values
    toggles[0]->setIsOn(true); // already on: nothing
    // Changes the value and hides the check mark but raises no event, so the log stays empty.
    toggles[1]->setIsOnWithoutNotify(false);
    EXPECT_EQ(log, Log{});
    EXPECT_FALSE(toggles[1]->graphic->enabled());

    // The toggles join the group after T1 was switched off, so the group starts with T0 as the one
    // that is on.
    toggles[1]->group = &group;
    toggles[0]->group = &group;
    touch.tap(at(300, 0)); // T1 on turns T0 off
    play();
    // The toggle that is switched off reports before the one that was tapped.
    EXPECT_EQ(log, (Log{"T0=false", "T1=true"}));
    touch.tap(at(300, 0)); // the one that is on stays on
    play();
    EXPECT_EQ(log.size(), 2u);
    // From here a tap on the toggle that is on may switch it off and leave the group with none.
    group.allowSwitchOff = true;
    touch.tap(at(300, 0));
    play();
    EXPECT_EQ(log.back(), "T1=false");
    EXPECT_FALSE(toggles[1]->graphic->enabled());
}

TEST_F(EventSystemTest, AFingerThatVanishesGetsItsUpButNoClick) {
    SceneObject& c = canvas("Canvas").object();
    Button& b = button(c, "Btn", {0, 0}, {200, 200});
    // Talks to the input directly, since the touch helper's gestures also lift the finger, and
    // here it must stay down.
    engine.input().touchDown(0, at(0, 0));
    frame();
    EXPECT_TRUE(b.isPressed());
    // Drops the finger without a touch-up; the next frame must still release the button, or it
    // would stay pressed.
    engine.input().reset();
    frame();
    EXPECT_FALSE(b.isPressed());
    EXPECT_EQ(log, Log{});
}

TEST_F(EventSystemTest, TheTouchHelperFindsControlsByPath) {
    SceneObject& c = canvas("UI").object();
    SceneObject& panel = element(c, "Panel", {0, 0}, {1, 1}).object();
    button(panel, "Start", {0, -600}, {300, 120});
    button(panel, "Hidden", {0, 0}, {300, 120}).object().setActive(false);
    // Stops the test if the control is not found, because the next line dereferences the result.
    ASSERT_TRUE(uiRectOf(engine, "UI/Panel/Start"));
    EXPECT_EQ(uiRectOf(engine, "UI/Panel/Start")->center(), at(0, -600));
    EXPECT_FALSE(touch.tapControl(engine, "UI/Panel/Hidden"));
    EXPECT_FALSE(touch.tapControl(engine, "UI/Panel/Nothing"));
    EXPECT_TRUE(touch.tapControl(engine, "UI/Panel/Start"));
    play();
    EXPECT_EQ(log, Log{"Start"});
    // A later sibling is drawn above the panel's earlier children, so a tap at the button's centre
    // would land on the cover.
    box(panel, "Cover", {0, -600}, {400, 400}); // covers the button
    EXPECT_FALSE(uiTappable(engine, "UI/Panel/Start"));
}

} // namespace
} // namespace wm
