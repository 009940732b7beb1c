#pragma once
/// How the desktop game draws its 3D scene: the render scale and the edge smoothing, set on the
/// command line or chosen by the device class. The interface is always drawn at full size.

#include "core/DeviceQualityLevel.h"
#include "platform/gl/Renderer.h"

#include <optional>

namespace wendmoor::desktop {

/// The scene's scale on a Low device, where every pixel's cost counts.
constexpr float kLowRenderScale = 0.5f;

/// The command line's values where it gave them; otherwise a Low device draws the scene at
/// kLowRenderScale with its edges smoothed (it has no multisampling), every other class at full
/// size without the pass (and before classifying).
inline wm::gl::SceneQuality sceneQuality(std::optional<float> renderScale, std::optional<bool> smoothEdges,
                                         DeviceQualityLevel level) {
    const bool low = level == DeviceQualityLevel::Low;
    wm::gl::SceneQuality quality;
    quality.renderScale = wm::gl::clampRenderScale(renderScale.value_or(low ? kLowRenderScale : 1.0f));
    quality.smoothEdges = smoothEdges.value_or(low);
    return quality;
}

} // namespace wendmoor::desktop
