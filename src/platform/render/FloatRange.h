#pragma once
/// FloatRange: a number drawn between two bounds, as particle settings give them.

#include "platform/random/Random.h"
#include "platform/scene/ComponentRegistry.h"

namespace wm {

/// A value between min and max (equal bounds: a constant). A prefab writes either a number
/// or [min, max].
struct FloatRange {
    float min = 0;
    float max = 0;

    FloatRange() = default;
    FloatRange(float value) : min(value), max(value) {} // NOLINT: a constant is a range
    FloatRange(float lo, float hi) : min(lo), max(hi) {}

    float draw(Random& random) const { return min == max ? min : random.range(min, max); }
    friend bool operator==(const FloatRange&, const FloatRange&) = default;
};

template <> struct FieldCodec<FloatRange> {
    static bool read(const nlohmann::json& j, FloatRange& out, FieldContext&, std::string& error) {
        if (j.is_number()) {
            out = FloatRange(j.get<float>());
            return true;
        }
        float v[2];
        if (!detail::readFloats(j, v, 2, error)) {
            error = "expected a number or [min, max]";
            return false;
        }
        out = FloatRange(v[0], v[1]);
        return true;
    }
};

} // namespace wm
