/*
 * Fills the component registry with the interface's component types, each under a text name and
 * with the members that content may set. The public function at the end calls the panel manager's
 * registration, the local groups and the shop's. Every key is a string written separately from the
 * C++ member it stands for: renaming a member leaves its key alone, while changing a key cuts off
 * content that uses the old one. Most members are bound directly; inherited ones need a cast, and
 * colours stored in another type go through a converting setter.
 */
#include "ui/PanelComponents.h"

#include "platform/render/ParticleSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "ui/FixCanvasTool.h"
#include "ui/Gradient.h"
#include "ui/IgnoreButtonColorTween.h"
#include "ui/IrisHole.h"
#include "ui/UIButtonTween.h"
#include "ui/UIMgr.h"
#include "ui/UIPanelTween.h"
#include "ui/panels/ChestUIPanel.h"
#include "ui/panels/GameSettingPanel.h"
#include "ui/panels/GameUIPanel.h"
#include "ui/panels/IdlePanel.h"
#include "ui/panels/LoadingPanel.h"
#include "ui/panels/ShopComponents.h"
#include "ui/panels/UpgradeBtnItem.h"

namespace wendmoor {
namespace {

// Covers the panel and button animations, the canvas fitting and the two mesh effects. Keys repeat
// the members' exact spelling: the closing ease is HideEasyType while the opening one is
// ShowEaseType, and content has to use each as written.
void registerTweens(wm::ComponentRegistry& registry) {
    registry.add<UIPanelTween>("UIPanelTween")
        .field("BG", &UIPanelTween::BG)
        .field("TweenEnabled", &UIPanelTween::TweenEnabled)
        .field("ShowTweenMode", &UIPanelTween::ShowTweenMode)
        .field("ShowEaseType", &UIPanelTween::ShowEaseType)
        .field("ShowDuration", &UIPanelTween::ShowDuration)
        .field("HideTweenMode", &UIPanelTween::HideTweenMode)
        .field("HideEasyType", &UIPanelTween::HideEasyType)
        .field("HideDuration", &UIPanelTween::HideDuration)
        .field("AlphaTweenEnabled", &UIPanelTween::AlphaTweenEnabled)
        .field("fadeTween", &UIPanelTween::fadeTween);
    // These three members are declared in wm::Selectable, so taking their address names that
    // class. The casts turn them into member pointers of UIButtonTween, the type being registered;
    // C++ allows this conversion from a base class to a class derived from it.
    registry.add<UIButtonTween>("UIButtonTween")
        .field("interactable", static_cast<bool UIButtonTween::*>(&wm::Selectable::interactable))
        .field("transition",
               static_cast<wm::SelectableTransition UIButtonTween::*>(&wm::Selectable::transition))
        .field("targetGraphic",
               static_cast<wm::Ref<wm::Graphic> UIButtonTween::*>(&wm::Selectable::targetGraphic));
    // It has no fields because its presence is the whole setting: UIButtonTween looks for the
    // component on a graphic's object each time it tints.
    registry.add<IgnoreButtonColorTween>("IgnoreButtonColorTween");
    // Nothing to author here: the reference size comes from the canvas scaler on the same object,
    // and awake applies the fit.
    registry.add<FixCanvasTool>("FixCanvasTool");
    // The effect stores its colours as Color32 while content supplies wm::Color, so each colour is
    // converted as it is set. The direction needs no conversion and is bound directly.
    registry.add<Gradient>("Gradient")
        .field("direction", &Gradient::direction)
        .property<wm::Color>("oneColor", [](Gradient& g, wm::Color c) { g.oneColor = wm::toColor32(c); })
        .property<wm::Color>("twoColor", [](Gradient& g, wm::Color c) { g.twoColor = wm::toColor32(c); });
    // An authored openScale has to be above 1, because holeRadius returns 0 for anything else and
    // the hole would never appear. With openScale 25, an object at scale 13 has (13 - 1) / (25 -
    // 1) = 0.5 of the full opening on screen.
    registry.add<IrisHole>("IrisHole")
        .field("openScale", &IrisHole::openScale)
        .field("rimWidth", &IrisHole::rimWidth)
        .property<wm::Color>("rim", [](IrisHole& h, wm::Color c) { h.rim = wm::toColor32(c); });
}

// Each key belongs to the component it is chained to, so GameUIPanel and IdlePanel can both have a
// settingBtn, each bound to its own member.
void registerScreens(wm::ComponentRegistry& registry) {
    registry.add<LoadingPanel>("LoadingPanel")
        .field("loadingSlider", &LoadingPanel::loadingSlider)
        .field("healthTipsTxt", &LoadingPanel::healthTipsTxt)
        .field("processPercentText", &LoadingPanel::processPercentText)
        .field("companyInfoText", &LoadingPanel::companyInfoText)
        .field("logoImgGO", &LoadingPanel::logoImgGO);
    // The compiler checks that a member exists, not that its key matches it. Swapping the keys of
    // playerHpSlider and enemyHpSlider, for example, would still build and would cross the two
    // references in the game, so compare both halves of a line when editing.
    registry.add<GameUIPanel>("GameUIPanel")
        .field("gameLvText", &GameUIPanel::gameLvText)
        .field("upgradeDamageBtnGO", &GameUIPanel::upgradeDamageBtnGO)
        .field("upgradeHpBtnGO", &GameUIPanel::upgradeHpBtnGO)
        .field("tipText", &GameUIPanel::tipText)
        .field("moreGameBtnGO", &GameUIPanel::moreGameBtnGO)
        .field("gameStartTipGO", &GameUIPanel::gameStartTipGO)
        .field("curJewelCountText", &GameUIPanel::curJewelCountText)
        .field("idlePanel", &GameUIPanel::idlePanel)
        .field("upgradePanelGO", &GameUIPanel::upgradePanelGO)
        .field("playerLvGO", &GameUIPanel::playerLvGO)
        .field("playerLvSlider", &GameUIPanel::playerLvSlider)
        .field("playerLvElementIconImgs", &GameUIPanel::playerLvElementIconImgs)
        .field("playerLvGlow", &GameUIPanel::playerLvGlow)
        .field("fullLevelText", &GameUIPanel::fullLevelText)
        .field("runPanel", &GameUIPanel::runPanel)
        .field("fightHpGO", &GameUIPanel::fightHpGO)
        .field("fightClickTipGO", &GameUIPanel::fightClickTipGO)
        .field("playerHpSlider", &GameUIPanel::playerHpSlider)
        .field("enemyHpSlider", &GameUIPanel::enemyHpSlider)
        .field("playerHpText", &GameUIPanel::playerHpText)
        .field("enemyHpText", &GameUIPanel::enemyHpText)
        .field("playerReduceHpNumText", &GameUIPanel::playerReduceHpNumText)
        .field("enemyReduceHpNumText", &GameUIPanel::enemyReduceHpNumText)
        .field("broadcastText", &GameUIPanel::broadcastText)
        .field("settingBtn", &GameUIPanel::settingBtn)
        .field("shopBtn", &GameUIPanel::shopBtn)
        .field("elementBtn", &GameUIPanel::elementBtn)
        .field("moreGameBtn", &GameUIPanel::moreGameBtn)
        .field("continueBtn", &GameUIPanel::continueBtn);
    registry.add<IdlePanel>("IdlePanel")
        .field("levelInfoGO", &IdlePanel::levelInfoGO)
        .field("levelTipsRect", &IdlePanel::levelTipsRect)
        .field("levelTipsImage", &IdlePanel::levelTipsImage)
        .field("tipsImageColor", &IdlePanel::tipsImageColor)
        .field("bossImageGO", &IdlePanel::bossImageGO)
        .field("levelNumText", &IdlePanel::levelNumText)
        .field("bottom", &IdlePanel::bottom)
        .field("bottomGO", &IdlePanel::bottomGO)
        .field("elementBtns", &IdlePanel::elementBtns)
        .field("curSelectElements", &IdlePanel::curSelectElements)
        .field("leftContainer", &IdlePanel::leftContainer)
        .field("clickTipsGO", &IdlePanel::clickTipsGO)
        .field("settingBtn", &IdlePanel::settingBtn);
    // Registered as a component of its own, so every object that carries it has separate labels,
    // buttons and upgradeBtnType.
    registry.add<UpgradeBtnItem>("UpgradeBtnItem")
        .field("currAttributeValueText", &UpgradeBtnItem::currAttributeValueText)
        .field("increaseValueText", &UpgradeBtnItem::increaseValueText)
        .field("upgradeBtnGO", &UpgradeBtnItem::upgradeBtnGO)
        .field("adBtnGO", &UpgradeBtnItem::adBtnGO)
        .field("upgradeCostText", &UpgradeBtnItem::upgradeCostText)
        .field("upgradeBtnType", &UpgradeBtnItem::upgradeBtnType);
}

// GameSettingPanel takes two references for sound and two for shake, a switch object and a toggle,
// under separate keys; filling one does not fill the other.
void registerDialogs(wm::ComponentRegistry& registry) {
    registry.add<GameSettingPanel>("GameSettingPanel")
        .field("soundSwitchGO", &GameSettingPanel::soundSwitchGO)
        .field("shakeSwitchGO", &GameSettingPanel::shakeSwitchGO)
        .field("shakeToggle", &GameSettingPanel::shakeToggle)
        .field("soundToggle", &GameSettingPanel::soundToggle)
        .field("closeBtnGO", &GameSettingPanel::closeBtnGO);
    registry.add<ChestUIPanel>("ChestUIPanel")
        .field("okBtnGO", &ChestUIPanel::okBtnGO)
        .field("cancelBtnGO", &ChestUIPanel::cancelBtnGO);
}

} // namespace

// The local groups sit in an unnamed namespace, so other source files reach them through this
// call. A new component has to be added to one of the groups called here before its name becomes
// available to content through this function.
void registerPanelComponents(wm::ComponentRegistry& registry) {
    registerPanelManagerComponents(registry);
    registerTweens(registry);
    registerScreens(registry);
    registerShopComponents(registry);
    registerDialogs(registry);
}

} // namespace wendmoor
