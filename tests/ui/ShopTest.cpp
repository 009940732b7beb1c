/*
 * Plays the shop as it ships: the fixture boots the interface, taps and drags go through the
 * input, and the checks read cells, pages, player data and the calls recorded by the host. Data
 * set before openShop() is there when the loading run builds the panels; a test that changes data
 * afterwards checks that the shop follows. Tests that need more characters replace the table
 * first, through useCharTable().
 */
#include "audio/AudioMgr.h"
#include "data/CharData.h"
#include "host/CollectInfoEvent.h"
#include "platform/scene/Transform.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "ui/ScreensFixture.h"
#include "ui/panels/CharItem.h"
#include "ui/panels/GameShopPanel.h"
#include "ui/panels/HatUIItem.h"
#include "ui/panels/PageView.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>

namespace wendmoor::test {
namespace {

using ::testing::ElementsAre;

// Ends in a slash: names below the window are appended as they are.
constexpr const char* kShop = "UI/GameShopPanel/Window/";

class Shop : public ScreensFixture {
protected:
    GameShopPanel& openShop() {
        boot();
        open(PanelType::GameShopPanel);
        return panel<GameShopPanel>(PanelType::GameShopPanel);
    }

    static std::string cellPath(int id) {
        // Six cells fill a page and IDs start at 1: ID 6 gives 5 / 6 = page 0, ID 7 gives 6 / 6 =
        // page 1.
        const int page = (id - 1) / 6;
        return std::string(kShop) + "CharPages/Viewport/Content/Page" + std::to_string(page) + "/CharItem" +
               std::to_string(id);
    }
    // Cells are counted from 1 here, so hatPath(1) is hatUIItemList[0].
    static std::string hatPath(int cell) {
        return std::string(kShop) + "HatPages/Viewport/Content/Page0/HatUIItem" + std::to_string(cell);
    }
    // Relies on the list being in ID order without gaps; at() throws for an ID past the end.
    CharItem& cell(GameShopPanel& shop, int id) { return *shop._charItemsList.at(id - 1); }

    /// Which overlay of a cell is shown: "selected", "unlock", "lock", "hide" or a mix.
    static std::string overlays(const CharItem& item) {
        // An empty result means that no overlay is on, and two at once read like
        // "selected+unlock", so a comparison with one name also proves that the others are off.
        std::string out;
        const std::pair<const wm::Ref<wm::SceneObject>*, const char*> parts[] = {
            {&item.selectedContainerGO, "selected"},
            {&item.unlockContainerGO, "unlock"},
            {&item.lockContainerGO, "lock"},
            {&item.hideContainerGO, "hide"}};
        for (const auto& [go, name] : parts) {
            // activeSelf() asks for the overlay's own switch, so cells can be read while the shop
            // itself is closed.
            if (go->get() && (*go)->activeSelf()) out += out.empty() ? name : std::string("+") + name;
        }
        return out;
    }

    /// The rewarded adverts asked for at a placement.
    int advertsShown(const std::string& spot = "FreeUnlock") const {
        int n = 0;
        for (const wm::RecordingHost::Call& c : host->callsNamed("showAd"))
            n += c.args.size() > 1 && c.args[1] == spot ? 1 : 0;
        return n;
    }
    static int eventsOf(CollectInfoEvent::EventType type) {
        const auto& sent = CollectInfoEvent::sent();
        return static_cast<int>(
            std::count_if(sent.begin(), sent.end(), [&](const auto& e) { return e.first == type; }));
    }

