/*
 * Builds live scene objects from the JSON document of a prefab or a scene, within one engine
 * batch. Each call makes a Builder, whose buildDocument walks the nodes through buildNode; a node
 * naming another prefab goes through buildInstance back into buildDocument. Object references
 * found in fields wait in the Scope of their document and are resolved once its tree is complete.
 * Problems go to the shared ContentReport while building carries on, so that one run can list
 * several. If the report has grown by the end, the build has failed and its roots are destroyed
 * before the batch ends.
 */
#include "platform/assets/PrefabInstantiator.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/ContentReport.h"
#include "platform/assets/Prefab.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/LayerTable.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace wm {
namespace {

using nlohmann::json;

/// Deeper nesting than this is taken for a mistake even without a cycle.
constexpr std::size_t kMaxNesting = 16;

/// Where a node sits in its document, as the JSON path messages name ("/children/3/components/0").
/// Each step lives on the stack of the call that reads it; the path is spelled out only when a
/// problem is reported, so building a sound prefab makes no text at all.
class Where {
public:
    /// The document's root.
    Where() = default;
    // The result points at this Where and at the characters of `key`, so both must outlive it. A
    // step used as the parent of later ones therefore needs a named variable, as `children` has in
    // buildNode.
    Where member(std::string_view key) const { return Where(this, key, 0, false); }
    Where item(std::size_t index) const { return Where(this, {}, index, true); }

    std::string text() const {
        std::string out;
        append(out);
        return out;
    }

private:
    Where(const Where* up, std::string_view key, std::size_t index, bool isItem)
        : up_(up), key_(key), index_(index), isItem_(isItem) {}
    // Goes up to the root first, so the steps come out from the top down; the root itself adds
    // nothing. Root, member "children", item 3 gives "/children/3".
    void append(std::string& out) const {
        if (!up_) return;
        up_->append(out);
        out += '/';
        if (isItem_)
            out += std::to_string(index_);
        else
            out += key_;
    }

    const Where* up_ = nullptr;
    std::string_view key_;
    std::size_t index_ = 0;
    // Needed because neither other field can tell the kinds apart: 0 is a real index and an empty
    // string a legal key.
    bool isItem_ = false;
};

/// The JSON path of `target` inside `node` (as Where spells it), appended to `out`; false when it
/// is not there. Only a reference that resolves to nothing asks, once the tree is built.
bool pathTo(const json& node, const json* target, std::string& out) {
    // Compares addresses, not values, so an equal field elsewhere in the document is not mistaken
    // for this one.
    if (&node == target) return true;
    // Each branch that fails is cut back to this length before the next is tried.
    const std::size_t mark = out.size();
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it) {
            out += '/';
            out += it.key();
            if (pathTo(it.value(), target, out)) return true;
            out.resize(mark);
        }
    } else if (node.is_array()) {
        for (std::size_t i = 0; i < node.size(); ++i) {
            out += '/';
            out += std::to_string(i);
            if (pathTo(node[i], target, out)) return true;
            out.resize(mark);
        }
    }
    return false;
}

/// " (Type)" after the path of a problem inside a component.
std::string tagged(const std::string& where, std::string_view type) {
    return type.empty() ? where : where + " (" + std::string(type) + ")";
}

/// An object reference waiting for the tree of its document to exist.
struct Deferred {
    // Relative to the document that holds the reference, in the form Builder::find takes.
    std::string path;
    std::function<void(SceneObject*)> assign;
    /// The field that holds it and its component's type, for the message when nothing is there.
    const json* field;
    // A view into the document's own text, valid while the Prefab being built is alive.
    std::string_view type;
};

/// One document being built: the instantiated prefab or one nested instance inside it.
struct Scope {
    const Prefab* prefab = nullptr;
    bool scene = false;
    /// The first root (a prefab has only that one); a scene's roots when the caller asks for them.
    SceneObject* root = nullptr;
    // Set for every scene document, because find looks up the first name of a path here; null for
    // a prefab.
    std::vector<SceneObject*>* roots = nullptr;
    std::vector<Deferred> deferred;
};

