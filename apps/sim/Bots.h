#pragma once
/// The simulator's players. A bot sees the scene the way a player sees the screen (where the
/// runner is, what lies ahead on the road and which gate shows a picked element) and acts only
/// through touches: taps and drags on the input, in screen pixels.

#include "platform/math/Math.h"
#include "platform/random/Random.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiTouch.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wm {
class Engine;
class Input;
} // namespace wm

namespace wendmoor::sim {

enum class BotKind { Good, Idle, Random, Tapper };

/// "good", "idle", "random" or "tapper"; false for any other text.
bool parseBotKind(std::string_view text, BotKind& kind);

/// What a bot answers where a player decides: always yes, always no, or a draw of its own
/// seeded generator at each offer.
enum class BotChoice { Yes, No, Random };
/// "yes", "no" or "random"; false for any other text.
bool parseBotChoice(std::string_view text, BotChoice& choice);

/// A visit to the settings dialog: once, from the home panel before the first run, the bot
/// opens the dialog, sets one switch (tapping it only when it shows the other state) and
/// closes it. None never opens it.
enum class SettingsVisit { None, SoundOff, SoundOn, VibrationOff, VibrationOn };
/// "none", "sound-off", "sound-on", "vibration-off" or "vibration-on"; false for any other text.
bool parseSettingsVisit(std::string_view text, SettingsVisit& visit);

/// The decisions a player makes on the screens after a run and in the dialogs.
struct BotChoices {
    /// Watch the advert that triples the reward (win panel) or the consolation (lose panel).
    BotChoice triple = BotChoice::Random;
    /// Watch the advert that revives the hero after a lost duel.
    BotChoice revive = BotChoice::Random;
    /// Open a chest met on the road.
    BotChoice chest = BotChoice::Random;
    /// Watch the advert that unlocks the character a won level offers.
    BotChoice unlock = BotChoice::Yes;
    /// A screen the bot visits at the first home panel: opened from the HUD, paged through by
    /// dragging, its cells tapped, closed.
    enum class Visit { None, Shop, Elements } visit = Visit::None;
    /// The host's adverts pay: the good bot asks for one in the shop for a character it passed by.
    bool advertsPay = false;
    SettingsVisit settings = SettingsVisit::None;
};

/// "shop" or "elements"; false for any other text.
bool parseBotVisit(std::string_view text, BotChoices::Visit& visit);

/// Something on the road ahead of the runner, in the runner holder's frame.
struct RoadThing {
    enum class Kind { GoodGate, BadGate, Crystal, Pill, Barrel, Chest } kind;
    float lateral = 0; ///< metres right of the road's centre line
    float ahead = 0;   ///< metres ahead of the runner
};

/// A button on the screen, where a finger taps it (screen pixels, origin bottom left).
struct ScreenButton {
    wm::Vec2 at{0, 0};
    /// The element an element button offers ("" for other buttons).
    std::string elementId;
    /// The button asks for an advert before it gives its element.
    bool advert = false;
};

/// The screens before a run: the home panel's element choice and the upgrade screen.
struct HomeView {
    /// The loading screen or the transition mask covers the view.
    bool covered = true;
    /// Element buttons offered while slots are empty, in button order.
    std::vector<ScreenButton> elementButtons;
    int slotsLeft = 0;
    int slotsFilled = 0;
    /// The upgrade screen's continue button, while it shows.
    std::optional<ScreenButton> continueButton;
    /// Upgrade buttons that sell for jewels the player has.
    std::vector<ScreenButton> affordableUpgrades;
    /// The home panel's settings button, once it has come wholly onto the screen.
    std::optional<wm::Vec2> settingsButton;
};

/// The buttons of the dialogs and of the screens after a run that a finger can tap now
/// (shown, not animating); empty while a screen is not up.
struct PanelButtons {
    std::optional<wm::Vec2> chestOk;
    std::optional<wm::Vec2> chestCancel;
    std::optional<wm::Vec2> settingsClose;
    /// The settings dialog's two switches and the state each shows.
    std::optional<wm::Vec2> soundSwitch;
    std::optional<wm::Vec2> vibrationSwitch;
    bool soundOn = false;
    bool vibrationOn = false;
    /// The element-unlock screen's button (it unlocks the element and closes the screen).
    std::optional<wm::Vec2> elementUnlock;
    /// The character-unlock screen is up; its advert button (while no advert is due) and its
    /// close button once it shows.
    bool charUnlockUp = false;
    std::optional<wm::Vec2> charUnlockAdvert;
    std::optional<wm::Vec2> charUnlockClose;
    /// The win screen is up; its close button and its triple offer (while no advert is due).
    bool winUp = false;
    std::optional<wm::Vec2> winClose;
    std::optional<wm::Vec2> winTriple;
    /// The lose screen is up; the buttons of the content it shows.
    bool loseUp = false;
    std::optional<wm::Vec2> restart;
    std::optional<wm::Vec2> revive;
    std::optional<wm::Vec2> declineRevive;
    std::optional<wm::Vec2> loseTriple;
    std::optional<wm::Vec2> loseTake;

