/*
 * Passes the browser's touch, mouse and key events to a single wm::Input. install() stores that
 * input and the canvas selector in one shared State before it registers the callbacks, which use
 * both without checking them. Positions go through toPixels, and a mouse drag lasts from
 * onMouseDown until a release or a blur clears `mouseDown`. What a callback returns tells
 * emscripten whether to suppress the browser's default action.
 */
#include "BrowserInput.h"

#include <emscripten/html5.h>
#include <string>
#include <string_view>

namespace wendmoor::web {
namespace {

struct State {
    wm::Input* input = nullptr;
    std::string selector;
    long events = 0;
    bool mouseDown = false;
    /// The canvas's top left in window units, learnt at the press (the page does not scroll).
    wm::Vec2 mouseOrigin{0, 0};
    // In drawing-buffer pixels. A blur event carries no position, so onBlur lifts the finger here.
    wm::Vec2 mouseLast{0, 0};
};

State& state() {
    static State s;
    return s;
}

/// Page units (CSS pixels from the canvas's top left) to drawing-buffer pixels from the bottom left.
wm::Vec2 toPixels(double cssX, double cssY) {
    double cssWidth = 1, cssHeight = 1;
    int width = 1, height = 1;
    // Asked for on every call, because fitCanvas in main.cpp resizes the buffer while the page
    // runs.
    emscripten_get_element_css_size(state().selector.c_str(), &cssWidth, &cssHeight);
    emscripten_get_canvas_element_size(state().selector.c_str(), &width, &height);
    // A 400 by 800 canvas with an 800 by 1600 buffer has scale 2, so (100, 200) becomes (200, 1600
    // - 400) = (200, 1200). An element with no size gets scale 1, which avoids dividing by zero.
    const double scaleX = cssWidth > 0 ? width / cssWidth : 1.0;
    const double scaleY = cssHeight > 0 ? height / cssHeight : 1.0;
    return {float(cssX * scaleX), float(height - cssY * scaleY)};
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void*) {
    State& s = state();
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& t = event->touches[i];
        // The list also holds fingers that did not change; without this test a second finger
        // landing would press the first one again.
        if (!t.isChanged) continue;
        const int finger = static_cast<int>(t.identifier) + 1;
        const wm::Vec2 at = toPixels(double(t.targetX), double(t.targetY));
        ++s.events;
        switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            s.input->touchDown(finger, at);
            break;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
            s.input->touchMove(finger, at);
            break;
        default: // touchend, touchcancel
            s.input->touchUp(finger, at);
            break;
        }
    }
    // Taken: no scrolling, zooming or emulated mouse events for the game's touches.
    return EM_TRUE;
}

EM_BOOL onMouseDown(int, const EmscriptenMouseEvent* event, void*) {
    State& s = state();
    // Ignoring a press while one is held keeps finger 0 from going down twice without a release.
    if (event->button != 0 || s.mouseDown) return EM_FALSE;
    ++s.events;
    s.mouseDown = true;
    // With clientX 350 and targetX 100 the canvas starts at 250. A later window event at clientX
    // 200 then maps to -50, left of the canvas.
    s.mouseOrigin = {float(event->clientX - event->targetX), float(event->clientY - event->targetY)};
    s.mouseLast = toPixels(double(event->targetX), double(event->targetY));
    s.input->touchDown(0, s.mouseLast);
    return EM_TRUE;
}

/// Moves and releases are followed on the whole window, so a drag may leave the canvas.
EM_BOOL onMouseMoveOrUp(int type, const EmscriptenMouseEvent* event, void*) {
    State& s = state();
    if (!s.mouseDown) return EM_FALSE;
    s.mouseLast =
        toPixels(double(event->clientX) - s.mouseOrigin.x, double(event->clientY) - s.mouseOrigin.y);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        s.input->touchMove(0, s.mouseLast);
    } else if (event->button == 0) {
        // Releasing another button does not get here, so the drag goes on.
        ++s.events;
        s.mouseDown = false;
        s.input->touchUp(0, s.mouseLast);
    }
    // Not consumed, since these events come from the whole window and the rest of the page may
    // need them.
    return EM_FALSE;
}

// The release may happen where the page cannot see it. Without this, finger 0 would stay down and
// onMouseDown would refuse the next press.
EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void*) {
    State& s = state();
    if (s.mouseDown) {
        s.mouseDown = false;
        s.input->touchUp(0, s.mouseLast);
    }
    return EM_FALSE;
}

// Matches the DOM key names exactly, case included; `key` is left untouched when nothing matches.
bool mapKey(std::string_view name, wm::Key& key) {
    struct Name {
        std::string_view text;
        wm::Key key;
    };
    static constexpr Name kKeys[] = {
        {"Escape", wm::Key::Escape},    {"Home", wm::Key::Home},  {" ", wm::Key::Space},
        {"Enter", wm::Key::Enter},      {"F3", wm::Key::F3},      {"ArrowLeft", wm::Key::Left},
        {"ArrowRight", wm::Key::Right}, {"ArrowUp", wm::Key::Up}, {"ArrowDown", wm::Key::Down},
    };
    for (const Name& k : kKeys) {
        if (k.text == name) {
            key = k.key;
            return true;
        }
    }
    return false;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void*) {
    wm::Key key{};
    // Unmapped keys stay with the browser, so its shortcuts keep working; mapped ones are
    // consumed, so arrows and space do not scroll the page.
    if (!mapKey(event->key, key)) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_KEYDOWN) {
        // Auto-repeat is swallowed: a held key gives the game one keyDown.
        if (!event->repeat) state().input->keyDown(key);
    } else {
        state().input->keyUp(key);
    }
    return EM_TRUE;
}

} // namespace

void BrowserInput::install(const char* selector, wm::Input& input) {
    State& s = state();
    s.input = &input;
    s.selector = selector;
    emscripten_set_touchstart_callback(selector, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(selector, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(selector, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(selector, nullptr, EM_TRUE, onTouch);
    emscripten_set_mousedown_callback(selector, nullptr, EM_TRUE, onMouseDown);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onMouseMoveOrUp);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onMouseMoveOrUp);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onBlur);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onKey);
}

// Touch moves count here, but mouse moves, blurs and keys do not.
long BrowserInput::eventCount() {
    return state().events;
}

} // namespace wendmoor::web
