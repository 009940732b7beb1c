/*
 * Mirrors the development host's state into a small tree of interface objects that can be batched
 * after the game's canvas. The constructor builds the fixed parts once, and update then switches
 * them on or off and rewrites their text. Strips and toasts vary in number, so their objects are
 * pooled: made when first needed, hidden when spare and reused later. Call update before append,
 * or the batch shows the previous state. The raw pointers refer to objects created in the
 * overlay's own engine.
 */
#include "HostOverlay.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <fmt/format.h>

namespace wendmoor::desktop {
namespace {

using wm::Vec2;

const wm::Color kBackdrop{0.06f, 0.07f, 0.1f, 0.96f};
const wm::Color kShade{0, 0, 0, 0.55f};
const wm::Color kPanel{0.93f, 0.93f, 0.9f, 1};
const wm::Color kButton{0.25f, 0.27f, 0.32f, 1};
// See-through, so the game beneath stays readable while the strip shows where it would sit.
const wm::Color kStrip{0.95f, 0.84f, 0.3f, 0.5f};
const wm::Color kInk{0.1f, 0.1f, 0.12f, 1};
const wm::Color kWhite{1, 1, 1, 1};

/// A child of `parent` covering the shares [min, max] of it.
wm::SceneObject& area(wm::Engine& engine, wm::SceneObject& parent, const char* name, Vec2 min, Vec2 max) {
    // With no offset and no extra size, the anchors alone define the rectangle, so it scales with
    // its parent at any resolution.
    wm::SceneObject& object = engine.createObject(name, &parent);
    auto& rect = object.addComponent<wm::RectTransform>();
    rect.anchorMin = min;
    rect.anchorMax = max;
    rect.anchoredPosition = {0, 0};
    rect.sizeDelta = {0, 0};
    return object;
}

wm::SceneObject& area(wm::Engine& engine, wm::SceneObject& parent, const char* name,
                      const wm::AdScreen::Rect& r) {
    // Converts an origin and size into the two corners that the anchors need.
    return area(engine, parent, name, {r.x, r.y}, {r.x + r.width, r.y + r.height});
}

wm::Image& fillColour(wm::SceneObject& object, const wm::Color& colour) {
    auto& image = object.addComponent<wm::Image>();
    image.setColor(colour);
    return image;
}

wm::Text& label(wm::Engine& engine, wm::SceneObject& parent, float size, const wm::Color& colour) {
    wm::SceneObject& object = area(engine, parent, "Label", {0, 0}, {1, 1});
    auto& text = object.addComponent<wm::Text>();
    text.fontSize = size;
    text.alignment = wm::TextAnchor::MiddleCenter;
    // Labels are only for show; presses are tested by the host against its own rectangles.
    text.raycastTarget = false;
    text.setColor(colour);
    return text;
}

/// A button's look at `rect` with its caption (the host hit-tests the rectangle itself).
void button(wm::Engine& engine, wm::SceneObject& parent, const char* name, const wm::AdScreen::Rect& rect,
            const char* caption) {
    wm::SceneObject& object = area(engine, parent, name, rect);
    fillColour(object, kButton);
    label(engine, object, 52, kWhite).setText(caption);
}

} // namespace

// Starts with the advert and the quit dialog inactive and both pools empty, so showing() is false
// until an update finds something to show.
HostOverlay::HostOverlay() {
    wm::SceneObject& root = engine_.createObject("HostOverlay");
    canvas_ = &root.addComponent<wm::Canvas>();
    canvas_->sortingOrder = 30000;
    root.addComponent<wm::CanvasScaler>();

    stripParent_ = &area(engine_, root, "Strips", {0, 0}, {1, 1});

    advert_ = &area(engine_, root, "Advert", {0, 0}, {1, 1});
    fillColour(*advert_, kBackdrop);
    wm::SceneObject& card = area(engine_, *advert_, "Card", {0.1f, 0.36f}, {0.9f, 0.7f});
    fillColour(card, kPanel);
    advertTitle_ = &label(engine_, card, 60, kInk);
    wm::SceneObject& count = area(engine_, *advert_, "Countdown", {0.3f, 0.2f}, {0.7f, 0.32f});
    countdown_ = &label(engine_, count, 72, kWhite);
    // The host's rectangle is in shares of the screen, so its parent must cover the whole canvas,
    // as the advert does. Under the card the button would be drawn away from where presses are
    // tested.
    close_ = &area(engine_, *advert_, "Close", wm::AdScreen::kCloseButton);
    fillColour(*close_, kButton);
    label(engine_, *close_, 44, kWhite).setText("close");

    toastParent_ = &area(engine_, root, "Toasts", {0.08f, 0.14f}, {0.92f, 0.3f});

    quit_ = &area(engine_, root, "Quit", {0, 0}, {1, 1});
    fillColour(*quit_, kShade);
    wm::SceneObject& dialog = area(engine_, *quit_, "Dialog", {0.1f, 0.38f}, {0.9f, 0.62f});
    fillColour(dialog, kPanel);
    // Shares here are of the dialog: its upper 45 percent, or about 0.51 to 0.62 of the screen's
    // height.
    wm::SceneObject& question = area(engine_, dialog, "Question", {0, 0.55f}, {1, 1});
    label(engine_, question, 64, kInk).setText("quit?");
    // Parented to the full-screen shade and not to the dialog, because these rectangles are also
    // shares of the screen.
    button(engine_, *quit_, "Yes", wm::DevelopmentHost::kQuitYes, "yes");
    button(engine_, *quit_, "No", wm::DevelopmentHost::kQuitNo, "no");

    advert_->setActive(false);
    quit_->setActive(false);
    // previous_ is declared before engine_, so it is initialised while the earlier engine is still
    // current. Swapping the two members would lose that engine. Null means there was none to
    // restore.
    if (previous_) previous_->makeCurrent();
}

void HostOverlay::update(const wm::DevelopmentHost& host) {
    const std::optional<wm::AdScreen::Shown>& shown = host.screen().fullScreen();
    advert_->setActive(shown.has_value());
    // The texts are refreshed only while an advert is up; a hidden one keeps its old words until
    // the next is shown.
    if (shown) {
        advertTitle_->setText(fmt::format("<b>ADVERT</b>\n{}\nat {}", shown->type, shown->spot));
        // Rounding up shows 3 for 2.1 seconds left and reaches 0 only when no time remains. An
        // advert that waits for the player has no countdown to show.
        countdown_->setText(shown->waitsForPlayer
                                ? std::string("...")
                                : fmt::format("{}", int(std::ceil(host.advertSecondsLeft()))));
        close_->setActive(shown->closable);
    }

    // Strips from the bottom up, each labelled with its kind and placement.
    const std::vector<wm::AdScreen::Shown>& strips = host.screen().strips();
    float bottom = 0;
    for (std::size_t i = 0; i < strips.size(); ++i) {
        // The index rises by one and each pass fills any gap, so the pool is at most one entry
        // short here. The new object's anchors are placeholders, replaced below.
        if (i == strips_.size()) {
            wm::SceneObject& object = area(engine_, *stripParent_, "Strip", {0, 0}, {1, 0});
            fillColour(object, kStrip);
            strips_.push_back({&object, &label(engine_, object, 40, kInk)});
        }
        // A minimum height keeps a strip with a tiny or zero height visible. Heights of 0.1 and 0
        // give strips at 0 to 0.1 and 0.1 to 0.13.
        const float height = std::max(strips[i].look.stripHeight, 0.03f);
        auto* rect = strips_[i].object->getComponent<wm::RectTransform>();
        rect->anchorMin = {0, bottom};
        rect->anchorMax = {1, std::min(1.0f, bottom + height)};
        bottom += height;
        strips_[i].object->setActive(true);
        strips_[i].label->setText(fmt::format("advert strip: {} at {}", strips[i].type, strips[i].spot));
    }
    // Pool entries beyond the current count are hidden, not destroyed, so the pool stays as large
    // as the most strips shown at once.
    for (std::size_t i = strips.size(); i < strips_.size(); ++i)
        strips_[i].object->setActive(false);

    // Toasts stacked upward, the newest at the bottom.
    const std::vector<wm::DevelopmentHost::Toast>& toasts = host.toasts();
    for (std::size_t i = 0; i < toasts.size(); ++i) {
        if (i == toasts_.size()) {
            wm::SceneObject& object = area(engine_, *toastParent_, "Toast", {0, 0}, {1, 0});
            fillColour(object, {0.12f, 0.12f, 0.14f, 0.88f});
            toasts_.push_back({&object, &label(engine_, object, 40, kWhite)});
        }
        // Counts back from the newest: three toasts get rows at 2/3, 1/3 and 0. Each is 0.3 high,
        // which leaves a thin gap between them, and a fourth would push the oldest above the
        // parent's area.
        const float row = float(toasts.size() - 1 - i) / 3.0f;
        auto* rect = toasts_[i].object->getComponent<wm::RectTransform>();
        rect->anchorMin = {0, row};
        rect->anchorMax = {1, row + 0.3f};
        toasts_[i].object->setActive(true);
        toasts_[i].label->setText(toasts[i].text);
    }
    for (std::size_t i = toasts.size(); i < toasts_.size(); ++i)
        toasts_[i].object->setActive(false);

    quit_->setActive(host.quitAsked());
}

void HostOverlay::append(wm::CanvasBatcher& batcher, wm::CanvasMesh& mesh) const {
    batcher.append(*canvas_, mesh);
}

bool HostOverlay::showing() const {
    // Reports what the last update left active, not what the host holds now. Checking each
    // object's own flag is enough, since the parents of the strips and toasts are not switched off
    // here.
    if (advert_->activeSelf() || quit_->activeSelf()) return true;
    for (const Strip& s : strips_)
        if (s.object->activeSelf()) return true;
    for (const Strip& t : toasts_)
        if (t.object->activeSelf()) return true;
    return false;
}

} // namespace wendmoor::desktop
