#pragma once
/// GameConfigData: the tuning numbers of movement and the duel, read from the built-in
/// resource "Config/GameConfigData" on first use. Read-only data.

namespace wendmoor {

class GameConfigData {
public:
    static constexpr const char* kPath = "Config/GameConfigData";

    /// The loaded numbers (the defaults below when the resource is missing or does not map,
    /// with the problem logged).
    static GameConfigData& Instance();
    /// Forgets the kept numbers; the next Instance() loads them again.
    static void Release();

    /// Ceiling of the player's forward speed, units per second.
    float playerMaxSpeed = 8.0f;
    /// Carried in the asset; nothing reads it.
    float playerAttackInterval = 0.25f;
    /// Base damage of a player blow.
    int playerOriAttackNum = 11;
    /// Base damage of an enemy blow; the level number is added.
    int enemyOriAttackNum = 11;
    /// Base player health; 15 per health upgrade level is added.
    int playerOriMaxHp = 100;
    /// Base enemy health.
    int enemyOriMaxHp = 100;
    /// Seconds of the revive countdown.
    int maxCountDownTime = 5;
    /// Speed gained or lost per frame.
    float moveAcc = 0.05f;
    /// Divisor of the drag distance in steering.
    float _MoveNum = 2.0f;
    /// Lean angle in degrees per unit of sideways speed.
    float _Moveturn = 5.0f;

    template <class Self, class V> static void mapFields(Self& self, V& v) {
        v("playerMaxSpeed", self.playerMaxSpeed);
        v("playerAttackInterval", self.playerAttackInterval);
        v("playerOriAttackNum", self.playerOriAttackNum);
        v("enemyOriAttackNum", self.enemyOriAttackNum);
        v("playerOriMaxHp", self.playerOriMaxHp);
        v("enemyOriMaxHp", self.enemyOriMaxHp);
        v("maxCountDownTime", self.maxCountDownTime);
        v("moveAcc", self.moveAcc);
        v("_MoveNum", self._MoveNum);
        v("_Moveturn", self._Moveturn);
    }
};

} // namespace wendmoor
