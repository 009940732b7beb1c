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
///
/// A lenient read (saved records: given a ReadIssues) never fails on a field: a value of the
/// wrong kind leaves the field as it was, an integer beyond its type is clamped, an unknown key
/// is dropped, and each of these is one line of the issues naming the path.
///
/// Documents are read from a JSON tree whose objects are sorted maps, so reading costs the same
/// whatever the order of the keys; written documents keep the fields' declaration order.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fmt/format.h>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace wm::json {

/// A JSON tree that keeps the order of its keys: what documents are written from.
using Json = nlohmann::ordered_json;
/// A JSON tree of sorted objects: what documents are read into (lookups and inserts by key stay
/// logarithmic, so a document of many keys reads in time proportional to its size).
using Tree = nlohmann::json;

/// Any nlohmann JSON tree.
template <class J>
concept JsonTree = nlohmann::detail::is_basic_json<J>::value;

/// What a lenient read did not take as it stood, one line per place ("playerInfo.curLv: …").
struct ReadIssues {
    std::vector<std::string> lines;
    /// The document, or an object field directly in it, holds the wrong kind or has keys none
    /// of which is known: the text is not recognisably this record at all.
    bool unrecognised = false;
    void add(std::string line) { lines.push_back(std::move(line)); }
};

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

/// How one read goes: strict (issues null: the first bad value fails it, `error` says why) or
/// lenient (every bad value is an issue line and the read goes on).
struct ReadContext {
    std::string* error;
    ReadIssues* issues = nullptr;
    /// Nesting of mapped objects: 0 the document, 1 an object field in it.
    int depth = 0;
};

template <class U> Json toJsonValue(const U& value);
template <JsonTree J, class U>
bool fromJsonValue(const J& in, U& out, const std::string& path, ReadContext& ctx);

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

inline std::string joinPath(const std::string& path, std::string_view name) {
    return path.empty() ? std::string(name) : fmt::format("{}.{}", path, name);
}

template <JsonTree J> struct Reader {
    const J* in;
    const std::string* path;
    ReadContext* ctx;
    bool ok = true;
    int known = 0;
    template <class U> void operator()(const char* name, U& field) {
        if (!ok) return;
        auto it = in->find(name);
        if (it == in->end()) return;
        ++known;
        if (it->is_null()) return;
        ReadContext inner{ctx->error, ctx->issues, ctx->depth + 1};
        ok = fromJsonValue(*it, field, joinPath(*path, name), inner) || ctx->issues;
    }
};

struct NameCollector {
    std::vector<std::string> names;
    template <class U> void operator()(const char* name, U&) { names.emplace_back(name); }
};

template <JsonTree J>
bool fail(ReadContext& ctx, const std::string& path, std::string_view expected, const J& got) {
    const std::string where = path.empty() ? "(document)" : path;
    if (ctx.issues) {
        ctx.issues->add(
            fmt::format("{}: expected {}, found {}; left as it was", where, expected, got.type_name()));
    }
    *ctx.error = fmt::format("{}: expected {}, found {}", where, expected, got.type_name());
    return false;
}

template <class I, JsonTree J>
bool readInteger(const J& in, I& out, const std::string& path, ReadContext& ctx) {
    using Limits = std::numeric_limits<I>;
    if (!in.is_number()) return fail(ctx, path, "an integer", in);
    if (in.is_number_float()) {
        const double d = in.template get<double>();
        if (d != std::floor(d)) return fail(ctx, path, "an integer", in);
    }
    // Whole numbers beyond the type: strict reads fail, lenient ones clamp (and say so).
    long double v = in.is_number_unsigned()  ? static_cast<long double>(in.template get<std::uint64_t>())
                    : in.is_number_integer() ? static_cast<long double>(in.template get<std::int64_t>())
                                             : static_cast<long double>(in.template get<double>());
    const auto lo = static_cast<long double>(Limits::min());
    const auto hi = static_cast<long double>(Limits::max());
    if (v < lo || v > hi) {
        if (!ctx.issues) return fail(ctx, path, "an integer in range", in);
        const I clamped = v < lo ? Limits::min() : Limits::max();
        ctx.issues->add(fmt::format("{}: {} is beyond an integer; clamped to {}", path, in.dump(), clamped));
        out = clamped;
        return true;
    }
    out = static_cast<I>(v);
    return true;
}

template <class F, JsonTree J>
bool readFloat(const J& in, F& out, const std::string& path, ReadContext& ctx) {
    if (!in.is_number()) return fail(ctx, path, "a number", in);
    const double d = in.template get<double>();
    constexpr double kMax = static_cast<double>(std::numeric_limits<F>::max());
    if (std::isfinite(d) && std::fabs(d) <= kMax) {
        out = static_cast<F>(d);
        return true;
    }
    if (!ctx.issues) return fail(ctx, path, "a number in range", in);
    const F clamped = d < 0 ? std::numeric_limits<F>::lowest() : std::numeric_limits<F>::max();
    ctx.issues->add(fmt::format("{}: {} is beyond a number; clamped to {}", path, in.dump(), clamped));
    out = clamped;
    return true;
}

} // namespace detail

