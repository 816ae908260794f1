/*
 * Small screen components that adapt the interface to the distribution channel, open links in
 * text, show and copy the user's ID, and listen for the anti-addiction stop signal. They receive
 * their services by injection and act from component callbacks such as Start, OnEnable and pointer
 * clicks. Where the channel or remote settings are absent, the channel and link widgets do nothing
 * or log a warning. The registrations at the end make the types known to the engine and let the
 * copy action be called by name.
 */
#include "ui/account/ChannelWidgets.h"

#include "config/RemoteConfig.h"
#include "config/RemoteLinks.h"
#include "config/RemoteSettingConfig.h"
#include "definitions/channel/IChannelInfo.h"
#include "definitions/dialogs/DialogEnums.h"
#include "definitions/dialogs/ITipUi.h"
#include "definitions/dialogs/IUIDialogLauncher.h"
#include "framework/inventory/User.h"
#include "framework/logging/TKLog.h"
#include "online/antiaddiction/AntiAddictionSignals.h"
#include "platform/device/Clipboard.h"
#include "platform/device/UrlOpener.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/scene/AuthoredEvent.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/events/PointerEventData.h"

namespace Brevant::UI::Channel {

using Defined::ChannelId;

// Searches in three passes, from most to least specific: the exact channel, an entry sharing a bit
// with it, then the Default entry. With bit values, an entry of 6 would serve channel 2, but an
// entry of exactly 2 wins wherever it stands in the list.
MessageBox::PopUi* PopUiChannelSwitch::Find(ChannelId channel) const {
    auto first = [this](const auto& matches) -> MessageBox::PopUi* {
        for (const ChannelPopUiMap& map : maps) {
            // The first match ends the pass even if its pop-up is empty; the search then moves on
            // to the next pass, not to the next entry.
            if (matches(map.ChannelId)) return map.PopUi.Get();
        }
        return nullptr;
    };
    if (auto* own = first([channel](ChannelId id) { return id == channel; })) return own;
    // Default is kept out of this pass so that it can only be the last resort.
    if (auto* shared = first([channel](ChannelId id) { return id != ChannelId::Default && Defined::SharesBit(id, channel); })) {
        return shared;
    }
    return first([](ChannelId id) { return id == ChannelId::Default; });
}

void PopUiChannelSwitch::Show(const std::any& argument, std::function<void()> onComplete) {
    // Missing channel information is treated like a missing entry: a warning is logged and
    // onComplete is not called.
    MessageBox::PopUi* popUi = channelInfo_ ? Find(channelInfo_->GetChannelId()) : nullptr;
    if (!popUi) {
        TK::TKLog::LogWarning("未找到当前渠道配置的PopUi");
        return;
    }
    popUi->Show(argument, std::move(onComplete));
}

void VisibleForChannel::OnEnable() {
    // Without channel information the object keeps the active state it had.
    if (!channelInfo_) return;
    GetGameObject().SetActive(channelInfo_->IsValidChannel(visibleChannels));
}

void UIOpenLinkOnText::Start() {
    txtComp = GetGameObject().GetComponent<Engine::Text>();
}

// Only "privacy" and "agreement" are looked up in the remote settings, on each call, so a later
// change of settings is picked up. Any other id is itself the address and comes back unchanged.
// Empty means the settings are not there.
std::string UIOpenLinkOnText::AddressOf(std::string_view linkId) const {
    if (linkId == "privacy" || linkId == "agreement") {
        const Config::RemoteSettingConfig* settings = remoteConfig_ ? remoteConfig_->GetSettingConfig() : nullptr;
        if (!settings) return {};
        return linkId == "privacy" ? settings->PrivacyPolicyLink : settings->UserAgreementLink;
    }
    return std::string(linkId);
}

void UIOpenLinkOnText::OpenLink(std::string_view linkId) {
    // An empty id ends here, before the log line, so a click that yields no link leaves no trace.
    if (linkId.empty()) return;
    if (linkId != "privacy" && linkId != "agreement") TK::TKLog::LogInfo("Open link {0}", linkId);
    const std::string address = AddressOf(linkId);
    // Reached with an empty address when a named link has no settings or a blank entry; nothing is
    // opened.
    if (address.empty()) return;
    if (Engine::Status opened = Config::OpenRemoteLink(Engine::UrlOpener::Shared(), address); !opened) {
        TK::TKLog::LogWarning("[UIOpenLinkOnText]链接无法打开: {0}", opened.ErrorText());
    }
}

void UIOpenLinkOnText::OnPointerClick(Engine::PointerEventData& eventData) {
    const Engine::Text* text = txtComp.Get();
    if (!text) return;
    // The hit test needs the camera of the press event to relate the screen position to the text.
    const std::string link = text->GetLinkAtScreenPoint(eventData.position, eventData.PressEventCamera());
    OpenLink(link);
}

}  // namespace Brevant::UI::Channel

