/// wm-ui-art: paints the interface's sprite atlases into content/assets/UI, or with --check
/// tells whether the committed files are what it would paint (the regeneration test).
///
///     wm-ui-art [--check] [--preview DIR] <content folder>
///
/// --preview also writes each atlas over the panel colour into DIR, to look at.

#include "AtlasBuild.h"
#include "platform/gl/Image.h"
#include "platform/storage/Files.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace wendmoor::uiart;

/// Whether the committed image and texts are exactly these; prints what differs.
bool matches(const std::string& name, const wm::gl::Image& image,
             const std::vector<std::pair<std::string, const std::string*>>& texts,
             const std::filesystem::path& dir) {
    // Differences are gathered rather than returned at once, so one run reports every file that is
    // out of date.
    bool same = true;
    const auto png = wm::gl::readPng((dir / (name + ".png")).string());
    // Compares decoded pixels, so a PNG that is merely compressed differently still matches. An
    // image that cannot be read counts as different.
    if (!png || png->width != image.width || png->height != image.height || png->rgba != image.rgba) {
        std::fprintf(stderr, "%s.png: differs from what wm-ui-art paints\n", name.c_str());
        same = false;
    }
    for (const auto& [file, text] : texts) {
        // A file that cannot be read is treated as empty text, so it differs from any text that is
        // not empty.
        if (wm::readFileText(dir / file).value_or("") != *text) {
            std::fprintf(stderr, "%s: differs from what wm-ui-art writes\n", file.c_str());
            same = false;
        }
    }
    return same;
}

bool matches(const AtlasFiles& a, const std::filesystem::path& dir) {
    // The texts are passed as pointers into `a`, which outlives the call, so the JSON is not
    // copied.
    return matches(a.name, a.image,
                   {{a.name + ".atlas.json", &a.atlasJson}, {a.name + ".texture.json", &a.textureJson}}, dir);
}

bool matches(const TextureFiles& t, const std::filesystem::path& dir) {
    return matches(t.name, t.image, {{t.name + ".texture.json", &t.textureJson}}, dir);
}

/// The atlas over an opaque background, cut below its last painted row.
wm::gl::Image onBackground(const wm::gl::Image& atlas) {
    wm::gl::Image out = atlas;
    // Starts at 1 so that a fully transparent atlas still yields an image one row high.
    int used = 1;
    for (int y = 0; y < atlas.height; ++y) {
        for (int x = 0; x < atlas.width; ++x) {
            const std::size_t at =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(atlas.width) + x) * 4;
            const float a = atlas.rgba[at + 3] / 255.0f;
            if (a > 0) used = y + 1;
            // The same colour as palette::kCream, in bytes.
            const std::uint8_t bg[3] = {0xFF, 0xF4, 0xDC};
            for (int c = 0; c < 3; ++c)
                out.rgba[at + c] = static_cast<std::uint8_t>(atlas.rgba[at + c] * a + bg[c] * (1 - a) + 0.5f);
            out.rgba[at + 3] = 255;
        }
    }
    out.height = used;
    // Rows run from the top without gaps, so cutting the end of the array drops just the unused
    // bottom rows.
    out.rgba.resize(static_cast<std::size_t>(used) * static_cast<std::size_t>(atlas.width) * 4);
    return out;
}

bool write(const TextureFiles& t, const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    // The first failure stops the chain, so the JSON is written only after the image succeeds.
    return wm::gl::writePng((dir / (t.name + ".png")).string(), t.image) &&
           wm::writeFileAtomic(dir / (t.name + ".texture.json"), t.textureJson);
}

bool write(const AtlasFiles& a, const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    return wm::gl::writePng((dir / (a.name + ".png")).string(), a.image) &&
           wm::writeFileAtomic(dir / (a.name + ".atlas.json"), a.atlasJson) &&
           wm::writeFileAtomic(dir / (a.name + ".texture.json"), a.textureJson);
}

} // namespace

// Returns 0 when everything was written or matches, 1 when building, writing or comparing fails,
// and 2 when no content folder is given.
int main(int argc, char** argv) {
    bool check = false;
    std::string content, preview;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check")
            check = true;
        else if (arg == "--preview" && i + 1 < argc)
            preview = argv[++i];
        else
            content = arg;
    }
    if (content.empty()) {
        std::fprintf(stderr, "usage: wm-ui-art [--check] [--preview DIR] <content folder>\n");
        return 2;
    }
    const std::filesystem::path dir = std::filesystem::path(content) / "assets" / "UI";
    const std::pair<const char*, std::vector<SpriteArt>> atlases[] = {{"GameUISprites", gameUiSprites()},
                                                                      {"HatUISprites", hatUiSprites()}};
    bool ok = true;
    for (const auto& [name, sprites] : atlases) {
        AtlasFiles files;
        std::string error;
        // The size is chosen by name: another atlas added to the list gets 512 unless this test
        // changes. A failed build ends the run at once, though atlases handled earlier may already
        // be on disk.
        if (!buildAtlas(name, sprites, std::string(name) == "GameUISprites" ? 1024 : 512, files, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        // `ok` stands last so that the check or write still runs after an earlier failure; putting
        // it first would skip the remaining atlases.
        ok = (check ? matches(files, dir) : write(files, dir)) && ok;
        // The preview is also written with --check, and does not affect the exit code.
        if (!preview.empty())
            wm::gl::writePng((std::filesystem::path(preview) / (std::string(name) + ".png")).string(),
                             onBackground(files.image));
    }
    // Gate icons are separate textures with their own folder under the content folder, and go
    // through the same check or write step as the atlases.
    const std::filesystem::path iconDir = std::filesystem::path(content) / kGateIconFolder;
    for (const TextureFiles& icon : gateIconTextures())
        ok = (check ? matches(icon, iconDir) : write(icon, iconDir)) && ok;
    if (!ok && check) std::fprintf(stderr, "run wm-ui-art %s to paint them again\n", content.c_str());
    return ok ? 0 : 1;
}
