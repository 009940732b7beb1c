#pragma once
/// UIPanelData: the panels the panel manager loads at start-up, in load order, and the canvas
/// each goes under. Read from the built-in resource "Config/UIPanelData" on first use.

#include "core/PanelType.h"
#include "ui/PanelLayerType.h"

#include <map>
#include <string>
#include <vector>

namespace wm {
class AssetDatabase;
class ContentReport;
} // namespace wm

namespace wendmoor {

/// One line of the configuration.
struct UIPanelStruct {
    PanelType panelType = PanelType::None;
    PanelLayerType layerType = PanelLayerType::None;

    template <class Self, class V> static void mapFields(Self& self, V& v) {
        v("panelType", self.panelType);
        v("layerType", self.layerType);
    }
};

class UIPanelData {
public:
    static constexpr const char* kPath = "Config/UIPanelData";

    /// The loaded configuration, loaded again after Release(). A missing or unreadable
    /// resource, or a list that names a panel twice, names LoadingPanel or None or holds a
    /// value outside the enumerations, is logged and leaves the bad lines out.
    static UIPanelData& Instance();
    static void Release();

    /// Authoring state of the editor's list; never read at run time.
    std::map<std::string, bool> editorMainSceneUIListItemStates;
    /// The panels to load at start-up, in load order.
    std::vector<UIPanelStruct> mainSceneUIList;

    template <class Self, class V> static void mapFields(Self& self, V& v) {
        v("editorMainSceneUIListItemStates", self.editorMainSceneUIListItemStates);
        v("mainSceneUIList", self.mainSceneUIList);
    }

    /// The problems of a list, each naming its line ("mainSceneUIList[2]: GameShopPanel is listed twice").
    static std::vector<std::string> problems(const std::vector<UIPanelStruct>& list);
};

/// The content check of "Config/UIPanelData": it reads and maps, its list is sound, and every
/// panel it lists has a prefab in the catalog under its type's name.
void checkPanelData(const wm::AssetDatabase& assets, wm::ContentReport& report);

} // namespace wendmoor
