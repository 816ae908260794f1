#include "platform/render/Rasterizer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/render/Framebuffer.h"
#include "platform/ui/Texture2D.h"

namespace Engine {

PixelBox PixelBox::Intersect(const PixelBox& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

PixelBox PixelBox::Union(const PixelBox& o) const {
    if (o.Empty()) return *this;
    if (Empty()) return o;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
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
constexpr std::int64_t kOne = 1 << kSubBits;
constexpr std::int64_t kHalf = kOne / 2;

struct FixedPoint {
    std::int64_t x, y;
};

// Far-off vertices are pulled in so that the fixed-point products cannot overflow.
FixedPoint Snap(const RasterVertex& v) {
    auto snap = [](float c) {
        const double d = std::isnan(c) ? 0.0 : std::clamp(static_cast<double>(c), -4.0e6, 4.0e6);
        return std::llround(d * static_cast<double>(kOne));
    };
    return {snap(v.x), snap(v.y)};
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}
std::int64_t CeilDiv(std::int64_t a, std::int64_t b) {
    return -FloorDiv(-a, b);
}
int ClampToInt(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, -(1 << 24), 1 << 24));
}

// The byte loops below are built twice on x86-64, for the baseline and for AVX2, and the
// better one is picked when the program loads: the same integer arithmetic, so the same
// pixels on every machine. (Not under the thread sanitizer: the picking runs before it starts.)
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
#define GAME_PIXEL_LOOP __attribute__((target_clones("avx2", "default")))
#else
#define GAME_PIXEL_LOOP
#endif

// round(x / 255) for x in [0, 255 * 255].
inline std::uint32_t Div255(std::uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

inline std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(v <= 0 ? 0 : (v >= 255 ? 255 : v + 0.5f));
}

inline std::uint32_t Pack(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    return r | (g << 8) | (b << 16) | (a << 24);
}
inline std::uint32_t Load(const Color32& c) {
    return std::bit_cast<std::uint32_t>(c);
}
inline void Store(Color32& c, std::uint32_t v) {
    c = std::bit_cast<Color32>(v);
}

// `s` (its alpha replaced by 255) over an opaque destination with coverage `a`, two
// channels per 32-bit lane pair; each channel is round((s * a + d * (255 - a)) / 255).
inline std::uint32_t OverOpaque(std::uint32_t d, std::uint32_t s, std::uint32_t a) {
    constexpr std::uint32_t kMask = 0x00FF00FFu;
    const std::uint32_t k = 255 - a;
    s |= 0xFF000000u;
    std::uint32_t rb = (d & kMask) * k + (s & kMask) * a + 0x00800080u;
    std::uint32_t ag = ((d >> 8) & kMask) * k + ((s >> 8) & kMask) * a + 0x00800080u;
    rb = ((rb + ((rb >> 8) & kMask)) >> 8) & kMask;
    ag = ((ag + ((ag >> 8) & kMask)) >> 8) & kMask;
    return rb | (ag << 8);
}

// Source (straight alpha, channels 0..255, packed) over the destination (straight alpha).
inline void BlendOver(Color32& d, std::uint32_t s) {
    const std::uint32_t a = s >> 24;
    if (a == 0) return;
    if (a == 255 || d.a == 0) {
        Store(d, s);
        return;
    }
    if (d.a == 255) {
        Store(d, OverOpaque(Load(d), s, a));
        return;
    }
    const float sa = static_cast<float>(a) * (1.0f / 255.0f);
    const float da = d.a * (1.0f / 255.0f) * (1 - sa);
    const float oa = sa + da;
    const float inv = 1.0f / oa;
    const float r = static_cast<float>(s & 0xFF), g = static_cast<float>((s >> 8) & 0xFF),
                b = static_cast<float>((s >> 16) & 0xFF);
    d = {ToByte((r * sa + d.r * da) * inv), ToByte((g * sa + d.g * da) * inv), ToByte((b * sa + d.b * da) * inv),
         ToByte(oa * 255.0f)};
}

// One constant colour (straight alpha a, 0 < a < 255) over opaque pixels, channel by channel
// round((s * a + d * (255 - a)) / 255), written so that the compiler can do 16 bytes at once.
GAME_PIXEL_LOOP void BlendOpaqueRun(Color32* p, int n, std::uint32_t s, std::uint32_t a) {
    const std::uint16_t k = static_cast<std::uint16_t>(255 - a);
    std::uint16_t share[16];
    for (int j = 0; j < 16; ++j) {
        const std::uint32_t channel = (j & 3) == 3 ? 255 : (s >> (8 * (j & 3))) & 0xFF;
        share[j] = static_cast<std::uint16_t>(channel * a + 128);
    }
    auto* bytes = reinterpret_cast<std::uint8_t*>(p);
    const int count = 4 * n;
    int i = 0;
    for (; i + 16 <= count; i += 16) {
        for (int j = 0; j < 16; ++j) {
            const std::uint16_t v = static_cast<std::uint16_t>(bytes[i + j] * k + share[j]);
            bytes[i + j] = static_cast<std::uint8_t>((v + (v >> 8)) >> 8);
        }
    }
    for (; i < count; ++i) {
        const std::uint16_t v = static_cast<std::uint16_t>(bytes[i] * k + share[i & 3]);
        bytes[i] = static_cast<std::uint8_t>((v + (v >> 8)) >> 8);
    }
}

// One constant colour over a run of pixels.
void BlendSpan(Color32* p, int n, std::uint32_t s) {
    const std::uint32_t a = s >> 24;
    if (a == 0) return;
    if (a == 255) {
        Framebuffer::Fill(p, static_cast<std::size_t>(n), std::bit_cast<Color32>(s));
        return;
    }
    std::uint8_t opaque = 255;  // nearly always: the picture starts opaque black
    for (int x = 0; x < n; ++x) opaque &= p[x].a;
    if (opaque == 255) {
        BlendOpaqueRun(p, n, s, a);
        return;
    }
    for (int x = 0; x < n; ++x) BlendOver(p[x], s);
}

// A colour in [0, 1] as bytes.
std::uint32_t PackColor(const Color& c) {
    return Pack(ToByte(c.r * 255.0f), ToByte(c.g * 255.0f), ToByte(c.b * 255.0f), ToByte(c.a * 255.0f));
}

// texel * tint, channel by channel.
inline std::uint32_t Modulate(std::uint32_t t, std::uint32_t tint) {
    if (tint == 0xFFFFFFFFu) return t;
    return Pack(Div255((t & 0xFF) * (tint & 0xFF)), Div255(((t >> 8) & 0xFF) * ((tint >> 8) & 0xFF)),
                Div255(((t >> 16) & 0xFF) * ((tint >> 16) & 0xFF)), Div255((t >> 24) * (tint >> 24)));
}

// Where one texture coordinate samples: two texels and the weight (0..256) of the second.
struct Tap {
    int i0 = 0, i1 = 0;
    std::uint32_t w = 0;
};

// What the pixel loops need of a texture: its pixels, size and how to address them.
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
    // `coord` is the normalised coordinate times the texture's size along that axis.
    Tap Axis(float coord, int n) const {
        if (!(coord > -1.0e7f)) coord = -1.0e7f;  // also NaN
        if (coord > 1.0e7f) coord = 1.0e7f;
        if (!bilinear) {
            const int i = Wrap(static_cast<int>(std::floor(coord)), n);
            return {i, i, 0};
        }
        const float f = coord - 0.5f;
        const float fl = std::floor(f);
        const int i = static_cast<int>(fl);
        return {Wrap(i, n), Wrap(i + 1, n), static_cast<std::uint32_t>((f - fl) * 256.0f + 0.5f)};
    }
    Tap U(float u) const { return Axis(u * static_cast<float>(width), width); }
    Tap V(float v) const { return Axis(v * static_cast<float>(height), height); }
    const Color32* RowOf(int y) const {
        return pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    }
    // The texel at (tx, ty): rows are the two rows ty names.
    static std::uint32_t Fetch(const Color32* row0, const Color32* row1, const Tap& tx, std::uint32_t wy,
                               bool bilinear) {
        if (!bilinear) return Load(row0[tx.i0]);
        const std::uint32_t c00 = Load(row0[tx.i0]), c10 = Load(row0[tx.i1]), c01 = Load(row1[tx.i0]),
                            c11 = Load(row1[tx.i1]);
        return Lerp(Lerp(c00, c10, tx.w), Lerp(c01, c11, tx.w), wy);
    }
    // a + (b - a) * w / 256 per channel, two channels per lane pair.
    static std::uint32_t Lerp(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
        constexpr std::uint32_t kMask = 0x00FF00FFu;
        const std::uint32_t k = 256 - w;
        const std::uint32_t rb = (((a & kMask) * k + (b & kMask) * w + 0x00800080u) >> 8) & kMask;
        const std::uint32_t ag = ((((a >> 8) & kMask) * k + ((b >> 8) & kMask) * w + 0x00800080u) >> 8) & kMask;
        return rb | (ag << 8);
    }
    std::uint32_t Sample(float u, float v) const {
        const Tap tx = U(u), ty = V(v);
        return Fetch(RowOf(ty.i0), RowOf(ty.i1), tx, ty.w, bilinear);
    }
};

