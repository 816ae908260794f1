#pragma once

// The double-seventh event and the marketing pages. The period arrives by download ("Qixi.json")
// once the clock is calibrated, and again at each later calibration; a failed download is a
// warning naming the file with the failure's code and message, and the settings keep what they
// had. The entrance decides once, when it first runs, whether it shows (inside the period, both
// days included, and the build's channel not hidden). The hub's buttons lead to hide-and-seek,
// the quiz app, the anonymous-chat page, the shop and a second marketing page.
//
// A marketing page ("UIMarketingEvent") shows its record's picture and description, then asks
// the server for "<record id>.json": a "Description" there replaces the shown one; a text that
// does not parse or lacks it, or a failed download (a warning), leaves the record's own.

#include <any>
#include <cstdint>
#include <exception>
#include <string>

#include "definitions/configs/PhoneConfigs.h"
#include "definitions/content/ConfigRef.h"
#include "framework/dialogs/UiDialog.h"
#include "platform/assets/AssetKind.h"
#include "platform/core/Ref.h"
#include "platform/di/SignalConnection.h"
#include "platform/scene/Component.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class SignalBus;
class Text;
}  // namespace Engine
namespace TK::Date {
class IDateTime;
}
namespace Brevant::Config {
class IChannelInfo;
class QixiSettings;
}  // namespace Brevant::Config
namespace Brevant::Defined::Interfaces {
class IUIDialogLauncher;
}
namespace Brevant::BusinessLogic::App {
class IAppLauncher;
}
namespace Brevant::Support::RemoteRequest {
class ICloudArchiveApi;
}

namespace Brevant::UI::Events {

// The warning of a failed settings download: "[<who>]<file> download failed: <code> <message>".
void WarnDownloadFailed(const char* who, const std::string& file, const std::exception_ptr& error);

class InitializeQixiSettings : public Engine::Component {
    ENGINE_TYPE(InitializeQixiSettings, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<InitializeQixiSettings>&) {}
    void Construct(Support::RemoteRequest::ICloudArchiveApi* api, Config::QixiSettings* settings, Engine::SignalBus* bus,
                   TK::Date::IDateTime* dateTime) {
        api_ = api;
        settings_ = settings;
        bus_ = bus;
        dateTime_ = dateTime;
    }

    void DownloadQixiConfig();

protected:
    void Start() override;

private:
    Support::RemoteRequest::ICloudArchiveApi* api_ = nullptr;
    Config::QixiSettings* settings_ = nullptr;
    Engine::SignalBus* bus_ = nullptr;
    TK::Date::IDateTime* dateTime_ = nullptr;
    Engine::SignalConnection calibrated_;
};

class UIQixiEntrance : public Engine::Component {
    ENGINE_TYPE(UIQixiEntrance, Engine::Component)
public:
    static constexpr std::int32_t kBlackCurtain = 0x100;

    static void DescribeType(Engine::TypeBuilder<UIQixiEntrance>& t);
    void Construct(Config::QixiSettings* settings, TK::Date::IDateTime* dateTime, Defined::Interfaces::IUIDialogLauncher* launcher,
                   Config::IChannelInfo* channel) {
        settings_ = settings;
        dateTime_ = dateTime;
        launcher_ = launcher;
        channel_ = channel;
    }

    // ---- authored ----
    Engine::Ref<Engine::GameObject> goRoot;
    Engine::Ref<Engine::Button> btn;

    bool IsOngoing() const;
    bool ChannelEnabled() const;
    void OnClick();

protected:
    void Awake() override;
    void Start() override;

private:
    Config::QixiSettings* settings_ = nullptr;
    TK::Date::IDateTime* dateTime_ = nullptr;
    Defined::Interfaces::IUIDialogLauncher* launcher_ = nullptr;
    Config::IChannelInfo* channel_ = nullptr;
};

// "UIQixiEvent": the hub.
class UIQixiEvent : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UIQixiEvent, TK::GameBase::UiDialog)
public:
    static constexpr std::int32_t kQuizApp = 101001019;
    static constexpr std::int32_t kShopApp = 101001014;

    static void DescribeType(Engine::TypeBuilder<UIQixiEvent>& t);
    void Construct(Defined::Interfaces::IUIDialogLauncher* launcher, BusinessLogic::App::IAppLauncher* apps) {
        launcher_ = launcher;
        apps_ = apps;
    }

    // ---- authored ----
    Engine::Ref<Engine::Button> btnHideAndSeek;
    Engine::Ref<Engine::Button> btnOpenQuizApp;
    Engine::Ref<Engine::Button> btnOpenAnonymousChat;
    Engine::Ref<Engine::Button> btnOpenShop;
    Engine::Ref<Engine::Button> btnOpenMarketing;
    Content::ConfigRef<Config::MarketingEventConfig> anonymousChatEventConfig;
    Content::ConfigRef<Config::MarketingEventConfig> marketingEventConfig;

    void OpenHideAndSeek();
    void OpenQuizApp();
    void OnOpenAnonymousChat();
    void OnOpenShop();
    void OnOpenMarketing();

protected:
    void Awake() override;

private:
    void OpenMarketing(const Content::ConfigRef<Config::MarketingEventConfig>& record);

    Defined::Interfaces::IUIDialogLauncher* launcher_ = nullptr;
    BusinessLogic::App::IAppLauncher* apps_ = nullptr;
};

// "UIMarketingEvent": opened with a const Config::MarketingEventConfig*.
class UIMarketingEvent : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UIMarketingEvent, TK::GameBase::UiDialog)
public:
    static void DescribeType(Engine::TypeBuilder<UIMarketingEvent>& t);
    void Construct(BusinessLogic::App::IAppLauncher* apps, Support::RemoteRequest::ICloudArchiveApi* api) {
        apps_ = apps;
        api_ = api;
    }

    // ---- authored ----
    Engine::Ref<Engine::Button> btn;
    Engine::Ref<Engine::Text> txtDesc;
    Engine::Ref<Engine::Image> img;

    void OnWillShow(const std::any& param) override;
    // The downloaded file of the shown record.
    void OnConfigDownloaded(const std::string& text);
    void OnClick();
    const Config::MarketingEventConfig* Shown() const { return config_; }

protected:
    void Awake() override;

private:
    BusinessLogic::App::IAppLauncher* apps_ = nullptr;
    Support::RemoteRequest::ICloudArchiveApi* api_ = nullptr;
    const Config::MarketingEventConfig* config_ = nullptr;
    // Tells this showing's download apart from one of an earlier showing.
    std::uint64_t showing_ = 0;
    Engine::AssetHold picture_;
};

}  // namespace Brevant::UI::Events
