/*
 * Takes the app config from the head of the argument list at each showing, keeps it and writes its
 * name to the label.
 */
#include "ui/shell/UIApp.h"

#include <vector>

#include "definitions/configs/PhoneConfigs.h"

namespace Brevant::UI::App {

const Config::AppConfig* AppConfigOf(const std::any& argument) {
    const auto* list = std::any_cast<std::vector<std::any>>(&argument);
    if (!list || list->empty()) return nullptr;
    if (const auto* config = std::any_cast<const Config::AppConfig*>(&list->front())) return *config;
    return nullptr;
}

void UIApp::OnWillShow(const std::any& param) {
    UiDialog::OnWillShow(param);
    if (const Config::AppConfig* config = AppConfigOf(param)) Configure(*config);
}

void UIApp::Configure(const Config::AppConfig& config) {
    // Only the address is kept, so the config must outlive its use by this screen.
    config_ = &config;
    if (Engine::Text* label = txtName.Get()) label->SetText(config.Name);
}

}  // namespace Brevant::UI::App

ENGINE_REGISTER_TYPE(Brevant::UI::App::UIApp);
