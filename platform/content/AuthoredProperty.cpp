/*
 * Keeps a process-wide list of setters for component properties that are not described fields,
 * keyed by owning class and name. Register adds to it, partly from static initialisers such as the
 * one below for images and text, and Find picks the setter that fits a component's runtime type.
 * Both take the registry's mutex.
 */
#include "platform/content/AuthoredProperty.h"

#include <memory>
#include <mutex>
#include <vector>

#include "platform/assets/FontAsset.h"
#include "platform/assets/SpriteAsset.h"
#include "platform/assets/TextureAsset.h"
#include "platform/ui/Image.h"
#include "platform/ui/text/Text.h"

namespace Engine {

namespace {

struct Entry {
    const TypeInfo* owner;
    std::string name;
    AuthoredProperties::Apply apply;
};

struct Registry {
    std::mutex mutex;  // registration runs in static initialisers
    std::vector<std::unique_ptr<Entry>> entries;
};

Registry& GetRegistry() {
    // Built on first use, so a static initialiser in another source file can register before this
    // file's own statics exist.
    static Registry registry;
    return registry;
}

// Pictures and fonts are shared assets, not described fields: templates give their keys.
const bool assetProperties = [] {
    // A null asset reaches the setter as a null sprite, which is how a template clears the
    // picture.
    RegisterAssetProperty<Image, SpriteAsset>(
        "sprite", [](Image& image, SpriteAsset* a) { image.SetSprite(a ? a->GetSprite() : nullptr); });
    RegisterAssetProperty<Image, SpriteAsset>("overrideSprite", [](Image& image, SpriteAsset* a) {
        image.SetOverrideSprite(a ? a->GetSprite() : nullptr);
    });
    RegisterAssetProperty<RawImage, TextureAsset>(
        "texture", [](RawImage& image, TextureAsset* a) { image.SetTexture(a ? a->Texture() : nullptr); });
    RegisterAssetProperty<Text, FontAsset>("font", [](Text& text, FontAsset* a) { text.SetFont(a ? a->GetFont() : nullptr); });
    return true;
}();

}  // namespace

bool AuthoredProperties::Register(const TypeInfo& owner, std::string name, Apply apply) {
    Registry& r = GetRegistry();
    std::lock_guard lock(r.mutex);
    for (const auto& e : r.entries) {
        // Only the same class and name is a duplicate; a derived class may register a name its
        // base already has.
        if (e->owner == &owner && e->name == name) return false;
    }
    r.entries.push_back(std::make_unique<Entry>(Entry{&owner, std::move(name), std::move(apply)}));
    return true;
}

const AuthoredProperties::Apply* AuthoredProperties::Find(const TypeInfo& type, std::string_view name) {
    Registry& r = GetRegistry();
    std::lock_guard lock(r.mutex);
    const Entry* best = nullptr;
    for (const auto& e : r.entries) {
        if (e->name != name || !type.IsA(*e->owner)) continue;
        // The most derived owner wins, whatever the registration order: an entry for a subclass
        // replaces one for its base. The returned pointer outlives the lock because entries are
        // held by pointer and not removed.
        if (!best || e->owner->IsA(*best->owner)) best = e.get();
    }
    return best ? &best->apply : nullptr;
}

}  // namespace Engine
