/*
 * Keeps one shared load per runtime key and moves its handle from the loading map to the loaded
 * map when it completes. A request is answered from the loaded map first, then from the loading
 * map, and only then starts a load. Unload takes the entry out of whichever map has it and
 * releases the hold. Key checks only log, so a bad key still travels the same path.
 */
#include "framework/assets/AssetManager.h"

#include <cctype>
#include <utility>

#include "framework/logging/TKLog.h"
#include "platform/assets/AssetDatabase.h"

namespace TK::Addressable {

namespace {

// Empty text passes, so callers have to fix the length themselves.
bool IsHex(std::string_view text) {
    for (const char c : text) {
        // The cast keeps bytes above 127 from reaching isxdigit as negative values, which would be
        // undefined behaviour.
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

bool IsGuidText(std::string_view key) {
    if (key.size() >= 2 &&
        ((key.front() == '{' && key.back() == '}') || (key.front() == '(' && key.back() == ')'))) {
        // A wrapped key of 38 characters leaves 36 and is checked again. A second pair of wrappers
        // would leave 34 and fail, so the recursion ends.
        key = key.substr(1, key.size() - 2);
        // Braces only go around the hyphenated form.
        return key.size() == 36 && IsGuidText(key);
    }
    if (key.size() == 32) return IsHex(key);
    if (key.size() != 36) return false;
    for (const std::size_t dash : {8u, 13u, 18u, 23u}) {
        if (key[dash] != '-') return false;
    }
    // The groups start one past each dash: 0, 9, 14, 19 and 24, with 8, 4, 4, 4 and 12 digits.
    return IsHex(key.substr(0, 8)) && IsHex(key.substr(9, 4)) && IsHex(key.substr(14, 4)) &&
           IsHex(key.substr(19, 4)) && IsHex(key.substr(24, 12));
}

}  // namespace

AssetManager::AssetManager() : self_(std::make_shared<AssetManager*>(this)) {
    loadingAssets.reserve(20);
    loadedAssets.reserve(100);
}

AssetManager::~AssetManager() {
    // Completions that still arrive find nobody; then every hold goes back.
    *self_ = nullptr;
    // The maps are emptied before the first release, so the loops walk local copies.
    auto loading = std::move(loadingAssets);
    auto loaded = std::move(loadedAssets);
    for (auto& [key, handle] : loading) handle.Release();
    for (auto& [key, handle] : loaded) handle.Release();
}

Engine::EventHandlerId AssetManager::AddOnAssetLoaded(DelegateAssetLoaded callback) {
    return OnAssetLoaded.Add(std::move(callback));
}

Engine::EventHandlerId AssetManager::AddOnAssetUnloaded(DelegateAssetUnloaded callback) {
    return OnAssetUnloaded.Add(std::move(callback));
}

bool AssetManager::TryGetOrLoadObjectAsync(const Engine::AssetReference& reference,
                                           const Engine::TypeInfo& type, Engine::AssetHandle& handle) {
    CheckRuntimeKey(reference);
    const std::string key = reference.RuntimeKey();
    if (const auto it = loadedAssets.find(key); it != loadedAssets.end()) {
        // The requested type plays no part on a hit: the handle is the one from the first load,
        // whatever type that asked for.
        handle = it->second;
        return true;
    }
    if (const auto it = loadingAssets.find(key); it != loadingAssets.end()) {
        handle = it->second;
        return false;
    }
    // By key through the catalogue only: a key that is not listed fails, it never names a file.
    Engine::AssetDatabase* db = Engine::AssetDatabase::TryCurrent();
    Engine::AssetHandle load = db ? db->LoadAssetAsync(key, type)
                                  : Engine::AssetHandle::Completed(type, nullptr, "no asset database");
    // Entered before the subscription below, because OnLoadCompleted looks for the key here.
    loadingAssets.emplace(key, load);
    handle = load;
    // Subscribed before returning, so the bookkeeping runs before the caller's callbacks.
    load.OnCompleted([self = std::weak_ptr<AssetManager*>(self_), key](const Engine::AssetHandle& done) {
        // The lock fails once the manager's members are gone; the inner null covers completions
        // that run while the destructor is releasing.
        if (const auto alive = self.lock(); alive && *alive) (*alive)->OnLoadCompleted(key, done);
    });
    return false;
}

void AssetManager::OnLoadCompleted(const std::string& key, const Engine::AssetHandle& handle) {
    // Only the load still registered for the key: one unloaded and asked for again meanwhile
    // has a newer load in its place.
    if (const auto it = loadingAssets.find(key); it != loadingAssets.end() && it->second == handle) {
        loadedAssets.insert_or_assign(key, handle);
        loadingAssets.erase(it);
    }
    // Raised for every completion, even when nothing was recorded, and after the maps have
    // changed, so listeners see the new state.
    OnAssetLoaded.Invoke(key, handle);
}

void AssetManager::Unload(const Engine::AssetReference& reference) {
    CheckRuntimeKey(reference);
    Unload(reference.RuntimeKey());
}

void AssetManager::Unload(std::string_view keyText) {
    CheckRuntimeKey(keyText);
    const std::string key(keyText);
    Engine::AssetHandle handle;
    if (auto it = loadingAssets.find(key); it != loadingAssets.end()) {
        handle = std::move(it->second);
        // The entry is gone before the release and the event, so a listener that asks for the key
        // again starts a new load.
        loadingAssets.erase(it);
    } else if (auto done = loadedAssets.find(key); done != loadedAssets.end()) {
        handle = std::move(done->second);
        loadedAssets.erase(done);
    } else {
        TKLog::LogWarning("无法Unload RuntimeKey '{0}': 未被加载并且未处于正在加载", key);
        return;
    }
    handle.Release();
    OnAssetUnloaded.Invoke(key);
}

bool AssetManager::CheckRuntimeKey(const Engine::AssetReference& reference) {
    if (reference.RuntimeKeyIsValid()) return true;
    TKLog::LogError("[AssetManager]aRef: RuntimeKey 并不是一个Valid Key");
    return false;
}

// Looks only at the form of the text, so a GUID that no catalogue lists passes too.
bool AssetManager::CheckRuntimeKey(std::string_view key) {
    if (IsGuidText(key)) return true;
    TKLog::LogError("[AssetManager]key 并不是一个Valid Key");
    return false;
}

}  // namespace TK::Addressable
