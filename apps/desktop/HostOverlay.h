#pragma once
/// HostOverlay: draws the development host's own screens over the game — a full-screen advert
/// with its kind, placement, countdown and close button, the banner and native strips, the
/// toasts and the "quit?" dialog. It is an interface canvas of its own, in an engine of its
/// own, so nothing of it joins the game's scenes or takes the game's touches; its controls sit
/// at the rectangles the host hit-tests (DevelopmentHost, AdScreen), which take every press
/// before the game.

#include "platform/host/DevelopmentHost.h"
#include "platform/scene/Engine.h"
#include "platform/ui/CanvasBatcher.h"

#include <vector>

namespace wm {
class Canvas;
class Image;
class SceneObject;
class Text;
} // namespace wm

namespace wendmoor::desktop {

class HostOverlay {
public:
    /// Builds the canvas; the engine current before stays current.
    HostOverlay();
    HostOverlay(const HostOverlay&) = delete;
    HostOverlay& operator=(const HostOverlay&) = delete;

    /// Shows what `host` has on screen now.
    void update(const wm::DevelopmentHost& host);
    /// Adds the overlay's graphics after what `mesh` holds (it is drawn on top).
    void append(wm::CanvasBatcher& batcher, wm::CanvasMesh& mesh) const;

    /// Whether anything of the host is on screen (for tests).
    bool showing() const;

private:
    struct Strip {
        wm::SceneObject* object;
        wm::Text* label;
    };

    /// The game's engine, current again once the overlay's own is made.
    wm::Engine* previous_ = wm::Engine::current();
    wm::Engine engine_;
    wm::Canvas* canvas_ = nullptr;
    wm::SceneObject* advert_ = nullptr;
    wm::Text* advertTitle_ = nullptr;
    wm::Text* countdown_ = nullptr;
    wm::SceneObject* close_ = nullptr;
    wm::SceneObject* stripParent_ = nullptr;
    std::vector<Strip> strips_;
    wm::SceneObject* toastParent_ = nullptr;
    std::vector<Strip> toasts_;
    wm::SceneObject* quit_ = nullptr;
};

} // namespace wendmoor::desktop
