#include "platform/assets/PrefabInstantiator.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/ContentReport.h"
#include "platform/assets/Prefab.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/LayerTable.h"

#include <algorithm>
#include <initializer_list>

namespace wm {
namespace {

using nlohmann::json;

/// Deeper nesting than this is taken for a mistake even without a cycle.
constexpr std::size_t kMaxNesting = 16;

std::string at(const std::string& base, std::string_view key) {
    return base + "/" + std::string(key);
}
std::string at(const std::string& base, std::size_t index) {
    return base + "/" + std::to_string(index);
}

/// An object reference waiting for the tree of its document to exist.
struct Deferred {
    std::string path;
    std::function<void(SceneObject*)> assign;
    std::string where;
};

/// One document being built: the instantiated prefab or one nested instance inside it.
struct Scope {
    std::string file;
    bool scene = false;
    std::vector<SceneObject*> roots;
    std::vector<Deferred> deferred;
};

class Builder final : public FieldContext {
public:
    Builder(Engine& engine, AssetDatabase& assets, const ComponentRegistry& registry,
            const LayerTable& layers, ContentReport& report)
        : engine_(engine), assets_(assets), registry_(registry), layers_(layers), report_(report) {}

    /// Builds every root of a document under `parent` and resolves its references.
    std::vector<SceneObject*> buildDocument(const Prefab& prefab, SceneObject* parent);
    /// Records a problem of the document being built; `where` is a JSON path ("" the root).
    void problem(const std::string& where, const std::string& what) {
        report_.problem(scope_ ? scope_->file : std::string("?"), where.empty() ? what : where + ": " + what);
    }
    std::string fileOf(const Prefab& prefab) const {
        if (!prefab.file().empty()) return prefab.file();
        return assets_.fileFor(prefab.key()).value_or(prefab.key());
    }

    void deferObject(std::string path, std::function<void(SceneObject*)> assign) override {
        scope_->deferred.push_back({std::move(path), std::move(assign), where_});
    }
    bool checkAssetKey(const std::string& key, std::string& error) override {
        return assets_.resolvesKey(key, &error);
    }

private:
    SceneObject* buildNode(const json& node, const std::string& where, SceneObject* parent);
    SceneObject* buildInstance(const json& node, const std::string& where, SceneObject* parent);
    void readCommon(const json& node, const std::string& where, SceneObject& object);
    void readTransform(const json& t, const std::string& where, Transform& transform);
    void readComponents(const json& list, const std::string& where, SceneObject& object);
    void readComponent(const json& c, const std::string& where, SceneObject& object);
    void checkKeys(const json& node, const std::string& where,
                   std::initializer_list<std::string_view> allowed);
    void resolve(Scope& scope);
    SceneObject* find(const Scope& scope, std::string_view path) const;

    Engine& engine_;
    AssetDatabase& assets_;
    const ComponentRegistry& registry_;
    const LayerTable& layers_;
    ContentReport& report_;
    Scope* scope_ = nullptr;
    std::vector<std::string> keys_;
    std::string where_;
};

std::vector<SceneObject*> Builder::buildDocument(const Prefab& prefab, SceneObject* parent) {
    Scope scope;
    scope.file = fileOf(prefab);
    scope.scene = prefab.isScene();
    Scope* outer = scope_;
    scope_ = &scope;
    keys_.push_back(prefab.key());
    const json& doc = prefab.document();
    if (scope.scene) {
        checkKeys(doc, "", {"objects"});
        const json& objects = doc["objects"];
        if (!objects.is_array()) problem("/objects", "expected a list of object nodes");
        for (std::size_t i = 0; objects.is_array() && i < objects.size(); ++i) {
            if (SceneObject* root = buildNode(objects[i], at("/objects", i), parent))
                scope.roots.push_back(root);
        }
    } else if (SceneObject* root = buildNode(doc, "", parent)) {
        scope.roots.push_back(root);
    }
    resolve(scope);
    keys_.pop_back();
    scope_ = outer;
    return scope.roots;
}

SceneObject* Builder::buildNode(const json& node, const std::string& where, SceneObject* parent) {
    if (!node.is_object()) {
        problem(where, "expected an object node");
        return nullptr;
    }
    if (node.contains("prefab")) return buildInstance(node, where, parent);
    checkKeys(node, where, {"name", "tag", "layer", "active", "transform", "components", "children"});
    auto name = node.find("name");
    if (name == node.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
        problem(at(where, "name"), "expected the object's name");
        return nullptr;
    }
    SceneObject& object = engine_.createObject(name->get<std::string>(), parent);
    readCommon(node, where, object);
    if (auto it = node.find("components"); it != node.end())
        readComponents(*it, at(where, "components"), object);
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) problem(at(where, "children"), "expected a list of object nodes");
        for (std::size_t i = 0; it->is_array() && i < it->size(); ++i) {
            buildNode((*it)[i], at(at(where, "children"), i), &object);
        }
    }
    return &object;
}