// Also the context handed to each field's read, which can call back into deferObject and
// checkAssetKey. scope_, field_ and fieldType_ tell those calls where the build stands, so they
// must be set before a field is read.
class Builder final : public FieldContext {
public:
    Builder(Engine& engine, AssetDatabase& assets, const ComponentRegistry& registry,
            const LayerTable& layers, ContentReport& report)
        : engine_(engine), assets_(assets), registry_(registry), layers_(layers), report_(report) {}

    /// Builds every root of a document under `parent` and resolves its references; the first
    /// root, and every root in `roots` when given.
    SceneObject* buildDocument(const Prefab& prefab, SceneObject* parent,
                               std::vector<SceneObject*>* roots = nullptr);
    /// Records a problem of the document being built at a JSON path ("" the root), tagged with
    /// the component type when it is inside one.
    void problem(const std::string& where, const std::string& what) {
        // The problem is filed under the innermost document being built, so a mistake in a nested
        // prefab names that prefab's file, not the one using it.
        report_.problem(scope_ ? fileOf(*scope_->prefab) : std::string("?"),
                        where.empty() ? what : where + ": " + what);
    }
    void problem(const Where& where, const std::string& what, std::string_view type = {}) {
        problem(tagged(where.text(), type), what);
    }
    // Falls back from the prefab's own file to the one the asset database gives for its key, and
    // last to the key, so a message has something to name.
    std::string fileOf(const Prefab& prefab) const {
        if (!prefab.file().empty()) return prefab.file();
        return assets_.fileFor(prefab.key()).value_or(prefab.key());
    }

    // Only valid during buildDocument, as it writes to the current scope. The target may come
    // later in the document, so nothing is looked up yet.
    void deferObject(std::string path, std::function<void(SceneObject*)> assign) override {
        scope_->deferred.push_back({std::move(path), std::move(assign), field_, fieldType_});
    }
    bool checkAssetKey(const std::string& key, std::string& error) override {
        return assets_.resolvesKey(key, &error);
    }

private:
    SceneObject* buildNode(const json& node, const Where& where, SceneObject* parent);
    SceneObject* buildInstance(const json& node, const Where& where, SceneObject* parent);
    void readCommon(const json& node, const Where& where, SceneObject& object);
    void readTransform(const json& t, const Where& where, Transform& transform);
    void readComponents(const json& list, const Where& where, SceneObject& object);
    void readComponent(const json& c, const Where& where, SceneObject& object);
    void checkKeys(const json& node, const Where& where, std::initializer_list<std::string_view> allowed);
    void resolve(Scope& scope);
    SceneObject* find(const Scope& scope, std::string_view path) const;

    Engine& engine_;
    AssetDatabase& assets_;
    const ComponentRegistry& registry_;
    const LayerTable& layers_;
    ContentReport& report_;
    // Points at a local of the running buildDocument, which puts the outer scope back before it
    // returns.
    Scope* scope_ = nullptr;
    /// The prefabs being built, outermost first: a key met again is a prefab containing itself.
    std::array<std::string_view, kMaxNesting> keys_{};
    // How many entries of keys_ are in use; those beyond it are left over from finished documents.
    std::size_t depth_ = 0;
    /// The field being read and its component's type (the references it defers name them).
    const json* field_ = nullptr;
    std::string_view fieldType_;
};

SceneObject* Builder::buildDocument(const Prefab& prefab, SceneObject* parent,
                                    std::vector<SceneObject*>* roots) {
    std::vector<SceneObject*> sceneRoots;
    // Each document has a scope of its own, so the paths in a nested prefab start at that prefab's
    // root, not at the outer one.
    Scope scope;
    scope.prefab = &prefab;
    scope.scene = prefab.isScene();
    if (scope.scene) scope.roots = &sceneRoots;
    Scope* outer = scope_;
    scope_ = &scope;
    // Stores a view, so the prefab must outlive this call. The index stays in range because
    // buildInstance refuses to go on once depth_ reaches kMaxNesting.
    keys_[depth_++] = prefab.key();
    const json& doc = prefab.document();
    const Where top;
    if (scope.scene) {
        checkKeys(doc, top, {"objects"});
        const json& objects = doc["objects"];
        const Where objectsAt = top.member("objects");
        if (!objects.is_array()) problem(objectsAt, "expected a list of object nodes");
        for (std::size_t i = 0; objects.is_array() && i < objects.size(); ++i) {
            // A root that could not be built has already been reported; leaving it out keeps nulls
            // out of the list that find and the callers walk.
            if (SceneObject* root = buildNode(objects[i], objectsAt.item(i), parent)) {
                if (!scope.root) scope.root = root;
                sceneRoots.push_back(root);
            }
        }
    } else {
        scope.root = buildNode(doc, top, parent);
    }
    // Has to follow the last node, since references may point forward, and to come before
    // sceneRoots is moved from, since find still reads it through the scope.
    resolve(scope);
    --depth_;
    scope_ = outer;
    // A scene replaces the caller's list, while a prefab adds its one root to it.
    if (roots) {
        if (scope.scene)
            *roots = std::move(sceneRoots);
        else if (scope.root)
            roots->push_back(scope.root);
    }
    return scope.root;
}

