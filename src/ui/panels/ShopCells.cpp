/*
 * Creates grid cells for paged screens and lets a screen close itself. A running cell index is
 * split into a page and a slot, and placeInGrid turns the slot into a position.
 */
#include "ui/panels/ShopCells.h"

#include "audio/AudioMgr.h"
#include "data/ResourcesMgr.h"
#include "platform/log/Log.h"
#include "platform/ui/RectTransform.h"
#include "ui/BasePanel.h"
#include "ui/UIMgr.h"
#include "ui/panels/PageView.h"

namespace wendmoor {
namespace {
// Columns times rows must equal kCellsPerPage, or slots would fall outside the centred grid.
constexpr int kColumns = 2, kRows = 3;
constexpr float kCellW = 380, kCellH = 380, kGapX = 40, kGapY = 36;
} // namespace

wm::SceneObject* placeCell(const std::string& key, wm::RectTransform* contentRT, int i,
                           const std::string& name) {
    wm::SceneObject* cell = ResourcesMgr::Instance().LoadUIItem(key);
    if (!cell) return nullptr;
    // Index 8 goes to page 1, slot 2: the left cell of the second row.
    const int page = i / kCellsPerPage;
    if (contentRT && page < contentRT->transform().childCount())
        cell->transform().setParent(contentRT->transform().child(page), false);
    else
        wm::log::error("{}: no page {} for {}", key, page, name);
    cell->transform().setLocalPosition({0, 0, 0});
    cell->transform().setLocalScale({1, 1, 1});
    cell->setName(name);
    // Runs after the position reset above, which would otherwise undo the grid placement.
    if (auto* rt = cell->getComponent<wm::RectTransform>())
        placeInGrid(*rt, i % kCellsPerPage, kColumns, kRows, kCellW, kCellH, kGapX, kGapY);
    return cell;
}

void clickSound() {
    AudioMgr::Instance().PlaySound(SoundName::ButtonClick);
}

void closeSelf(BasePanel& panel) {
    UIMgr* mgr = UIMgr::Instance;
    // HidePanel takes no argument, so it is used only when this panel is on top; otherwise another
    // screen could be closed instead.
    if (mgr && !mgr->panelStack().empty() && mgr->panelStack().back().get() == &panel)
        mgr->HidePanel();
    else
        panel.Hide();
}

} // namespace wendmoor
