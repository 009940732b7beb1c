#pragma once
/// UiRaycast: which interface graphic lies under a screen point, front to back over the canvases.

#include "platform/ui/CanvasTree.h"

#include <vector>

namespace wm {

class Canvas;
class Engine;
class Graphic;

struct UiHit {
    Graphic* graphic = nullptr;
    const Canvas* canvas = nullptr;
};

/// The canvases drawn by themselves, back to front: by sorting order, equal orders in creation
/// order. Fills `out` (cleared first).
void canvasesInDrawOrder(const Engine& engine, std::vector<Canvas*>& out);
/// The topmost graphic of one canvas under a screen point: an active, enabled raycast target
/// whose rectangle holds the point, inside its clip, with touches not turned off by a group.
Graphic* raycastCanvas(const Canvas& canvas, Vec2 screen);
/// The topmost graphic over every canvas whose GraphicRaycaster is enabled; empty when none.
UiHit raycastCanvases(const Engine& engine, Vec2 screen);

} // namespace wm
