#pragma once
/// GameDataMgr: the shared state of the level being played. Road objects, the player and the
/// enemy write values; the HUD, the body slots and the player listen to the change events.
/// A plain singleton, so it outlives every reload of the main scene. Fields keep the order in
/// which the run state has always listed them; the three properties wrap the private fields.

#include "core/GameStage.h"
#include "core/PlayerMoveType.h"
#include "core/SingletonBase.h"
#include "platform/render/Material.h"
#include "platform/scene/Event.h"

#include <map>
#include <memory>
#include <string>

namespace wendmoor {

class GameDataMgr : public SingletonBase<GameDataMgr> {
public:
    GameDataMgr() = default;

    GameStage gameStage = GameStage::Loading;

    wm::Event<float> playerSpeedChangeHandler;

private:
    float _playerSpeed = 0;

public:
    /// Forward speed (units per second).
    float playerSpeed() const { return _playerSpeed; }
    /// Ignores a negative value; otherwise stores it and raises playerSpeedChangeHandler.
    void playerSpeed(float value);

    wm::Event<int> playerLvChangeHandler;

private:
    int _playerLvNum = 0;

public:
    /// Power level collected on the road.
    int playerLvNum() const { return _playerLvNum; }
    /// Ignores a negative value (no event); otherwise stores it and raises playerLvChangeHandler.
    /// No upper clamp: listeners compare with playerLvMaxNum.
    void playerLvNum(int value);

    /// Power ceiling of the level.
    int playerLvMaxNum = 0;
    /// (current, max) health of the player, raised by the player controller.
    wm::Event<int, int> playerHpChangeHandler;
    /// (current, max) health of the enemy, raised by the enemy.
    wm::Event<int, int> enemyHpChangeHandler;
    /// Damage per blow, raised when it is (re)computed.
    wm::Event<int> curPlayerAttackNumChangeHandler;

    wm::Event<int> curLvPlayerAttackCountChangeHandler;

private:
    int _curLvPlayerAttackCount = 0;

public:
    /// Blows the player has landed in this level.
    int curLvPlayerAttackCount() const { return _curLvPlayerAttackCount; }
    /// Stores any value and raises curLvPlayerAttackCountChangeHandler, even when unchanged.
    void curLvPlayerAttackCount(int value);

    /// Jewels earned in this level.
    int curLvJewelCount = 0;
    /// Element id in focus on the home panel ("" when none).
    std::string curLvElementID;
    /// Number of elements to pick for this level.
    int elementNum = 0;
    /// The level's wrong element id ("" when none).
    std::string curLvIncorrectElementID;
    /// While true the damage factor gains 0.2.
    bool GetAdditionalPower = false;
    PlayerMoveType playerMoveType = PlayerMoveType::Run;
    /// Damage of one enemy blow.
    int enemyAttackNum = 0;
    /// Hit tallies of the first and second picked element.
    float Element1 = 0;
    float Element2 = 0;
    /// Element skin materials by material name; the first material loaded for a name stays.
    std::map<std::string, std::shared_ptr<const wm::Material>> _elementMaterials;

    /// Before every reload: power level, blows and level jewels to 0, running, no extra power.
    /// Raises no event and leaves the stage, speed, ceiling, element ids, tallies and materials.
    void Reset();
};

} // namespace wendmoor
