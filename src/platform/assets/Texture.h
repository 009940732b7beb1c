#pragma once
/// Texture: a keyed image asset. The image file is produced by the content build from sources
/// we own; until it exists a texture may stand as a flat colour of the given size.
///
///     { "size": [256, 256], "image": "assets/ui/GameUISprites.png", "color": "#808080" }

#include "platform/math/Math.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace wm {

struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    /// The image file relative to the content folder ("" for a flat colour).
    std::string image;
    /// The colour drawn when there is no image.
    Color color{1, 1, 1, 1};
    /// A picture a camera renders each frame (Camera::targetTexture): no image, no colour;
    /// the renderer supplies its pixels.
    bool renderTarget = false;

    /// Reads {"size": [w, h], "image"?, "color"?}; nullptr with a message.
    static std::shared_ptr<Texture> fromJson(const nlohmann::json& doc, const std::string& key,
                                             std::string& error);
};

} // namespace wm
