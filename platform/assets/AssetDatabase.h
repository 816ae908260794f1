#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/app/HookList.h"
#include "platform/assets/AssetCatalogue.h"
#include "platform/assets/AssetHandle.h"
#include "platform/assets/AssetKind.h"
#include "platform/assets/MediaAssets.h"
#include "platform/core/Result.h"

namespace Engine {

class FrameLoop;

struct AssetDatabaseOptions {
    // The content folder; empty: DataFolders::DataPath().
    std::filesystem::path contentRoot;
    // The catalogue, relative to the content folder.
    std::string catalogueFile = "catalogue.json";
    // Pictures and other files loaded by path (image tags of rich text), relative to the content folder.
    std::string resourceFolder = "resources";
    // Frames from a request until it completes (at least 1): loads never complete inside
    // the call that asked for them unless the asset is already loaded.
    int loadFrames = 1;
};

// The addressable assets of the content folder, by key. One at a time (Current()),
// main thread only. Made after the Application and ended before it: its assets are engine
// objects, and the leak check counts them. Scenes are not catalogue assets (SceneFileLoader).
//
// Loading. LoadAssetAsync<T>(key) looks the key up in the catalogue and starts a load
// that completes in the database's frame hook (EarlyUpdate) `loadFrames` frames later:
// the file is read and made into its asset then (on the main thread), unless it already
// was. An asset already loaded gives a handle complete at once. Failures (unknown key, a
// kind that does not give a T, a missing or damaged file) complete the same way, as Failed
// with a text; they are not remembered, so a later load tries again.
//
// Clip and controller keys authored in components resolve through the database while it
// is open (MediaResolvers).
//
// Holds. Every load that succeeds or is pending holds its asset, and so does every loader
// that needs one asset for another (a template's pictures). The asset is destroyed when
// the last hold is released; Ref<T>s to it then read empty. One asset per key and kind: two
// loads share it. Sprites and textures are shared pointers inside their assets, so a graphic
// that keeps one keeps the pixels after the asset unloads.
class AssetDatabase {
public:
    AssetDatabase(FrameLoop& loop, AssetDatabaseOptions options = {});
    ~AssetDatabase();
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    static AssetDatabase& Current();
    static AssetDatabase* TryCurrent();

    // Reads the catalogue file; on failure the catalogue stays as it was (empty at first).
    // Entries that are left out are logged as warnings.
    Status LoadCatalogue();
    void SetCatalogue(AssetCatalogue catalogue) { catalogue_ = std::move(catalogue); }
    const AssetCatalogue& Catalogue() const { return catalogue_; }
    bool Contains(std::string_view key) const { return catalogue_.Find(key) != nullptr; }
    const std::filesystem::path& ContentRoot() const { return root_; }

    template <class T = Object>
    TypedAssetHandle<T> LoadAssetAsync(std::string_view key) {
        return TypedAssetHandle<T>(LoadAssetAsync(key, TypeOf<T>()));
    }
    AssetHandle LoadAssetAsync(std::string_view key, const TypeInfo& type);

    // A file under the resource folder, by path, with or without its extension; loaded at
    // once (the handle is complete when this returns). Paths with "..", backslashes, a URL
    // scheme, or absolute ones are refused with a warning and give a Failed handle.
    template <class T>
    TypedAssetHandle<T> LoadResource(std::string_view path) {
        return TypedAssetHandle<T>(LoadResource(path, TypeOf<T>()));
    }
    AssetHandle LoadResource(std::string_view path, const TypeInfo& type);

    // For loaders: the asset now (loading it at once if needed) and a hold on it.
    Result<AssetHold> Acquire(std::string_view key, const TypeInfo& type);

    // Holds on the key's asset(s) at the moment (0: not loaded).
    int HoldCount(std::string_view key) const;
    bool IsLoaded(std::string_view key) const;
    // Tests: loads of `key` asked for from now on complete `frames` frames later.
    void SetLoadFrames(std::string key, int frames);

    // The frame hook: completes the loads that are due. Public for tests without a loop.
    void Tick();

private:
    friend class AssetHandle;
    friend class AssetHold;

    struct Choice {
        const AssetCatalogueEntry* entry = nullptr;
        const AssetKind* kind = nullptr;
        std::string error;
    };
    Choice Choose(std::string_view key, const TypeInfo& type) const;
    std::shared_ptr<Detail::AssetEntry> EntryFor(const std::string& id, const std::string& key,
                                                 const std::string& file, const AssetKind& kind,
                                                 const std::optional<JsonValue>& settings = std::nullopt);
    Status EnsureLoaded(const std::shared_ptr<Detail::AssetEntry>& entry);
    void ReleaseHold(const std::shared_ptr<Detail::AssetEntry>& entry);
    void Unload(Detail::AssetEntry& entry);
    void Finish(const std::shared_ptr<Detail::AssetOperation>& op);

    AssetDatabaseOptions options_;
    std::filesystem::path root_;
    AssetCatalogue catalogue_;
    std::unordered_map<std::string, std::shared_ptr<Detail::AssetEntry>> entries_;
    std::vector<std::shared_ptr<Detail::AssetOperation>> pending_;
    std::unordered_map<std::string, int> loadFrames_;
    HookConnection hook_;
    std::unique_ptr<MediaResolvers> media_;
};

}  // namespace Engine
