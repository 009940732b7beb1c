/*
 * Turns a JSON document into a sprite atlas, and splits or joins the text keys that address a
 * sprite in it. Reading is all or nothing: the size comes first because the rectangles are checked
 * against it, and the first bad entry ends the read with a message. The finished list is sorted by
 * name, which the lookup depends on. Each sprite keeps a plain pointer back to its atlas, and its
 * texture coordinates are worked out from that atlas's size.
 */
#include "platform/assets/SpriteAtlas.h"

#include <algorithm>

namespace wm {
namespace {

// The length must match exactly. On failure the first elements of out may already be overwritten,
// so callers give up on the whole entry.
bool readNumbers(const nlohmann::json& j, float* out, std::size_t count) {
    if (!j.is_array() || j.size() != count) return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

/// Reads one entry of "sprites"; false with a message.
bool readSprite(const std::string& name, const nlohmann::json& j, int width, int height, Sprite& out,
                std::string& error) {
    const std::string where = "sprites." + name;
    if (!j.is_object()) {
        error = where + ": expected {\"rect\": [x, y, width, height]}";
        return false;
    }
    for (const auto& [k, v] : j.items()) {
        if (k != "rect" && k != "pivot" && k != "border") {
            error = where + "." + k + ": unknown key";
            return false;
        }
    }
    float r[4];
    if (!j.contains("rect") || !readNumbers(j["rect"], r, 4)) {
        error = where + ".rect: expected [x, y, width, height]";
        return false;
    }
    // Touching the far edge is allowed: in a 256 wide atlas x 192 with width 64 ends at 256 and
    // passes, while x 193 fails.
    if (r[0] < 0 || r[1] < 0 || r[2] <= 0 || r[3] <= 0 || r[0] + r[2] > static_cast<float>(width) ||
        r[1] + r[3] > static_cast<float>(height)) {
        error = where + ".rect: outside the atlas (" + std::to_string(width) + " x " +
                std::to_string(height) + ")";
        return false;
    }
    out.name = name;
    out.rect = {r[0], r[1], r[2], r[3]};
    // Without a pivot the sprite keeps its default centre. The values are not limited to 0…1, so a
    // pivot may lie outside the rectangle.
    if (j.contains("pivot") && !readNumbers(j["pivot"], &out.pivot.x, 2)) {
        error = where + ".pivot: expected [x, y]";
        return false;
    }
    if (j.contains("border")) {
        Vec4& b = out.border;
        // Opposite edges may meet but not overlap: on a 64 wide rect, left 40 and right 24 pass,
        // left 40 and right 30 do not.
        if (!readNumbers(j["border"], &b.x, 4) || b.x < 0 || b.y < 0 || b.z < 0 || b.w < 0 ||
            b.x + b.z > r[2] || b.y + b.w > r[3]) {
            error = where + ".border: expected [left, bottom, right, top] inside the rect";
            return false;
        }
    }
    return true;
}

} // namespace

Vec4 Sprite::uv() const {
    // With no atlas or no size to divide by, the whole image is returned. Otherwise a rect at (64,
    // 0) of 64 x 64 in a 256 x 256 atlas gives (0.25, 0, 0.5, 0.25).
    if (!atlas || atlas->width() <= 0 || atlas->height() <= 0) return {0, 0, 1, 1};
    const float w = static_cast<float>(atlas->width());
    const float h = static_cast<float>(atlas->height());
    return {rect.x / w, rect.y / h, (rect.x + rect.width) / w, (rect.y + rect.height) / h};
}

std::optional<SpriteKey> parseSpriteKey(std::string_view key) {
    const std::size_t open = key.find('[');
    // The shortest key has one character on each side: "A[b]" has size 4 and open 1, so it just
    // meets open + 3, while "A[]" is too short.
    if (open == std::string_view::npos || open == 0 || key.size() < open + 3 || key.back() != ']')
        return std::nullopt;
    const std::string_view sprite = key.substr(open + 1, key.size() - open - 2);
    // Refuses a second pair of brackets: "A[b][c]" would otherwise give the sprite name "b][c".
    if (sprite.find_first_of("[]") != std::string_view::npos) return std::nullopt;
    return SpriteKey{std::string(key.substr(0, open)), std::string(sprite)};
}

std::string makeSpriteKey(std::string_view atlas, std::string_view sprite) {
    std::string key;
    key.reserve(atlas.size() + sprite.size() + 2);
    key.append(atlas).append("[").append(sprite).append("]");
    return key;
}

const Sprite* SpriteAtlas::find(std::string_view name) const {
    // Binary search, correct only while sprites_ stays sorted by the same comparison that fromJson
    // sorts with.
    auto it = std::lower_bound(sprites_.begin(), sprites_.end(), name,
                               [](const Sprite& s, std::string_view n) { return s.name < n; });
    return it != sprites_.end() && it->name == name ? &*it : nullptr;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::fromJson(const nlohmann::json& doc, const std::string& key,
                                                   std::string& error) {
    if (!doc.is_object()) {
        error = "a sprite atlas is a JSON object";
        return nullptr;
    }
    for (const auto& [k, v] : doc.items()) {
        if (k != "texture" && k != "size" && k != "sprites") {
            error = k + ": unknown key";
            return nullptr;
        }
    }
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->key_ = key;
    if (doc.contains("texture")) {
        if (!doc["texture"].is_string()) {
            error = "texture: expected a texture key";
            return nullptr;
        }
        atlas->texture_ = doc["texture"].get<std::string>();
    }
    float size[2];
    if (!doc.contains("size") || !readNumbers(doc["size"], size, 2) || size[0] < 1 || size[1] < 1) {
        error = "size: expected [width, height] in pixels";
        return nullptr;
    }
    // A fractional size loses its fraction here, and the rectangles below are checked against the
    // whole number.
    atlas->width_ = static_cast<int>(size[0]);
    atlas->height_ = static_cast<int>(size[1]);
    if (!doc.contains("sprites") || !doc["sprites"].is_object()) {
        error = "sprites: expected {name: {\"rect\": [x, y, width, height]}}";
        return nullptr;
    }
    for (const auto& [name, entry] : doc["sprites"].items()) {
        // A name with brackets could be stored but never reached, because parseSpriteKey refuses
        // it.
        if (name.empty() || name.find_first_of("[]") != std::string::npos) {
            error = "sprites: \"" + name + "\" cannot be named in a sprite key";
            return nullptr;
        }
        Sprite sprite;
        if (!readSprite(name, entry, atlas->width_, atlas->height_, sprite, error)) return nullptr;
        // The pointer stays right when the sprite moves into the vector, since the atlas itself
        // stays put on the heap. A copied atlas would hold sprites that still point to the first
        // one.
        sprite.atlas = atlas.get();
        atlas->sprites_.push_back(std::move(sprite));
    }
    std::sort(atlas->sprites_.begin(), atlas->sprites_.end(),
              [](const Sprite& a, const Sprite& b) { return a.name < b.name; });
    return atlas;
}

} // namespace wm
