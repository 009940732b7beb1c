/*
 * Runs the choice of elements before a level and then makes the run ready. Show sets the number of
 * slots for the level, slides the controls in and fills the strip, the slots and the buttons. Each
 * tap goes through SelectElement into the first empty slot, CancleElement empties one again, and
 * the tap that fills the last slot leads to CompleteChoice. selectElementIds and selectCount
 * describe the same slots and must change together. Levels without a choice skip the taps, and
 * update makes the run ready instead.
 */
#include "ui/panels/IdlePanel.h"

#include "audio/AudioMgr.h"
#include "core/GameDataMgr.h"
#include "core/StageCalls.h"
#include "data/CharData.h"
#include "data/ElementData.h"
#include "data/LevelData.h"
#include "data/PlayerData.h"
#include "data/ResourcesMgr.h"
#include "duel/EnemyCtrl.h"
#include "host/AdManager.h"
#include "platform/random/Random.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/system/SystemInfo.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/PlayerCtrl.h"
#include "track/LevelElementMgr.h"
#include "track/RoadCtrl.h"
#include "track/StartPlatform.h"
#include "ui/FixCanvasTool.h"
#include "ui/UIMgr.h"
#include "ui/panels/GameUIPanel.h"
#include "ui/panels/HomeRules.h"

#include <algorithm>
#include <cstdlib>

