#pragma once

#include <string>

#include "definitions/dialogs/IUIDialogLauncher.h"
#include "framework/dialogs/UiManager.h"
#include "platform/reflection/Type.h"
#include "platform/scene/Component.h"

namespace Brevant::Defined {

// Opens the dialog chosen in a template: wire an authored event (a button's onClick) to Launch.
//   {"type": "LaunchUiDialogAtInspector", "fields": {"uiDialogType": "UINotice",
//    "showModalOption": "BlackCurtain|HideEnabled"}}
class LaunchUiDialogAtInspector : public Engine::Component {
    ENGINE_TYPE(LaunchUiDialogAtInspector, Engine::Component)

public:
    using ShowModalOption = TK::GameBase::UiManager::ShowModalOption;

    std::string uiDialogType;  // the dialog's name; empty opens NotSpecified
    ShowModalOption showModalOption = ShowModalOption::BlackCurtain | ShowModalOption::TransparentBlock;
    Interfaces::IUIDialogLauncher* launcher = nullptr;

    void Construct(Interfaces::IUIDialogLauncher& dialogLauncher) { launcher = &dialogLauncher; }
    // Prepares the named dialog with the chosen flags and shows it now.
    void Launch();

    static void DescribeType(Engine::TypeBuilder<LaunchUiDialogAtInspector>& t) {
        t.Field("uiDialogType", &LaunchUiDialogAtInspector::uiDialogType)
            .Field("showModalOption", &LaunchUiDialogAtInspector::showModalOption);
    }
};

}  // namespace Brevant::Defined
