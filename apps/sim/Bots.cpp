/*
 * Plays the game through its touch input. lookAtScene turns the live scene into a plain BotView:
 * what can be tapped on home, panel, shop and element screens, the phase of the game, and the
 * things on the road ahead. A bot's act takes that view, lets workPanels, workVisits and
 * workScreens claim the frame in that order, and plays the phase itself if none of them does.
 * Waits and delays are counted in calls, so look and act are meant to run once a frame. The bots
 * share one finger, held in down_ and finger_, with pager drags kept apart in drag_.
 */
#include "Bots.h"

#include "core/GameDataMgr.h"
#include "data/CharData.h"
#include "data/PlayerData.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/spline/SplineFollower.h"
#include "platform/system/SystemInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiRaycast.h"
#include "player/JoyMove.h"
#include "player/PlayerCtrl.h"
#include "player/PlayerInput.h"
#include "stage/LoadingMask.h"
#include "track/Pickups.h"
#include "ui/UIMgr.h"
#include "ui/panels/CharItem.h"
#include "ui/panels/ChestUIPanel.h"
#include "ui/panels/ElementItem.h"
#include "ui/panels/GameElementPanel.h"
#include "ui/panels/GameElementUnlockPanel.h"
#include "ui/panels/GameEndingPanel.h"
#include "ui/panels/GameLosePanel.h"
#include "ui/panels/GameSettingPanel.h"
#include "ui/panels/GameShopPanel.h"
#include "ui/panels/GameUIPanel.h"
#include "ui/panels/GameUnlockPanel.h"
#include "ui/panels/HatUIItem.h"
#include "ui/panels/IdlePanel.h"
#include "ui/panels/LoadingPanel.h"
#include "ui/panels/PageView.h"
#include "ui/panels/ShopCells.h"
#include "ui/panels/UpgradeBtnItem.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace wendmoor::sim {

