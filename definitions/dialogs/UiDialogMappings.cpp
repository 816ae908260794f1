/*
 * Reads dialog mappings from a JSON settings document, stopping with an Error at the first part
 * that does not fit.
 */
#include "definitions/dialogs/UiDialogMappings.h"

#include "platform/io/JsonRecord.h"
#include "platform/io/JsonValue.h"

namespace Brevant::Config {

ENGINE_REGISTER_TYPE(UiDialogMappings);

Engine::Result<UiDialogMappings> UiDialogMappings::Read(std::string_view text) {
    ENGINE_TRY(Engine::JsonValue root, Engine::JsonValue::Parse(text));
    if (!root.IsObject()) return Engine::Error("a dialog mappings file is a JSON object");
    ENGINE_TRY(std::string cls, root.GetString("class"));
    // The class is checked before the settings, so another kind of document is reported by its
    // class, not by a puzzling member error.
    if (cls != "UiDialogMappings") return Engine::Error("\"class\": expected UiDialogMappings, found " + cls);
    ENGINE_TRY(Engine::JsonValue settings, root.GetObject("settings"));
    UiDialogMappings mappings;
    ENGINE_TRY_STATUS(Engine::JsonToRecord(settings, mappings));
    return mappings;
}

}  // namespace Brevant::Config
