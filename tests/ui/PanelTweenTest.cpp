/*
 * Runs panel and button animations frame by frame and compares scale, alpha, colour and position
 * with the values they should reach. A panel's tween flags choose between a fade, a slide or no
 * motion, and Show() and Hide() start the motion while isOpening and isClosing report it. Buttons
 * are driven by calling their pointer handlers directly, without the input system.
 */
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "support/VecAsserts.h"
#include "ui/IgnoreButtonColorTween.h"
#include "ui/PanelFixture.h"
#include "ui/UIButtonTween.h"

namespace wendmoor::test {
namespace {

class PanelTweens : public PanelFixture {
protected:
    // Panels made with PanelMotion::None carry no tween and must not be passed here.
    UIPanelTween& tweenOf(BasePanel& p) { return *p.object().getComponent<UIPanelTween>(); }
    float alpha(BasePanel& p) { return p.object().getComponent<wm::CanvasGroup>()->alpha; }
};

TEST_F(PanelTweens, BothFadesPopAndFadeInThenShrinkAndFadeOut) {
    CountingPanel& p = panel(PanelType::GameShopPanel, PanelMotion::Fade, FadeTween::Both);
    ASSERT_EQ(tweenOf(p).mode(), UIPanelTween::Mode::Fade);
    p.Show();
    EXPECT_FLOAT_EQ(alpha(p), 0);
    // run() rounds up to whole frames: 0.17 s becomes 6 frames or 0.2 s, still inside the 0.28 s
    // opening. The 5 frames after that end it.
    run(0.17f);
    EXPECT_GT(p.transform().localScale().x, 1.05f) << "popped past full size";
    EXPECT_TRUE(p.isOpening);
    run(0.15f);
    EXPECT_FALSE(p.isOpening);
    EXPECT_FLOAT_EQ(alpha(p), 1);
    EXPECT_FLOAT_EQ(p.transform().localScale().x, 1);
    p.Hide();
    EXPECT_TRUE(p.isClosing);
    run(0.2f);
    EXPECT_FALSE(p.isClosing);
    EXPECT_FALSE(p.object().activeSelf());
    // The closed panel is left at the end values of the close, faded out and shrunk.
    EXPECT_FLOAT_EQ(alpha(p), 0);
    EXPECT_FLOAT_EQ(p.transform().localScale().x, 0.85f);
}

TEST_F(PanelTweens, FadeOutOnlyOpensAtOnceWithItsAlphaAsItWas) {
    CountingPanel& p = panel(PanelType::GameShopPanel, PanelMotion::Fade, FadeTween::FadeOut);
    // Half alpha, so that an opening that forced 1 or started from 0 would show.
    p.object().getComponent<wm::CanvasGroup>()->alpha = 0.5f;
    p.Show();
    EXPECT_FALSE(p.isOpening);
    EXPECT_FLOAT_EQ(alpha(p), 0.5f);
    p.Hide();
    EXPECT_TRUE(p.object().activeSelf()) << "the close fades";
    run(0.2f);
    EXPECT_FALSE(p.object().activeSelf());
}

TEST_F(PanelTweens, FadeInOnlyFadesInAndClosesAtOnce) {
    CountingPanel& p = panel(PanelType::GameShopPanel, PanelMotion::Fade, FadeTween::FadeIn);
    p.Show();
    EXPECT_TRUE(p.isOpening);
    run(0.4f);
    p.Hide();
    EXPECT_FALSE(p.object().activeSelf());
    EXPECT_FALSE(p.isClosing);
}

TEST_F(PanelTweens, FadeWithoutAGroupIsInstant) {
    wm::SceneObject& object = engine.createObject("Bare");
    object.setActive(false);
    UIPanelTween& tween = object.addComponent<UIPanelTween>();
    tween.TweenEnabled = false;
    tween.AlphaTweenEnabled = false; // no group is taken on creation
    object.setActive(true);
    // Fading is wanted now, but no group was taken while the object woke, and without one there is
    // nothing to fade.
    tween.AlphaTweenEnabled = true;
    EXPECT_EQ(tween.mode(), UIPanelTween::Mode::Instant);
}

TEST_F(PanelTweens, PlacementClosesAtOnceAndCallsBackAgainAfterTheSlide) {
    CountingPanel& p = panel(PanelType::GameShopPanel, PanelMotion::Placement);
    UIPanelTween& tween = tweenOf(p);
    p.Show();
    EXPECT_FALSE(p.isOpening);
    int closes = 0;
    // The panel is switched off at the first callback, yet the slide goes on in the frames below
    // and calls back a second time. A callback passed here has to stand being run twice.
    tween.HideUITween([&] { ++closes; });
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(p.object().activeSelf());
    EXPECT_FALSE(p.isClosing);
    run(tween.HideDuration + 0.1f);
    EXPECT_EQ(closes, 2);
    wm::test::expectNear(p.transform().localPosition(), tween.RightHidePos, 1e-3f);
    p.Show();
    wm::test::expectNear(p.transform().localPosition(), tween.ShowPos, 1e-3f, "re-opened where it shows");
}

class ButtonTweens : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        wm::SceneObject& object = engine.createObject("Button", layer);
        // Inactive while it is put together, so that the button wakes with its plate, icon and
        // marker already in place.
        object.setActive(false);
        object.addComponent<wm::RectTransform>();
        plate = &object.addComponent<wm::Image>();
        plate->setColor({1, 0.5f, 0.25f, 0.5f});
        wm::SceneObject& iconObject = engine.createObject("Icon", &object);
        iconObject.addComponent<wm::RectTransform>();
        icon = &iconObject.addComponent<wm::Image>();
        iconObject.addComponent<IgnoreButtonColorTween>();
        button = &object.addComponent<UIButtonTween>();
        // With the stock transition off, the colour changes seen below come from the tween alone.
        button->transition = wm::SelectableTransition::None;
        object.setActive(true);
    }

    wm::Image* plate = nullptr;
    wm::Image* icon = nullptr;
    UIButtonTween* button = nullptr;
    wm::PointerEventData data;
};

TEST_F(ButtonTweens, APressShrinksAndDarkensAndTheReleaseBouncesBack) {
    button->onPointerDown(data);
    run(0.3f);
    EXPECT_NEAR(button->transform().localScale().x, 0.9f, 1e-4f);
    const wm::Color pressed = plate->color();
    EXPECT_NEAR(pressed.r, 0.8f, 1e-4f);
    // Colour is multiplied by 0.8, so green goes from 0.5 to 0.4, while alpha rises from 0.5 to 1.
    EXPECT_NEAR(pressed.g, 0.4f, 1e-4f);
    EXPECT_NEAR(pressed.a, 1.0f, 1e-4f) << "opaque while pressed";
    EXPECT_FLOAT_EQ(icon->color().r, 1) << "the marked graphic keeps its colour";
    button->onPointerUp(data);
    run(0.8f);
    EXPECT_NEAR(button->transform().localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(plate->color().a, 0.5f, 1e-4f) << "back to its recorded alpha";
    EXPECT_NEAR(plate->color().b, 0.25f, 1e-4f);
}

TEST_F(ButtonTweens, APressOnAButtonThatTakesNoPressesChangesNothing) {
    button->interactable = false;
    button->onPointerDown(data);
    run(0.3f);
    EXPECT_FLOAT_EQ(button->transform().localScale().x, 1);
    // The plate's untouched red; a press would have brought it to 0.8.
    EXPECT_FLOAT_EQ(plate->color().r, 1);
}

} // namespace
} // namespace wendmoor::test
