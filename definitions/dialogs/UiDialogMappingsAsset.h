#pragma once

#include <string_view>

#include "definitions/dialogs/UiDialogMappings.h"
#include "platform/assets/Asset.h"
#include "platform/core/Result.h"

namespace Brevant::Config {

// The dialog mappings as a catalogued asset (catalogue type "UiDialogMappings"), named by each
// scene's dialog launcher. The file is a settings document:
//   {"class": "UiDialogMappings", "settings": {"mappings": [{"Type": "UINotice", "Prefab": "ui/shell/Notice"}]}}
class UiDialogMappingsAsset : public Engine::Asset {
    ENGINE_TYPE(UiDialogMappingsAsset, Engine::Asset)
public:
    UiDialogMappings mappings;

    // The document's mappings; an Error for damaged JSON, another class or a bad member.
    static Engine::Result<UiDialogMappings> Read(std::string_view text);
};

}  // namespace Brevant::Config
