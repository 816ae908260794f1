#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Result.h"
#include "platform/io/JsonValue.h"

namespace Engine {

// One asset of the catalogue. `key` is what content refers to (the asset's GUID text for
// references written by the editor); `address` is an optional second, readable key.
struct AssetCatalogueEntry {
    std::string key;
    std::string address;
    std::string type;  // an asset kind ("Text", "Json", "Record", "Font", "AudioClip", "Template", ...)
    std::string file;  // relative to the content folder, '/'-separated
    // Optional import settings for the kind's loader (a sprite's border, pivot, pixels per unit).
    std::optional<JsonValue> settings{};
};

// The list of addressable assets (content/catalogue.json, hand-written):
//
//   {"catalogue": 1,
//    "assets": [{"key": "5c1d8a0e9b2f4e7a8c3d6b1a0f9e8d7c", "address": "templates/Dialog",
//                "type": "Template", "file": "templates/Dialog.json"},
//               {"key": "...", "type": "Sprite", "file": "ui/button.png", "settings": {"border": [8, 8, 8,
//               8]}}]}
//
// Keys resolve only through it: no path is ever built from a key. An entry with a missing
// member, an unknown type, an unsafe file path or a key or address already taken is left
// out with one warning each; the rest loads.
class AssetCatalogue {
public:
    static constexpr int kFormat = 1;

    // `fileName` names the catalogue in messages. Damaged JSON or a wrong layout is an Error.
    static Result<AssetCatalogue> Parse(std::string_view text, std::string_view fileName,
                                        std::vector<std::string>* warnings = nullptr);
    static Result<AssetCatalogue> ReadFile(const std::filesystem::path& path,
                                           std::vector<std::string>* warnings = nullptr);

    // By key or by address.
    const AssetCatalogueEntry* Find(std::string_view keyOrAddress) const;
    const std::vector<AssetCatalogueEntry>& Entries() const { return entries_; }

    // Adds one entry (tests, tools); false (and the reason) when it would be left out.
    bool Add(AssetCatalogueEntry entry, std::string* why = nullptr);

private:
    std::vector<AssetCatalogueEntry> entries_;
    std::unordered_map<std::string, std::size_t> byKey_;
};

}  // namespace Engine