namespace {

// Presses and pager drags use this same id, so one has to end before the other begins.
constexpr int kFinger = 0;
/// How far ahead a player looks when choosing a line.
constexpr float kLookAhead = 28;
/// Half the width of the lane the runner may use.
constexpr float kLaneHalfWidth = 1.45f;

// Adds to out without clearing it, so several kinds can be gathered into one list. Positions are
// in the holder's own space: x is the lateral offset and z the distance ahead.
template <class T>
void collect(wm::Engine& engine, const wm::Transform& holder, RoadThing::Kind kind,
             std::vector<RoadThing>& out) {
    // Kept between frames so a look at the scene does not allocate.
    thread_local std::vector<T*> found;
    // Emptied first, since it still holds the pointers found by the last call.
    found.clear();
    engine.findAll(found);
    for (T* item : found) {
        const wm::Vec3 local = holder.inverseTransformPoint(item->transform().position());
        // Things up to 1 behind still count. The lower bound also keeps the divisor 2 + ahead in
        // chooseLine at 1 or more.
        if (local.z < -1 || local.z > kLookAhead) continue;
        out.push_back({kind, local.x, local.z});
    }
}

/// Where a finger taps a control: the middle of its rectangle on the screen.
std::optional<wm::Vec2> tapPoint(const wm::SceneObject* object) {
    // A null or inactive object, one without a RectTransform and one with an empty rectangle all
    // give no point, so callers can pass a missing object straight in.
    if (!object || !object->activeInHierarchy()) return std::nullopt;
    const auto* rect = object->getComponent<wm::RectTransform>();
    if (!rect) return std::nullopt;
    const wm::UiRect r = rect->screenRect();
    if (r.empty()) return std::nullopt;
    return r.center();
}

// True while the loading panel is active or the loading mask shows its cover. Finding the mask
// component is not enough: the cover object it refers to must be active too.
bool covered(wm::Engine& engine) {
    if (LoadingPanel* loading = LoadingPanel::Instance; loading && loading->isActiveAndEnabled()) return true;
    LoadingMask* mask = engine.findFirst<LoadingMask>();
    wm::SceneObject* cover = mask ? mask->loadingMaskGO.get() : nullptr;
    return cover && cover->activeInHierarchy();
}

// Fills in the upgrade screen only while it is up. workScreens takes a set continueButton as the
// sign of this screen, and lookAtVisit takes it as a sign that the bot is not at the home panel.
void lookAtUpgradeScreen(const GameUIPanel& hud, HomeView& home) {
    const wm::SceneObject* screen = hud.upgradePanelGO.get();
    if (!screen || !screen->activeInHierarchy()) return;
    const wm::Button* next = hud.continueBtn.get();
    if (const auto at = tapPoint(next ? &next->object() : nullptr))
        home.continueButton = ScreenButton{*at, "", false};
    for (const UpgradeBtnItem* item : {hud.upgradeDamageBtnGO.get(), hud.upgradeHpBtnGO.get()}) {
        // An upgrade counts as affordable when its button can be tapped; no price is compared
        // here. One that waits for an advert is left out.
        if (!item || !item->object().activeInHierarchy() || item->waitingForAdvert()) continue;
        if (const auto at = tapPoint(item->upgradeBtnGO.get()))
            home.affordableUpgrades.push_back({*at, "", false});
    }
}

// Reads the element slots and the buttons that fill them. The slots are counted before the buttons
// are read, so a full selection lists no buttons and workScreens has nothing to choose.
void lookAtElementChoice(const IdlePanel& idle, HomeView& home) {
    const wm::SceneObject* area = idle.bottomGO.get();
    if (!idle.object().activeInHierarchy() || !area || !area->activeInHierarchy()) return;
    home.slotsLeft =
        static_cast<int>(std::count(idle.selectElementIds.begin(), idle.selectElementIds.end(), ""));
    // For example, a list of two ids with one slot left gives one filled, and workScreens then
    // picks the second choice.
    home.slotsFilled = static_cast<int>(idle.selectElementIds.size()) - home.slotsLeft;
    if (home.slotsLeft == 0) return;
    const wm::SceneObject* buttons = idle.elementBtns.get();
    const std::vector<std::string>& offered = idle.offeredElements();
    const std::vector<std::string>& locked = PlayerData::Instance().GetNotUnlockElementIdList();
    // Offered element k belongs to child k of the button holder, so the two lists must keep the
    // same order. A missing holder ends the loop at once, and ids beyond the last child are
    // skipped.
    for (std::size_t k = 0; buttons && k < offered.size(); ++k) {
        if (offered[k].empty() || static_cast<int>(k) >= buttons->transform().childCount()) continue;
        const auto at = tapPoint(&buttons->transform().child(static_cast<int>(k))->object());
        if (!at) continue;
        // A locked element needs an advert unless it is the one unlocked for now. workScreens
        // never picks the buttons marked this way.
        const bool advert = std::find(locked.begin(), locked.end(), offered[k]) != locked.end() &&
                            offered[k] != idle.tempUnlockElement;
        home.elementButtons.push_back({*at, offered[k], advert});
    }
}

/// The settings button of the home panel, while the column that holds it rests on the screen.
std::optional<wm::Vec2> lookAtSettingsButton(const IdlePanel& idle) {
    const wm::Button* button = idle.settingBtn.get();
    if (!idle.object().activeInHierarchy() || !button || !button->object().activeInHierarchy())
        return std::nullopt;
    const auto* rect = button->object().getComponent<wm::RectTransform>();
    if (!rect) return std::nullopt;
    // Its rectangle worked out once: tappable (not empty) and wholly on the screen.
    const wm::UiRect r = rect->screenRect();
    if (r.empty()) return std::nullopt;
    const wm::SystemInfo& system = wm::SystemInfo::current();
    const wm::UiRect screen{0, 0, static_cast<float>(system.screenWidth),
                            static_cast<float>(system.screenHeight)};
    // Stricter than tapPoint: both corners must be inside. On a screen 1080 wide, a button from x
    // 1000 to 1100 is refused although its centre is visible, so a column still sliding in is not
    // tapped.
    if (!screen.contains(r.min()) || !screen.contains(r.max())) return std::nullopt;
    return r.center();
}

void lookAtHome(wm::Engine& engine, HomeView& home) {
    // The vectors are moved out before the view is reset and put back after, so they keep their
    // capacity while every other field returns to its default.
    std::vector<ScreenButton> elements = std::move(home.elementButtons);
    std::vector<ScreenButton> upgrades = std::move(home.affordableUpgrades);
    elements.clear();
    upgrades.clear();
    home = HomeView{};
    home.elementButtons = std::move(elements);
    home.affordableUpgrades = std::move(upgrades);
    home.covered = covered(engine);
    const GameUIPanel* hud = GameUIPanel::Instance;
    // While covered, the view holds nothing but the covered flag, so no button under a loading
    // screen can be chosen.
    if (home.covered || !hud || !hud->object().activeInHierarchy()) return;
    lookAtUpgradeScreen(*hud, home);
    if (const IdlePanel* idle = hud->idlePanel.get()) {
        lookAtElementChoice(*idle, home);
        home.settingsButton = lookAtSettingsButton(*idle);
    }
}

/// The panel of `type` while it is shown and takes taps (not opening or closing).
template <class Panel> const Panel* panelUp(PanelType type) {
    // The cast gives null both for a missing panel and for one of another class, so callers need
    // only one check. A panel that is opening or closing counts as not up.
    UIMgr* ui = UIMgr::Instance;
    const auto* panel = ui ? dynamic_cast<const Panel*>(ui->panel(type)) : nullptr;
    if (!panel || !panel->object().activeInHierarchy() || panel->isOpening || panel->isClosing)
        return nullptr;
    return panel;
}

void lookAtPanels(PanelButtons& panels) {
    // Reset on each look, so a button that has gone since the last frame does not stay tappable.
    panels = PanelButtons{};
    if (const auto* chest = panelUp<ChestUIPanel>(PanelType::ChestUIPanel)) {
        panels.chestOk = tapPoint(chest->okBtnGO.get());
        panels.chestCancel = tapPoint(chest->cancelBtnGO.get());
    }
    if (const auto* settings = panelUp<GameSettingPanel>(PanelType::GameSettingPanel)) {
        panels.settingsClose = tapPoint(settings->closeBtnGO.get());
        if (const wm::Toggle* sound = settings->soundToggle.get()) {
            panels.soundSwitch = tapPoint(&sound->object());
            // The switch's present state goes along with its place, because a tap flips it:
            // settingsTarget must know whether a tap is needed at all.
            panels.soundOn = sound->isOn();
        }
        if (const wm::Toggle* vibration = settings->shakeToggle.get()) {
            panels.vibrationSwitch = tapPoint(&vibration->object());
            panels.vibrationOn = vibration->isOn();
        }
    }
    if (const auto* unlock = panelUp<GameElementUnlockPanel>(PanelType::GameElementUnlockPanel)) {
        const wm::Button* button = unlock->unlockBtn.get();
        panels.elementUnlock = tapPoint(button ? &button->object() : nullptr);
    }
    if (const auto* unlock = panelUp<GameUnlockPanel>(PanelType::GameUnlockPanel)) {
        // Set apart from the buttons, so the panel still counts as up while its advert is due and
        // its close button is not shown yet.
        panels.charUnlockUp = true;
        const wm::Button* advert = unlock->freeUnlockAdBtn.get();
        if (!unlock->waitingForAdvert())
            panels.charUnlockAdvert = tapPoint(advert ? &advert->object() : nullptr);
        panels.charUnlockClose = tapPoint(unlock->closeBtnGO.get());
    }
    if (const auto* win = panelUp<GameEndingPanel>(PanelType::GameEndingPanel)) {
        panels.winUp = true;
        panels.winClose = tapPoint(win->closeBtnGO.get());
        // Offered only while no advert is due and the reward has not been multiplied already.
        if (!win->waitingForAdvert() && !win->isMultReward())
            panels.winTriple = tapPoint(win->freeMultRewardAdBtnGO.get());
    }
    if (const auto* lose = panelUp<GameLosePanel>(PanelType::GameLosePanel)) {
        panels.loseUp = true;
        const auto shown = [](const wm::Ref<wm::SceneObject>& content) {
            const wm::SceneObject* go = content.get();
            // Being active is not enough: content scaled to 0.5, say, does not count as shown
            // until it is at full size.
            return go && go->activeInHierarchy() && go->transform().localScale().x > 0.999f;
        };
        if (shown(lose->RunLoseContentGO)) panels.restart = tapPoint(lose->restartBtnGO.get());
        // The advert buttons while no advert is due; declining and taking always.
        if (shown(lose->RebornContentGO) && lose->canReborn()) {
            if (!lose->waitingForAdvert()) panels.revive = tapPoint(lose->adRebornBtnGO.get());
            panels.declineRevive = tapPoint(lose->cancelRebornBtnGO.get());
        }
        // Read only when the revive content is not shown, so loseTake and declineRevive are never
        // set together. panelTarget checks the way on before the revive and relies on this.
        if (shown(lose->FightLoseContentGO) && !shown(lose->RebornContentGO)) {
            if (!lose->waitingForAdvert()) panels.loseTriple = tapPoint(lose->freeMultRewardAdBtnGO.get());
            panels.loseTake = tapPoint(lose->cancelBtnGO.get());
        }
    }
}

/// Where a finger taps a button that nothing covers: a tap there would reach it.
std::optional<wm::Vec2> reachable(wm::Engine& engine, const wm::Button* button) {
    // Unlike tapPoint alone, this also asks what a tap at that place would hit, so a button under
    // another graphic gives no point.
    const std::optional<wm::Vec2> at = tapPoint(button ? &button->object() : nullptr);
    const wm::SystemInfo& screen = wm::SystemInfo::current();
    // A button slid off the screen is out of a finger's reach, though its rectangle is still hit.
    if (!at || at->x < 0 || at->y < 0 || at->x > static_cast<float>(screen.screenWidth) ||
        at->y > static_cast<float>(screen.screenHeight))
        return std::nullopt;
    const wm::UiHit hit = wm::raycastCanvases(engine, *at);
    // The point exists only for a button that is not null, so it can be used here. The graphic hit
    // may be the button's own or one of its descendants, such as a label on it.
    const wm::SceneObject& target = button->object();
    if (!hit.graphic || (&hit.graphic->object() != &target &&
                         !hit.graphic->object().transform().isChildOf(target.transform())))
        return std::nullopt;
    return at;
}

std::optional<wm::Vec2> buttonPoint(const wm::Ref<wm::Button>& button) {
    const wm::Button* b = button.get();
    return tapPoint(b ? &b->object() : nullptr);
}

// Being in use matters only for an unlocked character; a hidden or locked one keeps its state
// whatever inUse says.
CellButton::State characterState(CharState state, bool inUse) {
    switch (state) {
    case CharState::Hide:
        return CellButton::State::Hidden;
    case CharState::Lock:
        return CellButton::State::Locked;
    case CharState::UnLock:
        break;
    }
    return inUse ? CellButton::State::InUse : CellButton::State::Unlocked;
}

/// The characters as the shop shows them once it opens (it refreshes its cells then).
void lookAtCharacters(std::vector<CharacterSeen>& out) {
    // Works the states out from the player's data rather than from the shop's cells, so nextTrip
    // can judge from the home panel whether a trip is worth making.
    PlayerData& data = PlayerData::Instance();
    const int count = CharData::Instance().GetDataRow();
    // A negative row count is treated as none. The list is resized, not rebuilt, and the loop then
    // writes the fields of every entry.
    out.resize(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        CharacterSeen& seen = out[static_cast<std::size_t>(i)];
        // Character ids are row numbers counted from 1, as text: row 0 is "1".
        seen.id = std::to_string(i + 1);
        const std::string level = CharData::Instance().GetUnlockLv(seen.id);
        // With an unlock level of "5" the character is hidden at level 4, and locked or unlocked
        // from level 5 on. The level decides first, so the unlock state is not read for a hidden
        // one.
        const bool hidden = data.curGameLv() < std::atoi(level.c_str());
        const CharState state =
            hidden ? CharState::Hide
                   : (data.GetCharUnlockState(seen.id) ? CharState::UnLock : CharState::Lock);
        seen.state = characterState(state, data.curCharId() == seen.id);
        seen.offered = data.GetCharUnlockShowState(seen.id);
    }
}

/// The pager's rectangle, pages and rest, and where each cell shows (only the ones inside the
/// pager's rectangle can be tapped: the others are on pages out of view).
template <class Item, class StateOf>
void lookAtPager(PageView& pager, const std::vector<wm::Ref<Item>>& items, StateOf stateOf,
                 VisitView& visit) {
    // Must come before the cells are read, since each cell's place is tested against this
    // rectangle.
    if (const auto* rect = pager.object().getComponent<wm::RectTransform>()) visit.pager = rect->screenRect();
    visit.pages = static_cast<int>(pager.posList.size());
    // A negative page index is read as the first page.
    visit.page = std::max(pager.currentPageIndex, 0);
    // Neither under a finger nor still sliding. workVisits waits for this, because the places of
    // the cells are wrong as soon as the pager moves.
    visit.settled = !pager.isDrag && pager.stopMove;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item* item = items[i].get();
        // Skipped items leave no cell, so a place in visit.cells can be lower than i. The page is
        // worked out from i, which still counts them.
        if (!item) continue;
        CellButton& cell = visit.cells.emplace_back();
        stateOf(*item, cell);
        cell.page = static_cast<int>(i) / kCellsPerPage;
        const std::optional<wm::Vec2> at = tapPoint(&item->object());
        // A cell out of view stays in the list without a place. tripStep sees from this that it
        // must drag to the cell's page first.
        if (at && visit.pager.contains(*at)) cell.at = at;
    }
}