// Returns null only when the node itself yields no object. Problems in its components or children
// are reported, but the object is still returned, so success is judged by the report and not by
// this result.
SceneObject* Builder::buildNode(const json& node, const Where& where, SceneObject* parent) {
    if (!node.is_object()) {
        problem(where, "expected an object node");
        return nullptr;
    }
    // The "prefab" key alone makes a node an instance, which then allows a different set of keys.
    if (node.contains("prefab")) return buildInstance(node, where, parent);
    checkKeys(node, where, {"name", "tag", "layer", "active", "transform", "components", "children"});
    auto name = node.find("name");
    // Without a name nothing is created and the node's children are not visited, so their problems
    // show up only once the name is there.
    if (name == node.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
        problem(where.member("name"), "expected the object's name");
        return nullptr;
    }
    // The object must exist before its children, which are created under it.
    SceneObject& object = engine_.createObject(name->get<std::string>(), parent);
    readCommon(node, where, object);
    if (auto it = node.find("components"); it != node.end())
        readComponents(*it, where.member("components"), object);
    if (auto it = node.find("children"); it != node.end()) {
        const Where children = where.member("children");
        if (!it->is_array()) problem(children, "expected a list of object nodes");
        for (std::size_t i = 0; it->is_array() && i < it->size(); ++i) {
            // The result can be dropped: a child that fails has been reported, and its siblings
            // are still built.
            buildNode((*it)[i], children.item(i), &object);
        }
    }
    return &object;
}

// Builds the nested prefab as a document of its own, then lays this node's name, active and
// transform over its root. Components and children are not among the allowed keys, so an instance
// cannot add any.
SceneObject* Builder::buildInstance(const json& node, const Where& where, SceneObject* parent) {
    checkKeys(node, where, {"prefab", "name", "active", "transform"});
    const json& keyJson = node["prefab"];
    const Where keyWhere = where.member("prefab");
    if (!keyJson.is_string() || keyJson.get_ref<const std::string&>().empty()) {
        problem(keyWhere, "expected a prefab key");
        return nullptr;
    }
    const std::string& key = keyJson.get_ref<const std::string&>();
    // Searches only the keys in use. If A holds B and B holds A, keys_ is {A, B} with depth_ 2
    // when A comes up again, and it is refused. Two instances of B side by side are fine, as
    // depth_ has dropped back after the first.
    if (std::find(keys_.begin(), keys_.begin() + static_cast<std::ptrdiff_t>(depth_), key) !=
        keys_.begin() + static_cast<std::ptrdiff_t>(depth_)) {
        problem(keyWhere, "prefab \"" + key + "\" contains itself");
        return nullptr;
    }
    // depth_ includes the outermost document, so at 16 every slot of keys_ is taken and another
    // document would have none.
    if (depth_ >= kMaxNesting) {
        problem(keyWhere, "prefab instances nest more than " + std::to_string(kMaxNesting) + " deep");
        return nullptr;
    }
    // Asked before loading so that a key missing from the catalog and a prefab that cannot be read
    // get different messages.
    if (!assets_.hasKey(key)) {
        problem(keyWhere, "no prefab \"" + key + "\" in the catalog");
        return nullptr;
    }
    // Held until the instance is built, because keys_ and the deferred references point into this
    // prefab.
    const std::shared_ptr<const Prefab> nested = assets_.load<Prefab>(key);
    if (!nested || nested->isScene()) {
        problem(keyWhere, nested ? "\"" + key + "\" is a scene, not a prefab"
                                 : "prefab \"" + key + "\" cannot be read");
        return nullptr;
    }
    SceneObject* root = buildDocument(*nested, parent);
    if (!root) return nullptr;
    // Comes last so that the instance's values win over the prefab's own. The outer document's
    // references are resolved later still, and so see the instance under its new name.
    readCommon(node, where, *root);
    return root;
}

