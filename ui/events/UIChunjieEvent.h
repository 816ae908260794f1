#pragma once

// The new-year event: its dates arrive by download once the clock is calibrated; while they
// last (and the build's channel is not hidden) an entrance opens the event's hub, whose buttons
// lead to hide-and-seek, the firecrackers, the anonymous-chat page, the shop and the blessings.
// A blessing is the day's sign-in by stroking the cat in its room; the blessings screen counts
// the sign-in days inside the period and gives its reward item once enough are reached.
//
// - InitializeChunjieSettings (game scene): downloads "Chunjie.json" at each calibration.
// - UIChunjieEventSwitch: shows the entrance, deciding once when it first runs.
// - UIChunjieEventLauncher: the entrance's button opens the hub.
// - UIChunjieEvent: the hub ("UIChunjieEvent").
// - UIChunjieSignInEvent: the blessings ("UIChunjieSignInEvent").

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/PhoneConfigs.h"
#include "definitions/content/ConfigRef.h"
#include "framework/dialogs/UiDialog.h"
#include "platform/core/DateTime.h"
#include "platform/core/Ref.h"
#include "platform/di/SignalConnection.h"
#include "platform/scene/Component.h"

namespace Engine {
class Button;
class GameObject;
class SignalBus;
class Text;
}  // namespace Engine
namespace TK::Date {
class IDateTime;
}
namespace TK::GameBase {
class IItemGetter;
class IItemUpdater;
}  // namespace TK::GameBase
namespace Brevant::Config {
class ChunjieSettings;
class IChannelInfo;
}  // namespace Brevant::Config
namespace Brevant::Defined::Interfaces {
class IUIDialogLauncher;
}
namespace Brevant::BusinessLogic::App {
class IAppLauncher;
}
namespace Brevant::BusinessLogic::InteractiveRoom {
class SignInDesk;
}
namespace Brevant::Support::RemoteRequest {
class ICloudArchiveApi;
}
namespace Brevant::UI {
class UIProgressBar;
}
namespace Brevant::UI::MessageBox::TipUi {
class ITipUi;
}

namespace Brevant::UI::Events {

class InitializeChunjieSettings : public Engine::Component {
    ENGINE_TYPE(InitializeChunjieSettings, Engine::Component)
public:
    void Construct(Support::RemoteRequest::ICloudArchiveApi& api, Config::ChunjieSettings& settings,
                   Engine::SignalBus& bus, TK::Date::IDateTime& dateTime);

    // A failed download warns with the file, the failure's code and message; the settings
    // keep what they had.
    void DownloadConfig();

protected:
    void Start() override;

private:
    Support::RemoteRequest::ICloudArchiveApi* api_ = nullptr;
    Config::ChunjieSettings* settings_ = nullptr;
    Engine::SignalBus* bus_ = nullptr;
    TK::Date::IDateTime* dateTime_ = nullptr;
    Engine::SignalConnection calibrated_;
};

class UIChunjieEventSwitch : public Engine::Component {
    ENGINE_TYPE(UIChunjieEventSwitch, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIChunjieEventSwitch>& t);
    void Construct(Config::ChunjieSettings& settings, TK::Date::IDateTime& dateTime, Config::IChannelInfo& channel);

    Engine::Ref<Engine::GameObject> goRoot;

    // Both ends included, each at 00:00 of its day.
    bool IsOngoing() const;
    bool ChannelEnabled() const;

protected:
    void Start() override;

private:
    Config::ChunjieSettings* settings_ = nullptr;
    TK::Date::IDateTime* dateTime_ = nullptr;
    Config::IChannelInfo* channel_ = nullptr;
};

class UIChunjieEventLauncher : public Engine::Component {
    ENGINE_TYPE(UIChunjieEventLauncher, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIChunjieEventLauncher>& t);
    void Construct(Defined::Interfaces::IUIDialogLauncher& launcher) { launcher_ = &launcher; }

    Engine::Ref<Engine::Button> btn;

    void OnClick();

protected:
    void Awake() override;

private:
    Defined::Interfaces::IUIDialogLauncher* launcher_ = nullptr;
};

class UIChunjieEvent : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UIChunjieEvent, TK::GameBase::UiDialog)
public:
    static void DescribeType(Engine::TypeBuilder<UIChunjieEvent>& t);
    void Construct(BusinessLogic::App::IAppLauncher& apps, TK::GameBase::IItemGetter& items,
                   MessageBox::TipUi::ITipUi& tips, Defined::Interfaces::IUIDialogLauncher& launcher);

    Engine::Ref<Engine::Button> btnOpenSignInApp;
    Engine::Ref<Engine::Button> btnHideAndSeek;
    Engine::Ref<Engine::Button> btnRedPacket;
    Engine::Ref<Engine::Button> btnOpenAnonymousChat;
    Engine::Ref<Engine::Button> btnOpenShop;
    Content::ConfigRef<Config::MarketingEventConfig> anonymousChatEventConfig;

    void OpenHideAndSeek();
    void OnOpenRedPacket();
    void OnOpenAnonymousChat();
    void OnOpenShop();
    void OpenSignInApp();

protected:
    void Awake() override;

private:
    BusinessLogic::App::IAppLauncher* apps_ = nullptr;
    TK::GameBase::IItemGetter* items_ = nullptr;
    MessageBox::TipUi::ITipUi* tips_ = nullptr;
    Defined::Interfaces::IUIDialogLauncher* launcher_ = nullptr;
};

class UIChunjieSignInEvent : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UIChunjieSignInEvent, TK::GameBase::UiDialog)
public:
    static void DescribeType(Engine::TypeBuilder<UIChunjieSignInEvent>& t);
    void Construct(BusinessLogic::App::IAppLauncher& apps, BusinessLogic::InteractiveRoom::SignInDesk& desk,
                   Config::ChunjieSettings& settings, TK::GameBase::IItemUpdater& items, TK::Date::IDateTime& dateTime,
                   MessageBox::TipUi::ITipUi& tips);

    Engine::Ref<Engine::Button> btnSignIn;
    Engine::Ref<Engine::Button> btnClaim;
    Engine::Ref<Engine::GameObject> goClaimed;
    Engine::Ref<UIProgressBar> uiProgressBar;
    Engine::Ref<Engine::Text> txtTip;
    Engine::Ref<Engine::Text> txtStat;
    Content::ConfigRef<Config::ContactConfig> duomiConfig;
    Content::ConfigRef<TK::GameBase::BaseConfig> rewardConfig;

    void OnWillShow(const std::any& param) override;
    // Closes at once (its close button, the curtain's tap).
    void Hide(const std::any&) override { HideDirectly(); }
    using UiDialog::Hide;
    void RefreshUi();
    void OnSignIn();
    void OnClaim();

    // The sign-in days d with start <= d < end.
    static std::int32_t CountSignIns(const std::vector<std::string>& dates, Engine::DateTime start, Engine::DateTime end);
    std::int32_t Count() const { return count_; }

protected:
    void Awake() override;

private:
    BusinessLogic::App::IAppLauncher* apps_ = nullptr;
    BusinessLogic::InteractiveRoom::SignInDesk* desk_ = nullptr;
    Config::ChunjieSettings* settings_ = nullptr;
    TK::GameBase::IItemUpdater* items_ = nullptr;
    TK::Date::IDateTime* dateTime_ = nullptr;
    MessageBox::TipUi::ITipUi* tips_ = nullptr;
    std::int32_t count_ = 0;
};

}  // namespace Brevant::UI::Events
