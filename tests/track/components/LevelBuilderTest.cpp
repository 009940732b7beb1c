/*
 * Builds small level templates as JSON, lets RoadCtrl load them and checks the resulting level:
 * which template is used, which parts are found and which modifier goes into which slot. A test
 * registers its templates, calls install(), sets the level and picks, then creates a road and
 * calls Init(). Levels 1 and 2 fill their slots during Init(); from level 3 on that waits for
 * SelectElements() or CreatElement(). GameDataMgr and PlayerData carry the picks, jewel count,
 * power ceiling and wrong element between the parts, so the order of these calls matters.
 */
#include "platform/log/Log.h"
#include "platform/spline/SplineComputer.h"
#include "track/CorrectElementSlotCtrl.h"
#include "track/FinishLineCtrl.h"
#include "track/LevelElementMgr.h"
#include "track/RoadCtrl.h"
#include "track/TrackRules.h"
#include "track/components/TrackFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <set>

namespace wendmoor {
namespace {

using test::comp;
using test::inactive;
using test::json;
using test::node;
using test::placed;
using ::testing::AnyOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

/// What a level template holds, by count.
struct TemplateShape {
    int correct = 4;      // below the LevelElementMgr; every second one has IsFrist set
    int propCorrect = 0;  // below the sibling "LevelProp"
    int propInactive = 0; // inactive correct slots below "LevelProp"
    int incorrect = 2;
};

// Builds the smallest level that RoadCtrl can use in full: a straight road, a start point, the
// slots, a sibling "LevelProp" and a finish line with two stands. The node names matter, because
// tests look the parts up by them.
json levelTemplate(const TemplateShape& shape) {
    json slots = json::array();
    // Correct slots stand 5 apart from z = 10, and the even ones carry the flag: with four slots,
    // C0 and C2 have it, at z = 10 and 20.
    for (int i = 0; i < shape.correct; ++i)
        slots.push_back(
            placed(node(fmt::format("C{}", i), {comp("CorrectElementSlotCtrl", {{"IsFrist", i % 2 == 0}})}),
                   {0, 0, 10.0f + 5.0f * static_cast<float>(i)}));
    for (int i = 0; i < shape.incorrect; ++i)
        slots.push_back(node(fmt::format("I{}", i), {comp("IncorrectElementSlotCtrl")}));
    // These slots lie beside the LevelElementMgr's node, not below it, so finding them takes a
    // search outside its own children.
    json prop = json::array();
    for (int i = 0; i < shape.propCorrect; ++i)
        prop.push_back(node(fmt::format("P{}", i), {comp("CorrectElementSlotCtrl", {{"IsFrist", true}})}));
    for (int i = 0; i < shape.propInactive; ++i)
        prop.push_back(inactive(node(fmt::format("Off{}", i), {comp("CorrectElementSlotCtrl")})));

    json root =
        node("Level", json::array(),
             {node("Road", {comp("SplineComputer", {{"points", {{0, 0, 0}, {0, 0, 50}, {0, 0, 100}}}})}),
              placed(node("StartPoint"), {0, 0, 2}), node("Elements", {comp("LevelElementMgr")}, slots),
              node("LevelProp", json::array(), prop),
              node("Finish",
                   {comp("BoxCollider", {{"isTrigger", true}, {"size", {6, 4, 1}}}),
                    comp("FinishLineCtrl", {{"playerPositionTF", "Finish/PlayerStand"},
                                            {"enemyPositionTF", "Finish/EnemyStand"}})},
                   {node("PlayerStand"), node("EnemyStand")})});
    // The offset and rotation are there to be discarded: InitPlacesTheTemplateAndFindsItsParts
    // fails if either survives loading.
    root["transform"] = {{"position", {5, 0, 5}}, {"rotation", {0, 30, 0}}};
    return root;
}

class LevelBuilderTest : public test::TrackFixture {
protected:
    // Registers the template under its catalog key. The tests call this before install().
    void addTemplate(const std::string& key, const TemplateShape& shape = {}) {
        content.asset(key, "levels/" + key + ".prefab.json", levelTemplate(shape));
    }
    // Creates the component without calling Init(), so a test can move the road or begin a log
    // capture first.
    RoadCtrl& newRoad() {
        wm::SceneObject& o = engine.createObject("RoadCtrl");
        return o.addComponent<RoadCtrl>();
    }
    // Collects the modifiers in the slots, skipping objects already queued for destruction. Those
    // remain children until the engine removes them, so a replaced modifier would otherwise be
    // counted beside its successor.
    static std::vector<wm::SceneObject*> slotContents(const std::vector<wm::Ref<wm::SceneObject>>& slots) {
        std::vector<wm::SceneObject*> out;
        for (const auto& slot : slots) {
            for (wm::Transform* child : slot->transform().children())
                if (!child->object().destroyQueued()) out.push_back(&child->object());
        }
        return out;
    }
    // Joins the names of the live children with commas. An empty slot gives "", and two stacked
    // modifiers give "A,B", so comparing with a single name also proves that there is just one.
    static std::string contentOf(const wm::Ref<wm::SceneObject>& slot) {
        std::string names;
        for (wm::Transform* child : slot->transform().children()) {
            if (child->object().destroyQueued()) continue;
            if (!names.empty()) names += ",";
            names += child->object().name();
        }
        return names;
    }
};

// Up to level 10 a level uses the template of its own number; above that it reuses one of 3 to 9,
// unless it is flagged as a new level, which has its own key.
TEST_F(LevelBuilderTest, TemplateAndBaseJewelsFollowTheLevelNumber) {
    for (int k = 1; k <= 10; ++k)
        addTemplate(fmt::format("Level_{}", k));
    addTemplate("New/Level_25");
    install();

    const std::set<std::string> reused = {"Level_3", "Level_4", "Level_5", "Level_6",
                                          "Level_7", "Level_8", "Level_9"};
    struct Case {
        int lv;
        bool newLevel;
        std::set<std::string> templates;
        int jewels;
    };
    // The jewel counts in these rows agree with 30 × (lv / 4 + 1) in whole numbers: level 11 gives
    // 30 × 3 = 90 and level 12 gives 30 × 4 = 120.
    const Case cases[] = {
        {1, false, {"Level_1"}, 30},   {3, false, {"Level_3"}, 30},       {4, false, {"Level_4"}, 60},
        {10, false, {"Level_10"}, 90}, {11, false, reused, 90},           {12, false, reused, 120},
        {40, false, reused, 330},      {25, true, {"New/Level_25"}, 210},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lv);
        // Levels above 10 draw anew at every load: several loads all stay within 3 … 9.
        const int loads = c.templates.size() > 1 ? 12 : 1;
        for (int i = 0; i < loads; ++i) {
            // Has to come before Init(), which picks the template and the jewel count from this
            // state.
            level(c.lv, {"1"}, c.newLevel);
            RoadCtrl& road = newRoad();
            road.Init();
            ASSERT_TRUE(road.gameLevelGO);
            // The set is the subject and the loaded name the element looked for, so any of the
            // allowed templates passes.
            EXPECT_THAT(c.templates, Contains(road.gameLevelGO->name()));
            EXPECT_EQ(GameDataMgr::Instance().curLvJewelCount, c.jewels);
            // The old road and its level are removed, and a frame is run, before the next load
            // starts.
            engine.destroy(road.object());
            engine.frame(kFrame);
        }
    }
}

TEST_F(LevelBuilderTest, InitPlacesTheTemplateAndFindsItsParts) {
    addTemplate("Level_3");
    install();
    // Init() releases the hero through PlayerMovementCtrl::Instance, so the test supplies one and
    // starts it as not yet released.
    PlayerMovementCtrl& movement = engine.createObject("Hero").addComponent<PlayerMovementCtrl>();
    PlayerMovementCtrl::Instance = &movement;
    movement.isRoadCreateFinish = false;

    RoadCtrl& road = newRoad();
    // Moves the road away from the origin to show that the level follows its parent: the start
    // point at local z = 2 must end up at z = 102.
    road.transform().setPosition({0, 0, 100});
    EXPECT_EQ(RoadCtrl::Instance, &road);
    road.Init();

    wm::SceneObject* level = road.gameLevelGO.get();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->transform().parent(), &road.transform());
    EXPECT_EQ(level->transform().localPosition(), wm::Vec3(0, 0, 0))
        << "the template's own offset is dropped";
    EXPECT_NEAR(level->transform().localEulerAngles().y, 0.0f, 1e-4f);
    ASSERT_TRUE(road.StartPointTF);
    EXPECT_EQ(road.StartPointTF->name(), "StartPoint");
    EXPECT_EQ(road.StartPointTF->transform().position(), wm::Vec3(0, 0, 102));
    ASSERT_TRUE(road.levelMainSC);
    EXPECT_EQ(road.levelMainSC->object().name(), "Road");
    ASSERT_TRUE(road.finishLineCtrl);
    EXPECT_EQ(road.finishLineCtrl->enemyPositionTF->name(), "EnemyStand");
    ASSERT_TRUE(road.levelElementMgr);
    // The four slots are already listed after Init(), although at this level nothing has been put
    // into them yet.
    EXPECT_EQ(road.levelElementMgr->correctElementSlotGOList.size(), 4u);

