#pragma once
/// ComponentRegistry: component types by name with their fields, shared by the prefab loader
/// and the content validator. Types register explicitly (no static self-registration):
///
///     registry.add<BoxCollider>("BoxCollider")
///         .field("center", &BoxCollider::center)
///         .field("size", &BoxCollider::size);
///
/// Field values come from JSON. Numbers, texts, booleans and enumerations (as integers) map
/// directly; vectors are arrays [x, y, z]; rotations are Euler degrees [x, y, z]; colours are
/// [r, g, b, a] or "#RRGGBB(AA)"; object and component references are paths inside the
/// prefab ("" is the prefab's root, "Body/Hand" a descendant); AssetKey fields name a catalog key.

#include "platform/math/Math.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace wm {

/// A key of the asset catalog, stored in a component field.
struct AssetKey {
    std::string key;
    bool empty() const { return key.empty(); }
    friend bool operator==(const AssetKey&, const AssetKey&) = default;
};

/// What the prefab loader offers a field while it reads one component.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    /// Resolves `path` inside the prefab once the whole tree exists and passes the object
    /// (nullptr when the path names nothing: the loader reports that as an error).
    virtual void deferObject(std::string path, std::function<void(SceneObject*)> assign) = 0;
    /// Checks that an asset key exists; false with a message when it does not.
    virtual bool checkAssetKey(const std::string& key, std::string& error) = 0;
};

/// Reads a T from JSON. Specialised below for every supported field type.
template <class T, class Enable = void> struct FieldCodec;

namespace detail {
/// A whole number within [lo, hi] (an integer, or a number with no fraction); false with a message.
bool readWhole(const nlohmann::json& j, long double lo, long double hi, long double& out, std::string& error);
/// A finite number within the range of a float; false with a message.
bool readFinite(const nlohmann::json& j, double& out, std::string& error);
} // namespace detail

/// Integers take whole numbers within their type only: 3.7 or a 20-digit number is an error, never
/// cut or wrapped. Floating-point fields take finite numbers within the range of a float.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static bool read(const nlohmann::json& j, T& out, FieldContext&, std::string& error) {
        if constexpr (std::is_integral_v<T>) {
            long double v = 0;
            if (!detail::readWhole(j, static_cast<long double>(std::numeric_limits<T>::min()),
                                   static_cast<long double>(std::numeric_limits<T>::max()), v, error))
                return false;
            out = static_cast<T>(v);
        } else {
            double v = 0;
            if (!detail::readFinite(j, v, error)) return false;
            out = static_cast<T>(v);
        }
        return true;
    }
};

template <> struct FieldCodec<bool> {
    static bool read(const nlohmann::json& j, bool& out, FieldContext&, std::string& error) {
        if (!j.is_boolean()) {
            error = "expected true or false";
            return false;
        }
        out = j.get<bool>();
        return true;
    }
};

template <class T> struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static bool read(const nlohmann::json& j, T& out, FieldContext&, std::string& error) {
        using U = std::underlying_type_t<T>;
        long double v = 0;
        if (!j.is_number_integer() ||
            !detail::readWhole(j, static_cast<long double>(std::numeric_limits<U>::min()),
                               static_cast<long double>(std::numeric_limits<U>::max()), v, error)) {
            error = "expected an integer (enumerations are stored as integers)";
            return false;
        }
        out = static_cast<T>(static_cast<U>(v));
        return true;
    }
};

template <> struct FieldCodec<std::string> {
    static bool read(const nlohmann::json& j, std::string& out, FieldContext&, std::string& error) {
        if (!j.is_string()) {
            error = "expected a text";
            return false;
        }
        out = j.get<std::string>();
        return true;
    }
};

namespace detail {
bool readFloats(const nlohmann::json& j, float* out, int count, std::string& error);
}

template <> struct FieldCodec<Vec2> {
    static bool read(const nlohmann::json& j, Vec2& out, FieldContext&, std::string& e) {
        return detail::readFloats(j, &out.x, 2, e);
    }
};
template <> struct FieldCodec<Vec3> {
    static bool read(const nlohmann::json& j, Vec3& out, FieldContext&, std::string& e) {
        return detail::readFloats(j, &out.x, 3, e);
    }
};
template <> struct FieldCodec<Vec4> {
    static bool read(const nlohmann::json& j, Vec4& out, FieldContext&, std::string& e) {
        return detail::readFloats(j, &out.x, 4, e);
    }
};
template <> struct FieldCodec<Quat> {
    static bool read(const nlohmann::json& j, Quat& out, FieldContext&, std::string& e) {
        Vec3 euler;
        if (!detail::readFloats(j, &euler.x, 3, e)) return false;
        out = eulerToQuat(euler);
        return true;
    }
};
template <> struct FieldCodec<Color> {
    static bool read(const nlohmann::json& j, Color& out, FieldContext&, std::string& error);
};