/// Name (instances only: plain nodes are created with theirs), tag, layer, active, transform.
void Builder::readCommon(const json& node, const Where& where, SceneObject& object) {
    // The test for "prefab" tells an instance from a plain node, whose name was already given to
    // createObject.
    if (auto it = node.find("name"); it != node.end() && node.contains("prefab")) {
        if (it->is_string() && !it->get_ref<const std::string&>().empty())
            object.setName(it->get<std::string>());
        else
            problem(where.member("name"), "expected the instance's name");
    }
    if (auto it = node.find("tag"); it != node.end()) {
        if (it->is_string())
            object.setTag(it->get<std::string>());
        else
            problem(where.member("tag"), "expected a tag");
    }
    if (auto it = node.find("layer"); it != node.end()) {
        // A value that is not a string also becomes -1, so one test covers both failures and the
        // branches below choose the message.
        const int layer = it->is_string() ? layers_.nameToLayer(it->get_ref<const std::string&>()) : -1;
        if (layer >= 0)
            object.setLayer(layer);
        else if (it->is_string())
            problem(where.member("layer"), "unknown layer \"" + it->get<std::string>() + "\"");
        else
            problem(where.member("layer"), "expected a layer name");
    }
    if (auto it = node.find("transform"); it != node.end())
        readTransform(*it, where.member("transform"), object.transform());
    if (auto it = node.find("active"); it != node.end()) {
        if (it->is_boolean())
            object.setActive(it->get<bool>());
        else
            problem(where.member("active"), "expected true or false");
    }
}

// Sets only the parts that are present, so an instance giving just a position keeps the rotation
// and scale of its prefab.
void Builder::readTransform(const json& t, const Where& where, Transform& transform) {
    if (!t.is_object()) {
        problem(where, "expected {\"position\", \"rotation\", \"scale\"}");
        return;
    }
    checkKeys(t, where, {"position", "rotation", "scale"});
    std::string error;
    Vec3 v;
    if (auto it = t.find("position"); it != t.end()) {
        // readFloats gets a pointer to x and a count of 3, which relies on Vec3 holding its three
        // floats one after another.
        if (detail::readFloats(*it, &v.x, 3, error))
            transform.setLocalPosition(v);
        else
            problem(where.member("position"), error);
    }
    if (auto it = t.find("rotation"); it != t.end()) {
        if (detail::readFloats(*it, &v.x, 3, error))
            transform.setLocalEulerAngles(v);
        else
            problem(where.member("rotation"), error + " (Euler degrees)");
    }
    if (auto it = t.find("scale"); it != t.end()) {
        if (detail::readFloats(*it, &v.x, 3, error))
            transform.setLocalScale(v);
        else
            problem(where.member("scale"), error);
    }
}

void Builder::readComponents(const json& list, const Where& where, SceneObject& object) {
    if (!list.is_array()) {
        problem(where, "expected a list of components");
        return;
    }
    // A component that fails does not stop the ones after it.
    for (std::size_t i = 0; i < list.size(); ++i)
        readComponent(list[i], where.item(i), object);
}

void Builder::readComponent(const json& c, const Where& where, SceneObject& object) {
    auto type = c.is_object() ? c.find("type") : c.end();
    if (!c.is_object() || type == c.end() || !type->is_string()) {
        // The path ends in "/type" when the entry is an object lacking a usable type, and names
        // the entry itself when it is no object.
        problem(c.is_object() ? where.member("type") : where, "expected {\"type\": name, \"fields\": {…}}");
        return;
    }
    const std::string& typeName = type->get_ref<const std::string&>();
    const ComponentTypeInfo* info = registry_.find(typeName);
    if (!info) {
        problem(where, "unknown component type", typeName);
        return;
    }
    checkKeys(c, where, {"type", "enabled", "fields"});
    // Added before its fields are read, as they are written straight into it. A bad field leaves a
    // partly filled component behind, which goes when the failed build destroys its root.
    Component& component = info->add(object);
    if (auto it = c.find("enabled"); it != c.end()) {
        if (it->is_boolean())
            component.setEnabled(it->get<bool>());
        else
            problem(where.member("enabled"), "expected true or false", typeName);
    }
    auto fields = c.find("fields");
    if (fields == c.end()) return;
    const Where fieldsAt = where.member("fields");
    if (!fields->is_object()) {
        problem(fieldsAt, "expected {field: value}", typeName);
        return;
    }
    for (auto it = fields->begin(); it != fields->end(); ++it) {
        const std::string& name = it.key();
        // Set before read is called, since a reference deferred during that call takes both values
        // for its message.
        field_ = &it.value();
        fieldType_ = typeName;
        const FieldInfo* field = info->field(name);
        std::string error;
        if (!field)
            problem(fieldsAt.member(name), "unknown field", typeName);
        else if (!field->read(component, it.value(), *this, error))
            problem(fieldsAt.member(name), error, typeName);
    }
    // Cleared so that nothing deferred later is put down to this field.
    field_ = nullptr;
    fieldType_ = {};
}

