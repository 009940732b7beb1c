/*
 * Finds the level templates in the asset catalog and turns one into a plan or a picture.
 * withTemplate builds the template in an engine of its own, hands the root to a callback and drops
 * the engine afterwards, so the plan is read while the objects exist and drawn when they are gone.
 * previewTemplate completes the caller's style with colours and icons taken from the game's
 * content, then passes plan and style to drawPreview. Colours are cached for the whole run, sprite
 * sheets for one picture.
 */
#include "TemplatePreview.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/AssetLoader.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "stage/ContentChecks.h"
#include "track/TrackRules.h"

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>
#include <map>
#include <regex>

namespace wendmoor::preview {

namespace {

// The static's initialiser runs on the first call alone, so repeated previews do not register the
// components again. withTemplate calls this before it builds a template.
void registerOnce() {
    static const bool registered = [] {
        registerContentComponents();
        return true;
    }();
    (void)registered;
}

/// The colour an element's gate shows: its panel's material in the element's modifier prefab.
wm::Color modifierColor(const std::string& type) {
    static std::map<std::string, wm::Color> known;
    if (auto it = known.find(type); it != known.end()) return it->second;
    // The grey stays if the prefab, its panel, the renderer or the material is missing.
    wm::Color color{0.8f, 0.8f, 0.8f, 1};
    wm::Engine engine;
    if (wm::SceneObject* gate = wm::AssetLoader::instance().instantiate(engine, modifierAssetKey(type))) {
        if (const wm::Transform* panel = gate->transform().find("Icon/Panel"))
            if (const auto* renderer = panel->object().getComponent<wm::MeshRenderer>())
                if (const wm::Material* material = renderer->sharedMaterial(0)) color = material->color;
        // Forced opaque, so that a see-through panel still gives a solid disc.
        color.a = 1;
    }
    // The fallback grey is stored as well, so an element without a usable prefab is not built
    // again for each gate.
    known.emplace(type, color);
    return color;
}

/// The element's icon of the game's interface sprites ("GameUISprites[UI_Elements_<type>]"),
/// its image read once; nothing when the content has no such sprite.
struct ElementIcons {
    std::map<std::string, std::shared_ptr<const wm::gl::Image>> images;

    // Returns false without drawing when the sprite or its sheet cannot be had, which tells the
    // caller to draw the plain disc. The sprite is scaled to a square of twice the radius around
    // the centre.
    bool draw(Canvas& canvas, const std::string& type, wm::Vec2 centre, float radius) {
        const std::shared_ptr<const wm::Sprite> sprite =
            wm::AssetLoader::instance().load<wm::Sprite>("GameUISprites[UI_Elements_" + type + "]").result();
        if (!sprite || !sprite->atlas || sprite->rect.width <= 0) return false;
        const std::shared_ptr<const wm::gl::Image> sheet = imageOf(sprite->atlas->texture());
        if (!sheet) return false;
        // Sprite rectangles count from the bottom of the sheet; the image's rows from the top.
        const wm::SpriteRect& r = sprite->rect;
        // On a sheet 512 high, a sprite with y 400 and height 64 starts at row 512 - 400 - 64 = 48
        // from the top.
        canvas.drawImage(*sheet, r.x, float(sheet->height) - r.y - r.height, r.width, r.height,
                         centre.x - radius, centre.y - radius, radius * 2, radius * 2);
        return true;
    }

    std::shared_ptr<const wm::gl::Image> imageOf(const std::string& textureKey) {
        if (auto it = images.find(textureKey); it != images.end()) return it->second;
        std::shared_ptr<const wm::gl::Image> image;
        if (const auto texture = wm::AssetLoader::instance().load<wm::Texture>(textureKey).result();
            texture && !texture->image.empty())
            if (auto read =
                    wm::gl::readPng((wm::AssetDatabase::instance().contentRoot() / texture->image).string()))
                image = std::make_shared<const wm::gl::Image>(std::move(*read));
        // A null image is stored too, so a sheet that failed to load is not read again.
        images.emplace(textureKey, image);
        return image;
    }
};

} // namespace

// Sorts by group, then number, then key: numbered levels, the New/ ones, then tests. Comparing the
// number as an int puts Level_2 before Level_10. Tests share the number 0 and so sort by name.
std::vector<std::string> templateKeys() {
    const std::regex level(R"(Level_(\d+))"), fresh(R"(New/Level_(\d+))"), test(R"(Test_.+)");
    std::vector<std::pair<std::tuple<int, int, std::string>, std::string>> found;
    for (const auto& [key, file] : wm::AssetDatabase::instance().catalog()) {
        std::smatch m;
        if (std::regex_match(key, m, level))
            found.push_back({{0, std::stoi(m[1]), key}, key});
        else if (std::regex_match(key, m, fresh))
            found.push_back({{1, std::stoi(m[1]), key}, key});
        else if (std::regex_match(key, test) && file.ends_with(".prefab.json"))
            found.push_back({{2, 0, key}, key});
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> keys;
    for (const auto& f : found)
        keys.push_back(f.second);
    return keys;
}

// Replaces the slash so that the name is a single file and not a folder: New/Level_3 becomes
// New_Level_3.png.
std::string previewFileName(const std::string& key) {
    std::string name = key;
    std::replace(name.begin(), name.end(), '/', '_');
    return name + ".png";
}

std::string defaultPreviewFont() {
    for (const char* path : {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                             "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"}) {
        // With an error code the check reports failure instead of throwing, and the next path is
        // tried. If none fits, the empty result makes drawPreview leave its font step out.
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error)) return path;
    }
    return {};
}

namespace {

// `use` must return an optional, as the failures return nullopt through the same type. Its result
// must not point into the template, because the engine is destroyed on return.
template <class F>
auto withTemplate(const std::string& key, std::string& error, F&& use)
    -> decltype(use(std::declval<wm::SceneObject&>())) {
    registerOnce();
    // Tested apart from the build, so that an unknown key and a broken template give different
    // messages.
    if (!wm::AssetDatabase::instance().fileFor(key)) {
        error = fmt::format("{}: no such template in the catalog", key);
        return std::nullopt;
    }
    wm::Engine engine;
    wm::SceneObject* root = wm::AssetLoader::instance().instantiate(engine, key);
    if (!root) {
        error = fmt::format("{}: the template cannot be built (see the problems above)", key);
        return std::nullopt;
    }
    return use(*root);
}

} // namespace

std::optional<LevelPlan> planTemplate(const std::string& key, std::string& error) {
    return withTemplate(key, error, [&](wm::SceneObject& root) -> std::optional<LevelPlan> {
        return readPlan(root, key, defaultPicks(key));
    });
}

std::optional<wm::gl::Image> previewTemplate(const std::string& key, const PreviewStyle& style,
                                             std::string& error) {
    const std::optional<LevelPlan> plan = planTemplate(key, error);
    if (!plan) return std::nullopt;
    // A copy, so the caller's style keeps its unset fields.
    PreviewStyle filled = style;
    if (!filled.elementColor) filled.elementColor = modifierColor;
    if (!filled.icon) {
        // The interface's element icons where the content has them, else a disc with the initial.
        auto icons = std::make_shared<ElementIcons>();
        // std::function needs a copyable callable; with the shared pointer, copies of this one use
        // the same sheet cache, which lives as long as they do.
        filled.icon = [icons](Canvas& canvas, const std::string& type, wm::Vec2 centre, float radius) {
            if (!icons->draw(canvas, type, centre, radius))
                defaultElementIcon(canvas, modifierColor(type), type, centre, radius);
        };
    }
    return drawPreview(*plan, filled, error);
}

} // namespace wendmoor::preview
