#pragma once
/// DemoScene: a road strip and a runner to show the window works until the game's scenes are
/// drawn. Dragging steers the runner sideways.

#include "platform/gl/DrawList.h"
#include "platform/input/Input.h"

namespace wendmoor::desktop {

class DemoScene {
public:
    DemoScene();
    /// Advances the runner by `deltaSeconds` and steers it from this frame's touches.
    void update(const wm::Input& input, float deltaSeconds);
    /// Replaces the list's contents with this frame's view.
    void fill(wm::gl::DrawList& list) const;
    /// Width of the screen in pixels, so a drag across it steers the same at any size.
    void setScreenWidth(float pixels) { screenWidth_ = pixels > 0 ? pixels : screenWidth_; }

private:
    float distance_ = 0;
    float lane_ = 0;
    float time_ = 0;
    float screenWidth_ = 540;
};

} // namespace wendmoor::desktop
