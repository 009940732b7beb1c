// The start-up the barrel and the rocket share, checked on both: the follower held, the body
// hidden, one timer that ends with the component, and a warning naming the kind when the body
// is missing.

#include "ObstacleScene.h"
#include "platform/log/Log.h"
#include "track/obstacles/Barrel.h"
#include "track/obstacles/Rocket.h"

#include <gtest/gtest.h>

namespace wendmoor {
namespace {

// Left undefined on purpose of the specializations below: a mover added to the type list without a
// name of its own does not compile. The name serves both as the object's name and as the text
// looked for in the warning.
template <class Mover> struct Kind;
template <> struct Kind<Barrel> { static constexpr const char* name = "Barrel"; };
template <> struct Kind<Rocket> { static constexpr const char* name = "Rocket"; };

template <class Mover> class SplineMoverTest : public test::ObstacleScene {
protected:
    Mover& make() {
        ground(0, -10, 70);
        wm::SceneObject& o = rider(Kind<Mover>::name, path({0, 0.5f, 60}, {0, 0.5f, 0}), 10);
        follower = o.getComponent<wm::SplineFollower>();
        // Switched on beforehand, so that finding it off later shows that the mover itself held
        // the follower.
        follower->follow = true;
        Mover& mover = o.addComponent<Mover>();
        mover.dis = 30;
        return mover;
    }

    wm::SplineFollower* follower = nullptr;
};

using Movers = ::testing::Types<Barrel, Rocket>;
TYPED_TEST_SUITE(SplineMoverTest, Movers);

TYPED_TEST(SplineMoverTest, WaitsHiddenWithItsFollowerHeldUntilTheRunnerComes) {
    // Timers are counted relative to this value, so those the scene already runs do not matter.
    // The this-> is needed because the fixture is a dependent base in a typed test.
    const std::size_t timersBefore = this->engine.intervals().count();
    TypeParam& mover = this->make();
    this->frames(3);
    ASSERT_NE(mover.root(), nullptr);
    EXPECT_FALSE(mover.root()->object().activeSelf());
    EXPECT_FALSE(this->follower->follow);
    EXPECT_EQ(this->engine.intervals().count(), timersBefore + 1);

    // The runner is now 20 units short of the path's start at z 60, less than the 30 set in dis,
    // so the mover wakes.
    this->placeRunner({0, 0, 40});
    this->seconds(2.5f);
    EXPECT_TRUE(mover.root()->object().activeSelf());
    EXPECT_TRUE(mover.isMoving());
    EXPECT_TRUE(this->follower->follow);
}

TYPED_TEST(SplineMoverTest, ItsTimerEndsWithTheComponent) {
    TypeParam& mover = this->make();
    // Start-up has to run first, or there would be no timer yet to see ending.
    this->frames(2);
    const std::size_t timers = this->engine.intervals().count();
    // Destroys the component alone and leaves its object in the scene, so the timer must be tied
    // to the component's life.
    this->engine.destroy(mover);
    this->frames(2);
    EXPECT_EQ(this->engine.intervals().count(), timers - 1);
}

TYPED_TEST(SplineMoverTest, WithoutABodyItSaysSoAndStartsNoTimer) {
    wm::LogCapture log;
    const std::size_t timers = this->engine.intervals().count();
    TypeParam& bare = this->engine.createObject("Bare").template addComponent<TypeParam>();
    // With the runner this close, distance cannot be what keeps the mover still; the missing body
    // must be.
    this->placeRunner({0, 0, 0});
    this->frames(5);
    EXPECT_EQ(bare.root(), nullptr);
    EXPECT_FALSE(bare.isMoving());
    EXPECT_EQ(this->engine.intervals().count(), timers);
    // Ends the test when nothing was logged, since front() on an empty list is undefined.
    ASSERT_FALSE(log.lines().empty());
    const std::string& text = log.lines().front().text;
    EXPECT_NE(text.find(Kind<TypeParam>::name), std::string::npos) << text;
    EXPECT_NE(text.find("\"Root\""), std::string::npos) << text;
}

} // namespace
} // namespace wendmoor
