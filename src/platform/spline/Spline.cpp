/*
 * Turns a list of points into cubic segments and answers queries by distance, by share of the
 * length or by nearest position. setPoints filters the points, then builds the segments, a table
 * pairing curve parameter with distance, and boxes around runs of that table. Distance queries
 * look up the parameter in the table and evaluate the cubic there; project goes from a position to
 * a parameter and then to its distance. Both routes end in sampleAt, which adds the frame.
 */
#include "platform/spline/Spline.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace wm {
namespace {

/// Spacing of the length table in metres: fine enough that equal distance steps stay equal
/// to well under a millimetre on road-sized curves.
constexpr float kTableStep = 0.05f;
// Short segments can still bend, so they get at least this many steps: a 0.1 m chord would need
// only 2 by spacing but gets 8.
constexpr int kMinStepsPerSegment = 8;
// Bounds the table for very long segments; past a chord of 8192 × 0.05 = 409.6 m the entries lie
// farther apart than kTableStep.
constexpr int kMaxStepsPerSegment = 8192;
constexpr float kDuplicateDistance = 1e-3f;
constexpr std::size_t kBlockEntries = 32;

/// Squared distance from a point to a box (0 inside).
float squaredDistanceToBox(const Vec3& p, const Vec3& min, const Vec3& max) {
    // On each axis at most one difference is positive, and only when the point lies outside the
    // box there; the zero floor drops the axes where it is inside.
    const Vec3 d = glm::max(glm::max(min - p, p - max), Vec3(0));
    return glm::dot(d, d);
}

/// Knot spacing of the centripetal parametrisation: the square root of the chord.
float knotSpacing(const Vec3& a, const Vec3& b) {
    // The floor keeps the divisions in buildSegments away from zero.
    return std::max(std::sqrt(glm::length(b - a)), 1e-4f);
}

/// Right and up of a frame whose forward is `forward`, with up as close to `referenceUp` as possible.
void frameFor(const Vec3& forward, const Vec3& referenceUp, Vec3& up, Vec3& right) {
    // Removes the part of the reference up that lies along `forward`, leaving the perpendicular
    // rest. This expects a unit `forward`.
    Vec3 u = referenceUp - forward * glm::dot(forward, referenceUp);
    if (glm::length(u) < 1e-4f) {
        // Running straight along the reference up: any perpendicular will do, chosen stably.
        const Vec3 alt = std::fabs(forward.z) < 0.9f ? kForward : kRight;
        u = alt - forward * glm::dot(forward, alt);
    }
    up = glm::normalize(u);
    // Both inputs are unit length and perpendicular, so the product needs no normalizing.
    right = glm::cross(up, forward);
}

} // namespace

Spline::Spline(std::vector<Vec3> points, const Vec3& referenceUp) {
    setPoints(std::move(points), referenceUp);
}

// The three builds must run in this order: the table evaluates the segments, and the blocks box
// the table's entries.
void Spline::setPoints(std::vector<Vec3> points, const Vec3& referenceUp) {
    points_.clear();
    for (const Vec3& p : points) {
        // Compares with the last point kept, not the last one given, so slow creep still
        // registers: of points at 0, 0.6 and 1.2 mm the second is dropped and the third kept. A
        // closing point equal to the first one survives, as the two are not neighbours.
        if (points_.empty() || glm::length(p - points_.back()) >= kDuplicateDistance) points_.push_back(p);
    }
    referenceUp_ = glm::length(referenceUp) > kEpsilon ? glm::normalize(referenceUp) : kUp;
    buildSegments();
    buildTable();
    buildBlocks();
}

// Makes n - 1 segments from n points, and none from fewer than two; the evaluators handle that
// case themselves.
void Spline::buildSegments() {
    segments_.clear();
    const int n = static_cast<int>(points_.size());
    if (n < 2) return;
    // The ends continue straight past the first and last points (mirrored neighbours).
    auto point = [&](int i) -> Vec3 {
        // Points at x = 2 and x = 5 put the mirrored neighbour at 2·2 - 5 = -1, the same chord
        // length before the start as after it.
        if (i < 0) return 2.0f * points_[0] - points_[1];
        if (i >= n) return 2.0f * points_[n - 1] - points_[n - 2];
        return points_[static_cast<std::size_t>(i)];
    };
    segments_.reserve(static_cast<std::size_t>(n - 1));
    for (int i = 0; i + 1 < n; ++i) {
        const Vec3 p0 = point(i - 1), p1 = point(i), p2 = point(i + 1), p3 = point(i + 2);
        const float t01 = knotSpacing(p0, p1), t12 = knotSpacing(p1, p2), t23 = knotSpacing(p2, p3);
        // Tangents of the non-uniform Catmull-Rom segment, scaled to the unit parameter interval.
        const Vec3 m1 = t12 * ((p1 - p0) / t01 - (p2 - p0) / (t01 + t12) + (p2 - p1) / t12);
        // With equal knot spacings these reduce to the usual half differences, m1 = (p2 - p0) / 2
        // and m2 = (p3 - p1) / 2. Scaling by t12 means neighbouring segments agree on the
        // direction at their shared point but not on the speed, which is why distances have to
        // come from the table.
        const Vec3 m2 = t12 * ((p2 - p1) / t12 - (p3 - p1) / (t12 + t23) + (p3 - p2) / t23);
        // The cubic Hermite segment in power form.
        segments_.push_back(
            {2.0f * p1 - 2.0f * p2 + m1 + m2, -3.0f * p1 + 3.0f * p2 - 2.0f * m1 - m2, m1, p1});
    }
}

