#pragma once
/// LevelPlan: what a level template holds, seen from above — read off the template as the game
/// builds it (the same prefab, components and fields), flattened to ground positions in metres
/// (x right, z forward). The preview draws a plan; tests check one.

#include "platform/math/Math.h"

#include <optional>
#include <string>
#include <vector>

namespace wm {
class SceneObject;
}

namespace wendmoor::preview {

/// A point on the ground: x right, y forward (the world's z), metres.
using Ground = wm::Vec2;

struct RoadPoint {
    Ground centre{0, 0};
    /// Unit vector to the road's right.
    Ground right{1, 0};
    float distance = 0; ///< metres along the road
};

struct PlanItem {
    enum class Kind { Crystal, Pill, Barrel, Chest } kind;
    Ground at{0, 0};
    float radius = 0.3f; ///< of its trigger, metres
};

struct PlanGate {
    bool correct = true;
    /// Correct slots: the slot takes the first pick on a two-pick level.
    bool first = false;
    /// The element type the game would put in it for the plan's picks ("Fire").
    std::string elementType;
    Ground at{0, 0};
    Ground right{1, 0};
};

/// A flat obstacle with a footprint: its box's four corners on the ground.
struct PlanArea {
    enum class Kind { Wall, Hole, Trampoline, Landing } kind;
    std::vector<Ground> corners;
    /// Trampolines: the launch speed.
    float power = 0;
};

struct PlanWheel {
    Ground at{0, 0};
    float radius = 1;
    int riders = 0;
};

/// A barrel or rocket that comes down its own path at the runner.
struct PlanMover {
    enum class Kind { Barrel, Rocket } kind;
    /// Its path on the ground, in the order it travels.
    std::vector<Ground> path;
    /// Where its body waits before the runner comes near.
    Ground body{0, 0};
    /// The runner distance at which it starts, metres.
    float dis = 0;
};

struct LevelPlan {
    std::string name;
    std::vector<RoadPoint> road;
    float roadWidth = 4;
    float roadLength = 0;
    int lanes = 1;
    wm::Color roadColor{0.29f, 0.35f, 0.44f, 1};
    std::optional<Ground> start;
    /// The finish line across the road, and the duel stands.
    std::optional<Ground> finish;
    Ground finishRight{1, 0};
    float finishWidth = 4;
    float finishDistance = 0; ///< metres along the road
    std::optional<Ground> playerStand, enemyStand;
    std::vector<PlanItem> items;
    std::vector<PlanGate> gates;
    std::vector<PlanArea> areas;
    std::vector<PlanWheel> wheels;
    std::vector<PlanMover> movers;
    /// The element types the gates were filled with: the picks, then the wrong element.
    std::vector<std::string> picks;
    std::string wrongElement;
    int correctSlots = 0;
};

/// The picks a plan shows: element ids of the element table.
struct PlanPicks {
    std::vector<std::string> picks;
    std::string wrong;
};

/// The picks for a template: the element the game fixes for level n (`Level_<n>`, levels 1 and
/// 2), else as many of the first elements of the element table as the level table asks for
/// (any other template one); the wrong element is the first one that may be wrong. The game draws the wrong
/// one at random; the preview needs the same picture every time.
PlanPicks defaultPicks(const std::string& templateKey);

/// Reads an instantiated template. `picks` fills the slots as the level builder would.
LevelPlan readPlan(const wm::SceneObject& root, const std::string& name, const PlanPicks& picks);

} // namespace wendmoor::preview
