#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Result.h"
#include "platform/io/PsdDocument.h"
#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture2D.h"

// A development tool: rebuilds a layered PSD document as a tree of UI objects, one rectangle per
// layer (one world unit per document pixel), layers with pixels shown as pictures, so that an
// artist's layout can be compared with the screen built from it. Debug tools open one with Show.
//
// A layer's top-left, y-down box becomes a centred rectangle in the viewer's y-up space; hidden
// layers are inactive objects whose children are still built. A layer picture is an upright
// texture (alpha = opacity x the layer's alpha, halves to even). Layer data is checked against
// its box before it is read: pixel bytes that do not match width x height x channels, or a
// channel count other than 3 or 4, give no picture and a warning; a layer with a negative size
// is skipped with its children and a warning. CreateTextures always clears the previous set.
class UIPSDViewer : public Engine::Component {
    ENGINE_TYPE(UIPSDViewer, Engine::Component)

public:
    static void DescribeType(Engine::TypeBuilder<UIPSDViewer>& t);

    // Entry point for the debug tools: a viewer under `parent` showing the PSD file at `path`.
    static Engine::Result<Engine::Ref<UIPSDViewer>> Show(const std::string& path, Engine::Transform* parent);

    // Releases the document held, then reads the file named by `asset` (none: nothing is read).
    Engine::Status LoadDocument();
    // Holds a document read elsewhere (replacing and releasing the previous one).
    void SetDocument(Engine::PsdDocument document);
    void UnLoadDocument();
    const Engine::PsdDocument* Document() const { return psd ? &*psd : nullptr; }

    // Destroys the previous layer tree and builds the document's.
    void CreateTextures();
    void DestoryTextures();
    void CreateLayers(Engine::RectTransform& parent, const std::vector<Engine::PsdLayer>& layers);
    // The layer's pixels as an upright texture; null (with a warning) when its pixel data does
    // not match its box and channel count.
    static std::shared_ptr<Engine::Texture2D> GetTexture2D(const Engine::PsdLayer& layer);

    const std::vector<std::shared_ptr<Engine::Sprite>>* Sprites() const { return sprites ? &*sprites : nullptr; }

    std::string asset;  // the document's file
    bool createTexture = true;
    bool drawGimzos = true;     // editor outlines; nothing to draw in the game
    bool replaceByName = false; // authoring option; no effect in the game

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::optional<Engine::PsdDocument> psd;
    Engine::Ref<Engine::RectTransform> rectTransform;
    std::optional<std::vector<std::shared_ptr<Engine::Sprite>>> sprites;
};
