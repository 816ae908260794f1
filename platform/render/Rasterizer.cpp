#include "platform/render/Rasterizer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Framebuffer.h"
#include "platform/ui/Texture2D.h"

namespace Engine {

PixelBox PixelBox::Intersect(const PixelBox& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

PixelBox PixelBox::FromRect(float xMin, float yMin, float xMax, float yMax) {
    auto edge = [](float v) {
        const float c = std::ceil(v - 0.5f);
        return static_cast<int>(std::clamp(c, -1.0e8f, 1.0e8f));
    };
    return {edge(xMin), edge(yMin), edge(xMax), edge(yMax)};
}

namespace {

constexpr int kSubBits = 4;
constexpr float kSubScale = 1 << kSubBits;

// What the pixel loop needs of a texture: its pixels, size and how to address them.
struct Sampler {
    const Color32* pixels = nullptr;
    int width = 1, height = 1;
    bool bilinear = false;
    bool repeat = false;

    int Wrap(int i, int n) const {
        if (repeat) {
            i %= n;
            return i < 0 ? i + n : i;
        }
        return i < 0 ? 0 : (i >= n ? n - 1 : i);
    }
    const Color32& At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
    // Straight-alpha sample in [0, 255].
    void Sample(float u, float v, float out[4]) const {
        const float fx = u * static_cast<float>(width) - 0.5f, fy = v * static_cast<float>(height) - 0.5f;
        if (!bilinear) {
            const Color32& c = At(Wrap(static_cast<int>(std::floor(fx + 0.5f)), width),
                                  Wrap(static_cast<int>(std::floor(fy + 0.5f)), height));
            out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
            return;
        }
        const float flx = std::floor(fx), fly = std::floor(fy);
        const int x0 = static_cast<int>(flx), y0 = static_cast<int>(fly);
        const float tx = fx - flx, ty = fy - fly;
        const int xa = Wrap(x0, width), xb = Wrap(x0 + 1, width);
        const int ya = Wrap(y0, height), yb = Wrap(y0 + 1, height);
        const Color32 &c00 = At(xa, ya), &c10 = At(xb, ya), &c01 = At(xa, yb), &c11 = At(xb, yb);
        const float w00 = (1 - tx) * (1 - ty), w10 = tx * (1 - ty), w01 = (1 - tx) * ty, w11 = tx * ty;
        out[0] = c00.r * w00 + c10.r * w10 + c01.r * w01 + c11.r * w11;
        out[1] = c00.g * w00 + c10.g * w10 + c01.g * w01 + c11.g * w11;
        out[2] = c00.b * w00 + c10.b * w10 + c01.b * w01 + c11.b * w11;
        out[3] = c00.a * w00 + c10.a * w10 + c01.a * w01 + c11.a * w11;
    }
};

inline std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(v <= 0 ? 0 : (v >= 255 ? 255 : v + 0.5f));
}

// Source colour in [0, 255] (straight) over the destination pixel (straight).
inline void BlendOver(Color32& d, float r, float g, float b, float a) {
    if (a <= 0.5f) return;
    if (a >= 254.5f || d.a == 0) {
        d = {ToByte(r), ToByte(g), ToByte(b), ToByte(a)};
        return;
    }
    const float sa = a * (1.0f / 255.0f);
    if (d.a == 255) {
        const float k = 1 - sa;
        d = {ToByte(r * sa + d.r * k), ToByte(g * sa + d.g * k), ToByte(b * sa + d.b * k), 255};
        return;
    }
    const float da = d.a * (1.0f / 255.0f) * (1 - sa);
    const float oa = sa + da;
    const float inv = 1.0f / oa;
    d = {ToByte((r * sa + d.r * da) * inv), ToByte((g * sa + d.g * da) * inv),
         ToByte((b * sa + d.b * da) * inv), ToByte(oa * 255.0f)};
}

struct FixedPoint {
    std::int64_t x, y;
};

inline bool IsTopLeft(FixedPoint a, FixedPoint b) {
    // With counter-clockwise triangles in a y-up frame: a top edge runs right to left, a left
    // edge runs downwards.
    const std::int64_t dx = b.x - a.x, dy = b.y - a.y;
    return (dy == 0 && dx < 0) || dy < 0;
}

void DrawTriangle(Framebuffer& fb, const RasterVertex& va, const RasterVertex& vb0, const RasterVertex& vc0,
                  const Sampler* sampler, const PixelBox& clip, Rasterizer::Stats* stats) {
    auto fixed = [](const RasterVertex& v) {
        // Far-off vertices are pulled in so that the fixed-point products cannot overflow.
        auto snap = [](float c) {
            return std::llround(std::clamp(static_cast<double>(c), -4.0e6, 4.0e6) * kSubScale);
        };
        return FixedPoint{snap(v.x), snap(v.y)};
    };
    const RasterVertex* pv[3] = {&va, &vb0, &vc0};
    FixedPoint p[3] = {fixed(va), fixed(vb0), fixed(vc0)};
    std::int64_t area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
    if (area == 0) return;
    if (area < 0) {  // make it counter-clockwise
        std::swap(p[1], p[2]);
        std::swap(pv[1], pv[2]);
        area = -area;
    }
    const std::int64_t minX = std::min({p[0].x, p[1].x, p[2].x}), maxX = std::max({p[0].x, p[1].x, p[2].x});
    const std::int64_t minY = std::min({p[0].y, p[1].y, p[2].y}), maxY = std::max({p[0].y, p[1].y, p[2].y});
    const std::int64_t half = 1 << (kSubBits - 1), one = 1 << kSubBits;
    // Pixels whose centre (i * one + half) can be inside.
    PixelBox box{static_cast<int>(std::max<std::int64_t>((minX - half + one - 1) >> kSubBits, -(1 << 24))),
                 static_cast<int>(std::max<std::int64_t>((minY - half + one - 1) >> kSubBits, -(1 << 24))),
                 static_cast<int>(std::min<std::int64_t>(((maxX - half) >> kSubBits) + 1, 1 << 24)),
                 static_cast<int>(std::min<std::int64_t>(((maxY - half) >> kSubBits) + 1, 1 << 24))};
    box = box.Intersect(clip).Intersect({0, 0, fb.Width(), fb.Height()});
    if (box.Empty()) return;
    if (stats) ++stats->triangles;

    // Edge i is opposite vertex i: e_i(p) > 0 inside.
    struct Edge {
        std::int64_t a, b, c;  // e(x, y) = a * x + b * y + c
        std::int64_t bias;
    } e[3];
    for (int i = 0; i < 3; ++i) {
        const FixedPoint& s = p[(i + 1) % 3];
        const FixedPoint& t = p[(i + 2) % 3];
        e[i].a = -(t.y - s.y);
        e[i].b = t.x - s.x;
        e[i].c = -(e[i].a * s.x + e[i].b * s.y);
        e[i].bias = IsTopLeft(s, t) ? 0 : -1;
    }

    const float invArea = 1.0f / static_cast<float>(area);
    const Color c0 = pv[0]->color, c1 = pv[1]->color, c2 = pv[2]->color;
    const bool flat = c0 == c1 && c1 == c2;
    const Vector2 t0 = pv[0]->uv, t1 = pv[1]->uv, t2 = pv[2]->uv;

    const std::int64_t startX = static_cast<std::int64_t>(box.x0) * one + half;
    const bool solid = flat && !sampler && c0.a >= 1.0f;
    const Color32 solidColor{ToByte(c0.r * 255.0f), ToByte(c0.g * 255.0f), ToByte(c0.b * 255.0f), 255};
    for (int y = box.y0; y < box.y1; ++y) {
        const std::int64_t py = static_cast<std::int64_t>(y) * one + half;
        // The covered span of this row, solved per edge: w + step * k + bias >= 0.
        std::int64_t w[3];
        std::int64_t kMin = 0, kMax = box.x1 - box.x0 - 1;
        for (int i = 0; i < 3 && kMin <= kMax; ++i) {
            w[i] = e[i].a * startX + e[i].b * py + e[i].c;
            const std::int64_t step = e[i].a * one, need = -(w[i] + e[i].bias);  // step * k >= need
            if (step > 0) {
                kMin = std::max(kMin, need <= 0 ? -((-need) / step) : (need + step - 1) / step);
            } else if (step < 0) {
                // k <= need / step, rounded towards minus infinity
                const std::int64_t num = -need, den = -step;  // k * den <= num
                kMax = std::min(kMax, num >= 0 ? num / den : -((-num + den - 1) / den));
            } else if (need > 0) {
                kMax = -1;
            }
        }
        if (kMin > kMax) continue;
        Color32* row = fb.Row(y);
        const int xBegin = box.x0 + static_cast<int>(kMin), xEnd = box.x0 + static_cast<int>(kMax) + 1;
        if (stats) stats->pixels += static_cast<std::size_t>(xEnd - xBegin);
        if (solid) {
            std::fill(row + xBegin, row + xEnd, solidColor);
            continue;
        }
        const float fa0 = static_cast<float>(e[0].a * one) * invArea,
                    fa1 = static_cast<float>(e[1].a * one) * invArea;
        float l0 = static_cast<float>(w[0] + e[0].a * one * kMin) * invArea;
        float l1 = static_cast<float>(w[1] + e[1].a * one * kMin) * invArea;
        for (int x = xBegin; x < xEnd; ++x, l0 += fa0, l1 += fa1) {
            const float l2 = 1.0f - l0 - l1;
            float r, g, b, a;
            if (flat) {
                r = c0.r, g = c0.g, b = c0.b, a = c0.a;
            } else {
                r = c0.r * l0 + c1.r * l1 + c2.r * l2;
                g = c0.g * l0 + c1.g * l1 + c2.g * l2;
                b = c0.b * l0 + c1.b * l1 + c2.b * l2;
                a = c0.a * l0 + c1.a * l1 + c2.a * l2;
            }
            if (sampler) {
                float texel[4];
                sampler->Sample(t0.x * l0 + t1.x * l1 + t2.x * l2, t0.y * l0 + t1.y * l1 + t2.y * l2, texel);
                r *= texel[0], g *= texel[1], b *= texel[2], a *= texel[3];
            } else {
                r *= 255.0f, g *= 255.0f, b *= 255.0f, a *= 255.0f;
            }
            BlendOver(row[x], r, g, b, a);
        }
    }
}

}  // namespace

void Rasterizer::DrawTriangles(Framebuffer& target, const RasterVertex* vertices, std::size_t vertexCount,
                               const std::uint32_t* indices, std::size_t indexCount, const Texture2D* texture,
                               PixelBox clip, Stats* stats) {
    Sampler sampler;
    const Sampler* use = nullptr;
    // The shared white picture multiplies by one: skip sampling it.
    if (texture && texture != Texture2D::WhiteTexture().get()) {
        sampler.pixels = texture->Pixels().data();
        sampler.width = texture->Width();
        sampler.height = texture->Height();
        sampler.bilinear = texture->filterMode == FilterMode::Bilinear;
        sampler.repeat = texture->wrapMode == TextureWrapMode::Repeat;
        use = &sampler;
    }
    for (std::size_t i = 0; i + 2 < indexCount; i += 3) {
        const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
        DrawTriangle(target, vertices[a], vertices[b], vertices[c], use, clip, stats);
    }
}

}  // namespace Engine
