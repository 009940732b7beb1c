#pragma once
/// LevelPreview: a level template drawn from above. The road is cut into columns of equal
/// length laid side by side (the start at the bottom left, the finish in the last column), at
/// a fixed number of pixels per metre, with a legend, a scale bar and the template's name.

#include "Canvas.h"
#include "LevelPlan.h"

#include <functional>
#include <string>

namespace wendmoor::preview {

/// How an element's gate icon is drawn: into the canvas, centred, `radius` pixels.
using ElementIcon =
    std::function<void(Canvas& canvas, const std::string& elementType, wm::Vec2 centre, float radius)>;

struct PreviewStyle {
    float pixelsPerMetre = 8;
    /// Metres of road (forward, world z) in one column.
    float columnMetres = 80;
    /// The font of every label; no text without it.
    std::string fontPath;
    /// Draws an element's icon; unset, defaultElementIcon in elementColor.
    ElementIcon icon;
    /// An element type's colour for the default icon.
    std::function<wm::Color(const std::string& elementType)> elementColor;
};

/// The icon drawn when no other is given: a disc in the element's colour with the type's initial.
void defaultElementIcon(Canvas& canvas, wm::Color color, const std::string& elementType, wm::Vec2 centre,
                        float radius);

/// The picture of one plan. `error` says why there is none (a template without a road).
std::optional<wm::gl::Image> drawPreview(const LevelPlan& plan, const PreviewStyle& style,
                                         std::string& error);

} // namespace wendmoor::preview
