/*
 * Registers the loaders for sounds, animation clips and animator controllers, and lets keys
 * authored in components resolve through the database. The loaders run later, on request, and wrap
 * the decoded object in an asset that shares it. MediaResolvers installs a resolver for each of
 * the three types and restores the former ones when destroyed. A resolver first tries its own weak
 * cache and, on a miss, acquires the asset just long enough to copy out the shared pointer.
 */
#include "platform/assets/MediaAssets.h"

#include <string>
#include <unordered_map>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"
#include "platform/assets/AnimationClipAsset.h"
#include "platform/assets/AnimatorControllerAsset.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/AudioClipAsset.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/EngineLog.h"

namespace Engine {

namespace {

// This constant exists for its initialiser, which registers the kinds during static
// initialisation; its value carries no information.
const bool mediaKinds = [] {
    RegisterAssetKind(AssetKind{"AudioClip",
                                &TypeOf<AudioClipAsset>,
                                {".ogg", ".wav", ".mp3", ".flac"},
                                [](const AssetLoadRequest& request) -> Result<LoadedAsset> {
                                    ENGINE_TRY(Bytes bytes, ReadContentFile(request.path));
                                    ENGINE_TRY(AudioClipPtr clip, AudioClip::Decode(request.key, bytes));
                                    LoadedAsset out;
                                    // Decoding has to come before this step, because the bytes are
                                    // moved into the asset here.
                                    out.owned =
                                        std::make_unique<AudioClipAsset>(std::move(bytes), std::move(clip));
                                    return out;
                                }});
    RegisterAssetKind(AssetKind{"AnimationClip",
                                &TypeOf<AnimationClipAsset>,
                                {".json"},
                                [](const AssetLoadRequest& request) -> Result<LoadedAsset> {
                                    ENGINE_TRY(Bytes bytes, ReadContentFile(request.path));
                                    ENGINE_TRY(AnimationClipPtr clip,
                                               AnimationClip::FromJson(AsText(bytes), request.file));
                                    LoadedAsset out;
                                    out.owned = std::make_unique<AnimationClipAsset>(std::move(clip));
                                    return out;
                                }});
    RegisterAssetKind(AssetKind{"AnimatorController",
                                &TypeOf<AnimatorControllerAsset>,
                                {".json"},
                                [](const AssetLoadRequest& request) -> Result<LoadedAsset> {
                                    ENGINE_TRY(Bytes bytes, ReadContentFile(request.path));
                                    // Clips named by key come through the installed clip resolver.
                                    ENGINE_TRY(AnimatorControllerPtr controller,
                                               AnimatorController::FromJson(AsText(bytes), request.file));
                                    LoadedAsset out;
                                    out.owned =
                                        std::make_unique<AnimatorControllerAsset>(std::move(controller));
                                    return out;
                                }});
    return true;
}();

// key -> the shared object, for as long as anyone keeps it.
template <class AssetT, class T>
std::function<std::shared_ptr<const T>(std::string_view)> MakeResolver(
    AssetDatabase& database, const std::shared_ptr<const T>& (AssetT::*get)() const) {
    // std::function copies its target, so the cache is held by shared pointer to let all copies
    // use the same one. Its weak entries keep no object alive.
    auto cache = std::make_shared<std::unordered_map<std::string, std::weak_ptr<const T>>>();
    // The database is captured by reference, so the resolver must not be called after the database
    // is gone.
    return [&database, cache, get](std::string_view key) -> std::shared_ptr<const T> {
        const AssetCatalogueEntry* entry = database.Catalogue().Find(key);
        // One asset can be asked for by different texts, such as "audio/click" and its id. Caching
        // under the entry's own key makes them share one object; a text the catalogue does not
        // know is used as it stands.
        const std::string canonical = entry ? entry->key : std::string(key);
        if (auto it = cache->find(canonical); it != cache->end()) {
            // An expired entry falls through to a new acquire, and its slot is overwritten below.
            if (auto alive = it->second.lock()) return alive;
        }
        auto hold = database.Acquire(key, TypeOf<AssetT>());
        if (!hold) {
            LogWarning("[AssetDatabase]" + std::string(hold.ErrorText()));
            return nullptr;
        }
        auto* asset = dynamic_cast<AssetT*>(hold->Get());
        // The pointer is copied while the hold still exists, so the object outlives the asset. A
        // null result is stored as an empty weak pointer, which never locks, so the next call
        // tries again.
        std::shared_ptr<const T> object = asset ? (asset->*get)() : nullptr;
        (*cache)[canonical] = object;
        return object;
    };
}

}  // namespace

struct MediaResolvers::Previous {
    AudioClip::Resolver audio;
    AnimationClip::Resolver animation;
    AnimatorController::Resolver controller;
};

MediaResolvers::MediaResolvers(AssetDatabase& database) : previous_(std::make_unique<Previous>()) {
    previous_->audio =
        AudioClip::SetResolver(MakeResolver<AudioClipAsset, AudioClip>(database, &AudioClipAsset::Clip));
    previous_->animation = AnimationClip::SetResolver(
        MakeResolver<AnimationClipAsset, AnimationClip>(database, &AnimationClipAsset::Clip));
    previous_->controller =
        AnimatorController::SetResolver(MakeResolver<AnimatorControllerAsset, AnimatorController>(
            database, &AnimatorControllerAsset::Controller));
}

// With two instances alive, the later one must go first: if A goes before B, B's destructor puts
// back A's resolvers, which still refer to A's database.
MediaResolvers::~MediaResolvers() {
    AudioClip::SetResolver(std::move(previous_->audio));
    AnimationClip::SetResolver(std::move(previous_->animation));
    AnimatorController::SetResolver(std::move(previous_->controller));
}

}  // namespace Engine
