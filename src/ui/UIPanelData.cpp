/*
 * Reads the start-up panel list once, keeps it for the process and rejects lines the panel manager
 * could not load. Both the run-time path and the content check judge the list with problems():
 * Instance() logs what it finds and drops the bad lines, while checkPanelData() reports them and
 * also looks for each panel's prefab. The two text functions mark values outside their
 * enumerations by returning an empty string, and the other checks build on that.
 */
#include "ui/UIPanelData.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/ContentReport.h"
#include "platform/log/Log.h"
#include "platform/storage/JsonMapping.h"
#include "platform/storage/ResourceRecord.h"

#include <fmt/format.h>
#include <memory>
#include <set>

namespace wendmoor {
namespace {

// Null means not loaded yet, or released. The static sits inside the function, so it is
// constructed on the first call and does not depend on initialisation order between source files.
std::unique_ptr<UIPanelData>& kept() {
    static std::unique_ptr<UIPanelData> data;
    return data;
}

bool managedPanel(PanelType type) {
    return type != PanelType::LoadingPanel && type != PanelType::None && *panelTypeText(type) != '\0';
}

} // namespace

// The text is also the catalog key checkPanelData() looks up, so it has to match the prefab's key
// exactly. A type without a case here yields "" and is then refused by managedPanel().
const char* panelTypeText(PanelType type) {
    switch (type) {
    case PanelType::LoadingPanel:
        return "LoadingPanel";
    case PanelType::GameUIPanel:
        return "GameUIPanel";
    case PanelType::GameEndingPanel:
        return "GameEndingPanel";
    case PanelType::GameLosePanel:
        return "GameLosePanel";
    case PanelType::GameShopPanel:
        return "GameShopPanel";
    case PanelType::GameElementPanel:
        return "GameElementPanel";
    case PanelType::GameSettingPanel:
        return "GameSettingPanel";
    case PanelType::GameUnlockPanel:
        return "GameUnlockPanel";
    case PanelType::GameElementUnlockPanel:
        return "GameElementUnlockPanel";
    case PanelType::ChestUIPanel:
        return "ChestUIPanel";
    case PanelType::None:
        return "None";
    }
    return "";
}

const char* panelLayerTypeText(PanelLayerType type) {
    switch (type) {
    case PanelLayerType::None:
        return "None";
    case PanelLayerType::UI:
        return "UI";
    case PanelLayerType::Dialog:
        return "Dialog";
    }
    return "";
}

std::vector<std::string> UIPanelData::problems(const std::vector<UIPanelStruct>& list) {
    std::vector<std::string> out;
    std::set<PanelType> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const UIPanelStruct& line = list[i];
        if (!managedPanel(line.panelType))
            out.push_back(fmt::format("mainSceneUIList[{}]: panelType {} is no panel the manager loads", i,
                                      static_cast<int>(line.panelType)));
        else if (!seen.insert(line.panelType).second)
            out.push_back(
                fmt::format("mainSceneUIList[{}]: {} is listed twice", i, panelTypeText(line.panelType)));
        if (*panelLayerTypeText(line.layerType) == '\0')
            out.push_back(fmt::format("mainSceneUIList[{}]: layerType {} is no layer", i,
                                      static_cast<int>(line.layerType)));
    }
    return out;
}

// The object is stored before the read, so the read is tried once: later calls return the same
// object, whatever the read gave, until Release().
UIPanelData& UIPanelData::Instance() {
    if (kept()) return *kept();
    kept() = std::make_unique<UIPanelData>();
    UIPanelData& data = *kept();
    wm::readResourceRecord(kPath, data);
    const std::vector<std::string> found = problems(data.mainSceneUIList);
    if (found.empty()) return data;
    for (const std::string& problem : found)
        wm::log::error("{}: {}", kPath, problem);
    // Keep the first good line of each panel, so one mistake costs one panel, not the game.
    std::vector<UIPanelStruct> good;
    std::set<PanelType> seen;
    for (const UIPanelStruct& line : data.mainSceneUIList) {
        // The insert comes last so that a line refused for its layer does not use up its type; a
        // later good line for the same panel is still kept.
        if (managedPanel(line.panelType) && *panelLayerTypeText(line.layerType) != '\0' &&
            seen.insert(line.panelType).second)
            good.push_back(line);
    }
    data.mainSceneUIList = std::move(good);
    return data;
}

// References obtained from Instance() dangle after this call.
void UIPanelData::Release() {
    kept().reset();
}

void checkPanelData(const wm::AssetDatabase& assets, wm::ContentReport& report) {
    const std::string file = std::string("resources/") + UIPanelData::kPath + ".json";
    const std::optional<std::string> text = assets.loadResourceText(UIPanelData::kPath);
    if (!text) {
        report.problem(file, "missing");
        return;
    }
    UIPanelData data;
    std::string error;
    // Maps the text into a local object instead of calling Instance(), which would already have
    // dropped the lines to be reported.
    if (!wm::json::fromJsonText(*text, data, error)) {
        report.problem(file, error);
        return;
    }
    for (const std::string& problem : UIPanelData::problems(data.mainSceneUIList))
        report.problem(file, problem);
    for (std::size_t i = 0; i < data.mainSceneUIList.size(); ++i) {
        const PanelType type = data.mainSceneUIList[i].panelType;
        const char* key = panelTypeText(type);
        // Types that problems() has already refused are skipped, so they are not reported again
        // for lacking a prefab.
        if (managedPanel(type) && !assets.hasKey(key))
            report.problem(file, fmt::format("mainSceneUIList[{}]: no prefab \"{}\" in the catalog", i, key));
    }
}

} // namespace wendmoor
