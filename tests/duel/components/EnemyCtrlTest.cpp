/*
 * Drives the enemy controller inside a small running engine: a stage controller, a road with an
 * enemy stand, and prefabs made up here. A test sets the level, lets Init and CreateEnemy build
 * the enemy, sends the damage per blow through the shared game data event, and then starts the
 * attack rhythm with BeginFight. Time passes through runSeconds or single frames, and destroyed
 * objects are checked after a frame has run. GameDataMgr is shared with the controller, so stage,
 * level and damage set there steer what the enemy does.
 */
#include "duel/EnemyCtrl.h"

#include "duel/DuelRules.h"
#include "platform/anim/AnimComponents.h"
#include "platform/anim/Animator.h"
#include "platform/assets/AssetLoader.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/LayerTable.h"
#include "stage/StepLog.h"
#include "track/FinishLineCtrl.h"
#include "track/RoadCtrl.h"
#include "track/components/TrackFixture.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>

namespace wendmoor {
namespace {

using test::comp;
using test::json;
using test::node;
using test::placed;

// The smallest model the controller can work with. The two bones, each with a collider and a body,
// are what the ragdoll lists are expected to hold, so adding a bone changes the counts of 2 in the
// tests. The capsule's centre at 0.75 is half its height of 1.5, which puts its lower end at the
// model's origin. Body has two material slots, so a skin change that reaches only the first one is
// noticed.
json enemyModel() {
    auto bone = [](const std::string& name) {
        return node(name, {comp("BoxCollider", {{"size", {0.2, 0.2, 0.2}}}), comp("Rigidbody")});
    };
    return node(
        "Enemy",
        {comp("AnimatorMgr"), comp("Animator"),
         comp("CharacterController", {{"center", {0, 0.75, 0}}, {"radius", 0.3}, {"height", 1.5}})},
        {node("ElementSkin", json::array(),
              {node("Body", {comp("SkinnedMeshRenderer", {{"materials", {"Skin_Base", "Skin_Base"}}})})}),
         node("GroundCheck"), node("Bones", json::array(), {bone("Hip"), bone("Spine")})});
}

// _Control starts at 0, so the 1.1 expected on a worn element skin can only come from the
// controller.
json material(const std::string& name) {
    return {{"name", name}, {"floats", {{"_Control", 0.0}}}};
}

/// A stage controller past its first frame, a road whose finish line has an enemy stand, and
/// the enemy controller; the models and skins are prefabs of this test.
class EnemyCtrlTest : public test::TrackFixture {
protected:
    void SetUp() override {
        TrackFixture::SetUp();
        // The prefabs below name Animator components, so their types are registered before a model
        // is instantiated.
        wm::registerAnimComponents(wm::ComponentRegistry::global());
        // Both names share one model layout. Only the name tells a test which row of the enemy
        // table was used.
        content.asset("Enemy_Test", "chars/Enemy_Test.prefab.json", enemyModel())
            .asset("Enemy_Plain", "chars/Enemy_Plain.prefab.json", enemyModel());
        for (const char* m : {"Skin_Base", "Element_Skin_Material_Water", "Element_Skin_Material_Fire_Old",
                              "Element_Skin_Material_Ice_Old"})
            content.asset(m, std::string("materials/") + m + ".material.json", material(m));
        install();

        engine.createObject("GameMgr").addComponent<GameMgr>();
        // Runs the stage controller's first frame before the step log is attached, so steps
        // recorded later belong to the test.
        engine.frame(kFrame);
        stepLog.emplace(steps);

        RoadCtrl& road = engine.createObject("RoadCtrl").addComponent<RoadCtrl>();
        wm::SceneObject& finish = engine.createObject("Finish", &road.object());
        wm::SceneObject& stand = engine.createObject("EnemyStand", &finish);
        // Two units above the origin's height and turned half round, so the tests can tell that
        // both position and direction are taken over from the stand.
        stand.transform().setPosition({3, 2, 40});
        stand.transform().setEulerAngles({0, 180, 0});
        road.finishLineCtrl = &finish.addComponent<FinishLineCtrl>();
        road.finishLineCtrl->enemyPositionTF = &stand;

        enemy = &engine.createObject("EnemyCtrl").addComponent<EnemyCtrl>();
    }