// Needs home and panels from the same look, since both decide whether the bot is at the home
// panel.
void lookAtVisit(wm::Engine& engine, const HomeView& home, const PanelButtons& panels, VisitView& visit) {
    std::vector<CellButton> cells = std::move(visit.cells);
    std::vector<CharacterSeen> characters = std::move(visit.characters);
    cells.clear();
    visit = VisitView{};
    visit.cells = std::move(cells);
    visit.characters = std::move(characters);

    const GameUIPanel* hud = GameUIPanel::Instance;
    const IdlePanel* idle = hud ? hud->idlePanel.get() : nullptr;
    // The HUD buttons are offered for a trip only at a clear home panel: nothing covering it, no
    // upgrade screen, no panel up, and the run not started.
    const bool atHome = hud && idle && idle->object().activeInHierarchy() && !home.covered &&
                        !home.continueButton && !panels.any() &&
                        GameDataMgr::Instance().gameStage == GameStage::Preparing;
    if (atHome) {
        // Checked by a raycast, not just by rectangle. An empty shopButton and elementButton also
        // tell workVisits that the home panel has been left.
        visit.shopButton = reachable(engine, hud->shopBtn.get());
        visit.elementButton = reachable(engine, hud->elementBtn.get());
    }
    if (const auto* shop = panelUp<GameShopPanel>(PanelType::GameShopPanel)) {
        visit.up = VisitView::Screen::Shop;
        visit.close = buttonPoint(shop->closeBtn);
        visit.charTab = buttonPoint(shop->skinBtn);
        visit.hatTab = buttonPoint(shop->hatBtn);
        PageView* hats = shop->hatItemContainer.get();
        // The shop shows one pager at a time, so the cells listed are either hats or characters.
        // tripStep uses this flag to know which.
        visit.hatsInView = hats && hats->object().activeInHierarchy();
        if (visit.hatsInView) {
            lookAtPager(
                *hats, shop->hatUIItemList,
                [](const HatUIItem& item, CellButton& cell) { cell.id = item.id; }, visit);
        } else if (PageView* chars = shop->charItemContainer.get()) {
            const std::string& inUse = PlayerData::Instance().curCharId();
            lookAtPager(
                *chars, shop->_charItemsList,
                [&inUse](const CharItem& item, CellButton& cell) {
                    cell.id = item.charId;
                    cell.state = characterState(item.charState, item.charId == inUse);
                    // Lets workVisits hold back further taps while an advert asked for from this
                    // cell is due.
                    cell.waiting = item.waitingForAdvert();
                },
                visit);
        }
    }
    if (const auto* elements = panelUp<GameElementPanel>(PanelType::GameElementPanel)) {
        visit.up = VisitView::Screen::Elements;
        visit.close = buttonPoint(elements->closeBtn);
        if (PageView* pager = elements->elementPageView.get())
            lookAtPager(
                *pager, elements->_elementItemsList,
                [](const ElementItem& item, CellButton& cell) { cell.id = item.elementId; }, visit);
    }
    // Read only while it can matter: at the home panel or in the shop.
    if (atHome || visit.up == VisitView::Screen::Shop)
        lookAtCharacters(visit.characters);
    else
        visit.characters.clear();
}

// Decides whether a gate is good: one whose element the player has picked is steered for, any
// other is avoided.
bool isPicked(const std::string& elementId) {
    const std::vector<std::string>& picks = PlayerData::Instance().Elementstr();
    return std::find(picks.begin(), picks.end(), elementId) != picks.end();
}

} // namespace

