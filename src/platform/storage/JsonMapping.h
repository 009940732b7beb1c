#pragma once
/// JSON mapping of plain data types: fields by name in declaration order, enumerations as
/// integers, lists as arrays, text-keyed maps as objects, nested mapped types as objects.
/// A mapped type lists its fields once, for both directions:
///
///     struct CharInfo {
///         bool isUnlock = false;
///         std::string id;
///         template <class Self, class V> static void mapFields(Self& self, V& v) {
///             v("isUnlock", self.isUnlock);
///             v("id", self.id);
///         }
///     };
///
/// Reading keeps the current value of every field the document lacks (or holds as null), takes
/// the document's value of every field it has, and ignores keys it does not know. A value of the
/// wrong kind fails the whole read with an error naming its path ("playerInfo.charList[2].id").

#include <cmath>
#include <cstdlib>
#include <fmt/format.h>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace wm::json {

/// A JSON tree that keeps the order of its keys.
using Json = nlohmann::ordered_json;

namespace detail {

struct NameProbe {
    template <class U> void operator()(const char*, U&) {}
};
template <class U> struct IsVector : std::false_type {};
template <class E, class A> struct IsVector<std::vector<E, A>> : std::true_type {};
template <class U> struct IsTextMap : std::false_type {};
template <class E, class C, class A> struct IsTextMap<std::map<std::string, E, C, A>> : std::true_type {};
template <class> inline constexpr bool kUnsupported = false;

} // namespace detail

/// A type with `template <class Self, class V> static void mapFields(Self&, V&)`.
template <class T>
concept Mapped = requires(T& t, detail::NameProbe& probe) {
    T::mapFields(t, probe);
};

template <class U> Json toJsonValue(const U& value);
template <class U> bool fromJsonValue(const Json& in, U& out, const std::string& path, std::string& error);

namespace detail {

/// The value a float has in its shortest text, so 0.1f is written as 0.1 rather than 0.100000001.
inline double shortestDouble(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    return std::strtod(fmt::format("{}", value).c_str(), nullptr);
}

struct Writer {
    Json* out;
    template <class U> void operator()(const char* name, const U& field) {
        (*out)[name] = toJsonValue(field);
    }
};

struct Reader {
    const Json* in;
    const std::string* path;
    std::string* error;
    bool ok = true;
    template <class U> void operator()(const char* name, U& field) {
        if (!ok) return;
        auto it = in->find(name);
        if (it == in->end() || it->is_null()) return;
        ok = fromJsonValue(*it, field, path->empty() ? std::string(name) : *path + "." + name, *error);
    }
};

struct NameCollector {
    std::vector<std::string> names;
    template <class U> void operator()(const char* name, U&) { names.emplace_back(name); }
};

inline bool fail(std::string& error, const std::string& path, std::string_view expected, const Json& got) {
    error = fmt::format("{}: expected {}, found {}", path.empty() ? "(document)" : path, expected,
                        got.type_name());
    return false;
}

template <class I> bool readInteger(const Json& in, I& out, const std::string& path, std::string& error) {
    using Limits = std::numeric_limits<I>;
    if (in.is_number_unsigned()) {
        const auto v = in.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(Limits::max())) return fail(error, path, "a smaller integer", in);
        out = static_cast<I>(v);
        return true;
    }
    if (in.is_number_integer()) {
        const auto v = in.get<std::int64_t>();
        if (v < static_cast<std::int64_t>(Limits::min()) || v > static_cast<std::int64_t>(Limits::max()))
            return fail(error, path, "an integer in range", in);
        out = static_cast<I>(v);
        return true;
    }
    if (in.is_number_float()) {
        const double d = in.get<double>();
        if (d != std::floor(d) || d < static_cast<double>(Limits::min()) ||
            d > static_cast<double>(Limits::max()))
            return fail(error, path, "an integer", in);
        out = static_cast<I>(d);
        return true;
    }
    return fail(error, path, "an integer", in);
}

} // namespace detail

