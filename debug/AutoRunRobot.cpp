/*
 * Runs a debugging robot under a stored switch: Tick compares the switch with the running state,
 * starts or stops the robot, and lets an idle one look for work. Run subscribes to the dialog
 * signals, which are forwarded to the robot's dialog handlers. Routines are started with the robot
 * as their owner, so that CleanUp can end them together with the subscriptions. Both Run and Stop
 * go through CleanUp.
 */
#include "debug/AutoRunRobot.h"

#include <string>

#include "framework/dialogs/UiDialog.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/logging/TKLog.h"
#include "framework/notifications/NotificationCenter.h"
#include "platform/app/Prefs.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/routines/Wait.h"
#include "platform/scene/GameObject.h"

ENGINE_REGISTER_TYPE(Brevant::EditorOnly::DebuggingUtils::AutoRunRobot);
ENGINE_INJECTABLE(Brevant::EditorOnly::DebuggingUtils::AutoRunRobot);
ENGINE_REGISTER_TYPE(Brevant::EditorOnly::DebuggingUtils::AutoRunRobotEntry);

namespace Brevant::EditorOnly::DebuggingUtils {

namespace {
// Every robot's one keyed routine carries this tag; the owner makes it the robot's own.
constexpr const char* kKeyTag = "AutoRunRobot";
}  // namespace

void AutoRunRobot::DescribeType(Engine::TypeBuilder<AutoRunRobot>& t) { t.Field("isOn", &AutoRunRobot::isOn); }

// All four are optional, so the code using them has to cope with null.
void AutoRunRobot::InjectFields(Engine::FieldInjection<AutoRunRobot>& f) {
    f.Optional(&AutoRunRobot::ItemUpdater)
        .Optional(&AutoRunRobot::SignalBus)
        .Optional(&AutoRunRobot::SendNotification)
        .Optional(&AutoRunRobot::prefs);
}

// Uses the shared store when none was injected. A missing key reads as 0, and only exactly 1
// switches the robots on.
bool AutoRunRobot::GlobalEnabled() const {
    const Engine::Prefs& store = prefs ? *prefs : Engine::Prefs::Shared();
    return store.GetInt(kSwitchKey, 0) == 1;
}

void AutoRunRobot::TryRun() {
    if (isOn && !isRunning && GlobalEnabled()) Run();
}

// Stopping comes first, then starting, then work, so a robot switched on is already asked for work
// in the same tick.
void AutoRunRobot::Tick() {
    const bool enabled = GlobalEnabled();
    if (!enabled && isRunning) Stop();
    if (!isRunning && enabled) TryRun();
    if (isRunning && !isBusy) TryGetBusy();
}

void AutoRunRobot::Run() {
    isRunning = true;
    // Clears leftovers of an earlier run before subscribing again. It has to come before
    // TryGetBusy, or it would stop the routines just started there.
    CleanUp();
    if (SignalBus) {
        SignalBus->SubscribeUnique<Tovarek::Signal::OnUiDialogWillShowSignal>(this, &AutoRunRobot::OnWillShowSignal);
        SignalBus->SubscribeUnique<Tovarek::Signal::OnUiDialogDidShowSignal>(this, &AutoRunRobot::OnDidShowSignal);
        SignalBus->SubscribeUnique<Tovarek::Signal::OnUiDialogDidHideSignal>(this, &AutoRunRobot::OnDidHideSignal);
    }
    TryGetBusy();
}

void AutoRunRobot::Stop() {
    isRunning = false;
    CleanUp();
}

// Also runs when nothing is subscribed, as on the first Run, hence the Try variants.
void AutoRunRobot::CleanUp() {
    if (SignalBus) {
        SignalBus->TryUnsubscribe<Tovarek::Signal::OnUiDialogWillShowSignal>(this, &AutoRunRobot::OnWillShowSignal);
        SignalBus->TryUnsubscribe<Tovarek::Signal::OnUiDialogDidShowSignal>(this, &AutoRunRobot::OnDidShowSignal);
        SignalBus->TryUnsubscribe<Tovarek::Signal::OnUiDialogDidHideSignal>(this, &AutoRunRobot::OnDidHideSignal);
    }
    // The keyed routine and the request handlers' ones: nothing of a stopped robot runs on.
    if (Engine::RoutineScheduler* scheduler = Engine::RoutineScheduler::TryCurrent()) scheduler->StopAllOf(*this);
}

// The dialog is looked up again through the signal; if it yields null, the signal is dropped.
void AutoRunRobot::OnWillShowSignal(const Tovarek::Signal::OnUiDialogWillShowSignal& signal) {
    if (TK::GameBase::UiDialog* dialog = signal.Dialog.Get()) OnDialogWillShow(*dialog);
}
void AutoRunRobot::OnDidShowSignal(const Tovarek::Signal::OnUiDialogDidShowSignal& signal) {
    if (TK::GameBase::UiDialog* dialog = signal.Dialog.Get()) OnDialogDidShow(*dialog);
}
void AutoRunRobot::OnDidHideSignal(const Tovarek::Signal::OnUiDialogDidHideSignal& signal) {
    if (TK::GameBase::UiDialog* dialog = signal.Dialog.Get()) OnDialogDidHide(*dialog);
}

void AutoRunRobot::HideShown(TK::GameBase::UiDialog& dialog) { dialog.Hide(); }

// Starts the routine under the shared tag, with the given rule for when one is already running.
// The handle is empty when there is no scheduler or the start is refused.
Engine::RoutineHandle AutoRunRobot::StartKeyed(Engine::Routine routine, Engine::SingleInstance single) {
    Engine::RoutineScheduler* scheduler = Engine::RoutineScheduler::TryCurrent();
    if (!scheduler) return {};
    Engine::RoutineOptions options;
    options.tag = kKeyTag;
    options.single = single;
    Engine::RoutineHandle handle = scheduler->Start(*this, std::move(routine), options);
    // A refused start leaves the running one as the robot's routine.
    if (!handle.IsEmpty()) keyed = handle;
    return handle;
}

// Carries no tag and is not remembered as the keyed routine, but having the robot as owner is
// enough for CleanUp to stop it.
Engine::RoutineHandle AutoRunRobot::StartOwned(Engine::Routine routine) {
    Engine::RoutineScheduler* scheduler = Engine::RoutineScheduler::TryCurrent();
    if (!scheduler) return {};
    return scheduler->Start(*this, std::move(routine));
}

Engine::Routine AutoRunRobot::IWaitForSecondsRealTime(double seconds) { co_await Engine::Wait::SecondsRealtime(seconds); }

// Stops this run only: with the switch and isOn still set, the next Tick starts the robot again.
void AutoRunRobot::OnErrorHappened(std::string_view message) {
    // The message is passed as an argument and not as the format, so braces in it are not taken
    // for placeholders.
    TK::TKLog::LogError("{0}", " x [" + ClassName() + "]Error:" + std::string(message));
    Stop();
}

void AutoRunRobot::LogSuccess(std::string_view text) const {
    TK::TKLog::LogInfo("{0}", " √ [" + ClassName() + "]" + std::string(text));
}

void AutoRunRobotEntry::Start() { Engine::Destroy(GetGameObject()); }

}  // namespace Brevant::EditorOnly::DebuggingUtils
