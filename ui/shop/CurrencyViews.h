#pragma once

// The currency counters of the screen headers, the shortage dialog with its opener, and the
// contact-us switch of the source dialogs.
//
// A counter registers for the currency-count notification once, at its first frame, through its
// agent (which holds it off the centre while disabled), and redraws each time it is enabled, so a
// counter on a hidden screen reads right when it comes back. A tap opens the currency's source
// dialog.

#include <any>
#include <cstdint>
#include <string>

#include "definitions/configs/CurrencyConfigs.h"
#include "definitions/content/ConfigRef.h"
#include "framework/dialogs/UiDialog.h"
#include "platform/assets/AssetKind.h"
#include "platform/core/Ref.h"
#include "platform/di/BindingId.h"
#include "platform/di/SignalConnection.h"
#include "platform/scene/Component.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class SignalBus;
class Text;
}  // namespace Engine
namespace TK::Notification {
class Notification;
}
namespace Brevant::Config {
class RemoteConfig;
}
namespace Brevant::Defined::Interfaces {
class IUIDialogLauncher;
}
namespace Brevant::BusinessLogic::Currency {
class ICurrencyQuery;
}
namespace Brevant::Support::Notification {
class NotificationAgent;
}
namespace Brevant::UI::MessageBox {
class PopUi;
}

namespace Brevant::UI::Shop {

class UICurrencyNum : public Engine::Component {
    ENGINE_TYPE(UICurrencyNum, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UICurrencyNum>& t);
    void Construct(BusinessLogic::Currency::ICurrencyQuery* query, Defined::Interfaces::IUIDialogLauncher* launcher) {
        query_ = query;
        launcher_ = launcher;
    }

    // ---- authored ----
    Content::ConfigRef<Config::CurrencyConfig> currencyConfig;
    Engine::Ref<Engine::Text> txtCurrencyNum;
    std::string currencyTextFormat = "{0}";
    Engine::Ref<Engine::Image> imgCurrency;  // optional
    Engine::Ref<Support::Notification::NotificationAgent> receiver;
    Engine::Ref<Engine::Button> btn;  // optional: the tap that opens the source dialog

    void Redraw();
    void OnClick();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override { Redraw(); }

private:
    void OnNotification(const TK::Notification::Notification& n);

    BusinessLogic::Currency::ICurrencyQuery* query_ = nullptr;
    Defined::Interfaces::IUIDialogLauncher* launcher_ = nullptr;
    Engine::AssetHold iconHold_;
};

class UIHpNum : public Engine::Component {
    ENGINE_TYPE(UIHpNum, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIHpNum>& t);
    void Construct(Engine::Id<Config::CurrencyConfig*, "HpConfig"> hp, BusinessLogic::Currency::ICurrencyQuery* query,
                   Defined::Interfaces::IUIDialogLauncher* launcher, Engine::SignalBus* bus) {
        hpConfig_ = hp.Get();
        query_ = query;
        launcher_ = launcher;
        signalBus_ = bus;
    }

    // ---- authored ----
    Engine::Ref<Engine::Image> imgIcon;  // optional
    Engine::Ref<Engine::Text> txtHpNum;
    Engine::Ref<Engine::GameObject> goInfinite;
    std::string hpTextFormat = "{0}";
    Engine::Ref<Support::Notification::NotificationAgent> receiver;
    Engine::Ref<Engine::Button> btn;  // optional

    void Redraw();
    void OnClick();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override { listening_.Disconnect(); }

private:
    void OnNotification(const TK::Notification::Notification& n);

    const Config::CurrencyConfig* hpConfig_ = nullptr;
    BusinessLogic::Currency::ICurrencyQuery* query_ = nullptr;
    Defined::Interfaces::IUIDialogLauncher* launcher_ = nullptr;
    Engine::SignalBus* signalBus_ = nullptr;
    Engine::SignalConnection listening_;
    Engine::AssetHold iconHold_;
    std::int32_t cachedNum_ = -1;
};

// Shown with a CurrencyConfig: the currency's name in every placeholder of the format.
class UICurrencyShortage : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UICurrencyShortage, TK::GameBase::UiDialog)
public:
    static void DescribeType(Engine::TypeBuilder<UICurrencyShortage>& t);

    Engine::Ref<Engine::Text> txtContent;
    std::string textTipFormat = "{0}不足，请前往奇迹小铺补充{1}!";

    void OnWillShow(const std::any& param) override;
};

// A button that shows its pop-up (the shortage dialog) with its currency.
class UIShowCurrencyShortage : public Engine::Component {
    ENGINE_TYPE(UIShowCurrencyShortage, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIShowCurrencyShortage>& t);

    Engine::Ref<Engine::Button> btn;
    Content::ConfigRef<Config::CurrencyConfig> currencyConfig;
    Engine::Ref<MessageBox::PopUi> uiShowCurrencyShortage;

protected:
    void Awake() override;
};

// The contact-us entry of a source dialog follows the remote setting, when there is one.
class TriggerContactUsVisibility : public Engine::Component {
    ENGINE_TYPE(TriggerContactUsVisibility, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<TriggerContactUsVisibility>& t);
    void Construct(Config::RemoteConfig* remote) { remote_ = remote; }

    Engine::Ref<Engine::GameObject> goContactUs;

protected:
    void OnEnable() override;

private:
    Config::RemoteConfig* remote_ = nullptr;
};

}  // namespace Brevant::UI::Shop
