#pragma once
/// Registration of the spline components for prefabs.

namespace wm {

class ComponentRegistry;

/// Registers SplineComputer ("points": local [x, y, z] list), SplineFollower (its fields by
/// name: "spline", "follow", "followSpeed", "direction" 1 or −1, "wrap", "startPercent",
/// "motionOffset", "rotationOffset", "applyRotation") and RoadMesh ("spline", "width",
/// "widthSegments", "step", "uvLength").
void registerSplineComponents(ComponentRegistry& registry);

} // namespace wm
