/*
 * Loads PNG files as textures or sprites and registers both kinds during static initialisation.
 * LoadTexture reads, decodes and flips the picture; the Texture2D kind wraps that result as it is,
 * while LoadSprite adds scale, pivot and border from the request's settings. Settings are checked
 * strictly: an unknown name or a bad value fails the load and does not fall back to a default.
 */
#include <cmath>
#include <string>
#include <vector>

#include "platform/assets/AssetKind.h"
#include "platform/assets/ImageDecoder.h"
#include "platform/assets/SpriteAsset.h"
#include "platform/assets/TextureAsset.h"

namespace Engine {

const std::shared_ptr<Texture2D>& SpriteAsset::Texture() const {
    // The method returns a reference, so an asset without a sprite needs a null pointer that
    // outlives the call.
    static const std::shared_ptr<Texture2D> none;
    return sprite_ ? sprite_->Texture() : none;
}

namespace {

Result<std::shared_ptr<Texture2D>> LoadTexture(const AssetLoadRequest& request) {
    ENGINE_TRY(Bytes bytes, ReadContentFile(request.path));
    ENGINE_TRY(DecodedImage image, DecodePng(bytes));
    // Files store rows from the top; textures keep them from the bottom (uv v = 0).
    std::vector<Color32> pixels(static_cast<std::size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y) {
        // Texture row y comes from picture row height - 1 - y: with a height of 2, row 0 takes
        // picture row 1, which starts at byte 1 * width * 4.
        const std::uint8_t* row =
            image.pixels.data() + static_cast<std::size_t>(image.height - 1 - y) * image.width * 4;
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = row + static_cast<std::size_t>(x) * 4;
            pixels[static_cast<std::size_t>(y) * image.width + x] = Color32(p[0], p[1], p[2], p[3]);
        }
    }
    auto texture = std::make_shared<Texture2D>(image.width, image.height, request.key);
    texture->SetPixels(std::move(pixels));
    return texture;
}

// A list of `n` finite numbers.
Result<std::vector<float>> Numbers(const JsonValue& settings, std::string_view name, std::size_t n) {
    ENGINE_TRY(JsonValue list, settings.GetArray(name));
    if (list.Size() != n)
        return Error("sprite setting \"" + std::string(name) + "\" takes " + std::to_string(n) + " numbers");
    std::vector<float> out;
    for (JsonValue v : list.Elements()) {
        ENGINE_TRY(double d, v.AsDouble());
        if (!std::isfinite(d)) return Error("sprite setting \"" + std::string(name) + "\" must be finite");
        out.push_back(static_cast<float>(d));
    }
    return out;
}

Result<LoadedAsset> LoadSprite(const AssetLoadRequest& request) {
    ENGINE_TRY(std::shared_ptr<Texture2D> texture, LoadTexture(request));
    float pixelsPerUnit = 100;
    Vector2 pivot{0.5f, 0.5f};
    Vector4 border{};
    // Without settings the defaults above stand: 100 pixels per unit, a centred pivot and no
    // border.
    if (const JsonValue* s = request.settings) {
        // All names are checked before a value is read, so an unknown name is reported ahead of a
        // bad value.
        for (const auto& [name, value] : s->Members()) {
            if (name != "pixelsPerUnit" && name != "pivot" && name != "border")
                return Error("unknown sprite setting \"" + std::string(name) + "\"");
        }
        if (s->Has("pixelsPerUnit")) {
            ENGINE_TRY(double ppu, s->GetDouble("pixelsPerUnit"));
            // The negated comparison refuses NaN along with zero and negative numbers; infinity
            // passes it and needs the second test.
            if (!(ppu > 0) || !std::isfinite(ppu))
                return Error("sprite setting \"pixelsPerUnit\" must be above 0");
            pixelsPerUnit = static_cast<float>(ppu);
        }
        if (s->Has("pivot")) {
            // Numbers succeeds only with exactly the count asked for, so the indexing below stays
            // in range.
            ENGINE_TRY(std::vector<float> p, Numbers(*s, "pivot", 2));
            pivot = {p[0], p[1]};
        }
        if (s->Has("border")) {
            ENGINE_TRY(std::vector<float> b, Numbers(*s, "border", 4));
            for (float v : b) {
                if (v < 0) return Error("sprite setting \"border\" must not be negative");
            }
            border = {b[0], b[1], b[2], b[3]};
        }
    }
    // The size must be read here, because the texture is moved away in the call below.
    const Rect whole(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    LoadedAsset out;
    out.owned = std::make_unique<SpriteAsset>(
        Sprite::Create(std::move(texture), whole, pivot, pixelsPerUnit, border));
    return out;
}

// Both kinds list .png, so the extension alone does not tell a sprite from a plain texture.
const bool pictureKinds = [] {
    RegisterAssetKind(AssetKind{"Sprite", &TypeOf<SpriteAsset>, {".png"}, &LoadSprite});
    RegisterAssetKind(AssetKind{"Texture2D",
                                &TypeOf<TextureAsset>,
                                {".png"},
                                [](const AssetLoadRequest& request) -> Result<LoadedAsset> {
                                    ENGINE_TRY(std::shared_ptr<Texture2D> texture, LoadTexture(request));
                                    LoadedAsset out;
                                    out.owned = std::make_unique<TextureAsset>(std::move(texture));
                                    return out;
                                }});
    return true;
}();

}  // namespace
}  // namespace Engine