/// One value as JSON.
template <class U> Json toJsonValue(const U& value) {
    if constexpr (std::is_same_v<U, bool>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<U>) {
        return Json(static_cast<std::underlying_type_t<U>>(value));
    } else if constexpr (std::is_integral_v<U>) {
        return Json(value);
    } else if constexpr (std::is_same_v<U, float>) {
        return Json(detail::shortestDouble(value));
    } else if constexpr (std::is_floating_point_v<U>) {
        return Json(static_cast<double>(value));
    } else if constexpr (std::is_same_v<U, std::string>) {
        return Json(value);
    } else if constexpr (detail::IsVector<U>::value) {
        Json array = Json::array();
        for (const auto& e : value)
            array.push_back(toJsonValue(e));
        return array;
    } else if constexpr (detail::IsTextMap<U>::value) {
        Json object = Json::object();
        for (const auto& [key, e] : value)
            object[key] = toJsonValue(e);
        return object;
    } else if constexpr (Mapped<U>) {
        Json object = Json::object();
        detail::Writer writer{&object};
        U::mapFields(value, writer);
        return object;
    } else {
        static_assert(detail::kUnsupported<U>, "type cannot be mapped to JSON");
    }
}

/// Reads one value; false with `error` naming `path` when the JSON holds the wrong kind.
template <class U> bool fromJsonValue(const Json& in, U& out, const std::string& path, std::string& error) {
    if constexpr (std::is_same_v<U, bool>) {
        if (!in.is_boolean()) return detail::fail(error, path, "true or false", in);
        out = in.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<U>) {
        std::underlying_type_t<U> raw{};
        if (!detail::readInteger(in, raw, path, error)) return false;
        out = static_cast<U>(raw);
        return true;
    } else if constexpr (std::is_integral_v<U>) {
        return detail::readInteger(in, out, path, error);
    } else if constexpr (std::is_floating_point_v<U>) {
        if (!in.is_number()) return detail::fail(error, path, "a number", in);
        out = static_cast<U>(in.get<double>());
        return true;
    } else if constexpr (std::is_same_v<U, std::string>) {
        if (!in.is_string()) return detail::fail(error, path, "a text", in);
        out = in.get<std::string>();
        return true;
    } else if constexpr (detail::IsVector<U>::value) {
        if (!in.is_array()) return detail::fail(error, path, "an array", in);
        U list;
        for (std::size_t i = 0; i < in.size(); ++i) {
            typename U::value_type e{};
            if (!fromJsonValue(in[i], e, fmt::format("{}[{}]", path, i), error)) return false;
            list.push_back(std::move(e));
        }
        out = std::move(list);
        return true;
    } else if constexpr (detail::IsTextMap<U>::value) {
        if (!in.is_object()) return detail::fail(error, path, "an object", in);
        U map;
        for (const auto& [key, value] : in.items()) {
            typename U::mapped_type e{};
            if (!fromJsonValue(value, e, path + "." + key, error)) return false;
            map[key] = std::move(e);
        }
        out = std::move(map);
        return true;
    } else if constexpr (Mapped<U>) {
        if (!in.is_object()) return detail::fail(error, path, "an object", in);
        detail::Reader reader{&in, &path, &error};
        U::mapFields(out, reader);
        return reader.ok;
    } else {
        static_assert(detail::kUnsupported<U>, "type cannot be mapped from JSON");
    }
}

/// A mapped value as a JSON object.
template <Mapped T> Json toJson(const T& value) {
    return toJsonValue(value);
}

/// The compact JSON text of a mapped value (what the saved files hold).
template <Mapped T> std::string toJsonText(const T& value) {
    return toJson(value).dump(-1, ' ', false, Json::error_handler_t::replace);
}

/// Reads a JSON object onto `out`. On failure `out` is unchanged and `error` says why.
template <Mapped T> bool fromJson(const Json& in, T& out, std::string& error) {
    T copy = out;
    if (!fromJsonValue(in, copy, std::string(), error)) return false;
    out = std::move(copy);
    return true;
}

/// Parses `text` and reads it onto `out`. Empty text, text that is no JSON and JSON that is no
/// object of the right shape all fail, leaving `out` unchanged.
template <Mapped T> bool fromJsonText(std::string_view text, T& out, std::string& error) {
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = text.find_first_not_of(" \t\r\n") == std::string_view::npos ? "empty text" : "not JSON";
        return false;
    }
    return fromJson(doc, out, error);
}

/// The keys of `in` that name no field of T (typing mistakes in authored documents).
template <Mapped T> std::vector<std::string> unknownFields(const Json& in) {
    std::vector<std::string> unknown;
    if (!in.is_object()) return unknown;
    T probe{};
    detail::NameCollector names;
    T::mapFields(probe, names);
    for (const auto& [key, value] : in.items()) {
        bool known = false;
        for (const std::string& n : names.names)
            known = known || n == key;
        if (!known) unknown.push_back(key);
    }
    return unknown;
}

} // namespace wm::json
