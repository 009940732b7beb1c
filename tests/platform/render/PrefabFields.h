#pragma once
/// Applies one component's JSON fields through the registry, the way a prefab loader does:
/// object paths resolve against a root once every field was read.

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"

#include <functional>
#include <string>
#include <vector>

namespace wm::test {

class PrefabFields : public FieldContext {
public:
    explicit PrefabFields(SceneObject& root) : root_(&root) {}

    void deferObject(std::string path, std::function<void(SceneObject*)> assign) override {
        deferred_.emplace_back(std::move(path), std::move(assign));
    }
    bool checkAssetKey(const std::string&, std::string&) override { return true; }

    /// Adds component `type` to `object` and reads `fields`; the first error as
    /// "field: message", empty when all went well. The object is switched off while the fields
    /// are read so that the component wakes with them set, as in a prefab.
    std::string add(const ComponentRegistry& registry, const std::string& type, SceneObject& object,
                    const nlohmann::json& fields, Component** added = nullptr) {
        const ComponentTypeInfo* info = registry.find(type);
        if (!info) return "unknown type " + type;
        const bool wasActive = object.activeSelf();
        object.setActive(false);
        Component& c = info->add(object);
        if (added) *added = &c;
        std::string failure;
        for (const auto& [name, value] : fields.items()) {
            const FieldInfo* field = info->field(name);
            std::string error;
            if (!field) {
                failure = name + ": unknown field";
                break;
            }
            if (!field->read(c, value, *this, error)) {
                failure = name + ": " + error;
                break;
            }
        }
        for (auto& [path, assign] : deferred_) {
            Transform* t = path.empty() ? &root_->transform() : root_->transform().find(path);
            assign(t ? &t->object() : nullptr);
        }
        deferred_.clear();
        object.setActive(wasActive);
        return failure;
    }

private:
    SceneObject* root_;
    std::vector<std::pair<std::string, std::function<void(SceneObject*)>>> deferred_;
};

} // namespace wm::test