    // The hero may move one second after the road exists, not before.
    runSeconds(0.9f);
    EXPECT_FALSE(movement.isRoadCreateFinish);
    runSeconds(0.2f);
    EXPECT_TRUE(movement.isRoadCreateFinish);
}

// With no template registered, Init() has to log the failure and CreatElement() has to cope with a
// road that has no level and no element manager.
TEST_F(LevelBuilderTest, AMissingTemplateIsLoggedAndLeavesTheLevelUnbuilt) {
    install();
    PlayerMovementCtrl& movement = engine.createObject("Hero").addComponent<PlayerMovementCtrl>();
    PlayerMovementCtrl::Instance = &movement;
    level(5, {"1"});

    // Capturing starts before Init(), where the load fails.
    wm::LogCapture log;
    RoadCtrl& road = newRoad();
    road.Init();
    road.CreatElement();
    // Longer than the one-second delay after which a successful load would release the hero.
    runSeconds(1.5f);

    EXPECT_FALSE(road.gameLevelGO);
    EXPECT_FALSE(road.levelElementMgr);
    EXPECT_FALSE(movement.isRoadCreateFinish) << "nothing to run on";
    std::vector<std::string> lines;
    for (const auto& line : log.lines())
        lines.push_back(line.text);
    EXPECT_THAT(lines, Contains("Level_5 load fail"));
}

