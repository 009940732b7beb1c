/// wm-font-atlas: bakes the interface font (content/assets/UI/UIFont.*) from the Debian CJK
/// font for exactly the characters the content and the code use.
///
///     wm-font-atlas [--check] [--font FILE] <repository>
///
/// --check writes nothing: it fails when a character in use has no glyph in the committed
/// atlas (naming the character and the file), or when baking again would change the atlas.

#include "FontBake.h"
#include "GlyphScan.h"
#include "platform/gl/Image.h"
#include "platform/storage/Files.h"
#include "platform/ui/UiFont.h"

#include <cstdio>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using namespace wendmoor::fontatlas;

// Also the size --check bakes at, so changing it makes the comparison with the committed atlas
// fail until the font is baked again.
constexpr float kFontSize = 56;
constexpr const char* kDefaultFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

/// Characters in use that the committed atlas lacks; prints each.
int missingGlyphs(const std::map<char32_t, std::string>& used, const fs::path& dir) {
    std::string error;
    const auto text = wm::readFileText(dir / "UIFont.font.json");
    // Parsing with exceptions off gives a discarded document for bad JSON, and an unreadable file
    // gives a null one; both leave font null below.
    const auto doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    const auto font =
        doc.is_discarded() || doc.is_null() ? nullptr : wm::UiFont::fromJson(doc, "UIFont", error);
    // An unusable description counts as one missing glyph, which is enough for main to fail the
    // check.
    if (!font) {
        std::fprintf(stderr, "UIFont.font.json: cannot be read %s\n", error.c_str());
        return 1;
    }
    int missing = 0;
    for (const auto& [c, where] : used) {
        // A space draws nothing, so it passes without a glyph.
        if (c == ' ' || font->glyph(c)) continue;
        std::fprintf(stderr, "%s uses U+%04X, which the font atlas lacks\n", where.c_str(),
                     static_cast<unsigned>(c));
        ++missing;
    }
    return missing;
}

// The image is compared by its decoded pixels, so a different PNG compression does not matter. The
// two JSON files are compared as exact text, where even spacing counts, and one that cannot be
// read compares as empty.
bool sameAsCommitted(const BakedFont& baked, const fs::path& dir) {
    const auto png = wm::gl::readPng((dir / "UIFont.png").string());
    return png && png->width == baked.image.width && png->height == baked.image.height &&
           png->rgba == baked.image.rgba &&
           wm::readFileText(dir / "UIFont.font.json").value_or("") == baked.fontJson &&
           wm::readFileText(dir / "UIFont.texture.json").value_or("") == baked.textureJson;
}

} // namespace

// Exits with 2 when no repository is given, 1 when a check, bake or write fails, and 0 otherwise.
int main(int argc, char** argv) {
    bool check = false;
    std::string repository, fontPath = kDefaultFont;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check")
            check = true;
        else if (arg == "--font" && i + 1 < argc)
            fontPath = argv[++i];
        else
            repository = arg;
    }
    if (repository.empty()) {
        std::fprintf(stderr, "usage: wm-font-atlas [--check] [--font FILE] <repository>\n");
        return 2;
    }
    const fs::path dir = fs::path(repository) / "content" / "assets" / "UI";
    const std::map<char32_t, std::string> used = scanCharacters(repository);
    // Comes before the bake because it can name the character and its file, while the comparison
    // after the bake can only say that something differs.
    if (check && missingGlyphs(used, dir) > 0) {
        std::fprintf(stderr, "run wm-font-atlas %s to bake the font again\n", repository.c_str());
        return 1;
    }
    BakedFont baked;
    std::string error;
    if (!bakeFont(fontPath, used, kFontSize, baked, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // Both outcomes return here, before the directory is created or a file is written.
    if (check) {
        if (sameAsCommitted(baked, dir)) return 0;
        std::fprintf(stderr, "UIFont: baking again would change the atlas; run wm-font-atlas %s\n",
                     repository.c_str());
        return 1;
    }
    fs::create_directories(dir);
    // The chain stops at the first write that fails: later files keep their old contents and the
    // exit code becomes 1.
    const bool ok = wm::gl::writePng((dir / "UIFont.png").string(), baked.image) &&
                    wm::writeFileAtomic(dir / "UIFont.font.json", baked.fontJson) &&
                    wm::writeFileAtomic(dir / "UIFont.texture.json", baked.textureJson);
    std::printf("UIFont: %zu characters, %d x %d\n", used.size(), baked.image.width, baked.image.height);
    return ok ? 0 : 1;
}
