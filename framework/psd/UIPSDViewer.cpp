/*
 * Turns a PSD document into a tree of UI objects under the viewer's own object. Show reads a file,
 * creates the viewer and hands it the document; CreateTextures then clears the old tree, sizes the
 * root and lets CreateLayers recurse through the layers, with GetTexture2D converting the pixels
 * of each picture. The document, the root rectangle and the sprite list are the shared state.
 * Awake must have set the root rectangle before anything can be built, and loading or setting a
 * document does not rebuild the tree by itself.
 */
#include "framework/psd/UIPSDViewer.h"

#include <cmath>
#include <cstdint>

#include "framework/logging/TKLog.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"

ENGINE_REGISTER_TYPE(UIPSDViewer);

void UIPSDViewer::DescribeType(Engine::TypeBuilder<UIPSDViewer>& t) {
    t.Field("asset", &UIPSDViewer::asset)
        .Field("createTexture", &UIPSDViewer::createTexture)
        .Field("drawGimzos", &UIPSDViewer::drawGimzos)
        .Field("replaceByName", &UIPSDViewer::replaceByName);
}

Engine::Result<Engine::Ref<UIPSDViewer>> UIPSDViewer::Show(const std::string& path, Engine::Transform* parent) {
    auto document = Engine::PsdDocument::ReadFile(path);
    // Returns before any object is created, so a file that cannot be read leaves nothing in the
    // scene.
    if (!document) return Engine::Error("[UIPSDViewer]" + path + ": " + std::string(document.ErrorText()));
    Engine::RectTransform& rt = Engine::RectTransform::CreateObject("PSDViewer", parent);
    auto& viewer = rt.GetGameObject().AddComponent<UIPSDViewer>();
    // The document is already in memory; recording the path lets a later LoadDocument read the
    // same file again.
    viewer.asset = path;
    viewer.SetDocument(std::move(document).Value());
    viewer.CreateTextures();
    return Engine::Ref<UIPSDViewer>(&viewer);
}

void UIPSDViewer::Awake() {
    rectTransform = &Engine::RectTransform::GetOrAdd(GetGameObject());
}

void UIPSDViewer::OnDestroy() {
    UnLoadDocument();
    // The layer objects are children: they go with this object.
    sprites.reset();
}

// The old document goes first, so after a failed read the viewer holds none. An empty asset counts
// as success, also with no document held.
Engine::Status UIPSDViewer::LoadDocument() {
    UnLoadDocument();
    if (asset.empty()) return {};
    auto document = Engine::PsdDocument::ReadFile(asset);
    if (!document) {
        TK::TKLog::LogWarning("[UIPSDViewer]{0} not loaded: {1}", asset, std::string(document.ErrorText()));
        return Engine::Error(std::string(document.ErrorText()));
    }
    psd = std::move(document).Value();
    return {};
}

void UIPSDViewer::SetDocument(Engine::PsdDocument document) {
    UnLoadDocument();
    psd = std::move(document);
}

// Release must come before the reset, which discards the object it is called on. A repeated call
// finds the optional empty and does nothing.
void UIPSDViewer::UnLoadDocument() {
    if (psd) psd->Release();
    psd.reset();
}

// Removes every child of the viewer's object, including any not built from a layer. Sprites()
// returns null from here until a new list is started.
void UIPSDViewer::DestoryTextures() {
    sprites.reset();
    Engine::RectTransform* rt = rectTransform.Get();
    if (!rt) return;
    // Counts down because each child is gone at once, which would shift the indices of those after
    // it.
    for (std::size_t i = rt->ChildCount(); i-- > 0;) Engine::DestroyImmediate(rt->GetGameObject().GetChild(i));
}

void UIPSDViewer::CreateTextures() {
    DestoryTextures();
    Engine::RectTransform* rt = rectTransform.Get();
    if (!psd || !rt) return;
    // The root takes the document's size before the layers are built, because CreateLayers reads
    // that size to place them.
    rt->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, static_cast<float>(psd->Width()));
    rt->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, static_cast<float>(psd->Height()));
    // Started even if no picture follows, so Sprites() gives an empty list rather than null after
    // a build.
    sprites.emplace();
    CreateLayers(*rt, psd->Layers());
}

