/*
 * Turns a triangle mesh into a grid index on its local x–z plane and answers disk queries from it.
 * Building welds equal vertices, counts how many triangles use each edge, keeps the edges not used
 * exactly twice as rims, and files triangles and rims under the cells their boxes cover. A query
 * first looks for a rim near the disk, then checks that the triangles around it form one plane,
 * and last whether the centre lies in one of them. Queries change nothing in the index. In each
 * Vec2 here, y holds the mesh's z.
 */
#include "platform/physics/GroundSurface.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>
#include <unordered_map>

namespace wm {
namespace {

// A triangle whose normal is this close to level counts as upright: seen from above it has
// no height of its own, so a query that meets it is not answered.
constexpr float kUprightY = 0.05f;
// Two triangles are one plane when their normals and their heights at the query point agree
// this closely (the road is built in float from one curve).
constexpr float kSameNormal = 1e-5f;
constexpr float kSameHeight = 1e-5f;
// Slack for points on a shared edge and for rims just at the disk's border.
constexpr float kInsideSlack = 1e-6f;
constexpr float kRimSlack = 1e-4f;
// Bounds of the grid's cell size and cell count.
constexpr float kMinCell = 0.25f;
constexpr float kMaxCell = 16.0f;
constexpr double kMaxCells = 1 << 20;

// Twice the signed area of the triangle o, u, v; the sign tells on which side of the line o–u the
// point v lies. With o (0, 0), u (1, 0) and v (0, 1) it is 1, and swapping u and v gives -1.
float cross2(const Vec2& o, const Vec2& u, const Vec2& v) {
    return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x);
}

// Projects p onto the line and clamps to the segment's ends, so beyond an end the distance is to
// that end. A segment of no length counts as the point a, which avoids dividing by zero.
float distanceToSegment(const Vec2& p, const Vec2& a, const Vec2& b) {
    const Vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

std::uint32_t bitsOf(float f) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

// Different positions may share a key; the welding in build() compares the positions themselves,
// so a clash costs time and not correctness.
std::uint64_t vertexKey(const Vec3& v) {
    // Exact positions: the same float triple is the same vertex, whatever its index.
    const std::uint64_t x = bitsOf(v.x), y = bitsOf(v.y), z = bitsOf(v.z);
    return x * 0x9E3779B97F4A7C15ull ^ (y + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full ^ z;
}

} // namespace

// The index is built once, here, and nothing refreshes it, so the mesh must not change afterwards.
GroundSurface::GroundSurface(std::shared_ptr<const TriangleMesh> mesh) : mesh_(std::move(mesh)) {
    build();
}

void GroundSurface::build() {
    std::string error;
    // A missing or invalid mesh leaves triangles_ empty, which under() checks before it touches
    // the grid.
    if (!mesh_ || !mesh_->valid(error)) return;
    const std::vector<Vec3>& v = mesh_->vertices;
    const std::vector<std::uint32_t>& t = mesh_->triangles;

    // Weld equal positions so that edges are found by where they are, not by index.
    std::vector<std::uint32_t> weld(v.size());
    {
        std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> byKey;
        byKey.reserve(v.size());
        for (std::uint32_t i = 0; i < v.size(); ++i) {
            std::vector<std::uint32_t>& same = byKey[vertexKey(v[i])];
            // Each vertex starts as its own representative and gives way to an earlier one at the
            // same position. Only representatives enter the bucket, so weld[i] is the lowest index
            // found there.
            weld[i] = i;
            for (std::uint32_t j : same)
                if (v[j] == v[i]) {
                    weld[i] = j;
                    break;
                }
            if (weld[i] == i) same.push_back(i);
        }
    }
    std::unordered_map<std::uint64_t, std::uint32_t> edgeUses;
    edgeUses.reserve(t.size());
    // The smaller welded index goes in the high half, so both directions of an edge share one key:
    // welded indices 7 and 3 give 3 above and 7 below, as do 3 and 7. The rim loop takes the key
    // apart the same way.
    auto edgeKey = [&](std::uint32_t a, std::uint32_t b) {
        a = weld[a];
        b = weld[b];
        if (a > b) std::swap(a, b);
        return (static_cast<std::uint64_t>(a) << 32) | b;
    };

    float meanExtent = 0;
    triangles_.reserve(t.size() / 3);
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        Triangle tri;
        tri.a = v[t[i]];
        tri.b = v[t[i + 1]];
        tri.c = v[t[i + 2]];
        const Vec3 n = glm::cross(tri.b - tri.a, tri.c - tri.a);
        const float len = glm::length(n);
        // A triangle without area gets a zero normal, which under() then treats as upright instead
        // of dividing by its y.
        tri.normal = len > 0 ? n / len : Vec3(0);
        // Winding does not matter to the queries, so normals are turned to point up; otherwise two
        // coplanar triangles wound differently would fail the same-plane test.
        if (tri.normal.y < 0) tri.normal = -tri.normal;
        tri.minX = std::min({tri.a.x, tri.b.x, tri.c.x});
        tri.maxX = std::max({tri.a.x, tri.b.x, tri.c.x});
        tri.minZ = std::min({tri.a.z, tri.b.z, tri.c.z});
        tri.maxZ = std::max({tri.a.z, tri.b.z, tri.c.z});
        meanExtent += std::max(tri.maxX - tri.minX, tri.maxZ - tri.minZ);
        triangles_.push_back(tri);
        ++edgeUses[edgeKey(t[i], t[i + 1])];
        ++edgeUses[edgeKey(t[i + 1], t[i + 2])];
        ++edgeUses[edgeKey(t[i + 2], t[i])];
    }
    for (const auto& [key, uses] : edgeUses) {
        // Two uses mean the surface goes on across the edge. A square cut along its diagonal has
        // six edge uses: the diagonal takes two and is dropped, and the four sides remain as rims.
        if (uses == 2) continue;
        const Vec3& a = v[key >> 32];
        const Vec3& b = v[key & 0xffffffffu];
        rims_.push_back({{a.x, a.z}, {b.x, b.z}});
    }
    // The map's order is not fixed; the rims' order is not looked at, but keep it reproducible.
    std::sort(rims_.begin(), rims_.end(), [](const Edge& x, const Edge& y) {
        return std::tie(x.a.x, x.a.y, x.b.x, x.b.y) < std::tie(y.a.x, y.a.y, y.b.x, y.b.y);
    });

    float minX = triangles_.front().minX, maxX = triangles_.front().maxX;
    float minZ = triangles_.front().minZ, maxZ = triangles_.front().maxZ;
    for (const Triangle& tri : triangles_) {
        minX = std::min(minX, tri.minX);
        maxX = std::max(maxX, tri.maxX);
        minZ = std::min(minZ, tri.minZ);
        maxZ = std::max(maxZ, tri.maxZ);
    }
    // Leaves before the cell counts are worked out, since infinite bounds could not be turned into
    // column and row numbers.
    if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minZ) || !std::isfinite(maxZ)) {
        triangles_.clear();
        rims_.clear();
        return;
    }
    // Cells about as wide as the average triangle keep both the cells per triangle and the
    // triangles per cell low.
    cell_ = std::clamp(meanExtent / static_cast<float>(triangles_.size()), kMinCell, kMaxCell);
    // Counted in double so that a huge extent can be compared with the limit before it becomes an
    // int. An extent of 10 with cells of 4 gives floor(2.5) + 1 = 3. Doubling may take the cell
    // past kMaxCell: a 4000 by 4000 mesh with cells of 2 needs 2001 × 2001, over the limit, and
    // settles at 4 with 1001 × 1001.
    auto count = [&](float extent) { return static_cast<double>(std::floor(extent / cell_)) + 1.0; };
    while (count(maxX - minX) * count(maxZ - minZ) > kMaxCells)
        cell_ *= 2;
    originX_ = minX;
    originZ_ = minZ;
    columns_ = static_cast<int>(count(maxX - minX));
    rows_ = static_cast<int>(count(maxZ - minZ));

    // Packs the lists of all cells into one array in two passes: the first counts the items of
    // each cell one slot ahead, the second turns the counts into offsets and places the items.
    // Counts 2, 0, 1 are stored as 0, 2, 0, 1 and sum to 0, 2, 2, 3, so cell 1 is empty and cell 2
    // holds item 2. Both passes must see the same boxes, or the offsets would not fit.
    auto fill = [&](auto boxOf, std::size_t n, std::vector<std::uint32_t>& start,
                    std::vector<std::uint32_t>& items) {
        const std::size_t cells = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
        start.assign(cells + 1, 0);
        for (int pass = 0; pass < 2; ++pass) {
            std::vector<std::uint32_t> cursor;
            if (pass == 1) {
                for (std::size_t k = 0; k < cells; ++k)
                    start[k + 1] += start[k];
                items.resize(start[cells]);
                // Placing advances a copy, because start must keep the beginning of each cell for
                // the queries.
                cursor.assign(start.begin(), start.end() - 1);
            }
            for (std::size_t i = 0; i < n; ++i) {
                float x0, z0, x1, z1;
                boxOf(i, x0, z0, x1, z1);
                int c0, r0, c1, r1;
                cellRange(x0, z0, x1, z1, c0, r0, c1, r1);
                for (int r = r0; r <= r1; ++r)
                    for (int c = c0; c <= c1; ++c) {
                        const std::size_t k =
                            static_cast<std::size_t>(c) + static_cast<std::size_t>(r) * columns_;
                        if (pass == 0)
                            ++start[k + 1];
                        else
                            items[cursor[k]++] = static_cast<std::uint32_t>(i);
                    }
            }
        }
    };
    fill(
        [&](std::size_t i, float& x0, float& z0, float& x1, float& z1) {
            const Triangle& tri = triangles_[i];
            x0 = tri.minX, z0 = tri.minZ, x1 = tri.maxX, z1 = tri.maxZ;
        },
        triangles_.size(), triangleStart_, triangleItems_);
    fill(
        [&](std::size_t i, float& x0, float& z0, float& x1, float& z1) {
            const Edge& e = rims_[i];
            x0 = std::min(e.a.x, e.b.x), z0 = std::min(e.a.y, e.b.y);
            x1 = std::max(e.a.x, e.b.x), z1 = std::max(e.a.y, e.b.y);
        },
        rims_.size(), rimStart_, rimItems_);
}