inline bool IsTopLeft(FixedPoint a, FixedPoint b) {
    // With counter-clockwise triangles in a y-up frame: a top edge runs right to left, a left
    // edge runs downwards.
    const std::int64_t dx = b.x - a.x, dy = b.y - a.y;
    return (dy == 0 && dx < 0) || dy < 0;
}

// Scratch for the quad path's per-column taps (one per painting thread, reused between calls).
std::vector<Tap>& ColumnTaps() {
    static thread_local std::vector<Tap> taps;
    return taps;
}

void DrawTriangle(Color32* pixels, int stride, const PixelBox& target, const RasterVertex& va,
                  const RasterVertex& vb0, const RasterVertex& vc0, const Sampler* sampler, const PixelBox& clip,
                  Rasterizer::Stats* stats) {
    const RasterVertex* pv[3] = {&va, &vb0, &vc0};
    FixedPoint p[3] = {Snap(va), Snap(vb0), Snap(vc0)};
    std::int64_t area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
    if (area == 0) return;
    if (area < 0) {  // make it counter-clockwise
        std::swap(p[1], p[2]);
        std::swap(pv[1], pv[2]);
        area = -area;
    }
    const std::int64_t minX = std::min({p[0].x, p[1].x, p[2].x}), maxX = std::max({p[0].x, p[1].x, p[2].x});
    const std::int64_t minY = std::min({p[0].y, p[1].y, p[2].y}), maxY = std::max({p[0].y, p[1].y, p[2].y});
    // Pixels whose centre (i * kOne + kHalf) can be inside.
    PixelBox box{ClampToInt(CeilDiv(minX - kHalf, kOne)), ClampToInt(CeilDiv(minY - kHalf, kOne)),
                 ClampToInt(FloorDiv(maxX - kHalf, kOne) + 1), ClampToInt(FloorDiv(maxY - kHalf, kOne) + 1)};
    box = box.Intersect(clip).Intersect(target);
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
    const std::uint32_t flatColor = PackColor(c0);
    const Vector2 t0 = pv[0]->uv, t1 = pv[1]->uv, t2 = pv[2]->uv;

    const std::int64_t startX = static_cast<std::int64_t>(box.x0) * kOne + kHalf;
    for (int y = box.y0; y < box.y1; ++y) {
        const std::int64_t py = static_cast<std::int64_t>(y) * kOne + kHalf;
        // The covered span of this row, solved per edge: w + step * k + bias >= 0.
        std::int64_t w[3];
        std::int64_t kMin = 0, kMax = box.x1 - box.x0 - 1;
        for (int i = 0; i < 3 && kMin <= kMax; ++i) {
            w[i] = e[i].a * startX + e[i].b * py + e[i].c;
            const std::int64_t step = e[i].a * kOne, need = -(w[i] + e[i].bias);  // step * k >= need
            if (step > 0) {
                kMin = std::max(kMin, CeilDiv(need, step));
            } else if (step < 0) {
                kMax = std::min(kMax, FloorDiv(-need, -step));  // k * -step <= -need
            } else if (need > 0) {
                kMax = -1;
            }
        }
        if (kMin > kMax) continue;
        Color32* row = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride);
        const int xBegin = box.x0 + static_cast<int>(kMin), xEnd = box.x0 + static_cast<int>(kMax) + 1;
        if (stats) stats->pixels += static_cast<std::size_t>(xEnd - xBegin);
        if (flat && !sampler) {
            BlendSpan(row + xBegin, xEnd - xBegin, flatColor);
            continue;
        }
        // Exact edge values at the first pixel, stepped exactly, so that a pixel's weights do
        // not depend on where its span starts.
        const std::int64_t s0 = e[0].a * kOne, s1 = e[1].a * kOne;
        std::int64_t w0 = w[0] + s0 * kMin, w1 = w[1] + s1 * kMin;
        for (int x = xBegin; x < xEnd; ++x, w0 += s0, w1 += s1) {
            const float l0 = static_cast<float>(w0) * invArea, l1 = static_cast<float>(w1) * invArea;
            const float l2 = 1.0f - l0 - l1;
            std::uint32_t color = flatColor;
            if (!flat) {
                color = PackColor({c0.r * l0 + c1.r * l1 + c2.r * l2, c0.g * l0 + c1.g * l1 + c2.g * l2,
                                   c0.b * l0 + c1.b * l1 + c2.b * l2, c0.a * l0 + c1.a * l1 + c2.a * l2});
            }
            if (sampler) {
                color = Modulate(sampler->Sample(t0.x * l0 + t1.x * l1 + t2.x * l2, t0.y * l0 + t1.y * l1 + t2.y * l2),
                                 color);
            }
            BlendOver(row[x], color);
        }
    }
}

