#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/assets/AssetHandle.h"
#include "platform/assets/AssetReference.h"
#include "platform/reflection/Type.h"
#include "platform/scene/Component.h"
#include "platform/ui/Sprite.h"

namespace TK::Addressable {

// A screen's sprite cache: every sprite it loaded, by runtime key, with the hold of its load,
// until ClearCache (or the loader's end). Loads are checked on the loader's own object, so a
// screen that goes inactive gets nothing delivered; those loads are given up then (their
// holds go back and they no longer count as loading).
class AddressableCacheLoader : public Engine::Component {
    ENGINE_TYPE(AddressableCacheLoader, Engine::Component)

public:
    using OnLoaded = std::function<void(const std::shared_ptr<Engine::Sprite>& sprite, bool fromCache)>;

    AddressableCacheLoader() = default;
    ~AddressableCacheLoader() override;

    // A cached sprite comes back before this returns (fromCache true); otherwise a load starts
    // and the sprite comes frames later (fromCache false). A reference without a valid key is
    // ignored. A reference already loading is not merged: it starts a second load.
    void LoadAsync(const Engine::AssetReference& reference, OnLoaded onLoaded);
    // Releases the loads that are done and empties the cache. Loads still under way deliver to
    // their callers when they arrive, are not cached and give their holds back then.
    void ClearCache();
    // Some load started here has neither arrived, failed nor been given up.
    bool AnyResourceLoading() const { return !loadingHandles.empty(); }

    std::size_t CachedCount() const { return cache.size(); }
    bool IsCached(const std::string& key) const { return cache.contains(key); }
    std::size_t HandleCount() const { return handles.size(); }

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Request {
        std::string key;
        Engine::AssetHandle handle;
        std::uint64_t generation = 0;
        OnLoaded onLoaded;
    };

    void Arrive(const std::shared_ptr<Request>& request, const std::shared_ptr<Engine::Sprite>& sprite);
    void Fail(const std::shared_ptr<Request>& request);
    bool Forget(const std::shared_ptr<Request>& request);
    void AbandonLoading();

    // Every load started since the last ClearCache, in order.
    std::vector<Engine::AssetHandle> handles;
    std::unordered_map<std::string, std::shared_ptr<Engine::Sprite>> cache;
    // Loads that have not arrived yet.
    std::vector<std::shared_ptr<Request>> loadingHandles;
    // Bumped by ClearCache: arrivals of older requests are not cached.
    std::uint64_t generation_ = 0;
};

}  // namespace TK::Addressable
