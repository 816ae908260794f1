/*
 * Fills one signal bus with the declarations of the game's signals. The installer creates the bus
 * in its container and passes it to the one public function, which works through two local lists,
 * one signal declared directly and then the list each owning module exports. No state is kept
 * here; the bus handed from call to call is what the steps share.
 */
#include "startup/SignalInstaller.h"

#include "definitions/defined/Signals.h"
#include "framework/dialogs/DialogSignals.h"
#include "framework/items/ItemSignals.h"
#include "framework/lists/OsaRequestSizeChangeSignal.h"
#include "logic/quiz/ItemNormalQuiz.h"
#include "logic/batterysmith/BatterySmithSignals.h"
#include "logic/currency/CurrencySignals.h"
#include "logic/ends/EndSignals.h"
#include "logic/gamestatistics/GameStatisticsSignals.h"
#include "logic/signals/EventSignals.h"
#include "logic/network/NetworkSignals.h"
#include "logic/paymentinfo/PaymentInfoSignals.h"
#include "logic/season/SeasonSignals.h"
#include "logic/signals/SignalDeclarations.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "startup/standins/PlaceholderSignals.h"
#include "ui/shell/Desktop.h"
#include "ui/shell/DialogLauncherSignals.h"
#include "ui/audio/AudioSignals.h"

namespace Brevant::Installers {

namespace {

// The item model and the dialogs.
void DeclareFrameworkSignals(Engine::SignalBus& bus) {
    using namespace Tovarek::Signal;
    bus.DeclareSignal<OnInventoryLoadedSignal>();
    bus.DeclareSignal<OnUserLoginSignal>();
    // From here down the signals of this list may fire with nobody listening. The two above keep
    // the default, so an inventory load or a login that nobody hears is warned about.
    bus.DeclareSignal<OnItemNumChangedSignal>().OptionalSubscriber();
    bus.DeclareSignal<OnItemPickedSignal>().OptionalSubscriber();
    bus.DeclareSignal<OnUiDialogDidHideSignal>().OptionalSubscriber();
    bus.DeclareSignal<OnUiDialogDidShowSignal>().OptionalSubscriber();
    bus.DeclareSignal<OnUiDialogWillShowSignal>().OptionalSubscriber();
}

// The using-directive stays inside the function, as in the list above, so the names of the two
// signal namespaces do not mix in this file.
void DeclareDefinedSignals(Engine::SignalBus& bus) {
    using namespace Defined::Signals;
    bus.DeclareSignal<OnAdsPlayedSignal>();
    bus.DeclareSignal<OnGameFocusChangedSignal>();
    bus.DeclareSignal<OnGameQuitSignal>();
}

}  // namespace

void DeclareGameSignals(Engine::SignalBus& bus) {
    DeclareFrameworkSignals(bus);
    // Declared by its full name because it belongs to neither local list; it keeps the default
    // option.
    bus.DeclareSignal<TK::OsaExtensions::OsaRequestSizeChangeSignal>();
    DeclareDefinedSignals(bus);
    // From here on the owners decide which signals exist and with which option, so a new signal of
    // such a module goes into its own function and this sequence stays as it is.
    BusinessLogic::Signals::DeclareBusinessLogicSignals(bus);
    BusinessLogic::DeclareBatterySmithSignals(bus);
    BusinessLogic::GameStatistics::Signals::DeclareGameStatisticsSignals(bus);
    BusinessLogic::Ends::DeclareEndsSignals(bus);
    BusinessLogic::Signals::DeclareHideAndSeekSignals(bus);
    BusinessLogic::DeclareQuizSignals(bus);
    BusinessLogic::Signals::DeclareChunjieSignals(bus);
    BusinessLogic::Season::DeclareSeasonSignals(bus);
    BusinessLogic::Currency::DeclareCurrencySignals(bus);
    BusinessLogic::PaymentInfo::DeclarePaymentInfoSignals(bus);
    BusinessLogic::Network::DeclareNetworkSignals(bus);
    Placeholders::DeclareAntiAddictionSignals(bus);
    UI::App::DeclareDesktopSignals(bus);
    UI::DialogLauncher::DeclareDialogLauncherSignals(bus);
    UI::AudioManager::DeclareAudioManagerSignals(bus);
}

// The bus has to exist before anything can be declared on it, so the result of installing it is
// the argument of the declarations.
void SignalInstaller::InstallBindings() { DeclareGameSignals(GetContainer().InstallSignalBus()); }

}  // namespace Brevant::Installers