// An axis-aligned rectangle in fixed point with one colour and uv running along the axes:
// u goes from uLeft to uRight over [left, right], v from vBottom to vTop over [bottom, top].
struct AxisQuad {
    std::int64_t left, right, bottom, top;
    float uLeft, uRight, vBottom, vTop;
    Color color;
};

// Triangles a b c and c d a as such a rectangle.
bool AsAxisQuad(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c, const RasterVertex& d,
                AxisQuad& q) {
    if (!(a.color == b.color && b.color == c.color && c.color == d.color)) return false;
    const FixedPoint pa = Snap(a), pb = Snap(b), pc = Snap(c), pd = Snap(d);
    // a-b and c-d share x (vertical sides), or a-b and c-d share y (horizontal sides).
    const RasterVertex *xSide0, *xSide1, *ySide0, *ySide1;  // one vertex of each side
    std::int64_t x0, x1, y0, y1;
    if (pa.x == pb.x && pc.x == pd.x && pb.y == pc.y && pd.y == pa.y) {
        if (a.uv.x != b.uv.x || c.uv.x != d.uv.x || b.uv.y != c.uv.y || d.uv.y != a.uv.y) return false;
        xSide0 = &a, xSide1 = &c, x0 = pa.x, x1 = pc.x;
        ySide0 = &b, ySide1 = &d, y0 = pb.y, y1 = pd.y;
    } else if (pa.y == pb.y && pc.y == pd.y && pb.x == pc.x && pd.x == pa.x) {
        if (a.uv.y != b.uv.y || c.uv.y != d.uv.y || b.uv.x != c.uv.x || d.uv.x != a.uv.x) return false;
        xSide0 = &b, xSide1 = &d, x0 = pb.x, x1 = pd.x;
        ySide0 = &a, ySide1 = &c, y0 = pa.y, y1 = pc.y;
    } else {
        return false;
    }
    if (x0 > x1) std::swap(x0, x1), std::swap(xSide0, xSide1);
    if (y0 > y1) std::swap(y0, y1), std::swap(ySide0, ySide1);
    q = {x0, x1, y0, y1, xSide0->uv.x, xSide1->uv.x, ySide0->uv.y, ySide1->uv.y, a.color};
    return true;
}

