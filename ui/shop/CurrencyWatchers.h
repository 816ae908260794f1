#pragma once

// The two scene watchers of every spend: a spend becomes its amount as a tip (coins, batteries,
// Peep, each its own tip type; "无限小电池特权生效中" while batteries are unlimited), and a refused
// spend becomes the currency's name + "不足" and opens the currency's source dialog. Both listen
// only while enabled.

#include "platform/di/BindingId.h"
#include "platform/di/SignalConnection.h"
#include "platform/scene/Component.h"

namespace Engine {
class SignalBus;
}
namespace Brevant::Config {
class CurrencyConfig;
}
namespace Brevant::Defined::Interfaces {
class IUIDialogLauncher;
}
namespace Brevant::BusinessLogic::Currency {
class ICurrencyQuery;
}
namespace Brevant::BusinessLogic::Signals {
struct OnCurrencyConsumedSignal;
}
namespace Brevant::UI::MessageBox::TipUi {
class ITipUi;
}

namespace Brevant::UI::Shop {

// Whether a source dialog name names a dialog: neither empty nor "NotSpecified".
bool NamesSourceDialog(const Config::CurrencyConfig& config);
// Opens a currency's source dialog; a currency that names none only logs.
void LaunchSourceDialog(Defined::Interfaces::IUIDialogLauncher* launcher, const Config::CurrencyConfig* config);

class CurrencyDecreasedWatcher : public Engine::Component {
    ENGINE_TYPE(CurrencyDecreasedWatcher, Engine::Component)
public:
    void Construct(Engine::SignalBus* bus, MessageBox::TipUi::ITipUi* tips, BusinessLogic::Currency::ICurrencyQuery* query,
                   Engine::Id<Config::CurrencyConfig*, "CoinConfig"> coin,
                   Engine::Id<Config::CurrencyConfig*, "HpConfig"> hp,
                   Engine::Id<Config::CurrencyConfig*, "PeepConfig"> peep) {
        signalBus_ = bus;
        tipUi_ = tips;
        query_ = query;
        coin_ = coin.Get();
        hp_ = hp.Get();
        peep_ = peep.Get();
    }

    void OnConsumed(const BusinessLogic::Signals::OnCurrencyConsumedSignal& signal);

protected:
    void OnEnable() override;
    void OnDisable() override { listening_.Disconnect(); }

private:
    Engine::SignalBus* signalBus_ = nullptr;
    MessageBox::TipUi::ITipUi* tipUi_ = nullptr;
    BusinessLogic::Currency::ICurrencyQuery* query_ = nullptr;
    const Config::CurrencyConfig* coin_ = nullptr;
    const Config::CurrencyConfig* hp_ = nullptr;
    const Config::CurrencyConfig* peep_ = nullptr;
    Engine::SignalConnection listening_;
};

class CurrencyShortageWatcher : public Engine::Component {
    ENGINE_TYPE(CurrencyShortageWatcher, Engine::Component)
public:
    void Construct(Engine::SignalBus* bus, MessageBox::TipUi::ITipUi* tips, Defined::Interfaces::IUIDialogLauncher* launcher) {
        signalBus_ = bus;
        tipUi_ = tips;
        launcher_ = launcher;
    }

    void OnShortage(const Config::CurrencyConfig* config);

protected:
    void OnEnable() override;
    void OnDisable() override { listening_.Disconnect(); }

private:
    Engine::SignalBus* signalBus_ = nullptr;
    MessageBox::TipUi::ITipUi* tipUi_ = nullptr;
    Defined::Interfaces::IUIDialogLauncher* launcher_ = nullptr;
    Engine::SignalConnection listening_;
};

}  // namespace Brevant::UI::Shop
