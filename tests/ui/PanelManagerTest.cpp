/*
 * Drives the panel manager through placing, opening and closing panels that are made in code, with
 * no content loaded. ShowPanel puts a panel on the stack and HidePanel takes the top one off,
 * while pointer input stays off for as long as an animation runs. Time passes through run() and
 * engine.frame(), so checks right after a call see the state before the first animated frame.
 */
#include "platform/system/SystemInfo.h"
#include "ui/PanelFixture.h"

#include <gmock/gmock.h>
#include <vector>

namespace wendmoor::test {
namespace {

using ::testing::ElementsAre;

class PanelManager : public PanelFixture {};

TEST_F(PanelManager, ALoadedPanelHangsUnderItsLayerHiddenAndRegistered) {
    CountingPanel& shop = panel(PanelType::GameShopPanel);
    EXPECT_EQ(shop.object().transform().parent(), &layer->transform());
    EXPECT_FALSE(shop.object().activeSelf());
    EXPECT_EQ(shop.panelType, PanelType::GameShopPanel);
    EXPECT_EQ(mgr->panel(PanelType::GameShopPanel), &shop);
}

TEST_F(PanelManager, TheLaterOfTwoCanvasesNamedAfterALayerTakesThePanelAndAnUnknownLayerNone) {
    // Pushed after the fixture's own layer of the same name, so a search that stops at the first
    // match would pick the wrong parent.
    wm::SceneObject& second = engine.createObject("UI");
    mgr->canvasList.push_back(&second);
    CountingPanel& shop = panel(PanelType::GameShopPanel);
    EXPECT_EQ(shop.object().transform().parent(), &second.transform());

    wm::SceneObject& loose = engine.createObject("Loose");
    BasePanel& p = loose.addComponent<CountingPanel>();
    mgr->PlaceAndInitPanel(loose, {PanelType::ChestUIPanel, PanelLayerType::Dialog});
    EXPECT_EQ(loose.transform().parent(), nullptr) << "no canvas named Dialog";
    EXPECT_EQ(mgr->panel(PanelType::ChestUIPanel), &p) << "still registered";
    EXPECT_FALSE(loose.activeSelf());
}

TEST_F(PanelManager, PointerInputIsOffOnEveryCanvasWhileAPanelOpensOrCloses) {
    panel(PanelType::GameShopPanel);
    mgr->ShowPanel(PanelType::GameShopPanel);
    EXPECT_FALSE(pointerInput());
    run(0.4f); // the pop and fade take 0.28 s
    EXPECT_TRUE(pointerInput());
    mgr->HidePanel();
    EXPECT_FALSE(pointerInput());
    run(0.3f);
    EXPECT_TRUE(pointerInput());
}

TEST_F(PanelManager, ShowIsRefusedWhileThePanelOpensOrClosesAndItsActionIsNotKept) {
    CountingPanel& shop = panel(PanelType::GameShopPanel);
    int ran = 0;
    mgr->ShowPanel(PanelType::GameShopPanel);
    mgr->ShowPanel(PanelType::GameShopPanel, [&] { ++ran; }); // still opening
    EXPECT_EQ(mgr->panelStack().size(), 1u);
    // The refused call carried an action; storing it would run it at the close of an opening it
    // did not belong to.
    EXPECT_FALSE(shop.HideAction);
    run(0.4f);
    // Closing the panel directly, not through HidePanel, leaves it on the stack, so the size is 1
    // both before and after the refused ShowPanel.
    shop.Hide(); // its own close: closing for 0.16 s
    mgr->ShowPanel(PanelType::GameShopPanel, [&] { ++ran; });
    EXPECT_EQ(mgr->panelStack().size(), 1u);
    run(0.3f);
    EXPECT_FALSE(shop.object().activeSelf());
    EXPECT_EQ(ran, 0);
}

TEST_F(PanelManager, HideIsRefusedWhileTheTopPanelStillOpens) {
    CountingPanel& shop = panel(PanelType::GameShopPanel);
    mgr->ShowPanel(PanelType::GameShopPanel);
    mgr->HidePanel();
    EXPECT_EQ(mgr->panelStack().size(), 1u);
    EXPECT_TRUE(shop.object().activeSelf());
    run(0.4f);
    mgr->HidePanel();
    // The panel leaves the stack as soon as the close begins, not when its animation ends.
    EXPECT_TRUE(mgr->panelStack().empty());
}

TEST_F(PanelManager, APanelOpenedOverAnotherLeavesItShownAndClosingResumesIt) {
    CountingPanel& hud = panel(PanelType::GameUIPanel);
    CountingPanel& shop = panel(PanelType::GameShopPanel);
    mgr->ShowPanel(PanelType::GameUIPanel);
    run(0.4f);
    mgr->ShowPanel(PanelType::GameShopPanel);
    run(0.4f);
    EXPECT_TRUE(hud.object().activeSelf());
    EXPECT_EQ(mgr->CurPanelType(), PanelType::GameShopPanel);
    // Siblings later in the order are drawn over earlier ones, so the panel shown last has to be
    // the last child of the layer.
    EXPECT_EQ(shop.object().transform().siblingIndex(), layer->transform().childCount() - 1)
        << "drawn on top";
    mgr->HidePanel();
    run(0.3f);
    EXPECT_FALSE(shop.object().activeSelf());
    EXPECT_TRUE(hud.object().activeSelf());
    // One resume comes from the shop closing; the HUD's own opening adds none.
    EXPECT_EQ(hud.resumes, 1);
    EXPECT_EQ(mgr->CurPanelType(), PanelType::GameUIPanel);
}

TEST_F(PanelManager, APanelWithoutATweenClosesAtOnceAndRunsItsActionInsideHide) {
    CountingPanel& chest = panel(PanelType::ChestUIPanel, PanelMotion::None);
    std::vector<int> order;
    mgr->ShowPanel(PanelType::ChestUIPanel, [&] { order.push_back(1); });
    EXPECT_TRUE(pointerInput()) << "nothing animates";
    chest.Hide();
    order.push_back(2);
    // The action has pushed 1 before Hide() returns, so 1 precedes the 2 pushed after the call.
    EXPECT_THAT(order, ElementsAre(1, 2));
    EXPECT_FALSE(chest.object().activeSelf());
    EXPECT_FALSE(chest.HideAction);
}

TEST_F(PanelManager, APassedHideActionRunsWhenTheNextPanelClosesNotTheFirst) {
    CountingPanel& win = panel(PanelType::GameEndingPanel, PanelMotion::None);
    CountingPanel& unlock = panel(PanelType::GameUnlockPanel, PanelMotion::None);
    int ran = 0;
    mgr->ShowPanel(PanelType::GameEndingPanel, [&] { ++ran; });
    mgr->ShowPanel(PanelType::GameUnlockPanel);
    // Marks the first panel to hand its action to the unlock panel, which is already open and has
    // no action of its own.
    win.SetPassHideAction(PanelType::GameUnlockPanel);
    win.Hide();
    EXPECT_EQ(ran, 0) << "handed on";
    unlock.Hide();
    EXPECT_EQ(ran, 1);
    // The second action adds 10 to tell it from the first: 1 + 10 = 11 shows that it ran at this
    // close and was not handed on again.
    mgr->ShowPanel(PanelType::GameEndingPanel, [&] { ran += 10; });
    EXPECT_FALSE(win.isPassHideAction) << "a completed open clears the pass";
    win.Hide();
    EXPECT_EQ(ran, 11);
}

TEST_F(PanelManager, UnknownPanelsAreRefusedQuietly) {
    std::vector<std::pair<PanelType, bool>> asked;
    const wm::EventToken token =
        UIMgr::panelAsked.add([&](PanelType t, bool opened) { asked.emplace_back(t, opened); });
    mgr->ShowPanel(PanelType::GameShopPanel);
    mgr->SetPassHideAction(PanelType::GameShopPanel, PanelType::GameUnlockPanel);
    mgr->HidePanel();
    // The event belongs to the class and outlives this test, while the handler refers to a local
    // vector, so it has to be removed here.
    UIMgr::panelAsked.remove(token);
    EXPECT_TRUE(mgr->panelStack().empty());
    // The refused ShowPanel reports false; the other two calls raise nothing.
    EXPECT_THAT(asked, ElementsAre(std::pair{PanelType::GameShopPanel, false}));
    EXPECT_TRUE(pointerInput());
}

TEST_F(PanelManager, AnOpenOrCloseCutShortStillGivesInputBack) {
    CountingPanel& shop = panel(PanelType::GameShopPanel);
    mgr->ShowPanel(PanelType::GameShopPanel);
    shop.object().setActive(false); // switched off mid-open
    EXPECT_FALSE(shop.isOpening);
    EXPECT_TRUE(pointerInput());

    CountingPanel& chest = panel(PanelType::ChestUIPanel);
    mgr->ShowPanel(PanelType::ChestUIPanel);
    run(0.4f);
    int ran = 0;
    chest.HideAction = [&] { ++ran; };
    chest.Hide();
    EXPECT_FALSE(pointerInput());
    engine.destroy(chest.object()); // gone mid-close
    engine.frame(kFrame);
    EXPECT_TRUE(pointerInput());
    EXPECT_EQ(ran, 1);
}

TEST_F(PanelManager, TheTopInsetMovesTheLayersTopEdgeDown) {
    wm::RectTransform& rect = *layer->getComponent<wm::RectTransform>();
    rect.stretchToParent();
    mgr->uiLayerTransform.push_back(layer);
    wm::SystemInfo& system = wm::SystemInfo::current();
    system.screenWidth = 2400;
    system.screenHeight = 1080;
    system.safeArea = {0, 0, 2400, 1080};
    mgr->ApplyTopInset();
    // A safe area as large as the screen still moves the edge down by 50.
    EXPECT_FLOAT_EQ(rect.offsetMax().y, -50);
    EXPECT_FLOAT_EQ(rect.offsetMin().y, 0);
    system.safeArea = {0, 30, 2400, 1050};
    mgr->ApplyTopInset();
    // Now 1080 - 1050 = 30 pixels are cut off and the edge sits at -30, not at -80: the inset is
    // set anew and not added to the last one.
    EXPECT_FLOAT_EQ(rect.offsetMax().y, -30);
}

} // namespace
} // namespace wendmoor::test