// The pixels the two triangles would cover: centres with left <= x < right and
// bottom < y <= top (the top-left rule on a counter-clockwise rectangle).
PixelBox CoverageOf(const AxisQuad& q) {
    if (q.left == q.right || q.bottom == q.top) return {};
    return {ClampToInt(CeilDiv(q.left - kHalf, kOne)), ClampToInt(FloorDiv(q.bottom - kHalf, kOne) + 1),
            ClampToInt(CeilDiv(q.right - kHalf, kOne)), ClampToInt(FloorDiv(q.top - kHalf, kOne) + 1)};
}

// A texel over a pixel of the picture.
inline void PutTexel(Color32& out, std::uint32_t s) {
    const std::uint32_t a = s >> 24;
    if (a == 255) {
        Store(out, s);
    } else if (a != 0) {
        if (out.a == 255) {
            Store(out, OverOpaque(Load(out), s, a));
        } else {
            BlendOver(out, s);
        }
    }
}

// Source pixels over an opaque picture, one formula for every pixel (a = 255 copies, a = 0
// keeps), 16 bytes at once.
GAME_PIXEL_LOOP void BlendRowOverOpaque(Color32* out, const std::uint32_t* src, int n) {
    static thread_local std::vector<std::uint32_t> alphas, colors;
    alphas.resize(static_cast<std::size_t>(n));
    colors.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const std::uint32_t a = src[i] >> 24;
        alphas[static_cast<std::size_t>(i)] = a | (a << 8) | (a << 16) | (a << 24);
        colors[static_cast<std::size_t>(i)] = src[i] | 0xFF000000u;
    }
    const auto* pa = reinterpret_cast<const std::uint8_t*>(alphas.data());
    const auto* ps = reinterpret_cast<const std::uint8_t*>(colors.data());
    auto* po = reinterpret_cast<std::uint8_t*>(out);
    for (int i = 0; i < 4 * n; ++i) {
        const std::uint16_t a = pa[i];
        const std::uint16_t v = static_cast<std::uint16_t>(ps[i] * a + po[i] * (255 - a) + 128);
        po[i] = static_cast<std::uint8_t>((v + (v >> 8)) >> 8);
    }
}

