#pragma once
/// Sdf: shapes as signed distance functions (negative inside, in pixels), the vocabulary the
/// interface art is drawn in. Distances let every shape get the same anti-aliased edge and the
/// same outline width whatever its form.

#include "platform/math/Math.h"

#include <functional>
#include <vector>

namespace wendmoor::uiart {

using wm::Vec2;
using Sdf = std::function<float(Vec2)>;

Sdf circle(Vec2 centre, float radius);
/// A box by centre and half size, corners rounded by `radius`.
Sdf box(Vec2 centre, Vec2 half, float radius = 0);
/// A stroke from a to b with round ends, `radius` half its width.
Sdf capsule(Vec2 a, Vec2 b, float radius);
/// A closed polygon (any winding, may be concave).
Sdf polygon(std::vector<Vec2> points);
/// A circle's rim `width` wide.
Sdf ring(Vec2 centre, float radius, float width);
/// Everything on the side of the line through `point` that `inward` points to.
Sdf halfPlane(Vec2 point, Vec2 inward);

Sdf unite(Sdf a, Sdf b);
/// A union whose seam is rounded over about `k` pixels.
Sdf smoothUnite(Sdf a, Sdf b, float k);
Sdf subtract(Sdf a, Sdf b);
Sdf intersect(Sdf a, Sdf b);
/// Grown by `d` pixels (shrunk when negative).
Sdf grow(Sdf a, float d);
/// Turned by `degrees` (clockwise on the picture, y down) about `centre`.
Sdf rotate(Sdf a, Vec2 centre, float degrees);
/// Moved by `delta`.
Sdf translate(Sdf a, Vec2 delta);
/// Scaled by `k` about `centre`.
Sdf scale(Sdf a, Vec2 centre, float k);

} // namespace wendmoor::uiart
