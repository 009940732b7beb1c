/*
 * Carries the player's character through a level, from model creation to the end of the duel. Init
 * subscribes to the run state and schedules CreateHero, which puts a model under the road follower
 * and hands it to InitHero for animation, camera and movement. During the run, speed events drive
 * the follower and level events change the skin and store growth values. BeginFight and
 * PlayerReborn later turn those stored values into the damage per blow. The model, its camera
 * target and the components on it are replaced together, so methods look them up through
 * references that may be empty.
 */
#include "player/PlayerCtrl.h"

#include "camera/CameraMgr.h"
#include "core/GameDataMgr.h"
#include "core/StageCalls.h"
#include "data/CharData.h"
#include "data/ElementData.h"
#include "data/GameConfigData.h"
#include "data/LevelData.h"
#include "data/PlayerData.h"
#include "data/ResourcesMgr.h"
#include "platform/log/Log.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineFollower.h"
#include "player/AnimatorMgr.h"
#include "player/CharSlotCtrl.h"
#include "player/JoyMove.h"
#include "player/PlayerInput.h"
#include "player/PlayerMovementCtrl.h"
#include "player/PlayerRules.h"
#include "track/FinishLineCtrl.h"
#include "track/RoadCtrl.h"
#include "track/TrackRules.h"