// Source pixels of mixed alpha over the picture.
void BlendRun(Color32* out, const std::uint32_t* src, int n) {
    std::uint8_t opaque = 255;
    for (int i = 0; i < n; ++i) opaque &= out[i].a;
    if (opaque == 255) {
        BlendRowOverOpaque(out, src, n);
    } else {
        for (int i = 0; i < n; ++i) PutTexel(out[i], src[i]);
    }
}

// Source pixels over the picture, any alpha: an opaque run is copied, a clear one skipped.
void PutRun(Color32* out, const std::uint32_t* src, int n) {
    if (n <= 0) return;
    std::uint32_t all = 0xFFFFFFFFu, any = 0;
    for (int i = 0; i < n; ++i) all &= src[i], any |= src[i];
    if ((any >> 24) == 0) return;
    if ((all >> 24) == 255) {
        std::memcpy(static_cast<void*>(out), src, static_cast<std::size_t>(n) * 4);
        return;
    }
    BlendRun(out, src, n);
}

// A row of a textured quad over the picture. In a wide row with an opaque middle (a picture
// with a soft edge) the see-through ends are blended apart and the middle copied.
void PutRow(Color32* out, const std::uint32_t* src, int n) {
    std::uint32_t all = 0xFFFFFFFFu, any = 0;
    int opaqueCount = 0;
    for (int i = 0; i < n; ++i) {
        all &= src[i], any |= src[i];
        opaqueCount += (src[i] >> 24) == 255 ? 1 : 0;
    }
    if ((any >> 24) == 0) return;
    if ((all >> 24) == 255) {
        std::memcpy(static_cast<void*>(out), src, static_cast<std::size_t>(n) * 4);
        return;
    }
    if (n < 64 || opaqueCount < n / 2) {
        BlendRun(out, src, n);
        return;
    }
    int begin = 0, end = n;
    while ((src[begin] >> 24) != 255) ++begin;
    while ((src[end - 1] >> 24) != 255) --end;
    PutRun(out, src, begin);
    PutRun(out + begin, src + begin, end - begin);
    PutRun(out + end, src + end, n - end);
}

// out = a + (b - a) * w / 256 channel by channel over whole rows (the compiler does 16 bytes
// at once); the same values as Sampler::Lerp.
GAME_PIXEL_LOOP void LerpRows(std::uint32_t* out, const std::uint32_t* a, const std::uint32_t* b, int n, std::uint32_t w) {
    const auto* pa = reinterpret_cast<const std::uint8_t*>(a);
    const auto* pb = reinterpret_cast<const std::uint8_t*>(b);
    auto* po = reinterpret_cast<std::uint8_t*>(out);
    const std::uint16_t wb = static_cast<std::uint16_t>(w), wa = static_cast<std::uint16_t>(256 - w);
    for (int i = 0; i < 4 * n; ++i) {
        po[i] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(pa[i] * wa + pb[i] * wb + 128) >> 8);
    }
}

