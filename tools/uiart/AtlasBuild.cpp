/*
 * Turns lists of sprite descriptions into finished images plus the JSON text that describes them,
 * all in memory. The add functions only append sizes, borders and paint callbacks; drawing happens
 * later, when a Picture of the sprite's size is made, painted and blitted into the target image.
 * buildAtlas places many sprites in one shared image, while gateIconTextures runs the element
 * icons' callbacks again to give each icon an image of its own.
 */
#include "AtlasBuild.h"

#include <nlohmann/json.hpp>
#include <set>

namespace wendmoor::uiart {

std::vector<SpriteArt> gameUiSprites() {
    std::vector<SpriteArt> out;
    addElementIcons(out);
    addControlSprites(out);
    addPortraits(out);
    return out;
}

std::vector<SpriteArt> hatUiSprites() {
    std::vector<SpriteArt> out;
    addHats(out);
    return out;
}

std::vector<TextureFiles> gateIconTextures() {
    std::vector<SpriteArt> icons;
    addElementIcons(icons);
    const std::string prefix = "UI_Elements_";
    std::vector<TextureFiles> out;
    for (const SpriteArt& s : icons) {
        TextureFiles files;
        // Swaps the prefix, so "UI_Elements_X" becomes "GateIcon_X". The cut is by length alone,
        // so icon names must begin with that prefix.
        files.name = "GateIcon_" + s.name.substr(prefix.size());
        files.image.width = s.width;
        files.image.height = s.height;
        files.image.rgba.assign(static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height) * 4,
                                0);
        Picture picture(s.width, s.height);
        s.paint(picture);
        picture.blit(files.image, 0, 0);
        const nlohmann::json texture = {{"size", {s.width, s.height}},
                                        {"image", std::string(kGateIconFolder) + "/" + files.name + ".png"}};
        files.textureJson = texture.dump(2) + "\n";
        out.push_back(std::move(files));
    }
    return out;
}

// The JSON strings are set only at the end, so after a false return `out` holds a partly painted
// image and must not be used.
bool buildAtlas(const std::string& name, const std::vector<SpriteArt>& sprites, int size, AtlasFiles& out,
                std::string& error) {
    constexpr int kPad = 2;
    out.name = name;
    out.image.width = out.image.height = size;
    out.image.rgba.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 0);
    nlohmann::json list = nlohmann::json::object();
    std::set<std::string> names;
    int x = kPad, y = kPad, rowHeight = 0;
    for (const SpriteArt& s : sprites) {
        if (!names.insert(s.name).second) {
            error = name + ": the sprite " + s.name + " is painted twice";
            return false;
        }
        // Starts a new row when the sprite and its padding pass the right edge. With size 256, two
        // sprites of 160 x 112 go to x = 2 and then 2 + 160 + 4 = 166; as 166 + 160 + 2 exceeds
        // 256, the second moves to x = 2, y = 2 + 112 + 4 = 118.
        if (x + s.width + kPad > size) {
            x = kPad;
            y += rowHeight + 2 * kPad;
            rowHeight = 0;
        }
        // The second test catches a sprite wider than the whole image, which a new row cannot
        // help.
        if (y + s.height + kPad > size || s.width + 2 * kPad > size) {
            error = name + ": " + s.name + " does not fit in " + std::to_string(size) + " x " +
                    std::to_string(size);
            return false;
        }
        Picture picture(s.width, s.height);
        s.paint(picture);
        picture.blit(out.image, x, y);
        // Painting counts y from the top, the stored rect from the bottom. At size 1024, a sprite
        // of height 112 painted at y = 2 is stored with y = 1024 - 2 - 112 = 910.
        nlohmann::json entry = {{"rect", {x, size - y - s.height, s.width, s.height}}};
        if (s.border != wm::Vec4{0, 0, 0, 0})
            entry["border"] = {s.border.x, s.border.y, s.border.z, s.border.w};
        list[s.name] = entry;
        x += s.width + 2 * kPad;
        rowHeight = std::max(rowHeight, s.height);
    }
    const nlohmann::json atlas = {{"texture", name + "_Texture"}, {"size", {size, size}}, {"sprites", list}};
    const nlohmann::json texture = {{"size", {size, size}}, {"image", "assets/UI/" + name + ".png"}};
    out.atlasJson = atlas.dump(2) + "\n";
    out.textureJson = texture.dump(2) + "\n";
    return true;
}

} // namespace wendmoor::uiart
