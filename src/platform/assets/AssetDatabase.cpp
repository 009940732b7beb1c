/*
 * Maps asset keys to files through a catalog read from the content root, and keeps parsed
 * documents until the cache is cleared. setContentRoot comes first, since it fills the catalog
 * that the key lookups depend on. A document request goes from key to file name to text to JSON,
 * and a failure at any step ends in an empty result. Resources take a separate route: they are
 * found by path under the resources folder, without the catalog.
 */
#include "platform/assets/AssetDatabase.h"

#include "platform/assets/JsonText.h"
#include "platform/assets/SpriteAtlas.h"
#include "platform/log/Log.h"

#include <fstream>
#include <sstream>

namespace wm {
namespace {

// Returns nothing only when the file cannot be opened. The fast path is accepted if the read
// filled the whole buffer and the end of the file follows; a file whose reported size does not
// match its content is read again as a stream.
std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // Straight into a string of the file's size where the size is known.
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (!ec) {
        std::string text(static_cast<std::size_t>(size), '\0');
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        if (in.gcount() == static_cast<std::streamsize>(text.size()) &&
            in.peek() == std::char_traits<char>::eof())
            return text;
        // A short read leaves the fail bit set, and seekg would then not move the position.
        in.clear();
        in.seekg(0);
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

/// Catalog files are relative paths that stay below the content folder.
bool isInsideContent(const std::string& file) {
    const std::filesystem::path p(file);
    if (file.empty() || p.is_absolute()) return false;
    // Compares whole path components, so a file name such as "a..b" passes while "a/../b" is
    // refused.
    for (const std::filesystem::path& part : p) {
        if (part == "..") return false;
    }
    return true;
}

// Tried in this order, so an exact file name wins over the same name with an extension added.
constexpr const char* kResourceExtensions[] = {"", ".json", ".csv", ".txt", ".bytes"};

} // namespace

AssetDatabase& AssetDatabase::instance() {
    static AssetDatabase db;
    return db;
}

// The old catalog and caches are dropped before anything is read, so a failed call leaves no keys,
// and documents of the previous root cannot answer for equal keys in the new one. A bad entry is
// logged and skipped without failing the call. Whether the listed files exist is not checked here.
bool AssetDatabase::setContentRoot(const std::filesystem::path& root) {
    root_ = root;
    catalog_.clear();
    clearCache();
    const std::filesystem::path catalogPath = root / "catalog.json";
    const std::optional<std::string> text = readFile(catalogPath);
    if (!text) {
        log::error("{}: cannot read the asset catalog", catalogPath.string());
        return false;
    }
    const nlohmann::json doc = parseJson(*text);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("assets") || !doc["assets"].is_object()) {
        log::error("{}: not a catalog (expected {{\"assets\": {{key: file}}}})", catalogPath.string());
        return false;
    }
    for (const auto& [key, file] : doc["assets"].items()) {
        if (!file.is_string()) {
            log::error("{}: key \"{}\" does not name a file", catalogPath.string(), key);
            continue;
        }
        if (!isInsideContent(file.get<std::string>())) {
            log::error("{}: key \"{}\": \"{}\" is not a path inside the content folder", catalogPath.string(),
                       key, file.get<std::string>());
            continue;
        }
        catalog_[key] = file.get<std::string>();
    }
    return true;
}

std::optional<std::filesystem::path> AssetDatabase::resourceFile(std::string_view path) const {
    if (path.empty() || path.find("..") != std::string_view::npos) return std::nullopt;
    const std::filesystem::path base = root_ / "resources" / std::string(path);
    for (const char* ext : kResourceExtensions) {
        std::filesystem::path candidate = base;
        // Appends to the name without a separator and replaces nothing: "table.v2" is tried as
        // "table.v2.json".
        candidate += ext;
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> AssetDatabase::loadResourceText(std::string_view path) const {
    const std::optional<std::filesystem::path> file = resourceFile(path);
    if (!file) return std::nullopt;
    return readFile(*file);
}

bool AssetDatabase::hasKey(std::string_view key) const {
    return catalog_.find(key) != catalog_.end();
}

std::optional<std::string> AssetDatabase::fileFor(std::string_view key) const {
    auto it = catalog_.find(key);
    if (it == catalog_.end()) return std::nullopt;
    return it->second;
}

// An unknown key returns nothing silently, whereas an unreadable or malformed file is also logged.
std::optional<nlohmann::json> AssetDatabase::readDocument(std::string_view key) const {
    const std::optional<std::string> file = fileFor(key);
    if (!file) return std::nullopt;
    const std::filesystem::path path = root_ / *file;
    const std::optional<std::string> text = readFile(path);
    if (!text) {
        log::error("{}: cannot read the file of asset \"{}\"", path.string(), key);
        return std::nullopt;
    }
    nlohmann::json doc = parseJson(*text);
    if (doc.is_discarded()) {
        log::error("{}: not valid JSON (asset \"{}\")", path.string(), key);
        return std::nullopt;
    }
    return doc;
}

// The pointer refers to the cached entry, so it must not be used after clearCache or
// setContentRoot. Failures are not cached: asking again reads the file again and repeats the log
// message.
const nlohmann::json* AssetDatabase::document(std::string_view key) {
    if (auto it = documents_.find(key); it != documents_.end()) return &it->second;
    std::optional<nlohmann::json> doc = readDocument(key);
    if (!doc) return nullptr;
    return &documents_.emplace(std::string(key), std::move(*doc)).first->second;
}

void AssetDatabase::reportBadAsset(std::string_view key, const std::string& error) const {
    const std::optional<std::string> file = fileFor(key);
    log::error("{}: asset \"{}\": {}", file ? *file : std::string("?"), key, error);
}

// The key has to split into an atlas and a sprite name, and the atlas must be in the catalog;
// otherwise the result is null without a log message from here.
std::shared_ptr<const Sprite> AssetDatabase::loadSprite(std::string_view key) {
    const std::optional<SpriteKey> parts = parseSpriteKey(key);
    if (!parts || !hasKey(parts->atlas)) return nullptr;
    const std::shared_ptr<const SpriteAtlas> atlas = load<SpriteAtlas>(parts->atlas);
    const Sprite* sprite = atlas ? atlas->find(parts->sprite) : nullptr;
    // Shares the atlas's ownership: the sprite keeps its atlas alive.
    return sprite ? std::shared_ptr<const Sprite>(atlas, sprite) : nullptr;
}

// A key listed in the catalog is accepted without opening its file. Any other key is tried as a
// sprite, which loads the atlas to look inside, so this check can read files. The reason is
// written only on failure, and callers may pass null for it.
bool AssetDatabase::resolvesKey(std::string_view key, std::string* why) {
    if (hasKey(key)) return true;
    const std::optional<SpriteKey> parts = parseSpriteKey(key);
    std::string reason;
    if (!parts || !hasKey(parts->atlas)) {
        reason = "no asset \"" + std::string(parts ? parts->atlas : key) + "\" in the catalog";
    } else if (const std::shared_ptr<const SpriteAtlas> atlas = load<SpriteAtlas>(parts->atlas); !atlas) {
        reason = "sprite atlas \"" + parts->atlas + "\" cannot be read";
    } else if (!atlas->find(parts->sprite)) {
        reason = "sprite atlas \"" + parts->atlas + "\" has no sprite \"" + parts->sprite + "\"";
    } else {
        return true;
    }
    if (why) *why = reason;
    return false;
}

// Typed assets still held through a shared pointer outlive this call; raw pointers from document
// do not.
void AssetDatabase::clearCache() {
    documents_.clear();
    typed_.clear();
}

} // namespace wm