// Texture rows resampled across the quad's columns (and tinted), two at a time: a magnified
// quad reads each texture row once for all the picture rows between it and the next.
class ResampledRows {
public:
    ResampledRows(const Sampler& sampler, const std::vector<Tap>& taps, std::uint32_t tint)
        : sampler_(sampler), taps_(taps), tint_(tint), n_(static_cast<int>(taps.size())) {
        for (auto& slot : slots_) {
            slot.row = -1;
            slot.values.resize(taps.size());
        }
        if (sampler.bilinear) {
            // Each column's weights, once per channel, for LerpColumns.
            weights_.resize(4 * taps.size());
            for (std::size_t i = 0; i < taps.size(); ++i) {
                for (int c = 0; c < 4; ++c) weights_[4 * i + static_cast<std::size_t>(c)] = static_cast<std::uint16_t>(taps[i].w);
            }
            left_.resize(taps.size());
            right_.resize(taps.size());
        }
    }
    // Row `row` of the texture; `keep` names a row that must stay (the other one in use).
    const std::uint32_t* Get(int row, int keep) {
        for (auto& slot : slots_) {
            if (slot.row == row) return slot.values.data();
        }
        Slot& slot = slots_[0].row == keep ? slots_[1] : slots_[0];
        slot.row = row;
        const Color32* texels = sampler_.RowOf(row);
        std::uint32_t* out = slot.values.data();
        if (sampler_.bilinear) {
            for (int i = 0; i < n_; ++i) {
                const Tap& tap = taps_[static_cast<std::size_t>(i)];
                left_[static_cast<std::size_t>(i)] = Load(texels[tap.i0]);
                right_[static_cast<std::size_t>(i)] = Load(texels[tap.i1]);
            }
            LerpColumns(out, left_.data(), right_.data(), weights_.data(), n_);
        } else {
            for (int i = 0; i < n_; ++i) out[i] = Load(texels[taps_[static_cast<std::size_t>(i)].i0]);
        }
        if (tint_ != 0xFFFFFFFFu) {
            for (int i = 0; i < n_; ++i) out[i] = Modulate(out[i], tint_);
        }
        return out;
    }

private:
    // Sampler::Lerp for every column, each with its own weight (16 bytes at once).
    GAME_PIXEL_LOOP static void LerpColumns(std::uint32_t* out, const std::uint32_t* a, const std::uint32_t* b,
                            const std::uint16_t* w, int n) {
        const auto* pa = reinterpret_cast<const std::uint8_t*>(a);
        const auto* pb = reinterpret_cast<const std::uint8_t*>(b);
        auto* po = reinterpret_cast<std::uint8_t*>(out);
        for (int i = 0; i < 4 * n; ++i) {
            const std::uint16_t wb = w[i], wa = static_cast<std::uint16_t>(256 - wb);
            po[i] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(pa[i] * wa + pb[i] * wb + 128) >> 8);
        }
    }

    struct Slot {
        int row;
        std::vector<std::uint32_t> values;
    };
    // Kept between quads (one set per painting thread), so that drawing text allocates nothing.
    static inline thread_local Slot slots_[2] = {{-1, {}}, {-1, {}}};
    static inline thread_local std::vector<std::uint16_t> weights_;
    static inline thread_local std::vector<std::uint32_t> left_, right_;
    const Sampler& sampler_;
    const std::vector<Tap>& taps_;
    std::uint32_t tint_;
    int n_;
};

// Whether every texel the quad's pixels in `box` read is one and the same (the see-through or
// plain middle of a framed picture drawn sliced): then every pixel samples exactly that texel,
// whatever the weights, and it is returned in `texel`. Checked only where that is cheaper than
// drawing.
bool SamplesOneTexel(const Sampler& sampler, const std::vector<Tap>& taps, const AxisQuad& q, const PixelBox& box,
                     float spanY, std::uint32_t& texel) {
    int x0 = sampler.width, x1 = -1;
    for (const Tap& tap : taps) x0 = std::min({x0, tap.i0, tap.i1}), x1 = std::max({x1, tap.i0, tap.i1});
    auto rowTap = [&](int y) {
        const float t = static_cast<float>(static_cast<std::int64_t>(y) * kOne + kHalf - q.bottom) / spanY;
        return sampler.V(q.vBottom + (q.vTop - q.vBottom) * t);
    };
    const Tap first = rowTap(box.y0), last = rowTap(box.y1 - 1);
    const int y0 = std::min({first.i0, first.i1, last.i0, last.i1}), y1 = std::max({first.i0, first.i1, last.i0, last.i1});
    if (x1 < x0 || static_cast<std::int64_t>(x1 - x0 + 1) * (y1 - y0 + 1) > box.Area()) return false;
    const std::uint32_t one = Load(sampler.RowOf(y0)[x0]);
    for (int y = y0; y <= y1; ++y) {
        const Color32* row = sampler.RowOf(y);
        for (int x = x0; x <= x1; ++x) {
            if (Load(row[x]) != one) return false;
        }
    }
    texel = one;
    return true;
}

std::vector<std::uint32_t>& RowScratch() {
    static thread_local std::vector<std::uint32_t> row;
    return row;
}