SceneObject* Builder::buildInstance(const json& node, const std::string& where, SceneObject* parent) {
    checkKeys(node, where, {"prefab", "name", "active", "transform"});
    const json& keyJson = node["prefab"];
    const std::string keyWhere = at(where, "prefab");
    if (!keyJson.is_string() || keyJson.get_ref<const std::string&>().empty()) {
        problem(keyWhere, "expected a prefab key");
        return nullptr;
    }
    const std::string key = keyJson.get<std::string>();
    if (std::find(keys_.begin(), keys_.end(), key) != keys_.end()) {
        problem(keyWhere, "prefab \"" + key + "\" contains itself");
        return nullptr;
    }
    if (keys_.size() >= kMaxNesting) {
        problem(keyWhere, "prefab instances nest more than " + std::to_string(kMaxNesting) + " deep");
        return nullptr;
    }
    if (!assets_.hasKey(key)) {
        problem(keyWhere, "no prefab \"" + key + "\" in the catalog");
        return nullptr;
    }
    const std::shared_ptr<const Prefab> nested = assets_.load<Prefab>(key);
    if (!nested || nested->isScene()) {
        problem(keyWhere, nested ? "\"" + key + "\" is a scene, not a prefab"
                                 : "prefab \"" + key + "\" cannot be read");
        return nullptr;
    }
    const std::vector<SceneObject*> roots = buildDocument(*nested, parent);
    if (roots.empty()) return nullptr;
    SceneObject& root = *roots.front();
    readCommon(node, where, root);
    return &root;
}

/// Name (instances only: plain nodes are created with theirs), tag, layer, active, transform.
void Builder::readCommon(const json& node, const std::string& where, SceneObject& object) {
    if (auto it = node.find("name"); it != node.end() && node.contains("prefab")) {
        if (it->is_string() && !it->get_ref<const std::string&>().empty())
            object.setName(it->get<std::string>());
        else
            problem(at(where, "name"), "expected the instance's name");
    }
    if (auto it = node.find("tag"); it != node.end()) {
        if (it->is_string())
            object.setTag(it->get<std::string>());
        else
            problem(at(where, "tag"), "expected a tag");
    }
    if (auto it = node.find("layer"); it != node.end()) {
        const int layer = it->is_string() ? layers_.nameToLayer(it->get_ref<const std::string&>()) : -1;
        if (layer >= 0)
            object.setLayer(layer);
        else if (it->is_string())
            problem(at(where, "layer"), "unknown layer \"" + it->get<std::string>() + "\"");
        else
            problem(at(where, "layer"), "expected a layer name");
    }
    if (auto it = node.find("transform"); it != node.end())
        readTransform(*it, at(where, "transform"), object.transform());
    if (auto it = node.find("active"); it != node.end()) {
        if (it->is_boolean())
            object.setActive(it->get<bool>());
        else
            problem(at(where, "active"), "expected true or false");
    }
}

void Builder::readTransform(const json& t, const std::string& where, Transform& transform) {
    if (!t.is_object()) {
        problem(where, "expected {\"position\", \"rotation\", \"scale\"}");
        return;
    }
    checkKeys(t, where, {"position", "rotation", "scale"});
    std::string error;
    Vec3 v;
    if (auto it = t.find("position"); it != t.end()) {
        if (detail::readFloats(*it, &v.x, 3, error))
            transform.setLocalPosition(v);
        else
            problem(at(where, "position"), error);
    }
    if (auto it = t.find("rotation"); it != t.end()) {
        if (detail::readFloats(*it, &v.x, 3, error))
            transform.setLocalEulerAngles(v);
        else
            problem(at(where, "rotation"), error + " (Euler degrees)");
    }
    if (auto it = t.find("scale"); it != t.end()) {
        if (detail::readFloats(*it, &v.x, 3, error))
            transform.setLocalScale(v);
        else
            problem(at(where, "scale"), error);
    }
}

