/*
 * Reads numbers and colours from JSON for the component fields and keeps the table of component
 * types by name. The readers report a bad value by returning false with a message, and the field
 * codecs pass that result on to their caller. Single numbers and colours are written out only once
 * every check has passed. The registry part finds types by a linear search and creates an entry
 * the first time a name is registered.
 */
#include "platform/scene/ComponentRegistry.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fmt/format.h>
#include <limits>

namespace wm {

bool detail::readWhole(const nlohmann::json& j, long double lo, long double hi, long double& out,
                       std::string& error) {
    if (!j.is_number()) {
        error = "expected an integer";
        return false;
    }
    // Unsigned is tested first because is_number_integer is true for unsigned values as well:
    // 18446744073709551615 read as a signed 64-bit number would turn into -1.
    long double v = j.is_number_unsigned()  ? static_cast<long double>(j.get<std::uint64_t>())
                    : j.is_number_integer() ? static_cast<long double>(j.get<std::int64_t>())
                                            : static_cast<long double>(j.get<double>());
    // 3.0 passes and 3.7 does not. Infinity equals its own floor, so it needs the separate finite
    // test.
    if (j.is_number_float() && (!std::isfinite(v) || v != std::floor(v))) {
        error = fmt::format("expected an integer, found {}", j.dump());
        return false;
    }
    if (v < lo || v > hi) {
        error = fmt::format("{} is out of range ({} to {})", j.dump(), lo, hi);
        return false;
    }
    out = v;
    return true;
}

bool detail::readFinite(const nlohmann::json& j, double& out, std::string& error) {
    if (!j.is_number()) {
        error = "expected a number";
        return false;
    }
    const double v = j.get<double>();
    // 1e39 is a finite double but lies above the float maximum of about 3.4e38, so it is refused
    // before a caller narrows it.
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) {
        error = fmt::format("{} is out of range", j.dump());
        return false;
    }
    out = v;
    return true;
}

// `out` must have room for `count` floats. They are written one by one, so a failure at item 1
// leaves item 0 already changed.
bool detail::readFloats(const nlohmann::json& j, float* out, int count, std::string& error) {
    if (!j.is_array() || static_cast<int>(j.size()) != count) {
        error = "expected a list of " + std::to_string(count) + " numbers";
        return false;
    }
    for (int i = 0; i < count; ++i) {
        double v = 0;
        if (!readFinite(j[static_cast<std::size_t>(i)], v, error)) {
            error = "expected a list of " + std::to_string(count) + " numbers (" + error + ")";
            return false;
        }
        out[i] = static_cast<float>(v);
    }
    return true;
}

bool FieldCodec<Color>::read(const nlohmann::json& j, Color& out, FieldContext&, std::string& error) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        // The length is checked first because sscanf ignores text after the last match: "#FF00001"
        // would otherwise pass as six digits. "#FF8000" reads as 255, 128, 0 with alpha left at
        // 255, giving about (1, 0.5, 0, 1).
        const bool ok = (s.size() == 7 && std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3) ||
                        (s.size() == 9 && std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4);
        if (!ok) {
            error = "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"";
            return false;
        }
        out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return true;
    }
    // A list of three numbers leaves the alpha at 1.
    float v[4] = {1, 1, 1, 1};
    if (j.is_array() && j.size() == 3) {
        if (!detail::readFloats(j, v, 3, error)) return false;
    } else if (!detail::readFloats(j, v, 4, error)) {
        error = "expected a colour [r, g, b, a] or \"#RRGGBB\"";
        return false;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

// Entries are held by unique_ptr, so their addresses survive growth of the list;
// ComponentTypeBuilder relies on this, as it keeps a pointer to its entry. Registering a name
// again reuses the same entry, and add then clears its fields, which ends the life of any
// FieldInfo pointer taken before.
ComponentTypeInfo& ComponentRegistry::slot(const std::string& name) {
    for (auto& t : types_) {
        if (t->name == name) return *t;
    }
    types_.push_back(std::make_unique<ComponentTypeInfo>());
    types_.back()->name = name;
    return *types_.back();
}

const ComponentTypeInfo* ComponentRegistry::find(std::string_view name) const {
    for (const auto& t : types_) {
        if (t->name == name) return t.get();
    }
    return nullptr;
}

// Names come in order of first registration; registering one again does not move it.
std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& t : types_)
        out.push_back(t->name);
    return out;
}

ComponentRegistry& ComponentRegistry::global() {
    // Created empty on the first call and shared from then on.
    static ComponentRegistry registry;
    return registry;
}

} // namespace wm