// Whether `keep` holds rows sampled for this quad, texture and target; else it is started again
// (rows unfilled, column taps of its whole box in `taps`).
bool Reuse(ResampledQuad& keep, const AxisQuad& q, const Texture2D& texture, const Sampler& sampler,
           std::uint32_t tint, const PixelBox& target) {
    const std::uint8_t mode = static_cast<std::uint8_t>((sampler.bilinear ? 1 : 0) | (sampler.repeat ? 2 : 0));
    const PixelBox box = CoverageOf(q).Intersect(target);
    if (keep.texture == &texture && keep.version == texture.Version() && keep.mode == mode && keep.left == q.left &&
        keep.right == q.right && keep.bottom == q.bottom && keep.top == q.top && keep.uLeft == q.uLeft &&
        keep.uRight == q.uRight && keep.vBottom == q.vBottom && keep.vTop == q.vTop && keep.tint == tint &&
        keep.box == box) {
        return true;
    }
    keep.texture = &texture;
    keep.version = texture.Version();
    keep.mode = mode;
    keep.left = q.left, keep.right = q.right, keep.bottom = q.bottom, keep.top = q.top;
    keep.uLeft = q.uLeft, keep.uRight = q.uRight, keep.vBottom = q.vBottom, keep.vTop = q.vTop;
    keep.tint = tint;
    keep.box = box;
    keep.pixels.resize(static_cast<std::size_t>(box.Area()));
    keep.filled.assign(static_cast<std::size_t>(box.Empty() ? 0 : box.y1 - box.y0), 0);
    return false;
}

void DrawAxisQuad(Color32* pixels, int stride, const PixelBox& target, const AxisQuad& q, const Sampler* sampler,
                  const PixelBox& clip, Rasterizer::Stats* stats, ResampledQuad* keep = nullptr,
                  const Texture2D* texture = nullptr) {
    const PixelBox box = CoverageOf(q).Intersect(clip).Intersect(target);
    if (box.Empty()) return;
    if (stats) {
        stats->triangles += 2;
        stats->pixels += static_cast<std::size_t>(box.Area());
    }
    const std::uint32_t color = PackColor(q.color);
    const int n = box.x1 - box.x0;
    if (!sampler) {
        for (int y = box.y0; y < box.y1; ++y) {
            BlendSpan(pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride) + box.x0, n, color);
        }
        return;
    }
    if ((color >> 24) == 0) return;
    // Where each column and row samples, from its own centre: the same for any clip.
    const float spanX = static_cast<float>(q.right - q.left), spanY = static_cast<float>(q.top - q.bottom);
    auto rowTap = [&](int y) {
        const float t = static_cast<float>(static_cast<std::int64_t>(y) * kOne + kHalf - q.bottom) / spanY;
        return sampler->V(q.vBottom + (q.vTop - q.vBottom) * t);
    };
    auto columnTaps = [&](int x0, int count) -> std::vector<Tap>& {
        std::vector<Tap>& taps = ColumnTaps();
        taps.resize(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            const float t = static_cast<float>((x0 + i) * kOne + kHalf - q.left) / spanX;
            taps[static_cast<std::size_t>(i)] = sampler->U(q.uLeft + (q.uRight - q.uLeft) * t);
        }
        return taps;
    };
    if (keep && texture) {
        // Rows sampled across the whole quad once, then copied for every box that needs them.
        const bool reused = Reuse(*keep, q, *texture, *sampler, color, target);
        const PixelBox& whole = keep->box;
        const int width = whole.x1 - whole.x0;
        std::vector<Tap>* taps = nullptr;
        std::optional<ResampledRows> rows;
        for (int y = box.y0; y < box.y1; ++y) {
            const std::size_t r = static_cast<std::size_t>(y - whole.y0);
            std::uint32_t* row = keep->pixels.data() + r * static_cast<std::size_t>(width);
            if (!reused || !keep->filled[r]) {
                if (!taps) taps = &columnTaps(whole.x0, width);
                if (!rows) rows.emplace(*sampler, *taps, color);
                const Tap ty = rowTap(y);
                const std::uint32_t* lower = rows->Get(ty.i0, ty.i1);
                if (!sampler->bilinear || ty.w == 0 || ty.i0 == ty.i1) {
                    std::memcpy(row, lower, static_cast<std::size_t>(width) * 4);
                } else {
                    LerpRows(row, lower, rows->Get(ty.i1, ty.i0), width, ty.w);
                }
                keep->filled[r] = 1;
            }
            PutRow(pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride) + box.x0,
                   row + (box.x0 - whole.x0), n);
        }
        return;
    }
    std::vector<Tap>& taps = columnTaps(box.x0, n);
    std::vector<std::uint32_t>& blended = RowScratch();
    blended.resize(static_cast<std::size_t>(n));
    if (std::uint32_t texel = 0; !sampler->repeat && SamplesOneTexel(*sampler, taps, q, box, spanY, texel)) {
        if ((texel >> 24) == 0) return;
        // The rows all hold the one tinted texel: put the same row everywhere, unsampled.
        std::fill(blended.begin(), blended.end(), color != 0xFFFFFFFFu ? Modulate(texel, color) : texel);
        for (int y = box.y0; y < box.y1; ++y) {
            PutRow(pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride) + box.x0, blended.data(), n);
        }
        return;
    }
    ResampledRows rows(*sampler, taps, color);
    for (int y = box.y0; y < box.y1; ++y) {
        const Tap ty = rowTap(y);
        Color32* out = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride) + box.x0;
        const std::uint32_t* lower = rows.Get(ty.i0, ty.i1);
        if (!sampler->bilinear || ty.w == 0 || ty.i0 == ty.i1) {
            PutRow(out, lower, n);
            continue;
        }
        const std::uint32_t* upper = rows.Get(ty.i1, ty.i0);
        LerpRows(blended.data(), lower, upper, n, ty.w);
        PutRow(out, blended.data(), n);
    }
}

}  // namespace

