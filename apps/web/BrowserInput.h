#pragma once
/// BrowserInput: the page's touches, mouse and keys as the game's input. Each browser touch is
/// a finger of its own (its identifier plus one; the mouse is finger 0), positions are the
/// canvas's drawing-buffer pixels from the bottom left, whatever the canvas's size on the page.
/// A finger held when the page loses focus ends where it last was.

#include "platform/input/Input.h"

namespace wendmoor::web {

class BrowserInput {
public:
    /// Registers the callbacks on the canvas `selector` (and the window, for releases outside
    /// it). `input` must outlive the page.
    static void install(const char* selector, wm::Input& input);
    /// Touch or mouse events seen so far (the first one unlocks sound).
    static long eventCount();
};

} // namespace wendmoor::web
