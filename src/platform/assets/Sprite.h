#pragma once
/// Sprite: one named rectangle of a sprite atlas. Content names a sprite with the key form
/// "Atlas[sprite]", for example "GameUISprites[UI_Elements_Fire]": the catalog holds the atlas
/// key, the atlas lists its sprites.

#include "platform/math/Math.h"

#include <optional>
#include <string>
#include <string_view>

namespace wm {

class SpriteAtlas;

/// A rectangle in atlas pixels, origin at the bottom left of the atlas image.
struct SpriteRect {
    float x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const SpriteRect&, const SpriteRect&) = default;
};

struct Sprite {
    std::string name;
    /// The atlas that holds it (alive while the sprite is held through a loaded pointer).
    const SpriteAtlas* atlas = nullptr;
    SpriteRect rect;
    /// The point the sprite is placed by, as a fraction of its rectangle (0.5, 0.5 is the centre).
    Vec2 pivot{0.5f, 0.5f};
    /// Pixels of each edge (left, bottom, right, top) that a sliced image keeps unstretched.
    Vec4 border{0, 0, 0, 0};

    /// The rectangle as texture coordinates (u0, v0, u1, v1) of the atlas image.
    Vec4 uv() const;
    /// Width over height (1 for an empty rectangle).
    float aspect() const { return rect.height > 0 ? rect.width / rect.height : 1.0f; }
};

/// The two parts of a sprite key.
struct SpriteKey {
    std::string atlas;
    std::string sprite;
};

/// Splits "Atlas[sprite]"; nothing when the text is not of that form (both names non-empty,
/// one pair of brackets at the end).
std::optional<SpriteKey> parseSpriteKey(std::string_view key);
/// Builds "Atlas[sprite]".
std::string makeSpriteKey(std::string_view atlas, std::string_view sprite);

} // namespace wm
