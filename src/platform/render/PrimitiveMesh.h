#pragma once
/// PrimitiveMesh: the built-in meshes (box, sphere, capsule, cylinder, quad, plane).

#include "platform/render/Mesh.h"

#include <memory>
#include <string_view>

namespace wm {

/// The built-in shapes, by the integer a prefab stores.
enum class PrimitiveType {
    None = 0,
    /// 1 × 1 × 1, centred.
    Box = 1,
    /// Diameter 1, centred.
    Sphere = 2,
    /// Height 2 along y, radius 0.5, centred.
    Capsule = 3,
    /// Height 2 along y, radius 0.5, centred, with flat caps.
    Cylinder = 4,
    /// 1 × 1 in the xy plane, facing −z (towards a camera looking along +z).
    Quad = 5,
    /// 10 × 10 in the xz plane, facing up, 10 × 10 cells.
    Plane = 6,
};

/// Builders of the shapes with their own sizes; each returns a complete mesh (normals unit,
/// uvs 0…1, bounds set).
namespace primitives {
Mesh box(const Vec3& size = Vec3(1));
/// `segments` around, `rings` from pole to pole.
Mesh sphere(float radius = 0.5f, int segments = 24, int rings = 16);
/// Total height (caps included) along y; `rings` per cap.
Mesh capsule(float radius = 0.5f, float height = 2, int segments = 24, int rings = 8);
Mesh cylinder(float radius = 0.5f, float height = 2, int segments = 24);
Mesh quad(const Vec2& size = Vec2(1));
Mesh plane(const Vec2& size = Vec2(10), int cells = 10);
} // namespace primitives

/// The shared built-in mesh of a type (built once); nullptr for None or an unknown value.
std::shared_ptr<const Mesh> primitiveMesh(PrimitiveType type);
/// The shared sphere or capsule with fewer triangles, for drawing it small or far away: detail
/// 1 has half the segments of primitiveMesh(type), kCoarsestDetail a third; 0 (or below) and
/// every other type give primitiveMesh(type) itself.
inline constexpr int kCoarsestDetail = 2;
std::shared_ptr<const Mesh> coarserPrimitiveMesh(PrimitiveType type, int detail);
/// The type's name ("Box", …), or "None".
std::string_view primitiveName(PrimitiveType type);

} // namespace wm
