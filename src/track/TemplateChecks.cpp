#include "track/TemplateChecks.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/ContentReport.h"
#include "platform/math/Math.h"
#include "platform/spline/Spline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fmt/format.h>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

namespace wendmoor {

namespace {

/// One object of a template as the checks see it: where it is in the tree, its world
/// placement and its node.
struct Placed {
    std::string path; ///< from the root, "" for the root itself
    const nlohmann::json* node = nullptr;
    glm::mat4 world{1.0f};
    bool active = true; ///< it and all its parents
};

struct TemplateFacts {
    int correctSlots = 0;
    bool levelBuilder = false;
    bool startPoint = false;
    bool roadSpline = false;
    bool finishLine = false;
    bool playerStand = false;
    bool enemyStand = false;
    std::vector<Placed> objects;
    /// Indices into `objects`: the first spline (the road the run follows), the start point and
    /// the finish line; -1 when there is none.
    int road = -1;
    int start = -1;
    int finish = -1;
    /// Prefabs placed inside the template, parsed once and kept alive for `objects`.
    std::vector<std::unique_ptr<nlohmann::json>> placedDocs;
};

const nlohmann::json* findComponent(const nlohmann::json& node, const char* type) {
    const auto it = node.find("components");
    if (it == node.end() || !it->is_array()) return nullptr;
    for (const nlohmann::json& c : *it)
        if (c.is_object() && c.value("type", "") == type) return &c;
    return nullptr;
}

bool hasComponent(const nlohmann::json& node, const char* type) {
    return findComponent(node, type) != nullptr;
}

/// A component's field, or null when it is missing.
nlohmann::json fieldOf(const nlohmann::json& component, const char* field) {
    const nlohmann::json fields = component.value("fields", nlohmann::json::object());
    return fields.is_object() && fields.contains(field) ? fields[field] : nlohmann::json();
}

bool enabled(const nlohmann::json& component) {
    return component.value("enabled", true);
}

nlohmann::json readAsset(const wm::AssetDatabase& assets, const std::string& file) {
    std::ifstream in(assets.contentRoot() / file);
    return nlohmann::json::parse(in, nullptr, false);
}

wm::Vec3 vec3Of(const nlohmann::json& value, const wm::Vec3& fallback) {
    if (!value.is_array() || value.size() != 3) return fallback;
    for (const nlohmann::json& v : value)
        if (!v.is_number()) return fallback;
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

glm::mat4 localMatrix(const nlohmann::json& node) {
    const nlohmann::json transform = node.value("transform", nlohmann::json::object());
    if (!transform.is_object()) return glm::mat4(1.0f);
    const wm::Vec3 position = vec3Of(transform.value("position", nlohmann::json()), {0, 0, 0});
    const wm::Vec3 rotation = vec3Of(transform.value("rotation", nlohmann::json()), {0, 0, 0});
    const wm::Vec3 scale = vec3Of(transform.value("scale", nlohmann::json()), {1, 1, 1});
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(wm::eulerToQuat(rotation)) *
           glm::scale(glm::mat4(1.0f), scale);
}

void walk(const wm::AssetDatabase& assets, const nlohmann::json& node, TemplateFacts& facts,
          const Placed& parent, bool isRoot, int depth = 0) {
    if (!node.is_object() || depth > 16) return;
    // A placed prefab counts with what it holds, under the name and pose it is given.
    if (node.contains("prefab") && node["prefab"].is_string()) {
        const auto it = assets.catalog().find(node["prefab"].get<std::string>());
        if (it == assets.catalog().end()) return;
        auto doc = std::make_unique<nlohmann::json>(readAsset(assets, it->second));
        if (!doc->is_object()) return;
        for (const char* key : {"name", "active", "transform"})
            if (node.contains(key)) (*doc)[key] = node[key];
        const nlohmann::json& placed = *doc;
        facts.placedDocs.push_back(std::move(doc));
        walk(assets, placed, facts, parent, isRoot, depth + 1);
        return;
    }
    const std::string name = node.value("name", "");
    Placed here;
    here.path = isRoot ? "" : (parent.path.empty() ? name : parent.path + "/" + name);
    here.node = &node;
    here.world = parent.world * localMatrix(node);
    here.active = parent.active && node.value("active", true);
    facts.objects.push_back(here);

    const int index = static_cast<int>(facts.objects.size()) - 1;
    if (hasComponent(node, "SplineComputer") && facts.road < 0) facts.road = index;
    if (name == "StartPoint" && facts.start < 0) facts.start = index;
    if (hasComponent(node, "FinishLineCtrl") && facts.finish < 0) facts.finish = index;
    if (hasComponent(node, "CorrectElementSlotCtrl")) ++facts.correctSlots;
    facts.levelBuilder |= hasComponent(node, "LevelElementMgr");
    facts.startPoint |= name == "StartPoint";
    facts.roadSpline |= hasComponent(node, "SplineComputer");
    if (const nlohmann::json* finish = findComponent(node, "FinishLineCtrl")) {
        facts.finishLine = true;
        facts.playerStand = !fieldOf(*finish, "playerPositionTF").is_null();
        facts.enemyStand = !fieldOf(*finish, "enemyPositionTF").is_null();
    }
    const auto children = node.find("children");
    if (children != node.end() && children->is_array())
        for (const nlohmann::json& child : *children)
            walk(assets, child, facts, here, false, depth + 1);
}

const Placed* objectAt(const TemplateFacts& facts, const nlohmann::json& path) {
    if (!path.is_string()) return nullptr;
    for (const Placed& o : facts.objects)
        if (o.path == path.get<std::string>()) return &o;
    return nullptr;
}

bool hasCollider(const nlohmann::json& node) {
    for (const char* type : {"BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider"})
        if (hasComponent(node, type)) return true;
    return false;
}

/// Objects below `root` (not `root` itself) that carry a collider and are active.
int activePiecesBelow(const TemplateFacts& facts, const Placed& root) {
    int n = 0;
    const std::string prefix = root.path.empty() ? "" : root.path + "/";
    for (const Placed& o : facts.objects)
        if (o.active && o.path.size() > prefix.size() && o.path.rfind(prefix, 0) == 0 && hasCollider(*o.node))
            ++n;
    return n;
}

std::string named(const Placed& o) {
    return o.path.empty() ? std::string("the root") : fmt::format("\"{}\"", o.path);
}

/// Barrels and rockets come down the road on their own spline, and move a body "Root".
void checkMovers(const std::string& file, const TemplateFacts& facts, wm::ContentReport& report) {
    for (const Placed& o : facts.objects) {
        for (const char* type : {"Barrel", "Rocket"}) {
            if (!hasComponent(*o.node, type)) continue;
            const nlohmann::json* follower = findComponent(*o.node, "SplineFollower");
            const Placed* spline = follower ? objectAt(facts, fieldOf(*follower, "spline")) : nullptr;
            if (!spline || !hasComponent(*spline->node, "SplineComputer"))
                report.problem(file, fmt::format("{} {}: needs its own spline (a SplineFollower whose spline "
                                                 "names a SplineComputer)",
                                                 type, named(o)));
            if (!objectAt(facts, o.path.empty() ? "Root" : o.path + "/Root"))
                report.problem(file, fmt::format("{} {}: has no child \"Root\" to move", type, named(o)));
        }
    }
}

/// A wall bursts into the pieces below its chunkRoot, gathered when it is created: they must
/// be there and active.
void checkWalls(const std::string& file, const TemplateFacts& facts, wm::ContentReport& report) {
    for (const Placed& o : facts.objects) {
        const nlohmann::json* chunk = findComponent(*o.node, "ChunkCtrl");
        if (!chunk) continue;
        const Placed* root = objectAt(facts, fieldOf(*chunk, "chunkRoot"));
        if (!root)
            report.problem(file, fmt::format("ChunkCtrl {}: chunkRoot names no object", named(o)));
        else if (activePiecesBelow(facts, *root) == 0)
            report.problem(file,
                           fmt::format("ChunkCtrl {}: no active pieces with colliders below its chunkRoot "
                                       "\"{}\"",
                                       named(o), root->path));
    }
}

/// Whether the point lies over a triangle of the mesh (seen from above) within 1 m of its height.
bool overTriangle(const wm::Vec3& p, const wm::Vec3& a, const wm::Vec3& b, const wm::Vec3& c) {
    auto cross = [](const wm::Vec3& o, const wm::Vec3& u, const wm::Vec3& v) {
        return (u.x - o.x) * (v.z - o.z) - (u.z - o.z) * (v.x - o.x);
    };
    const float d1 = cross(p, a, b), d2 = cross(p, b, c), d3 = cross(p, c, a);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    if (negative && positive) return false;
    const float y = (a.y + b.y + c.y) / 3;
    return std::abs(y - p.y) < 1.0f;
}

/// A trap hole opens for a walker only if the road's collider has a gap under it: the road
/// mesh's own full strip (a MeshCollider without vertices beside a RoadMesh) closes every hole.
void checkTrapHoles(const std::string& file, const TemplateFacts& facts, wm::ContentReport& report) {
    std::vector<const Placed*> holes;
    for (const Placed& o : facts.objects)
        if (hasComponent(*o.node, "TrapHoleCtrl")) holes.push_back(&o);
    if (holes.empty()) return;

    bool fullStrip = false;
    std::vector<std::array<wm::Vec3, 3>> triangles;
    for (const Placed& o : facts.objects) {
        const nlohmann::json* mesh = findComponent(*o.node, "MeshCollider");
        if (!mesh || !o.active || !enabled(*mesh)) continue;
        const nlohmann::json vertices = fieldOf(*mesh, "vertices");
        const nlohmann::json indices = fieldOf(*mesh, "triangles");
        if (!vertices.is_array() || vertices.empty()) {
            fullStrip |= hasComponent(*o.node, "RoadMesh");
            continue;
        }
        if (!indices.is_array()) continue;
        std::vector<wm::Vec3> points;
        for (const nlohmann::json& v : vertices)
            points.push_back(wm::Vec3(o.world * glm::vec4(vec3Of(v, {0, 0, 0}), 1.0f)));
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            std::array<wm::Vec3, 3> t{};
            bool ok = true;
            for (std::size_t k = 0; k < 3; ++k) {
                const nlohmann::json& index = indices[i + k];
                ok = ok && index.is_number_integer() && index.get<long long>() >= 0 &&
                     static_cast<std::size_t>(index.get<long long>()) < points.size();
                if (ok) t[k] = points[static_cast<std::size_t>(index.get<long long>())];
            }
            if (ok) triangles.push_back(t);
        }
    }
    for (const Placed* hole : holes) {
        const nlohmann::json& ctrl = *findComponent(*hole->node, "TrapHoleCtrl");
        const Placed* box = objectAt(facts, fieldOf(ctrl, "_collider"));
        if (!box || !hasComponent(*box->node, "BoxCollider"))
            report.problem(file,
                           fmt::format("TrapHoleCtrl {}: _collider names no box collider", named(*hole)));
        const wm::Vec3 centre(hole->world[3]);
        bool closed = fullStrip;
        for (const auto& t : triangles)
            closed = closed || overTriangle(centre, t[0], t[1], t[2]);
        if (closed)
            report.problem(file,
                           fmt::format("TrapHoleCtrl {}: the road collider is closed under the hole (it "
                                       "needs a gap there)",
                                       named(*hole)));
    }
}

/// How far off the road's middle line, across and up, the start point may stand.
constexpr float kStartReach = 3.0f;
/// Slack around the finish line's trigger for the character's own collider.
constexpr float kTriggerSlack = 1.0f;
/// The run starts this far along the road (the player is put at 1 % of it).
constexpr float kRunStart = 0.01f;

/// The road spline in world space; empty when its points are unusable (reported elsewhere).
wm::Spline roadSpline(const Placed& road) {
    const nlohmann::json* computer = findComponent(*road.node, "SplineComputer");
    const nlohmann::json points = computer ? fieldOf(*computer, "points") : nlohmann::json();
    std::vector<wm::Vec3> world;
    if (points.is_array()) {
        for (const nlohmann::json& p : points) {
            const wm::Vec3 local = vec3Of(p, {NAN, NAN, NAN});
            if (!std::isfinite(local.x)) return {};
            world.push_back(wm::Vec3(road.world * glm::vec4(local, 1.0f)));
        }
    }
    return world.size() < 2 ? wm::Spline() : wm::Spline(std::move(world));
}

/// Whether `point` lies inside the finish line's trigger, widened by the slack; false when the
/// line has no trigger it can be crossed by.
bool insideTrigger(const Placed& finish, const wm::Vec3& point) {
    const glm::mat4 toLocal = glm::inverse(finish.world);
    const wm::Vec3 local(toLocal * glm::vec4(point, 1.0f));
    if (const nlohmann::json* box = findComponent(*finish.node, "BoxCollider")) {
        const wm::Vec3 centre = vec3Of(fieldOf(*box, "center"), {0, 0, 0});
        const wm::Vec3 half = vec3Of(fieldOf(*box, "size"), {1, 1, 1}) * 0.5f;
        const wm::Vec3 d = glm::abs(local - centre);
        return d.x <= half.x + kTriggerSlack && d.y <= half.y + kTriggerSlack &&
               d.z <= half.z + kTriggerSlack;
    }
    if (const nlohmann::json* sphere = findComponent(*finish.node, "SphereCollider")) {
        const nlohmann::json radius = fieldOf(*sphere, "radius");
        const float r = radius.is_number() ? radius.get<float>() : 0.5f;
        return glm::length(local - vec3Of(fieldOf(*sphere, "center"), {0, 0, 0})) <= r + kTriggerSlack;
    }
    return false;
}

/// The run follows the road from 1 % of its length to its end with the character at the start
/// point's height, and ends when the character enters the finish line's trigger: the start point
/// must stand on the road where the run begins, and the road must pass through the trigger.
void checkReachable(const std::string& file, const TemplateFacts& facts, wm::ContentReport& report) {
    if (facts.road < 0) return;
    const wm::Spline road = roadSpline(facts.objects[static_cast<std::size_t>(facts.road)]);
    if (road.empty() || road.length() <= 0) return;
    const wm::SplineSample begin = road.evaluate(kRunStart);
    if (facts.start >= 0) {
        // The character is dropped to the start point's height where the run begins.
        const wm::Vec3 start(facts.objects[static_cast<std::size_t>(facts.start)].world[3]);
        const wm::Vec3 beside = start - road.project(start).position;
        const float across = std::hypot(beside.x, beside.z);
        const float above = start.y - begin.position.y;
        if (across > kStartReach)
            report.problemf(file, "\"StartPoint\" stands {:.1f} m off the road (at most {} m)", across,
                            kStartReach);
        if (std::abs(above) > kStartReach)
            report.problemf(file,
                            "\"StartPoint\" is {:.1f} m above the road where the run begins (at most {} m "
                            "either way): the character would not start on the road",
                            above, kStartReach);
    }
    if (facts.finish < 0) return;
    const Placed& finish = facts.objects[static_cast<std::size_t>(facts.finish)];
    if (!findComponent(*finish.node, "BoxCollider") && !findComponent(*finish.node, "SphereCollider")) {
        report.problemf(file, "FinishLineCtrl {}: no box or sphere collider to cross", named(finish));
        return;
    }
    std::vector<wm::SplineSample> samples;
    road.sampleEvery(0.25f, samples);
    const float from = road.fractionToDistance(kRunStart);
    const bool crossed = std::any_of(samples.begin(), samples.end(), [&](const wm::SplineSample& s) {
        return s.distance >= from && insideTrigger(finish, s.position);
    });
    if (!crossed)
        report.problemf(
            file,
            "FinishLineCtrl {}: the road never passes through its trigger (nearest {:.1f} m "
            "away): the run could not end",
            named(finish),
            glm::length(road.project(wm::Vec3(finish.world[3])).position - wm::Vec3(finish.world[3])));
}

} // namespace

void checkLevelTemplates(const wm::AssetDatabase& assets, wm::ContentReport& report) {
    static const std::regex templateKey(R"((New/)?Level_[0-9]+)");
    for (const auto& [key, file] : assets.catalog()) {
        if (!std::regex_match(key, templateKey)) continue;
        const nlohmann::json doc = readAsset(assets, file);
        if (doc.is_discarded()) continue; // the asset checks report unreadable files
        TemplateFacts facts;
        walk(assets, doc, facts, Placed{}, true);
        if (!facts.levelBuilder) report.problem(file, "level template has no LevelElementMgr");
        if (facts.correctSlots == 0)
            report.problem(file, "level template has no correct element slot (its power ceiling would be 0)");
        if (!facts.startPoint) report.problem(file, "level template has no \"StartPoint\"");
        if (!facts.roadSpline) report.problem(file, "level template has no road spline");
        if (!facts.finishLine)
            report.problem(file, "level template has no FinishLineCtrl");
        else if (!facts.playerStand || !facts.enemyStand)
            report.problem(file, "the finish line needs both stands (playerPositionTF, enemyPositionTF)");
        checkReachable(file, facts, report);
        checkMovers(file, facts, report);
        checkWalls(file, facts, report);
        checkTrapHoles(file, facts, report);
    }
}

} // namespace wendmoor
