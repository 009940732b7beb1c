/*
 * Holds the setters that store a run value and then raise its event; storing comes first, so a
 * listener that reads the getter already sees the new value.
 */
#include "core/GameDataMgr.h"

namespace wendmoor {

void GameDataMgr::playerSpeed(float value) {
    if (value < 0) return;
    _playerSpeed = value;
    playerSpeedChangeHandler(value);
}

void GameDataMgr::playerLvNum(int value) {
    if (value < 0) return;
    _playerLvNum = value;
    playerLvChangeHandler(value);
}

void GameDataMgr::curLvPlayerAttackCount(int value) {
    _curLvPlayerAttackCount = value;
    curLvPlayerAttackCountChangeHandler(value);
}

void GameDataMgr::Reset() {
    // Written straight to the field, because the setter would raise its event.
    _playerLvNum = 0;
    _curLvPlayerAttackCount = 0;
    curLvJewelCount = 0;
    playerMoveType = PlayerMoveType::Run;
    GetAdditionalPower = false;
}

} // namespace wendmoor
