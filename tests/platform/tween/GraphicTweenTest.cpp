#include "TweenFixture.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/ColorTarget.h"
#include "platform/tween/TweenService.h"

#include <gtest/gtest.h>
#include <vector>

namespace wm {
namespace {

using testing_tween::Recorder;
using testing_tween::TweenTest;

/// The smallest graphic: a component with a colour, as an interface image would be.
class Swatch : public Component, public ColorTarget {
public:
    Color tint{1, 1, 1, 1};
    int writes = 0;

    Color color() const override { return tint; }
    void setColor(const Color& c) override {
        tint = c;
        ++writes;
    }
    Object& colorOwner() override { return *this; }
};

void expectColorNear(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

class GraphicTweenTest : public TweenTest {
protected:
    Swatch& makeSwatch(const Color& tint) {
        Swatch& s = engine.createObject("Button").addComponent<Swatch>();
        s.tint = tint;
        return s;
    }
};

TEST_F(GraphicTweenTest, PressAndReleaseRecolourAndRestoreARecordedAlpha) {
    // A half-transparent graphic darkens to opaque while pressed and returns to its recorded colour.
    const Color recorded{0.5f, 1, 0.25f, 0.5f};
    Swatch& s = makeSwatch(recorded);
    tweens.colorTo(s, Color{0.4f, 0.8f, 0.2f, 1}, 0.25f).setEase(Ease::Linear);
    frames(1);
    expectColorNear(s.tint, {0.45f, 0.9f, 0.225f, 0.75f});
    tweens.kill(s); // the release kills the press first, without completing it
    tweens.colorTo(s, recorded, 0.25f);
    frames(2);
    EXPECT_EQ(s.tint, recorded);
    EXPECT_FALSE(tweens.isTweening(s));
}

TEST_F(GraphicTweenTest, FadeLeavesRedGreenAndBlueToOthers) {
    Swatch& s = makeSwatch({0.2f, 0.4f, 0.6f, 1});
    tweens.fadeTo(s, 0, 1).setEase(Ease::Linear);
    frames(4);
    EXPECT_NEAR(s.tint.a, 0.5f, 1e-5f);
    s.tint.g = 0.9f; // recoloured meanwhile
    frames(4);
    EXPECT_EQ(s.tint, (Color{0.2f, 0.9f, 0.6f, 0}));
}

TEST_F(GraphicTweenTest, ColourTweenDiesSilentlyWithItsGraphic) {
    Swatch& doomed = makeSwatch({1, 1, 1, 1});
    Recorder log;
    TweenHandle h = tweens.colorTo(doomed, Color{0, 0, 0, 0}, 1).onComplete(log.note("complete"));
    frames(2);
    engine.destroy(doomed); // the component alone; its object lives on
    frames(1);
    frames(10); // `doomed` is freed: the tween must not touch it again
    EXPECT_FALSE(h.alive());
    EXPECT_TRUE(log.events.empty());
}

TEST_F(TweenTest, ValueTweenHandsEveryStepToItsCallback) {
    std::vector<float> seen;
    TweenHandle h =
        tweens.value(2, 4, 0.5f, [&](float v) { seen.push_back(v); }).setEase(Ease::Linear).setDelay(0.25f);
    frames(1);
    EXPECT_TRUE(seen.empty()); // still in its delay
    frames(5);                 // the delay ends on a frame: that frame shows the start value
    EXPECT_EQ(seen, (std::vector<float>{2, 2.5f, 3, 3.5f, 4}));
    EXPECT_FALSE(h.alive());
}

} // namespace
} // namespace wm
