#pragma once
/// AssetValidator: the content checks the platform can make on its own — every catalog entry
/// reads as its kind, every prefab and scene builds in a scratch engine with all its references
/// (object paths, asset keys, sprite names) found, every built-in JSON document parses.
/// Each problem names the file. The kind of a keyed asset comes from its file name:
///   *.prefab.json  *.scene.json  *.material.json  *.atlas.json  *.texture.json
/// Other kinds are added by the code that reads them (addKind, addReader); files of no known
/// kind only have to exist (and parse, when they end in .json).

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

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

    /// Checks one more kind of keyed asset: files whose name ends in `suffix` are parsed and
    /// handed to `check` (key, file, document, report).
    using Checker = std::function<void(const std::string& key, const std::string& file,
                                       const nlohmann::json& doc, ContentReport& report)>;
    void addKind(std::string suffix, Checker check);
    /// The same for a type read with T::fromJson: its error becomes the file's problem.
    template <class T> void addReader(std::string suffix) {
        addKind(std::move(suffix), [](const std::string& key, const std::string& file,
                                      const nlohmann::json& doc, ContentReport& report) {
            std::string error;
            if (!T::fromJson(doc, key, error)) reportProblem(report, file, error);
        });
    }

    /// Checks catalog.json itself and then every entry; returns how many entries were checked.
    int checkCatalog(ContentReport& report);
    /// Checks that every .json file under resources/ parses; returns how many were checked.
    int checkResources(ContentReport& report);

private:
    static void reportProblem(ContentReport& report, const std::string& file, const std::string& what);
    void checkCatalogFile(ContentReport& report);
    void checkEntry(const std::string& key, const std::string& file, Engine& scratch, ContentReport& report);

    AssetDatabase& assets_;
    const ComponentRegistry& registry_;
    const LayerTable& layers_;
    std::vector<std::pair<std::string, Checker>> kinds_;
};

} // namespace wm
