/*
 * Builds one map from each character the interface font must hold to the file that first used it.
 * Printable ASCII goes in first, then content files as whole text, then the quoted text of source
 * files. Content and source text passes through addText, whose emplace keeps an earlier entry, so
 * the order of the passes decides which file is named.
 */
#include "GlyphScan.h"

#include "platform/gl/FontAtlas.h"
#include "platform/storage/Files.h"

#include <algorithm>
#include <vector>

namespace wendmoor::fontatlas {
namespace {

namespace fs = std::filesystem;

void addText(std::u32string_view text, const std::string& file, std::map<char32_t, std::string>& out) {
    for (char32_t c : text) {
        // Control characters, the replacement character and the byte order mark are left out, so a
        // stray one cannot demand a glyph.
        if (c < 0x20 || c == 0x7F || c == 0xFFFD || c == 0xFEFF) continue;
        out.emplace(c, file);
    }
}

/// The text between double quotes on each line (escapes skipped over, not decoded).
std::string literals(const std::string& code) {
    std::string out;
    bool inside = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        // A newline closes an open literal, so an unpaired quote does not turn the following lines
        // inside out.
        if (c == '\n')
            inside = false;
        else if (c == '\\' && inside)
            ++i;
        else if (c == '"')
            inside = !inside;
        else if (inside)
            out += c;
    }
    return out;
}

std::vector<fs::path> filesUnder(const fs::path& root, std::initializer_list<const char*> extensions) {
    std::vector<fs::path> out;
    if (!fs::exists(root)) return out;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (std::find(extensions.begin(), extensions.end(), ext) != extensions.end())
            out.push_back(entry.path());
    }
    // Directory iteration has no fixed order; sorting keeps the file named for a character the
    // same on each run.
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

std::map<char32_t, std::string> scanCharacters(const fs::path& repository) {
    std::map<char32_t, std::string> out;
    for (char32_t c = 0x20; c < 0x7F; ++c)
        out.emplace(c, "(printable ASCII)");
    for (const fs::path& f : filesUnder(repository / "content", {".csv", ".json", ".txt"})) {
        // This description is written by the bake itself, so it must not feed the next one.
        if (f.filename() == "UIFont.font.json") continue;
        const std::string rel = fs::relative(f, repository).generic_string();
        addText(wm::gl::decodeUtf8(wm::readFileText(f).value_or("")), rel, out);
    }
    for (const char* dir : {"src/ui", "apps"}) {
        for (const fs::path& f : filesUnder(repository / dir, {".cpp", ".h"})) {
            const std::string rel = fs::relative(f, repository).generic_string();
            addText(wm::gl::decodeUtf8(literals(wm::readFileText(f).value_or(""))), rel, out);
        }
    }
    return out;
}

} // namespace wendmoor::fontatlas
