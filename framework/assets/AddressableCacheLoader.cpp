#include "framework/assets/AddressableCacheLoader.h"

#include <algorithm>
#include <utility>

#include "framework/assets/AssetReferenceExtensions.h"
#include "framework/assets/AsyncOperationHandleExtensions.h"
#include "platform/assets/SpriteAsset.h"
#include "platform/core/Ref.h"

namespace TK::Addressable {

AddressableCacheLoader::~AddressableCacheLoader() = default;

void AddressableCacheLoader::LoadAsync(const Engine::AssetReference& reference, OnLoaded onLoaded) {
    if (!reference.RuntimeKeyIsValid()) return;
    if (const auto it = cache.find(reference.RuntimeKey()); it != cache.end()) {
        const std::shared_ptr<Engine::Sprite> sprite = it->second;
        if (onLoaded) onLoaded(sprite, true);
        return;
    }
    auto request = std::make_shared<Request>();
    request->key = reference.RuntimeKey();
    request->generation = generation_;
    request->onLoaded = std::move(onLoaded);
    loadingHandles.push_back(request);

    const Engine::Ref<AddressableCacheLoader> self(this);
    const std::weak_ptr<Request> weak(request);
    const Engine::AssetHandle handle = AssetReferenceExtensions::LoadAsyncV1<Engine::SpriteAsset>(
        reference, &GetGameObject(),
        [self, weak](Engine::SpriteAsset* asset) {
            auto* loader = self.Get();
            auto r = weak.lock();
            if (loader && r) loader->Arrive(r, asset ? asset->GetSprite() : nullptr);
        },
        [self, weak] {
            auto* loader = self.Get();
            auto r = weak.lock();
            if (loader && r) loader->Fail(r);
        });
    if (!self.Get()) {
        // The resident sprite's callback ended the loader: nobody is left to keep the hold.
        handle.Release();
        return;
    }
    request->handle = handle;
    handles.push_back(handle);
    // On an inactive object the check never runs: nothing will arrive.
    if (!GetGameObject().ActiveInHierarchy()) AbandonLoading();
}

bool AddressableCacheLoader::Forget(const std::shared_ptr<Request>& request) {
    const auto it = std::find(loadingHandles.begin(), loadingHandles.end(), request);
    if (it == loadingHandles.end()) return false;
    loadingHandles.erase(it);
    return true;
}

void AddressableCacheLoader::Arrive(const std::shared_ptr<Request>& request,
                                    const std::shared_ptr<Engine::Sprite>& sprite) {
    if (!Forget(request)) return;
    const bool current = request->generation == generation_;
    if (current && !cache.contains(request->key)) cache.emplace(request->key, sprite);
    // The handle is missing when the asset was resident and arrived inside LoadAsyncV1; such a
    // request is always current.
    const Engine::AssetHandle handle = request->handle;
    const OnLoaded onLoaded = std::move(request->onLoaded);
    if (onLoaded) onLoaded(sprite, false);
    // Dropped by ClearCache while under way: nobody else will give this hold back.
    if (!current) AsyncOperationHandleExtensions::Release(handle);
}

void AddressableCacheLoader::Fail(const std::shared_ptr<Request>& request) {
    if (!Forget(request)) return;
    if (request->generation != generation_) AsyncOperationHandleExtensions::Release(request->handle);
}

void AddressableCacheLoader::AbandonLoading() {
    // Their checks have ended with the object's activity; give the holds back now.
    auto abandoned = std::move(loadingHandles);
    loadingHandles.clear();
    for (const auto& request : abandoned) request->handle.Release();
}

void AddressableCacheLoader::ClearCache() {
    for (const Engine::AssetHandle& handle : handles) {
        if (handle.IsDone()) AsyncOperationHandleExtensions::Release(handle);
    }
    handles.clear();
    cache.clear();
    ++generation_;
}

void AddressableCacheLoader::OnDisable() {
    // Disabling only the component leaves the checks running on the object.
    if (!GetGameObject().ActiveInHierarchy() || IsDestroying()) AbandonLoading();
}

void AddressableCacheLoader::OnDestroy() {
    AbandonLoading();
    ClearCache();
}

}  // namespace TK::Addressable

ENGINE_REGISTER_TYPE(TK::Addressable::AddressableCacheLoader);
