/*
 * Drives PlayerCtrl through a level: placing the hero, dressing it in element skins, growing with
 * power, fighting, dying, reviving, pausing and being replaced by another model. The tests change
 * shared state in GameDataMgr, PlayerData and GameConfigData, call the controller, and read the
 * effects on the model, animator, follower, camera and movement. Order matters throughout:
 * configuration is set before loadLevel, and the power ceiling before GameStart, which takes its
 * own copy. The last test checks that the components can be found by name in the registry.
 */
#include "player/PlayerCtrl.h"

#include "duel/DuelComponents.h"
#include "platform/log/Log.h"
#include "player/CharSlotCtrl.h"
#include "player/PlayerComponents.h"
#include "player/components/PlayerSceneFixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace wendmoor::test {
namespace {

using PlayerCtrlTest = PlayerSceneTest;

struct TurnCase {
    int lv;
    GameStage stage;
    // In degrees, turned about the vertical axis; 0 looks along +z.
    float yaw;
};

TEST_F(PlayerCtrlTest, TheNewHeroFacesTheWayTheLevelAndTheStageAsk) {
    const TurnCase cases[] = {
        {3, GameStage::Loading, 180},  // first level since the app started
        {2, GameStage::Finish, 0},     // early levels always face the road
        {4, GameStage::Finish, -120},  // right after a finished level: turned to the upgrade view
        {3, GameStage::Finish, 180},   // level 3 is not yet an upgrade level
        {6, GameStage::Preparing, 180} // a model replaced on the home screen
    };
    // All cases run in one test, one load after another, so the Loading case stands first as the
    // level that follows the app's start.
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.lv << ", stage " << static_cast<int>(c.stage));
        loadLevel(c.lv, c.stage);
        // A yaw turns forward into (sin, cos) on the ground plane: 180 gives (0, -1) and -120
        // gives about (-0.87, -0.5).
        const float rad = glm::radians(c.yaw);
        const wm::Vec3 forward = modelForward();
        EXPECT_NEAR(forward.x, std::sin(rad), 1e-4f);
        EXPECT_NEAR(forward.z, std::cos(rad), 1e-4f);
        // Whatever stage the level was loaded from, placing the hero ends in Preparing.
        EXPECT_EQ(GameDataMgr::Instance().gameStage, GameStage::Preparing);
    }
}

TEST_F(PlayerCtrlTest, TheHeroIsCarriedByTheFollowerAtTheStartHeightWithItsCameraTarget) {
    loadLevel(1);
    wm::SceneObject& hero = model();
    EXPECT_EQ(hero.transform().parent(), &holder->transform());
    EXPECT_NEAR(hero.transform().position().y, startPoint->transform().position().y, 1e-5f);
    // Parked at 1 % of the 100 m road, follow switch off.
    EXPECT_NEAR(follower->percent(), 0.01f, 1e-4f);
    EXPECT_FALSE(follower->follow);

    wm::SceneObject* target = player->cameraTarget();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->name(), "Follwer");
    EXPECT_EQ(target->transform().parent(), &holder->transform());
    // The camera follows the separate target but looks at the model itself, so the two references
    // differ here.
    EXPECT_EQ(CameraMgr::Instance().playerTF, target);
    EXPECT_EQ(CameraMgr::Instance().followTarget, target);
    EXPECT_EQ(CameraMgr::Instance().lookAtTarget, &hero);

    // Every frame the target sits 1.7 behind the model, centred on the road.
    hero.transform().setLocalPosition({0.8f, 0.4f, 0.5f});
    // Input is closed so that steering does not move the model away from the position just set.
    input->canMove = false;
    frames(1);
    EXPECT_NEAR(target->transform().localPosition().x, 0, 1e-5f);
    EXPECT_NEAR(target->transform().localPosition().y, 0.4f, 1e-5f);
    // 0.5 - 1.7 = -1.2 along the road. The height is copied from the model, while its sideways 0.8
    // is dropped to 0.
    EXPECT_NEAR(target->transform().localPosition().z, 0.5f - 1.7f, 1e-5f);
}

