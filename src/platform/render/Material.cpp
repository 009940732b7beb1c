/*
 * Builds a material from a JSON document. Fields are checked one after another, and the first
 * malformed colour, texture or float ends the reading with a null result and a message naming it.
 */
#include "platform/render/Material.h"

#include "platform/scene/ComponentRegistry.h"

namespace wm {
namespace {
// Supplies the context argument that the colour codec's read() takes. It drops deferred object
// requests and accepts any asset key.
class NoContext : public FieldContext {
public:
    void deferObject(std::string, std::function<void(SceneObject*)>) override {}
    bool checkAssetKey(const std::string&, std::string&) override { return true; }
};
} // namespace

std::shared_ptr<Material> Material::fromJson(const nlohmann::json& doc, const std::string& key,
                                             std::string& error) {
    if (!doc.is_object()) {
        error = "a material is a JSON object";
        return nullptr;
    }
    auto m = std::make_shared<Material>();
    // The asset key serves as the name when the document gives none.
    m->name = doc.value("name", key);
    m->shader = doc.value("shader", std::string("lit"));
    NoContext ctx;
    if (doc.contains("color") && !FieldCodec<Color>::read(doc["color"], m->color, ctx, error)) {
        error = "color: " + error;
        return nullptr;
    }
    if (doc.contains("textures")) {
        if (!doc["textures"].is_object()) {
            error = "textures: expected {slot: key}";
            return nullptr;
        }
        for (const auto& [slot, tex] : doc["textures"].items()) {
            // Only the type is checked here; whether the key names an existing texture is not
            // looked up.
            if (!tex.is_string()) {
                error = "textures." + slot + ": expected a key";
                return nullptr;
            }
            m->textures[slot] = tex.get<std::string>();
        }
    }
    // A missing section leaves the map empty, so getFloat() then returns its caller's fallback.
    if (doc.contains("floats")) {
        if (!doc["floats"].is_object()) {
            error = "floats: expected {name: number}";
            return nullptr;
        }
        for (const auto& [name, v] : doc["floats"].items()) {
            if (!v.is_number()) {
                error = "floats." + name + ": expected a number";
                return nullptr;
            }
            m->floats[name] = v.get<float>();
        }
    }
    return m;
}

} // namespace wm