// The text must match exactly, in lower case. Unknown text gives false and leaves choice as it
// was; the other parsers here do the same.
bool parseBotChoice(std::string_view text, BotChoice& choice) {
    if (text == "yes")
        choice = BotChoice::Yes;
    else if (text == "no")
        choice = BotChoice::No;
    else if (text == "random")
        choice = BotChoice::Random;
    else
        return false;
    return true;
}

// There is no word for "no visit": the caller gets that by not asking for one.
bool parseBotVisit(std::string_view text, BotChoices::Visit& visit) {
    if (text == "shop")
        visit = BotChoices::Visit::Shop;
    else if (text == "elements")
        visit = BotChoices::Visit::Elements;
    else
        return false;
    return true;
}

bool parseSettingsVisit(std::string_view text, SettingsVisit& visit) {
    // Here "none" is a valid name, so the visit can be switched off by text.
    static constexpr std::pair<std::string_view, SettingsVisit> kNames[] = {
        {"none", SettingsVisit::None},
        {"sound-off", SettingsVisit::SoundOff},
        {"sound-on", SettingsVisit::SoundOn},
        {"vibration-off", SettingsVisit::VibrationOff},
        {"vibration-on", SettingsVisit::VibrationOn},
    };
    for (const auto& [name, value] : kNames) {
        if (text != name) continue;
        visit = value;
        return true;
    }
    return false;
}

bool parseBotKind(std::string_view text, BotKind& kind) {
    if (text == "good")
        kind = BotKind::Good;
    else if (text == "idle")
        kind = BotKind::Idle;
    else if (text == "random")
        kind = BotKind::Random;
    else if (text == "tapper")
        kind = BotKind::Tapper;
    else
        return false;
    return true;
}

// Starts from an empty view on each call. A caller that looks every frame should keep one view and
// use the other overload, which reuses its lists.
BotView lookAtScene(wm::Engine& engine) {
    BotView view;
    lookAtScene(engine, view);
    return view;
}

// Fills the view in a fixed order: home, panels, then the visit, which reads the first two, and
// last the phase and the road.
void lookAtScene(wm::Engine& engine, BotView& view) {
    std::vector<RoadThing> ahead = std::move(view.ahead);
    HomeView home = std::move(view.home);
    VisitView visit = std::move(view.visit);
    ahead.clear();
    // Resets everything, so the lists were moved out above. The phase goes back to its default and
    // stays there if there is no player below.
    view = BotView{};
    view.visit = std::move(visit);
    view.ahead = std::move(ahead);
    view.home = std::move(home);
    lookAtHome(engine, view.home);
    lookAtPanels(view.panels);
    lookAtVisit(engine, view.home, view.panels, view.visit);
    const wm::SystemInfo& system = wm::SystemInfo::current();
    view.screenWidth = static_cast<float>(system.screenWidth);
    view.screenHeight = static_cast<float>(system.screenHeight);

    PlayerCtrl* player = PlayerCtrl::Instance;
    const GameStage stage = GameDataMgr::Instance().gameStage;
    wm::SceneObject* model = player ? player->charGO.get() : nullptr;
    wm::SplineFollower* follower = player ? player->playerSF.get() : nullptr;
    // The screens have been read by now, so a bot can still work them when there is no runner in
    // the scene.
    if (!player || !model || !follower) return;

    switch (stage) {
    case GameStage::Preparing: {
        const bool screenStarts = PlayerInput::Instance().canMove;
        JoyMove* joy = player->joyMove.get();
        wm::Joystick* stick = joy ? joy->joystick.get() : nullptr;
        // A run can start from a touch on the screen or from the joystick. Either is enough, but a
        // loading cover holds the phase at Waiting.
        const bool stickStarts = joy && joy->canMove && stick;
        view.phase = (screenStarts || stickStarts) && !view.home.covered ? BotView::Phase::ReadyToStart
                                                                         : BotView::Phase::Waiting;
        view.startAt = {view.screenWidth * 0.5f, view.screenHeight * 0.3f};
        // The joystick's area is used only when a touch elsewhere would not start the run.
        if (!screenStarts && stickStarts) {
            const wm::Vec4 area = stick->area; // shares of the screen: x, y, width, height
            // The centre of the area in pixels: x 0.1 and width 0.4 on a screen 1000 wide give
            // (0.1 + 0.2) * 1000 = 300.
            view.startAt = {(area.x + area.z * 0.5f) * view.screenWidth,
                            (area.y + area.w * 0.5f) * view.screenHeight};
        }
        break;
    }
    case GameStage::Running:
        view.phase = BotView::Phase::Running;
        break;
    case GameStage::Fighting:
        view.phase = BotView::Phase::Fighting;
        break;
    case GameStage::Finish:
        view.phase = BotView::Phase::Over;
        break;
    default:
        view.phase = BotView::Phase::Waiting;
        break;
    }
    // The road is searched only during a run; in other phases the list stays empty.
    if (view.phase != BotView::Phase::Running) return;

    const wm::Transform& holder = follower->transform();
    // chooseLine compares this with the lateral offsets measured in the follower's space, so both
    // must stay on the same axis and scale.
    view.runnerLateral = model->transform().localPosition().x;
    thread_local std::vector<ModifierElementCtrl*> gates;
    gates.clear();
    engine.findAll(gates);
    // Gates do not go through collect, which gives one kind to everything it finds: here the kind
    // depends on each gate's element.
    for (ModifierElementCtrl* gate : gates) {
        const wm::Vec3 local = holder.inverseTransformPoint(gate->transform().position());
        if (local.z < -1 || local.z > kLookAhead) continue;
        view.ahead.push_back(
            {isPicked(gate->elementId) ? RoadThing::Kind::GoodGate : RoadThing::Kind::BadGate, local.x,
             local.z});
    }
    collect<CrystalItemCtrl>(engine, holder, RoadThing::Kind::Crystal, view.ahead);
    collect<PillItemCtrl>(engine, holder, RoadThing::Kind::Pill, view.ahead);
    collect<BarrelItemCtrl>(engine, holder, RoadThing::Kind::Barrel, view.ahead);
    collect<Chest>(engine, holder, RoadThing::Kind::Chest, view.ahead);
    // Nearest first. Things at equal distances may come in any order, as the sort is not stable.
    std::sort(view.ahead.begin(), view.ahead.end(),
              [](const RoadThing& a, const RoadThing& b) { return a.ahead < b.ahead; });
}

// Brings the finger up and clears the counters and answers of the last game. visited_,
// settingsVisited_ and askedFor_ are not touched here, so what the bot does only once is not
// repeated after a reset.
void Bot::reset(wm::Input& input) {
    lift(input);
    // lift knows only about presses, so a drag under way needs a touch up of its own.
    if (!drag_.idle()) {
        // A drag cut short: the finger comes up where it was going.
        input.touchUp(kFinger, dragEnd_);
        drag_ = wm::UiTouch{};
    }
    screenFrames_ = 0;
    panelFrames_ = 0;
    chestAnswer_.reset();
    tripleAnswer_.reset();
    reviveAnswer_.reset();
    tripleTried_ = reviveTried_ = false;
    waitedForRevive_ = 0;
}

