/*
 * Shows a blurred copy of an Image's sprite through the image's override sprite. Refresh runs on
 * enabling, in LateUpdate and when the amount is set while active; it calls Blur only if the copy
 * it holds does not match the sprite and rounded radius. Blur reads the sprite's pixels, averages
 * them with BoxPass and wraps them in a new sprite, leaving the source unchanged.
 */
#include "platform/ui/effects/SpriteBlur.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"

ENGINE_REGISTER_TYPE(Engine::SpriteBlur);

namespace Engine {
namespace {

// One box pass along rows (stride 1) or columns (stride width) with clamped edges.
void BoxPass(const std::vector<Color32>& in, std::vector<Color32>& out, int width, int height, int radius,
             bool rows) {
    const int lines = rows ? height : width;
    const int length = rows ? width : height;
    const int step = rows ? 1 : width;
    const int window = 2 * radius + 1;
    for (int line = 0; line < lines; ++line) {
        const int base = rows ? line * width : line;
        // Reads past an end repeat the edge pixel, so the window always holds 2 * radius + 1
        // samples and an even colour stays even.
        auto at = [&](int i) -> const Color32& { return in[base + std::clamp(i, 0, length - 1) * step]; };
        int sr = 0, sg = 0, sb = 0, sa = 0;
        for (int i = -radius; i <= radius; ++i) {
            const Color32& c = at(i);
            sr += c.r, sg += c.g, sb += c.b, sa += c.a;
        }
        for (int i = 0; i < length; ++i) {
            Color32& o = out[base + i * step];
            o = {static_cast<std::uint8_t>(sr / window), static_cast<std::uint8_t>(sg / window),
                 static_cast<std::uint8_t>(sb / window), static_cast<std::uint8_t>(sa / window)};
            // Slides the window by one pixel, so the cost per pixel does not grow with the radius.
            // With radius 1 at i = 0, it drops at(-1), which is pixel 0, and adds pixel 2.
            const Color32& gone = at(i - radius);
            const Color32& come = at(i + radius + 1);
            sr += come.r - gone.r, sg += come.g - gone.g, sb += come.b - gone.b, sa += come.a - gone.a;
        }
    }
}

}  // namespace

void SpriteBlur::SetBlurAmount(float amount) {
    // NaN and infinity are stopped here, before Refresh rounds the amount to an integer.
    blurAmount_ = std::isfinite(amount) ? std::max(0.0f, amount) : 0.0f;
    if (IsActiveAndEnabled()) Refresh();
}

Image* SpriteBlur::TargetImage() const { return GetGameObject().GetComponent<Image>(); }

std::shared_ptr<Sprite> SpriteBlur::Blur(const Sprite& sprite, int radius) {
    const Texture2D* texture = sprite.Texture().get();
    if (!texture) return nullptr;
    const Rect r = sprite.PixelRect();
    const int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
    const int w = std::max(1, static_cast<int>(r.width)), h = std::max(1, static_cast<int>(r.height));
    std::vector<Color32> a(static_cast<std::size_t>(w) * h), b(a.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) a[static_cast<std::size_t>(y) * w + x] = texture->GetPixel(x0 + x, y0 + y);
    if (radius > 0) {
        // Rows go from a to b and columns back to a, so the result ends in `a`. BoxPass needs two
        // buffers because it still reads source pixels behind the one it writes.
        for (int pass = 0; pass < 2; ++pass) {
            BoxPass(a, b, w, h, radius, true);
            BoxPass(b, a, w, h, radius, false);
        }
    }
    auto copy = std::make_shared<Texture2D>(w, h, texture->Name() + "(blur)");
    copy->filterMode = texture->filterMode;
    copy->SetPixels(std::move(a));
    auto blurred = Sprite::Create(std::move(copy), Rect{0, 0, static_cast<float>(w), static_cast<float>(h)},
                                  sprite.Pivot(), sprite.PixelsPerUnit(), sprite.Border(), sprite.Name());
    blurred->SetPadding(sprite.Padding());
    return blurred;
}

void SpriteBlur::Refresh() {
    Image* image = TargetImage();
    if (!image) return;
    const std::shared_ptr<Sprite>& sprite = image->GetSprite();
    // Rounds to the nearest whole pixel: 2.3 gives 2, 0.5 gives 1, and 0.4 gives 0, which shows
    // the sprite sharp.
    const int radius = static_cast<int>(std::lround(blurAmount_));
    if (!sprite || radius <= 0) {
        // Only this component's own copy is cleared; an override set by other code stays.
        if (blurred_ && image->OverrideSprite() == blurred_) image->SetOverrideSprite(nullptr);
        blurred_.reset();
        source_.reset();
        radius_ = 0;
        return;
    }
    if (!blurred_ || source_ != sprite || radius_ != radius) {
        blurred_ = Blur(*sprite, radius);
        // Owning the source keeps its address from being reused by a new sprite, which would then
        // pass for the old one.
        source_ = sprite;
        radius_ = radius;
    }
    image->SetOverrideSprite(blurred_);
}

void SpriteBlur::OnDisable() {
    if (Image* image = TargetImage(); image && blurred_ && image->OverrideSprite() == blurred_)
        image->SetOverrideSprite(nullptr);
    blurred_.reset();
    source_.reset();
    radius_ = 0;
}

}  // namespace Engine