    /// Serves the shipped content with a character table of its own.
    void useCharTable(const std::string& csv) {
        namespace fs = std::filesystem;
        // Builds a copy of the content tree out of links, in which CharData.csv is the one real
        // file. The folders on the way down to it must be real too, since a file cannot be
        // replaced inside a linked folder without touching the shipped one; their other entries
        // are linked one by one.
        const fs::path shipped = fs::path(WM_SOURCE_DIR) / "content";
        const fs::path root = dataDir().parent_path() / "content-chars";
        // Making a link under a name that exists already would fail, so a tree left from before
        // goes first. remove_all takes away links, not what they point to.
        fs::remove_all(root);
        fs::create_directories(root / "resources" / "Data" / "CSV");
        fs::create_directory_symlink(shipped / "assets", root / "assets");
        fs::create_symlink(shipped / "catalog.json", root / "catalog.json");
        // Data is a real folder here, so it is left out of the links; the next two loops do the
        // same for CSV and CharData.csv.
        for (const fs::directory_entry& e : fs::directory_iterator(shipped / "resources"))
            if (e.path().filename() != "Data")
                fs::create_symlink(e.path(), root / "resources" / e.path().filename());
        for (const fs::directory_entry& e : fs::directory_iterator(shipped / "resources" / "Data"))
            if (e.path().filename() != "CSV")
                fs::create_symlink(e.path(), root / "resources" / "Data" / e.path().filename());
        for (const fs::directory_entry& e : fs::directory_iterator(shipped / "resources" / "Data" / "CSV"))
            if (e.path().filename() != "CharData.csv")
                fs::create_symlink(e.path(), root / "resources" / "Data" / "CSV" / e.path().filename());
        // The temporary stream closes at the end of this statement, so the table is written out
        // before the content root is changed.
        std::ofstream(root / "resources" / "Data" / "CSV" / "CharData.csv") << csv;
        ASSERT_TRUE(wm::AssetDatabase::instance().setContentRoot(root));
        // CharData may already hold the table from the old root. The shop's cells are made from
        // it, so the table is replaced before the interface boots.
        CharData::Instance().Reload();
    }
};

TEST_F(Shop, TheHudsShopButtonOpensItAndTheCloseButtonGoesBackHome) {
    boot();
    ASSERT_TRUE(tap("UI/GameUIPanel/IdlePanel/LeftContainer/Shop"));
    // Lets the opening finish; until then pointer input is off and HidePanel would be refused.
    run(0.6f);
    EXPECT_EQ(UIMgr::Instance->CurPanelType(), PanelType::GameShopPanel);
    EXPECT_TRUE(shown(findUiObject(engine, std::string(kShop) + "CharPages")));
    EXPECT_FALSE(shown(findUiObject(engine, std::string(kShop) + "HatPages")));
    ASSERT_TRUE(tap(std::string(kShop) + "Close"));
    run(0.6f);
    EXPECT_EQ(UIMgr::Instance->CurPanelType(), PanelType::GameUIPanel);
    EXPECT_FALSE(UIMgr::Instance->panel(PanelType::GameShopPanel)->object().activeSelf());
}

TEST_F(Shop, EachCharacterCellShowsOneOverlayForItsState) {
    PlayerData& data = PlayerData::Instance();
    data.curGameLv(6);
    // This unlocks character 2 despite the false, as its overlay shows below.
    data.SetCharUnlockState("2", false);
    GameShopPanel& shop = openShop();
    // Character 1 is in use, 2 unlocked, 3 (level 6) locked, 4 (level 11) on hidden.
    EXPECT_EQ(overlays(cell(shop, 1)), "selected");
    EXPECT_EQ(overlays(cell(shop, 2)), "unlock");
    EXPECT_EQ(overlays(cell(shop, 3)), "lock");
    EXPECT_EQ(overlays(cell(shop, 4)), "hide");
    EXPECT_EQ(overlays(cell(shop, 6)), "hide");
    EXPECT_EQ(cell(shop, 4).charState, CharState::Hide);
}

TEST_F(Shop, ACharacterWhoseLevelWasReachedSinceStartUpShowsLockedAndCanBeUnlocked) {
    boot();
    // Loaded but not opened yet: its cells were made in the loading run.
    GameShopPanel& shop = panel<GameShopPanel>(PanelType::GameShopPanel);
    ASSERT_EQ(overlays(cell(shop, 3)), "hide") << "made at level 1";
    PlayerData::Instance().curGameLv(6); // won levels 1 to 5 since
    // Opening the shop works out the cell states anew, without a new panel being made.
    open(PanelType::GameShopPanel);
    EXPECT_EQ(overlays(cell(shop, 3)), "lock");
    ASSERT_TRUE(tap(cellPath(3)));
    waitForAdvert();
    run(0.1f);
    EXPECT_EQ(advertsShown(), 1);
    EXPECT_TRUE(PlayerData::Instance().GetCharUnlockState("3"));
}

TEST_F(Shop, TappingAnUnlockedCharacterTakesItIntoUse) {
    PlayerData& data = PlayerData::Instance();
    data.SetCharUnlockState("2", false);
    GameShopPanel& shop = openShop();
    ASSERT_TRUE(tap(cellPath(2)));
    EXPECT_EQ(data.curCharId(), "2");
    EXPECT_EQ(data.selectCharId(), "2");
    EXPECT_EQ(shop._curCharId, "2");
    EXPECT_EQ(overlays(cell(shop, 1)), "unlock") << "character 1 can be taken back";
    EXPECT_EQ(overlays(cell(shop, 2)), "selected");
}

TEST_F(Shop, TappingTheSelectedCharacterSendsNoEventButPlaysTheClick) {
    GameShopPanel& shop = openShop();
    PlayerData& data = PlayerData::Instance();
    int events = 0;
    data.SelectCharIdChange.add([&](const std::string&) { ++events; });
    data.CurCharIdChange.add([&](const std::string&) { ++events; });
    // The counter may already stand above zero, so the check is for one more.
    const int sounds = AudioMgr::Instance().soundsRequested();
    ASSERT_TRUE(tap(cellPath(1)));
    EXPECT_EQ(events, 0);
    EXPECT_EQ(AudioMgr::Instance().soundsRequested(), sounds + 1);
    EXPECT_EQ(overlays(cell(shop, 1)), "selected");
}

TEST_F(Shop, AHiddenCharacterIgnoresTaps) {
    GameShopPanel& shop = openShop();
    ASSERT_EQ(cell(shop, 3).charState, CharState::Hide) << "level 1 is below its unlock level 6";
    ASSERT_TRUE(tap(cellPath(3)));
    // Gives an advert time to run, so that a wrongly granted unlock would show.
    waitForAdvert();
    EXPECT_EQ(advertsShown(), 0);
    EXPECT_FALSE(PlayerData::Instance().GetCharUnlockState("3"));
    EXPECT_EQ(PlayerData::Instance().curCharId(), "1");
    EXPECT_EQ(overlays(cell(shop, 3)), "hide");
}

TEST_F(Shop, ALockedCharacterIsUnlockedByAnAdvertWithoutBeingTakenIntoUse) {
    PlayerData::Instance().curGameLv(6);
    GameShopPanel& shop = openShop();
    // With no answer from the host, the request stays pending until the test answers it by hand.
    host->setAdAnswer(wm::AdAnswer::Never);
    ASSERT_TRUE(tap(cellPath(3)));
    EXPECT_TRUE(cell(shop, 3).waitingForAdvert());
    ASSERT_TRUE(tap(cellPath(3))) << "a second tap while the advert is unanswered";
    EXPECT_EQ(advertsShown(), 1) << "one request while one is pending";
    // The message stands for a finished advert and sets off the unlock.
    wm::HostBridge::sendMessage("ADInterface", "FinishAdvertisement", "");
    run(0.1f);
    EXPECT_TRUE(PlayerData::Instance().GetCharUnlockState("3"));
    EXPECT_EQ(PlayerData::Instance().curCharId(), "1");
    EXPECT_EQ(overlays(cell(shop, 3)), "unlock");
    // Two taps but one click event: the second was turned away before it was counted.
    EXPECT_EQ(eventsOf(CollectInfoEvent::EventType::ADUnlockClick), 1);
    EXPECT_EQ(eventsOf(CollectInfoEvent::EventType::ADUnlockFinish), 1);
    EXPECT_NE(readData("PlayerData").find("\"isUnlock\""), std::string::npos) << "saved";
}

TEST_F(Shop, AFailedAdvertLeavesTheCharacterLockedAndTappable) {
    PlayerData::Instance().curGameLv(6);
    GameShopPanel& shop = openShop();
    for (wm::AdAnswer answer : {wm::AdAnswer::Fail, wm::AdAnswer::Decline}) {
        SCOPED_TRACE(wm::nameOf(answer));
        host->setAdAnswer(answer);
        // Counted anew for each answer, since the calls of the last round remain recorded.
        const int before = advertsShown();
        ASSERT_TRUE(tap(cellPath(3)));
        waitForAdvert();
        // A declined advert is still on the screen after the wait, and the test closes it here.
        if (answer == wm::AdAnswer::Decline) {
            EXPECT_TRUE(host->screen().closeFullScreen()) << "closed early";
        }
        run(0.1f);
        EXPECT_EQ(advertsShown(), before + 1);
        EXPECT_FALSE(PlayerData::Instance().GetCharUnlockState("3"));
        EXPECT_EQ(overlays(cell(shop, 3)), "lock");
        // Cleared by the failure too; a pending request left behind would block the next tap.
        EXPECT_FALSE(cell(shop, 3).waitingForAdvert());
    }
    host->setAdAnswer(wm::AdAnswer::Reward);
    ASSERT_TRUE(tap(cellPath(3)));
    waitForAdvert();
    EXPECT_TRUE(PlayerData::Instance().GetCharUnlockState("3")) << "tappable again after the failures";
}

TEST_F(Shop, SevenCharactersMakeTwoPagesAndTheDotsTurnThem) {
    // The row of x under the header makes no character, so the seven rows after it fill seven
    // cells.
    useCharTable("ID,CharName,PrefabName,SpriteName,UnlockLv,MainTexture,DetailTexture,NormalTexture\n"
                 "x,x,x,x,x,x,x,x\n"
                 "1,a,Char_1,UI_Char_1,1,,,\n2,b,Char_2,UI_Char_2,1,,,\n3,c,Char_3,UI_Char_3,1,,,\n"
                 "4,d,Char_4,UI_Char_4,1,,,\n5,e,Char_5,UI_Char_5,1,,,\n6,f,Char_6,UI_Char_6,1,,,\n"
                 "7,g,Char_1,UI_Char_1,1,,,\n");
    GameShopPanel& shop = openShop();
    PageView& pager = *shop.charItemContainer;
    // Pages are spread evenly from 0 to 1: two give 0 and 1, three would give 0, 0.5 and 1.
    EXPECT_THAT(pager.posList, ElementsAre(0.0f, 1.0f));
    EXPECT_EQ(pager.currentPageIndex, 0);
    for (int id = 1; id <= 7; ++id) {
        const wm::Transform* page = cell(shop, id).transform().parent();
        EXPECT_EQ(page ? page->object().name() : "", id <= 6 ? "Page0" : "Page1") << id;
    }
    EXPECT_FALSE(shown(findUiObject(engine, std::string(kShop) + "CharPages/Dots/Dot2"))) << "no third page";
    ASSERT_TRUE(tap(std::string(kShop) + "CharPages/Dots/Dot1"));
    EXPECT_EQ(pager.currentPageIndex, 1);
    EXPECT_FLOAT_EQ(pager.scrollRect->horizontalNormalizedPosition(), 1.0f);
    EXPECT_TRUE(uiTappable(engine, cellPath(7))) << "the second page is in view";
}

TEST_F(Shop, ADragPastHalfAPageSnapsToTheNextAndShortOfItBack) {
    useCharTable("ID,CharName,PrefabName,SpriteName,UnlockLv,MainTexture,DetailTexture,NormalTexture\n"
                 "x,x,x,x,x,x,x,x\n"
                 "1,a,Char_1,UI_Char_1,1,,,\n2,b,Char_2,UI_Char_2,1,,,\n3,c,Char_3,UI_Char_3,1,,,\n"
                 "4,d,Char_4,UI_Char_4,1,,,\n5,e,Char_5,UI_Char_5,1,,,\n6,f,Char_6,UI_Char_6,1,,,\n"
                 "7,g,Char_1,UI_Char_1,1,,,\n8,h,Char_1,UI_Char_1,1,,,\n");
    GameShopPanel& shop = openShop();
    PageView& pager = *shop.charItemContainer;
    const wm::UiRect view = uiRectOf(engine, std::string(kShop) + "CharPages").value();
    const wm::Vec2 centre = view.center();
    std::vector<int> pages;
    pager.OnPageChanged = [&](int page) { pages.push_back(page); };

    // With two pages the whole scroll range is one page wide, so 0.3 of the width ends near 0.3,
    // below the midpoint 0.5, and the later 0.7 ends above it.
    drag(centre, centre - wm::Vec2(view.width * 0.3f, 0)); // short of half a page
    EXPECT_EQ(pager.currentPageIndex, 0);
    run(0.3f);
    EXPECT_FLOAT_EQ(pager.scrollRect->horizontalNormalizedPosition(), 0.0f) << "snapped back";

    drag(centre, centre - wm::Vec2(view.width * 0.7f, 0));
    // The index changes on release, while the page itself is still moving towards its place.
    EXPECT_EQ(pager.currentPageIndex, 1);
    EXPECT_FALSE(pager.stopMove);
    // Runs 9 frames, or 0.3 s, which is enough for the 0.25 s snap.
    run(0.27f);
    EXPECT_TRUE(pager.stopMove) << "the snap takes a quarter of a second";
    EXPECT_FLOAT_EQ(pager.scrollRect->horizontalNormalizedPosition(), 1.0f);
    // The first drag ended on its own page, and that raises no change.
    EXPECT_THAT(pages, ElementsAre(1));
    EXPECT_TRUE(pager.toggleList[1]->isOn());
    EXPECT_FALSE(pager.toggleList[0]->isOn());
}

TEST_F(Shop, ADragEndingExactlyBetweenPagesSnapsToTheLower) {
    // Thirteen characters at six to a page need three pages, the last with a single cell.
    useCharTable("ID,CharName,PrefabName,SpriteName,UnlockLv,MainTexture,DetailTexture,NormalTexture\n"
                 "x,x,x,x,x,x,x,x\n"
                 "1,a,Char_1,UI_Char_1,1,,,\n2,b,Char_2,UI_Char_2,1,,,\n3,c,Char_3,UI_Char_3,1,,,\n"
                 "4,d,Char_4,UI_Char_4,1,,,\n5,e,Char_5,UI_Char_5,1,,,\n6,f,Char_6,UI_Char_6,1,,,\n"
                 "7,g,Char_1,UI_Char_1,1,,,\n8,h,Char_1,UI_Char_1,1,,,\n9,h,Char_1,UI_Char_1,1,,,\n"
                 "10,h,Char_1,UI_Char_1,1,,,\n11,h,Char_1,UI_Char_1,1,,,\n12,h,Char_1,UI_Char_1,1,,,\n"
                 "13,h,Char_1,UI_Char_1,1,,,\n");
    GameShopPanel& shop = openShop();
    PageView& pager = *shop.charItemContainer;
    ASSERT_THAT(pager.posList, ElementsAre(0.0f, 0.5f, 1.0f));
    // The midpoints between pages are 0.25 and 0.75. Exactly there the lower page wins from both
    // directions: 0 to 0.25 gives page 0, and 1 to 0.75 gives page 1. A little beyond, 0.2501
    // gives page 1.
    struct Case {
        float start, end;
        int page;
    } cases[] = {
        {0.0f, 0.25f, 0}, {0.5f, 0.75f, 1}, {1.0f, 0.75f, 1}, {0.0f, 0.2501f, 1}, {0.5f, 0.2499f, 0}};
    wm::PointerEventData finger;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        pager.pageTo(c.start == 0 ? 0 : c.start == 0.5f ? 1 : 2);
        // The handlers are called directly because a finger's drag could hardly end on the exact
        // value.
        pager.onBeginDrag(finger);
        pager.scrollRect->setHorizontalNormalizedPosition(c.end);
        pager.onEndDrag(finger);
        EXPECT_EQ(pager.currentPageIndex, c.page);
        EXPECT_FLOAT_EQ(pager.targethorizontal, pager.posList[c.page]);
    }
    pager.sensitivity = 1; // the drag's own movement carried on once more: 0 → 0.2 goes on to 0.4
    pager.pageTo(0);
    pager.onBeginDrag(finger);
    pager.scrollRect->setHorizontalNormalizedPosition(0.2f);
    pager.onEndDrag(finger);
    // The nearest to 0.4 is 0.5, page 1; without the carry 0.2 would go back to page 0.
    EXPECT_EQ(pager.currentPageIndex, 1);
}

TEST_F(Shop, WithNoOwnedHatsEveryHatCellIsEmptyAndTappingOneChangesNothing) {
    PlayerData::Instance().playerData.playerInfo.unlockHatIdList.clear();
    GameShopPanel& shop = openShop();
    ASSERT_TRUE(tap(std::string(kShop) + "HatTab"));
    run(0.5f);
    EXPECT_TRUE(shown(&shop.hatItemContainer->object()));
    EXPECT_FALSE(shown(&shop.charItemContainer->object()));
    int selections = 0;
    PlayerData::Instance().SelectHatIdChange.add([&](const std::string&) { ++selections; });
    for (const wm::Ref<HatUIItem>& hat : shop.hatUIItemList) {
        // ID 0 marks a cell without a hat.
        EXPECT_EQ(hat->id, "0");
        EXPECT_FALSE(hat->hatGO->activeSelf());
        EXPECT_FALSE(hat->tipsImageGO->activeSelf());
    }
    ASSERT_TRUE(tap(hatPath(2)));
    EXPECT_EQ(selections, 0);
    EXPECT_EQ(PlayerData::Instance().HatId(), "1");
}

TEST_F(Shop, OwnedHatsFillTheFirstCellsInTheOrderObtainedAndATapMovesTheMarker) {
    PlayerData& data = PlayerData::Instance();
    // Out of number order, so cells sorted by ID would be noticed.
    data.playerData.playerInfo.unlockHatIdList = {"4", "1"};
    GameShopPanel& shop = openShop();
    ASSERT_TRUE(tap(std::string(kShop) + "HatTab"));
    run(0.5f);
    std::vector<std::string> ids;
    for (const wm::Ref<HatUIItem>& hat : shop.hatUIItemList)
        ids.push_back(hat->id);
    EXPECT_THAT(ids, ElementsAre("4", "1", "0", "0", "0", "0"));
    EXPECT_TRUE(shop.hatUIItemList[0]->hatGO->activeSelf());
    EXPECT_TRUE(shop.hatUIItemList[1]->tipsImageGO->activeSelf()) << "hat 1 is the one worn";
    ASSERT_TRUE(tap(hatPath(1)));
    // The marker follows the tap in the panel alone; the player data keeps hat 1.
    EXPECT_TRUE(shop.hatUIItemList[0]->tipsImageGO->activeSelf());
    EXPECT_FALSE(shop.hatUIItemList[1]->tipsImageGO->activeSelf());
    EXPECT_EQ(data.HatId(), "1") << "the choice is not stored";
    ASSERT_TRUE(tap(std::string(kShop) + "SkinTab"));
    EXPECT_TRUE(shown(&shop.charItemContainer->object()));
}

TEST_F(Shop, TheCounterCountsUpToTheJewels) {
    GameShopPanel& shop = openShop();
    EXPECT_EQ(shop.curJewelCountText->text, "0");
    PlayerData::Instance().curJewelCount(120);
    run(0.1f);
    const int midway = std::stoi(shop.curJewelCountText->text);
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 120);
    // Together 0.3 s, by which time the counter has to stand at the full value.
    run(0.2f);
    EXPECT_EQ(shop.curJewelCountText->text, "120");
}

} // namespace
} // namespace wendmoor::test
