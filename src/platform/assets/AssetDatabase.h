#pragma once
/// AssetDatabase: where content lives. Built-in resources by path (content/resources/…) and
/// keyed assets through content/catalog.json (key → file under content/). Parsed assets are
/// cached by key; a type T that can be loaded this way offers
///     static std::shared_ptr<T> fromJson(const nlohmann::json& doc, const std::string& key, std::string&
///     error);
/// Sprites are addressed as "Atlas[sprite]": the catalog holds the atlas, the atlas its sprites.
/// A key the catalog lacks yields nullptr without a log line (callers log their own text);
/// a file that is missing or malformed is logged.

#include "platform/assets/Sprite.h"

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

namespace wm {

class ContentReport;

class AssetDatabase {
public:
    /// The database the game uses.
    static AssetDatabase& instance();

    /// Points at a content folder (holding catalog.json, resources/, assets/) and reads its
    /// catalog. Clears every cache. False (with a logged error) when the catalog is unreadable.
    bool setContentRoot(const std::filesystem::path& root);
    const std::filesystem::path& contentRoot() const { return root_; }

    // Built-in resources by path, e.g. "Data/CSV/CharData" → resources/Data/CSV/CharData.csv.
    /// The file behind a resource path (any of the known extensions), if there is one.
    std::optional<std::filesystem::path> resourceFile(std::string_view path) const;
    /// The text of a resource, or nothing when missing.
    std::optional<std::string> loadResourceText(std::string_view path) const;

    // Keyed assets.
    bool hasKey(std::string_view key) const;
    /// The file behind a key (relative to the content root), if the catalog has the key.
    std::optional<std::string> fileFor(std::string_view key) const;
    const std::map<std::string, std::string, std::less<>>& catalog() const { return catalog_; }
    /// The parsed JSON document of a keyed asset (cached); nullptr with a logged error.
    const nlohmann::json* document(std::string_view key);

    /// A keyed asset parsed as T (cached per key and type); nullptr with a logged error.
    template <class T> std::shared_ptr<const T> load(std::string_view key) {
        const CacheKey ck{std::string(key), std::type_index(typeid(T))};
        if (auto it = typed_.find(ck); it != typed_.end())
            return std::static_pointer_cast<const T>(it->second);
        std::string error;
        std::shared_ptr<T> asset;
        if (auto it = documents_.find(key); it != documents_.end()) {
            asset = T::fromJson(it->second, std::string(key), error);
        } else {
            // Not kept: the asset holds what it needs of its document (a type that keeps the
            // document whole takes it over).
            std::optional<nlohmann::json> doc = readDocument(key);
            if (!doc) return nullptr;
            asset = T::fromJson(std::move(*doc), std::string(key), error);
        }
        if (!asset) {
            reportBadAsset(key, error);
            return nullptr;
        }
        typed_[ck] = asset;
        return asset;
    }
    /// A sprite by its key "Atlas[sprite]"; nullptr when the atlas or the sprite is missing.
    std::shared_ptr<const Sprite> loadSprite(std::string_view key);
    /// Whether a key names something: a catalog key, or a sprite key whose atlas has the sprite.
    /// When it does not, `why` (if given) says what is missing.
    bool resolvesKey(std::string_view key, std::string* why = nullptr);

    /// Forgets parsed assets (the files are read again on next use).
    void clearCache();

private:
    using CacheKey = std::pair<std::string, std::type_index>;
    void reportBadAsset(std::string_view key, const std::string& error) const;
    /// The parsed JSON file of a keyed asset, not cached; nothing with a logged error.
    std::optional<nlohmann::json> readDocument(std::string_view key) const;

    std::filesystem::path root_;
    std::map<std::string, std::string, std::less<>> catalog_;
    std::map<std::string, nlohmann::json, std::less<>> documents_;
    std::map<CacheKey, std::shared_ptr<const void>> typed_;
};

} // namespace wm
