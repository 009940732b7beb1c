/*
 * Collects touch and key reports as they arrive and turns them into one steady picture per frame.
 * Reports change the finger list and the key flags; latch() then builds the touches and key
 * presses that game code reads until the next latch() or reset(). A finger stays listed until its
 * Ended phase has been handed out, so a quick tap shows as Began in one frame and Ended in the
 * next. Held keys are the exception: they change at once, without waiting for latch().
 */
#include "platform/input/Input.h"

#include "platform/input/InputEvent.h"

#include <algorithm>

namespace wm {

Input::Finger* Input::finger(int id) {
    for (Finger& f : fingers_) {
        // Ended fingers are skipped so the same id can go down again before latch() has reported
        // the earlier end; both entries then share the list.
        if (f.id == id && !f.ended) return &f;
    }
    return nullptr;
}

void Input::touchDown(int fingerId, Vec2 position) {
    if (tap_) tap_({InputEvent::Kind::TouchDown, fingerId, position});
    if (finger(fingerId)) return;
    fingers_.push_back({fingerId, position, position, true, false, false, false});
}

void Input::touchMove(int fingerId, Vec2 position) {
    if (tap_) tap_({InputEvent::Kind::TouchMove, fingerId, position});
    if (Finger* f = finger(fingerId)) {
        // Stays set until latch(), so a finger that moves away and back is reported Moved with a
        // zero delta.
        if (f->position != position) f->moved = true;
        f->position = position;
    }
}

void Input::touchUp(int fingerId, Vec2 position) {
    if (tap_) tap_({InputEvent::Kind::TouchUp, fingerId, position});
    if (Finger* f = finger(fingerId)) {
        f->position = position;
        f->ended = true;
    }
}

void Input::keyDown(Key key) {
    if (tap_) tap_({InputEvent::Kind::KeyDown, 0, {0, 0}, key});
    // Kept apart from the held flag, so a key pressed and released between two latches still
    // counts as down for one frame.
    keysPending_[static_cast<int>(key)] = true;
    keysHeld_[static_cast<int>(key)] = true;
}

void Input::keyUp(Key key) {
    if (tap_) tap_({InputEvent::Kind::KeyUp, 0, {0, 0}, key});
    keysHeld_[static_cast<int>(key)] = false;
}

void Input::report(const InputEvent& event) {
    switch (event.kind) {
    case InputEvent::Kind::TouchDown:
        touchDown(event.fingerId, event.position);
        break;
    case InputEvent::Kind::TouchMove:
        touchMove(event.fingerId, event.position);
        break;
    case InputEvent::Kind::TouchUp:
        touchUp(event.fingerId, event.position);
        break;
    case InputEvent::Kind::KeyDown:
        keyDown(event.key);
        break;
    case InputEvent::Kind::KeyUp:
        keyUp(event.key);
        break;
    }
}

void Input::latch() {
    touches_.clear();
    for (Finger& f : fingers_) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        // Latched at x 100, then moved to 130 and 125, a finger gives a delta of 25.
        t.deltaPosition = f.began ? Vec2(0) : f.position - f.lastLatched;
        if (f.began) {
            t.phase = TouchPhase::Began; // down and up within one frame: Ended follows next frame
        } else if (f.ended) {
            t.phase = TouchPhase::Ended;
            f.reported = true;
        } else {
            t.phase = f.moved ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        touches_.push_back(t);
        f.began = false;
        f.moved = false;
        f.lastLatched = f.position;
    }
    std::erase_if(fingers_, [](const Finger& f) { return f.reported; });
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
        keysDown_[k] = keysPending_[k];
        keysPending_[k] = false;
    }
}

const Touch* Input::touch(int index) const {
    if (index < 0 || index >= touchCount()) return nullptr;
    return &touches_[static_cast<size_t>(index)];
}

void Input::reset() {
    // The report tap is left in place.
    fingers_.clear();
    touches_.clear();
    std::fill(std::begin(keysPending_), std::end(keysPending_), false);
    std::fill(std::begin(keysDown_), std::end(keysDown_), false);
    std::fill(std::begin(keysHeld_), std::end(keysHeld_), false);
}

} // namespace wm
