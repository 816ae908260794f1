/*
 * Empties, merges and measures triangle geometry. Positions decide the vertex count; the other
 * vertex arrays may be shorter or empty, and Combine fills the gaps so that its result has them
 * all at equal length.
 */
#include "platform/ui/Mesh.h"

#include <algorithm>

namespace Engine {

void Mesh::Clear() {
    positions.clear();
    colors.clear();
    uv0.clear();
    uv1.clear();
    normals.clear();
    tangents.clear();
    indices.clear();
}

void Mesh::Combine(const std::vector<CombineInstance>& parts) {
    // Building in a local lets a part point at this mesh itself, since it is not overwritten until
    // the end.
    Mesh out;
    for (const CombineInstance& part : parts) {
        if (!part.mesh) continue;
        const Mesh& m = *part.mesh;
        // Shifts a part's own indices to its place in the merged arrays: after a part with 4
        // vertices, index 2 of the next becomes 6.
        const auto base = static_cast<std::uint32_t>(out.positions.size());
        const std::size_t n = m.positions.size();
        for (std::size_t i = 0; i < n; ++i) {
            out.positions.push_back(part.transform.MultiplyPoint3x4(m.positions[i]));
            out.colors.push_back(i < m.colors.size() ? m.colors[i] : Color32{});
            out.uv0.push_back(i < m.uv0.size() ? m.uv0[i] : Vector2{});
            out.uv1.push_back(i < m.uv1.size() ? m.uv1[i] : Vector2{});
            out.normals.push_back(i < m.normals.size() ? part.transform.MultiplyVector(m.normals[i])
                                                       : Vector3{0, 0, -1});
            out.tangents.push_back(i < m.tangents.size() ? m.tangents[i] : Vector4{1, 0, 0, -1});
        }
        for (std::uint32_t idx : m.indices) {
            if (idx < n) out.indices.push_back(base + idx);
        }
    }
    *this = std::move(out);
}

void Mesh::Bounds(Vector3& min, Vector3& max) const {
    if (positions.empty()) {
        min = max = {};
        return;
    }
    // Starting from a real point rather than zero keeps the bounds from stretching to the origin.
    min = max = positions[0];
    for (const Vector3& p : positions) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
}

}  // namespace Engine
