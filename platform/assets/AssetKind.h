#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Result.h"
#include "platform/io/Bytes.h"
#include "platform/io/JsonValue.h"
#include "platform/reflection/Type.h"

namespace Engine {

class AssetDatabase;

namespace Detail {
struct AssetEntry;
}

// One hold on a loaded asset, taken by a loader for what its asset needs (a template's
// pictures and nested templates). Released when destroyed; move-only.
class AssetHold {
public:
    AssetHold() = default;
    AssetHold(AssetHold&& other) noexcept = default;
    AssetHold& operator=(AssetHold&& other) noexcept;
    AssetHold(const AssetHold&) = delete;
    AssetHold& operator=(const AssetHold&) = delete;
    ~AssetHold() { Reset(); }

    // The held asset; null once its database closed.
    Object* Get() const;
    void Reset();

private:
    friend class AssetDatabase;
    explicit AssetHold(std::shared_ptr<Detail::AssetEntry> entry) : entry_(std::move(entry)) {}
    std::shared_ptr<Detail::AssetEntry> entry_;
};

// What a loader hands back: the asset object and how it ends.
struct LoadedAsset {
    // An asset the database owns (texts, clips, pictures)...
    std::unique_ptr<Object> owned;
    // ...or one that lives elsewhere (a template's prototype tree in the scene graph),
    // ended by `destroy` when the last hold goes.
    Ref<Object> object;
    std::function<void()> destroy;
    // Holds on other assets this one uses; given back when it unloads.
    std::vector<AssetHold> dependencies;

    Object* Get() const { return owned ? owned.get() : object.Get(); }
};

struct AssetLoadRequest {
    AssetDatabase& database;
    std::string key;             // catalogue key, or "resources/<path>"
    std::string file;            // as written in the catalogue, relative to the content folder
    std::filesystem::path path;  // checked and joined with the content folder
    const TypeInfo& wanted;      // the type the load asks for
    const JsonValue* settings;   // the catalogue entry's "settings", or null
};

// A kind of asset the catalogue can name in "type" ("Text", "Template", "Sprite", ...).
struct AssetKind {
    std::string name;
    // The class of what it loads; a load asking for T is served when this IsA T.
    const TypeInfo& (*type)() = nullptr;
    // File extensions (with the dot) tried for resource paths given without one.
    std::vector<std::string> extensions;
    std::function<Result<LoadedAsset>(const AssetLoadRequest&)> load;
};

// Kinds register once at start-up (static registrars); a second kind with a taken name
// is refused (false).
bool RegisterAssetKind(AssetKind kind);
const AssetKind* FindAssetKind(std::string_view name);
std::vector<const AssetKind*> AssetKinds();

// Reads a whole content file; refuses files over `maxBytes`.
Result<Bytes> ReadContentFile(const std::filesystem::path& path,
                              std::size_t maxBytes = std::size_t{256} << 20);

}  // namespace Engine