// Writes a usable cell range even when the box misses the grid; the result tells whether it meets
// it. build() ignores the result, as its boxes lie within the bounds the grid was made from.
bool GroundSurface::cellRange(float minX, float minZ, float maxX, float maxZ, int& x0, int& z0, int& x1,
                              int& z1) const {
    auto index = [&](float value, float origin, int count) {
        // Clamped while still a float, so a far-off value never overflows the int. With origin 0,
        // cells of 2 and 5 columns, -3 gives column 0 and 11 gives column 4.
        const float f = std::floor((value - origin) / cell_);
        return static_cast<int>(std::clamp(f, 0.0f, static_cast<float>(count - 1)));
    };
    x0 = index(minX, originX_, columns_);
    x1 = index(maxX, originX_, columns_);
    z0 = index(minZ, originZ_, rows_);
    z1 = index(maxZ, originZ_, rows_);
    const float gridMaxX = originX_ + cell_ * static_cast<float>(columns_);
    const float gridMaxZ = originZ_ + cell_ * static_cast<float>(rows_);
    return maxX >= originX_ && maxZ >= originZ_ && minX <= gridMaxX && minZ <= gridMaxZ;
}

GroundAnswer GroundSurface::under(const Vec3& at, float radius) const {
    GroundAnswer answer;
    // Returns with the default kind, Unknown, as no cell can be found for such a point.
    if (!std::isfinite(at.x) || !std::isfinite(at.z) || !std::isfinite(radius)) return answer;
    answer.kind = GroundAnswer::Kind::Clear;
    if (triangles_.empty()) return answer;
    radius = std::max(radius, 0.0f);
    const Vec2 p(at.x, at.z);
    const float minX = p.x - radius, maxX = p.x + radius, minZ = p.y - radius, maxZ = p.y + radius;
    int c0, r0, c1, r1;
    if (!cellRange(minX, minZ, maxX, maxZ, c0, r0, c1, r1)) return answer;

    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            const std::size_t k = static_cast<std::size_t>(c) + static_cast<std::size_t>(r) * columns_;
            // Rims come first because the last step relies on none crossing the disk. A rim filed
            // in several cells may be tested more than once, which changes nothing.
            for (std::uint32_t i = rimStart_[k]; i < rimStart_[k + 1]; ++i) {
                const Edge& e = rims_[rimItems_[i]];
                if (distanceToSegment(p, e.a, e.b) <= radius + kRimSlack) {
                    answer.kind = GroundAnswer::Kind::Unknown;
                    return answer;
                }
            }
        }

    bool inside = false;
    bool planeKnown = false;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            const std::size_t k = static_cast<std::size_t>(c) + static_cast<std::size_t>(r) * columns_;
            for (std::uint32_t i = triangleStart_[k]; i < triangleStart_[k + 1]; ++i) {
                const Triangle& tri = triangles_[triangleItems_[i]];
                // Compares boxes, not the triangles themselves, so a triangle that only comes near
                // the disk must fit the plane too. Two triangles that split a square along its
                // diagonal share one box: if they slope differently, the whole square answers
                // Unknown.
                if (tri.maxX < minX || tri.minX > maxX || tri.maxZ < minZ || tri.minZ > maxZ) continue;
                if (tri.normal.y < kUprightY) {
                    answer.kind = GroundAnswer::Kind::Unknown;
                    return answer;
                }
                // Solves the triangle's plane for y at p, even when p is outside the triangle; the
                // upright check above keeps the divisor from nearing zero. With a at (0, 2, 0),
                // normal (-0.6, 0.8, 0) and p.x = 4, the height is 2 + 2.4 / 0.8 = 5.
                const float height =
                    tri.a.y -
                    (tri.normal.x * (p.x - tri.a.x) + tri.normal.z * (p.y - tri.a.z)) / tri.normal.y;
                // The first triangle sets the plane and later ones are compared with it. Both
                // tests are needed: parallel layers differ only in height, and planes crossing
                // right at p differ only in normal.
                if (!planeKnown) {
                    planeKnown = true;
                    answer.point = Vec3(p.x, height, p.y);
                    answer.normal = tri.normal;
                } else if (std::abs(height - answer.point.y) > kSameHeight ||
                           glm::length(tri.normal - answer.normal) > kSameNormal) {
                    answer.kind = GroundAnswer::Kind::Unknown;
                    return answer;
                }
                if (!inside) {
                    const Vec2 a(tri.a.x, tri.a.z), b(tri.b.x, tri.b.z), cc(tri.c.x, tri.c.z);
                    // The three values share the sign of area when p is inside. For (0, 0), (4,
                    // 0), (0, 4) and p (1, 1), area is 16 and they are 4, 8 and 4. The slack grows
                    // with the area and keeps a point on a shared edge from falling between both
                    // triangles.
                    const float area = cross2(a, b, cc);
                    const float slack = kInsideSlack * std::abs(area);
                    const float d1 = cross2(p, a, b), d2 = cross2(p, b, cc), d3 = cross2(p, cc, a);
                    inside = area > 0 ? (d1 >= -slack && d2 >= -slack && d3 >= -slack)
                                      : (d1 <= slack && d2 <= slack && d3 <= slack);
                }
            }
        }
    // No rim crosses the disk, so it lies either wholly on the mesh or wholly off it.
    if (inside) answer.kind = GroundAnswer::Kind::Plane;
    // A Clear answer may still carry the point and normal of a triangle whose box was near, so
    // read them only for Plane.
    return answer;
}

// Returns false with height and normal untouched unless the answer is Plane; even at zero radius,
// a point within kRimSlack of a rim gets no height.
bool GroundSurface::heightAt(float x, float z, float& height, Vec3& normal) const {
    const GroundAnswer answer = under(Vec3(x, 0, z), 0);
    if (answer.kind != GroundAnswer::Kind::Plane) return false;
    height = answer.point.y;
    normal = answer.normal;
    return true;
}

} // namespace wm