TEST_F(PlayerCtrlTest, EarlyLevelsPutOnTheirOwnElementAndTheSlotsListen) {
    loadLevel(2);
    // Level 2 puts on element "2", the same id that gives the ice material below.
    EXPECT_EQ(PlayerData::Instance().Elementstr(), std::vector<std::string>{"2"});
    wm::SkinnedMeshRenderer* skin = player->curElementSkinSMR.get();
    ASSERT_NE(skin, nullptr);
    // A new array as long as the old one: the element's skin first, the rest empty.
    ASSERT_EQ(skin->materialCount(), 2u);
    ASSERT_NE(skin->sharedMaterial(0), nullptr);
    EXPECT_EQ(skin->sharedMaterial(0)->name, "Element_Skin_Material_Ice_Old");
    EXPECT_EQ(skin->sharedMaterial(1), nullptr);
    EXPECT_FLOAT_EQ(skin->drawnMaterial(0)->getFloat("_Control", -1), 0.0f);
    EXPECT_EQ(player->charSlotCtrlList.size(), 2u);
}

TEST_F(PlayerCtrlTest, DoubleElementLevelsDressTheSecondSkinAndFillItByTheSecondTally) {
    loadLevel(8); // the level table gives level 8 two elements
    PlayerData::Instance().Elementstr({"1", "3"});
    // Two ids dress two renderers: the first goes to curElementSkinSMR and the second to
    // curElementSkinSMRPro.
    player->SetElementSkin({"1", "3"});
    ASSERT_NE(player->curElementSkinSMRPro.get(), nullptr);
    EXPECT_EQ(player->curElementSkinSMR->sharedMaterial(0)->name, "Element_Skin_Material_Fire_Old");
    EXPECT_EQ(player->curElementSkinSMRPro->sharedMaterial(0)->name, "Element_Skin_Material_Water");

    GameDataMgr& run = GameDataMgr::Instance();
    run.playerLvMaxNum = 16;
    run.Element1 = 4;
    run.Element2 = 8;
    // The ceiling must be set before this call, which copies it; the tallies must be in place
    // before the power change below refreshes the skins.
    player->GameStart();
    run.playerLvNum(12);
    // Two picks fill by 1.4 per ceiling instead of 1.1.
    EXPECT_FLOAT_EQ(player->curElementSkinSMR->drawnMaterial(0)->getFloat("_Control"), 4.0f / 16.0f * 1.4f);
    // Each skin follows its own tally, not the total power: 4 / 16 × 1.4 = 0.35 for the first and
    // 8 / 16 × 1.4 = 0.7 for the second.
    EXPECT_FLOAT_EQ(player->curElementSkinSMRPro->drawnMaterial(0)->getFloat("_Control"),
                    8.0f / 16.0f * 1.4f);
}

TEST_F(PlayerCtrlTest, ASkinMaterialMissingFromTheLoadedOnesIsReportedByName) {
    loadLevel(3);
    // Removes one loaded material by name, so that element "5" is still a valid choice but its
    // skin cannot be found.
    GameDataMgr::Instance()._elementMaterials.erase("Element_Skin_Material_Wind");
    wm::LogCapture log;
    player->SetElementSkin({"5"});
    EXPECT_TRUE(log.contains("Element_Skin_Material_Wind"));
    // The first material is left empty; the previous skin does not stay on.
    EXPECT_EQ(player->curElementSkinSMR->sharedMaterial(0), nullptr);
    EXPECT_EQ(player->charSlotCtrlList.size(), 2u) << "the slots are dressed all the same";
}

