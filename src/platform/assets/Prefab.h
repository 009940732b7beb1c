#pragma once
/// Prefab: a keyed tree of scene objects kept as its JSON document until it is instantiated.
/// Two forms share one format (content/README.md):
///   a prefab — the document is one object node, the root of every instance;
///   a scene  — {"objects": [node, …]}, each node a root object of the scene.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace wm {

class Prefab {
public:
    Prefab(nlohmann::json document, std::string key, std::string file);

    const std::string& key() const { return key_; }
    /// The file messages name, relative to the content folder ("" when not known).
    const std::string& file() const { return file_; }
    const nlohmann::json& document() const { return document_; }
    /// True for the scene form.
    bool isScene() const { return scene_; }

    /// The asset database's reader: takes any JSON object; the tree itself is checked when it
    /// is instantiated, where the errors can name their place.
    static std::shared_ptr<Prefab> fromJson(const nlohmann::json& doc, const std::string& key,
                                            std::string& error);
    /// The same, taking the document over instead of copying it.
    static std::shared_ptr<Prefab> fromJson(nlohmann::json&& doc, const std::string& key, std::string& error);

private:
    nlohmann::json document_;
    std::string key_;
    std::string file_;
    bool scene_ = false;
};

} // namespace wm