    bool chestUp() const { return chestOk || chestCancel; }
    bool any() const {
        return chestUp() || settingsClose || elementUnlock || charUnlockUp || winUp || loseUp;
    }
};

/// A cell of the shop or of the element collection.
struct CellButton {
    enum class State { Hidden, Locked, Unlocked, InUse, Shown };
    std::string id;
    State state = State::Shown;
    /// The page the cell is on.
    int page = 0;
    /// Where a finger taps it, while it shows on the page in view.
    std::optional<wm::Vec2> at;
    /// Its advert has been asked for and not answered yet.
    bool waiting = false;
};

/// A character as the shop shows it: its state, and whether the screen that offers it at its
/// level has been shown.
struct CharacterSeen {
    std::string id;
    CellButton::State state = CellButton::State::Hidden;
    bool offered = false;
};

/// The shop and the element collection, and the way to them from the home panel.
struct VisitView {
    enum class Screen { None, Shop, Elements };
    /// The HUD's buttons to the shop and to the element collection, while the home panel
    /// shows and a tap would reach them.
    std::optional<wm::Vec2> shopButton;
    std::optional<wm::Vec2> elementButton;
    /// The screen up and taking taps.
    Screen up = Screen::None;
    std::optional<wm::Vec2> close;
    /// The shop's tabs, and whether the hat page is the one in view.
    std::optional<wm::Vec2> charTab;
    std::optional<wm::Vec2> hatTab;
    bool hatsInView = false;
    /// The pager in view: its rectangle on the screen, its pages, the page it shows, and
    /// whether it has come to rest (no drag, no snap).
    wm::UiRect pager;
    int pages = 0;
    int page = 0;
    bool settled = true;
    /// The cells of the pager in view, in order.
    std::vector<CellButton> cells;
    /// Every character, in id order, as the shop will show it.
    std::vector<CharacterSeen> characters;
};

/// What a player could see this frame.
struct BotView {
    enum class Phase { Waiting, ReadyToStart, Running, Fighting, Over } phase = Phase::Waiting;
    float runnerLateral = 0; ///< the runner's offset from the centre line
    /// Where a tap starts the run: on the on-screen stick when only the stick may start it,
    /// elsewhere on the screen otherwise.
    wm::Vec2 startAt{540, 576};
    std::vector<RoadThing> ahead;
    HomeView home;
    PanelButtons panels;
    VisitView visit;
    float screenWidth = 1080;
    float screenHeight = 1920;
};

/// Reads the view off the loaded scenes.
BotView lookAtScene(wm::Engine& engine);
/// The same into `view`, reusing its storage.
void lookAtScene(wm::Engine& engine, BotView& view);

class Bot {
public:
    virtual ~Bot() = default;
    /// Called before every frame; reports touches to `input` for that frame.
    virtual void act(const BotView& view, wm::Input& input) = 0;
    /// A new attempt begins: lift any finger.
    virtual void reset(wm::Input& input);
    /// Something covers the game (an advert): the finger comes off the screen, and what the
    /// bot has done and decided in this attempt stays remembered.
    void liftFinger(wm::Input& input) { lift(input); }