namespace wendmoor {

namespace {
// Starting and stopping the routine use the same key; with different ones a repeated death would
// not stop the earlier sequence.
constexpr const char* kDeathSequence = "DeathSequence";

/// The first skinned mesh renderer below the model's child `name`, or nullptr.
wm::SkinnedMeshRenderer* skinBelow(wm::SceneObject& model, const char* name) {
    wm::Transform* child = model.transform().find(name);
    // A missing child gives nullptr, which ApplySkin reports and PlayerLvChange skips.
    return child ? child->object().getComponentInChildren<wm::SkinnedMeshRenderer>(true) : nullptr;
}

// The joystick handler and the touch input each have their own gate, so closing only one would
// leave the other open to taps.
void closeInputGates(const wm::Ref<JoyMove>& joyMove) {
    if (JoyMove* joy = joyMove.get()) joy->canMove = false;
    PlayerInput::Instance().canMove = false;
}
} // namespace

PlayerCtrl* PlayerCtrl::Instance = nullptr;

void PlayerCtrl::awake() {
    Instance = this;
}

void PlayerCtrl::onDestroy() {
    Unsubscribe();
    // The check keeps a late destruction of an old component from clearing the Instance of a newer
    // one.
    if (Instance == this) Instance = nullptr;
}

// Resetting the tokens to 0 marks them as released, so this can run again from Init, GameStart's
// early removal or onDestroy without reusing an old token.
void PlayerCtrl::Unsubscribe() {
    GameDataMgr& run = GameDataMgr::Instance();
    run.playerSpeedChangeHandler.remove(_speedToken);
    run.playerLvChangeHandler.remove(_lvToken);
    PlayerData::Instance().SelectCharIdChange.remove(_selectToken);
    _speedToken = _lvToken = _selectToken = 0;
}

void PlayerCtrl::Init() {
    if (JoyMove* joy = joyMove.get()) joy->Init();
    _selectHeroId = PlayerData::Instance().curCharId();
    // The hero comes well after SetPlayerSF has parked the follower, so it is attached to a holder
    // already standing at the start. CreateHero reads _selectHeroId when it runs, so a character
    // chosen within this second is the one created.
    invoke("CreateHero", 1.0f, [this] { CreateHero(); });
    InitFightData();

    Unsubscribe(); // a second Init must not double the listeners
    GameDataMgr& run = GameDataMgr::Instance();
    _speedToken = run.playerSpeedChangeHandler.add([this](float speed) { PlayerSpeedChange(speed); });
    _lvToken = run.playerLvChangeHandler.add([this](int n) { PlayerLvChange(n); });
    _selectToken = PlayerData::Instance().SelectCharIdChange.add(
        [this](const std::string& id) { SelectPlayerIdChange(id); });

    if (wm::SplineFollower* follower = playerSF.get()) {
        // Without a road controller the follower gets a null spline instead of keeping the one
        // from before.
        follower->setSpline(RoadCtrl::Instance ? RoadCtrl::Instance->levelMainSC.get() : nullptr);
        follower->follow = true;
    }
    invoke("SetPlayerSF", 0.05f, [this] { SetPlayerSF(); });
}

// Takes the level and skill levels as they are now and refills health to the maximum. BeginFight
// calls it again, so progress made since Init counts in the duel.
void PlayerCtrl::InitFightData() {
    const GameConfigData& config = GameConfigData::Instance();
    PlayerData& progress = PlayerData::Instance();
    const FightNumbers numbers =
        fightNumbers(config.enemyOriAttackNum, config.playerOriMaxHp, config.playerOriAttackNum,
                     progress.curGameLv(), progress.hpSkillLv(), progress.damageSkillLv());
    GameDataMgr::Instance().enemyAttackNum = numbers.enemyAttackNum;
    _enemyAttackNum = numbers.enemyAttackNum;
    _playerHpSkillLv = progress.hpSkillLv();
    _playerAttackSkillLv = progress.damageSkillLv();
    _playerHp = _playerMaxHp = numbers.playerMaxHp;
    _playerAttackNum = numbers.playerAttackNum;
}

void PlayerCtrl::SetPlayerSF() {
    if (wm::SplineFollower* follower = playerSF.get()) {
        // Following is switched off before the restart so that the follower stays where restart
        // puts it; GameStart switches it on again.
        follower->follow = false;
        follower->restart(0.01f);
    }
}

void PlayerCtrl::SelectPlayerIdChange(const std::string& selectMonsterId) {
    _selectHeroId = selectMonsterId;
    CreateHero();
}

// Replaces the model and its camera target. Both references are cleared before loading, so a
// failed load leaves them empty rather than pointing at the old hero, and the methods that use
// them return early or skip their work.
void PlayerCtrl::CreateHero() {
    wm::SplineFollower* follower = playerSF.get();
    if (!follower) {
        wm::log::error("PlayerCtrl: no road follower to carry the hero");
        return;
    }
    if (wm::SceneObject* old = charGO.get()) ResourcesMgr::Instance().RecycleMonsterModel(old);
    // The previous model's camera target goes with it.
    if (wm::SceneObject* oldTarget = Follwer.get()) engine().destroy(*oldTarget);
    charGO.reset();
    Follwer.reset();

    wm::SceneObject* model =
        ResourcesMgr::Instance().LoadCharModel(CharData::Instance().GetPrefabName(_selectHeroId));
    if (!model) return;
    charGO = model;
    wm::Transform& holder = follower->transform();
    wm::Transform& t = model->transform();
    t.setParent(&holder, false);
    t.setLocalPosition(wm::Vec3{0, 0, 0});

    // The stage has to be read before InitHero, which sets it to Preparing; afterwards the yaw
    // could no longer depend on Loading or Finish.
    const GameStage stage = GameDataMgr::Instance().gameStage;
    const float yaw = heroModelYaw(PlayerData::Instance().curGameLv(), stage == GameStage::Loading,
                                   stage == GameStage::Finish);
    t.setLocalEulerAngles(wm::Vec3{0, yaw, 0});

    wm::Transform* pelvis = t.find("Bip001/Bip001 Pelvis");
    // Kept for PlayerReborn, which moves the pelvis back after the ragdoll; a model without this
    // bone leaves the reference empty.
    _Bip001 = pelvis ? &pelvis->object() : nullptr;

    if (RoadCtrl::Instance) {
        if (const wm::SceneObject* start = RoadCtrl::Instance->StartPointTF.get()) {
            const wm::Vec3 p = t.position();
            // Only the height comes from the start point; x and z stay those of the follower.
            t.setPosition(wm::Vec3{p.x, start->transform().position().y, p.z});
        }
    }

    // The target is a sibling of the model, not its child, so turning or leaning the model does
    // not swing the camera. Its local position is copied after the height correction, because
    // lateUpdate keeps this y from then on.
    wm::SceneObject& target = engine().createObject("Follwer", &holder.object());
    target.transform().setLocalPosition(t.localPosition());
    Follwer = &target;
    InitHero(_selectHeroId);
}

void PlayerCtrl::InitHero(const std::string& /*id*/) {
    // Dereferenced without a check: CreateHero, the only caller, has just set charGO to a loaded
    // model.
    wm::SceneObject& model = *charGO;
    curAnimatorMgr = model.getComponentInChildren<AnimatorMgr>(true);
    if (AnimatorMgr* animator = curAnimatorMgr.get()) animator->Init();

    CameraMgr& camera = CameraMgr::Instance();
    camera.playerTF = Follwer.get();
    camera.SetTargets(Follwer.get(), &model);
    camera.SetShow();

    if (wm::Transform* hair = model.transform().find("Char_02")) {
        _charHairGO = &hair->object();
        // PlayerLvChange may hide the hair during a run, so it is switched on again for the new
        // hero.
        hair->object().setActive(true);
    } else {
        _charHairGO.reset();
    }

    if (PlayerMovementCtrl::Instance) PlayerMovementCtrl::Instance->Init();

    PlayerData& progress = PlayerData::Instance();
    const int lv = progress.curGameLv();
    if (const std::optional<std::string> pick = fixedPickForLevel(lv)) {
        const std::vector<std::string> picks{*pick};
        // The pick is stored before the skin is applied, because PlayerLvChange later takes the
        // number of picks from PlayerData. Levels without a fixed pick are not dressed here and
        // need a separate SetElementSkin call.
        progress.Elementstr(picks);
        SetElementSkin(picks);
    }
    GameDataMgr::Instance().gameStage = GameStage::Preparing;
}

// Needs a loaded model and at least one pick. The first pick also becomes the element that
// PlayerLvChange passes to the growth rules, so the order of the ids matters.
void PlayerCtrl::SetElementSkin(const std::vector<std::string>& ElementId) {
    wm::SceneObject* model = charGO.get();
    if (!model) return;
    if (ElementId.empty()) {
        wm::log::error("PlayerCtrl: no element picked for the skin");
        return;
    }
    curElementSkinSMR = skinBelow(*model, "ElementSkin");
    curElementSkinSMRPro = skinBelow(*model, "ElementSkinPro");
    const std::string level = fmt::format("{}", PlayerData::Instance().curGameLv());
    const bool doubleLevel = isDoubleElementLevel(LevelData::Instance().GetEnemyElementNum(level));

    _curLvElementID = ElementId[0];
    ApplySkin(curElementSkinSMR.get(), _curLvElementID);
    if (doubleLevel) {
        // With a single pick on a double level, the first skin is still applied and the second
        // renderer keeps its materials.
        if (ElementId.size() < 2) {
            wm::log::error("PlayerCtrl: level {} has two elements but only one was picked", level);
        } else {
            _curLvElementID1 = ElementId[1];
            ApplySkin(curElementSkinSMRPro.get(), _curLvElementID1);
        }
    }

    // The level-ups set the skins' control values on each renderer's own materials: made now,
    // at load, not at the first level-up of the run.
    for (wm::SkinnedMeshRenderer* skin : {curElementSkinSMR.get(), curElementSkinSMRPro.get()}) {
        for (std::size_t i = 0; skin && i < skin->materialCount(); ++i)
            skin->material(i);
    }

    // The list still refers to the slots of the previous dressing, possibly on a model that has
    // been replaced.
    charSlotCtrlList.clear();
    for (CharSlotCtrl* slot : model->getComponentsInChildren<CharSlotCtrl>(true)) {
        charSlotCtrlList.emplace_back(slot);
        slot->Init(_curLvElementID);
    }
}

void PlayerCtrl::ApplySkin(wm::SkinnedMeshRenderer* renderer, const std::string& elementId) {
    if (!renderer) {
        wm::log::error("PlayerCtrl: the model has no skin renderer for element {}", elementId);
        return;
    }
    const std::string name = elementSkinMaterialName(ElementData::Instance().GetElementType(elementId));
    const auto& materials = GameDataMgr::Instance()._elementMaterials;
    const auto found = materials.find(name);
    if (found == materials.end()) wm::log::error("{}: not among the element skin materials", name);
    // The new list has as many entries as the renderer has materials, but at least one, and only
    // entry 0 is filled: a renderer with three materials gets the skin and two nulls. An unknown
    // material name puts null in entry 0 too.
    std::vector<std::shared_ptr<const wm::Material>> skin(
        std::max<std::size_t>(renderer->materialCount(), 1));
    skin[0] = found == materials.end() ? nullptr : found->second;
    renderer->setSharedMaterials(std::move(skin));
    // Set after the swap so that the value lands on the new materials and not on those just
    // replaced.
    renderer->setFloat("_Control", kPlayerSkinControlOnApply);
}

void PlayerCtrl::PlayerSpeedChange(float playerSpeed) {
    // A speed that arrives during a pause is dropped, not queued; GameResume publishes the speed
    // saved by GamePause instead.
    if (_isGamePause) return;
    if (wm::SplineFollower* follower = playerSF.get()) follower->followSpeed = playerSpeed;
}

// Turns the new level into display values and keeps them, since InitPlayerAttackNum reads the
// level and the effect value from here. The ceiling in _playerLvMaxNum is 0 until GameStart first
// copies it.
void PlayerCtrl::PlayerLvChange(int playLvNum) {
    const GameDataMgr& run = GameDataMgr::Instance();
    GrowthInput in;
    in.playerLvNum = playLvNum;
    in.playerLvMaxNum = _playerLvMaxNum;
    in.element1 = run.Element1;
    in.element2 = run.Element2;
    in.pickCount = static_cast<int>(PlayerData::Instance().Elementstr().size());
    in.firstPickId = _curLvElementID;
    const GrowthDisplay display = growthDisplay(in);

    _playerLvNum = playLvNum;
    _effectControlValue = display.effectControlValue;
    _Control1 = display.control1;
    _Control2 = display.control2;
    if (display.hideHair) {
        if (wm::SceneObject* hair = _charHairGO.get()) hair->setActive(false);
    }
    if (PlayerMovementCtrl* movement = PlayerMovementCtrl::Instance) {
        // With neither switch requested, the current way of moving is left as it is.
        if (display.moveSwitch == GrowthMoveSwitch::Fly) movement->Fly();
        if (display.moveSwitch == GrowthMoveSwitch::HardRun) movement->HardRun();
    }
    if (wm::SkinnedMeshRenderer* skin = curElementSkinSMR.get()) skin->setFloat("_Control", _Control1);
    if (wm::SkinnedMeshRenderer* skin = curElementSkinSMRPro.get()) skin->setFloat("_Control", _Control2);
}

void PlayerCtrl::GameStart() {
    if (wm::SplineFollower* follower = playerSF.get()) follower->follow = true;
    if (AnimatorMgr* animator = curAnimatorMgr.get()) animator->StartRunning();
    // A copy, so a ceiling changed in the run state after this point does not reach the growth,
    // the damage or the revival until the next GameStart.
    _playerLvMaxNum = GameDataMgr::Instance().playerLvMaxNum;
    PlayerData::Instance().SelectCharIdChange.remove(_selectToken);
    _selectToken = 0;
}

void PlayerCtrl::GamePause() {
    _isGamePause = true;
    if (wm::SplineFollower* follower = playerSF.get()) {
        // The speed is saved before it is overwritten with 0. The follower is written directly, so
        // the run state is not told of the stop.
        _gamePauseRunSpeed = follower->followSpeed;
        follower->followSpeed = 0;
    }
    if (AnimatorMgr* animator = curAnimatorMgr.get()) animator->SetSpeed(0);
}

void PlayerCtrl::GameResume() {
    // The flag goes down before the speed is published: PlayerSpeedChange ignores speeds while it
    // is set, and the follower would stay at 0.
    _isGamePause = false;
    GameDataMgr::Instance().playerSpeed(_gamePauseRunSpeed);
    if (AnimatorMgr* animator = curAnimatorMgr.get()) animator->SetSpeed(1);
}

void PlayerCtrl::RotatePlayer(wm::Vec3 r) {
    if (wm::SceneObject* model = charGO.get())
        engine().tweens().localRotateTo(model->transform(), r, 1.5f, wm::RotateMode::Fast);
}

void PlayerCtrl::lateUpdate() {
    wm::SceneObject* model = charGO.get();
    wm::SceneObject* target = Follwer.get();
    if (!model || !target) return;
    const bool canMove = PlayerInput::Instance().canMove;
    wm::Transform& t = target->transform();
    t.setLocalPosition(cameraTargetLocal(model->transform().localPosition(), t.localPosition().y, canMove));
    // The identity rotation keeps the target aligned with the follower, whatever the model's own
    // turn.
    t.setLocalRotation(wm::Quat{1, 0, 0, 0});
}

// Health is refilled and shown first. The walk then runs in tween callbacks, while the damage is
// computed at once, even when there is no stand to walk to.
void PlayerCtrl::BeginFight() {
    InitFightData();
    GameDataMgr::Instance().playerHpChangeHandler.raise(_playerHp, _playerMaxHp);

    wm::SceneObject* model = charGO.get();
    const FinishLineCtrl* finish = RoadCtrl::Instance ? RoadCtrl::Instance->finishLineCtrl.get() : nullptr;
    const wm::SceneObject* stand = finish ? finish->playerPositionTF.get() : nullptr;
    if (model && stand) {
        const wm::Vec3 p = stand->transform().position();
        wm::TweenService& tweens = engine().tweens();
        // The callbacks hold references and test them, because the component or the model may be
        // gone by the time a tween starts or ends.
        wm::Ref<PlayerCtrl> self(this);
        wm::Ref<wm::SceneObject> walker(model);
        tweens.moveX(model->transform(), p.x, 1.2f)
            .onStart([self, walker, p, &tweens] {
                PlayerCtrl* me = self.get();
                wm::SceneObject* m = walker.get();
                if (!me || !m) return;
                closeInputGates(me->joyMove);
                CameraMgr& camera = CameraMgr::Instance();
                // The camera's first target changes from the helper object to the model itself, as
                // the walk leaves the centre line that lateUpdate keeps the helper on; the look-at
                // target stays.
                camera.SetTargets(m, camera.lookAtTarget);
                if (PlayerMovementCtrl::Instance) PlayerMovementCtrl::Instance->playerSpeed = 0;
                // The z move starts with the x move and lasts 1.3 s against 1.2 s, so the running
                // animation and the follower stop about 0.1 s before the hero reaches its stand.
                tweens.moveZ(m->transform(), p.z, 1.3f);
            })
            .onComplete([self] {
                PlayerCtrl* me = self.get();
                if (!me) return;
                me->StopRunningAnim();
                if (wm::SplineFollower* follower = me->playerSF.get()) follower->follow = false;
            });
    } else {
        wm::log::error("PlayerCtrl: no duel stand to walk to");
    }
    // Must follow InitFightData, which sets the base damage and skill level used here.
    InitPlayerAttackNum();
}

// Combines the duel numbers with the growth last stored by PlayerLvChange. The previous result
// goes in as an input as well, and the new one is announced to listeners.
void PlayerCtrl::InitPlayerAttackNum() {
    const GameDataMgr& run = GameDataMgr::Instance();
    AttackInput in;
    in.playerAttackNum = _playerAttackNum;
    in.damageSkillLv = _playerAttackSkillLv;
    in.effectControlValue = _effectControlValue;
    in.playerLvNum = _playerLvNum;
    in.playerLvMaxNum = _playerLvMaxNum;
    in.getAdditionalPower = run.GetAdditionalPower;
    in.curPlayerAttackNum = _curPlayerAttackNum;
    _curPlayerAttackNum = playerAttackNumFor(in);
    GameDataMgr::Instance().curPlayerAttackNumChangeHandler.raise(_curPlayerAttackNum);
}

void PlayerCtrl::StopRunningAnim() {
    AnimatorMgr* animator = curAnimatorMgr.get();
    if (!animator) return;
    animator->SetSpeed(0);
    animator->StopRunning();
    // The animator ends at speed 1 whatever its speed was before.
    animator->SetSpeed(1);
}

void PlayerCtrl::PlayerBeHit() {
    if (AnimatorMgr* animator = curAnimatorMgr.get()) animator->BeHit();
    // A hit ends the player's own attack; otherwise startAttack would keep dropping taps until
    // that attack was marked finished.
    if (PlayerMovementCtrl::Instance) PlayerMovementCtrl::Instance->isAttackFinish = true;
    const HitResult hit = playerBeHit(_playerHp, _enemyAttackNum);
    // Death is reported before the new health is stored and announced, so code called from here
    // still reads the old value from playerHp().
    if (hit.dead) {
        if (playerDeadCall) {
            playerDeadCall();
        } else if (StageCalls::Instance) {
            StageCalls::Instance->PlayerDead();
        }
    }
    _playerHp = hit.hp;
    GameDataMgr::Instance().playerHpChangeHandler.raise(_playerHp, _playerMaxHp);
}

void PlayerCtrl::PlayerDead() {
    // Stopping the running sequence first leaves only one wait pending when death is reported
    // twice.
    stopRoutine(kDeathSequence);
    startRoutine(kDeathSequence, DeathSequence());
}

wm::Routine PlayerCtrl::DeathSequence() {
    closeInputGates(joyMove);
    if (PlayerMovementCtrl* movement = PlayerMovementCtrl::Instance) {
        movement->EnableRagdoll();
        // The speed now ramps down step by step, and the follower keeps carrying the body during
        // the wait below.
        movement->isSpeedUp = false;
    }
    co_await wm::waitSeconds(0.2);
    if (wm::SplineFollower* follower = playerSF.get()) follower->follow = false;
}

void PlayerCtrl::PlayerJump(float power) {
    // Replaces the vertical velocity instead of adding to it, so the same power gives the same
    // jump whether the player was rising or falling. fallStep clears only negative velocities on
    // the ground, so a positive power is kept.
    if (PlayerMovementCtrl::Instance) PlayerMovementCtrl::Instance->velocity.y = power;
}

// Undoes the ragdoll, then restores the duel numbers. The pelvis is moved back before the ragdoll
// is switched off. The damage comes last because it reads the level and growth values that
// PlayerLvChange stores, and the level is raised to the ceiling just before.
void PlayerCtrl::PlayerReborn() {
    if (wm::SceneObject* pelvis = _Bip001.get()) pelvis->transform().setLocalPosition(wm::Vec3{0, 0, 0});
    if (PlayerMovementCtrl::Instance) PlayerMovementCtrl::Instance->DisableRagdoll();
    _playerHp = _playerMaxHp;
    GameDataMgr::Instance().playerHpChangeHandler.raise(_playerHp, _playerMaxHp);
    GameDataMgr::Instance().playerLvNum(_playerLvMaxNum);
    InitPlayerAttackNum();
}

void PlayerCtrl::PlayerVictory() {
    if (PlayerMovementCtrl::Instance) PlayerMovementCtrl::Instance->Victory();
}

} // namespace wendmoor