// Yes and No draw nothing, so only a Random choice moves the generator on.
bool Bot::decide(BotChoice choice) {
    switch (choice) {
    case BotChoice::Yes:
        return true;
    case BotChoice::No:
        return false;
    case BotChoice::Random:
        break;
    }
    return choiceRandom_.chance(0.5f);
}

namespace {
/// Frames a player looks at a new screen before the first tap, and between taps.
constexpr int kScreenReadFrames = 30;
/// Frames a player waits for an advert that does not come before going on without it.
constexpr int kAdvertPatience = 60;
// Used by setting a counter back to 30 - 8 = 22. The frame after a tap goes to lifting the finger,
// then eight more counts reach 30, so taps come nine frames apart.
constexpr int kBetweenTaps = 8;
} // namespace

// Works the upgrade screen, the element choice and the way into the settings. Returns true when it
// has claimed the frame, even if it only waits, and the caller must then leave the finger alone.
bool Bot::workScreens(const BotView& view, wm::Input& input, bool buyUpgrades, wm::Random* random) {
    const HomeView& home = view.home;
    std::vector<const ScreenButton*> choices;
    // The pointers refer into the view, so they are good for this call only.
    for (const ScreenButton& button : home.elementButtons) {
        if (!button.advert) choices.push_back(&button);
    }
    const bool choosing = home.slotsLeft > 0 && !choices.empty();
    const bool toSettings =
        choices_.settings != SettingsVisit::None && !settingsVisited_ && home.settingsButton.has_value();
    if (home.covered || (!home.continueButton && !choosing && !toSettings)) {
        // Starting again from zero makes the next screen get its full reading time.
        screenFrames_ = 0;
        return false;
    }
    // A finger still down, from a tap or from steering, comes up first and takes the whole frame;
    // the reading time is counted from the next one.
    if (down()) {
        lift(input);
        return true;
    }
    if (++screenFrames_ < kScreenReadFrames) return true;
    screenFrames_ = kScreenReadFrames - kBetweenTaps;
    // The settings come before the upgrade and the element choice. This ends once panelTarget has
    // set settingsVisited_.
    if (toSettings) {
        press(input, *home.settingsButton);
        return true;
    }
    if (home.continueButton) {
        // One upgrade per tap, for as long as one is affordable; after that the same branch taps
        // continue.
        const bool buy = buyUpgrades && !home.affordableUpgrades.empty();
        press(input, buy ? home.affordableUpgrades.front().at : home.continueButton->at);
        return true;
    }
    // In turn: the first offered element for the first slot, the second for the second.
    std::size_t pick = static_cast<std::size_t>(home.slotsFilled) % choices.size();
    // The result is used as an index, so this relies on the integer range leaving out its upper
    // end.
    if (random) pick = static_cast<std::size_t>(random->range(0, static_cast<int>(choices.size())));
    press(input, choices[pick]->at);
    return true;
}

namespace {
/// Frames a player waits for a screen asked for from the HUD to come up before giving up on it.
constexpr int kOpenPatience = 90;
/// A drag across the pager: from this share of its width right of the centre to as far left (or
/// back), over this many frames.
constexpr float kDragReach = 0.35f;
constexpr int kDragFrames = 10;

bool contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Gives null when the id is not in the list, as when the characters were not read in this look.
const CharacterSeen* character(const VisitView& visit, const std::string& id) {
    for (const CharacterSeen& seen : visit.characters)
        if (seen.id == id) return &seen;
    return nullptr;
}

/// The newest unlocked character, when it is not the one in use.
const CharacterSeen* newerCharacter(const std::vector<CharacterSeen>& characters) {
    // Newest means last in row order. In use, unlocked, locked gives the second; unlocked, in use,
    // locked gives none, because the last one available is already worn.
    const CharacterSeen* newest = nullptr;
    for (const CharacterSeen& seen : characters)
        if (seen.state == CellButton::State::Unlocked || seen.state == CellButton::State::InUse)
            newest = &seen;
    return newest && newest->state == CellButton::State::Unlocked ? newest : nullptr;
}
} // namespace

// True for a locked character that was offered and can still be had by an advert. tripStep adds
// the id to askedFor_ when it taps, so each character is asked for only once.
bool Bot::passedBy(const CharacterSeen& seen) const {
    return choices_.advertsPay && seen.state == CellButton::State::Locked && seen.offered &&
           !contains(askedFor_, seen.id);
}

std::optional<Bot::Trip> Bot::nextTrip(const BotView& view, bool chooseCharacters) {
    const VisitView& visit = view.visit;
    // The tour asked for by the choices goes first. Until its button can be reached no other trip
    // starts either.
    if (choices_.visit != BotChoices::Visit::None && !visited_) {
        const bool shop = choices_.visit == BotChoices::Visit::Shop;
        if (!(shop ? visit.shopButton : visit.elementButton)) return std::nullopt;
        // Marked when the trip is handed out, not when the screen opens, so a tour whose screen
        // never comes up is not started again.
        visited_ = true;
        Trip trip;
        trip.screen = shop ? VisitView::Screen::Shop : VisitView::Screen::Elements;
        trip.tour = true;
        return trip;
    }
    // Trips to choose a character start from the shop button and once per home panel; workVisits
    // clears charactersChosen_ when the panel is left.
    if (!chooseCharacters || !visit.shopButton || charactersChosen_) return std::nullopt;
    const bool wanted = newerCharacter(visit.characters) ||
                        std::any_of(visit.characters.begin(), visit.characters.end(),
                                    [this](const CharacterSeen& seen) { return passedBy(seen); });
    if (!wanted) return std::nullopt;
    // Once a home panel: what the trip could not do is not tried again before the next one.
    charactersChosen_ = true;
    Trip trip;
    trip.screen = VisitView::Screen::Shop;
    return trip;
}

void Bot::dragPages(const VisitView& visit, bool forward) {
    const wm::Vec2 centre = visit.pager.center();
    // A pager 1000 wide with its centre at 500 gives a reach of 350, so a forward drag runs from
    // 850 to 150.
    const wm::Vec2 reach{visit.pager.width * kDragReach, 0};
    // The finger moves left to bring the next page in.
    const wm::Vec2 from = forward ? centre + reach : centre - reach;
    // Kept as a member so that reset can bring the finger up at this place if the drag is cut
    // short.
    dragEnd_ = forward ? centre - reach : centre + reach;
    drag_.drag(from, dragEnd_, kDragFrames, kFinger);
}

