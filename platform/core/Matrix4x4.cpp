/*
 * Builds and applies 4x4 transforms stored by row and multiplied with column vectors, so
 * translation sits in the last column and the right-hand factor of a product acts first. A
 * default-constructed matrix is the identity, and the builders overwrite only the entries they
 * need. Determinant and Inverse share the Adjugate helper, which computes the cofactors for both.
 * Operations return new values and leave their operands unchanged.
 */
#include "platform/core/Matrix4x4.h"

#include <cmath>

namespace Engine {

// Has to clear every entry because construction yields the identity. The product needs this as its
// starting sum, and Inverse returns it for failure.
Matrix4x4 Matrix4x4::Zero() {
    Matrix4x4 r;
    for (auto& row : r.m)
        for (float& v : row) v = 0;
    return r;
}

Matrix4x4 Matrix4x4::Translate(Vector3 t) {
    Matrix4x4 r;
    r.m[0][3] = t.x, r.m[1][3] = t.y, r.m[2][3] = t.z;
    return r;
}

// Expects a unit quaternion; another length mixes scaling or skew into the result. With z = w =
// 0.7071, a quarter turn about z, m[0][0] is 0, m[0][1] is -1 and m[1][0] is 1, so the x axis
// turns to +y.
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    Matrix4x4 r;
    r.m[0][0] = 1 - 2 * (y * y + z * z);
    r.m[0][1] = 2 * (x * y - w * z);
    r.m[0][2] = 2 * (x * z + w * y);
    r.m[1][0] = 2 * (x * y + w * z);
    r.m[1][1] = 1 - 2 * (x * x + z * z);
    r.m[1][2] = 2 * (y * z - w * x);
    r.m[2][0] = 2 * (x * z - w * y);
    r.m[2][1] = 2 * (y * z + w * x);
    r.m[2][2] = 1 - 2 * (x * x + y * y);
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
    Matrix4x4 r;
    r.m[0][0] = s.x, r.m[1][1] = s.y, r.m[2][2] = s.z;
    return r;
}

// Gives the same transform as Translate * Rotate * Scale without the two full products.
Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    Matrix4x4 r = Rotate(rotation);
    for (int row = 0; row < 3; ++row) {
        // Scaling columns puts the scale before the rotation, along the object's own axes. Scaling
        // rows would apply it after the rotation.
        r.m[row][0] *= scale.x;
        r.m[row][1] *= scale.y;
        r.m[row][2] *= scale.z;
    }
    r.m[0][3] = position.x, r.m[1][3] = position.y, r.m[2][3] = position.z;
    return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r = Zero();
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k) {
            // With this loop order, row i of the result is built as a sum of whole rows of o, each
            // weighted by one entry of row i here.
            const float a = m[i][k];
            // Saves work on the many zeros of affine matrices. It also means that an infinity or
            // NaN in o adds nothing where its weight is zero.
            if (a == 0) continue;
            for (int j = 0; j < 4; ++j) r.m[i][j] += a * o.m[k][j];
        }
    return r;
}

// Leaves w as computed; dividing by it is left to MultiplyPoint.
Vector4 Matrix4x4::operator*(Vector4 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z + m[0][3] * v.w,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z + m[1][3] * v.w,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z + m[2][3] * v.w,
            m[3][0] * v.x + m[3][1] * v.y + m[3][2] * v.z + m[3][3] * v.w};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    // The 1 in w is what makes the translation column count.
    const Vector4 r = *this * Vector4{p.x, p.y, p.z, 1};
    // Affine matrices give w = 1 and need no division. With w = 0 there is no finite point, so the
    // undivided components are returned. Otherwise a result of (2, 4, 6) with w = 2 becomes (1, 2,
    // 3).
    if (r.w == 0 || r.w == 1) return {r.x, r.y, r.z};
    return {r.x / r.w, r.y / r.w, r.z / r.w};
}

// Matches MultiplyPoint when the last row is 0 0 0 1, and skips computing w. For a projective
// matrix the results differ.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

// Equivalent to w = 0. Scale still applies, so a unit vector may change length, and surface
// normals under uneven scale need the inverse transpose instead.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

// For a pure rotation this is also the inverse, at far lower cost.
Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r.m[i][j] = m[j][i];
    return r;
}

namespace {
// Cofactor expansion over a flat array (row-major), adapted for clarity over speed.
void Adjugate(const float a[16], float inv[16]) {
    // Entry row * 4 + column of inv is the signed cofactor of the mirrored entry of a: inv[4]
    // belongs to a[1] and leaves out row 0 and column 1. This transposed layout makes a times inv
    // equal the determinant times the identity. The arrays must not overlap, since a is read after
    // inv is partly written.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    // Each term here, as in inv[13] and inv[14], contains one of a[12], a[13] or a[14]. With a
    // last row of 0 0 0 1 all three entries vanish, so the inverse of an affine matrix stays
    // affine.
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
}
}  // namespace

float Matrix4x4::Determinant() const {
    float inv[16];
    Adjugate(&m[0][0], inv);
    const float* a = &m[0][0];
    // Expands along the first row, whose cofactors lie in the first column of inv. For a scale of
    // (2, 3, 4), a[0] is 2 and inv[0] is 12, giving 24.
    return a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
}

Matrix4x4 Matrix4x4::Inverse() const {
    float inv[16];
    Adjugate(&m[0][0], inv);
    const float* a = &m[0][0];
    // Reuses the cofactors at hand; calling Determinant would compute all of them again.
    const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // Only an exact zero counts as singular, for example a scale of 0 on one axis; a tiny
    // determinant still yields an inverse, with large entries. The zero matrix is never a real
    // inverse, so callers can test for it.
    if (det == 0 || !std::isfinite(det)) return Zero();
    Matrix4x4 r;
    // inv has the same row-major order as m, so one index serves both.
    for (int i = 0; i < 16; ++i) (&r.m[0][0])[i] = inv[i] / det;
    return r;
}

}  // namespace Engine
