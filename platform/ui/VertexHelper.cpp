/*
 * Gathers UI vertices and a list of indices, three per triangle, and writes them out as a Mesh or
 * as an unrolled vertex stream. Methods that add whole shapes read the vertex count first and use
 * it as the base of their indices, so shapes append without disturbing earlier ones. Indices are
 * not checked when added; FillMesh and GetUIVertexStream test them against the vertices held at
 * that moment.
 */
#include "platform/ui/VertexHelper.h"

namespace Engine {

VertexHelper::VertexHelper(const Mesh& mesh) {
    const std::size_t n = mesh.positions.size();
    vertices_.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        UIVertex v;
        v.position = mesh.positions[i];
        // The positions set the vertex count. With 4 positions and 2 colours, vertices 2 and 3
        // keep the UIVertex default colour, and surplus entries are ignored.
        if (i < mesh.colors.size()) v.color = mesh.colors[i];
        if (i < mesh.uv0.size()) v.uv0 = mesh.uv0[i];
        if (i < mesh.uv1.size()) v.uv1 = mesh.uv1[i];
        if (i < mesh.normals.size()) v.normal = mesh.normals[i];
        if (i < mesh.tangents.size()) v.tangent = mesh.tangents[i];
        vertices_.push_back(v);
    }
    indices_.assign(mesh.indices.begin(), mesh.indices.end());
}

void VertexHelper::Clear() {
    vertices_.clear();
    indices_.clear();
}

void VertexHelper::AddVert(Vector3 position, Color32 color, Vector2 uv0) {
    vertices_.push_back(UIVertex::Simple(position, color, uv0));
}

void VertexHelper::AddVert(Vector3 position, Color32 color, Vector2 uv0, Vector2 uv1, Vector3 normal,
                           Vector4 tangent) {
    UIVertex v;
    v.position = position;
    v.color = color;
    v.uv0 = uv0;
    v.uv1 = uv1;
    v.normal = normal;
    v.tangent = tangent;
    vertices_.push_back(v);
}

// The vertices may be added later, as long as they exist when the mesh or stream is built.
void VertexHelper::AddTriangle(int i0, int i1, int i2) {
    indices_.push_back(i0);
    indices_.push_back(i1);
    indices_.push_back(i2);
}

void VertexHelper::AddUIVertexQuad(const UIVertex (&quad)[4]) {
    // Read before the push: with 4 vertices held, the new ones are 4 to 7 and the triangles 4, 5,
    // 6 and 6, 7, 4.
    const int start = CurrentVertCount();
    for (const UIVertex& v : quad) vertices_.push_back(v);
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
    const int start = CurrentVertCount();
    // Leftover vertices that make no full triangle are dropped: a stream of 8 adds 6.
    const std::size_t whole = stream.size() - stream.size() % 3;
    for (std::size_t i = 0; i < whole; ++i) {
        vertices_.push_back(stream[i]);
        indices_.push_back(start + static_cast<int>(i));
    }
}

void VertexHelper::AddUIVertexStream(const std::vector<UIVertex>& vertices, const std::vector<int>& indices) {
    const int start = CurrentVertCount();
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    // Incoming indices count from the passed vertices: with 10 already held, 0, 1, 2 become 10,
    // 11, 12.
    for (int i : indices) indices_.push_back(start + i);
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& out) const {
    out.clear();
    out.reserve(indices_.size());
    const int n = CurrentVertCount();
    // Comparing t + 2 skips one or two trailing indices and avoids the unsigned wrap that size() -
    // 2 would give on an empty list.
    for (std::size_t t = 0; t + 2 < indices_.size(); t += 3) {
        const int a = indices_[t], b = indices_[t + 1], c = indices_[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        out.push_back(vertices_[a]);
        out.push_back(vertices_[b]);
        out.push_back(vertices_[c]);
    }
}

void VertexHelper::FillMesh(Mesh& mesh) const {
    mesh.Clear();
    const std::size_t n = vertices_.size();
    mesh.positions.reserve(n);
    mesh.colors.reserve(n);
    mesh.uv0.reserve(n);
    mesh.uv1.reserve(n);
    mesh.normals.reserve(n);
    mesh.tangents.reserve(n);
    for (const UIVertex& v : vertices_) {
        // Every vertex is written, even one no triangle uses, so the indices need no renumbering.
        mesh.positions.push_back(v.position);
        mesh.colors.push_back(v.color);
        mesh.uv0.push_back(v.uv0);
        mesh.uv1.push_back(v.uv1);
        mesh.normals.push_back(v.normal);
        mesh.tangents.push_back(v.tangent);
    }
    mesh.indices.reserve(indices_.size());
    const int count = static_cast<int>(n);
    for (std::size_t t = 0; t + 2 < indices_.size(); t += 3) {
        const int a = indices_[t], b = indices_[t + 1], c = indices_[t + 2];
        // Must come before the casts: as an unsigned value, -1 would turn into 4294967295.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        mesh.indices.push_back(static_cast<std::uint32_t>(a));
        mesh.indices.push_back(static_cast<std::uint32_t>(b));
        mesh.indices.push_back(static_cast<std::uint32_t>(c));
    }
}

}  // namespace Engine
