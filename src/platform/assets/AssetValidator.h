#pragma once
/// AssetValidator: the content checks the platform can make on its own — every catalog entry
/// reads as its kind, every prefab and scene builds in a scratch engine with all its references
/// (object paths, asset keys, sprite names) found, every built-in JSON document parses.
/// Each problem names the file. The kind of a keyed asset comes from its file name:
///   *.prefab.json  *.scene.json  *.material.json  *.atlas.json  *.texture.json
/// Other files only have to exist (and parse, when they end in .json).

#include <string>
#include <string_view>

namespace wm {

class AssetDatabase;
class Engine;
class ComponentRegistry;
class ContentReport;
class LayerTable;

enum class AssetKind { Prefab, Scene, Material, SpriteAtlas, Texture, Other };

class AssetValidator {
public:
    AssetValidator(AssetDatabase& assets, const ComponentRegistry& registry, const LayerTable& layers);

    /// The kind a catalog file holds, by its name.
    static AssetKind kindOf(std::string_view file);

    /// Checks catalog.json itself and then every entry; returns how many entries were checked.
    int checkCatalog(ContentReport& report);
    /// Checks that every .json file under resources/ parses; returns how many were checked.
    int checkResources(ContentReport& report);

private:
    void checkCatalogFile(ContentReport& report);
    void checkEntry(const std::string& key, const std::string& file, Engine& scratch, ContentReport& report);

    AssetDatabase& assets_;
    const ComponentRegistry& registry_;
    const LayerTable& layers_;
};

} // namespace wm
