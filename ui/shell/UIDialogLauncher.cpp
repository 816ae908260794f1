#include "ui/shell/UIDialogLauncher.h"

#include <algorithm>

#include "framework/logging/TKLog.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/scene/AuthoredEvent.h"
#include "ui/shell/DialogLauncherSignals.h"

namespace Brevant::UI::DialogLauncher {

void UIDialogLauncher::Construct(UIDialogLaunchSetting::Factory& dlgSettingFactory_,
                                 UIMessageBoxLaunchSetting::Factory& msgSettingFactory_, Engine::SignalBus& signalBus_,
                                 Defined::Interfaces::ActiveDialogLauncher* active) {
    dlgSettingFactory = &dlgSettingFactory_;
    msgSettingFactory = &msgSettingFactory_;
    signalBus = &signalBus_;
    // Leaves the previous list before joining the new one, so a repeated Construct does not stay
    // listed in two places.
    if (active_) active_->Remove(*this);
    active_ = active;
    if (active_) active_->Add(*this);
}

Config::UiDialogMappings& UIDialogLauncher::Mappings() {
    const Engine::JsonAsset* file = mappings.Get();
    if (file != readFrom_) {
        // Remembered before parsing, so a damaged file is read and logged once, not on each
        // lookup; a different asset pointer triggers a fresh read.
        readFrom_ = file;
        mappings_ = {};
        if (!file) {
            TK::TKLog::LogError("[IUIDialogLauncher]no dialog mappings file");
        } else if (auto read = Config::UiDialogMappings::Read(file->Text())) {
            mappings_ = std::move(*read);
        } else {
            TK::TKLog::LogError("[IUIDialogLauncher]{0}: {1}", file->Key(), read.ErrorText());
        }
    }
    return mappings_;
}

const std::string* UIDialogLauncher::FindPrefab(const Defined::UiDialogType& dialogType) {
    return Mappings().Find(dialogType);
}

void UIDialogLauncher::Launch(const Defined::UiDialogType& dialogType) { Prepare(dialogType).Launch(); }

Defined::Interfaces::IUIDialogLaunchSetting& UIDialogLauncher::Prepare(const Defined::UiDialogType& dialogType) {
    return PrepareWith<UIDialogLaunchSetting>(dialogType, *dlgSettingFactory, nullDlgSetting);
}

Defined::Interfaces::IUIMessageBoxLaunchSetting& UIDialogLauncher::PrepareMessageBox(
    const Defined::UiDialogType& dialogType) {
    return PrepareWith<UIMessageBoxLaunchSetting>(dialogType, *msgSettingFactory, nullMsgSetting);
}

template <class Setting>
Setting& UIDialogLauncher::PrepareWith(const Defined::UiDialogType& dialogType,
                                       const UIDialogLaunchSetting::Factory& factory,
                                       std::shared_ptr<UIDialogLaunchSetting>& shared) {
    // Runs before the new setting is added; this is the one place where old settings are released.
    Sweep();
    if (const std::string* key = FindPrefab(dialogType)) {
        auto prefab = templates_.Get(*key);
        if (prefab) {
            settings_.push_back(factory.Create(dialogType, *prefab, *key));
            // The cast relies on the factory passed in creating a Setting. The reference survives
            // growth of the vector, since the vector holds pointers.
            return static_cast<Setting&>(*settings_.back());
        }
        TK::TKLog::LogError("[IUIDialogLauncher]{0}: {1}", dialogType.ToString(), prefab.ErrorText());
    } else {
        TK::TKLog::LogWarning("[IUIDialogLauncher]未找到[{0}]对应的prefab", dialogType.ToString());
    }
    // One shared setting per kind is reused for later failures, so what a caller sets on it
    // remains there.
    if (!shared) shared = factory.Create(Defined::UiDialogType::NotSpecified, {}, {});
    return static_cast<Setting&>(*shared);
}

void UIDialogLauncher::Hide(const Defined::UiDialogType& dialogType) {
    if (signalBus) signalBus->Fire(OnHideUiDialogSignal{dialogType});
}

void UIDialogLauncher::Sweep() {
    const std::int64_t frame = Engine::Time::Current().FrameCount();
    std::erase_if(settings_, [frame](const std::shared_ptr<UIDialogLaunchSetting>& s) {
        if (s->IsQueued() && !s->IsDone()) return false;
        if (s->IsDone()) return true;
        if (s->IsLaunched()) return false;  // showing
        // A setting prepared in frame 10 survives further Prepare calls in frame 10 and is dropped
        // by the first one in frame 11, so a reference must be launched or queued within its
        // frame.
        return s->PreparedFrame() < frame;  // prepared and forgotten
    });
}

UIDialogLauncher::~UIDialogLauncher() {
    if (active_) active_->Remove(*this);
}

void UIDialogLauncher::OnDestroy() {
    if (active_) active_->Remove(*this);
    // Cleared so that the destructor does not remove the launcher a second time.
    active_ = nullptr;
    settings_.clear();
    nullDlgSetting.reset();
    nullMsgSetting.reset();
    templates_.Clear();
}

void ShowDialog::Show() {
    if (!uiDialogLauncher) {
        TK::TKLog::LogError("[ShowDialog]{0}: no dialog launcher", dialogType);
        return;
    }
    uiDialogLauncher->Prepare(Defined::UiDialogType(dialogType))
        .SetShowOption(static_cast<std::int32_t>(showModalOption))
        .Launch();
}

}  // namespace Brevant::UI::DialogLauncher

ENGINE_REGISTER_TYPE(Brevant::UI::DialogLauncher::UIDialogLauncher);
ENGINE_INJECTABLE(Brevant::UI::DialogLauncher::UIDialogLauncher);
ENGINE_REGISTER_TYPE(Brevant::UI::DialogLauncher::ShowDialog);
ENGINE_INJECTABLE(Brevant::UI::DialogLauncher::ShowDialog);

namespace {
// The constant exists to run the lambda during static initialisation, which registers Show under
// its string name.
const bool kInvokables = [] {
    using Brevant::UI::DialogLauncher::ShowDialog;
    Engine::RegisterInvokable<ShowDialog>("Show", &ShowDialog::Show);
    return true;
}();
}  // namespace
