/*
 * Reduces a level's scene tree to a flat plan seen from above: road, start and finish, items,
 * gates, areas, wheels and movers. readPlan runs one reader after another over the same root, and
 * each adds its part to a shared LevelPlan, leaving the plan's own defaults where a component is
 * absent. Positions and directions lose their height through ground and groundDirection. The
 * elements shown at the gates come from a PlanPicks, which defaultPicks can derive from the
 * level's key and the element tables.
 */
#include "LevelPlan.h"

#include "data/ElementData.h"
#include "data/LevelData.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/spline/RoadMesh.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineFollower.h"
#include "track/CorrectElementSlotCtrl.h"
#include "track/FinishLineCtrl.h"
#include "track/IncorrectElementSlotCtrl.h"
#include "track/Pickups.h"
#include "track/TrackRules.h"
#include "track/obstacles/Barrel.h"
#include "track/obstacles/ChunkCtrl.h"
#include "track/obstacles/JumpTrigger.h"
#include "track/obstacles/Rocket.h"
#include "track/obstacles/Roulette.h"
#include "track/obstacles/Trampoline.h"
#include "track/obstacles/TrapHoleCtrl.h"

#include <algorithm>
#include <charconv>

namespace wendmoor::preview {

namespace {

/// Metres between two road points of the plan.
constexpr float kRoadStep = 1.0f;
/// A wall more than this far below the road is the rubble of a pit, shown by its hole.
constexpr float kBelowRoad = 1.0f;

// The plan's second coordinate is world z; height is dropped.
Ground ground(const wm::Vec3& p) {
    return {p.x, p.z};
}

// A vector that points straight up or down has no direction on the ground, so it gives (1, 0)
// instead of a division by nearly zero.
Ground groundDirection(const wm::Vec3& v) {
    const Ground g{v.x, v.z};
    const float length = glm::length(g);
    return length > wm::kEpsilon ? g / length : Ground{1, 0};
}

// The search starts at the parent, so a T on the object itself does not count.
template <class T> bool below(const wm::SceneObject& object) {
    for (const wm::Transform* t = object.transform().parent(); t; t = t->parent())
        if (t->object().getComponent<T>()) return true;
    return false;
}

/// A box collider's footprint: the four bottom corners of its box through the object's pose.
std::vector<Ground> boxFootprint(const wm::BoxCollider& box) {
    const wm::Transform& t = box.object().transform();
    const wm::Vec3 half = box.size() * 0.5f;
    std::vector<Ground> corners;
    // The corners go round the box, so joining them in order gives an outline that does not cross
    // itself. Going through the pose one by one, they keep the object's turn and scale.
    for (const wm::Vec2 c : {wm::Vec2{-1, -1}, wm::Vec2{1, -1}, wm::Vec2{1, 1}, wm::Vec2{-1, 1}})
        corners.push_back(ground(t.transformPoint(box.center() + wm::Vec3(c.x * half.x, 0, c.y * half.z))));
    return corners;
}

/// A drawn object's footprint: its mesh's box through the object's pose.
std::vector<Ground> meshFootprint(const wm::Renderer& renderer) {
    const std::shared_ptr<const wm::Mesh>& mesh = renderer.mesh();
    // An empty result tells readAreas to fall back to the wall's collider.
    if (!mesh || mesh->bounds.empty) return {};
    const wm::Transform& t = renderer.object().transform();
    const wm::Bounds& b = mesh->bounds;
    std::vector<Ground> corners;
    for (const wm::Vec2 c : {wm::Vec2{0, 0}, wm::Vec2{1, 0}, wm::Vec2{1, 1}, wm::Vec2{0, 1}})
        corners.push_back(
            ground(t.transformPoint({c.x ? b.max.x : b.min.x, b.min.y, c.y ? b.max.z : b.min.z})));
    return corners;
}

// The sphere grows by its largest scale: radius 0.5 under scale (1, 2, 1) gives 1. A box gives
// half its longer ground side, so 2 by 4 metres gives 2. A sphere wins when an object has both.
float triggerRadius(const wm::SceneObject& object) {
    if (const auto* sphere = object.getComponent<wm::SphereCollider>()) {
        const wm::Vec3 scale = object.transform().lossyScale();
        return sphere->radius() * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    }
    if (const auto* box = object.getComponent<wm::BoxCollider>()) {
        const wm::Vec3 size = box->size() * object.transform().lossyScale();
        return std::max(std::abs(size.x), std::abs(size.z)) / 2;
    }
    // Without either collider the item still gets a size, so it can be shown.
    return 0.3f;
}

void readRoad(const wm::SceneObject& root, LevelPlan& plan) {
    // The game runs the level on the first spline below the template.
    const auto* spline = root.getComponentInChildren<wm::SplineComputer>(true);
    if (!spline) return;
    for (const wm::SplineSample& s : spline->samples(kRoadStep))
        plan.road.push_back({ground(s.position), groundDirection(s.right), s.distance});
    plan.roadLength = spline->length();
    if (const auto* mesh = spline->object().getComponent<wm::RoadMesh>()) {
        plan.roadWidth = mesh->settings.width;
        // At least one lane, even when the mesh is set to no width segments.
        plan.lanes = std::max(mesh->settings.widthSegments, 1);
    }
    if (const auto* renderer = spline->object().getComponent<wm::MeshRenderer>())
        if (const wm::Material* material = renderer->sharedMaterial(0)) plan.roadColor = material->color;
}

// The start is found by name and is read even when the level has no finish line; without one, the
// finish fields stay at their defaults.
void readStartAndFinish(const wm::SceneObject& root, LevelPlan& plan) {
    if (const wm::Transform* start = root.transform().find("StartPoint"))
        plan.start = ground(start->position());
    const auto* finish = root.getComponentInChildren<FinishLineCtrl>(true);
    if (!finish) return;
    const wm::Transform& t = finish->object().transform();
    plan.finish = ground(t.position());
    plan.finishRight = groundDirection(t.right());
    // The collider's size is in the object's own units, so the scale turns it into metres on the
    // ground.
    if (const auto* box = finish->object().getComponent<wm::BoxCollider>())
        plan.finishWidth = box->size().x * t.lossyScale().x;
    // Distance along the road, not a straight line from the start: the finish is projected onto
    // the spline that readRoad samples.
    if (const auto* spline = root.getComponentInChildren<wm::SplineComputer>(true))
        plan.finishDistance = spline->project(t.position()).distance;
    if (const wm::SceneObject* stand = finish->playerPositionTF.get())
        plan.playerStand = ground(stand->transform().position());
    if (const wm::SceneObject* stand = finish->enemyPositionTF.get())
        plan.enemyStand = ground(stand->transform().position());
}

// Lists each T in the tree, inactive ones included, as a circle at its position. Items below a
// Roulette or a Barrel are skipped, since readWheels counts a wheel's crystals and readMovers
// places a mover's body; listing them here would show them twice.
template <class T> void readItems(const wm::SceneObject& root, PlanItem::Kind kind, LevelPlan& plan) {
    for (const T* item : root.getComponentsInChildren<T>(true)) {
        const wm::SceneObject& o = item->object();
        // Crystals riding a wheel are the wheel's; a barrel's body under a mover is the mover's.
        if (below<Roulette>(o) || below<Barrel>(o)) continue;
        plan.items.push_back({kind, ground(o.transform().position()), triggerRadius(o)});
    }
}

std::string typeOf(const std::string& id) {
    return ElementData::Instance().GetElementType(id);
}

// Turns the picked ids into element types and places them at the slots. Each correct slot takes
// the pick that correctSlotElementId chooses for its IsFrist flag, and correctSlots counts these
// gates.
void readGates(const wm::SceneObject& root, const PlanPicks& picks, LevelPlan& plan) {
    for (const std::string& id : picks.picks)
        plan.picks.push_back(typeOf(id));
    // Must be set before the second loop, which copies it into every incorrect gate.
    plan.wrongElement = typeOf(picks.wrong);
    // The level builder gathers the active slots only.
    for (const auto* slot : root.getComponentsInChildren<CorrectElementSlotCtrl>()) {
        const wm::Transform& t = slot->object().transform();
        const std::string id = correctSlotElementId(picks.picks, slot->IsFrist).value_or("");
        plan.gates.push_back(
            {true, slot->IsFrist, typeOf(id), ground(t.position()), groundDirection(t.right())});
        ++plan.correctSlots;
    }
    for (const auto* slot : root.getComponentsInChildren<IncorrectElementSlotCtrl>()) {
        const wm::Transform& t = slot->object().transform();
        plan.gates.push_back(
            {false, false, plan.wrongElement, ground(t.position()), groundDirection(t.right())});
    }
}

/// The road's height nearest to a point: the plan's road is flat ground, so the spline's.
float roadHeightNear(const wm::SceneObject& root, const wm::Vec3& p) {
    const auto* spline = root.getComponentInChildren<wm::SplineComputer>(true);
    // Gives 0 when there is no spline, so heights are then compared with ground level.
    return spline ? spline->project(p).position.y : 0.0f;
}

void readAreas(const wm::SceneObject& root, LevelPlan& plan) {
    for (const ChunkCtrl* wall : root.getComponentsInChildren<ChunkCtrl>(true)) {
        const wm::Vec3 at = wall->object().transform().position();
        // With the road at height 5, a wall at 3.5 is left out and one at 4.5 is kept. The road's
        // height is taken beside the wall, so slopes do not upset the test.
        if (at.y < roadHeightNear(root, at) - kBelowRoad) continue;
        std::vector<Ground> corners;
        // The intact object's mesh gives the outline the player sees; the wall's own box serves
        // when that object or its mesh is absent, and a wall with neither is left out.
        if (const wm::SceneObject* intact = wall->originObject.get())
            if (const auto* renderer = intact->getComponent<wm::MeshRenderer>())
                corners = meshFootprint(*renderer);
        if (corners.empty())
            if (const auto* box = wall->object().getComponent<wm::BoxCollider>())
                corners = boxFootprint(*box);
        if (!corners.empty()) plan.areas.push_back({PlanArea::Kind::Wall, corners, 0});
    }
    for (const TrapHoleCtrl* hole : root.getComponentsInChildren<TrapHoleCtrl>(true)) {
        // The collider the hole refers to comes first, as it may sit on another object; the hole's
        // own is the substitute.
        const wm::BoxCollider* box = hole->_collider.get();
        if (!box) box = hole->object().getComponent<wm::BoxCollider>();
        if (box) plan.areas.push_back({PlanArea::Kind::Hole, boxFootprint(*box), 0});
    }
    // The pad's power goes into the plan as the area's value; the other kinds carry 0.
    for (const Trampoline* pad : root.getComponentsInChildren<Trampoline>(true))
        if (const auto* box = pad->object().getComponent<wm::BoxCollider>())
            plan.areas.push_back({PlanArea::Kind::Trampoline, boxFootprint(*box), pad->power});
    for (const JumpTrigger* landing : root.getComponentsInChildren<JumpTrigger>(true))
        if (const auto* box = landing->object().getComponent<wm::BoxCollider>())
            plan.areas.push_back({PlanArea::Kind::Landing, boxFootprint(*box), 0});
}

void readWheels(const wm::SceneObject& root, LevelPlan& plan) {
    for (const Roulette* wheel : root.getComponentsInChildren<Roulette>(true)) {
        PlanWheel w;
        w.at = ground(wheel->object().transform().position());
        // The radius is the largest half extent in x or z among the wheel's meshes. World bounds
        // already include turn and scale, so a mesh 6 by 4 metres on the ground gives 3.
        for (const auto* renderer : wheel->object().getComponentsInChildren<wm::MeshRenderer>(true)) {
            const wm::Bounds b = renderer->worldBounds();
            if (!b.empty) w.radius = std::max({w.radius, b.extents().x, b.extents().z});
        }
        // These are the crystals readItems passes over, so each is accounted for once.
        w.riders = int(wheel->object().getComponentsInChildren<CrystalItemCtrl>(true).size());
        plan.wheels.push_back(w);
    }
}

// Records a mover's position, its dis value, the path it follows and where its body stands. A
// mover without a follower or spline is still listed, with an empty path.
template <class T> void readMovers(const wm::SceneObject& root, PlanMover::Kind kind, LevelPlan& plan) {
    for (const T* mover : root.getComponentsInChildren<T>(true)) {
        PlanMover m{kind, {}, ground(mover->object().transform().position()), mover->dis};
        const auto* follower = mover->object().template getComponent<wm::SplineFollower>();
        if (const wm::SplineComputer* path = follower ? follower->spline.get() : nullptr) {
            for (const wm::SplineSample& s : path->samples(kRoadStep))
                m.path.push_back(ground(s.position));
            // Samples come in the spline's own order; reversing them makes the path run the way
            // the mover travels.
            if (follower->direction == wm::SplineFollower::Direction::Backward)
                std::reverse(m.path.begin(), m.path.end());
        }
        // The body waits in its lane beside the path, where the mover's first frame puts it.
        if (const wm::Transform* body = mover->object().transform().find("Root"))
            m.body = ground(body->position() + body->transformDirection({laneOffset(mover->place), 0, 0}));
        plan.movers.push_back(std::move(m));
    }
}

/// The n of "Level_<n>" or "New/Level_<n>"; nothing for other keys.
std::optional<int> levelNumber(const std::string& key) {
    // Cuts off everything up to the last slash, so "New/Level_12" and "Level_12" both leave
    // "Level_12".
    const std::string_view name =
        std::string_view(key).substr(key.rfind('/') == std::string::npos ? 0 : key.rfind('/') + 1);
    constexpr std::string_view kPrefix = "Level_";
    if (name.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
    int n = 0;
    const std::string_view digits = name.substr(kPrefix.size());
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // The number must fill the whole rest of the name: "Level_12b" stops early, "Level_" has no
    // digits and too large a number overflows, so all three give nothing.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return n;
}

} // namespace

// Chooses one picked element, or two where the level's data says "2", and one wrong element. A key
// without a level number gets one pick and no fixed element.
PlanPicks defaultPicks(const std::string& templateKey) {
    int count = 1;
    PlanPicks picks;
    if (const std::optional<int> level = levelNumber(templateKey)) {
        if (LevelData::Instance().GetEnemyElementNum(std::to_string(*level)) == "2") count = 2;
        // Levels whose element the game fixes show that one.
        if (const std::optional<std::string> fixed = fixedPickForLevel(*level)) picks.picks.push_back(*fixed);
    }
    // Walks the ids in table order. With A, B, C and two picks wanted, A and B are picked and C
    // becomes the wrong one if isValidIncorrectElement accepts it. With B fixed, B is already the
    // first pick, A joins it, and B fails the first test instead of being picked twice. The wrong
    // element stays empty when no id is accepted.
    for (const std::string& id : ElementData::Instance().GetIDList()) {
        if (int(picks.picks.size()) < count && !std::count(picks.picks.begin(), picks.picks.end(), id))
            picks.picks.push_back(id);
        else if (picks.wrong.empty() && isValidIncorrectElement(id, picks.picks))
            picks.wrong = id;
    }
    return picks;
}

// The root is only read. Readers append to the plan's lists, so the order of calls sets the order
// within items and movers: crystals, pills, barrels and chests, then barrel movers before rockets.
LevelPlan readPlan(const wm::SceneObject& root, const std::string& name, const PlanPicks& picks) {
    LevelPlan plan;
    plan.name = name;
    readRoad(root, plan);
    readStartAndFinish(root, plan);
    readItems<CrystalItemCtrl>(root, PlanItem::Kind::Crystal, plan);
    readItems<PillItemCtrl>(root, PlanItem::Kind::Pill, plan);
    readItems<BarrelItemCtrl>(root, PlanItem::Kind::Barrel, plan);
    readItems<Chest>(root, PlanItem::Kind::Chest, plan);
    readGates(root, picks, plan);
    readAreas(root, plan);
    readWheels(root, plan);
    readMovers<Barrel>(root, PlanMover::Kind::Barrel, plan);
    readMovers<Rocket>(root, PlanMover::Kind::Rocket, plan);
    return plan;
}

} // namespace wendmoor::preview
