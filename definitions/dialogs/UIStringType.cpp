/*
 * Converts text to string kinds and looks names up among the known help-tip types.
 */
#include "definitions/dialogs/UIStringType.h"

namespace Brevant::Defined {

UIStringType UIStringType::FromString(std::optional<std::string_view> text) {
    if (!text || text->empty()) return NotSpecified;
    return UIStringType(std::string(*text));
}

const std::vector<UIHelpTipType>& UIHelpTipType::KnownTypes() {
    // Built once on the first call and never changed, so the pointers FindKnown returns stay
    // valid. A type left out here has no help-tip file.
    static const std::vector<UIHelpTipType> kKnown{WamGame, WamGameLWY, DetectiveApp, BatterySmithApp,
                                                   QuizApp};
    return kKnown;
}

const UIHelpTipType* UIHelpTipType::FindKnown(std::string_view name) {
    for (const UIHelpTipType& t : KnownTypes())
        if (t.Name == name) return &t;
    return nullptr;
}

}  // namespace Brevant::Defined