    /// A new enemy controller (a new one comes with every scene load), the old one destroyed.
    void freshEnemy() {
        engine.destroy(enemy->object());
        enemy = &engine.createObject("EnemyCtrl").addComponent<EnemyCtrl>();
    }
    /// The enemy of level `lv` created at once, with `incorrect` as the level's wrong element.
    void create(int lv, const std::string& incorrect = "3") {
        level(lv, {"1"});
        // Set after the level and before the enemy is built, because the skin is picked by this
        // element.
        GameDataMgr::Instance().curLvIncorrectElementID = incorrect;
        enemy->Init();
        enemy->CreateEnemy();
    }
    // The damage reaches the enemy through an event it subscribes to in Init, so Init has to come
    // before this call.
    void fighting(int damage) {
        GameDataMgr::Instance().gameStage = GameStage::Fighting;
        GameDataMgr::Instance().curPlayerAttackNumChangeHandler(damage);
    }
    long count(StageStep step) const { return std::count(steps.begin(), steps.end(), step); }

    // Not owned here: the engine holds the object, and freshEnemy points this at the new
    // controller after destroying the old one.
    EnemyCtrl* enemy = nullptr;
    std::vector<StageStep> steps;
    // Declared after steps, so it is destroyed first, while the vector it was given still exists.
    std::optional<test::StepLog> stepLog;
};

TEST_F(EnemyCtrlTest, LevelSevenEnemyHasOneHundredSeventyHealthAndHitsForEighteen) {
    GameDataMgr& run = GameDataMgr::Instance();
    // Values other than 0, so that the reset at the start of the level can be seen.
    run.Element1 = 3;
    run.Element2 = -2;
    std::vector<std::pair<int, int>> hpEvents;
    // Subscribed before the enemy is built. The single entry expected below shows that building
    // and starting the fight together announce the full health once: 100 + 7 × 10 = 170.
    const wm::EventToken token =
        run.enemyHpChangeHandler.add([&](int hp, int max) { hpEvents.emplace_back(hp, max); });
    create(7);
    enemy->BeginFight();
    // The handler refers to the local vector while the event lives on in the shared game data, so
    // it is taken off before the test ends.
    run.enemyHpChangeHandler.remove(token);

    EXPECT_EQ(enemy->enemyHp(), 170);
    EXPECT_EQ(enemy->enemyMaxHp(), 170);
    EXPECT_EQ(enemyAttackNum(GameConfigData::Instance().enemyOriAttackNum, 7), 18);
    EXPECT_EQ(run.Element1, 0) << "the element tallies start the level empty";
    EXPECT_EQ(run.Element2, 0);
    EXPECT_EQ(hpEvents, (std::vector<std::pair<int, int>>{{170, 170}}));
}

TEST_F(EnemyCtrlTest, TheModelStandsOnTheEnemyStandWearingTheWrongElementsSkin) {
    struct Case {
        int lv;
        std::string incorrect;
        std::string model;
        bool skinShown;
        std::string material;
    };
    // Levels 6 and 23 show the plain body with the element skin switched off. Levels 30 and 47
    // draw their model from a short list of rows that go without a skin as levels, yet they wear
    // one, since the skin follows the level and not the row. Element 3 gives Water, 1 Fire and 2
    // Ice.
    const Case cases[] = {
        {7, "3", "Enemy_Test", true, "Element_Skin_Material_Water"},
        {7, "1", "Enemy_Test", true, "Element_Skin_Material_Fire_Old"},
        {6, "3", "Enemy_Plain", false, "Skin_Base"},
        {23, "3", "Enemy_Plain", false, "Skin_Base"},
        {30, "3", "Enemy_Plain", true, "Element_Skin_Material_Water"},
        {47, "2", "Enemy_Plain", true, "Element_Skin_Material_Ice_Old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lv);
        create(c.lv, c.incorrect);
        wm::SceneObject* model = enemy->enemyGO.get();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->name(), c.model);
        EXPECT_EQ(model->transform().parent(), &enemy->transform());
        EXPECT_EQ(model->transform().localScale(), wm::Vec3(4, 4, 4));
        EXPECT_EQ(enemy->transform().position(), wm::Vec3(3, 2, 40));
        // The stand's half turn about the vertical axis points forward along negative z. The
        // tolerance absorbs the rounding of the rotation.
        EXPECT_NEAR(glm::distance(enemy->transform().forward(), wm::Vec3(0, 0, -1)), 0.0f, 1e-4f);
        EXPECT_TRUE(enemy->groundCheckTF);
        EXPECT_TRUE(enemy->characterCtrl);

        wm::SkinnedMeshRenderer* skin = enemy->curElementSkinSMR.get();
        ASSERT_NE(skin, nullptr);
        EXPECT_EQ(skin->enabled(), c.skinShown);
        ASSERT_EQ(skin->materialCount(), 2u);
        // Both slots must carry the material. The name is read from the shared material and
        // _Control from the one actually drawn; a hidden skin keeps the authored 0.
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(skin->sharedMaterial(i)->name, c.material);
            EXPECT_FLOAT_EQ(skin->drawnMaterial(i)->getFloat("_Control"), c.skinShown ? 1.1f : 0.0f);
        }

        // The two lists run in parallel, so index i is the same bone in both. While the enemy
        // lives, its bodies are kinematic and its colliders are triggers, so physics does not move
        // the bones.
        ASSERT_EQ(enemy->ragdollRigidbodies.size(), 2u);
        ASSERT_EQ(enemy->ragdollColliders.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_TRUE(enemy->ragdollRigidbodies[i]->isKinematic());
            EXPECT_TRUE(enemy->ragdollColliders[i]->isTrigger());
            EXPECT_EQ(&enemy->ragdollColliders[i]->object(), &enemy->ragdollRigidbodies[i]->object());
        }
        engine.frame(kFrame);
    }
}

TEST_F(EnemyCtrlTest, ReplacingTheModelLeavesOnlyTheNewBodiesInTheRagdollLists) {
    create(7);
    // The reference does not keep the model alive, so it can tell when the object is gone.
    wm::Ref<wm::SceneObject> first = enemy->enemyGO;
    enemy->CreateEnemy();
    engine.frame(kFrame);

    EXPECT_FALSE(first.alive()) << "the old model was handed back";
    ASSERT_TRUE(enemy->enemyGO);
    // Still 2 and not 4: the lists are filled anew and not appended to.
    ASSERT_EQ(enemy->ragdollRigidbodies.size(), 2u);
    ASSERT_EQ(enemy->ragdollColliders.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        ASSERT_TRUE(enemy->ragdollRigidbodies[i].alive());
        ASSERT_TRUE(enemy->ragdollColliders[i].alive());
        EXPECT_TRUE(enemy->ragdollRigidbodies[i]->transform().isChildOf(enemy->enemyGO->transform()));
    }
    // The death of the replaced model's enemy reaches only live bodies.
    fighting(1000);
    // 1000 is more than the 170 health, so this one blow kills and releases the bodies in the
    // lists.
    enemy->EnemyBeHit();
    for (const auto& body : enemy->ragdollRigidbodies)
        EXPECT_FALSE(body->isKinematic());
}

TEST_F(EnemyCtrlTest, LevelsOneAndTwoCreateTheirEnemyHalfASecondAfterLoading) {
    struct Case {
        int lv;
        bool created;
    };
    for (const Case c : {Case{1, true}, Case{2, true}, Case{3, false}}) {
        SCOPED_TRACE(c.lv);
        level(c.lv, {"1"});
        enemy->Init();
        // Checked on both sides of the half second: nothing at 0.4 s, then at 0.6 s a model on
        // levels 1 and 2 only. Level 3 has none until CreateEnemy is called.
        runSeconds(0.4f);
        EXPECT_FALSE(enemy->enemyGO);
        runSeconds(0.2f);
        EXPECT_EQ(static_cast<bool>(enemy->enemyGO), c.created);
        // Removes the model so that the next case starts with an empty enemyGO.
        if (enemy->enemyGO) engine.destroy(*enemy->enemyGO);
        engine.frame(kFrame);
    }
}

TEST_F(EnemyCtrlTest, TheEnemyStrikesFourSecondsAfterTheDuelStartsUnlessBlowsKeepComing) {
    struct Case {
        const char* what;
        bool blowEverySecond;
        int attackCountAfterTenSeconds;
    };
    // attackCount starts at 1 and moves on with each attack that really starts, so 2 means one
    // attack and 1 means none.
    const Case cases[] = {
        // No blows and no clip ending the first attack: one attack at 4 s, later tries are lost.
        {"no blows", false, 2},
        {"a blow every second", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new controller starts with a fresh attack chain. The first case leaves its attack
        // unfinished, which would block the second.
        freshEnemy();
        create(7);
        fighting(1);
        GameDataMgr::Instance().curLvPlayerAttackCount(0);
        enemy->BeginFight();
        bool struck = false;
        for (int s = 0; s < 10; ++s) {
            runSeconds(0.5f);
            // The blows fall at 0.5 s, 1.5 s and so on up to 9.5 s. Each refills the countdown
            // before it runs out, and ten blows of 1 take the health from 170 to 160.
            if (c.blowEverySecond) enemy->EnemyBeHit();
            runSeconds(0.5f);
            // Remembers an attack seen at any of the whole seconds, even if a later blow frees the
            // chain again.
            struck = struck || !enemy->isAttackFinish;
        }
        EXPECT_EQ(struck, !c.blowEverySecond);
        EXPECT_EQ(enemy->attackCount(), c.attackCountAfterTenSeconds);
        EXPECT_EQ(enemy->enemyHp(), c.blowEverySecond ? 160 : 170);
        EXPECT_EQ(GameDataMgr::Instance().curLvPlayerAttackCount(), c.blowEverySecond ? 10 : 0);
        // Stops the rhythm, which would otherwise run on into the next case.
        enemy->PlayerDead();
    }
}

TEST_F(EnemyCtrlTest, AttacksComeEveryIntervalOnceTheLastOneEnded) {
    create(7);
    fighting(1);
    enemy->BeginFight();
    // The first attack is due at 4 s, a lead-in of 2 s plus the interval of 2 s. The checks at 3.9
    // s and 4.1 s enclose it.
    runSeconds(3.9f);
    EXPECT_EQ(enemy->attackCount(), 1);
    runSeconds(0.2f);
    EXPECT_EQ(enemy->attackCount(), 2);
    EXPECT_FALSE(enemy->isAttackFinish);

    enemy->isAttackFinish = true; // the clip ended
    runSeconds(1.8f);
    EXPECT_EQ(enemy->attackCount(), 2);
    runSeconds(0.2f);
    EXPECT_EQ(enemy->attackCount(), 3) << "the next attack 2 s after the first";
    // The attacks at 8 s and 10 s take the count from 3 to 4 and then back to 1. The flag is
    // raised before each because no clip event does it here, and a try on an unfinished attack is
    // lost.
    for (int n = 0; n < 2; ++n) {
        enemy->isAttackFinish = true;
        runSeconds(2.0f);
    }
    EXPECT_EQ(enemy->attackCount(), 1) << "the attacks cycle 1 … 4";
}

TEST_F(EnemyCtrlTest, BlowsOutsideTheDuelStageAreIgnored) {
    create(7);
    // Raised directly and not through fighting(), which would also switch the stage and let the
    // blows land.
    GameDataMgr::Instance().curPlayerAttackNumChangeHandler(30);
    for (GameStage stage : {GameStage::Running, GameStage::Finish, GameStage::Preparing}) {
        GameDataMgr::Instance().gameStage = stage;
        enemy->EnemyBeHit();
    }
    EXPECT_EQ(enemy->enemyHp(), 170);
}

TEST_F(EnemyCtrlTest, TheFinishingBlowEndsTheDuelThroughTheStageController) {
    struct Case {
        int damage;
        int hp;
        bool dead;
    };
    // The cases lie around the 170 health: 169 leaves 1 and the duel goes on, 170 reaches 0 and
    // kills, and 500 is held at 0 instead of -330.
    for (const Case c : {Case{169, 1, false}, Case{170, 0, true}, Case{500, 0, true}}) {
        SCOPED_TRACE(c.damage);
        // The controller and the log are shared by the cases, so the steps are emptied to count
        // only this case's deaths.
        steps.clear();
        create(7);
        fighting(c.damage);
        enemy->BeginFight();
        // No health event can carry -1, so a blow that announced nothing would show up below.
        std::pair<int, int> lastHp{-1, -1};
        const wm::EventToken token = GameDataMgr::Instance().enemyHpChangeHandler.add([&](int hp, int max) {
            lastHp = {hp, max};
        });
        enemy->EnemyBeHit();
        if (c.dead) enemy->EnemyBeHit(); // the stage is Finish now: ignored
        engine.frame(kFrame);
        GameDataMgr::Instance().enemyHpChangeHandler.remove(token);

        EXPECT_EQ(count(StageStep::EnemyDead), c.dead ? 1 : 0);
        EXPECT_EQ(lastHp, std::make_pair(c.hp, 170)) << "shown as 0, never below";
        EXPECT_EQ(enemy->enemyHp(), c.hp);
        EXPECT_EQ(GameDataMgr::Instance().gameStage, c.dead ? GameStage::Finish : GameStage::Fighting);
        // Death turns the model into a ragdoll. The bodies become dynamic, the colliders solid,
        // and the Animator is switched off so that it no longer poses the bones. The character
        // controller stays enabled in both outcomes.
        for (std::size_t i = 0; i < enemy->ragdollRigidbodies.size(); ++i) {
            EXPECT_EQ(enemy->ragdollRigidbodies[i]->isKinematic(), !c.dead);
            EXPECT_EQ(enemy->ragdollColliders[i]->isTrigger(), !c.dead);
        }
        EXPECT_EQ(enemy->enemyGO->getComponent<wm::Animator>()->enabled(), !c.dead);
        EXPECT_TRUE(enemy->characterCtrl->enabled());
        // In the case the enemy survives, its rhythm is still running and has to stop before the
        // next one.
        enemy->PlayerDead();
    }
}

TEST_F(EnemyCtrlTest, PlayerDeathStopsTheRhythmAndRevivalRestartsItWithItsLeadIn) {
    create(7);
    fighting(1);
    enemy->BeginFight();
    runSeconds(1.0f);
    enemy->EnemyBeHit();
    enemy->PlayerDead();
    EXPECT_FALSE(enemy->isAutoFighting());
    // Six seconds are longer than the 4 s to a first attack, so a rhythm left running would have
    // moved the count.
    runSeconds(6.0f);
    EXPECT_EQ(enemy->attackCount(), 1);

    enemy->PlayerReborn();
    EXPECT_EQ(enemy->enemyHp(), 169) << "the enemy keeps its health";
    // Counted from the revival: nothing at 3.9 s, an attack by 4.1 s. The second spent fighting
    // before the death is not credited.
    runSeconds(3.9f);
    EXPECT_EQ(enemy->attackCount(), 1);
    runSeconds(0.2f);
    EXPECT_EQ(enemy->attackCount(), 2);
}

TEST_F(EnemyCtrlTest, WithItsModelGoneTheDuelStillRunsOnItsRules) {
    create(7);
    engine.destroy(*enemy->enemyGO);
    engine.frame(kFrame);
    fighting(1);
    const wm::Vec3 stand = enemy->transform().position();
    // The stage is Fighting, so only the missing model keeps this step from moving the controller.
    enemy->UpdateFrame(0.02f);
    EXPECT_EQ(enemy->transform().position(), stand) << "no model, no ground probe, no fall";

    enemy->BeginFight();
    // Pausing and resuming must also work with no Animator to reach. No time passes between the
    // two, so the attack still falls at 4 s.
    enemy->GamePause();
    enemy->GameResume();
    EXPECT_TRUE(enemy->isAutoFighting());
    runSeconds(4.5f);
    EXPECT_EQ(enemy->attackCount(), 2) << "the rhythm attacks after its lead-in without a model";
    enemy->EnemyBeHit();
    EXPECT_EQ(enemy->enemyHp(), 169) << "a blow lands on the health the rules keep";

    enemy->PlayerDead();
    EXPECT_FALSE(enemy->isAutoFighting());
    enemy->EnemyDead();
    engine.frame(kFrame);
    EXPECT_EQ(enemy->enemyHp(), 169);
}

TEST_F(EnemyCtrlTest, TheEnemyFallsOntoTheGroundItsProbeSees) {
    wm::SceneObject& ground = engine.createObject("Ground");
    ground.setLayer(wm::LayerTable::global().nameToLayer("Ground"));
    // The box is 1 high and centred at -0.5, so its top lies at height 0, two units below the
    // stand.
    ground.transform().setPosition({3, -0.5f, 40});
    ground.addComponent<wm::BoxCollider>().setSize({20, 1, 20});
    // The ground probe looks only at the layers in this mask, so it has to contain the layer given
    // to the box above.
    enemy->layerMask = wm::LayerTable::global().mask({"Ground"});
    create(7);
    GameDataMgr::Instance().gameStage = GameStage::Fighting;
    // Makes sure the model starts in the air. Otherwise the height check at the end would pass
    // without a fall.
    ASSERT_GT(enemy->enemyGO->transform().position().y, 1.0f);

    runSeconds(2.0f); // the stage controller steps the enemy every physics step
    EXPECT_TRUE(enemy->isGround);
    EXPECT_FLOAT_EQ(enemy->velocity.y, enemy->gravity)
        << "grounded: one step of gravity, not an accumulated fall";
    EXPECT_LT(enemy->enemyGO->transform().position().y, 1.0f);
}

TEST_F(EnemyCtrlTest, EnemyCtrlIsAuthoredByItsClassNameAndFields) {
    content.asset("EnemyRig", "rig.prefab.json",
                  node("EnemyCtrl",
                       {comp("EnemyCtrl", {{"attackInterval", 3},
                                           {"groundCheckRadius", 0.7},
                                           {"layerMask", 8},
                                           {"velocity", {0, 1, 0}},
                                           {"isAttackFinish", false},
                                           {"groundCheckTF", "Probe"},
                                           {"ragdollRigidbodies", {"Probe"}}})},
                       {node("Probe", {comp("Rigidbody")})}));
    // Installed once more because the rig was added after SetUp had installed the content.
    install();
    wm::SceneObject* rig = wm::AssetLoader::instance().instantiate(engine, "EnemyRig");
    ASSERT_NE(rig, nullptr);
    const EnemyCtrl& e = *rig->getComponent<EnemyCtrl>();
    EXPECT_EQ(e.attackInterval, 3);
    EXPECT_FLOAT_EQ(e.groundCheckRadius, 0.7f);
    EXPECT_EQ(e.layerMask, 8u);
    EXPECT_EQ(e.velocity, wm::Vec3(0, 1, 0));
    EXPECT_FALSE(e.isAttackFinish);
    // References are authored by object name. The same "Probe" gives the child object here and its
    // Rigidbody component in the ragdoll list.
    EXPECT_EQ(e.groundCheckTF.get(), &rig->transform().find("Probe")->object());
    ASSERT_EQ(e.ragdollRigidbodies.size(), 1u);
    EXPECT_TRUE(e.ragdollRigidbodies[0]);
    // The fixture's own controller still exists, so Instance points to the one created last.
    EXPECT_EQ(EnemyCtrl::Instance, &e);
}

TEST_F(EnemyCtrlTest, ASecondStartRestartsTheRhythmInsteadOfRunningTwo) {
    create(7);
    fighting(1);
    enemy->BeginFight();
    runSeconds(1.0f);
    enemy->BeginFight(); // the finish line entered again
    // This is 4.9 s after the first start, so an attack from that rhythm would already have shown
    // at 4 s.
    runSeconds(3.9f);
    EXPECT_EQ(enemy->attackCount(), 1) << "4 s after the second start, not after the first";
    runSeconds(0.2f);
    EXPECT_EQ(enemy->attackCount(), 2);
    enemy->isAttackFinish = true;
    // The attack came 4 s after the second start and the next is due 2 s later, so nothing may
    // happen yet 1.6 s after it. Two rhythms lowering the same countdown would have used up the
    // interval within one second.
    runSeconds(1.5f);
    EXPECT_EQ(enemy->attackCount(), 2) << "one countdown, counted down once a second";
}

TEST_F(EnemyCtrlTest, ADestroyedEnemyStopsListeningToTheDamagePerBlow) {
    wm::Event<int>& damage = GameDataMgr::Instance().curPlayerAttackNumChangeHandler;
    enemy->Init();
    enemy->Init(); // a second initialisation does not subscribe twice
    EXPECT_FALSE(damage.empty());
    damage(25);
    fighting(25);
    // Init runs again in here and keeps both the subscription and the 25 damage received before,
    // so the blow leaves 170 - 25 = 145.
    create(7);
    GameDataMgr::Instance().gameStage = GameStage::Fighting;
    enemy->EnemyBeHit();
    EXPECT_EQ(enemy->enemyHp(), 145);

    engine.destroy(enemy->object());
    engine.frame(kFrame);
    // An empty event also shows that the double Init left no second subscription behind.
    EXPECT_TRUE(damage.empty());
    damage(30); // reaches no destroyed enemy
}

} // namespace
} // namespace wendmoor