template <> struct FieldCodec<AssetKey> {
    static bool read(const nlohmann::json& j, AssetKey& out, FieldContext& ctx, std::string& error) {
        if (!j.is_string()) {
            error = "expected an asset key";
            return false;
        }
        out.key = j.get<std::string>();
        return out.key.empty() || ctx.checkAssetKey(out.key, error);
    }
};

template <> struct FieldCodec<Ref<SceneObject>> {
    static bool read(const nlohmann::json& j, Ref<SceneObject>& out, FieldContext& ctx, std::string& error) {
        if (j.is_null()) return true;
        if (!j.is_string()) {
            error = "expected an object path";
            return false;
        }
        ctx.deferObject(j.get<std::string>(), [&out](SceneObject* o) { out = Ref<SceneObject>(o); });
        return true;
    }
};

/// A component reference: a path; the first component of type T on that object.
template <class T> struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static bool read(const nlohmann::json& j, Ref<T>& out, FieldContext& ctx, std::string& error) {
        if (j.is_null()) return true;
        if (!j.is_string()) {
            error = "expected an object path";
            return false;
        }
        ctx.deferObject(j.get<std::string>(),
                        [&out](SceneObject* o) { out = Ref<T>(o ? o->getComponent<T>() : nullptr); });
        return true;
    }
};

template <class T> struct FieldCodec<std::vector<T>> {
    static bool read(const nlohmann::json& j, std::vector<T>& out, FieldContext& ctx, std::string& error) {
        if (!j.is_array()) {
            error = "expected a list";
            return false;
        }
        // Sized first: deferred references keep pointers to the elements.
        out.clear();
        out.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!FieldCodec<T>::read(j[i], out[i], ctx, error)) {
                error = "item " + std::to_string(i) + ": " + error;
                return false;
            }
        }
        return true;
    }
};

/// Reads one field of one component from JSON; false with a message on a bad value.
using FieldReader = std::function<bool(Component&, const nlohmann::json&, FieldContext&, std::string& error)>;

struct FieldInfo {
    std::string name;
    FieldReader read;
};

struct ComponentTypeInfo {
    std::string name;
    std::function<Component&(SceneObject&)> add;
    std::vector<FieldInfo> fields;

    const FieldInfo* field(std::string_view fieldName) const {
        for (const FieldInfo& f : fields) {
            if (f.name == fieldName) return &f;
        }
        return nullptr;
    }
};

template <class T> class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentTypeInfo& info) : info_(&info) {}

    /// A public data member read straight from JSON.
    template <class V> ComponentTypeBuilder& field(std::string name, V T::*member) {
        info_->fields.push_back({std::move(name), [member](Component& c, const nlohmann::json& j,
                                                           FieldContext& ctx, std::string& error) {
                                     return FieldCodec<V>::read(j, static_cast<T&>(c).*member, ctx, error);
                                 }});
        return *this;
    }
    /// A value passed to a setter (for fields that need work when set).
    template <class V> ComponentTypeBuilder& property(std::string name, std::function<void(T&, V)> setter) {
        info_->fields.push_back({std::move(name), [setter](Component& c, const nlohmann::json& j,
                                                           FieldContext& ctx, std::string& error) {
                                     V value{};
                                     if (!FieldCodec<V>::read(j, value, ctx, error)) return false;
                                     setter(static_cast<T&>(c), std::move(value));
                                     return true;
                                 }});
        return *this;
    }

private:
    ComponentTypeInfo* info_;
};

class ComponentRegistry {
public:
    /// Registers (or re-registers) a type under `name`.
    template <class T> ComponentTypeBuilder<T> add(std::string name) {
        ComponentTypeInfo& info = slot(name);
        info.add = [](SceneObject& o) -> Component& { return o.addComponent<T>(); };
        info.fields.clear();
        return ComponentTypeBuilder<T>(info);
    }
    const ComponentTypeInfo* find(std::string_view name) const;
    std::vector<std::string> names() const;

    /// The registry the game's content uses.
    static ComponentRegistry& global();

private:
    ComponentTypeInfo& slot(const std::string& name);
    std::vector<std::unique_ptr<ComponentTypeInfo>> types_;
};

} // namespace wm
