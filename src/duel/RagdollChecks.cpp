/*
 * Reads every prefab in the asset catalog as JSON and reports joints and bodies that could not
 * work as a ragdoll. walk goes down the object tree once and collects the bodies and joints into a
 * Facts value. Only when that is complete does checkJoint look at each joint, because a connected
 * body is looked up by path in the full body list. Character prefabs then get a second pass that
 * counts the joints on each body. Findings go to the ContentReport and stop nothing, so one run
 * can list several problems.
 */
#include "duel/RagdollChecks.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/ContentReport.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace wendmoor {
namespace {

struct Body {
    std::string path;   ///< from the prefab's root ("" for the root)
    std::string parent; ///< the nearest object above with a Rigidbody ("" when none)
    // Needed beside `parent`, because an empty parent path can also mean that the root itself is
    // the body above.
    bool hasParentBody = false;
};

struct JointUse {
    std::string path;
    std::string type;
    // Points into the parsed document, so that document must outlive the Facts that hold it.
    const nlohmann::json* component = nullptr;
    bool onBody = false;
};

struct Facts {
    std::vector<Body> bodies;
    std::vector<JointUse> joints;
};

bool isJoint(const std::string& type) {
    return type == "ConeTwistJoint" || type == "HingeJoint";
}

// The root's path is empty, so its children get no leading slash: "Hips" under the root, then
// "Hips/Spine".
std::string childPath(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

// `above` is the nearest ancestor with a Rigidbody, or null. An object without a body hands it on
// unchanged, so intermediate objects do not break the chain.
void walk(const nlohmann::json& node, const std::string& path, const Body* above, Facts& facts) {
    if (!node.is_object()) return;
    bool body = false;
    std::vector<std::pair<std::string, const nlohmann::json*>> joints;
    if (const auto it = node.find("components"); it != node.end() && it->is_array()) {
        for (const nlohmann::json& c : *it) {
            if (!c.is_object()) continue;
            const std::string type = c.value("type", "");
            if (type == "Rigidbody") body = true;
            if (isJoint(type)) joints.emplace_back(type, &c);
        }
    }
    // Recorded only after all components are seen, because the Rigidbody may be listed after the
    // joint that needs it.
    for (const auto& [type, component] : joints)
        facts.joints.push_back({path, type, component, body});
    const Body* next = above;
    if (body) {
        facts.bodies.push_back({path, above ? above->path : "", above != nullptr});
        next = &facts.bodies.back();
    }
    if (const auto it = node.find("children"); it != node.end() && it->is_array()) {
        // Keep `next` valid while children push more bodies.
        const Body kept = next ? *next : Body{};
        for (const nlohmann::json& child : *it) {
            // A child without a name has no path, so it is skipped together with everything under
            // it.
            if (!child.is_object() || !child.contains("name") || !child["name"].is_string()) continue;
            walk(child, childPath(path, child["name"].get<std::string>()), next ? &kept : nullptr, facts);
        }
    }
}

float number(const nlohmann::json& fields, const char* name, float fallback) {
    const auto it = fields.find(name);
    return it != fields.end() && it->is_number() ? it->get<float>() : fallback;
}

// Asks for a slash right after the prefix: "Hips" is above "Hips/Spine", but neither above
// "Hips2/Spine" nor above itself.
bool isAbove(const std::string& upper, const std::string& lower) {
    return upper.empty() ? !lower.empty()
                         : lower.size() > upper.size() && lower.compare(0, upper.size(), upper) == 0 &&
                               lower[upper.size()] == '/';
}

void checkJoint(const std::string& file, const JointUse& j, const Facts& facts, wm::ContentReport& report) {
    const std::string where = j.path.empty() ? "(root)" : j.path;
    const nlohmann::json fields = j.component->value("fields", nlohmann::json::object());
    if (!j.onBody) report.problemf(file, "{}: {} on an object without a Rigidbody", where, j.type);
    const auto connected = fields.find("connectedBody");
    if (connected == fields.end() || !connected->is_string()) {
        report.problemf(file, "{}: {} has no connectedBody", where, j.type);
    } else {
        const std::string target = connected->get<std::string>();
        bool isBody = false;
        for (const Body& b : facts.bodies)
            isBody = isBody || b.path == target;
        // Only the first failing test is reported. The self test comes first because a path is not
        // above itself and would otherwise get the vaguer message.
        if (target == j.path)
            report.problemf(file, "{}: {} connects its body to itself", where, j.type);
        else if (!isBody)
            report.problemf(file, "{}: {} connects to \"{}\", which has no Rigidbody", where, j.type, target);
        else if (!isAbove(target, j.path))
            report.problemf(file, "{}: {} connects to \"{}\", which is not above it", where, j.type, target);
    }
    if (const auto axis = fields.find("axis");
        axis != fields.end() && axis->is_array() && axis->size() == 3) {
        float length = 0;
        for (const nlohmann::json& v : *axis)
            if (v.is_number()) length += v.get<float>() * v.get<float>();
        // `length` is the squared length, so the bound 1e-6 means an axis shorter than 0.001.
        // Entries that are not numbers count as zero.
        if (length < 1e-6f) report.problemf(file, "{}: {} has a zero axis", where, j.type);
    }
    if (j.type == "ConeTwistJoint") {
        // A missing limit takes a default that passes the test, so only limits written in the
        // prefab can be reported.
        const float swing = number(fields, "swingLimit", 45), twist = number(fields, "twistLimit", 30);
        if (swing < 0 || swing > 180 || twist < 0 || twist > 180)
            report.problemf(file, "{}: ConeTwistJoint limits swing {} and twist {} are outside 0…180°", where,
                            swing, twist);
    } else {
        const float low = number(fields, "lowLimit", -90), high = number(fields, "highLimit", 90);
        if (low > high || low < -180 || high > 180)
            report.problemf(file, "{}: HingeJoint limits {}…{} are not low ≤ high within ±180°", where, low,
                            high);
    }
}

} // namespace

void checkRagdolls(const wm::AssetDatabase& assets, wm::ContentReport& report) {
    for (const auto& [key, file] : assets.catalog()) {
        // The suffix is 12 characters long. The size test must come first, since size() - 12 would
        // wrap around on a shorter name.
        if (file.size() < 12 || file.compare(file.size() - 12, 12, ".prefab.json") != 0) continue;
        std::ifstream in(assets.contentRoot() / file);
        // With exceptions turned off, a parse failure gives a discarded value instead of a throw.
        const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (doc.is_discarded()) continue; // the asset checks report unreadable files
        Facts facts;
        facts.bodies.reserve(64);
        walk(doc, "", nullptr, facts);
        for (const JointUse& j : facts.joints)
            checkJoint(file, j, facts, report);
        // rfind from position 0 can match only at the start, so this is a prefix test. The joint
        // checks above have already run for prefabs elsewhere.
        if (file.rfind("assets/Characters/", 0) != 0) continue;
        for (const Body& b : facts.bodies) {
            if (!b.hasParentBody) continue; // the top of the chain hangs from nothing
            int count = 0;
            // Matches on the joint's own path, not its target: a body with no joint counts 0, one
            // with two counts 2, and both are reported.
            for (const JointUse& j : facts.joints)
                count += j.path == b.path ? 1 : 0;
            if (count != 1)
                report.problemf(file,
                                "{}: a ragdoll body needs exactly one joint to the body above it, it has {}",
                                b.path, count);
        }
    }
}

} // namespace wendmoor