// Picks the next move on the trip's open screen. True means that either tap has been set or a drag
// has been prepared, and the caller tells them apart by drag_. False means nothing is left to do
// and the screen can be closed.
bool Bot::tripStep(const VisitView& visit, bool chooseCharacters, wm::Vec2& tap) {
    Trip& trip = *trip_;
    // The trip keeps separate records for two pagers: slot 1 for the hats, slot 0 for the
    // characters or the elements.
    const int k = visit.hatsInView ? 1 : 0;
    if (trip.tour) {
        for (std::size_t i = 0; i < visit.cells.size(); ++i) {
            const CellButton& cell = visit.cells[i];
            // Passes over cells out of view and those tapped before. Cells are remembered by their
            // place in the list, so the tour depends on that order staying the same while the
            // screen is up.
            if (!cell.at ||
                std::find(trip.tapped[k].begin(), trip.tapped[k].end(), i) != trip.tapped[k].end())
                continue;
            trip.tapped[k].push_back(i);
            tap = *cell.at;
            return true;
        }
        if (visit.page >= visit.pages - 1) trip.reachedEnd[k] = true;
        // Forward to the last page, then back to the first; a single page is dragged once and
        // snaps back. A pager that does not turn is given up after as many drags as it has pages.
        const bool stuck = trip.drags[k] > 2 * visit.pages;
        // With three pages, two drags go forward and two come back, and the pager is done at page
        // 0. If it never turns, drags 1 to 7 are made and the count of 7, over 2 * 3, stops it.
        if (!stuck && (!trip.reachedEnd[k] || trip.drags[k] == 0 || visit.page > 0)) {
            ++trip.drags[k];
            dragPages(visit, !trip.reachedEnd[k] || (visit.pages == 1 && trip.drags[k] == 1));
            return true;
        }
        // Reached once the pager in view is finished. The element screen has just one, so its tour
        // ends here; in the shop the tour goes on with the other tab until the hats are done.
        if (visit.up != VisitView::Screen::Shop || trip.hatsDone) return false;
        if (visit.hatsInView) {
            // Set before going back to the characters, so that when their pager is found finished
            // the tour ends instead of switching to the hats again.
            trip.hatsDone = true;
            if (!visit.charTab) return false;
            tap = *visit.charTab;
            return true;
        }
        if (!visit.hatTab) return false;
        tap = *visit.hatTab;
        return true;
    }
    // From here on the trip is for choosing a character, which can be done only in the shop and on
    // its character tab.
    if (!chooseCharacters || visit.up != VisitView::Screen::Shop) return false;
    if (visit.hatsInView) {
        if (!visit.charTab) return false;
        tap = *visit.charTab;
        return true;
    }
    // First a character passed by at its level, by advert; then the newest unlocked one.
    const CellButton* target = nullptr;
    for (const CellButton& cell : visit.cells) {
        const CharacterSeen* seen = character(visit, cell.id);
        // Both must agree: the cell as it shows on the screen and the character as the player's
        // data has it.
        if (seen && cell.state == CellButton::State::Locked && passedBy(*seen)) {
            target = &cell;
            break;
        }
    }
    if (!target) {
        const CharacterSeen* newer = newerCharacter(visit.characters);
        // The cell must still show as unlocked. After a tap has put the character in use no target
        // is left, and the trip ends.
        for (const CellButton& cell : visit.cells)
            if (newer && cell.id == newer->id && cell.state == CellButton::State::Unlocked) target = &cell;
    }
    if (!target) return false;
    // The target is on a page out of view, so the pager is dragged one page towards it. The count
    // gives up on a pager that does not turn.
    if (!target->at) {
        if (trip.drags[0]++ > 2 * visit.pages) return false;
        dragPages(visit, target->page > visit.page);
        return true;
    }
    // Noted before the advert is known to pay. If it does not, passedBy is false from now on and
    // the bot moves on to the newest unlocked character.
    if (target->state == CellButton::State::Locked) askedFor_.push_back(target->id);
    tap = *target->at;
    return true;
}

// Runs a trip from start to end: wait at the home panel, tap the HUD button, wait for the screen,
// work it through tripStep, then close it. Returns true when it has claimed the frame.
bool Bot::workVisits(const BotView& view, wm::Input& input, bool chooseCharacters) {
    const VisitView& visit = view.visit;
    // A drag under way owns the finger and is moved on by one step per call until it ends, before
    // anything else is looked at.
    if (!drag_.idle()) {
        drag_.step(input);
        return true;
    }
    if (visit.up == VisitView::Screen::None) {
        // A trip whose screen has closed is over.
        if (trip_ && trip_->opened) trip_.reset();
        // Neither button in reach means the home panel has been left, so the next one may start a
        // choosing trip again.
        if (!trip_ && !visit.shopButton && !visit.elementButton) charactersChosen_ = false;
        if (trip_ && trip_->asked) {
            // Asked for from the HUD: the bot lifts its finger and waits for it to come up.
            lift(input);
            // The count was set to zero with the tap. After 90 calls without the screen the trip
            // is dropped, and play goes on.
            if (++tripFrames_ < kOpenPatience) return true;
            trip_.reset();
        }
        if (!trip_) trip_ = nextTrip(view, chooseCharacters);
        if (!trip_) {
            tripFrames_ = 0;
            return false;
        }
        const std::optional<wm::Vec2>& button =
            trip_->screen == VisitView::Screen::Shop ? visit.shopButton : visit.elementButton;
        // The button went out of reach before it was tapped, so the trip is dropped rather than
        // holding up the other work.
        if (!button) {
            trip_.reset();
            return false;
        }
        if (down()) {
            lift(input);
            return true;
        }
        if (++tripFrames_ < kScreenReadFrames) return true;
        press(input, *button);
        // From now on the bot waits for the screen instead of tapping again.
        trip_->asked = true;
        tripFrames_ = 0;
        return true;
    }
    // A screen that the bot did not ask for is left alone.
    if (!trip_ || trip_->screen != visit.up) return false;
    // First frame with the screen up: the count starts again, so the time spent waiting for it is
    // not taken as reading time.
    if (!trip_->opened) {
        trip_->opened = true;
        tripFrames_ = 0;
    }
    if (down()) {
        lift(input);
        return true;
    }
    // The screen is read first; a page is looked at once it has come to rest, and an advert
    // asked for is waited for.
    if (++tripFrames_ < kScreenReadFrames || !visit.settled) return true;
    // One waiting cell is enough to stop further taps, drags and the closing of the screen.
    if (std::any_of(visit.cells.begin(), visit.cells.end(), [](const CellButton& c) { return c.waiting; }))
        return true;
    tripFrames_ = kScreenReadFrames - kBetweenTaps;
    wm::Vec2 tap;
    if (tripStep(visit, chooseCharacters, tap)) {
        // tripStep has either set tap or prepared a drag. An idle drag_ means a tap; otherwise the
        // drag makes its first step in this same frame.
        if (drag_.idle())
            press(input, tap);
        else
            drag_.step(input);
        return true;
    }
    // Nothing is left to do here. The tap is repeated after the usual pause until the screen is
    // gone, and the trip is cleared on the next look without one.
    if (visit.close) press(input, *visit.close);
    return true;
}

