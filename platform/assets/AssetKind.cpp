/*
 * Keeps a process-wide list of asset kinds, each pairing a name with a class, file extensions and
 * a load function, and registers the text, JSON, record and font kinds during static
 * initialisation. Their loaders read the whole file through ReadContentFile, check or parse it,
 * and hand back an asset the caller owns. A failure at any step is returned as an error in place
 * of an asset.
 */
#include "platform/assets/AssetKind.h"

#include <fstream>
#include <mutex>
#include <system_error>

#include "platform/assets/FontAsset.h"
#include "platform/assets/JsonAsset.h"
#include "platform/assets/RecordAsset.h"
#include "platform/assets/TextAsset.h"
#include "platform/io/Utf8.h"

namespace Engine {

namespace {

struct KindRegistry {
    std::mutex mutex;  // registration runs in static initialisers
    // Each kind has its own allocation, so the pointers handed out by FindAssetKind and AssetKinds
    // stay good when the vector grows. Nothing here removes a kind.
    std::vector<std::unique_ptr<AssetKind>> kinds;
};

KindRegistry& Kinds() {
    // Built on first use, so registrars in other source files can run in any order.
    static KindRegistry registry;
    return registry;
}

Result<std::string> ReadText(const AssetLoadRequest& request) {
    ENGINE_TRY(Bytes bytes, ReadContentFile(request.path));
    std::string text(AsText(bytes));
    if (!IsValidUtf8(text)) return Error("the text is not UTF-8");
    return text;
}

template <class T>
Result<LoadedAsset> LoadJson(const AssetLoadRequest& request) {
    ENGINE_TRY(std::string text, ReadText(request));
    ENGINE_TRY(JsonValue root, JsonValue::Parse(text));
    LoadedAsset out;
    // Text and tree are moved into the asset, so parsing has to come first.
    out.owned = std::make_unique<T>(std::move(text), std::move(root));
    return out;
}

// Texts and data; templates, pictures, sounds and animations register theirs beside their code.
const bool builtInKinds = [] {
    RegisterAssetKind(AssetKind{"Text",
                                &TypeOf<TextAsset>,
                                {".txt", ".md", ".csv"},
                                [](const AssetLoadRequest& request) -> Result<LoadedAsset> {
                                    ENGINE_TRY(std::string text, ReadText(request));
                                    LoadedAsset out;
                                    out.owned = std::make_unique<TextAsset>(std::move(text));
                                    return out;
                                }});
    RegisterAssetKind(AssetKind{"Json", &TypeOf<JsonAsset>, {".json"}, &LoadJson<JsonAsset>});
    // Shares extension and loader template with "Json"; registration compares names only, so both
    // are accepted.
    RegisterAssetKind(AssetKind{"Record", &TypeOf<RecordAsset>, {".json"}, &LoadJson<RecordAsset>});
    RegisterAssetKind(AssetKind{"Font",
                                &TypeOf<FontAsset>,
                                {".ttf", ".otf"},
                                [](const AssetLoadRequest& request) -> Result<LoadedAsset> {
                                    ENGINE_TRY(Bytes bytes, ReadContentFile(request.path));
                                    // The font is made while the bytes are still here; they then
                                    // move into the asset with it.
                                    ENGINE_TRY(std::shared_ptr<Font> font, Font::FromBytes(bytes, request.key));
                                    LoadedAsset out;
                                    out.owned =
                                        std::make_unique<FontAsset>(request.path, std::move(bytes), std::move(font));
                                    return out;
                                }});
    return true;
}();

}  // namespace

bool RegisterAssetKind(AssetKind kind) {
    KindRegistry& r = Kinds();
    // One lock covers both the name check and the insertion, so two threads cannot add the same
    // name.
    std::lock_guard lock(r.mutex);
    for (const auto& k : r.kinds) {
        if (k->name == kind.name) return false;
    }
    r.kinds.push_back(std::make_unique<AssetKind>(std::move(kind)));
    return true;
}

const AssetKind* FindAssetKind(std::string_view name) {
    KindRegistry& r = Kinds();
    std::lock_guard lock(r.mutex);
    for (const auto& k : r.kinds) {
        if (k->name == name) return k.get();
    }
    return nullptr;
}

std::vector<const AssetKind*> AssetKinds() {
    KindRegistry& r = Kinds();
    std::lock_guard lock(r.mutex);
    // A snapshot in registration order; kinds registered later are not in it.
    std::vector<const AssetKind*> out;
    for (const auto& k : r.kinds) out.push_back(k.get());
    return out;
}

Result<Bytes> ReadContentFile(const std::filesystem::path& path, std::size_t maxBytes) {
    std::error_code ec;
    // The error_code overloads report failure without throwing. A directory, or a path that cannot
    // be queried, also gets the "does not exist" text.
    if (!std::filesystem::is_regular_file(path, ec))
        return Error("file \"" + path.string() + "\" does not exist");
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return Error("file \"" + path.string() + "\" cannot be read: " + ec.message());
    // Checked before the buffer is allocated. The limit itself is allowed: by default 256 << 20,
    // or 268,435,456 bytes, passes and one byte more is refused.
    if (size > maxBytes) return Error("file \"" + path.string() + "\" is too large");
    std::ifstream in(path, std::ios::binary);
    if (!in) return Error("file \"" + path.string() + "\" cannot be opened");
    Bytes bytes(static_cast<std::size_t>(size));
    // An empty file skips the read and gives empty Bytes. If the file has shrunk since it was
    // measured, the short read fails; if it has grown, only the first `size` bytes are returned.
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        return Error("file \"" + path.string() + "\" cannot be read");
    return bytes;
}

}  // namespace Engine
