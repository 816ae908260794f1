#pragma once

// Opens every dialog by name: a scene component (one per scene) that looks the name up in the
// scene's dialog mappings and hands out launch settings (see UIDialogLaunchSetting.h).
//
// - A name without a mapping: the warning "[IUIDialogLauncher]未找到[{0}]对应的prefab" and the
//   shared setting without a template (one per launcher and kind, made on first need), whose
//   Launch shows nothing. A mapping whose template cannot be loaded (not catalogued, damaged):
//   one error naming the name and the template, and the same shared setting.
// - The launcher keeps every setting it handed out until it is done with: a launched one until
//   its dialog has hidden, a queued one until the queue has launched it and it has hidden, one
//   neither launched nor queued until a later frame.
// - Hide fires OnHideUiDialogSignal: every launched dialog of that name still open hides.

#include <memory>
#include <string>
#include <vector>

#include "definitions/dialogs/ActiveDialogLauncher.h"
#include "definitions/dialogs/IUIDialogLauncher.h"
#include "definitions/dialogs/UiDialogMappings.h"
#include "platform/assets/JsonAsset.h"
#include "framework/dialogs/UiManager.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "ui/shell/UIDialogLaunchSetting.h"
#include "ui/shell/UIMessageBoxLaunchSetting.h"
#include "ui/shell/UiTemplates.h"

namespace Engine {
class SignalBus;
}

namespace Brevant::UI::DialogLauncher {

class UIDialogLauncher : public Engine::Component, public Defined::Interfaces::IUIDialogLauncher {
    ENGINE_TYPE(UIDialogLauncher, Engine::Component, Defined::Interfaces::IUIDialogLauncher)
public:
    static void DescribeType(Engine::TypeBuilder<UIDialogLauncher>& t) {
        t.Field("mappings", &UIDialogLauncher::mappings);
    }
    ~UIDialogLauncher() override;
    // `active` (the project's, when there is one) lists the launcher while it lives.
    void Construct(UIDialogLaunchSetting::Factory& dlgSettingFactory, UIMessageBoxLaunchSetting::Factory& msgSettingFactory,
                   Engine::SignalBus& signalBus, Defined::Interfaces::ActiveDialogLauncher* active);

    // ---- authored ----
    // The scene's dialog mappings file (content/ui/shell/UiDialogMappings.json).
    Engine::Ref<Engine::JsonAsset> mappings;

    using IUIDialogLauncher::Launch;
    void Launch(const Defined::UiDialogType& dialogType) override;
    Defined::Interfaces::IUIDialogLaunchSetting& Prepare(const Defined::UiDialogType& dialogType) override;
    Defined::Interfaces::IUIMessageBoxLaunchSetting& PrepareMessageBox(const Defined::UiDialogType& dialogType) override;
    void Hide(const Defined::UiDialogType& dialogType) override;

    // The template key of the first mapping of that name (ordinal), or null.
    const std::string* FindPrefab(const Defined::UiDialogType& dialogType);
    // The mappings as read from the file (read on first use; a damaged file logs one error and
    // maps nothing).
    Config::UiDialogMappings& Mappings();
    // Settings the launcher still keeps (tests).
    std::size_t KeptSettings() const { return settings_.size(); }

protected:
    void OnDestroy() override;

private:
    template <class Setting>
    Setting& PrepareWith(const Defined::UiDialogType& dialogType, const UIDialogLaunchSetting::Factory& factory,
                         std::shared_ptr<UIDialogLaunchSetting>& shared);
    void Sweep();

    UIDialogLaunchSetting::Factory* dlgSettingFactory = nullptr;
    UIMessageBoxLaunchSetting::Factory* msgSettingFactory = nullptr;
    Engine::SignalBus* signalBus = nullptr;
    Defined::Interfaces::ActiveDialogLauncher* active_ = nullptr;
    std::shared_ptr<UIDialogLaunchSetting> nullDlgSetting;
    std::shared_ptr<UIDialogLaunchSetting> nullMsgSetting;
    std::vector<std::shared_ptr<UIDialogLaunchSetting>> settings_;
    Shell::UiTemplates templates_;
    Config::UiDialogMappings mappings_;
    const Engine::JsonAsset* readFrom_ = nullptr;
};

// A button's way to open a dialog: Show prepares the authored name with the authored option
// and launches it.
class ShowDialog : public Engine::Component {
    ENGINE_TYPE(ShowDialog, Engine::Component)
public:
    using ShowModalOption = TK::GameBase::UiManager::ShowModalOption;
    static void DescribeType(Engine::TypeBuilder<ShowDialog>& t) {
        t.Field("dialogType", &ShowDialog::dialogType).Field("showModalOption", &ShowDialog::showModalOption);
    }
    void Construct(Defined::Interfaces::IUIDialogLauncher& launcher) { uiDialogLauncher = &launcher; }

    std::string dialogType;
    ShowModalOption showModalOption = ShowModalOption::BlackCurtain | ShowModalOption::TransparentBlock;

    void Show();

private:
    Defined::Interfaces::IUIDialogLauncher* uiDialogLauncher = nullptr;
};

}  // namespace Brevant::UI::DialogLauncher
