#pragma once
/// UiTouch: taps and drags on the interface as a player makes them, for bots and end-to-end
/// tests. A control is found by its object path and pressed at the centre of its on-screen
/// rectangle; the touches go through the engine's input like a finger's.

#include "platform/math/Math.h"
#include "platform/ui/UiRect.h"

#include <deque>
#include <optional>
#include <string_view>

namespace wm {

class Engine;
class Input;
class SceneObject;

/// The active object at `path`: names from an active object (usually a canvas) down through
/// its children, separated by '/', e.g. "UI/GameUIPanel/StartBtn". Nothing when a name is missing.
SceneObject* findUiObject(const Engine& engine, std::string_view path);
/// The on-screen rectangle (pixels) of the element at `path`; nothing without one.
std::optional<UiRect> uiRectOf(const Engine& engine, std::string_view path);
/// Whether a touch at the element's centre would land on it (not covered, hit-testing on).
bool uiTappable(const Engine& engine, std::string_view path);

/// Touches queued for the frames to come. Call step() once before each frame of the engine.
class UiTouch {
public:
    /// Down on the next frame, up on the one after.
    void tap(Vec2 screen, int fingerId = 0);
    /// Taps the centre of the element at `path`; false (and nothing queued) when there is no
    /// such element on screen or something else would take the touch.
    bool tapControl(const Engine& engine, std::string_view path, int fingerId = 0);
    /// Down at `from`, `frames` moves in even steps to `to`, up at `to` the frame after.
    void drag(Vec2 from, Vec2 to, int frames, int fingerId = 0);
    /// Reports this frame's touches to `input`.
    void step(Input& input);
    /// Nothing left to report.
    bool idle() const { return queue_.empty(); }

private:
    enum class Kind { Down, Move, Up };
    struct Step {
        Kind kind;
        int fingerId;
        Vec2 position;
    };
    /// One step per frame.
    std::deque<Step> queue_;
};

} // namespace wm