namespace wendmoor {
namespace {

// Slide targets are offsets from the screen edge. With the left edge at −375, the left controls
// rest at −225 when in and at −525 when out.
constexpr float kLeftIn = 150;
constexpr float kLeftOut = -150;
// Added to the bottom edge in the same way: with the edge at −667, the area rests at −367 when in
// and at −1067 when out.
constexpr float kBottomIn = 300;
constexpr float kBottomOut = -400;
constexpr float kSlideSeconds = 0.5f;
// This slide's end runs the action given to HideBtn, so after the last pick it also sets how long
// the run waits to be made ready.
constexpr float kBottomOutSeconds = 1.0f;
// Index from zero, so this is the fourth button.
constexpr int kAdvertButton = 3;

bool contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// A null parent or an index past the last child gives null, so calls can be nested and the result
// tested once. The index must not be negative; that is not checked.
wm::SceneObject* childOf(wm::SceneObject* parent, int index) {
    if (!parent || index >= parent->transform().childCount()) return nullptr;
    return &parent->transform().child(index)->object();
}

// The picture goes by the element's type, not its id, so elements of one type share a picture.
std::shared_ptr<const wm::Sprite> elementSprite(const std::string& elementId) {
    return ResourcesMgr::Instance().LoadSprite("UI_Elements_" +
                                               ElementData::Instance().GetElementType(elementId));
}

void clickSound() {
    AudioMgr::Instance().PlaySound(SoundName::ButtonClick);
}

} // namespace

void IdlePanel::Init() {
    BasePanel::Init();
    if (wm::Button* button = settingBtn.get()) button->onClick.add([this] { ClickSettingBtn(); });
}

void IdlePanel::Show() {
    BasePanel::Show();
    selectCount = 0;
    // elementNum must be set before setUpSlots, which sizes the slots from it. Level 31 reads row
    // "1"; text that does not start with a number gives 0, which means no slots.
    const int level = PlayerData::Instance().curGameLv();
    GameDataMgr::Instance().elementNum =
        std::atoi(LevelData::Instance().GetEnemyElementNum(home_rules::levelRowId(level)).c_str());
    ShowBtn();
    RefreshLevelTips();
    setUpSlots();
    setUpElementButtons();
    if (GameUIPanel* hud = GameUIPanel::Instance) hud->HideRunPanel();
    readyPending_ = !home_rules::hasElementChoice(level);
}

void IdlePanel::update() {
    // Levels 1 and 2 have nothing to choose: once the new level's hero stands ready (a restart
    // shows this panel before the level has loaded), the doors open and the hero turns to the road.
    if (!readyPending_ || GameDataMgr::Instance().gameStage != GameStage::Preparing) return;
    // Until both the stage calls and the hero exist the flag stays set, and a later update tries
    // again. It is cleared before GameReady, so each Show makes the run ready here once at most.
    StageCalls* stage = StageCalls::Instance;
    if (!stage || !PlayerCtrl::Instance) return;
    readyPending_ = false;
    stage->GameReady();
}

void IdlePanel::Hide() {
    // A panel hidden before the level stood ready must not start the run later. HideBtn gets no
    // action here for the same reason: it only slides the controls out.
    readyPending_ = false;
    HideBtn();
    BasePanel::Hide();
}

void IdlePanel::RefreshLevelTips() {
    const int level = PlayerData::Instance().curGameLv();
    if (wm::Text* label = levelNumText.get()) label->setText("关卡" + std::to_string(level));
    const bool choice = home_rules::hasElementChoice(level);
    if (wm::RectTransform* rect = levelTipsRect.get()) rect->object().setActive(choice);
    if (wm::SceneObject* area = bottomGO.get()) area->setActive(choice);
    if (!choice) return;

    // The markers run backwards from the target. On level 8 the target is 11 with 4 markers for
    // levels 10, 9, 8 and 7, so marker 2 is current, 3 is passed, and 0 and 1 lie ahead. On level
    // 24, past the list, the level becomes (24 − 23) % 5 + 1 = 2 with target 6 and 5 markers, so
    // marker 3 is current.
    const home_rules::MarkerStrip strip = home_rules::markerStrip(level, _unlockEnemyLvList);
    wm::Image* boss = bossImageGO.get();
    wm::Transform* bossGroup = boss ? boss->transform().parent() : nullptr;
    if (bossGroup) bossGroup->object().setActive(strip.showBoss);
    if (boss && strip.showBoss) {
        // With no next character the image keeps the sprite it had.
        if (const auto next = PlayerData::Instance().GetNextUnlockShowCharId())
            boss->setSprite(ResourcesMgr::Instance().LoadSprite(CharData::Instance().GetSpriteName(*next)));
    }
    if (wm::RectTransform* rect = levelTipsRect.get()) {
        rect->setSizeWithCurrentAnchors(0, strip.width);
        rect->setSizeWithCurrentAnchors(1, 150);
    }
    wm::SceneObject* markers = levelTipsImage.get();
    if (!markers) return;
    wm::TweenService& tweens = engine().tweens();
    // A colour absent from the list falls back to white instead of reading past its end.
    const auto color = [this](std::size_t i) {
        return i < tipsImageColor.size() ? tipsImageColor[i] : wm::Color{1, 1, 1, 1};
    };
    for (int k = 0; k < markers->transform().childCount(); ++k) {
        wm::SceneObject& marker = markers->transform().child(k)->object();
        const home_rules::MarkerLook look = strip.look(k);
        marker.setActive(look != home_rules::MarkerLook::Hidden);
        wm::Image* image = marker.getComponent<wm::Image>();
        // The pulse of the current marker never ends by itself. It has to be killed before the
        // scale is reset, or a marker that was current on an earlier visit would go on pulsing.
        tweens.kill(marker.transform());
        marker.transform().setLocalScale({1, 1, 1});
        switch (look) {
        case home_rules::MarkerLook::Current:
            if (image) image->setColor(color(0));
            // Endless swing between scale 1 and 1.3, half a second each way.
            tweens.scaleTo(marker.transform(), 1.3f, 0.5f).setLoops(-1, wm::LoopType::Yoyo);
            break;
        case home_rules::MarkerLook::Passed:
            if (image) image->setColor(color(1));
            break;
        case home_rules::MarkerLook::Ahead:
            if (image) image->setColor(color(2));
            break;
        case home_rules::MarkerLook::Hidden:
            break;
        }
    }
}

void IdlePanel::setUpSlots() {
    // A negative number would turn into a huge size in the cast below.
    const int count = std::max(0, GameDataMgr::Instance().elementNum);
    const int level = PlayerData::Instance().curGameLv();
    selectElementIds.assign(static_cast<std::size_t>(count), std::string());
    if (!home_rules::hasElementChoice(level) && !selectElementIds.empty())
        selectElementIds[0] = std::to_string(level);
    for (int i = 0; i < static_cast<int>(curSelectElements.size()); ++i) {
        wm::SceneObject* slot = curSelectElements[static_cast<std::size_t>(i)].get();
        if (!slot) continue;
        slot->setActive(i < count);
        // Cells beyond the level's slots are only hidden: with 2 slots and 3 cells, the third is
        // left as it was until a level uses it.
        if (i >= count) continue;
        if (wm::SceneObject* image = childOf(slot, 1)) {
            if (auto* picture = image->getComponent<wm::Image>()) picture->setEnabled(false);
        }
        if (wm::SceneObject* marker = childOf(slot, 0)) marker->setActive(true);
        if (wm::SceneObject* clear = childOf(slot, 2)) {
            clear->setActive(false); // offered once the slot holds an element
            if (auto* button = clear->getComponent<wm::Button>()) {
                // The slots are set up at each Show, so old handlers are removed first; otherwise
                // one tap would call CancleElement once for each earlier visit.
                button->onClick.clear();
                button->onClick.add([this, i] { CancleElement(i); });
            }
        }
    }
}

// Deals one element to each button. Unlocked elements are drawn from a local copy and removed once
// dealt, so no element is drawn twice from it and the player's own list is not touched.
void IdlePanel::setUpElementButtons() {
    PlayerData& data = PlayerData::Instance();
    GameDataMgr& run = GameDataMgr::Instance();
    std::vector<std::string> unlocked = data.GetUnlockElementIdList();
    const std::vector<std::string> locked = data.GetNotUnlockElementIdList();
    wm::Random& random = wm::random::shared();
    wm::SceneObject* buttons = elementBtns.get();
    const int count = buttons ? buttons->transform().childCount() : 0;
    offered_.assign(static_cast<std::size_t>(count), std::string());
    for (int k = 0; k < count; ++k) {
        wm::SceneObject& button = buttons->transform().child(k)->object();
        std::string id;
        // When nothing is locked any more, this button falls through to the ordinary draw below.
        if (k == kAdvertButton && !locked.empty()) {
            // The size is passed as the upper bound, so the index is valid only because range
            // leaves that bound out.
            id = locked[static_cast<std::size_t>(random.range(0, static_cast<int>(locked.size())))];
            // An advert pays for one visit only: the element paid for before counts as locked
            // again.
            tempUnlockElement.clear();
            if (wm::SceneObject* badge = childOf(&button, 1)) badge->setActive(true);
        } else if (k == 0 && !run.curLvElementID.empty()) {
            // An element set for this level takes the first button and is used up by it. Erasing
            // it from the copy keeps it from being drawn again for a later button.
            id = run.curLvElementID;
            run.curLvElementID.clear();
            std::erase(unlocked, id);
        } else if (!unlocked.empty()) {
            const int i = random.range(0, static_cast<int>(unlocked.size()));
            id = unlocked[static_cast<std::size_t>(i)];
            unlocked.erase(unlocked.begin() + i);
        }
        offered_[static_cast<std::size_t>(k)] = id;
        // With two unlocked elements, none locked and none set for the level, buttons 0 and 1 get
        // an element and the others are hidden.
        button.setActive(!id.empty());
        if (id.empty()) continue;
        if (wm::SceneObject* image = childOf(&button, 0)) {
            if (auto* picture = image->getComponent<wm::Image>()) picture->setSprite(elementSprite(id));
        }
        // A name under the picture, where the button has a label for it.
        if (wm::SceneObject* name = childOf(&button, 2)) {
            if (auto* caption = name->getComponent<wm::Text>())
                caption->setText(ElementData::Instance().GetElementName(id));
        }
        if (auto* control = button.getComponent<wm::Button>()) {
            // The handler holds its id by value, so one left from an earlier visit would place
            // that visit's element as well.
            control->onClick.clear();
            control->onClick.add([this, id] {
                SelectElement(id);
                clickSound();
            });
        }
    }
}

// Places an element in the first empty slot. A locked element first needs an advert, whose reward
// only marks it as paid; a later tap then finds it in tempUnlockElement and places it. The same
// element may fill several slots.
void IdlePanel::SelectElement(const std::string& elementId) {
    if (contains(PlayerData::Instance().GetNotUnlockElementIdList(), elementId) &&
        elementId != tempUnlockElement) {
        wm::Ref<IdlePanel> self = this;
        AdManager::Instance().ShowAD(ADSpot::FreeUseElement, [self, elementId](bool rewarded) {
            IdlePanel* panel = self.get();
            // No reward, or a panel gone meanwhile, changes nothing: the badge stays and another
            // tap asks again.
            if (!panel || !rewarded) return;
            panel->tempUnlockElement = elementId;
            wm::SceneObject* buttons = panel->elementBtns.get();
            if (wm::SceneObject* badge = childOf(childOf(buttons, kAdvertButton), 1)) badge->setActive(false);
        });
        if (tempUnlockElement != elementId) return; // tapped again once the advert has paid
    }
    // A slot cleared in the middle is refilled before the later ones: with "4", "", "7" the next
    // tap fills index 1.
    const auto empty = std::find(selectElementIds.begin(), selectElementIds.end(), std::string());
    if (empty == selectElementIds.end()) return; // every slot is filled
    const auto index = static_cast<std::size_t>(empty - selectElementIds.begin());
    *empty = elementId;
    // With more slots than cells the id is still stored and counted; it is just not drawn.
    if (index < curSelectElements.size()) {
        wm::SceneObject* slot = curSelectElements[index].get();
        if (wm::SceneObject* image = childOf(slot, 1)) {
            if (auto* picture = image->getComponent<wm::Image>()) {
                picture->setSprite(elementSprite(elementId));
                picture->setEnabled(true);
            }
        }
        if (wm::SceneObject* marker = childOf(slot, 0)) marker->setActive(false);
        if (wm::SceneObject* clear = childOf(slot, 2)) clear->setActive(true);
    }
    ++selectCount;
    // Checked only when this tap placed an element: taps while the controls slide away after
    // the choice must not apply it again.
    if (selectCount == GameDataMgr::Instance().elementNum) CompleteChoice();
}

// Applies the filled slots and leaves the home screen. SelectElements and CreateEnemy are passed
// no ids, so keep them after the hand-over to PlayerData. GameReady comes last, when the bottom
// area has slid out.
void IdlePanel::CompleteChoice() {
    PlayerData::Instance().Elementstr(selectElementIds);
    if (PlayerCtrl* player = PlayerCtrl::Instance) player->SetElementSkin(selectElementIds);
    StartPlatform::Instance().PlayerLaserPart();
    if (RoadCtrl* road = RoadCtrl::Instance) {
        if (LevelElementMgr* elements = road->levelElementMgr.get()) elements->SelectElements();
    }
    if (EnemyCtrl* enemy = EnemyCtrl::Instance) enemy->CreateEnemy();
    wm::Ref<IdlePanel> self = this;
    HideBtn([self] {
        IdlePanel* panel = self.get();
        // The slide takes a second, and the panel may be gone by its end; then the run is not made
        // ready from here.
        if (!panel) return;
        if (wm::SceneObject* hint = panel->clickTipsGO.get()) hint->setActive(true);
        if (StageCalls* stage = StageCalls::Instance) stage->GameReady();
    });
}

void IdlePanel::CancleElement(int index) {
    const auto i = static_cast<std::size_t>(index);
    // Only a filled slot is emptied and counted down, so clearing the same slot twice lowers
    // selectCount once. A negative index fails the first test before the cast value is used.
    if (index >= 0 && i < selectElementIds.size() && !selectElementIds[i].empty()) {
        if (i < curSelectElements.size()) {
            wm::SceneObject* slot = curSelectElements[i].get();
            if (wm::SceneObject* image = childOf(slot, 1)) {
                if (auto* picture = image->getComponent<wm::Image>()) picture->setEnabled(false);
            }
            if (wm::SceneObject* marker = childOf(slot, 0)) marker->setActive(true);
            if (wm::SceneObject* clear = childOf(slot, 2)) clear->setActive(false);
        }
        selectElementIds[i].clear();
        --selectCount;
    }
    clickSound();
}

// Left and bottom edges as offsets from the centre, passed through FixCanvasTool: a width of 1125
// gives 562 and so −562 before the conversion.
wm::Vec2 IdlePanel::screenEdges() const {
    const wm::SystemInfo& system = wm::SystemInfo::current();
    FixCanvasTool& fit = FixCanvasTool::Instance();
    // Halved in whole pixels, toward zero.
    return {fit.GetNewPosi(static_cast<float>(-(system.screenWidth / 2))),
            fit.GetNewPosi(static_cast<float>(-(system.screenHeight / 2)))};
}

// Without a choice the controls go to their outer positions and the tap hint shows in place of the
// level info.
void IdlePanel::ShowBtn() {
    const wm::Vec2 edge = screenEdges();
    const bool choice = home_rules::hasElementChoice(PlayerData::Instance().curGameLv());
    wm::TweenService& tweens = engine().tweens();
    if (wm::SceneObject* left = leftContainer.get())
        tweens.localMoveX(left->transform(), edge.x + (choice ? kLeftIn : kLeftOut), kSlideSeconds);
    if (wm::SceneObject* area = bottom.get())
        tweens.localMoveY(area->transform(), edge.y + (choice ? kBottomIn : kBottomOut), kSlideSeconds);
    if (wm::SceneObject* info = levelInfoGO.get()) info->setActive(choice);
    if (wm::SceneObject* hint = clickTipsGO.get()) hint->setActive(!choice);
}

// Slides the controls out and then runs the action, which may be empty.
void IdlePanel::HideBtn(std::function<void()> action) {
    const wm::Vec2 edge = screenEdges();
    wm::TweenService& tweens = engine().tweens();
    if (wm::SceneObject* left = leftContainer.get())
        tweens.localMoveX(left->transform(), edge.x + kLeftOut, kSlideSeconds);
    if (wm::SceneObject* area = bottom.get()) {
        // The action is captured by copy because the slide ends long after this call has returned.
        tweens.localMoveY(area->transform(), edge.y + kBottomOut, kBottomOutSeconds).onComplete([action] {
            if (action) action();
        });
    } else if (action) {
        // With no bottom area there is no slide to wait for; the action runs at once, or
        // CompleteChoice would never reach GameReady.
        action();
    }
    if (wm::SceneObject* info = levelInfoGO.get()) info->setActive(false);
}

void IdlePanel::ClickSettingBtn() {
    if (UIMgr* ui = UIMgr::Instance) ui->ShowPanel(PanelType::GameSettingPanel);
}

} // namespace wendmoor