TEST_F(LevelBuilderTest, PowerCeilingCountsActiveCorrectSlotsHereAndBesideInLevelProp) {
    struct Case {
        TemplateShape shape;
        int ceiling;
    };
    // The first row has 12 correct slots, of which 7 + 3 = 10 are active, and those give 16. The
    // two inactive ones must not raise the ceiling.
    const Case cases[] = {
        {{.correct = 7, .propCorrect = 3, .propInactive = 2}, 16},
        {{.correct = 7}, 11},
        {{.correct = 5}, 8},
        // No correct slot: a ceiling of 0, logged; the incorrect slots are still filled.
        {{.correct = 0, .incorrect = 2}, 0},
    };
    // Row i becomes level i + 3. Levels 3 to 6 each load the template of their own number, and
    // none of them fills its slots before SelectElements().
    for (std::size_t i = 0; i < std::size(cases); ++i)
        addTemplate(fmt::format("Level_{}", i + 3), cases[i].shape);
    install();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        level(static_cast<int>(i) + 3, {"1"});
        wm::LogCapture log;
        RoadCtrl& road = newRoad();
        road.Init();
        ASSERT_TRUE(road.levelElementMgr);
        road.levelElementMgr->SelectElements();
        EXPECT_EQ(GameDataMgr::Instance().playerLvMaxNum, cases[i].ceiling);
        // The slot list follows the same rule as the ceiling: active slots from both places,
        // without the inactive ones.
        EXPECT_EQ(road.levelElementMgr->correctElementSlotGOList.size(),
                  static_cast<std::size_t>(cases[i].shape.correct + cases[i].shape.propCorrect));
        // One modifier per incorrect slot, also in the last row, where having no correct slot must
        // not end the selection early.
        EXPECT_EQ(slotContents(road.levelElementMgr->incorrectElementSlotGOList).size(),
                  static_cast<std::size_t>(cases[i].shape.incorrect));
        if (cases[i].ceiling == 0) {
            EXPECT_FALSE(log.lines().empty());
        }
        engine.destroy(road.object());
        engine.frame(kFrame);
    }
}

