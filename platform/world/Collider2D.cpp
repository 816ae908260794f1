/*
 * Enabled colliders put themselves on one shared list, from which AllEnabled hands out those still
 * alive. Overlap and point tests work in world space on x and y alone: a box becomes four
 * transformed corners, a circle a centre and a radius. Overlaps picks the test by the concrete
 * types of the two shapes. Touching counts as overlapping throughout, and distances are compared
 * squared, which spares the square roots.
 */
#include "platform/world/Collider2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/reflection/MathDescriptions.h"
#include "platform/scene/Transform.h"
#include "platform/world/TriggerWorld2D.h"

namespace Engine {

ENGINE_REGISTER_TYPE(BoxCollider2D);
ENGINE_REGISTER_TYPE(CircleCollider2D);

namespace {
// Built on first use, so it doesn't depend on the order in which static objects are set up. An
// entry can outlive its collider; Get() then gives null, and readers must skip it.
std::vector<Ref<Collider2D>>& Enabled() {
    static std::vector<Ref<Collider2D>> colliders;
    return colliders;
}

Vector2 XY(Vector3 v) {
    return {v.x, v.y};
}

// Separating-axis test of two convex quads.
bool QuadsOverlap(const Vector2 (&a)[4], const Vector2 (&b)[4]) {
    // Tries the edge normals of `p` alone, which is why the caller runs it both ways round.
    auto separated = [](const Vector2(&p)[4], const Vector2(&q)[4]) {
        for (int i = 0; i < 4; ++i) {
            const Vector2 edge = p[(i + 1) % 4] - p[i];
            const Vector2 axis{-edge.y, edge.x};
            // A box without width or height has edges of no length, which give no direction to
            // test along. The axis isn't normalised, as its length scales both projections alike.
            if (axis.SqrMagnitude() <= 0) continue;
            float pMin = std::numeric_limits<float>::max(), pMax = std::numeric_limits<float>::lowest();
            float qMin = pMin, qMax = pMax;
            for (int k = 0; k < 4; ++k) {
                const float dp = Dot(p[k], axis), dq = Dot(q[k], axis);
                pMin = std::min(pMin, dp), pMax = std::max(pMax, dp);
                qMin = std::min(qMin, dq), qMax = std::max(qMax, dq);
            }
            // Strict comparison: spans 0..1 and 1..2 share the point 1 and are not separated.
            if (pMax < qMin || qMax < pMin) return true;
        }
        return false;
    };
    return !separated(a, b) && !separated(b, a);
}

float SqrDistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float len = ab.SqrMagnitude();
    // Clamping keeps the nearest point on the segment. For p = (5, 1) and a segment from (0, 0) to
    // (4, 0), 20 / 16 = 1.25 becomes 1, the nearest point is (4, 0) and the result 2. A segment of
    // no length is measured from `a`.
    const float t = len > 0 ? Mathf::Clamp01(Dot(p - a, ab) / len) : 0.0f;
    return (a + ab * t - p).SqrMagnitude();
}

bool PointInQuad(Vector2 p, const Vector2 (&q)[4]) {
    // Same side of every edge (either winding: a mirrored transform turns it around).
    bool anyPos = false, anyNeg = false;
    for (int i = 0; i < 4; ++i) {
        const Vector2 a = q[i], b = q[(i + 1) % 4];
        // The sign tells on which side of the edge the point lies. Zero means on its line and sets
        // neither flag, so points on the border count as inside.
        const float c = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        anyPos |= c > 0;
        anyNeg |= c < 0;
    }
    return !(anyPos && anyNeg);
}

bool CircleQuad(Vector2 c, float r, const Vector2 (&q)[4]) {
    // Needed for a small circle deep inside a large box, where no edge comes within its radius.
    if (PointInQuad(c, q)) return true;
    for (int i = 0; i < 4; ++i) {
        if (SqrDistanceToSegment(c, q[i], q[(i + 1) % 4]) <= r * r) return true;
    }
    return false;
}
}  // namespace

void Collider2D::DescribeType(TypeBuilder<Collider2D>& t) {
    t.Field("offset", &Collider2D::offset).Field("isTrigger", &Collider2D::isTrigger);
}

