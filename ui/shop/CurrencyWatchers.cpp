/*
 * Turns currency signals into tips and source dialogs. OnEnable connects each watcher to the bus
 * and its handler forwards to OnConsumed or OnShortage; a shortage goes on to LaunchSourceDialog,
 * which logs instead of launching when the config names no dialog. The connection sits in
 * listening_, so injection has to come before enabling.
 */
#include "ui/shop/CurrencyWatchers.h"

#include <string>

#include "definitions/configs/CurrencyConfigs.h"
#include "definitions/dialogs/ITipUi.h"
#include "definitions/dialogs/IUIDialogLauncher.h"
#include "framework/logging/TKLog.h"
#include "logic/currency/ICurrency.h"
#include "logic/currency/ItemCurrency.h"
#include "logic/signals/CurrencySignals.h"
#include "platform/core/Ref.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

ENGINE_REGISTER_TYPE(Brevant::UI::Shop::CurrencyDecreasedWatcher);
ENGINE_INJECTABLE(Brevant::UI::Shop::CurrencyDecreasedWatcher);
ENGINE_REGISTER_TYPE(Brevant::UI::Shop::CurrencyShortageWatcher);
ENGINE_INJECTABLE(Brevant::UI::Shop::CurrencyShortageWatcher);

namespace Brevant::UI::Shop {

using Defined::TipUiType;
namespace Signals = BusinessLogic::Signals;

bool NamesSourceDialog(const Config::CurrencyConfig& config) {
    return !config.SourceUiType.empty() && config.SourceUiType != "NotSpecified";
}

void LaunchSourceDialog(Defined::Interfaces::IUIDialogLauncher* launcher, const Config::CurrencyConfig* config) {
    if (!config) return;
    if (!NamesSourceDialog(*config)) {
        TK::TKLog::LogWarning(config->ShortDesc() + "未指定来源ui");
        return;
    }
    if (launcher) launcher->Launch(config->SourceUiType);
}

void CurrencyDecreasedWatcher::OnEnable() {
    if (!signalBus_) return;
    // The handler holds a Ref instead of a raw this and asks it again at each signal, so a signal
    // that finds the component gone is dropped.
    const Engine::Ref<CurrencyDecreasedWatcher> self(this);
    listening_ = signalBus_->Connect<Signals::OnCurrencyConsumedSignal>([self](const Signals::OnCurrencyConsumedSignal& s) {
        if (CurrencyDecreasedWatcher* watcher = self.Get()) watcher->OnConsumed(s);
    });
}

void CurrencyDecreasedWatcher::OnConsumed(const Signals::OnCurrencyConsumedSignal& signal) {
    if (!signal.ShowTip || !tipUi_ || !signal.CurrencyConfig) return;
    const Config::CurrencyConfig* config = signal.CurrencyConfig;
    const std::string amount = std::to_string(signal.Num);
    // Currencies are told apart by record address, not by Id, so the injected configs must be the
    // same objects the signals carry.
    if (config == coin_) {
        tipUi_->Show(amount, TipUiType::CoinDecreased);
    } else if (config == hp_) {
        // Without a query or a battery item the spend counts as limited and its amount is shown.
        const BusinessLogic::Currency::ItemHp* hp = query_ ? query_->QueryHp() : nullptr;
        if (hp && hp->IsInfinite()) {
            tipUi_->Show("无限小电池特权生效中", TipUiType::InfiniteHp);
        } else {
            tipUi_->Show(amount, TipUiType::HpDecreased);
        }
    } else if (config == peep_) {
        tipUi_->Show(amount, TipUiType::PeepDecreased);
    } else {
        TK::TKLog::LogWarning("[CurrencyDecreasedWatcher]未定义的货币{0}减少,无TipUI提示", config->ShortDesc());
    }
}

void CurrencyShortageWatcher::OnEnable() {
    if (!signalBus_) return;
    const Engine::Ref<CurrencyShortageWatcher> self(this);
    listening_ = signalBus_->Connect<Signals::OnCurrencyShortageSignal>([self](const Signals::OnCurrencyShortageSignal& s) {
        if (CurrencyShortageWatcher* watcher = self.Get()) watcher->OnShortage(s.CurrencyConfig);
    });
}

void CurrencyShortageWatcher::OnShortage(const Config::CurrencyConfig* config) {
    if (!config) return;
    // The tip and the dialog are independent: with no tip UI the dialog is still launched.
    if (tipUi_) tipUi_->Show(config->Name + "不足", TipUiType::Warning);
    LaunchSourceDialog(launcher_, config);
}

}  // namespace Brevant::UI::Shop