// Sums straight chords between successive samples, so `length_` always equals the distance of the
// last entry. A single point leaves one entry and length 0, which is why lookups test for at least
// two entries.
void Spline::buildTable() {
    table_.clear();
    length_ = 0;
    if (points_.empty()) return;
    table_.push_back({0, 0, points_[0]});
    for (std::size_t s = 0; s < segments_.size(); ++s) {
        const float chord = glm::length(points_[s + 1] - points_[s]);
        const int steps = std::clamp(static_cast<int>(std::ceil(chord / kTableStep)), kMinStepsPerSegment,
                                     kMaxStepsPerSegment);
        Vec3 previous = table_.back().position;
        // Starts at 1 because the previous segment's last entry, or the very first one, already
        // stands at this segment's start.
        for (int k = 1; k <= steps; ++k) {
            // The whole part names the segment and the rest is u: step 4 of 8 in segment 2 gives
            // 2.5.
            const float param = static_cast<float>(s) + static_cast<float>(k) / static_cast<float>(steps);
            const Vec3 p = positionAt(param);
            length_ += glm::length(p - previous);
            table_.push_back({param, length_, p});
            previous = p;
        }
    }
}

void Spline::buildBlocks() {
    blocks_.clear();
    for (std::size_t first = 0; first < table_.size(); first += kBlockEntries) {
        // `end` is exclusive and the last run may be short: 70 entries make [0,32), [32,64) and
        // [64,70). The box starts at the run's first position and grows from there.
        TableBlock b{first, std::min(first + kBlockEntries, table_.size()), table_[first].position,
                     table_[first].position};
        for (std::size_t i = b.first; i < b.end; ++i) {
            b.min = glm::min(b.min, table_[i].position);
            b.max = glm::max(b.max, table_[i].position);
        }
        blocks_.push_back(b);
    }
}

Vec3 Spline::positionAt(float param) const {
    if (segments_.empty()) return points_.empty() ? Vec3(0) : points_[0];
    // The upper limit lets the final parameter resolve: with 3 segments, 3.0 becomes segment 2
    // with u = 1 instead of a segment past the end.
    const std::size_t s = std::min(static_cast<std::size_t>(std::max(param, 0.0f)), segments_.size() - 1);
    const float u = std::clamp(param - static_cast<float>(s), 0.0f, 1.0f);
    const Segment& g = segments_[s];
    return ((g.a * u + g.b) * u + g.c) * u + g.d;
}

Vec3 Spline::derivativeAt(float param) const {
    if (segments_.empty()) return kForward;
    const std::size_t s = std::min(static_cast<std::size_t>(std::max(param, 0.0f)), segments_.size() - 1);
    const float u = std::clamp(param - static_cast<float>(s), 0.0f, 1.0f);
    const Segment& g = segments_[s];
    // The change per unit of parameter, not per metre; sampleAt uses it only for direction.
    return (3.0f * g.a * u + 2.0f * g.b) * u + g.c;
}

float Spline::paramAtDistance(float distance) const {
    if (table_.size() < 2) return 0;
    if (distance <= 0) return 0;
    if (distance >= length_) return table_.back().param;
    // Finds the first entry beyond `distance`. The early returns guarantee that both this entry
    // and the one before it exist.
    auto it = std::upper_bound(table_.begin(), table_.end(), distance,
                               [](float d, const TableEntry& e) { return d < e.distance; });
    const TableEntry& hi = *it;
    const TableEntry& lo = *(it - 1);
    const float span = hi.distance - lo.distance;
    // For entries at 1.0 m (param 0.25) and 1.4 m (param 0.5), a distance of 1.1 gives t = 0.25
    // and param 0.3125.
    const float t = span > 0 ? (distance - lo.distance) / span : 0;
    return lerp(lo.param, hi.param, t);
}

// Inverse of paramAtDistance, interpolating the same table so that the two agree.
float Spline::distanceAtParam(float param) const {
    if (table_.size() < 2) return 0;
    if (param <= 0) return 0;
    if (param >= table_.back().param) return length_;
    auto it = std::upper_bound(table_.begin(), table_.end(), param,
                               [](float p, const TableEntry& e) { return p < e.param; });
    const TableEntry& hi = *it;
    const TableEntry& lo = *(it - 1);
    const float t = (param - lo.param) / (hi.param - lo.param);
    return lerp(lo.distance, hi.distance, t);
}

float Spline::distanceToFraction(float distance) const {
    return length_ > 0 ? std::clamp(distance / length_, 0.0f, 1.0f) : 0.0f;
}