// Reports and carries on, but a reported key still fails the build, so a misspelt "childern"
// cannot pass as an object without children. The node must be an object, which the callers have
// checked.
void Builder::checkKeys(const json& node, const Where& where,
                        std::initializer_list<std::string_view> allowed) {
    for (const auto& [key, value] : node.items()) {
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
            problem(where.member(key), "unknown key");
    }
}

void Builder::resolve(Scope& scope) {
    for (Deferred& d : scope.deferred) {
        SceneObject* target = find(scope, d.path);
        if (!target) {
            std::string where;
            // The path is searched for only now, as the Where objects of the read are long gone
            // and only the field's address was kept.
            if (d.field && !pathTo(scope.prefab->document(), d.field, where)) where.clear();
            report_.problem(fileOf(*scope.prefab),
                            tagged(where, d.type) + ": no object at \"" + d.path + "\" in this prefab");
        }
        // Called in both cases, with null when nothing was found.
        d.assign(target);
    }
}

/// "" is the root of a prefab; "Body/Hand" a descendant. In a scene the first name is a root's.
SceneObject* Builder::find(const Scope& scope, std::string_view path) const {
    if (!scope.scene) {
        // There is no root when the document's top node was refused; its references then count as
        // unresolved.
        if (!scope.root) return nullptr;
        Transform* t = scope.root->transform().find(path);
        return t ? &t->object() : nullptr;
    }
    // "Body/Hand/Thumb" splits into the root "Body" and the rest "Hand/Thumb". Without a slash the
    // whole path is a root's name.
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (SceneObject* root : *scope.roots) {
        // The first root with the name decides: if the rest of the path is not under it, later
        // roots of the same name are not tried.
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
    // The caller's report may already hold problems from other work, so failure is measured by
    // growth and not by ok().
    const std::size_t before = report.problems().size();
    Builder builder(engine_, assets_, registry_, layers_, report);
    engine_.beginBatch();
    SceneObject* root = nullptr;
    if (prefab.isScene()) {
        report.problem(builder.fileOf(prefab),
                       "a scene cannot be instantiated as a prefab; load it as a scene");
    } else {
        root = builder.buildDocument(prefab, options.parent);
    }
    // The prefab's own references are resolved by now, so the new name cannot affect them.
    if (root && !options.name.empty()) root->setName(options.name);
    const bool failed = report.problems().size() != before;
    // Queued for destruction before the batch closes, so nothing of a broken instance awakens.
    if (failed && root) engine_.destroy(*root);
    engine_.endBatch();
    return failed ? nullptr : root;
}

// Gives true for a scene without objects, since only a new problem counts as failure.
bool PrefabInstantiator::buildScene(const Prefab& scene, ContentReport& report) {
    const std::size_t before = report.problems().size();
    Builder builder(engine_, assets_, registry_, layers_, report);
    engine_.beginBatch();
    std::vector<SceneObject*> roots;
    // The returned first root is not needed, as `roots` receives each one that was built.
    builder.buildDocument(scene, nullptr, &roots);
    const bool failed = report.problems().size() != before;
    if (failed) {
        // One bad node rejects the whole scene, so the sound roots are destroyed along with the
        // rest, still inside the batch.
        for (SceneObject* root : roots)
            engine_.destroy(*root);
    }
    engine_.endBatch();
    return !failed;
}

} // namespace wm
