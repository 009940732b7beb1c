/*
 * Runs the enemy's side of a duel, from loading its model to its fall as a ragdoll. Init sets the
 * health and subscribes to the player's attack number, CreateEnemy loads the model and collects
 * its parts, and BeginFight starts the routine that paces the attacks. The arithmetic is done by
 * the DuelRules functions: members are copied into their structs and the results written back.
 * References to model parts are tested before use, because a model may lack them or not be loaded
 * yet.
 */
#include "duel/EnemyCtrl.h"

#include "core/GameDataMgr.h"
#include "core/StageCalls.h"
#include "data/ElementData.h"
#include "data/GameConfigData.h"
#include "data/LevelData.h"
#include "data/PlayerData.h"
#include "data/ResourcesMgr.h"
#include "duel/DuelRules.h"
#include "platform/anim/Animator.h"
#include "platform/log/Log.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/random/Random.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "player/AnimatorMgr.h"
#include "player/CharSlotCtrl.h"
#include "track/FinishLineCtrl.h"
#include "track/RoadCtrl.h"

#include <string>

namespace wendmoor {

// Set in awake and cleared in onDestroy, so callers have to test it for null, as the clip event
// handlers do.
EnemyCtrl* EnemyCtrl::Instance = nullptr;

namespace {

constexpr const char* kRhythmName = "AttackRhythm";
/// Levels 1 and 2 create their enemy this long after the level loads.
constexpr float kEarlyEnemyDelay = 0.5f;
constexpr int kLastEarlyEnemyLevel = 2;
constexpr float kEnemyModelScale = 4.0f;
/// "_Control" of a skin shown full.
constexpr float kFullSkinControl = 1.1f;

/// The first object named `name` below `root` (depth first), or nullptr.
wm::SceneObject* findDescendant(wm::SceneObject& root, std::string_view name) {
    for (wm::Transform* child : root.transform().children()) {
        if (child->object().name() == name) return &child->object();
        if (wm::SceneObject* found = findDescendant(child->object(), name)) return found;
    }
    return nullptr;
}

} // namespace

void EnemyCtrl::awake() {
    Instance = this;
}

void EnemyCtrl::onDestroy() {
    // The subscribed lambda captures this, so it has to be removed before the object goes away or
    // the next change would call into a destroyed component.
    GameDataMgr::Instance().curPlayerAttackNumChangeHandler.remove(_attackNumToken);
    _attackNumToken = 0;
    // A newer EnemyCtrl may already have taken Instance in its awake; the test keeps this one from
    // clearing it.
    if (Instance == this) Instance = nullptr;
}

void EnemyCtrl::Init() {
    GameDataMgr& run = GameDataMgr::Instance();
    _curLv = PlayerData::Instance().curGameLv();
    _enemyHp = _enemyMaxHp = wendmoor::enemyMaxHp(GameConfigData::Instance().enemyOriMaxHp, _curLv);
    run.Element1 = 0;
    run.Element2 = 0;
    // Dropping the previous subscription first keeps a repeated Init from leaving two handlers
    // behind, of which only the newest could still be removed by its token.
    run.curPlayerAttackNumChangeHandler.remove(_attackNumToken);
    _attackNumToken = run.curPlayerAttackNumChangeHandler.add([this](int n) { CurPlayerAttackNumChange(n); });
    // From level 3 on nothing is created here, and CreateEnemy has to be called separately.
    if (_curLv <= kLastEarlyEnemyLevel) invoke("CreateEnemy", kEarlyEnemyDelay, [this] { CreateEnemy(); });
}

void EnemyCtrl::CreateEnemy() {
    // The old model is handed back before ForgetModel, which drops the enemyGO reference needed to
    // do so.
    if (wm::SceneObject* old = enemyGO.get()) ResourcesMgr::Instance().RecycleMonsterModel(old);
    ForgetModel();

    _curLv = PlayerData::Instance().curGameLv();
    _unlockEnemyLvList.assign(kUnlockEnemyLvList.begin(), kUnlockEnemyLvList.end());
    wm::Random rng = wm::random::fresh();
    // The row picks only the model, while the skin follows _curLv. At level 35 the draw may give
    // row 6, whose own level has no skin, yet InitEnemy tests 35 and applies one.
    const std::string row = std::to_string(enemyRowForLevel(_curLv, rng));
    const std::string prefabName = LevelData::Instance().GetEnemyPrefabName(row);
    // The old model is already gone at this point, so a failure here or in the load below leaves
    // the enemy without a model, and enemyGO stays empty.
    if (prefabName.empty()) {
        wm::log::error("EnemyCtrl: level row {} names no enemy model", row);
        return;
    }
    // The asset service logs a model that cannot be loaded.
    wm::SceneObject* model = ResourcesMgr::Instance().LoadCharModel(prefabName);
    if (!model) return;
    model->transform().setParent(&transform(), false);
    // The local pose is relative to the parent, so it is set after setParent; this also overwrites
    // whatever pose the loaded model came with.
    model->transform().setLocalPosition({0, 0, 0});
    model->transform().setLocalRotation(wm::Quat{1, 0, 0, 0});
    model->transform().setLocalScale({kEnemyModelScale, kEnemyModelScale, kEnemyModelScale});
    enemyGO = model;

    InitRagdoll();
    InitEnemy();
}

// Clears every reference into the old model, so that nothing here drives a recycled object and a
// new model lacking a part does not inherit the old one's.
void EnemyCtrl::ForgetModel() {
    enemyGO.reset();
    ragdollRigidbodies.clear();
    ragdollColliders.clear();
    charSlotCtrlList.clear();
    curElementSkinSMR.reset();
    _animatorMgr.reset();
    characterCtrl.reset();
    groundCheckTF.reset();
}

void EnemyCtrl::InitRagdoll() {
    ragdollRigidbodies.clear();
    ragdollColliders.clear();
    wm::SceneObject* model = enemyGO.get();
    if (!model) return;
    for (wm::Rigidbody* body : model->getComponentsInChildren<wm::Rigidbody>(true)) {
        // Kinematic bodies and trigger colliders keep the bones from being pushed or blocking
        // anything while the enemy stands. EnableRagdoll undoes these settings, so a change here
        // needs its counterpart there.
        body->setIsKinematic(true);
        wm::Collider* collider = body->object().getComponent<wm::Collider>();
        if (collider)
            collider->setIsTrigger(true);
        else
            wm::log::warning("EnemyCtrl: ragdoll body {} has no collider", body->object().name());
        // The animator drives the bones until the ragdoll falls: physics leaves them out.
        body->setSimulated(false);
        // Kept index-aligned with the bodies, an empty entry for a body without a collider.
        ragdollRigidbodies.emplace_back(body);
        ragdollColliders.emplace_back(collider);
    }
}

void EnemyCtrl::InitEnemy() {
    // The stand belongs to the finish line, so the road has to exist before the enemy is set up.
    // If any link is missing, the setup goes on at the current position.
    const FinishLineCtrl* finish = RoadCtrl::Instance ? RoadCtrl::Instance->finishLineCtrl.get() : nullptr;
    if (const wm::SceneObject* stand = finish ? finish->enemyPositionTF.get() : nullptr) {
        transform().setPosition(stand->transform().position());
        transform().setRotation(stand->transform().rotation());
    } else {
        wm::log::error("EnemyCtrl: the finish line has no enemy stand, the enemy stays where it is");
    }

    wm::SceneObject* model = enemyGO.get();
    if (!model) {
        wm::log::error("EnemyCtrl: no enemy model to set up");
        return;
    }
    wm::SceneObject* skin = findDescendant(*model, "ElementSkin");
    curElementSkinSMR = skin ? skin->getComponentInChildren<wm::SkinnedMeshRenderer>(true) : nullptr;
    _animatorMgr = model->getComponent<AnimatorMgr>();
    if (AnimatorMgr* anim = _animatorMgr.get())
        anim->Init();
    else
        wm::log::error("EnemyCtrl: enemy model {} has no AnimatorMgr, it will not animate", model->name());
    characterCtrl = model->getComponentInChildren<wm::CharacterController>(true);
    groundCheckTF = findDescendant(*model, "GroundCheck");
    if (!groundCheckTF) wm::log::warning("EnemyCtrl: enemy model {} has no GroundCheck", model->name());

    wm::SkinnedMeshRenderer* smr = curElementSkinSMR.get();
    // Levels 1, 6, 11, 17 and 23 leave here, so their slots are not initialised and
    // charSlotCtrlList stays empty as ForgetModel left it.
    if (!enemyWearsElementSkin(_curLv)) {
        if (smr) smr->setEnabled(false);
        return;
    }
    ApplyElementSkin();

    const std::string& incorrectId = GameDataMgr::Instance().curLvIncorrectElementID;
    for (CharSlotCtrl* slot : model->getComponentsInChildren<CharSlotCtrl>(true)) {
        charSlotCtrlList.emplace_back(slot);
        slot->Init(incorrectId);
    }
}

// Goes from the wrong element's id to its type, from the type to a material name, and from there
// to the material. Without a type the skin is hidden; without a material it stays visible with
// what it had.
void EnemyCtrl::ApplyElementSkin() {
    wm::SkinnedMeshRenderer* smr = curElementSkinSMR.get();
    if (!smr) {
        wm::log::error("EnemyCtrl: enemy model has no skin renderer below ElementSkin");
        return;
    }
    const std::string& incorrectId = GameDataMgr::Instance().curLvIncorrectElementID;
    const std::string type =
        incorrectId.empty() ? std::string() : ElementData::Instance().GetElementType(incorrectId);
    if (type.empty()) {
        // A level without a wrong element has no skin to show.
        wm::log::warning("EnemyCtrl: no wrong element type for the skin (element \"{}\")", incorrectId);
        smr->setEnabled(false);
        return;
    }
    smr->setEnabled(true);
    std::shared_ptr<const wm::Material> material =
        ResourcesMgr::Instance().LoadMaterial(ResourcesMgr::ElementSkinMaterialName(type));
    if (!material) return; // logged by the asset service; the model keeps its own materials
    // Fills each material slot with the same material: a renderer with 3 slots gets a vector of 3
    // pointers to one shared material.
    smr->setSharedMaterials(std::vector<std::shared_ptr<const wm::Material>>(smr->materialCount(), material));
    smr->setFloat("_Control", kFullSkinControl);
}

void EnemyCtrl::BeginFight() {
    GameDataMgr::Instance().enemyHpChangeHandler(_enemyHp, _enemyMaxHp);
    // Has to be true by the rhythm's first wake, which otherwise ends the routine. isAttackFinish
    // is set for a similar reason: left false by an earlier attack, it would make EnemyAttack drop
    // its attempts.
    _isAutoFighting = true;
    isAttackFinish = true;
    if (AnimatorMgr* anim = _animatorMgr.get()) anim->BeginCombat();
    StartAttackRhythm();
}

void EnemyCtrl::StartAttackRhythm() {
    // One rhythm at a time: a second start (the line crossed twice) restarts it.
    stopRoutine(kRhythmName);
    startRoutine(kRhythmName, AttackRhythm());
}

// The state lives in the member _rhythm and not in a local, so that EnemyBeHit can put the
// countdown back between two frames. The step is stored before EnemyAttack runs, so the attack
// sees the restarted countdown.
wm::Routine EnemyCtrl::AttackRhythm() {
    _rhythm = startRhythm();
    while (_rhythm.running) {
        co_await wm::nextFrame();
        const RhythmStep step =
            advanceRhythm(_rhythm, engine().clock().deltaTime, attackInterval, _isAutoFighting);
        _rhythm = step.rhythm;
        if (step.attack) EnemyAttack();
    }
}

void EnemyCtrl::EnemyAttack() {
    // The countdown has already restarted when this runs, so a refused attempt is not retried on
    // the next frame but waits a whole interval, unless a player blow restarts the countdown
    // again.
    const AttackStart start = startAttack(AttackChain{_attackCount, isAttackFinish});
    if (start.attack == 0) return; // the previous attack still runs: this attempt is lost
    if (AnimatorMgr* anim = _animatorMgr.get()) anim->PlayAttack(AttackSide::Enemy, start.attack);
    _attackCount = start.chain.attackCount;
    isAttackFinish = start.chain.isAttackFinish;
}

void EnemyCtrl::EnemyBeHit() {
    GameDataMgr& run = GameDataMgr::Instance();
    // A snapshot of the members for the rule function, which changes its own copy. The maximum
    // health and attack count are not written back below because a blow leaves them unchanged.
    const EnemyDuel before{_enemyHp, _enemyMaxHp, AttackChain{_attackCount, isAttackFinish}, _rhythm,
                           run.curLvPlayerAttackCount()};
    const EnemyBlow blow =
        playerBlowLands(before, _curPlayerAttackNum, attackInterval, run.gameStage == GameStage::Fighting);
    // Outside the fighting stage the blow ends here, with no hit animation, health change or
    // count.
    if (!blow.landed) return;
    if (AnimatorMgr* anim = _animatorMgr.get()) anim->BeHit();
    isAttackFinish = blow.enemy.chain.isAttackFinish;
    _rhythm = blow.enemy.rhythm;
    _enemyHp = blow.enemy.hp;
    if (blow.dead) {
        if (StageCalls* mgr = StageCalls::Instance)
            mgr->EnemyDead();
        else
            wm::log::error("EnemyCtrl: no GameMgr to end the duel");
    }
    run.enemyHpChangeHandler(_enemyHp, _enemyMaxHp);
    run.curLvPlayerAttackCount(blow.enemy.blowsLanded);
}

void EnemyCtrl::CurPlayerAttackNumChange(int n) {
    _curPlayerAttackNum = n;
}

// Health is left alone here and in PlayerReborn, so the reborn hero faces an enemy as wounded as
// before.
void EnemyCtrl::PlayerDead() {
    stopRoutine(kRhythmName);
    _rhythm = stopRhythm(_rhythm);
    _isAutoFighting = false;
    if (AnimatorMgr* anim = _animatorMgr.get()) anim->StopAttacking();
}

void EnemyCtrl::PlayerReborn() {
    // The attack the hero's death cut off never sends its finish: without this the enemy
    // would count it as running for good and never strike again.
    isAttackFinish = true;
    _isAutoFighting = true;
    // The restarted rhythm goes through its lead-in again: with an interval of 3 the hero has
    // about 5 s before the next attack is due.
    StartAttackRhythm();
}

void EnemyCtrl::EnemyDead() {
    EnableRagdoll();
}

void EnemyCtrl::EnableRagdoll() {
    // The two lists are walked separately, so a body without a collider still falls and its empty
    // collider entry is passed over.
    for (const wm::Ref<wm::Rigidbody>& body : ragdollRigidbodies) {
        if (wm::Rigidbody* b = body.get()) {
            b->setSimulated(true);
            b->setIsKinematic(false);
        }
    }
    for (const wm::Ref<wm::Collider>& collider : ragdollColliders) {
        if (wm::Collider* c = collider.get()) c->setIsTrigger(false);
    }
    // The pose of this frame is kept; the bodies take over from the next one.
    startRoutine(DisableAnimatorAtEndOfFrame());
}

// An enabled animator would keep writing the bone poses against the physics, so it is switched
// off, but only once this frame's pose is in place.
wm::Routine EnemyCtrl::DisableAnimatorAtEndOfFrame() {
    co_await wm::endOfFrame();
    AnimatorMgr* anim = _animatorMgr.get();
    wm::Animator* animator = anim ? anim->animator.get() : nullptr;
    // The controller on the model's root, also when the manager has not taken it yet.
    if (!animator && enemyGO) animator = enemyGO->getComponent<wm::Animator>();
    if (animator) animator->setEnabled(false);
}

void EnemyCtrl::GamePause() {
    if (AnimatorMgr* anim = _animatorMgr.get(); anim && anim->animator) anim->SetSpeed(0);
}

// Sets the normal speed of 1 and does not restore an earlier value, so any other speed set before
// the pause is lost.
void EnemyCtrl::GameResume() {
    if (AnimatorMgr* anim = _animatorMgr.get(); anim && anim->animator) anim->SetSpeed(1);
}

void EnemyCtrl::UpdateFrame(float) {
    const wm::SceneObject* probe = groundCheckTF.get();
    // Without a ground probe the enemy is not moved at all, so gravity cannot pull it down without
    // a ground test to stop it.
    if (!enemyGO || !probe) return;
    isGround =
        wm::Physics::checkSphere(engine(), probe->transform().position(), groundCheckRadius, layerMask);
    // A full step of gravity every physics step, as the enemy has always fallen.
    const float dt = engine().clock().fixedDeltaTime;
    velocity.y = fallStep(velocity.y, isGround, gravity, dt).velocityY;
    // move takes a distance, hence the product with the step: a velocity of -5 and a step of 0.02
    // s give a move of -0.1.
    if (wm::CharacterController* controller = characterCtrl.get()) controller->move(velocity * dt);
}

} // namespace wendmoor