TEST_F(PlayerCtrlTest, GrowthShowsOnTheSkinHairAndLocomotion) {
    loadLevel(3, GameStage::Finish);
    PlayerData::Instance().Elementstr({"5"});
    player->SetElementSkin({"5"});
    GameDataMgr& run = GameDataMgr::Instance();
    run.playerLvMaxNum = 16;
    run.Element1 = 8;
    run.gameStage = GameStage::Running;
    player->GameStart();

    // The display value follows total power: 12 / 16 × 1.1 = 0.825. At this growth the hair is
    // hidden and the hero changes to flying, which the animator shows as MoveState 2.
    run.playerLvNum(12);
    EXPECT_FLOAT_EQ(player->effectControlValue(), 0.825f);
    EXPECT_FALSE(player->hairObject()->activeSelf());
    EXPECT_EQ(run.playerMoveType, PlayerMoveType::Fly);
    EXPECT_EQ(animator().getInteger("MoveState"), 2);
    // The skin uses the element's own tally of 8, not the power of 12: 8 / 16 × 1.1 = 0.55.
    EXPECT_FLOAT_EQ(player->curElementSkinSMR->drawnMaterial(0)->getFloat("_Control"), 8.0f / 16.0f * 1.1f);

    run.playerLvNum(16);
    EXPECT_FLOAT_EQ(player->effectControlValue(), 1.1f);
    // Uncapped, 40 / 16 × 1.1 would be 2.75; the value stays at the 1.1 reached at the ceiling.
    run.playerLvNum(40);
    EXPECT_FLOAT_EQ(player->effectControlValue(), 1.1f);
}

TEST_F(PlayerCtrlTest, AZeroPowerCeilingShowsAnEmptyDisplayInsteadOfNaN) {
    loadLevel(3);
    // Before the run starts the ceiling copy is still 0.
    GameDataMgr::Instance().Element1 = 3;
    GameDataMgr::Instance().playerLvNum(5);
    // With a ceiling of 0 the ratio has no meaningful value, so both display values must still be
    // numbers and the hair must stay visible as if nothing had grown.
    EXPECT_FALSE(std::isnan(player->effectControlValue()));
    EXPECT_FALSE(std::isnan(player->control1()));
    EXPECT_TRUE(player->hairObject()->activeSelf());
    player->BeginFight();
    EXPECT_GE(player->curPlayerAttackNum(), 0);
}

struct DamageCase {
    int playerLvNum;
    bool chest;
    // The expected blow after the fraction has been cut off, so 19.5 becomes 19.
    int damage;
};

TEST_F(PlayerCtrlTest, TheDuelBlowComesFromTheGrowthReachedAndTheChest) {
    const DamageCase cases[] = {
        {16, false, 19}, // base 11, r 1.1 → +2, × 1.5 = 19.5 → 19
        {16, true, 22},  // × 1.7 = 22.1 → 22
        {14, false, 13}, // 14/16 = 0.875 earns no 1.5; r 0.96 → +2
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.playerLvNum << (c.chest ? " with the chest" : ""));
        loadLevel(3);
        GameDataMgr& run = GameDataMgr::Instance();
        // The ceiling and the chest are set before the run starts, and the power afterwards, so
        // BeginFight sees the finished growth.
        run.playerLvMaxNum = 16;
        run.GetAdditionalPower = c.chest;
        player->GameStart();
        run.playerLvNum(c.playerLvNum);
        // The listener is added after the growth steps, so it records what BeginFight announces:
        // the final number, once, with no intermediate values.
        std::vector<int> announced;
        const wm::EventToken token =
            run.curPlayerAttackNumChangeHandler.add([&](int n) { announced.push_back(n); });
        player->BeginFight();
        // The listener holds a reference to a vector that dies with this pass of the loop, while
        // the handler belongs to the shared GameDataMgr, so it has to be removed before the next
        // case.
        run.curPlayerAttackNumChangeHandler.remove(token);
        EXPECT_EQ(player->curPlayerAttackNum(), c.damage);
        EXPECT_EQ(announced, std::vector<int>{c.damage});
    }
}

TEST_F(PlayerCtrlTest, HealthThatReachesExactlyZeroSurvivesAndTheNextBlowKills) {
    // Both values are set before loadLevel because the enemy's attack number and the player's
    // health are worked out while the level loads.
    GameConfigData::Instance().enemyOriAttackNum = 10; // + level 1 = 11 per blow
    GameConfigData::Instance().playerOriMaxHp = 11;
    loadLevel(1);
    EXPECT_EQ(player->enemyAttackNum(), 11);
    EXPECT_EQ(GameDataMgr::Instance().enemyAttackNum, 11);
    int deaths = 0;
    player->playerDeadCall = [&] { ++deaths; };
    std::vector<std::pair<int, int>> shown;
    GameDataMgr::Instance().playerHpChangeHandler.add([&](int hp, int max) { shown.emplace_back(hp, max); });
    // The hit animation is shown in the Fighting stage only, so the stage must be set for the Hit
    // check below.
    GameDataMgr::Instance().gameStage = GameStage::Fighting;

    // 11 - 11 = 0 leaves the hero alive, since death needs the health to fall below zero. The next
    // blow would reach -11, which kills, and the stored health is held at 0.
    player->PlayerBeHit();
    EXPECT_EQ(player->playerHp(), 0);
    EXPECT_EQ(deaths, 0);
    EXPECT_TRUE(animator().getBool("Hit"));

    player->PlayerBeHit();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(player->playerHp(), 0); // never shown below 0
    // Every blow is announced, including the second one, which leaves the shown health unchanged
    // at 0 of 11.
    EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{0, 11}, {0, 11}}));
}