// Expects `param` and `distance` to name the same place; it does not derive one from the other.
SplineSample Spline::sampleAt(float param, float distance) const {
    SplineSample s;
    s.position = positionAt(param);
    s.distance = std::clamp(distance, 0.0f, length_);
    s.fraction = distanceToFraction(s.distance);
    const Vec3 d = derivativeAt(param);
    // Where the derivative vanishes there is no direction to normalize, so the first chord stands
    // in; with fewer than two points the sample's default forward stays.
    if (glm::length(d) > kEpsilon) {
        s.forward = glm::normalize(d);
    } else if (points_.size() >= 2) {
        s.forward = glm::normalize(points_[1] - points_[0]);
    }
    frameFor(s.forward, referenceUp_, s.up, s.right);
    return s;
}

void Spline::sampleEvery(float spacing, std::vector<SplineSample>& out) const {
    const float step = std::max(spacing, 1e-3f);
    // Samples closer than a millimetre to the end would double the end sample.
    const float before = length_ - kDuplicateDistance;
    // Length 10 at spacing 3 gives ceil(9.999 / 3) = 4 samples at 0, 3, 6 and 9, then the end.
    // Length 9 gives 3, so the sample at 9 comes only from the last line.
    const int count = before > 0 ? static_cast<int>(std::ceil(before / step)) : 0;
    out.reserve(out.size() + static_cast<std::size_t>(count) + 1);
    for (int i = 0; i < count; ++i)
        out.push_back(evaluateAtDistance(static_cast<float>(i) * step));
    out.push_back(evaluateAtDistance(length_));
}

SplineSample Spline::evaluate(float fraction) const {
    return evaluateAtDistance(fractionToDistance(fraction));
}

SplineSample Spline::evaluateAtDistance(float distance) const {
    const float d = std::clamp(distance, 0.0f, length_);
    return sampleAt(paramAtDistance(d), d);
}

float Spline::refineClosest(const Vec3& position, float lo, float hi) const {
    // Golden-section search: the distance is unimodal this close to the nearest table sample.
    constexpr float kRatio = 0.6180339887f;
    // Squared distance has its minimum at the same place and saves the root.
    auto cost = [&](float p) {
        const Vec3 d = positionAt(p) - position;
        return glm::dot(d, d);
    };
    float x1 = hi - kRatio * (hi - lo), x2 = lo + kRatio * (hi - lo);
    float f1 = cost(x1), f2 = cost(x2);
    for (int i = 0; i < 32 && hi - lo > 1e-6f; ++i) {
        if (f1 < f2) {
            // The minimum lies below x2, so the bracket loses its top part. The golden ratio makes
            // the old x1 fall exactly where the new x2 belongs, so each round costs one
            // evaluation.
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kRatio * (hi - lo);
            f1 = cost(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kRatio * (hi - lo);
            f2 = cost(x2);
        }
    }
    const float mid = 0.5f * (lo + hi);
    // The ends of the bracket may be closer than its inside (the curve's own ends).
    float best = mid, bestCost = cost(mid);
    for (float p : {lo, hi}) {
        if (const float c = cost(p); c < bestCost) {
            best = p;
            bestCost = c;
        }
    }
    return best;
}

// Finds the nearest table entry first, then searches the curve between that entry's neighbours.
SplineSample Spline::project(const Vec3& position) const {
    if (table_.size() < 2) return sampleAt(0, 0);
    std::size_t nearest = 0;
    float nearestCost = std::numeric_limits<float>::infinity();
    auto scan = [&](const TableBlock& b) {
        for (std::size_t i = b.first; i < b.end; ++i) {
            const Vec3 d = table_[i].position - position;
            if (const float c = glm::dot(d, d); c < nearestCost) {
                nearest = i;
                nearestCost = c;
            }
        }
    };
    // The block whose box is nearest first: its best entry rules out most of the others.
    std::size_t closestBlock = 0;
    float closestBox = std::numeric_limits<float>::infinity();
    for (std::size_t k = 0; k < blocks_.size(); ++k) {
        if (const float c = squaredDistanceToBox(position, blocks_[k].min, blocks_[k].max); c < closestBox) {
            closestBlock = k;
            closestBox = c;
        }
    }
    scan(blocks_[closestBlock]);
    for (std::size_t k = 0; k < blocks_.size(); ++k) {
        if (k == closestBlock) continue;
        // No entry can be nearer than its box, so a run whose box is no closer than the best entry
        // cannot improve on it.
        if (squaredDistanceToBox(position, blocks_[k].min, blocks_[k].max) < nearestCost) scan(blocks_[k]);
    }
    // The closest point may lie on either side of the nearest entry, so the bracket takes in both
    // neighbours; at the ends of the table it stops at the entry itself.
    const float lo = table_[nearest == 0 ? 0 : nearest - 1].param;
    const float hi = table_[std::min(nearest + 1, table_.size() - 1)].param;
    const float param = refineClosest(position, lo, hi);
    return sampleAt(param, distanceAtParam(param));
}

} // namespace wm