    void setChoices(BotChoices choices, wm::Random random) {
        choices_ = choices;
        choiceRandom_ = random;
    }

protected:
    /// The dialogs and the screens after a run, as a player answers them with this bot's
    /// choices. True while such a screen is up; the bot leaves the finger to it then.
    bool workPanels(const BotView& view, wm::Input& input);
    /// The screens before a run, as a player works them: buy what `buyUpgrades` allows on the
    /// upgrade screen, go on, then fill the element slots by tapping offered buttons (in
    /// button order, or at random with `random`). True while it has a screen to work, taps
    /// included; the bot leaves the finger to it then.
    bool workScreens(const BotView& view, wm::Input& input, bool buyUpgrades, wm::Random* random = nullptr);
    /// The screens reached from the HUD's buttons at the home panel: the visit asked for, and
    /// with `chooseCharacters` the shop trips a player makes for characters (unlock one passed
    /// by when adverts pay, take the newest unlocked one into use). True while it works one.
    bool workVisits(const BotView& view, wm::Input& input, bool chooseCharacters);
    /// One finger: press, move and lift. A press on a frame after a lift is a tap.
    void press(wm::Input& input, wm::Vec2 at);
    void moveTo(wm::Input& input, wm::Vec2 at);
    void lift(wm::Input& input);
    bool down() const { return down_; }
    wm::Vec2 finger() const { return finger_; }

private:
    bool down_ = false;
    wm::Vec2 finger_{0, 0};
    /// Frames the current screen has been in view (a player reads it before tapping).
    int screenFrames_ = 0;
    /// Frames the current dialog or end screen has been in view.
    int panelFrames_ = 0;
    BotChoices choices_;
    wm::Random choiceRandom_{0};
    /// The decision on the chest in view, drawn once per chest; on the triple and the revive
    /// offers, drawn once per attempt; and whether the offered advert was asked for already.
    std::optional<bool> chestAnswer_;
    std::optional<bool> tripleAnswer_;
    std::optional<bool> reviveAnswer_;
    bool tripleTried_ = false;
    bool unlockTried_ = false;
    bool reviveTried_ = false;
    /// The settings visit is over (kept across attempts: the bot makes it once).
    bool settingsVisited_ = false;
    int waitedForRevive_ = 0;
    /// The button this screen's target would be, for the panel the bot works now.
    std::optional<wm::Vec2> panelTarget(const PanelButtons& panels);
    bool decide(BotChoice choice);

    /// A trip to the shop or the element collection: a whole tour of it, or the good bot's
    /// character errand.
    struct Trip {
        VisitView::Screen screen = VisitView::Screen::None;
        bool tour = false;
        /// Its button on the HUD was tapped; the screen came up.
        bool asked = false;
        bool opened = false;
        /// Cells tapped in this showing (their places in the pager), by pager: characters or
        /// elements, hats.
        std::vector<std::size_t> tapped[2];
        /// Per pager: drags made, and whether the last page has been seen.
        int drags[2] = {0, 0};
        bool reachedEnd[2] = {false, false};
        bool hatsDone = false;
    };
    std::optional<Trip> trip_;
    bool visited_ = false;
    /// The character trip of this home panel has been made (or found nothing to do).
    bool charactersChosen_ = false;
    /// Characters the bot asked an advert for in the shop: not asked again.
    std::vector<std::string> askedFor_;
    int tripFrames_ = 0;
    /// Drags go through the interface as a finger's, one step a frame.
    wm::UiTouch drag_;
    wm::Vec2 dragEnd_{0, 0};
    std::optional<Trip> nextTrip(const BotView& view, bool chooseCharacters);
    /// The trip's next touch on the screen up: a drag queued, or true with `tap` set; false when
    /// it has nothing left to do there but close.
    bool tripStep(const VisitView& visit, bool chooseCharacters, wm::Vec2& tap);
    /// A character whose unlock screen the bot passed by, which it now asks an advert for.
    bool passedBy(const CharacterSeen& seen) const;
    void dragPages(const VisitView& visit, bool forward);
    /// The switch the settings visit still has to tap, while the dialog is up.
    std::optional<wm::Vec2> settingsTarget(const PanelButtons& panels);
};

/// A bot of `kind`; `choices` decide the offers, with draws from `random` where they are random.
std::unique_ptr<Bot> makeBot(BotKind kind, wm::Random random, BotChoices choices = {});

} // namespace wendmoor::sim