TEST_F(PlayerCtrlTest, DeathClosesTheGatesAndRevivalComesBackAtFullPower) {
    loadLevel(3);
    GameDataMgr& run = GameDataMgr::Instance();
    run.playerLvMaxNum = 16;
    player->GameStart();
    run.playerLvNum(4);
    // All three gates are opened first, so finding them closed afterwards proves that PlayerDead
    // closed them.
    joy->canMove = input->canMove = movement->isSpeedUp = true;
    run.gameStage = GameStage::Fighting;

    player->PlayerDead();
    EXPECT_FALSE(joy->canMove);
    EXPECT_FALSE(input->canMove);
    EXPECT_FALSE(movement->isSpeedUp);
    EXPECT_FALSE(movement->characterCtrl->enabled());
    // The follower is switched on at death for a short move and must have stopped by itself within
    // a quarter of a second.
    EXPECT_TRUE(follower->follow);
    frames(secondsOfFrames(0.25f));
    EXPECT_FALSE(follower->follow);

    // A blow taken after death, so that revival has lost health to restore.
    player->PlayerBeHit();
    player->PlayerReborn();
    EXPECT_EQ(player->playerHp(), player->playerMaxHp());
    // Power jumps from the 4 held at death to the ceiling of 16, and the display value and attack
    // number follow from that.
    EXPECT_EQ(run.playerLvNum(), 16);
    EXPECT_FLOAT_EQ(player->effectControlValue(), 1.1f);
    EXPECT_EQ(player->curPlayerAttackNum(), 19); // base 11 + 2 at full growth, × 1.5
    EXPECT_TRUE(movement->characterCtrl->enabled());
}

TEST_F(PlayerCtrlTest, TheDuelWalkEndsOnTheStandWithTheFollowerStopped) {
    loadLevel(3);
    GameDataMgr::Instance().playerLvMaxNum = 16;
    player->GameStart();
    joy->canMove = input->canMove = true;
    // The gates are open and the speed is above zero beforehand, so the closed gates and the 0
    // below must come from BeginFight.
    movement->playerSpeed = 6;
    player->BeginFight();
    frames(2);
    EXPECT_FALSE(joy->canMove);
    EXPECT_FALSE(input->canMove);
    EXPECT_EQ(movement->playerSpeed, 0);
    // For the duel the camera stops following the separate target and follows the model itself.
    EXPECT_EQ(CameraMgr::Instance().followTarget, &model());

    // Long enough for the walk to finish. Only x and z are compared with the stand, so the hero's
    // height is left open.
    frames(secondsOfFrames(1.4f));
    const wm::Vec3 p = model().transform().position();
    EXPECT_NEAR(p.x, stand->transform().position().x, 1e-3f);
    EXPECT_NEAR(p.z, stand->transform().position().z, 1e-3f);
    EXPECT_FALSE(follower->follow);
    // Idle is the trigger that StopRunning sets on the animator, so the run animation ends with
    // the walk.
    EXPECT_TRUE(animator().getBool("Idle"));
    EXPECT_FLOAT_EQ(animator().speed, 1.0f);
}

