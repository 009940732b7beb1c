/*
 * Wraps a JSON document with its key, telling a scene from a prefab by an "objects" member.
 */
#include "platform/assets/Prefab.h"

namespace wm {

Prefab::Prefab(nlohmann::json document, std::string key, std::string file)
    : document_(std::move(document)), key_(std::move(key)), file_(std::move(file)) {
    // Reads the member, since the parameter has been moved from.
    scene_ = document_.is_object() && document_.contains("objects");
}

std::shared_ptr<Prefab> Prefab::fromJson(const nlohmann::json& doc, const std::string& key,
                                         std::string& error) {
    // The copy is a temporary, so this picks the moving overload.
    return fromJson(nlohmann::json(doc), key, error);
}

std::shared_ptr<Prefab> Prefab::fromJson(nlohmann::json&& doc, const std::string& key, std::string& error) {
    if (!doc.is_object()) {
        error = "a prefab is a JSON object";
        return nullptr;
    }
    return std::make_shared<Prefab>(std::move(doc), key, std::string());
}

} // namespace wm
