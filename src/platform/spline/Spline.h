#pragma once
/// Spline: a smooth curve through authored points, measured by arc length.

#include "platform/math/Math.h"
#include "platform/spline/SplineSample.h"

#include <vector>

namespace wm {

/// A centripetal Catmull-Rom curve through its points (it passes through every point, never
/// loops or cusps between close points). A length table makes it arc-length parametrised:
/// fraction 0.5 is half way along the curve, whatever the spacing of the points.
///
/// The frame at each point keeps `up` (the reference up) as close to vertical as the curve
/// allows, so a road built along it stays level across its width.
class Spline {
public:
    Spline() = default;
    explicit Spline(std::vector<Vec3> points, const Vec3& referenceUp = kUp);

    /// Replaces the points and rebuilds the curve and its length table. Consecutive points
    /// closer than a millimetre count as one.
    void setPoints(std::vector<Vec3> points, const Vec3& referenceUp = kUp);
    /// The points the curve passes through (duplicates removed).
    const std::vector<Vec3>& points() const { return points_; }
    const Vec3& referenceUp() const { return referenceUp_; }

    /// Metres from the first point to the last along the curve.
    float length() const { return length_; }
    /// No points at all: every evaluation gives the origin.
    bool empty() const { return points_.empty(); }

    /// The sample at a share 0…1 of the length (clamped).
    SplineSample evaluate(float fraction) const;
    /// The sample `distance` metres along the curve (clamped to 0…length).
    SplineSample evaluateAtDistance(float distance) const;
    /// The point of the curve closest to `position`.
    SplineSample project(const Vec3& position) const;

    /// Samples every `spacing` metres from the start, plus one at the very end (a single
    /// sample for a curve without length). Appends to `out`.
    void sampleEvery(float spacing, std::vector<SplineSample>& out) const;

    float fractionToDistance(float fraction) const { return clamp01(fraction) * length_; }
    float distanceToFraction(float distance) const;

private:
    /// One piece between two points: p(u) = ((a·u + b)·u + c)·u + d for u in 0…1.
    struct Segment {
        Vec3 a, b, c, d;
    };
    /// A sample of the length table: curve parameter (segment index + u) → distance.
    struct TableEntry {
        float param;
        float distance;
        Vec3 position;
    };

    /// A run of consecutive table entries with the box around their positions: projection
    /// skips every run whose box is farther than the best entry found so far.
    struct TableBlock {
        std::size_t first, end;
        Vec3 min, max;
    };

    void buildSegments();
    void buildTable();
    void buildBlocks();
    Vec3 positionAt(float param) const;
    Vec3 derivativeAt(float param) const;
    float paramAtDistance(float distance) const;
    float distanceAtParam(float param) const;
    float refineClosest(const Vec3& position, float lo, float hi) const;
    SplineSample sampleAt(float param, float distance) const;

    std::vector<Vec3> points_;
    Vec3 referenceUp_ = kUp;
    std::vector<Segment> segments_;
    std::vector<TableEntry> table_;
    std::vector<TableBlock> blocks_;
    float length_ = 0;
};

} // namespace wm