TEST_F(PlayerCtrlTest, PauseHoldsTheFollowerAndResumeRestoresItsSpeed) {
    loadLevel(1);
    GameDataMgr::Instance().playerSpeed(4);
    EXPECT_FLOAT_EQ(follower->followSpeed, 4);
    player->GamePause();
    EXPECT_FLOAT_EQ(follower->followSpeed, 0);
    EXPECT_FLOAT_EQ(animator().speed, 0);
    // The change to 6 is dropped and not kept for later: resuming brings back the 4 that was in
    // force when the pause began.
    GameDataMgr::Instance().playerSpeed(6); // ignored while paused
    EXPECT_FLOAT_EQ(follower->followSpeed, 0);
    player->GameResume();
    EXPECT_FLOAT_EQ(follower->followSpeed, 4);
    EXPECT_FLOAT_EQ(animator().speed, 1);
}

TEST_F(PlayerCtrlTest, ReplacingTheHeroLeavesNoDeadBodiesOrTargetsBehind) {
    loadLevel(3);
    // These references report whether their objects still exist, so the test can watch the old
    // model and its camera target disappear.
    const wm::Ref<wm::SceneObject> first = player->charGO;
    const wm::Ref<wm::SceneObject> firstTarget(player->cameraTarget());
    ASSERT_EQ(movement->ragdollRigidbodies.size(), 2u);

    PlayerData::Instance().selectCharId("2");
    // The new model is in place as soon as the choice is made, while the old one lives until the
    // frame ends.
    EXPECT_EQ(model().name(), "Char_2");
    frames(1); // the old model is destroyed at the end of the frame
    EXPECT_FALSE(first.alive());
    EXPECT_FALSE(firstTarget.alive());
    // Still two and not four: the lists are refilled for the new model, not added to. Entries left
    // from the old one would refer to destroyed bodies.
    ASSERT_EQ(movement->ragdollRigidbodies.size(), 2u);
    ASSERT_EQ(movement->ragdollColliders.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        ASSERT_TRUE(movement->ragdollRigidbodies[i].alive());
        ASSERT_TRUE(movement->ragdollColliders[i].alive());
        // Each body must hang below the new model, and stays kinematic with a trigger collider
        // until the ragdoll is enabled.
        EXPECT_TRUE(movement->ragdollRigidbodies[i]->object().transform().isChildOf(model().transform()));
        EXPECT_TRUE(movement->ragdollRigidbodies[i]->isKinematic());
        EXPECT_TRUE(movement->ragdollColliders[i]->isTrigger());
    }
    // The death of the new model reaches its own bodies.
    movement->EnableRagdoll();
    for (const auto& body : movement->ragdollRigidbodies)
        EXPECT_FALSE(body->isKinematic());

    // Once the run has started the shop no longer replaces the model.
    player->GameStart();
    // The choice itself is still accepted by PlayerData, but the model in the scene has to stay
    // the same.
    PlayerData::Instance().selectCharId("1");
    EXPECT_EQ(model().name(), "Char_2");
}

TEST_F(PlayerCtrlTest, TheComponentsLoadFromPrefabsByTheirClassNames) {
    wm::ComponentRegistry registry;
    registerPlayerComponents(registry);
    registerDuelComponents(registry); // the player prefab's clip-event receiver
    // These are the names prefabs must use, so renaming a registered type or field breaks this
    // list along with the content. It names selected fields, not all of them, and GroundCheck is
    // checked by type alone.
    const std::pair<const char*, std::vector<const char*>> expected[] = {
        {"PlayerCtrl", {"joyMove", "playerSF", "charSlotCtrlList", "curAnimatorMgr"}},
        {"PlayerMovementCtrl", {"isRoadCreateFinish", "groundCheckRadius", "layerMask", "ragdollColliders"}},
        {"PlayerInput", {"IsStop", "canMove"}},
        {"JoyMove", {"joystick", "canMove"}},
        {"GroundCheck", {}},
        {"AnimatorMgr", {"animator"}},
        {"AnimatorEventMgr", {"attackParticleMgr"}},
        {"AttackParticleMgr", {"attackParticleGO"}},
        {"CharSlotCtrl", {"charSlotType", "slotGO"}},
    };
    for (const auto& [type, fields] : expected) {
        const wm::ComponentTypeInfo* info = registry.find(type);
        // Stops the test when a type is unknown, because the field checks below go through this
        // pointer.
        ASSERT_NE(info, nullptr) << type;
        for (const char* field : fields)
            EXPECT_NE(info->field(field), nullptr) << type << "." << field;
    }
}

} // namespace
} // namespace wendmoor::test
