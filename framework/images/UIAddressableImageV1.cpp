#include "framework/images/UIAddressableImageV1.h"

#include <utility>

#include "framework/assets/AssetReferenceExtensions.h"
#include "platform/core/Ref.h"

namespace TK::Addressable {

void UIAddressableImageV1::LoadAsync(const Engine::AssetReference& reference, bool setNativeSizeFlag,
                                     OnLoaded callback) {
    setNativeSize = setNativeSizeFlag;
    onLoaded = std::move(callback);
    // The same picture (by key): a load under way delivers with the callback just recorded.
    if (!assetRef.RuntimeKey().empty() && AssetReferenceExtensions::IsSameAsset(&reference, &assetRef))
        return;
    Unload();
    assetRef = Engine::AssetReference(reference.RuntimeKey());
    if (resetTargetOnLoad) ResetTarget();
    if (!reference.RuntimeKeyIsValid()) {
        // A picture asked by a name the content lacks: nothing will arrive.
        if (!reference.RuntimeKey().empty()) LoadFailed.Invoke();
        return;
    }

    const std::uint64_t serial = ++serial_;
    loading_ = true;
    const Engine::Ref<UIAddressableImageV1> self(this);
    Engine::AssetHandle started = AssetReferenceExtensions::LoadAsyncV1<Engine::SpriteAsset>(
        assetRef, &GetGameObject(),
        [self, serial](Engine::SpriteAsset* asset) {
            if (auto* image = self.Get(); image && image->serial_ == serial) image->Arrive(asset);
        },
        [self, serial] {
            if (auto* image = self.Get(); image && image->serial_ == serial) {
                image->Forget();
                image->LoadFailed.Invoke();
            }
        });
    if (!self.Get() || serial_ != serial) {
        // A resident picture arrived at once and its callback went on elsewhere.
        started.Release();
        return;
    }
    handle = std::move(started);
    // An inactive object never checks its load: nothing would arrive.
    if (loading_ && !GetGameObject().ActiveInHierarchy()) Forget();
}

void UIAddressableImageV1::Arrive(Engine::SpriteAsset* asset) {
    loading_ = false;
    SetSpriteToTarget(asset ? asset->GetSprite() : nullptr);
    Notify(false);
}

void UIAddressableImageV1::Unload() {
    ++serial_;
    loading_ = false;
    // Also a load still under way: it would otherwise keep its hold and could land later.
    Engine::AssetHandle released = std::move(handle);
    handle = Engine::AssetHandle();
    assetRef = Engine::AssetReference();
    released.Release();
}

void UIAddressableImageV1::Forget() {
    // The image stays as the reset left it.
    Unload();
}

void UIAddressableImageV1::OnDisable() {
    // Leaving the active tree ends the load's check; disabling only the component does not.
    if (loading_ && (!GetGameObject().ActiveInHierarchy() || IsDestroying())) Forget();
}

void UIAddressableImageV1::OnDestroy() {
    // Nobody can call Unload on it any more.
    Unload();
}

}  // namespace TK::Addressable

ENGINE_REGISTER_TYPE(TK::Addressable::UIAddressableImageV1);