// Positions are worked out from the viewer's own rectangle at every depth, since layer boxes are
// in document coordinates; parent decides only where the object hangs in the tree.
void UIPSDViewer::CreateLayers(Engine::RectTransform& parent, const std::vector<Engine::PsdLayer>& layers) {
    Engine::RectTransform* own = rectTransform.Get();
    if (layers.empty() || !own) return;
    const Engine::Vector3 P = own->Position();
    const Engine::Vector2 S = own->Size();
    for (const Engine::PsdLayer& layer : layers) {
        if (layer.width < 0 || layer.height < 0) {
            TK::TKLog::LogWarning("[UIPSDViewer]Layer \"{0}\" skipped: negative size {1} x {2}", layer.name,
                                  layer.width, layer.height);
            continue;
        }
        const float w = static_cast<float>(layer.width), h = static_cast<float>(layer.height);
        const float left = static_cast<float>(layer.left), top = static_cast<float>(layer.top);
        Engine::RectTransform& rt = Engine::RectTransform::CreateObject(layer.name, &parent);
        rt.SetSizeDelta({w, h});
        // P is the viewer's centre. In a 1080 x 1920 document at the origin, a 60 x 80 layer at
        // left 40, top 1820 gets x = -540 + (30 + 40) = -470 and y = -960 + (1920 - (40 + 1820)) =
        // -900.
        rt.SetPosition({P.x - S.x * 0.5f + (w * 0.5f + left), P.y - S.y * 0.5f + (S.y - (h * 0.5f + top)), P.z});
        if (layer.HasPixels() && createTexture) {
            // Without a texture the object stays as a plain rectangle, and its children are still
            // built below.
            if (auto texture = GetTexture2D(layer)) {
                auto sprite = Engine::Sprite::Create(texture, Engine::Rect(0, 0, w, h), {0, 0}, 100, {}, layer.name);
                rt.GetGameObject().AddComponent<Engine::Image>().SetSprite(sprite);
                // CreateLayers is public and may be called without CreateTextures, in which case
                // no list exists yet.
                if (!sprites) sprites.emplace();
                sprites->push_back(std::move(sprite));
            }
        }
        CreateLayers(rt, layer.children);
        rt.GetGameObject().SetActive(layer.visible);
    }
}

std::shared_ptr<Engine::Texture2D> UIPSDViewer::GetTexture2D(const Engine::PsdLayer& layer) {
    const int c = layer.channelCount;
    // Widened to 64 bits because the byte count can pass the int range: 30000 x 30000 x 4 is
    // 3,600,000,000.
    const std::int64_t w = layer.width, h = layer.height;
    // The layer comes from a file: its pixels must fill its box exactly before anything is read.
    if (c != 3 && c != 4) {
        TK::TKLog::LogWarning("[UIPSDViewer]Layer \"{0}\" has no picture: {1} channels per pixel", layer.name, c);
        return nullptr;
    }
    // The box needs its own test, as a 0 x 4 layer with no bytes would satisfy the product.
    if (w <= 0 || h <= 0 || static_cast<std::int64_t>(layer.pixels.size()) != w * h * c) {
        TK::TKLog::LogWarning("[UIPSDViewer]Layer \"{0}\" has no picture: {1} bytes for {2} x {3} pixels of {4} channels",
                              layer.name, layer.pixels.size(), w, h, c);
        return nullptr;
    }
    auto texture = std::make_shared<Engine::Texture2D>(static_cast<int>(w), static_cast<int>(h), layer.name);
    std::vector<Engine::Color32> out;
    out.reserve(static_cast<std::size_t>(w * h));
    const std::uint8_t* data = layer.pixels.data();
    // Data rows run top to bottom; texture rows bottom to top.
    for (std::int64_t row = h - 1; row >= 0; --row) {
        for (std::int64_t x = 0; x < w; ++x) {
            const std::uint8_t* px = data + (row * w + x) * c;
            // Three-channel pixels count as opaque. With opacity 0.5, alpha 255 gives 127.5 and
            // becomes 128, while alpha 5 gives 2.5 and becomes 2. The clamp comes before the cast,
            // because converting a float outside 0 to 255 to a byte is undefined; fmax also turns
            // a NaN into 0.
            const float alpha = layer.opacity * (c == 4 ? px[3] : 255.0f);
            const float a = std::nearbyint(std::fmin(std::fmax(alpha, 0.0f), 255.0f));  // halves to even
            out.push_back({px[0], px[1], px[2], static_cast<std::uint8_t>(a)});
        }
    }
    texture->SetPixels(std::move(out));
    return texture;
}
