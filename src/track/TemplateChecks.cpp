#include "track/TemplateChecks.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/ContentReport.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

namespace wendmoor {

namespace {

struct TemplateFacts {
    int correctSlots = 0;
    bool levelBuilder = false;
    bool startPoint = false;
    bool roadSpline = false;
    bool finishLine = false;
    bool playerStand = false;
    bool enemyStand = false;
};

bool hasComponent(const nlohmann::json& node, const char* type) {
    const auto it = node.find("components");
    if (it == node.end() || !it->is_array()) return false;
    for (const nlohmann::json& c : *it)
        if (c.is_object() && c.value("type", "") == type) return true;
    return false;
}

nlohmann::json readAsset(const wm::AssetDatabase& assets, const std::string& file) {
    std::ifstream in(assets.contentRoot() / file);
    return nlohmann::json::parse(in, nullptr, false);
}

void walk(const wm::AssetDatabase& assets, const nlohmann::json& node, TemplateFacts& facts, int depth = 0) {
    if (!node.is_object() || depth > 16) return;
    // A placed prefab counts with what it holds.
    if (node.contains("prefab") && node["prefab"].is_string()) {
        const auto it = assets.catalog().find(node["prefab"].get<std::string>());
        if (it != assets.catalog().end()) walk(assets, readAsset(assets, it->second), facts, depth + 1);
        return;
    }
    const std::string name = node.value("name", "");
    if (hasComponent(node, "CorrectElementSlotCtrl")) ++facts.correctSlots;
    facts.levelBuilder |= hasComponent(node, "LevelElementMgr");
    facts.startPoint |= name == "StartPoint";
    facts.roadSpline |= hasComponent(node, "SplineComputer");
    if (hasComponent(node, "FinishLineCtrl")) {
        facts.finishLine = true;
        const auto components = node.find("components");
        for (const nlohmann::json& c : *components) {
            if (c.value("type", "") != "FinishLineCtrl") continue;
            const nlohmann::json fields = c.value("fields", nlohmann::json::object());
            facts.playerStand = fields.contains("playerPositionTF") && !fields["playerPositionTF"].is_null();
            facts.enemyStand = fields.contains("enemyPositionTF") && !fields["enemyPositionTF"].is_null();
        }
    }
    const auto children = node.find("children");
    if (children != node.end() && children->is_array())
        for (const nlohmann::json& child : *children)
            walk(assets, child, facts, depth + 1);
}

} // namespace

void checkLevelTemplates(const wm::AssetDatabase& assets, wm::ContentReport& report) {
    static const std::regex templateKey(R"((New/)?Level_[0-9]+)");
    for (const auto& [key, file] : assets.catalog()) {
        if (!std::regex_match(key, templateKey)) continue;
        const nlohmann::json doc = readAsset(assets, file);
        if (doc.is_discarded()) continue; // the asset checks report unreadable files
        TemplateFacts facts;
        walk(assets, doc, facts);
        if (!facts.levelBuilder) report.problem(file, "level template has no LevelElementMgr");
        if (facts.correctSlots == 0)
            report.problem(file, "level template has no correct element slot (its power ceiling would be 0)");
        if (!facts.startPoint) report.problem(file, "level template has no \"StartPoint\"");
        if (!facts.roadSpline) report.problem(file, "level template has no road spline");
        if (!facts.finishLine)
            report.problem(file, "level template has no FinishLineCtrl");
        else if (!facts.playerStand || !facts.enemyStand)
            report.problem(file, "the finish line needs both stands (playerPositionTF, enemyPositionTF)");
    }
}

} // namespace wendmoor