void Builder::readComponents(const json& list, const std::string& where, SceneObject& object) {
    if (!list.is_array()) {
        problem(where, "expected a list of components");
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i)
        readComponent(list[i], at(where, i), object);
}

void Builder::readComponent(const json& c, const std::string& where, SceneObject& object) {
    auto type = c.is_object() ? c.find("type") : c.end();
    if (!c.is_object() || type == c.end() || !type->is_string()) {
        problem(c.is_object() ? at(where, "type") : where, "expected {\"type\": name, \"fields\": {…}}");
        return;
    }
    const std::string& typeName = type->get_ref<const std::string&>();
    const std::string tagged = " (" + typeName + ")";
    const ComponentTypeInfo* info = registry_.find(typeName);
    if (!info) {
        problem(where + tagged, "unknown component type");
        return;
    }
    checkKeys(c, where, {"type", "enabled", "fields"});
    Component& component = info->add(object);
    if (auto it = c.find("enabled"); it != c.end()) {
        if (it->is_boolean())
            component.setEnabled(it->get<bool>());
        else
            problem(at(where, "enabled") + tagged, "expected true or false");
    }
    auto fields = c.find("fields");
    if (fields == c.end()) return;
    if (!fields->is_object()) {
        problem(at(where, "fields") + tagged, "expected {field: value}");
        return;
    }
    for (const auto& [name, value] : fields->items()) {
        where_ = at(at(where, "fields"), name) + tagged;
        const FieldInfo* field = info->field(name);
        std::string error;
        if (!field)
            problem(where_, "unknown field");
        else if (!field->read(component, value, *this, error))
            problem(where_, error);
    }
}

void Builder::checkKeys(const json& node, const std::string& where,
                        std::initializer_list<std::string_view> allowed) {
    for (const auto& [key, value] : node.items()) {
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
            problem(at(where, key), "unknown key");
    }
}

void Builder::resolve(Scope& scope) {
    for (Deferred& d : scope.deferred) {
        SceneObject* target = find(scope, d.path);
        if (!target)
            report_.problem(scope.file, d.where + ": no object at \"" + d.path + "\" in this prefab");
        d.assign(target);
    }
}

/// "" is the root of a prefab; "Body/Hand" a descendant. In a scene the first name is a root's.
SceneObject* Builder::find(const Scope& scope, std::string_view path) const {
    if (!scope.scene) {
        if (scope.roots.empty()) return nullptr;
        Transform* t = scope.roots.front()->transform().find(path);
        return t ? &t->object() : nullptr;
    }
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (SceneObject* root : scope.roots) {
        if (root->name() != first) continue;
        if (slash == std::string_view::npos) return root;
        Transform* t = root->transform().find(path.substr(slash + 1));
        return t ? &t->object() : nullptr;
    }
    return nullptr;
}

} // namespace

PrefabInstantiator::PrefabInstantiator(Engine& engine, AssetDatabase& assets,
                                       const ComponentRegistry& registry, const LayerTable& layers)
    : engine_(engine), assets_(assets), registry_(registry), layers_(layers) {}

SceneObject* PrefabInstantiator::instantiate(const Prefab& prefab, const InstantiateOptions& options,
                                             ContentReport& report) {
    const std::size_t before = report.problems().size();
    Builder builder(engine_, assets_, registry_, layers_, report);
    engine_.beginBatch();
    SceneObject* root = nullptr;
    if (prefab.isScene()) {
        report.problem(builder.fileOf(prefab),
                       "a scene cannot be instantiated as a prefab; load it as a scene");
    } else {
        const std::vector<SceneObject*> roots = builder.buildDocument(prefab, options.parent);
        root = roots.empty() ? nullptr : roots.front();
    }
    if (root && !options.name.empty()) root->setName(options.name);
    const bool failed = report.problems().size() != before;
    // Queued for destruction before the batch closes, so nothing of a broken instance awakens.
    if (failed && root) engine_.destroy(*root);
    engine_.endBatch();
    return failed ? nullptr : root;
}

bool PrefabInstantiator::buildScene(const Prefab& scene, ContentReport& report) {
    const std::size_t before = report.problems().size();
    Builder builder(engine_, assets_, registry_, layers_, report);
    engine_.beginBatch();
    const std::vector<SceneObject*> roots = builder.buildDocument(scene, nullptr);
    const bool failed = report.problems().size() != before;
    if (failed) {
        for (SceneObject* root : roots)
            engine_.destroy(*root);
    }
    engine_.endBatch();
    return !failed;
}

} // namespace wm
