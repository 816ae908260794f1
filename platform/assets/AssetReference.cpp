/*
 * Manages the one load a reference can keep: a valid handle blocks a second load until
 * ReleaseAsset clears it.
 */
#include "platform/assets/AssetReference.h"

#include "platform/core/EngineLog.h"

namespace Engine {

bool AssetReference::RuntimeKeyIsValid() const {
    const AssetDatabase* db = AssetDatabase::TryCurrent();
    return !key_.empty() && db && db->Contains(key_);
}

AssetHandle AssetReference::LoadAssetAsync(const TypeInfo& type) const {
    if (handle_.IsValid()) {
        LogError("[AssetReference]" + ToString() +
                 " already keeps a load; use OperationHandle() or ReleaseAsset() first");
        return handle_;
    }
    AssetDatabase* db = AssetDatabase::TryCurrent();
    if (!db) {
        handle_ = AssetHandle::Completed(type, nullptr, "no asset database");
        return handle_;
    }
    handle_ = db->LoadAssetAsync(key_, type);
    return handle_;
}

void AssetReference::ReleaseAsset() const {
    // The member is emptied before Release runs, so code that looks at this reference during the
    // release already finds no kept load.
    AssetHandle handle = std::move(handle_);
    handle_ = AssetHandle();
    handle.Release();
}

}  // namespace Engine
