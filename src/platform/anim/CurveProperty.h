#pragma once
/// CurveProperty: which part of a transform's local pose an animation curve drives.

#include <optional>
#include <string_view>

namespace wm {

enum class CurveProperty {
    /// Local position in metres, keys of three numbers.
    LocalPosition,
    /// Local rotation as Euler degrees (z, then x, then y), keys of three numbers, interpolated
    /// per angle so a key pair of 0 and 360 turns a full circle.
    LocalEulerAngles,
    /// Local rotation as a quaternion, keys of four numbers [x, y, z, w], interpolated along the
    /// shorter arc.
    LocalRotation,
    /// Local scale, keys of three numbers.
    LocalScale,
};

/// The name content files use for a property ("localPosition", …).
constexpr std::string_view curvePropertyName(CurveProperty p) {
    switch (p) {
    case CurveProperty::LocalPosition:
        return "localPosition";
    case CurveProperty::LocalEulerAngles:
        return "localEulerAngles";
    case CurveProperty::LocalRotation:
        return "localRotation";
    case CurveProperty::LocalScale:
        return "localScale";
    }
    return "";
}

/// The property a content name stands for, or nothing for an unknown name.
constexpr std::optional<CurveProperty> parseCurveProperty(std::string_view name) {
    for (CurveProperty p : {CurveProperty::LocalPosition, CurveProperty::LocalEulerAngles,
                            CurveProperty::LocalRotation, CurveProperty::LocalScale}) {
        if (curvePropertyName(p) == name) return p;
    }
    return std::nullopt;
}

/// Whether the property is a rotation (both forms drive the same part of the pose).
constexpr bool isRotation(CurveProperty p) {
    return p == CurveProperty::LocalEulerAngles || p == CurveProperty::LocalRotation;
}

} // namespace wm
