#pragma once

// Small components that fit the screens to the distribution channel and the account:
//   PopUiChannelSwitch   forwards a pop-up to the one configured for the build's channel
//   VisibleForChannel    shows its object only on the listed channels
//   UIOpenLinkOnText     opens the links of a rich text (agreement, privacy policy, addresses)
//   UIUserId             copies the player's id to the clipboard
//   AntiAddictionWatcher hears the minors' stop-play signal (no reaction in this build)

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "definitions/channel/ChannelId.h"
#include "platform/core/Ref.h"
#include "platform/di/SignalConnection.h"
#include "platform/scene/Component.h"
#include "platform/ui/events/EventHandlers.h"
#include "platform/ui/text/Text.h"
#include "ui/shell/PopUi.h"

namespace Engine {
class IClipboard;
class SignalBus;
}  // namespace Engine
namespace Brevant::Config {
class IChannelInfo;
class RemoteConfig;
}  // namespace Brevant::Config
namespace Brevant::Defined::Interfaces {
class IUser;
class IUIDialogLauncher;
}  // namespace Brevant::Defined::Interfaces
namespace Brevant::UI::MessageBox::TipUi {
class ITipUi;
}

namespace Brevant::UI::Channel {

struct ChannelPopUiMap {
    ENGINE_STRUCT(ChannelPopUiMap)
    Defined::ChannelId ChannelId = Defined::ChannelId::Default;
    Engine::Ref<MessageBox::PopUi> PopUi;
    static void DescribeType(Engine::TypeBuilder<ChannelPopUiMap>& t) {
        t.Field("ChannelId", &ChannelPopUiMap::ChannelId).Field("PopUi", &ChannelPopUiMap::PopUi);
    }
};

// The first entry, in list order, of the first pass that has one: the channel's own id; an id
// (not Default) sharing a bit with it; Default. None: "未找到当前渠道配置的PopUi", nothing shown.
class PopUiChannelSwitch : public MessageBox::PopUi {
    ENGINE_TYPE(PopUiChannelSwitch, MessageBox::PopUi)
public:
    static void DescribeType(Engine::TypeBuilder<PopUiChannelSwitch>& t) { t.Field("maps", &PopUiChannelSwitch::maps); }
    void Construct(Config::IChannelInfo& channelInfo) { channelInfo_ = &channelInfo; }

    std::vector<ChannelPopUiMap> maps;

    using PopUi::Show;
    void Show(const std::any& argument, std::function<void()> onComplete) override;
    // The entry's pop-up for that channel, or null.
    MessageBox::PopUi* Find(Defined::ChannelId channel) const;

private:
    Config::IChannelInfo* channelInfo_ = nullptr;
};

class VisibleForChannel : public Engine::Component {
    ENGINE_TYPE(VisibleForChannel, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<VisibleForChannel>& t) {
        t.Field("visibleChannels", &VisibleForChannel::visibleChannels);
    }
    void Construct(Config::IChannelInfo* channelInfo) { channelInfo_ = channelInfo; }

    Defined::ChannelId visibleChannels = Defined::ChannelId::Default;

protected:
    void OnEnable() override;

private:
    Config::IChannelInfo* channelInfo_ = nullptr;
};

// A tap on a link of the text beside it: "privacy" and "agreement" open the remote settings'
// addresses (nothing before they are loaded), any other id is the address itself ("Open link
// {0}"). Every address is outside data: only a plain http(s) one reaches the browser, a refused
// one is a warning and opens nothing.
class UIOpenLinkOnText : public Engine::Component, public Engine::IPointerClickHandler {
    ENGINE_TYPE(UIOpenLinkOnText, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIOpenLinkOnText>&) {}
    // Without remote settings (a test scene) the two named links open nothing.
    void Construct(Config::RemoteConfig* remoteConfig) { remoteConfig_ = remoteConfig; }

    void OnPointerClick(Engine::PointerEventData& eventData) override;
    // What a tap on that link opens (empty: nothing).
    std::string AddressOf(std::string_view linkId) const;
    void OpenLink(std::string_view linkId);

protected:
    void Start() override;

private:
    Engine::Ref<Engine::Text> txtComp;
    Config::RemoteConfig* remoteConfig_ = nullptr;
};

}  // namespace Brevant::UI::Channel

namespace Brevant::UI::Setting {

// Holds the player's id from its start (and shows it in txtId); its button copies it with the
// tip "您的ID已复制到剪贴板！".
class UIUserId : public Engine::Component {
    ENGINE_TYPE(UIUserId, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIUserId>& t) { t.Field("txtId", &UIUserId::txtId); }
    void Construct(Defined::Interfaces::IUser& user, MessageBox::TipUi::ITipUi& tipUi, Engine::IClipboard& clipboard);

    Engine::Ref<Engine::Text> txtId;

    void OnCopy();

protected:
    void Start() override;

private:
    Defined::Interfaces::IUser* user_ = nullptr;
    MessageBox::TipUi::ITipUi* tipUi_ = nullptr;
    Engine::IClipboard* clipboard_ = nullptr;
    std::string held_;
};

}  // namespace Brevant::UI::Setting

namespace Brevant::UI::AntiAddiction {

class AntiAddictionWatcher : public Engine::Component {
    ENGINE_TYPE(AntiAddictionWatcher, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<AntiAddictionWatcher>&) {}
    void Construct(Engine::SignalBus& signalBus, Defined::Interfaces::IUIDialogLauncher* launcher);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::SignalBus* signalBus_ = nullptr;
    Defined::Interfaces::IUIDialogLauncher* launcher_ = nullptr;
    Engine::SignalConnection stopPlay_;
};

}  // namespace Brevant::UI::AntiAddiction
