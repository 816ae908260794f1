/*
 * Turns dialog names to and from text and lists the defined ones.
 */
#include "definitions/dialogs/UiDialogType.h"

namespace Brevant::Defined {

const std::string& UiDialogType::Name() const {
    // Gives nameless values an empty string to refer to, since Name returns a reference.
    static const std::string kNone;
    return name_ ? *name_ : kNone;
}

std::string UiDialogType::ToString() const {
    return "UiDialogTypeDefined." + Name();
}

UiDialogType UiDialogType::FromString(std::optional<std::string_view> text) {
    if (!text || text->empty()) return NotSpecified;
    return UiDialogType(std::string(*text));
}

const std::vector<UiDialogType>& UiDialogType::DefinedTypes() {
#define BREVANT_LIST_DIALOG(name) UiDialogType::name,
    // Copies the constants on the first call, so they must be initialized by then.
    static const std::vector<UiDialogType> kAll{BREVANT_UI_DIALOG_TYPES(BREVANT_LIST_DIALOG)};
#undef BREVANT_LIST_DIALOG
    return kAll;
}

}  // namespace Brevant::Defined
