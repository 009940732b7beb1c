/*
 * Builds one JSON prefab that carries the track components with their fields set, loads it through
 * the asset loader and reads the finished components back. References between objects are authored
 * as slash-separated paths that start below the rig's root, so the same strings serve both the
 * JSON and the lookups in the checks. The second test changes nothing but the door list, to show
 * that a fixed list of the wrong length yields no object at all and a log that names the field.
 */
#include "platform/assets/AssetLoader.h"
#include "platform/log/Log.h"
#include "platform/render/ParticleSystem.h"
#include "track/CorrectElementSlotCtrl.h"
#include "track/Element.h"
#include "track/FinishLineCtrl.h"
#include "track/IncorrectElementSlotCtrl.h"
#include "track/LevelElementMgr.h"
#include "track/Pickups.h"
#include "track/RoadCtrl.h"
#include "track/StartPlatform.h"
#include "track/components/TrackFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace wendmoor {
namespace {

using test::comp;
using test::json;
using test::node;

// Gives fields such as laserParts and getPS a real ParticleSystem to point at; they refer to the
// component, unlike iconGO or doors, which refer to the object itself.
json particles(const std::string& name) {
    return node(name, {comp("ParticleSystem", {{"playOnAwake", false}})});
}

/// One prefab authoring every track component with its fields.
json trackRig(json doors) {
    // Even a component's own children are named from the rig's root, as in Gate/Icon. Some
    // references cross branches on purpose: Crystal and Barrel share Gate/Burst, and Road points
    // at Finish/P, so a lookup confined to the component's own subtree would not do. The odd
    // spellings upHeadlthPart and IsFrist are the real keys and must match the fields.
    return node(
        "Rig", json::array(),
        {node("Platform",
              {comp("StartPlatform", {{"doors", std::move(doors)},
                                      {"lasers", {"Platform/LaserL", "Platform/LaserR"}},
                                      {"laserParts", {"Platform/GlowL", "Platform/GlowR"}},
                                      {"upHeadlthPart", "Platform/Health"},
                                      {"upDamagePart", "Platform/Damage"}})},
              {node("DoorL"), node("DoorR"), node("LaserL"), node("LaserR"), particles("GlowL"),
               particles("GlowR"), particles("Health"), particles("Damage")}),
         node("Gate",
              {comp("ModifierElementCtrl",
                    {{"elementId", "3"}, {"iconGO", "Gate/Icon"}, {"getPS", "Gate/Burst"}})},
              {node("Icon"), particles("Burst")}),
         node("Crystal", {comp("CrystalItemCtrl", {{"iconGO", "Crystal"}, {"getPS", "Gate/Burst"}})}),
         node("Pill", {comp("PillItemCtrl", {{"iconGO", "Pill"}})}),
         node("Barrel", {comp("BarrelItemCtrl", {{"getPS", "Gate/Burst"}})}), node("Chest", {comp("Chest")}),
         node("Item", {comp("Element", {{"height", 0.5}})}),
         node("Slots", {comp("LevelElementMgr", {{"unlockElementIdList", {"1", "2"}}})},
              {node("Good", {comp("CorrectElementSlotCtrl", {{"IsFrist", true}})}),
               node("Bad", {comp("IncorrectElementSlotCtrl")})}),
         node("Finish",
              {comp("FinishLineCtrl", {{"playerPositionTF", "Finish/P"}, {"enemyPositionTF", "Finish/E"}})},
              {node("P"), node("E")}),
         node("Road", {comp("RoadCtrl", {{"StartPointTF", "Finish/P"}})})});
}

class TrackRegistrationTest : public test::TrackFixture {};

TEST_F(TrackRegistrationTest, EveryTrackComponentIsAuthoredByItsClassNameAndFields) {
    content.asset("Rig", "rig.prefab.json", trackRig({"Platform/DoorL", "Platform/DoorR"}));
    install();
    wm::SceneObject* rig = wm::AssetLoader::instance().instantiate(engine, "Rig");
    ASSERT_NE(rig, nullptr);
    // Follows the result of find at once, so the path must name a node that exists in the rig.
    auto at = [&](const char* path) -> wm::SceneObject& { return rig->transform().find(path)->object(); };

    const StartPlatform& platform = *at("Platform").getComponent<StartPlatform>();
    // Addresses are compared rather than names, so a reference passes only if it leads to the very
    // object made under this rig. Checking separate indexes also shows that the list keeps its
    // authored order.
    EXPECT_EQ(platform.doors[0].get(), &at("Platform/DoorL"));
    EXPECT_EQ(platform.doors[1].get(), &at("Platform/DoorR"));
    EXPECT_EQ(platform.lasers[1].get(), &at("Platform/LaserR"));
    EXPECT_EQ(&platform.laserParts[0]->object(), &at("Platform/GlowL"));
    EXPECT_EQ(&platform.upHeadlthPart->object(), &at("Platform/Health"));
    EXPECT_EQ(&platform.upDamagePart->object(), &at("Platform/Damage"));

    const ModifierElementCtrl& gate = *at("Gate").getComponent<ModifierElementCtrl>();
    EXPECT_EQ(gate.elementId, "3");
    EXPECT_EQ(gate.iconGO.get(), &at("Gate/Icon"));
    EXPECT_EQ(&gate.getPS->object(), &at("Gate/Burst"));
    EXPECT_EQ(at("Crystal").getComponent<CrystalItemCtrl>()->iconGO.get(), &at("Crystal"));
    EXPECT_EQ(at("Pill").getComponent<PillItemCtrl>()->iconGO.get(), &at("Pill"));
    EXPECT_TRUE(at("Barrel").getComponent<BarrelItemCtrl>()->getPS);
    EXPECT_NE(at("Chest").getComponent<Chest>(), nullptr);
    EXPECT_FLOAT_EQ(at("Item").getComponent<Element>()->height, 0.5f);
    EXPECT_TRUE(at("Slots/Good").getComponent<CorrectElementSlotCtrl>()->IsFrist);
    EXPECT_NE(at("Slots/Bad").getComponent<IncorrectElementSlotCtrl>(), nullptr);
    // The ids stay strings, in order, with no conversion to numbers.
    EXPECT_EQ(at("Slots").getComponent<LevelElementMgr>()->unlockElementIdList,
              (std::vector<std::string>{"1", "2"}));
    const FinishLineCtrl& finish = *at("Finish").getComponent<FinishLineCtrl>();
    EXPECT_EQ(finish.playerPositionTF.get(), &at("Finish/P"));
    EXPECT_EQ(finish.enemyPositionTF.get(), &at("Finish/E"));
    EXPECT_EQ(at("Road").getComponent<RoadCtrl>()->StartPointTF.get(), &at("Finish/P"));
}

TEST_F(TrackRegistrationTest, AFixedListWithTheWrongLengthIsRefusedByName) {
    // One door where the field takes exactly two; the rest of the rig is the same as in the test
    // above, so the refusal can come only from this list.
    content.asset("Rig", "rig.prefab.json", trackRig({"Platform/DoorL"}));
    install();
    // Must be in place before the prefab is instantiated, because the message is written during
    // that call.
    wm::LogCapture log;
    EXPECT_EQ(wm::AssetLoader::instance().instantiate(engine, "Rig"), nullptr);
    // The lines are joined so that the checks do not depend on whether the field name and the
    // expected length share one log line.
    std::string all;
    for (const auto& line : log.lines())
        all += line.text + "\n";
    EXPECT_THAT(all, ::testing::HasSubstr("doors"));
    EXPECT_THAT(all, ::testing::HasSubstr("expected a list of 2 entries"));
}

} // namespace
} // namespace wendmoor
