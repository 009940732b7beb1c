/*
 * Checks content and collects what is wrong in a ContentReport instead of stopping at the first
 * problem. checkCatalog tests the text of catalog.json, then passes each entry of the catalog the
 * database has loaded to checkEntry, which reads and parses the file and picks a check by its
 * name. Prefabs and scenes are really built, in one scratch engine shared by the whole run; the
 * other kinds are read through their own fromJson or an added checker. Added kinds must be in
 * place before checkCatalog runs. checkResources is independent of all this and walks the
 * resources folder.
 */
#include "platform/assets/AssetValidator.h"

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/ContentReport.h"
#include "platform/assets/Prefab.h"
#include "platform/assets/PrefabInstantiator.h"
#include "platform/assets/SpriteAtlas.h"
#include "platform/assets/Texture.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "platform/spline/RoadMeshBuilder.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

namespace wm {
namespace {

using nlohmann::json;

// The length test comes first because the subtraction is unsigned and would wrap for a short name:
// "a.json" has 6 characters, ".prefab.json" has 12.
bool endsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// Nothing means the file could not be opened. An empty file gives an empty string, which then
// fails in parse and is reported as invalid JSON rather than as missing.
std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

/// Parses a document; on failure `error` tells where (line and column).
std::optional<json> parse(const std::string& text, std::string& error) {
    try {
        return json::parse(text);
    } catch (const json::parse_error& e) {
        error = e.what();
        return std::nullopt;
    }
}

// Judges the path by its text alone; the file need not exist. Parts are compared whole, so
// "a..b/c.json" passes, while "maps/../c.json" is refused although it would stay inside the
// folder.
bool isSafeRelative(const std::string& file) {
    const std::filesystem::path p(file);
    if (file.empty() || p.is_absolute()) return false;
    return std::none_of(p.begin(), p.end(), [](const std::filesystem::path& part) { return part == ".."; });
}

void checkMaterial(const json& doc, const std::string& key, const std::string& file, AssetDatabase& assets,
                   ContentReport& report) {
    // Runs before the material is read, so a misspelt key is named even when reading fails. A key
    // added to the material format has to be added here too, or each file that uses it is
    // reported.
    for (const auto& [k, v] : doc.items()) {
        if (k != "name" && k != "shader" && k != "color" && k != "textures" && k != "floats") {
            report.problem(file, k + ": unknown key");
        }
    }
    std::string error;
    const std::shared_ptr<Material> material = Material::fromJson(doc, key, error);
    if (!material) {
        report.problem(file, error);
        return;
    }
    // Reading a material does not show whether its textures exist, so each one is resolved here.
    // `why` is made anew per slot, so one slot's reason cannot carry over to the next.
    for (const auto& [slot, texture] : material->textures) {
        std::string why;
        if (!assets.resolvesKey(texture, &why)) report.problem(file, "textures." + slot + ": " + why);
    }
}

void checkAtlas(const json& doc, const std::string& key, const std::string& file, AssetDatabase& assets,
                ContentReport& report) {
    std::string error;
    const std::shared_ptr<SpriteAtlas> atlas = SpriteAtlas::fromJson(doc, key, error);
    if (!atlas) {
        report.problem(file, error);
        return;
    }
    // An atlas that names no texture is accepted. Otherwise only the catalog entry and the kind in
    // its file name are looked at; the texture's content is checked when its own entry comes up.
    if (atlas->texture().empty()) return;
    const std::optional<std::string> textureFile = assets.fileFor(atlas->texture());
    if (!textureFile) {
        report.problem(file, "texture: no asset \"" + atlas->texture() + "\" in the catalog");
    } else if (AssetValidator::kindOf(*textureFile) != AssetKind::Texture) {
        report.problem(file, "texture: \"" + atlas->texture() + "\" is not a texture asset");
    }
}

void checkTexture(const json& doc, const std::string& key, const std::string& file, AssetDatabase& assets,
                  ContentReport& report) {
    std::string error;
    const std::shared_ptr<Texture> texture = Texture::fromJson(doc, key, error);
    if (!texture) {
        report.problem(file, error);
        return;
    }
    // With an error_code the file test does not throw; a path that cannot be examined counts as no
    // file. isSafeRelative is asked first, so a path leading out of the content folder is never
    // looked up on disk. An empty image name is accepted.
    std::error_code ec;
    if (!texture->image.empty() &&
        (!isSafeRelative(texture->image) ||
         !std::filesystem::is_regular_file(assets.contentRoot() / texture->image, ec))) {
        report.problem(file, "image: no file \"" + texture->image + "\" in the content folder");
    }
}

/// The JSON number of a component field, when it is one.
std::optional<double> numberField(const json& component, const char* field) {
    // An absent field, or one that is not a number, gives nothing, and the limit checks then stay
    // quiet about it.
    const auto fields = component.find("fields");
    if (fields == component.end() || !fields->is_object()) return std::nullopt;
    const auto it = fields->find(field);
    if (it == fields->end() || !it->is_number()) return std::nullopt;
    return it->get<double>();
}

/// Sizes that would allocate without bound or build nothing: reported here, cut at run time.
void checkComponentLimits(const json& component, const std::string& place, const std::string& file,
                          ContentReport& report) {
    const std::string type = component.value("type", "");
    if (type == "SplineComputer") {
        const auto fields = component.find("fields");
        // Unlike the numeric limits below, a missing list is itself a problem: null, a non-array
        // and an array of 0 or 1 points all end in the same report.
        const json* points = fields != component.end() && fields->is_object() && fields->contains("points")
                                 ? &(*fields)["points"]
                                 : nullptr;
        if (!points || !points->is_array() || points->size() < 2)
            report.problemf(file, "{}/fields/points (SplineComputer): a spline needs at least two points",
                            place);
    } else if (type == "RoadMesh") {
        // The limit itself is allowed. The comparison is made on doubles, so a huge value such as
        // 1e12 is reported and not first squeezed into an int.
        if (const auto n = numberField(component, "widthSegments");
            n && *n > RoadMeshSettings::kMaxWidthSegments)
            report.problemf(file, "{}/fields/widthSegments (RoadMesh): {} is above the limit {}", place, *n,
                            RoadMeshSettings::kMaxWidthSegments);
        // 0.01 passes and 0.005 is reported; zero and negative steps fall under the same test.
        if (const auto step = numberField(component, "step"); step && *step < 0.01)
            report.problemf(file, "{}/fields/step (RoadMesh): {} is below the least step 0.01", place, *step);
    } else if (type == "ParticleSystem") {
        if (const auto n = numberField(component, "maxParticles"); n && *n > ParticleSystem::kParticleLimit)
            report.problemf(file, "{}/fields/maxParticles (ParticleSystem): {} is above the limit {}", place,
                            *n, ParticleSystem::kParticleLimit);
    }
}

// Walks the raw JSON rather than built objects, so it also covers nodes whose build failed.
// `place` grows into a JSON path: from "" at the root, the third component of the first child
// becomes "/children/0/components/2". The root has depth 0 and nodes down to depth 64 are checked,
// which bounds the recursion on deeply nested input.
void checkLimits(const json& node, const std::string& place, const std::string& file, ContentReport& report,
                 int depth = 0) {
    if (!node.is_object() || depth > 64) return;
    if (const auto components = node.find("components"); components != node.end() && components->is_array()) {
        for (std::size_t i = 0; i < components->size(); ++i)
            if ((*components)[i].is_object())
                checkComponentLimits((*components)[i], fmt::format("{}/components/{}", place, i), file,
                                     report);
    }
    // Prefab nodes nest under "children" and a scene holds its top nodes under "objects"; trying
    // both lets one walk serve either document.
    for (const char* list : {"children", "objects"}) {
        if (const auto children = node.find(list); children != node.end() && children->is_array()) {
            for (std::size_t i = 0; i < children->size(); ++i)
                checkLimits((*children)[i], fmt::format("{}/{}/{}", place, list, i), file, report, depth + 1);
        }
    }
}

/// The path of `object` from `root` ("the root" for the root itself).
std::string placeBelow(const SceneObject& root, const SceneObject& object) {
    std::string path;
    // Climbs from the object and puts each parent's name in front, stopping before the root, whose
    // name is left out. For Wheel under Axle under the root, the path is first "Wheel", then
    // "Axle/Wheel".
    for (const Transform* t = &object.transform(); t && &t->object() != &root; t = t->parent())
        path = path.empty() ? t->object().name() : t->object().name() + "/" + path;
    return path.empty() ? std::string("the root") : "\"" + path + "\"";
}

/// Every clip an animator of the instance plays moves only objects below that animator, and
/// every event of it reaches a handler on the animator's object. A clip that fails is named
/// with the place in it; the model is named after it.
void checkAnimators(const SceneObject& root, const std::string& file, AssetDatabase& assets,
                    ContentReport& report) {
    for (const Animator* animator : root.getComponentsInChildren<Animator>(true)) {
        const AnimatorController* controller = animator->controller();
        if (!controller) continue;
        const SceneObject& owner = animator->object();
        const std::string model = fmt::format("{} (the Animator on {})", file, placeBelow(root, owner));
        // Components of an inactive object have not awoken, so their handlers are not known yet.
        const bool handlersKnown = owner.activeInHierarchy();
        // States may share a clip, and its problems should appear once per animator. The list
        // starts afresh for the next animator, because the same clip must also fit the objects
        // below that one.
        std::vector<const AnimationClip*> seen;
        for (const AnimatorState& state : controller->states()) {
            const AnimationClip* clip = state.clip.get();
            if (!clip || std::find(seen.begin(), seen.end(), clip) != seen.end()) continue;
            seen.push_back(clip);
            // Problems are filed under the clip's own file, with the model named in the text. If
            // the catalog lacks the clip's key, the key stands in for the file name.
            const std::string clipFile = assets.fileFor(state.clipKey).value_or(state.clipKey);
            for (std::size_t i = 0; i < clip->curves().size(); ++i) {
                const std::string& path = clip->curves()[i].path();
                // Paths are looked up from the animator's object, not from the prefab root. An
                // empty path needs no lookup.
                if (!path.empty() && !owner.transform().find(path))
                    report.problemf(clipFile, "curves/{}: path \"{}\" names no bone of {}", i, path, model);
            }
            // The curves above need only the object tree, so they are checked for inactive owners
            // too; just the events are passed over.
            if (!handlersKnown) continue;
            for (std::size_t i = 0; i < clip->events().size(); ++i) {
                const std::string& function = clip->events()[i].function;
                const auto& components = owner.components();
                // One component of the animator's own object with the method is enough. Handlers
                // on its children do not count, and an owner without components fails each event.
                const bool handled = std::any_of(components.begin(), components.end(),
                                                 [&](const auto& c) { return c->hasMethod(function); });
                if (!handled)
                    report.problemf(clipFile, "events/{}: \"{}\" has no handler on {}", i, function, model);
            }
        }
    }
}

} // namespace

// Keeps references only, so the database, registry and layer table must outlive the validator.
AssetValidator::AssetValidator(AssetDatabase& assets, const ComponentRegistry& registry,
                               const LayerTable& layers)
    : assets_(assets), registry_(registry), layers_(layers) {}

void AssetValidator::addKind(std::string suffix, Checker check) {
    kinds_.emplace_back(std::move(suffix), std::move(check));
}

// Lets the addReader template in the header report a problem while ContentReport is only forward
// declared there.
void AssetValidator::reportProblem(ContentReport& report, const std::string& file, const std::string& what) {
    report.problem(file, what);
}

// Only the end of the name counts, and case matters: "x.scene.json.bak" and "x.Scene.json" are
// both Other. No name can end in two of these suffixes, so the order of the tests is free.
AssetKind AssetValidator::kindOf(std::string_view file) {
    if (endsWith(file, ".prefab.json")) return AssetKind::Prefab;
    if (endsWith(file, ".scene.json")) return AssetKind::Scene;
    if (endsWith(file, ".material.json")) return AssetKind::Material;
    if (endsWith(file, ".atlas.json")) return AssetKind::SpriteAtlas;
    if (endsWith(file, ".texture.json")) return AssetKind::Texture;
    return AssetKind::Other;
}

// Reads the file again instead of using the database's catalog: that map holds only strings, so an
// entry with a value of another type could not be seen in it.
void AssetValidator::checkCatalogFile(ContentReport& report) {
    const std::optional<std::string> text = readFile(assets_.contentRoot() / "catalog.json");
    if (!text) {
        report.problem("catalog.json", "cannot read the file");
        return;
    }
    std::string error;
    const std::optional<json> doc = parse(*text, error);
    if (!doc) {
        report.problem("catalog.json", "not valid JSON: " + error);
        return;
    }
    // The order matters: operator[] on a const document requires the key to exist, so contains has
    // to be asked first.
    if (!doc->is_object() || !doc->contains("assets") || !(*doc)["assets"].is_object()) {
        report.problem("catalog.json", "expected {\"assets\": {key: file}}");
        return;
    }
    for (const auto& [k, v] : doc->items()) {
        if (k != "assets") report.problem("catalog.json", k + ": unknown key");
    }
    for (const auto& [key, file] : (*doc)["assets"].items()) {
        // The type is tested before get<std::string>(), which throws on any other type.
        if (!file.is_string())
            report.problem("catalog.json", "/assets/" + key + ": expected a file name");
        else if (!isSafeRelative(file.get<std::string>()))
            report.problem("catalog.json", "/assets/" + key + ": \"" + file.get<std::string>() +
                                               "\" is not a path inside the content folder");
        // Separate from the chain above, so one entry can be reported for both its file and its
        // key.
        if (parseSpriteKey(key))
            report.problem("catalog.json",
                           "/assets/" + key + ": keys of the form Atlas[sprite] name sprites of an atlas");
    }
}

int AssetValidator::checkCatalog(ContentReport& report) {
    checkCatalogFile(report);
    // Taken before the scratch engine exists and made current again after that engine is
    // destroyed, so the caller goes on with the engine it had. If there was none, nothing is
    // restored.
    Engine* previous = Engine::current();
    int checked = 0;
    {
        // Prefabs awaken in a scratch engine of their own, so nothing they do reaches the game.
        Engine scratch;
        for (const auto& [key, file] : assets_.catalog()) {
            // Each entry fills its own report, which is then merged without repeats. Two keys
            // naming the same malformed file, for example, produce the same text twice.
            ContentReport local;
            checkEntry(key, file, scratch, local);
            report.mergeUnique(local);
            // Counts entries visited, including those checkEntry leaves early.
            ++checked;
        }
    }
    if (previous) previous->makeCurrent();
    return checked;
}

void AssetValidator::checkEntry(const std::string& key, const std::string& file, Engine& scratch,
                                ContentReport& report) {
    if (!isSafeRelative(file)) return; // reported with the catalog
    const std::optional<std::string> text = readFile(assets_.contentRoot() / file);
    if (!text) {
        report.problem(file, "missing file (asset \"" + key + "\")");
        return;
    }
    const AssetKind kind = kindOf(file);
    if (kind == AssetKind::Other && !endsWith(file, ".json")) return;
    std::string error;
    const std::optional<json> doc = parse(*text, error);
    if (!doc) {
        report.problem(file, "not valid JSON: " + error);
        return;
    }
    // Added checkers are consulted only for names that match none of the built-in suffixes, so a
    // checker added for ".prefab.json" would not run. The loop has no break: each matching checker
    // gets the document.
    if (kind == AssetKind::Other) {
        for (const auto& [suffix, check] : kinds_) {
            if (endsWith(file, suffix)) check(key, file, *doc, report);
        }
        return;
    }
    switch (kind) {
    case AssetKind::Prefab:
    case AssetKind::Scene: {
        const Prefab prefab(*doc, key, file);
        PrefabInstantiator builder(scratch, assets_, registry_, layers_);
        // The chain goes from the document's shape to its kind and builds only when both fit, so a
        // wrongly named file gives one clear problem instead of a string of build errors.
        // Animators are checked only if an instance came back, since they need the real object
        // tree.
        if (!doc->is_object())
            report.problem(file, "a prefab is a JSON object");
        else if (prefab.isScene() != (kind == AssetKind::Scene))
            report.problem(file, kind == AssetKind::Scene
                                     ? "a scene holds {\"objects\": [object nodes]}"
                                     : "holds a scene ({\"objects\": …}) but is named as a prefab");
        else if (kind == AssetKind::Scene)
            builder.buildScene(prefab, report);
        else if (const SceneObject* instance = builder.instantiate(prefab, {}, report))
            checkAnimators(*instance, file, assets_, report);
        // Runs whichever branch was taken, because it needs only the JSON; a document that is not
        // an object is left at once.
        checkLimits(*doc, "", file, report);
        break;
    }
    case AssetKind::Material:
        checkMaterial(*doc, key, file, assets_, report);
        break;
    case AssetKind::SpriteAtlas:
        checkAtlas(*doc, key, file, assets_, report);
        break;
    case AssetKind::Texture:
        checkTexture(*doc, key, file, assets_, report);
        break;
    // Already handled by the return above; listed so that the switch names each kind.
    case AssetKind::Other:
        break;
    }
}

int AssetValidator::checkResources(ContentReport& report) {
    const std::filesystem::path folder = assets_.contentRoot() / "resources";
    std::error_code ec;
    // Content without a resources folder is no problem; there is just nothing to count.
    if (!std::filesystem::is_directory(folder, ec)) return 0;
    int checked = 0;
    // The error_code forms keep the walk from throwing. A folder that cannot be opened or stepped
    // through ends the loop, and the count so far is returned.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        // Named from the content root with forward slashes on every platform, for example
        // "resources/Data/x.json", the same base that catalog files use.
        const std::string name =
            std::filesystem::relative(it->path(), assets_.contentRoot(), ec).generic_string();
        // Counted before reading, so unreadable and malformed files are part of the total.
        ++checked;
        std::string error;
        const std::optional<std::string> text = readFile(it->path());
        if (!text)
            report.problem(name, "cannot read the file");
        else if (!parse(*text, error))
            report.problem(name, "not valid JSON: " + error);
    }
    return checked;
}

} // namespace wm
