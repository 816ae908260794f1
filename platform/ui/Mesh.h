#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Matrix4x4.h"

namespace Engine {

// Triangle geometry as the renderer draws it. For a UI graphic, positions are in the
// graphic's local space (its RectTransform; apply LocalToWorldMatrix), colours are the
// vertex colours (graphic colour already applied), uv0 samples the graphic's texture,
// uv1 and tangent carry effect data, and indices are triangles (three per triangle).
struct Mesh {
    std::vector<Vector3> positions;
    std::vector<Color32> colors;
    std::vector<Vector2> uv0;
    std::vector<Vector2> uv1;
    std::vector<Vector3> normals;
    std::vector<Vector4> tangents;
    std::vector<std::uint32_t> indices;

    std::size_t VertexCount() const { return positions.size(); }
    std::size_t TriangleCount() const { return indices.size() / 3; }
    bool Empty() const { return positions.empty() || indices.empty(); }
    void Clear();

    struct CombineInstance {
        const Mesh* mesh = nullptr;
        Matrix4x4 transform;
    };
    // Replaces this mesh by the given meshes, each moved by its matrix, merged into one.
    void Combine(const std::vector<CombineInstance>& parts);
    // Axis-aligned bounds of the positions (zero when empty).
    void Bounds(Vector3& min, Vector3& max) const;
};

}  // namespace Engine