TEST_F(LevelBuilderTest, OnePickLevelPutsTheFirstPickInEveryCorrectSlot) {
    addTemplate("Level_3", {.correct = 4, .propCorrect = 1, .incorrect = 3});
    install();
    // Leaves "2" and "3" as possible wrong elements once "1" is picked, which is why either is
    // accepted below.
    unlock({"1", "2", "3"});
    level(3, {"1"});
    RoadCtrl& road = newRoad();
    road.Init();
    LevelElementMgr& mgr = *road.levelElementMgr;
    EXPECT_TRUE(slotContents(mgr.correctElementSlotGOList).empty()) << "level 3 waits for the home panel";
    EXPECT_TRUE(GameDataMgr::Instance().curLvIncorrectElementID.empty());

    mgr.SelectElements();
    // The list holds five slots, including the one from "LevelProp", so that one has to be filled
    // too.
    for (const auto& slot : mgr.correctElementSlotGOList)
        EXPECT_EQ(contentOf(slot), "Modifier_Element_Fire") << slot->name();
    const std::string incorrect = GameDataMgr::Instance().curLvIncorrectElementID;
    EXPECT_THAT(incorrect, AnyOf("2", "3"));
    // The wrong element is drawn, so the expected modifier is derived from the recorded id. This
    // also checks that the record and the slots agree.
    const std::string incorrectModifier =
        incorrect == "2" ? "Modifier_Element_Ice" : "Modifier_Element_Water";
    for (const auto& slot : mgr.incorrectElementSlotGOList)
        EXPECT_EQ(contentOf(slot), incorrectModifier) << slot->name();
    EXPECT_EQ(mgr.unlockElementIdList, (std::vector<std::string>{"1", "2", "3"}));

    // The modifier sits at the slot's own place.
    wm::Transform& modifier = *mgr.correctElementSlotGOList[1]->transform().child(0);
    EXPECT_EQ(modifier.localPosition(), wm::Vec3(0, 0, 0));
    // Slot C1 stands away from the origin, so a modifier left at the world origin would fail here.
    EXPECT_EQ(modifier.position(), mgr.correctElementSlotGOList[1]->transform().position());
}

TEST_F(LevelBuilderTest, TwoPickLevelFillsCorrectSlotsByTheirFirstFlag) {
    addTemplate("Level_3", {.correct = 4, .incorrect = 2});
    install();
    unlock({"1", "2", "3"});
    // The order of the picks matters: the first goes to the slots with the flag set and the second
    // to the others.
    level(3, {"1", "3"});
    RoadCtrl& road = newRoad();
    road.Init();
    LevelElementMgr& mgr = *road.levelElementMgr;
    mgr.SelectElements();

    for (const auto& slot : mgr.correctElementSlotGOList) {
        const bool first = slot->getComponent<CorrectElementSlotCtrl>()->IsFrist;
        EXPECT_EQ(contentOf(slot), first ? "Modifier_Element_Fire" : "Modifier_Element_Water")
            << slot->name();
    }
    // Unlocked 1, 2 and 3 without the picks 1 and 3 leaves a single candidate, so the draw has a
    // fixed result.
    EXPECT_EQ(GameDataMgr::Instance().curLvIncorrectElementID, "2") << "the only unlocked element not picked";
    for (const auto& slot : mgr.incorrectElementSlotGOList)
        EXPECT_EQ(contentOf(slot), "Modifier_Element_Ice");
}

TEST_F(LevelBuilderTest, TwoPicksCoveringEveryUnlockedElementStillFindAWrongOne) {
    addTemplate("Level_3", {.correct = 2, .incorrect = 2});
    install();
    // Both unlocked elements are picked as well, so no unlocked element is left to serve as the
    // wrong one.
    unlock({"1", "2"});
    level(3, {"1", "2"});
    RoadCtrl& road = newRoad();
    road.Init();
    // Started after Init(), so the lines checked below come from the selection and not from
    // loading.
    wm::LogCapture log;
    road.CreatElement(); // returns: the draw does not spin on the picks

    const std::string incorrect = GameDataMgr::Instance().curLvIncorrectElementID;
    EXPECT_THAT(incorrect, AnyOf("3", "4", "5")) << "an element not yet unlocked";
    EXPECT_FALSE(log.lines().empty());
    // An incorrect slot must neither stay empty nor carry the second pick.
    for (const auto& slot : road.levelElementMgr->incorrectElementSlotGOList)
        EXPECT_THAT(contentOf(slot), Not(AnyOf("", "Modifier_Element_Ice")));
}

