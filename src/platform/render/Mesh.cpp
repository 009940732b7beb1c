/*
 * Loads meshes from JSON and derives their normals and bounds. fromJson() reads flat number lists,
 * groups them into vectors, checks the arrays against each other and only then fills in what the
 * document left out. A check that fails yields null and a reason.
 */
#include "platform/render/Mesh.h"

namespace wm {
namespace {

/// Reads a flat list of numbers into items of `width` floats; false with a reason otherwise.
bool readFlat(const nlohmann::json& doc, const char* field, int width, std::vector<float>& out,
              std::string& error) {
    out.clear();
    // A missing field counts as an empty list, which makes normals, uvs and colours optional;
    // fromJson() tests for the vertices itself.
    if (!doc.contains(field)) return true;
    const nlohmann::json& list = doc[field];
    // Seven numbers at width 3 leave one over and are refused, while an empty list passes.
    if (!list.is_array() || list.size() % static_cast<std::size_t>(width) != 0) {
        error = std::string(field) + ": expected a flat list of numbers, " + std::to_string(width) +
                " per vertex";
        return false;
    }
    out.reserve(list.size());
    for (const nlohmann::json& v : list) {
        if (!v.is_number()) {
            error = std::string(field) + ": expected numbers only";
            return false;
        }
        out.push_back(v.get<float>());
    }
    return true;
}

// Checks only that each entry fits an unsigned 32-bit number; whether it names an existing vertex
// is left to validate().
bool readIndices(const nlohmann::json& doc, std::vector<std::uint32_t>& out, std::string& error) {
    if (!doc.contains("indices") || !doc["indices"].is_array()) {
        error = "indices: expected a list of vertex numbers";
        return false;
    }
    for (const nlohmann::json& v : doc["indices"]) {
        // The range is tested in 64 bits before narrowing, because 4294967296 would otherwise wrap
        // to vertex 0.
        if (!v.is_number_integer() || v.get<std::int64_t>() < 0 || v.get<std::int64_t>() > UINT32_MAX) {
            error = "indices: expected whole numbers from 0";
            return false;
        }
        out.push_back(v.get<std::uint32_t>());
    }
    return true;
}

} // namespace

void Mesh::recalculateBounds() {
    // Starting from an empty box drops the old extent and keeps the origin out unless a vertex
    // lies there.
    bounds = Bounds{};
    for (const Vec3& p : vertices)
        bounds.encapsulate(p);
}

// Discards existing normals. Smoothing follows indices, not positions: two vertices at the same
// spot with different indices keep separate normals, which preserves a hard edge between them.
void Mesh::recalculateNormals() {
    normals.assign(vertices.size(), Vec3(0));
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // This method can run on a mesh that was not validated, so a triangle with an out-of-range
        // index is skipped; the loop bound likewise ignores an incomplete last triangle.
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        // Unnormalised: its length is twice the triangle's area, which weights the sum.
        const Vec3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    // A vertex used by no triangle, or only by ones without area, sums to about zero. Normalising
    // that would divide by zero, so it gets kUp.
    for (Vec3& n : normals)
        n = glm::length(n) > kEpsilon ? glm::normalize(n) : kUp;
}

// Stops at the first disagreement and reports it with the counts involved. An empty optional array
// is valid.
bool Mesh::validate(std::string& error) const {
    const std::size_t n = vertices.size();
    if (!normals.empty() && normals.size() != n) {
        error = "normals: " + std::to_string(normals.size()) + " for " + std::to_string(n) + " vertices";
        return false;
    }
    if (!uvs.empty() && uvs.size() != n) {
        error = "uvs: " + std::to_string(uvs.size()) + " for " + std::to_string(n) + " vertices";
        return false;
    }
    if (!colors.empty() && colors.size() != n) {
        error = "colors: " + std::to_string(colors.size()) + " for " + std::to_string(n) + " vertices";
        return false;
    }
    if (indices.size() % 3 != 0) {
        error = "indices: " + std::to_string(indices.size()) + " is not a whole number of triangles";
        return false;
    }
    for (std::uint32_t i : indices) {
        // With 4 vertices the highest valid index is 3, so 4 is refused; with no vertices every
        // index is.
        if (i >= n) {
            error = "indices: vertex " + std::to_string(i) + " of " + std::to_string(n);
            return false;
        }
    }
    return true;
}

std::shared_ptr<Mesh> Mesh::fromJson(const nlohmann::json& doc, const std::string& key, std::string& error) {
    if (!doc.is_object()) {
        error = "a mesh is a JSON object";
        return nullptr;
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->name = doc.value("name", key);
    std::vector<float> vertices, normals, uvs, colors;
    if (!doc.contains("vertices")) {
        error = "vertices: missing";
        return nullptr;
    }
    if (!readFlat(doc, "vertices", 3, vertices, error) || !readFlat(doc, "normals", 3, normals, error) ||
        !readFlat(doc, "uvs", 2, uvs, error) || !readFlat(doc, "colors", 4, colors, error) ||
        !readIndices(doc, mesh->indices, error)) {
        return nullptr;
    }
    for (std::size_t i = 0; i + 2 < vertices.size(); i += 3)
        mesh->vertices.emplace_back(vertices[i], vertices[i + 1], vertices[i + 2]);
    for (std::size_t i = 0; i + 2 < normals.size(); i += 3)
        mesh->normals.emplace_back(normals[i], normals[i + 1], normals[i + 2]);
    for (std::size_t i = 0; i + 1 < uvs.size(); i += 2)
        mesh->uvs.emplace_back(uvs[i], uvs[i + 1]);
    for (std::size_t i = 0; i + 3 < colors.size(); i += 4)
        mesh->colors.push_back({colors[i], colors[i + 1], colors[i + 2], colors[i + 3]});
    // Comes before the normals are calculated, since that step would silently skip bad triangles
    // instead of reporting them.
    if (!mesh->validate(error)) return nullptr;
    if (mesh->normals.empty()) mesh->recalculateNormals();
    // Normals from the document may have any length, so they are scaled to 1 here; those near zero
    // have no direction and stay unchanged.
    for (Vec3& n : mesh->normals) {
        if (glm::length(n) > kEpsilon) n = glm::normalize(n);
    }
    mesh->recalculateBounds();
    return mesh;
}

} // namespace wm
