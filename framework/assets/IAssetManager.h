#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/assets/AssetHandle.h"
#include "platform/assets/AssetReference.h"
#include "platform/core/Event.h"
#include "platform/reflection/Type.h"

namespace TK::Addressable {

// The shared registry of assets loaded by reference and kept by runtime key: one load per
// key for every requester, until Unload. Requests are not counted. Keys resolve only through
// the catalogue (key or address); a key is never made into a path. Loads complete in the asset
// database's EarlyUpdate hook, so one asked for in frame N arrives in frame N+1 (polling
// routines run later in the same frame).
class IAssetManager {
    ENGINE_TYPE(IAssetManager)

public:
    using DelegateAssetLoaded =
        std::function<void(const std::string& key, const Engine::AssetHandle& handle)>;
    using DelegateAssetUnloaded = std::function<void(const std::string& key)>;

    virtual ~IAssetManager() = default;

    // Raised when a load the manager started completes, whatever its outcome.
    virtual Engine::EventHandlerId AddOnAssetLoaded(DelegateAssetLoaded callback) = 0;
    virtual bool RemoveOnAssetLoaded(Engine::EventHandlerId id) = 0;
    // Raised after an unload.
    virtual Engine::EventHandlerId AddOnAssetUnloaded(DelegateAssetUnloaded callback) = 0;
    virtual bool RemoveOnAssetUnloaded(Engine::EventHandlerId id) = 0;

    virtual bool IsLoaded(const Engine::AssetReference& reference) const = 0;
    virtual bool IsLoaded(std::string_view key) const = 0;
    virtual bool IsLoading(const Engine::AssetReference& reference) const = 0;
    virtual bool IsLoading(std::string_view key) const = 0;

    // True with a complete handle when the key is loaded (also a failed load, until it is
    // unloaded); false with a pending handle otherwise, starting the key's load if none runs.
    // The handle is the stored or pending load; the untyped form may give one loaded as
    // another type.
    virtual bool TryGetOrLoadObjectAsync(const Engine::AssetReference& reference,
                                         const Engine::TypeInfo& type, Engine::AssetHandle& handle) = 0;
    virtual void Unload(const Engine::AssetReference& reference) = 0;

    // Typed: a key loaded (or loading) as another type answers with a handle whose result is
    // the asset when it is a T, and nothing otherwise.
    template <class T>
    bool TryGetOrLoadObjectAsync(const Engine::AssetReference& reference,
                                 Engine::TypedAssetHandle<T>& handle) {
        Engine::AssetHandle raw;
        const bool ready = TryGetOrLoadObjectAsync(reference, Engine::TypeOf<T>(), raw);
        handle = raw.As<T>();
        if (handle.IsEmpty() && !raw.IsEmpty()) {
            if (raw.IsDone()) {
                handle = Engine::AssetHandle::Completed<T>(dynamic_cast<T*>(raw.Result()));
            } else {
                handle = Engine::AssetHandle::Chain<T>(
                    raw, [](const Engine::AssetHandle& d) { return dynamic_cast<T*>(d.Result()); });
            }
        }
        return ready;
    }
};

}  // namespace TK::Addressable
