#pragma once
/// ImageMesh: the geometry of an image's kinds (simple, sliced, filled), as plain functions.

#include "platform/ui/UiRect.h"
#include "platform/ui/VertexHelper.h"

namespace wm {

enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };

/// Where a fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
/// Radial: 0 bottom, 1 right, 2 top, 3 left (the direction from the centre the sweep starts at).
struct FillSpec {
    FillMethod method = FillMethod::Radial360;
    /// Share shown, 0…1.
    float amount = 1;
    int origin = 0;
    /// Radial fills sweep clockwise (otherwise anticlockwise).
    bool clockwise = true;
};

/// `uv` is the sprite's texture rectangle (u0, v0, u1, v1).
void addSimpleMesh(VertexHelper& vh, const UiRect& rect, const Vec4& uv, Color32 color);
/// Nine parts: the corners keep `border` (left, bottom, right, top, in rect units), the edges
/// stretch along one axis, the centre along both; borders wider than the rect shrink to fit.
/// `uvBorder` is the same border as a share of the texture rectangle.
void addSlicedMesh(VertexHelper& vh, const UiRect& rect, const Vec4& uv, const Vec4& border,
                   const Vec4& uvBorder, Color32 color);
/// The part of the rect that `fill` shows; nothing at amount 0.
void addFilledMesh(VertexHelper& vh, const UiRect& rect, const Vec4& uv, const FillSpec& fill, Color32 color);

} // namespace wm