bool Rasterizer::AxisAlignedQuadCoverage(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
                                         const RasterVertex& d, PixelBox& covered) {
    AxisQuad q;
    if (!AsAxisQuad(a, b, c, d, q)) return false;
    covered = CoverageOf(q);
    return true;
}

namespace {

// What DrawTriangles samples `texture` with, or null for none (the shared white picture
// multiplies by one: it is not sampled).
const Sampler* SamplerOf(const Texture2D* texture, Sampler& sampler) {
    if (!texture || texture == Texture2D::WhiteTexture().get() || texture->Pixels().empty()) return nullptr;
    sampler.pixels = texture->Pixels().data();
    sampler.width = texture->Width();
    sampler.height = texture->Height();
    sampler.bilinear = texture->filterMode == FilterMode::Bilinear;
    sampler.repeat = texture->wrapMode == TextureWrapMode::Repeat;
    return &sampler;
}

// A quad as the UI builds them at `i`: (a, b, c), (c, d, a).
bool QuadAt(const RasterVertex* vertices, std::size_t vertexCount, const std::uint32_t* indices,
            std::size_t indexCount, std::size_t i, AxisQuad& q) {
    const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    return i + 5 < indexCount && indices[i + 3] == c && indices[i + 5] == a && a < vertexCount && b < vertexCount &&
           c < vertexCount && indices[i + 4] < vertexCount &&
           AsAxisQuad(vertices[a], vertices[b], vertices[c], vertices[indices[i + 4]], q);
}

}  // namespace

void Rasterizer::DrawTriangles(Framebuffer& target, const RasterVertex* vertices, std::size_t vertexCount,
                               const std::uint32_t* indices, std::size_t indexCount, const Texture2D* texture,
                               PixelBox clip, Stats* stats, ResampledQuad* keep) {
    if (clip.Intersect({0, 0, target.Width(), target.Height()}).Empty()) return;
    DrawTriangles(target.MutablePixels(), target.Width(), target.Height(), vertices, vertexCount, indices,
                  indexCount, texture, clip, stats, keep);
}

void Rasterizer::DrawTriangles(Color32* pixels, int width, int height, const RasterVertex* vertices,
                               std::size_t vertexCount, const std::uint32_t* indices, std::size_t indexCount,
                               const Texture2D* texture, PixelBox clip, Stats* stats, ResampledQuad* keep) {
    Sampler sampler;
    const Sampler* use = SamplerOf(texture, sampler);
    const PixelBox whole{0, 0, width, height};
    clip = clip.Intersect(whole);
    if (clip.Empty()) return;
    const int stride = width;
    for (std::size_t i = 0; i + 2 < indexCount; i += 3) {
        const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
        if (AxisQuad q; QuadAt(vertices, vertexCount, indices, indexCount, i, q)) {
            const bool alone = indexCount == 6 && use;
            DrawAxisQuad(pixels, stride, whole, q, use, clip, stats, alone ? keep : nullptr, texture);
            i += 3;
            continue;
        }
        DrawTriangle(pixels, stride, whole, vertices[a], vertices[b], vertices[c], use, clip, stats);
    }
}

void Rasterizer::PrepareKept(const RasterVertex* vertices, std::size_t vertexCount, const std::uint32_t* indices,
                             std::size_t indexCount, const Texture2D* texture, int width, int height,
                             ResampledQuad& keep) {
    Sampler sampler;
    const Sampler* use = SamplerOf(texture, sampler);
    AxisQuad q;
    if (!use || indexCount != 6 || !QuadAt(vertices, vertexCount, indices, indexCount, 0, q)) return;
    Reuse(keep, q, *texture, *use, PackColor(q.color), {0, 0, width, height});
}

}  // namespace Engine
