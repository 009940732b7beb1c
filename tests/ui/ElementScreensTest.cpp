/*
 * Boots the full set of screens with prepared player data, opens the element collection or the
 * unlock dialog, and checks what the player sees and what is stored. Progress is written to
 * PlayerData before the panel concerned opens, since opening is when the cells are filled. looks()
 * reduces a cell to a short text, so a whole page can be compared as a list of strings. Panels are
 * opened by tapping their path or through the manager, and run() lets them finish before anything
 * is read.
 */
#include "core/GameDataMgr.h"
#include "host/ADInterface.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/ScreensFixture.h"
#include "ui/panels/ElementItem.h"
#include "ui/panels/GameElementPanel.h"
#include "ui/panels/GameElementUnlockPanel.h"
#include "ui/panels/PageView.h"

#include <gmock/gmock.h>

namespace wendmoor::test {
namespace {

using ::testing::ElementsAre;

// Adds access to the collection panel and a textual summary of its cells to the screen fixture.
class ElementScreens : public ScreensFixture {
protected:
    GameElementPanel& collection() { return panel<GameElementPanel>(PanelType::GameElementPanel); }

    /// What a cell shows: "owned", "locked 40%" or "?" (and "+bar" when an owned or hidden cell shows
    /// the progress bar).
    static std::string looks(const ElementItem& item) {
        // The bar belongs to the locked look alone. It is read separately, so a cell in a mixed
        // state gives an odd text such as "owned+bar" or "locked 40% without its bar", and the
        // failed comparison names the problem.
        const bool bar = item.unlockPercent->object().activeSelf();
        std::string out;
        if (item.unlockGO->activeSelf()) out += "owned";
        if (item.lockGO->activeSelf())
            out += "locked " + std::to_string(static_cast<int>(item.unlockPercent->value())) + "%";
        if (item.questionMarkGO->activeSelf()) out += "?";
        if (bar && !item.lockGO->activeSelf()) out += "+bar";
        if (!bar && item.lockGO->activeSelf()) out += " without its bar";
        return out;
    }
};

TEST_F(ElementScreens, TheNextElementShowsItsProgressAndTheOnesAfterItAQuestionMark) {
    PlayerData& data = PlayerData::Instance();
    data.curUnlockElementId("2");
    data.SetElementUnlockPercent("3", 40);
    boot();
    ASSERT_TRUE(tap("UI/GameUIPanel/IdlePanel/LeftContainer/Elements"));
    run(1.0f);
    ASSERT_EQ(UIMgr::Instance->CurPanelType(), PanelType::GameElementPanel);
    std::vector<std::string> cells;
    for (const wm::Ref<ElementItem>& item : collection()._elementItemsList)
        cells.push_back(looks(*item));
    // The element after the current one shows its percentage, and those beyond it stay hidden. The
    // list index is one less than the element id, so id "3" is the third entry.
    EXPECT_THAT(cells,
                ElementsAre("owned", "owned", "locked 40%", "?", "?", "?", "?", "?", "?", "?", "?", "?"));
    EXPECT_THAT(collection().elementPageView->posList, ElementsAre(0.0f, 1.0f))
        << "twelve elements, two pages";
    const wm::Sprite* icon = collection()._elementItemsList[2]->elementIconIMG->currentSprite();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->name, "UI_Elements_Water");
    ASSERT_TRUE(tap("UI/GameElementPanel/Window/Close"));
    run(0.6f);
    EXPECT_EQ(UIMgr::Instance->CurPanelType(), PanelType::GameUIPanel);
}

TEST_F(ElementScreens, AnOwnedElementPastTheCurrentOneShowsNoBar) {
    PlayerData& data = PlayerData::Instance();
    data.curUnlockElementId("5");
    // As the expected list shows, this call makes the cell at index 3 read as owned, one further
    // than the same number used as an index from 1.
    data.SetElementUnlockState("3"); // element 4 owned ahead of the count
    data.SetElementUnlockPercent("6", 100);
    boot();
    open(PanelType::GameElementPanel);
    std::vector<std::string> cells;
    for (int k = 0; k < 8; ++k)
        cells.push_back(looks(*collection()._elementItemsList[k]));
    // Moving the current id to 5 does not by itself grant ownership: cells 3 and 5 still read as
    // locked at 0%. Likewise, 100% on the sixth leaves it locked, as progress and ownership are
    // stored apart.
    EXPECT_THAT(cells,
                ElementsAre("owned", "owned", "locked 0%", "owned", "locked 0%", "locked 100%", "?", "?"));
}

TEST_F(ElementScreens, TheCollectionRefreshesEachTimeItOpens) {
    boot();
    open(PanelType::GameElementPanel);
    EXPECT_EQ(looks(*collection()._elementItemsList[2]), "locked 0%");
    UIMgr::Instance->HidePanel();
    run(0.6f);
    // Changed while the panel is hidden, so the new percentage can reach the cell only when the
    // panel opens again.
    PlayerData::Instance().SetElementUnlockPercent("3", 75);
    open(PanelType::GameElementPanel);
    EXPECT_EQ(looks(*collection()._elementItemsList[2]), "locked 75%");
}

TEST_F(ElementScreens, TheUnlockButtonOwnsTheNextElementAndOffersItFirst) {
    PlayerData& data = PlayerData::Instance();
    data.curUnlockElementId("2");
    // Set to true first, so that finding it false after the tap shows that unlocking cleared it.
    data.isShowUnlockElement(true);
    data.SetElementUnlockPercent("3", 100);
    boot();
    auto& unlock = panel<GameElementUnlockPanel>(PanelType::GameElementUnlockPanel);
    // The dialog is told its element before it is shown, and the name and icon checked below
    // depend on that.
    unlock.InitData("3");
    bool closed = false;
    // The callback writes to a local variable by reference, so the dialog must be closed before
    // this test returns.
    UIMgr::Instance->ShowPanel(PanelType::GameElementUnlockPanel, [&] { closed = true; });
    run(0.6f);
    EXPECT_EQ(unlock.unlockElementNameTEXT->text, "水");
    ASSERT_NE(unlock.unlockElementIconIMG->currentSprite(), nullptr);
    // The banner loop is held while the dialog is open and must be running again once it has
    // closed.
    EXPECT_FALSE(ADInterface::Instance().canLoopBanner);
    ASSERT_TRUE(tap("Dialog/GameElementUnlockPanel/Window/Unlock"));
    run(0.6f);
    EXPECT_TRUE(data.GetElementUnlockState("3"));
    EXPECT_EQ(data.curUnlockElementId(), "3");
    EXPECT_FALSE(data.isShowUnlockElement());
    // The freshly unlocked element also becomes the one set for the current level.
    EXPECT_EQ(GameDataMgr::Instance().curLvElementID, "3");
    EXPECT_TRUE(closed);
    EXPECT_TRUE(ADInterface::Instance().canLoopBanner);
    EXPECT_EQ(UIMgr::Instance->CurPanelType(), PanelType::GameUIPanel)
        << "the manager's stack lost the closed panel";
    EXPECT_EQ(UIMgr::Instance->panelStack().size(), 1u);
    const std::string saved = readData("PlayerData");
    // Searches the raw text of the saved record, so the match depends on the id being stored as a
    // string and on there being no space after the colon.
    EXPECT_NE(saved.find("\"curUnlockElementId\":\"3\""), std::string::npos) << saved.substr(0, 200);

    open(PanelType::GameElementPanel);
    EXPECT_EQ(looks(*collection()._elementItemsList[2]), "owned");
    // Owning element 3 moves the boundary on by one: the fourth cell changes from a question mark
    // to a locked one with its own bar.
    EXPECT_EQ(looks(*collection()._elementItemsList[3]), "locked 0%") << "the one after is next";
}

} // namespace
} // namespace wendmoor::test
