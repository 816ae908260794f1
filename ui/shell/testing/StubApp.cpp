/*
 * Records each showing after the base class has handled it, adding one entry to both shownWith and
 * names so their indexes match.
 */
#include "ui/shell/testing/StubApp.h"

namespace Brevant::UI::Testing {

void StubApp::OnWillShow(const std::any& param) {
    UIApp::OnWillShow(param);
    const auto* list = std::any_cast<std::vector<std::any>>(&param);
    // A param of any other type counts as no arguments.
    shownWith.push_back(list ? *list : std::vector<std::any>{});
    names.push_back(txtName.Get() ? txtName.Get()->GetText() : std::string());
}

}  // namespace Brevant::UI::Testing

ENGINE_REGISTER_TYPE(Brevant::UI::Testing::StubApp);
