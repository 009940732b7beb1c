/*
 * Checks how Instance picks its component: it returns an active one of the current engine, or
 * creates a named object in the active scene if there is none. The result follows the current
 * engine and scene, so a reference held across a scene load or a change of engine may no longer be
 * the one Instance returns. Each test builds its own engine for this reason.
 */
#include "core/MonoSingletonBase.h"

#include <gtest/gtest.h>

namespace wendmoor {
namespace {

class Probe : public MonoSingletonBase<Probe> {
public:
    void Init() override { ++inits; }
    // Stays 0 unless something calls Init, which lets a test show that Instance does not.
    int inits = 0;
};

TEST(MonoSingletonBase, FindsAnActiveComponentAndCreatesNothing) {
    wm::Engine engine;
    wm::SceneObject& inactive = engine.createObject("Off");
    inactive.addComponent<Probe>();
    inactive.setActive(false);
    wm::SceneObject& holder = engine.createObject("Holder");
    Probe& placed = holder.addComponent<Probe>();
    const std::size_t objects = engine.objectCount();

    EXPECT_EQ(&Probe::Instance(), &placed);
    EXPECT_EQ(&Probe::Instance(), &placed);
    EXPECT_EQ(engine.objectCount(), objects);
    EXPECT_EQ(placed.inits, 0) << "Instance never calls Init";
}

TEST(MonoSingletonBase, CreatesExactlyOneNamedObjectWhenNoneIsActive) {
    wm::Engine engine;
    engine.createObject("Off").addComponent<Probe>().object().setActive(false);
    // Counted after the inactive probe is in place, so the difference of one below is the created
    // object alone.
    const std::size_t objects = engine.objectCount();

    Probe& made = Probe::Instance();
    EXPECT_EQ(made.object().name(), "(Singleton)Probe");
    EXPECT_TRUE(made.object().activeSelf());
    EXPECT_EQ(&Probe::Instance(), &made);
    EXPECT_EQ(engine.objectCount(), objects + 1);
    EXPECT_EQ(made.object().scene(), &engine.activeScene());
}

TEST(MonoSingletonBase, ASceneReloadGivesAFreshComponent) {
    wm::Engine engine;
    engine.registerScene("Main", [](wm::Engine&, wm::Scene&) { return true; });
    Probe& first = Probe::Instance();
    // The Ref can be asked whether its component still exists; `first` itself must not be used
    // after the reload.
    const wm::Ref<Probe> firstRef(first);
    engine.loadScene("Main");
    // The old component is checked only after a frame has run on the requested load.
    engine.frame(1 / 30.0f);
    EXPECT_FALSE(firstRef.alive());
    Probe& second = Probe::Instance();
    EXPECT_TRUE(wm::Ref<Probe>(second).alive());
    EXPECT_FALSE(wm::Ref<Probe>(second) == firstRef);
    EXPECT_EQ(second.object().scene()->name(), "Main");
}

TEST(MonoSingletonBase, AComponentOfAnotherEngineIsNotReturned) {
    wm::Engine game;
    Probe& ours = Probe::Instance();
    {
        wm::Engine scratch; // current while it lives, as during the content checks
        EXPECT_NE(&Probe::Instance(), &ours);
    }
    game.makeCurrent();
    EXPECT_EQ(&Probe::Instance(), &ours);
}

} // namespace
} // namespace wendmoor
