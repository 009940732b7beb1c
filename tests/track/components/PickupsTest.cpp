/*
 * Carries a hero body through gates, crystals, pills, barrels and a chest, and checks what each
 * does to the power level, the jewels, the two element tallies and the panel requests. A case
 * builds its pickup, resets the run state with startAt, then steps the body through the trigger
 * with passThrough, so effects come from trigger contacts during engine frames, not from direct
 * calls. The run state is a singleton shared by all cases, which is why looped cases reset it each
 * time and destroy their pickup before the next is built.
 */
#include "track/Pickups.h"

#include "platform/render/ParticleSystem.h"
#include "track/components/TrackFixture.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace wendmoor {
namespace {

using ::testing::Contains;

/// Pickups built in code at the origin, the hero carried through their triggers.
class PickupsTest : public test::TrackFixture {
protected:
    // The base SetUp writes the element and level tables into the temporary content folder, and
    // install() then loads them. Swapped, the tables would be read before this test's rows exist,
    // and id 4 could not be relied on to mean "Fire".
    void SetUp() override {
        TrackFixture::SetUp();
        install();
    }

    /// A trigger object at the origin with an icon child and a burst child, and component T.
    template <class T> T& item(const std::string& name) {
        wm::SceneObject& o = engine.createObject(name);
        o.addComponent<wm::BoxCollider>().setSize({2, 2, 0.5f});
        o.getComponent<wm::BoxCollider>()->setIsTrigger(true);
        wm::SceneObject& icon = engine.createObject("Icon", &o);
        wm::SceneObject& burst = engine.createObject("Burst", &o);
        burst.addComponent<wm::ParticleSystem>().playOnAwake = false;
        burst.setActive(false);
        T& c = o.addComponent<T>();
        // Lets one builder serve component types with and without an iconGO field; getPS, by
        // contrast, must exist on every T used here.
        if constexpr (requires { c.iconGO; }) c.iconGO = &icon;
        c.getPS = burst.getComponent<wm::ParticleSystem>();
        return c;
    }
    ModifierElementCtrl& gate(const std::string& elementId) {
        ModifierElementCtrl& g = item<ModifierElementCtrl>("Gate");
        g.elementId = elementId;
        return g;
    }

    // Baseline for the expected numbers: 30 jewels and both tallies at 0, so a crystal's 3 jewels
    // read as 33 and a tally shows just the change of one pass.
    static void startAt(int lv) {
        GameDataMgr& run = GameDataMgr::Instance();
        run.playerLvNum(lv);
        run.curLvJewelCount = 30;
        run.Element1 = 0;
        run.Element2 = 0;
    }
};

// Matching goes by element type, not id: with pick 1, gate 4 counts as right because both are
// "Fire". A right gate adds 2 to the level (5 to 7) and 2 to the tally of the matching pick; a
// wrong one takes 1 from the level and 1 from the tally of each pick. When both picks share a
// type, only the first tally rises.
TEST_F(PickupsTest, ElementGatesCompareTypesOnOneAndTwoPickLevels) {
    struct Case {
        const char* what;
        std::vector<std::string> picks;
        std::string gateId;
        int lv;
        float element1;
        float element2;
    };
    // Ids 1 and 4 are both "Fire"; 2 is Ice, 3 Water. Every case starts at power level 5.
    const Case cases[] = {
        {"one pick, its own element", {"1"}, "1", 7, 2, 0},
        {"one pick, another id of its type", {"1"}, "4", 7, 2, 0},
        {"one pick, a wrong element", {"1"}, "2", 4, -1, 0},
        {"two picks, the first pick's type", {"1", "3"}, "1", 7, 2, 0},
        {"two picks, the second pick's type", {"1", "3"}, "3", 7, 0, 2},
        {"two picks, a wrong element", {"1", "3"}, "2", 4, -1, -1},
        {"two picks of one type", {"1", "4"}, "4", 7, 2, 0},
    };
    // One body serves all cases, since passThrough puts it back 3 m before the target at the start
    // of each pass.
    wm::SceneObject& body = hero();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        level(3, c.picks);
        ModifierElementCtrl& g = gate(c.gateId);
        startAt(5);
        passThrough(body, {0, 0, 0});
        GameDataMgr& run = GameDataMgr::Instance();
        EXPECT_EQ(run.playerLvNum(), c.lv);
        EXPECT_FLOAT_EQ(run.Element1, c.element1);
        EXPECT_FLOAT_EQ(run.Element2, c.element2);
        EXPECT_FALSE(g.iconGO->activeSelf()) << "the icon goes";
        EXPECT_TRUE(g.object().activeSelf()) << "the gate stays";
        EXPECT_TRUE(g.getPS->object().activeSelf());
        EXPECT_TRUE(g.getPS->isPlaying());
        // Every gate stands at the origin, so the old one has to go before the next is built, or a
        // single pass would cross both.
        engine.destroy(g.object());
        engine.frame(kFrame);
    }
}