TEST_F(LevelBuilderTest, LevelsOneAndTwoPlaceTheirOwnElementWhileLoadingLaterLevelsWait) {
    addTemplate("Level_1");
    addTemplate("Level_2");
    addTemplate("Level_3");
    install();
    // The record still holds the picks of the level before ("1" after level 1): level 2's gates
    // must carry its own element "2", the one its hero is dressed in a second later.
    struct Case {
        int lv;
        const char* gate; // "" when nothing is placed while loading
    };
    for (const Case c : {Case{1, "Modifier_Element_Fire"}, Case{2, "Modifier_Element_Ice"}, Case{3, ""}}) {
        SCOPED_TRACE(c.lv);
        // The wrong element is kept in a singleton, so the value of the previous case would make a
        // waiting level look as if it had already selected.
        GameDataMgr::Instance().curLvIncorrectElementID.clear();
        // The same pick "1" is recorded for all three levels. Level 2 therefore passes only if it
        // replaces the recorded pick with its own element.
        level(c.lv, {"1"});
        RoadCtrl& road = newRoad();
        road.Init();
        const auto& slots = road.levelElementMgr->correctElementSlotGOList;
        const bool selected = *c.gate != '\0';
        EXPECT_EQ(slotContents(slots).empty(), !selected);
        EXPECT_EQ(GameDataMgr::Instance().curLvIncorrectElementID.empty(), !selected);
        if (selected) {
            for (const auto& slot : slots)
                EXPECT_EQ(contentOf(slot), c.gate) << slot->name();
            // The level's own element must also be written back to the player record, not just
            // shown in the slots.
            EXPECT_EQ(PlayerData::Instance().Elementstr(), (std::vector<std::string>{c.lv == 1 ? "1" : "2"}));
            EXPECT_NE(GameDataMgr::Instance().curLvIncorrectElementID, c.lv == 1 ? "1" : "2");
        }
        engine.destroy(road.object());
        engine.frame(kFrame);
    }
}

TEST_F(LevelBuilderTest, SelectingAgainReplacesTheModifiersInsteadOfStackingThem) {
    addTemplate("Level_3", {.correct = 3, .incorrect = 2});
    install();
    level(3, {"1"});
    RoadCtrl& road = newRoad();
    road.Init();
    LevelElementMgr& mgr = *road.levelElementMgr;
    mgr.SelectElements();
    // Changing the pick between the two selections shows that the second one really replaces the
    // content: Fire has to give way to Ice.
    PlayerData::Instance().Elementstr({"2"});
    mgr.SelectElements();
    // Needed because childCount() below also counts children queued for destruction; the frame
    // lets the first set of modifiers go.
    engine.frame(kFrame);

    for (const auto& slot : mgr.correctElementSlotGOList) {
        EXPECT_EQ(slot->transform().childCount(), 1) << slot->name();
        EXPECT_EQ(contentOf(slot), "Modifier_Element_Ice");
    }
    for (const auto& slot : mgr.incorrectElementSlotGOList)
        EXPECT_EQ(slot->transform().childCount(), 1) << slot->name();
}

TEST_F(LevelBuilderTest, SlotMarkersSwitchOffOneDebugMarkerEachWithoutPickChecks) {
    // The marker rule tested here applies with pick checks off, so the test stops if that setting
    // is on.
    ASSERT_FALSE(BuildSetting::Instance().ISPick);
    // The template has no road, start point or finish line, so Init() also has to get by without
    // those parts.
    json level = node(
        "Level", json::array(),
        {node("Cube"), node("Cube"), node("Cube"), node("Sphere"),
         node("Elements", {comp("LevelElementMgr")},
              {node("C0", {comp("CorrectElementSlotCtrl")}), node("C1", {comp("CorrectElementSlotCtrl")}),
               node("I0", {comp("IncorrectElementSlotCtrl")})})});
    content.asset("Level_3", "levels/Level_3.prefab.json", level);
    install();
    RoadCtrl& road = newRoad();
    road.Init();
    int cubesOn = 0;
    int spheresOn = 0;
    for (wm::Transform* child : road.gameLevelGO->transform().children()) {
        if (child->object().name() == "Cube" && child->object().activeSelf()) ++cubesOn;
        if (child->object().name() == "Sphere" && child->object().activeSelf()) ++spheresOn;
    }
    // Two correct slots each switch off one of the three cubes, which leaves one on.
    EXPECT_EQ(cubesOn, 1);
    // The single incorrect slot switches off the single sphere.
    EXPECT_EQ(spheresOn, 0);
}

} // namespace
} // namespace wendmoor