namespace Brevant::UI::Setting {

// The services are kept as plain pointers and not owned, so they must outlive this widget. Start
// and OnCopy use them unchecked, so this has to run first.
void UIUserId::Construct(Defined::Interfaces::IUser& user, MessageBox::TipUi::ITipUi& tipUi, Engine::IClipboard& clipboard) {
    user_ = &user;
    tipUi_ = &tipUi;
    clipboard_ = &clipboard;
}

void UIUserId::Start() {
    // The ID is read once, and OnCopy uses the same value, so what is copied matches what was
    // shown even if the user's ID changes later.
    held_ = user_->Id();
    if (Engine::Text* text = txtId.Get()) text->SetText(held_);
}

void UIUserId::OnCopy() {
    clipboard_->SetText(held_);
    tipUi_->Show("您的ID已复制到剪贴板！", Defined::TipUiType::Normal);
}

}  // namespace Brevant::UI::Setting

namespace Brevant::UI::AntiAddiction {

void AntiAddictionWatcher::Construct(Engine::SignalBus& signalBus, Defined::Interfaces::IUIDialogLauncher* launcher) {
    signalBus_ = &signalBus;
    launcher_ = launcher;
}

void AntiAddictionWatcher::Start() {
    // Without the online services there are no minors' rules to hear.
    if (!signalBus_->IsDeclared<Support::AntiAddiction::OnAntiAddictionStopPlaySignal>()) return;
    // This build does nothing when a minor's play must stop (minors never get in).
    stopPlay_ = signalBus_->Connect<Support::AntiAddiction::OnAntiAddictionStopPlaySignal>([] {});
}

void AntiAddictionWatcher::OnDestroy() {
    // Replaces the held connection with an empty one; if Start returned early it was empty
    // already.
    stopPlay_ = {};
}

}  // namespace Brevant::UI::AntiAddiction

ENGINE_REGISTER_TYPE(Brevant::UI::Channel::PopUiChannelSwitch);
ENGINE_INJECTABLE(Brevant::UI::Channel::PopUiChannelSwitch);
ENGINE_REGISTER_TYPE(Brevant::UI::Channel::VisibleForChannel);
ENGINE_INJECTABLE(Brevant::UI::Channel::VisibleForChannel);
ENGINE_REGISTER_TYPE(Brevant::UI::Channel::UIOpenLinkOnText);
ENGINE_INJECTABLE(Brevant::UI::Channel::UIOpenLinkOnText);
ENGINE_REGISTER_TYPE(Brevant::UI::Setting::UIUserId);
ENGINE_INJECTABLE(Brevant::UI::Setting::UIUserId);
ENGINE_REGISTER_TYPE(Brevant::UI::AntiAddiction::AntiAddictionWatcher);
ENGINE_INJECTABLE(Brevant::UI::AntiAddiction::AntiAddictionWatcher);

namespace {
// The constant exists so that its initializer runs during static initialization. The string is the
// lookup key, so renaming the method alone does not change the name callers use.
const bool kInvokables = [] {
    Engine::RegisterInvokable<Brevant::UI::Setting::UIUserId>("OnCopy", &Brevant::UI::Setting::UIUserId::OnCopy);
    return true;
}();
}  // namespace