// From level 0 the wrong gate's loss of 1 would give -1, so the level stays 0 and the change
// handler isn't raised, while both tallies still drop to -1.
TEST_F(PickupsTest, AWrongGateAtLevelZeroLeavesTheLevelButLowersTheTallies) {
    level(3, {"1", "3"});
    gate("2");
    startAt(0);
    int raised = 0;
    const wm::EventToken token = GameDataMgr::Instance().playerLvChangeHandler.add([&](int) { ++raised; });
    passThrough(hero(), {0, 0, 0});
    // The handler captures a local by reference and the run state outlives this test, so it must
    // be removed before the test returns.
    GameDataMgr::Instance().playerLvChangeHandler.remove(token);
    EXPECT_EQ(GameDataMgr::Instance().playerLvNum(), 0);
    EXPECT_EQ(raised, 0);
    EXPECT_FLOAT_EQ(GameDataMgr::Instance().Element1, -1);
    EXPECT_FLOAT_EQ(GameDataMgr::Instance().Element2, -1);
}

// A crystal adds 1 level and 3 jewels, and a pill takes 1 level but stops at 0. A barrel takes 3
// levels only if the result isn't negative: 5 becomes 2, but 2 stays 2 instead of falling to -1.
// The barrel switches itself off in both cases.
TEST_F(PickupsTest, CrystalsPillsAndBarrelsChangePowerAndJewels) {
    struct Case {
        const char* what;
        // A factory rather than a finished object, so that each pickup is created only when its
        // case runs and never shares the origin with another.
        std::function<wm::SceneObject&()> make;
        int startLv;
        int lv;
        int jewels;
        bool itemStays;
    };
    const Case cases[] = {
        {"crystal", [&]() -> wm::SceneObject& { return item<CrystalItemCtrl>("Crystal").object(); }, 4, 5, 33,
         true},
        {"pill", [&]() -> wm::SceneObject& { return item<PillItemCtrl>("Pill").object(); }, 2, 1, 30, true},
        {"pill at level 0", [&]() -> wm::SceneObject& { return item<PillItemCtrl>("Pill").object(); }, 0, 0,
         30, true},
        {"barrel at level 2 (would go below 0)",
         [&]() -> wm::SceneObject& { return item<BarrelItemCtrl>("Barrel").object(); }, 2, 2, 30, false},
        {"barrel at level 5", [&]() -> wm::SceneObject& { return item<BarrelItemCtrl>("Barrel").object(); },
         5, 2, 30, false},
    };
    wm::SceneObject& body = hero();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wm::SceneObject& thing = c.make();
        startAt(c.startLv);
        passThrough(body, {0, 0, 0});
        EXPECT_EQ(GameDataMgr::Instance().playerLvNum(), c.lv);
        EXPECT_EQ(GameDataMgr::Instance().curLvJewelCount, c.jewels);
        EXPECT_EQ(thing.activeSelf(), c.itemStays);
        engine.destroy(thing);
        engine.frame(kFrame);
    }
}

// Two separate entries count in full, giving levels 0 + 1 + 1 = 2 and jewels 30 + 3 + 3 = 36.
TEST_F(PickupsTest, ACollectedCrystalIsCollectedAgainOnReentry) {
    item<CrystalItemCtrl>("Crystal");
    startAt(0);
    wm::SceneObject& body = hero();
    passThrough(body, {0, 0, 0});
    body.transform().setPosition({0, 0, -5});
    engine.frame(kFrame);
    passThrough(body, {0, 0, 0});
    EXPECT_EQ(GameDataMgr::Instance().playerLvNum(), 2);
    EXPECT_EQ(GameDataMgr::Instance().curLvJewelCount, 36);
}

TEST_F(PickupsTest, AChestOpensItsDialogAndSwitchesItselfOff) {
    wm::SceneObject& chest = engine.createObject("Chest");
    chest.addComponent<wm::BoxCollider>().setIsTrigger(true);
    chest.addComponent<Chest>();
    passThrough(hero(), {0, 0, 0});
    EXPECT_THAT(panels->take(), ::testing::ElementsAre(PanelType::ChestUIPanel));
    EXPECT_FALSE(chest.activeSelf());
}

// The gate matches the pick and the level starts at 3, so any pickup that reacted to the untagged
// body would show up in the level, the jewels, the chest or the panels.
TEST_F(PickupsTest, OnlyTheHeroCollects) {
    level(3, {"1"});
    gate("1");
    item<CrystalItemCtrl>("Crystal").object().transform().setPosition({4, 0, 0});
    wm::SceneObject& chest = engine.createObject("Chest");
    chest.transform().setPosition({8, 0, 0});
    chest.addComponent<wm::BoxCollider>().setIsTrigger(true);
    chest.addComponent<Chest>();
    startAt(3);
    wm::SceneObject& other = hero("Untagged");
    // The lanes are 4 m apart, wider than the 2 m triggers and the 0.5 m body, so each pass meets
    // one pickup.
    for (float x : {0.0f, 4.0f, 8.0f})
        passThrough(other, {x, 0, 0});
    EXPECT_EQ(GameDataMgr::Instance().playerLvNum(), 3);
    EXPECT_EQ(GameDataMgr::Instance().curLvJewelCount, 30);
    EXPECT_TRUE(chest.activeSelf());
    EXPECT_TRUE(panels->take().empty());
}

} // namespace
} // namespace wendmoor
