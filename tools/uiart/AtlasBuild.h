#pragma once
/// AtlasBuild: sprites painted and packed into one atlas image with the atlas and texture
/// descriptions the asset layer reads.

#include "SpriteArt.h"
#include "platform/gl/Image.h"

#include <string>
#include <vector>

namespace wendmoor::uiart {

struct AtlasFiles {
    /// Keys and files: "<name>" → assets/UI/<name>.atlas.json, "<name>_Texture" →
    /// assets/UI/<name>.texture.json with its image assets/UI/<name>.png.
    std::string name;
    wm::gl::Image image;
    std::string atlasJson;
    std::string textureJson;
};

/// Packs in the given order into rows of a `size` × `size` image, 2 pixels of clear space round
/// each sprite; false with `error` when they do not fit or a name repeats.
bool buildAtlas(const std::string& name, const std::vector<SpriteArt>& sprites, int size, AtlasFiles& out,
                std::string& error);
/// One picture as a texture of its own: key "<name>" → <folder>/<name>.texture.json with its
/// image <folder>/<name>.png.
struct TextureFiles {
    std::string name;
    wm::gl::Image image;
    std::string textureJson;
};

/// The element badges again, each a texture of its own for the faces of the element gates
/// ("GateIcon_<type>" in assets/UI/GateIcons): the same pictures the interface shows.
std::vector<TextureFiles> gateIconTextures();
inline constexpr const char* kGateIconFolder = "assets/UI/GateIcons";

/// The sprites of "GameUISprites" and "HatUISprites".
std::vector<SpriteArt> gameUiSprites();
std::vector<SpriteArt> hatUiSprites();

} // namespace wendmoor::uiart
