#pragma once
/// ObstacleHit: one event for every obstacle that cost the runner power, launched it or ended
/// its run. The simulator counts these as the run's obstacle hits.

#include "platform/scene/Event.h"

#include <string>

namespace wendmoor {

class ObstacleHit {
public:
    /// Raised with the obstacle's type name: "RocketCtrl" (an explosion against the runner),
    /// "Trampoline" (a launch) and "ChunkCtrl" (a wall that ended the run). A flyer passing
    /// an obstacle it is exempt from raises nothing.
    static inline wm::Event<const std::string&> obstacleHit;

    static void raise(const std::string& obstacleType) { obstacleHit.raise(obstacleType); }
};

} // namespace wendmoor
