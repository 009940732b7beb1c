/*
 * Tells the component registry which shop and element components exist and which of their members
 * can be set by name. Each add call ties a type to a string, and the chained field calls tie
 * further strings to member pointers. Nothing is created here, so the function has to run before
 * content that uses these names is loaded.
 */
#include "ui/panels/ShopComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "ui/panels/CharItem.h"
#include "ui/panels/ElementItem.h"
#include "ui/panels/GameElementPanel.h"
#include "ui/panels/GameElementUnlockPanel.h"
#include "ui/panels/GameShopPanel.h"
#include "ui/panels/HatUIItem.h"
#include "ui/panels/PageView.h"

namespace wendmoor {

void registerShopComponents(wm::ComponentRegistry& registry) {
    // Only layout references and tuning values are exposed. The page, position and toggle lists
    // are left out because Init rebuilds them, and scrollRect because it is looked up on first
    // use.
    registry.add<PageView>("PageView")
        .field("content", &PageView::content)
        .field("indexTr", &PageView::indexTr)
        .field("dragSpeed", &PageView::dragSpeed)
        .field("sensitivity", &PageView::sensitivity);
    // The compiler checks the member pointer but not the string beside it. Renaming a member
    // therefore needs only the pointer changed, while changing the string also means changing the
    // content that uses it.
    registry.add<GameShopPanel>("GameShopPanel")
        .field("charItemContainer", &GameShopPanel::charItemContainer)
        .field("hatItemContainer", &GameShopPanel::hatItemContainer)
        .field("charItemContentRT", &GameShopPanel::charItemContentRT)
        .field("hatItemContentRT", &GameShopPanel::hatItemContentRT)
        .field("curJewelCountText", &GameShopPanel::curJewelCountText)
        .field("closeBtn", &GameShopPanel::closeBtn)
        .field("skinBtn", &GameShopPanel::skinBtn)
        .field("hatBtn", &GameShopPanel::hatBtn);
    registry.add<CharItem>("CharItem")
        .field("charIconImg", &CharItem::charIconImg)
        .field("selectedContainerGO", &CharItem::selectedContainerGO)
        .field("unlockContainerGO", &CharItem::unlockContainerGO)
        .field("lockContainerGO", &CharItem::lockContainerGO)
        .field("hideContainerGO", &CharItem::hideContainerGO);
    registry.add<HatUIItem>("HatUIItem")
        .field("hatGO", &HatUIItem::hatGO)
        .field("tipsImageGO", &HatUIItem::tipsImageGO);
    // The pager is a reference to set from content like the others.
    registry.add<GameElementPanel>("GameElementPanel")
        .field("elementItemContentRT", &GameElementPanel::elementItemContentRT)
        .field("elementPageView", &GameElementPanel::elementPageView)
        .field("closeBtn", &GameElementPanel::closeBtn);
    registry.add<ElementItem>("ElementItem")
        .field("elementIconIMG", &ElementItem::elementIconIMG)
        .field("unlockPercent", &ElementItem::unlockPercent)
        .field("lockGO", &ElementItem::lockGO)
        .field("unlockGO", &ElementItem::unlockGO)
        .field("questionMarkGO", &ElementItem::questionMarkGO);
    // A new component follows the same pattern, and a member without a field line here keeps its
    // default until code assigns it.
    registry.add<GameElementUnlockPanel>("GameElementUnlockPanel")
        .field("unlockElementNameTEXT", &GameElementUnlockPanel::unlockElementNameTEXT)
        .field("unlockElementIconIMG", &GameElementUnlockPanel::unlockElementIconIMG)
        .field("unlockBtn", &GameElementUnlockPanel::unlockBtn);
}

} // namespace wendmoor
