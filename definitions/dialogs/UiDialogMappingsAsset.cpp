/*
 * Makes dialog mappings loadable as a catalogued asset. Registration at program start ties the
 * kind's name and the .json extension to a loader, which reads the content file, has Read check
 * and convert the document, and wraps the result in an asset object.
 */
#include "definitions/dialogs/UiDialogMappingsAsset.h"

#include <memory>
#include <string>

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/AssetKind.h"
#include "platform/io/JsonRecord.h"
#include "platform/io/JsonValue.h"

ENGINE_REGISTER_TYPE(Brevant::Config::UiDialogMappingsAsset);

namespace Brevant::Config {

Engine::Result<UiDialogMappings> UiDialogMappingsAsset::Read(std::string_view text) {
    ENGINE_TRY(Engine::JsonValue root, Engine::JsonValue::Parse(text));
    if (!root.IsObject()) return Engine::Error("a dialog mappings file is a JSON object");
    ENGINE_TRY(std::string cls, root.GetString("class"));
    if (cls != "UiDialogMappings") return Engine::Error("\"class\": expected UiDialogMappings, found " + cls);
    ENGINE_TRY(Engine::JsonValue settings, root.GetObject("settings"));
    UiDialogMappings mappings;
    // Fills the mappings through the fields that DescribeType names.
    ENGINE_TRY_STATUS(Engine::JsonToRecord(settings, mappings));
    return mappings;
}

namespace {

Engine::Result<Engine::LoadedAsset> LoadMappings(const Engine::AssetLoadRequest& request) {
    ENGINE_TRY(Engine::Bytes bytes, Engine::ReadContentFile(request.path));
    ENGINE_TRY(UiDialogMappings mappings, UiDialogMappingsAsset::Read(Engine::AsText(bytes)));
    auto asset = std::make_unique<UiDialogMappingsAsset>();
    asset->mappings = std::move(mappings);
    Engine::LoadedAsset out;
    // Ownership passes to the returned LoadedAsset.
    out.owned = std::move(asset);
    return out;
}

// The initializer does the registering; the constant itself is not read.
const bool kKind = Engine::RegisterAssetKind(Engine::AssetKind{
    "UiDialogMappings", &Engine::TypeOf<UiDialogMappingsAsset>, {".json"}, &LoadMappings});

}  // namespace

}  // namespace Brevant::Config
