#pragma once
/// SpriteAtlas: a keyed asset listing sprites by name with their rectangles in one image.
///
///     { "texture": "GameUISprites_Texture", "size": [256, 256],
///       "sprites": { "UI_Elements_Fire": { "rect": [0, 0, 64, 64], "pivot": [0.5, 0.5] } } }

#include "platform/assets/Sprite.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace wm {

class SpriteAtlas {
public:
    const std::string& key() const { return key_; }
    /// Key of the texture asset with the atlas image ("" when the atlas has none yet).
    const std::string& texture() const { return texture_; }
    int width() const { return width_; }
    int height() const { return height_; }
    /// Every sprite, sorted by name.
    const std::vector<Sprite>& sprites() const { return sprites_; }
    /// The sprite with this name, or nullptr.
    const Sprite* find(std::string_view name) const;

    /// Reads the atlas; nullptr with a message naming the bad entry.
    static std::shared_ptr<SpriteAtlas> fromJson(const nlohmann::json& doc, const std::string& key,
                                                 std::string& error);

private:
    std::string key_;
    std::string texture_;
    int width_ = 0;
    int height_ = 0;
    std::vector<Sprite> sprites_;
};

} // namespace wm
