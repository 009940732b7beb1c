/*
 * Turns one finger into commands each frame: a touch that begins off the UI goes through the tap
 * rules of the current stage, and on the run the finger's drag goes through dragStep to the
 * movement controller. The drag state stays in the fields between frames, is handed to dragStep
 * whole and is written back whole.
 */
#include "player/PlayerInput.h"

#include "core/GameDataMgr.h"
#include "core/StageCalls.h"
#include "data/GameConfigData.h"
#include "data/PlayerData.h"
#include "platform/ui/EventSystem.h"
#include "player/MovementRules.h"
#include "player/PlayerMovementCtrl.h"

namespace wendmoor {

void PlayerInput::Init() {
    canMove = PlayerData::Instance().curGameLv() < 3;
    isMove = false;
}

void PlayerInput::UpdataFram(float time) {
    if (IsStop) return;
    const wm::Input& input = engine().input();
    if (input.touchCount() == 1) {
        const wm::Touch& touch = input.touches().front();
        if (touch.phase == wm::TouchPhase::Began &&
            !wm::EventSystem::isPointerOverGameObject(engine(), touch.fingerId))
            Press();
    }
    // Stage and flags are read after the press, so a tap whose GameStart switches the stage to
    // Running can already steer in this frame.
    if (GameDataMgr::Instance().gameStage == GameStage::Running && canMove && !IsStop) Move(time);
}

void PlayerInput::TapRules(bool canStartRun, std::string_view startLog) {
    PlayerMovementCtrl* movement = PlayerMovementCtrl::Instance;
    switch (GameDataMgr::Instance().gameStage) {
    case GameStage::Fighting:
        if (movement) movement->Attack();
        break;
    case GameStage::Running:
        if (movement) movement->isSpeedUp = true;
        break;
    case GameStage::Preparing:
        if (!canStartRun) break;
        if (!startLog.empty()) wm::log::debug("{}", startLog);
        if (StageCalls::Instance) StageCalls::Instance->GameStart();
        // The instance is read afresh, since GameStart runs in between and the pointer taken at
        // the top could be out of date.
        if (PlayerMovementCtrl::Instance) PlayerMovementCtrl::Instance->isSpeedUp = true;
        break;
    default:
        break;
    }
}

void PlayerInput::Press() {
    TapRules(canMove);
}

void PlayerInput::Move(float time) {
    const wm::Input& input = engine().input();
    // With no finger or several, dragStep still runs and gets the true count; phase and position
    // are then mere fillers.
    const wm::Touch* touch = input.touchCount() == 1 ? &input.touches().front() : nullptr;
    const DragState before{startPosi, endPosi, dir, isMove};
    const DragStep step =
        dragStep(before, input.touchCount(), touch ? touch->phase : wm::TouchPhase::Stationary,
                 touch ? touch->position : wm::Vec2{0, 0}, GameConfigData::Instance()._MoveNum);
    startPosi = step.state.startPosi;
    endPosi = step.state.endPosi;
    dir = step.state.dir;
    isMove = step.state.isMove;
    if (step.move && PlayerMovementCtrl::Instance) PlayerMovementCtrl::Instance->Move(step.v, time);
}

} // namespace wendmoor
