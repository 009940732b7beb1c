#pragma once
/// How the desktop game draws its 3D scene: the render scale, the edge smoothing and how the
/// smaller scene is stretched, set on the command line or chosen by the device class. The
/// interface is always drawn at full size.

#include "core/DeviceQualityLevel.h"
#include "platform/gl/Renderer.h"

#include <optional>

namespace wendmoor::desktop {

/// The scene's scale on a Low device, where every pixel's cost counts.
constexpr float kLowRenderScale = 0.5f;

/// The command line's values where it gave them; otherwise a Low device draws the scene at
/// kLowRenderScale and stretches it sharp (each scene pixel a block: in software the blended
/// stretch costs about a third of its frame), every other class (and one not yet classified) at
/// full size. Edge smoothing is asked for only: in software it costs more than the smaller scene
/// saves.
inline wm::gl::SceneQuality sceneQuality(std::optional<float> renderScale, std::optional<bool> smoothEdges,
                                         std::optional<bool> sharpStretch, DeviceQualityLevel level) {
    const bool low = level == DeviceQualityLevel::Low;
    wm::gl::SceneQuality quality;
    quality.renderScale = wm::gl::clampRenderScale(renderScale.value_or(low ? kLowRenderScale : 1.0f));
    quality.smoothEdges = smoothEdges.value_or(false);
    quality.sharpStretch = sharpStretch.value_or(low);
    return quality;
}

/// Whether small spheres and capsules are drawn with fewer triangles: on Low and Middle devices;
/// a High one keeps every mesh as it is.
constexpr bool drawsCoarserDetail(DeviceQualityLevel level) {
    return level == DeviceQualityLevel::Low || level == DeviceQualityLevel::Middle;
}

/// The height in pixels the scene's level of detail is chosen for (0: full detail everywhere):
/// the scene's own height, a target `height` pixels high drawn at `quality`'s scale.
inline float detailPixelHeight(DeviceQualityLevel level, const wm::gl::SceneQuality& quality, int height) {
    return drawsCoarserDetail(level) ? float(height) * quality.renderScale : 0.0f;
}

} // namespace wendmoor::desktop