/// One value as JSON.
template <class U> Json toJsonValue(const U& value) {
    // One branch a kind of type: bodies that read alike still build different values.
    if constexpr (std::is_same_v<U, bool>) { // NOLINT(bugprone-branch-clone)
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
        // The map's keys are unique already: append them without the ordered object's search
        // for an existing key, which would make writing a large map quadratic.
        Json object = Json::object();
        auto& entries = object.template get_ref<Json::object_t&>();
        entries.reserve(value.size());
        for (const auto& [key, e] : value)
            entries.emplace_back(key, toJsonValue(e));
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

/// Reads one value. Strict: false with `ctx.error` naming `path` when the JSON holds the wrong
/// kind. Lenient: see the file comment; false only says that `out` was left as it was.
template <JsonTree J, class U>
bool fromJsonValue(const J& in, U& out, const std::string& path, ReadContext& ctx) {
    if constexpr (std::is_same_v<U, bool>) {
        if (!in.is_boolean()) return detail::fail(ctx, path, "true or false", in);
        out = in.template get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<U>) {
        std::underlying_type_t<U> raw{};
        if (!detail::readInteger(in, raw, path, ctx)) return false;
        out = static_cast<U>(raw);
        return true;
    } else if constexpr (std::is_integral_v<U>) {
        return detail::readInteger(in, out, path, ctx);
    } else if constexpr (std::is_floating_point_v<U>) {
        return detail::readFloat(in, out, path, ctx);
    } else if constexpr (std::is_same_v<U, std::string>) {
        if (!in.is_string()) return detail::fail(ctx, path, "a text", in);
        out = in.template get<std::string>();
        return true;
    } else if constexpr (detail::IsVector<U>::value) {
        if (!in.is_array()) return detail::fail(ctx, path, "an array", in);
        U list;
        list.reserve(in.size());
        for (std::size_t i = 0; i < in.size(); ++i) {
            // Lenient: an element that does not read stays at its default, so positions hold.
            typename U::value_type e{};
            if (!fromJsonValue(in[i], e, fmt::format("{}[{}]", path, i), ctx) && !ctx.issues) return false;
            list.push_back(std::move(e));
        }
        out = std::move(list);
        return true;
    } else if constexpr (detail::IsTextMap<U>::value) {
        if (!in.is_object()) return detail::fail(ctx, path, "an object", in);
        U map;
        for (const auto& [key, value] : in.items()) {
            typename U::mapped_type e{};
            if (!fromJsonValue(value, e, detail::joinPath(path, key), ctx)) {
                if (!ctx.issues) return false;
                continue; // lenient: the entry is dropped
            }
            map.emplace_hint(map.end(), key, std::move(e));
        }
        out = std::move(map);
        return true;
    } else if constexpr (Mapped<U>) {
        if (!in.is_object()) {
            if (ctx.issues && ctx.depth <= 1) ctx.issues->unrecognised = true;
            return detail::fail(ctx, path, "an object", in);
        }
        detail::Reader<J> reader{&in, &path, &ctx};
        U::mapFields(out, reader);
        if (ctx.issues) {
            detail::NameCollector names;
            U::mapFields(out, names);
            for (const auto& [key, value] : in.items()) {
                if (std::find(names.names.begin(), names.names.end(), key) == names.names.end())
                    ctx.issues->add(fmt::format("{}: unknown key, dropped", detail::joinPath(path, key)));
            }
            if (reader.known == 0 && !in.empty() && ctx.depth <= 1) {
                ctx.issues->unrecognised = true;
                ctx.issues->add(
                    fmt::format("{}: none of its keys is known", path.empty() ? "(document)" : path));
            }
        }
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
template <Mapped T, JsonTree J> bool fromJson(const J& in, T& out, std::string& error) {
    T copy = out;
    ReadContext ctx{&error};
    if (!fromJsonValue(in, copy, std::string(), ctx)) return false;
    out = std::move(copy);
    return true;
}

/// Parses `text` as one JSON value. Empty text, text that is no JSON, and text with anything but
/// white space after the value fail with `error` set. A leading UTF-8 byte-order mark is skipped.
inline std::optional<Tree> parseText(std::string_view text, std::string& error) {
    // A raw NUL is never part of a JSON text, but the parser stops at one as at the end of the
    // input, which would read a file cut or padded with zeros as complete.
    if (text.find('\0') != std::string_view::npos) {
        error = "holds NUL bytes";
        return std::nullopt;
    }
    Tree doc = Tree::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = text.find_first_not_of(" \t\r\n") == std::string_view::npos ? "empty text" : "not JSON";
        return std::nullopt;
    }
    return doc;
}

/// Parses `text` and reads it onto `out`. Empty text, text that is no JSON and JSON that is no
/// object of the right shape all fail, leaving `out` unchanged.
template <Mapped T> bool fromJsonText(std::string_view text, T& out, std::string& error) {
    const std::optional<Tree> doc = parseText(text, error);
    return doc && fromJson(*doc, out, error);
}

/// Lenient read of a parsed document onto `out` (see the file comment); `issues` lists what was
/// not taken as it stood.
template <Mapped T, JsonTree J> void fromJsonLenient(const J& in, T& out, ReadIssues& issues) {
    std::string error;
    ReadContext ctx{&error, &issues};
    (void)fromJsonValue(in, out, std::string(), ctx);
}

/// The keys of `in` that name no field of T (typing mistakes in authored documents).
template <Mapped T, JsonTree J> std::vector<std::string> unknownFields(const J& in) {
    std::vector<std::string> unknown;
    if (!in.is_object()) return unknown;
    T probe{};
    detail::NameCollector names;
    T::mapFields(probe, names);
    for (const auto& [key, value] : in.items()) {
        if (std::find(names.names.begin(), names.names.end(), key) == names.names.end())
            unknown.push_back(key);
    }
    return unknown;
}

} // namespace wm::json