// Chooses the button to tap when several panels may be up, the first match winning: chest,
// settings, element unlock, character unlock, then the win or lose screen. No value means wait,
// and workPanels asks again on the next frame.
std::optional<wm::Vec2> Bot::panelTarget(const PanelButtons& panels) {
    if (panels.chestUp()) {
        // The answer is kept while the chest panel is up, so a Random choice does not change its
        // mind between repeated taps. workPanels clears it once the panel is gone.
        if (!chestAnswer_) chestAnswer_ = decide(choices_.chest);
        return *chestAnswer_ ? panels.chestOk : panels.chestCancel;
    }
    if (panels.settingsClose) {
        // The switch is tapped until it shows the wanted state. Only then does the visit count as
        // done and the panel get closed.
        if (const auto toggle = settingsTarget(panels)) return toggle;
        settingsVisited_ = true;
        return panels.settingsClose;
    }
    if (panels.elementUnlock) return panels.elementUnlock;
    if (panels.charUnlockUp) {
        // The advert is asked for once; after it, or when the bot declines, the close button
        // once it shows.
        if (!unlockTried_ && panels.charUnlockAdvert && decide(choices_.unlock)) {
            unlockTried_ = true;
            return panels.charUnlockAdvert;
        }
        // Declining counts as the one try too, so a Random choice is drawn at most once per
        // showing.
        unlockTried_ = true;
        return panels.charUnlockClose;
    }
    // The triple offer (win or lose screen): taken once if the bot takes it, then the way on.
    const std::optional<wm::Vec2> triple = panels.winUp ? panels.winTriple : panels.loseTriple;
    const std::optional<wm::Vec2> onward = panels.winUp ? panels.winClose : panels.loseTake;
    // The offer is weighed only when the way on is shown as well. tripleTried_ stays set until
    // reset, so an advert that brings nothing is not asked for twice.
    if (triple && onward && !tripleTried_) {
        if (!tripleAnswer_) tripleAnswer_ = decide(choices_.triple);
        if (*tripleAnswer_) {
            tripleTried_ = true;
            return triple;
        }
    }
    if (onward) return onward;
    if (panels.declineRevive) {
        // Drawn once and kept until reset, so later looks at the same offer get the same answer.
        if (!reviveAnswer_) reviveAnswer_ = decide(choices_.revive);
        // A revive advert that did not pay is not asked for again: the bot declines.
        if (*reviveAnswer_ && !reviveTried_ && panels.revive) {
            reviveTried_ = true;
            return panels.revive;
        }
        // While the revive advert is due the bot waits for it, unless it never comes.
        if (reviveTried_ && !panels.revive && ++waitedForRevive_ < kAdvertPatience) return std::nullopt;
        // After a try, the first 59 calls without a revive button wait and the 60th declines.
        // workPanels calls on every frame meanwhile, since its counter is set back only when there
        // is a target.
        return panels.declineRevive;
    }
    return panels.restart;
}

// Gives the switch to flip, or nothing when it already stands as asked. For SoundOff with the
// sound on, true differs from false and the switch is tapped; with the sound off they are equal
// and the visit is done.
std::optional<wm::Vec2> Bot::settingsTarget(const PanelButtons& panels) {
    if (settingsVisited_) return std::nullopt;
    switch (choices_.settings) {
    case SettingsVisit::SoundOff:
    case SettingsVisit::SoundOn:
        if (panels.soundOn != (choices_.settings == SettingsVisit::SoundOn)) return panels.soundSwitch;
        break;
    case SettingsVisit::VibrationOff:
    case SettingsVisit::VibrationOn:
        if (panels.vibrationOn != (choices_.settings == SettingsVisit::VibrationOn))
            return panels.vibrationSwitch;
        break;
    case SettingsVisit::None:
        break;
    }
    return std::nullopt;
}

// Taps through whatever panel is up and returns true while there is one. The answers tied to a
// panel are cleared here, as soon as it is no longer seen.
bool Bot::workPanels(const BotView& view, wm::Input& input) {
    const PanelButtons& panels = view.panels;
    if (!panels.chestUp()) chestAnswer_.reset();
    // Kept while an advert covers the screen: the offer is asked for once per showing.
    if (!panels.charUnlockUp) unlockTried_ = false;
    if (!panels.any()) {
        panelFrames_ = 0;
        return false;
    }
    if (down()) {
        lift(input);
        return true;
    }
    // A screen is read before the first tap; a tap that did not take is made again.
    if (++panelFrames_ < kScreenReadFrames) return true;
    const std::optional<wm::Vec2> target = panelTarget(panels);
    if (!target) return true; // the screen shows no button to take yet
    // Set back only after a target was found; while there is none the count runs on and the first
    // button to show is tapped at once.
    panelFrames_ = kScreenReadFrames - kBetweenTaps;
    press(input, *target);
    return true;
}

// Lifts an earlier press first, so the finger never goes down twice without coming up.
void Bot::press(wm::Input& input, wm::Vec2 at) {
    if (down_) input.touchUp(kFinger, finger_);
    input.touchDown(kFinger, at);
    down_ = true;
    finger_ = at;
}

// Does nothing with the finger up, so a drag that was interrupted cannot move a finger that is not
// there.
void Bot::moveTo(wm::Input& input, wm::Vec2 at) {
    if (!down_) return;
    input.touchMove(kFinger, at);
    finger_ = at;
}

// Comes up where the finger was last put. With no press it does nothing, so callers need not check
// first.
void Bot::lift(wm::Input& input) {
    if (!down_) return;
    input.touchUp(kFinger, finger_);
    down_ = false;
}

namespace {

/// Steers for picked gates and crystals, keeps away from wrong gates, pills and barrels, and
/// strikes as fast as the attacks allow in the duel.
class GoodBot : public Bot {
public:
    void act(const BotView& view, wm::Input& input) override {
        const wm::Vec2 home{view.screenWidth * 0.5f, view.screenHeight * 0.3f};
        // The first of these to claim the frame stops the rest, so at most one of them moves the
        // finger. Play continues only when all three return false.
        if (workPanels(view, input) || workVisits(view, input, true) || workScreens(view, input, true))
            return;
        switch (view.phase) {
        case BotView::Phase::ReadyToStart:
            tapEvery(input, view.startAt, 10);
            break;
        case BotView::Phase::Fighting:
            tapEvery(input, home, 2);
            break;
        case BotView::Phase::Running:
            steer(view, input, home);
            break;
        default:
            lift(input);
            break;
        }
    }

private:
    // Lifting takes a frame that is not counted: with frames at 2 a tap comes every third call,
    // with 10 every eleventh.
    void tapEvery(wm::Input& input, wm::Vec2 at, int frames) {
        if (down()) {
            lift(input);
        } else if (++sinceTap_ >= frames) {
            press(input, at);
            sinceTap_ = 0;
        }
    }

    /// The line to take: the best-scoring lateral position over the things ahead.
    static float valueOf(RoadThing::Kind kind) {
        // Only the sizes relative to each other matter. At the same place and distance a wrong
        // gate (-8) outweighs a good one (6), and six crystals balance one barrel.
        switch (kind) {
        case RoadThing::Kind::GoodGate:
            return 6;
        case RoadThing::Kind::Crystal:
            return 1;
        case RoadThing::Kind::Chest:
            return 1.5f;
        case RoadThing::Kind::BadGate:
            return -8;
        case RoadThing::Kind::Pill:
            return -2;
        case RoadThing::Kind::Barrel:
            return -6;
        }
        return 0;
    }

