#pragma once
/// The cells of the paged screens (shop, element collection): six to a page in a grid of two
/// columns and three rows, created from a UI item, and the pop-in the screens play on them.

#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenService.h"

#include <string>
#include <vector>

namespace wm {
class RectTransform;
}

namespace wendmoor {

/// Cells on one page.
inline constexpr int kCellsPerPage = 6;

/// Pages for `count` cells (rounded up).
inline int pagesFor(int count) {
    return (count + kCellsPerPage - 1) / kCellsPerPage;
}

/// A new cell from the UI item `key`, named `name`, parented under page i / 6 of `contentRT`
/// (logged when there is no such page) at its place i % 6 of the page's grid.
wm::SceneObject* placeCell(const std::string& key, wm::RectTransform* contentRT, int i,
                           const std::string& name);

/// Every cell's scale to zero, then cell k scales back to one over `seconds` after k × `stagger`.
template <class Item>
void popIn(wm::TweenService& tweens, const std::vector<wm::Ref<Item>>& items, float seconds, float stagger) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        Item* item = items[i].get();
        if (!item) continue;
        wm::Transform& t = item->transform();
        tweens.kill(t);
        t.setLocalScale({0, 0, 0});
        tweens.scaleTo(t, 1.0f, seconds).setDelay(float(i) * stagger);
    }
}

/// The button click every screen plays.
void clickSound();

class BasePanel;
/// A screen that closes itself: through the panel manager when it is the top of the manager's
/// stack (so the stack does not keep a closed screen on top), else by hiding it.
void closeSelf(BasePanel& panel);

} // namespace wendmoor
