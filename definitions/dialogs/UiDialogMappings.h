#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "definitions/dialogs/UiDialogType.h"
#include "platform/core/Result.h"
#include "platform/reflection/Type.h"

namespace Brevant::Config {

// The editor asset that pairs dialog names with their templates (asset keys).
class UiDialogMappings {
    ENGINE_TYPE(UiDialogMappings)
    virtual ~UiDialogMappings() = default;

    struct DialogMapping {
        ENGINE_STRUCT(DialogMapping)
        std::string Type;    // a dialog name
        std::string Prefab;  // the template's asset key
        static void DescribeType(Engine::TypeBuilder<DialogMapping>& t) {
            t.Field("Type", &DialogMapping::Type).Field("Prefab", &DialogMapping::Prefab);
        }
    };

    std::vector<DialogMapping> mappings;

    // The template of the first mapping whose Type equals the name ordinally, or null.
    const std::string* Find(const Defined::UiDialogType& dialogType) const {
        for (const DialogMapping& m : mappings)
            if (dialogType.HasName() && m.Type == dialogType.Name()) return &m.Prefab;
        return nullptr;
    }
    auto begin() const { return mappings.begin(); }

    // A mappings file (content/ui/shell/UiDialogMappings.json, a settings document):
    //   {"class": "UiDialogMappings", "settings": {"mappings": [{"Type": "UINotice", "Prefab": "ui/shell/Notice"}]}}
    // An Error for damaged JSON, another class or a member of the wrong kind.
    static Engine::Result<UiDialogMappings> Read(std::string_view text);
    auto end() const { return mappings.end(); }

    static void DescribeType(Engine::TypeBuilder<UiDialogMappings>& t) {
        t.Field("mappings", &UiDialogMappings::mappings);
    }
};

}  // namespace Brevant::Config
