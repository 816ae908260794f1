/*
 * Turns the catalogue's JSON into a list of checked entries and finds them by key or address.
 * Reading a file goes through Parse, which builds an entry from each JSON object and hands it to
 * Add, where kind, path and uniqueness are checked. Damage to the file as a whole ends the parse
 * with an Error, while a bad entry costs only itself and one warning.
 */
#include "platform/assets/AssetCatalogue.h"

#include "platform/assets/AssetKind.h"
#include "platform/assets/ContentPath.h"
#include "platform/io/JsonValue.h"

namespace Engine {

bool AssetCatalogue::Add(AssetCatalogueEntry entry, std::string* why) {
    auto refuse = [&](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    // The checks come before the first change, so a refused entry leaves both the list and the map
    // untouched.
    if (entry.key.empty()) return refuse("it has no key");
    if (!FindAssetKind(entry.type)) return refuse("its type \"" + entry.type + "\" is no asset kind");
    if (Status path = CheckContentPath(entry.file); !path) return refuse(std::string(path.ErrorText()));
    if (byKey_.count(entry.key)) return refuse("key \"" + entry.key + "\" is taken");
    // Keys and addresses share one map, so an address may not repeat another entry's key either.
    // An address equal to the entry's own key passes, because that key is not in the map yet.
    if (!entry.address.empty() && byKey_.count(entry.address))
        return refuse("address \"" + entry.address + "\" is taken");
    // The map holds positions, not pointers, so it stays right when the vector grows or the
    // catalogue is copied.
    const std::size_t index = entries_.size();
    byKey_.emplace(entry.key, index);
    if (!entry.address.empty()) byKey_.emplace(entry.address, index);
    entries_.push_back(std::move(entry));
    return true;
}

// The result points into the entry list: a later Add may move the entries, so don't keep it across
// one.
const AssetCatalogueEntry* AssetCatalogue::Find(std::string_view keyOrAddress) const {
    auto it = byKey_.find(std::string(keyOrAddress));
    return it == byKey_.end() ? nullptr : &entries_[it->second];
}

Result<AssetCatalogue> AssetCatalogue::Parse(std::string_view text, std::string_view fileName,
                                             std::vector<std::string>* warnings) {
    const std::string where(fileName);
    auto parsed = JsonValue::Parse(text);
    if (!parsed) return parsed.GetError().WithContext(where);
    const JsonValue& root = *parsed;
    auto format = root.GetInt32("catalogue");
    if (!format) return format.GetError().WithContext(where);
    if (*format > kFormat || *format < 1)
        return Error(where + ": catalogue format " + std::to_string(*format) + " is not supported");
    auto assets = root.GetArray("assets");
    if (!assets) return assets.GetError().WithContext(where);

    AssetCatalogue catalogue;
    std::size_t index = 0;
    for (JsonValue item : assets->Elements()) {
        auto warn = [&](const std::string& why) {
            if (warnings)
                warnings->push_back(where + ": asset " + std::to_string(index) + " is left out: " + why);
        };
        // Counted before the checks, so warnings number assets from 1 and entries left out count
        // too.
        ++index;
        AssetCatalogueEntry entry;
        auto key = item.GetString("key");
        auto type = item.GetString("type");
        auto file = item.GetString("file");
        if (!key || !type || !file) {
            warn(std::string(!key ? key.ErrorText() : !type ? type.ErrorText() : file.ErrorText()));
            continue;
        }
        entry.key = *key;
        entry.type = *type;
        entry.file = *file;
        if (auto address = item.Find("address")) {
            auto text = address->AsString();
            if (!text) {
                warn(std::string(text.ErrorText()));
                continue;
            }
            entry.address = *text;
        }
        if (auto settings = item.Find("settings")) {
            if (!settings->IsObject()) {
                warn("\"settings\" must be an object");
                continue;
            }
            entry.settings = *settings;
        }
        std::string why;
        // Of two entries with the same key, the earlier one in the file stays.
        if (!catalogue.Add(std::move(entry), &why)) warn(why);
    }
    return catalogue;
}

Result<AssetCatalogue> AssetCatalogue::ReadFile(const std::filesystem::path& path,
                                                std::vector<std::string>* warnings) {
    ENGINE_TRY(Bytes bytes, ReadContentFile(path));
    return Parse(AsText(bytes), path.filename().string(), warnings);
}

}  // namespace Engine
