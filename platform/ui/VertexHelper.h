#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Mesh.h"
#include "platform/ui/UIVertex.h"

namespace Engine {

// Builds a UI mesh: vertices and triangles (indices into the vertices). Graphics fill
// one in OnPopulateMesh; mesh modifiers (IMeshModifier) edit it afterwards.
class VertexHelper {
public:
    VertexHelper() = default;
    // Starts from an existing mesh.
    explicit VertexHelper(const Mesh& mesh);

    void Clear();
    int CurrentVertCount() const { return static_cast<int>(vertices_.size()); }
    int CurrentIndexCount() const { return static_cast<int>(indices_.size()); }

    void AddVert(Vector3 position, Color32 color, Vector2 uv0);
    void AddVert(Vector3 position, Color32 color, Vector2 uv0, Vector2 uv1, Vector3 normal, Vector4 tangent);
    void AddVert(const UIVertex& v) { vertices_.push_back(v); }
    // Indices are into the vertices; a triangle with one out of range is dropped when built.
    void AddTriangle(int i0, int i1, int i2);
    // Four vertices in order (bottom-left, top-left, top-right, bottom-right), two triangles.
    void AddUIVertexQuad(const UIVertex (&quad)[4]);
    // Vertices taken three by three as triangles.
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);
    void AddUIVertexStream(const std::vector<UIVertex>& vertices, const std::vector<int>& indices);

    UIVertex GetVertex(int i) const { return vertices_.at(static_cast<std::size_t>(i)); }
    void PopulateUIVertex(UIVertex& v, int i) const { v = GetVertex(i); }
    void SetUIVertex(const UIVertex& v, int i) { vertices_.at(static_cast<std::size_t>(i)) = v; }
    // The triangles unrolled: three vertices per triangle.
    void GetUIVertexStream(std::vector<UIVertex>& out) const;

    const std::vector<UIVertex>& Vertices() const { return vertices_; }
    const std::vector<int>& Indices() const { return indices_; }

    // Writes the result into `mesh`; triangles with an index out of range are dropped.
    void FillMesh(Mesh& mesh) const;

private:
    std::vector<UIVertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace Engine
