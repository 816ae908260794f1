#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "framework/assets/IAssetManager.h"
#include "platform/assets/AssetHandle.h"
#include "platform/assets/AssetReference.h"
#include "platform/core/Event.h"
#include "platform/reflection/Type.h"

namespace TK::Addressable {

// The project's one IAssetManager. Each entry of either map owns the hold of the load the
// manager started; only Unload (or the manager's end) gives it back. A key is in at most one map.
// A completion only records the load still registered for its key, and the manager's own
// bookkeeping runs before the caller's callbacks. A failed load stays recorded as loaded until
// Unload. A key loaded (or loading) as another type answers with a handle (AssetHandle::Completed
// or Chain) whose result is the asset only when it is of the type asked for. CheckRuntimeKey
// accepts GUID text (bare, hyphenated, in braces or parentheses) and only logs otherwise.
class AssetManager : public IAssetManager {
    ENGINE_TYPE(AssetManager, IAssetManager)

public:
    AssetManager();
    ~AssetManager() override;
    AssetManager(const AssetManager&) = delete;
    AssetManager& operator=(const AssetManager&) = delete;

    Engine::EventHandlerId AddOnAssetLoaded(DelegateAssetLoaded callback) override;
    bool RemoveOnAssetLoaded(Engine::EventHandlerId id) override { return OnAssetLoaded.Remove(id); }
    Engine::EventHandlerId AddOnAssetUnloaded(DelegateAssetUnloaded callback) override;
    bool RemoveOnAssetUnloaded(Engine::EventHandlerId id) override { return OnAssetUnloaded.Remove(id); }

    bool IsLoaded(const Engine::AssetReference& reference) const override {
        return IsLoaded(reference.RuntimeKey());
    }
    bool IsLoaded(std::string_view key) const override { return loadedAssets.contains(std::string(key)); }
    bool IsLoading(const Engine::AssetReference& reference) const override {
        return IsLoading(reference.RuntimeKey());
    }
    bool IsLoading(std::string_view key) const override { return loadingAssets.contains(std::string(key)); }

    using IAssetManager::TryGetOrLoadObjectAsync;
    bool TryGetOrLoadObjectAsync(const Engine::AssetReference& reference, const Engine::TypeInfo& type,
                                 Engine::AssetHandle& handle) override;
    void Unload(const Engine::AssetReference& reference) override;
    void Unload(std::string_view key);

    // Logs when the reference does not name a catalogue asset; callers go on either way.
    static bool CheckRuntimeKey(const Engine::AssetReference& reference);
    // True when the text is a GUID (32 hex digits, bare or 8-4-4-4-12, optionally in braces
    // or parentheses); otherwise logs. Callers go on either way.
    static bool CheckRuntimeKey(std::string_view key);

    Engine::Event<const std::string&, const Engine::AssetHandle&> OnAssetLoaded;
    Engine::Event<const std::string&> OnAssetUnloaded;

private:
    void OnLoadCompleted(const std::string& key, const Engine::AssetHandle& handle);

    std::unordered_map<std::string, Engine::AssetHandle> loadingAssets;
    std::unordered_map<std::string, Engine::AssetHandle> loadedAssets;
    // Completion callbacks reach the manager only while it exists.
    std::shared_ptr<AssetManager*> self_;
};

}  // namespace TK::Addressable
