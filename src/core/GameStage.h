#pragma once

namespace wendmoor {

/// The stage of the run. Stored as its integer value; `None` is never assigned.
enum class GameStage : int {
    Loading = 0,
    Preparing = 1,
    Running = 2,
    Fighting = 3,
    Finish = 4,
    None = 5,
};

} // namespace wendmoor
