/*
 * Reads a texture description from JSON and checks it key by key, stopping at the first problem
 * with a message. It only records the image's file name and does not open the file.
 */
#include "platform/assets/Texture.h"

#include "platform/scene/ComponentRegistry.h"

namespace wm {
namespace {
/// Colours are read with the field codec, which needs a context it never uses for them.
class NoFieldContext : public FieldContext {
public:
    void deferObject(std::string, std::function<void(SceneObject*)>) override {}
    bool checkAssetKey(const std::string&, std::string&) override { return true; }
};
} // namespace

std::shared_ptr<Texture> Texture::fromJson(const nlohmann::json& doc, const std::string& key,
                                           std::string& error) {
    if (!doc.is_object()) {
        error = "a texture is a JSON object";
        return nullptr;
    }
    for (const auto& [k, v] : doc.items()) {
        if (k != "size" && k != "image" && k != "color") {
            error = k + ": unknown key";
            return nullptr;
        }
    }
    auto t = std::make_shared<Texture>();
    t->name = key;
    const nlohmann::json* size = doc.contains("size") ? &doc["size"] : nullptr;
    // The order matters: presence, type and length are settled before the elements are indexed.
    // Only JSON integers pass, so [256, 256] is accepted and [256.0, 256] is not.
    if (!size || !size->is_array() || size->size() != 2 || !(*size)[0].is_number_integer() ||
        !(*size)[1].is_number_integer() || (*size)[0].get<int>() < 1 || (*size)[1].get<int>() < 1) {
        error = "size: expected [width, height] in whole pixels";
        return nullptr;
    }
    t->width = (*size)[0].get<int>();
    t->height = (*size)[1].get<int>();
    if (doc.contains("image")) {
        if (!doc["image"].is_string()) {
            error = "image: expected a file name";
            return nullptr;
        }
        t->image = doc["image"].get<std::string>();
    }
    NoFieldContext ctx;
    // Without the key the colour stays white. The codec puts its own message in error, which then
    // gets the key in front.
    if (doc.contains("color") && !FieldCodec<Color>::read(doc["color"], t->color, ctx, error)) {
        error = "color: " + error;
        return nullptr;
    }
    return t;
}

} // namespace wm