    // Tries lines across the lane in steps of 0.05 and returns the one with the highest sum of
    // worth, nearness and urgency.
    static float chooseLine(const BotView& view) {
        // What each thing is worth and how soon it comes, worked out once, not per line tried.
        struct Weighed {
            float lateral, value, urgency;
        };
        thread_local std::vector<Weighed> weighed;
        weighed.clear();
        // Room grows only with the list it mirrors, which keeps its own between frames.
        if (weighed.capacity() < view.ahead.capacity()) weighed.reserve(view.ahead.capacity());
        // Urgency falls with distance: 5 at 0 ahead, 2 at 6 ahead and about 1.27 at 28 ahead.
        for (const RoadThing& thing : view.ahead)
            weighed.push_back({thing.lateral, valueOf(thing.kind), 1 + 8 / (2 + thing.ahead)});
        float best = view.runnerLateral;
        float bestScore = -1e9f;
        // The small slack keeps the right edge in the search, as adding 0.05 over and over does
        // not land exactly on 1.45.
        for (float x = -kLaneHalfWidth; x <= kLaneHalfWidth + 1e-3f; x += 0.05f) {
            // A slight cost for moving. On an empty road the line nearest the runner wins, and
            // steer then holds still.
            float score = -0.02f * std::abs(x - view.runnerLateral);
            for (const Weighed& thing : weighed) {
                const float reach = 0.9f;
                // Falls from 1 on the thing's own line to 0.5 at 0.45 beside it and 0 from 0.9 on.
                const float near = std::max(0.0f, 1 - std::abs(thing.lateral - x) / reach);
                if (near <= 0) continue;
                // A good gate on this very line and 6 ahead adds 6 * 1 * 2 = 12; a crystal 0.45
                // beside it adds 1 * 0.5 * 2 = 1.
                score += thing.value * near * thing.urgency;
            }
            if (score > bestScore) {
                bestScore = score;
                best = x;
            }
        }
        return best;
    }

    void steer(const BotView& view, wm::Input& input, wm::Vec2 home) {
        // A drag needs a finger on the screen, so this frame only puts it down; steering starts
        // with the next one.
        if (!down()) {
            press(input, home);
            return;
        }
        const float error = chooseLine(view) - view.runnerLateral;
        if (std::abs(error) < 0.12f) return; // hold the finger still: no step is applied
        // The drag is in proportion to the error, 14 pixels per unit: 0.5 gives 7 pixels, and from
        // 2 units on it stays at 28.
        const float step = std::clamp(error * 14.0f, -28.0f, 28.0f);
        wm::Vec2 next = finger() + wm::Vec2(step, 0);
        if (next.x < 10 || next.x > view.screenWidth - 10) {
            // Out of screen to drag on: lift and put the finger down again at the centre.
            lift(input);
            return;
        }
        moveTo(input, next);
    }

    // Starts above any delay used here, so the first tap does not have to wait.
    int sinceTap_ = 1000;
};

/// Picks its elements, taps once to start, then does nothing.
class IdleBot : public Bot {
public:
    void act(const BotView& view, wm::Input& input) override {
        if (workPanels(view, input) || workVisits(view, input, false) || workScreens(view, input, false))
            return;
        if (down()) {
            lift(input);
            return;
        }
        // Only one starting tap is made until reset, even if the run does not begin.
        if (!tapped_ && view.phase == BotView::Phase::ReadyToStart) {
            press(input, view.startAt);
            tapped_ = true;
        }
    }
    void reset(wm::Input& input) override {
        // The base class must run as well: it brings the finger up and clears the shared counters.
        Bot::reset(input);
        tapped_ = false;
    }

private:
    bool tapped_ = false;
};

/// Taps to start and never steers; in the duel it taps on every frame it can, so it strikes as
/// fast as the attacks allow. What it gathers on the road is whatever lies in the middle lane.
class TapperBot : public Bot {
public:
    void act(const BotView& view, wm::Input& input) override {
        if (workPanels(view, input) || workVisits(view, input, false) || workScreens(view, input, false))
            return;
        // Down on one frame and up on the next, so a tap comes every second frame.
        if (down()) {
            lift(input);
            return;
        }
        if (view.phase == BotView::Phase::ReadyToStart)
            press(input, view.startAt);
        else if (view.phase == BotView::Phase::Fighting)
            press(input, {view.screenWidth * 0.5f, view.screenHeight * 0.3f});
    }
};

/// Random taps and drags.
class RandomBot : public Bot {
public:
    // Holds a generator of its own, so its taps do not depend on how many choices are drawn in
    // decide.
    explicit RandomBot(wm::Random random) : random_(random) {}

    void act(const BotView& view, wm::Input& input) override {
        if (workPanels(view, input) || workVisits(view, input, false) ||
            workScreens(view, input, false, &random_))
            return;
        // A drag lasts over several calls; no new tap is drawn until its frames have run out.
        if (dragFrames_ > 0) {
            --dragFrames_;
            wm::Vec2 next = finger() + wm::Vec2(dragStep_, 0);
            // Stays 10 pixels from either edge, which needs a screen at least 20 wide for the
            // limits to be in order.
            next.x = std::clamp(next.x, 10.0f, view.screenWidth - 10);
            // If a panel lifted the finger halfway, the frames left simply run out, as moveTo and
            // lift do nothing with the finger up.
            moveTo(input, next);
            if (dragFrames_ == 0) lift(input);
            return;
        }
        if (down()) {
            lift(input);
            return;
        }
        // On about one idle frame in eight a touch goes down. Half of these become drags of random
        // length and speed; the others are lifted on the next frame as plain taps.
        if (random_.chance(0.12f)) {
            press(input, {random_.range(0.2f, 0.8f) * view.screenWidth,
                          random_.range(0.2f, 0.6f) * view.screenHeight});
            if (random_.chance(0.5f)) {
                dragFrames_ = random_.range(3, 20);
                dragStep_ = random_.range(-25.0f, 25.0f);
            }
        }
    }

private:
    wm::Random random_;
    int dragFrames_ = 0;
    float dragStep_ = 0;
};

} // namespace

namespace {
std::unique_ptr<Bot> makeKind(BotKind kind, wm::Random random) {
    switch (kind) {
    case BotKind::Good:
        return std::make_unique<GoodBot>();
    case BotKind::Idle:
        return std::make_unique<IdleBot>();
    case BotKind::Random:
        return std::make_unique<RandomBot>(random);
    case BotKind::Tapper:
        return std::make_unique<TapperBot>();
    }
    // Reached only for a value outside the enum; the bot that does least stands in, so the result
    // is never null.
    return std::make_unique<IdleBot>();
}
} // namespace

std::unique_ptr<Bot> makeBot(BotKind kind, wm::Random random, BotChoices choices) {
    // Made before the generator is seeded again, so the random bot's copy starts from the state
    // the caller passed in.
    std::unique_ptr<Bot> bot = makeKind(kind, random);
    // The choices draw from a generator of their own, so they do not move the random bot's taps.
    random.reseed(random.nextU32() ^ 0x9e3779b9u);
    // The choices are set before the bot is handed out, so they are in place by its first act.
    bot->setChoices(choices, random);
    return bot;
}

} // namespace wendmoor::sim