// Returns a copy, so enabling or disabling colliders while walking it doesn't disturb the walk.
// The pointers don't keep their colliders alive.
std::vector<Collider2D*> Collider2D::AllEnabled() {
    std::vector<Collider2D*> out;
    for (const Ref<Collider2D>& ref : Enabled()) {
        if (Collider2D* c = ref.Get()) out.push_back(c);
    }
    return out;
}

void Collider2D::OnEnable() {
    auto& list = Enabled();
    // Dead entries are cleared out here and in OnDisable, which keeps the list from growing with
    // them.
    std::erase_if(list, [](const Ref<Collider2D>& r) { return !r.Get(); });
    list.emplace_back(this);
    TriggerWorld2D::Instance();  // contacts are checked from the first collider on
}

void Collider2D::OnDisable() {
    std::erase_if(Enabled(), [this](const Ref<Collider2D>& r) { return !r.Get() || r == this; });
}

bool Collider2D::Overlaps(const Collider2D& other) const {
    const auto* boxA = dynamic_cast<const BoxCollider2D*>(this);
    const auto* boxB = dynamic_cast<const BoxCollider2D*>(&other);
    const auto* circleA = dynamic_cast<const CircleCollider2D*>(this);
    const auto* circleB = dynamic_cast<const CircleCollider2D*>(&other);
    if (boxA && boxB) {
        Vector2 a[4], b[4];
        boxA->WorldCorners(a);
        boxB->WorldCorners(b);
        return QuadsOverlap(a, b);
    }
    if (circleA && circleB) {
        // Radii 1 and 2 with centres 3 apart give 9 <= 9: they overlap.
        const float r = circleA->WorldRadius() + circleB->WorldRadius();
        return (circleA->WorldCenter() - circleB->WorldCenter()).SqrMagnitude() <= r * r;
    }
    // One box and one circle remain, in either order, so a.Overlaps(b) and b.Overlaps(a) run the
    // same test. Another collider type leaves one pointer null and overlaps nothing.
    const BoxCollider2D* box = boxA ? boxA : boxB;
    const CircleCollider2D* circle = circleA ? circleA : circleB;
    if (!box || !circle) return false;
    Vector2 q[4];
    box->WorldCorners(q);
    return CircleQuad(circle->WorldCenter(), circle->WorldRadius(), q);
}

void BoxCollider2D::DescribeType(TypeBuilder<BoxCollider2D>& t) {
    t.Field("size", &BoxCollider2D::size);
}

void BoxCollider2D::WorldCorners(Vector2 (&out)[4]) const {
    const Matrix4x4& m = GetGameObject().GetTransform().LocalToWorldMatrix();
    const Vector2 h = size * 0.5f;
    // The corners go around the box, because the tests take neighbours in the array as edges. The
    // offset is added before the transform and so turns and scales with the object: size (2, 4)
    // and offset (1, 0) give local corners from (0, -2) to (2, 2).
    const Vector2 local[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    for (int i = 0; i < 4; ++i) out[i] = XY(m.MultiplyPoint3x4(Vector3(offset + local[i])));
}

bool BoxCollider2D::OverlapPoint(Vector2 worldPoint) const {
    Vector2 q[4];
    WorldCorners(q);
    return PointInQuad(worldPoint, q);
}

void CircleCollider2D::DescribeType(TypeBuilder<CircleCollider2D>& t) {
    t.Field("radius", &CircleCollider2D::radius);
}

Vector2 CircleCollider2D::WorldCenter() const {
    return XY(GetGameObject().GetTransform().TransformPoint(Vector3(offset)));
}

float CircleCollider2D::WorldRadius() const {
    const Vector3 s = GetGameObject().GetTransform().LossyScale();
    // A circle stays a circle under uneven scale and takes the larger factor. Mirroring makes a
    // scale negative, hence fabs: radius 2 at scale (-3, 1) gives 6.
    return radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

bool CircleCollider2D::OverlapPoint(Vector2 worldPoint) const {
    return (worldPoint - WorldCenter()).SqrMagnitude() <= WorldRadius() * WorldRadius();
}

}  // namespace Engine
