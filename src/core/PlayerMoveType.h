#pragma once

namespace wendmoor {

/// The character's locomotion mode; obstacles treat a flying character differently.
enum class PlayerMoveType : int {
    Run = 0,
    Fly = 1,
    HardRun = 2,
};

} // namespace wendmoor
