#pragma once

// The play-through robots' common base (developer builds): scene components that watch the
// dialogs that open and close and drive one kind of screen the way a player would, so a tester
// (or CI) can play the story without touching the screen.
//
// All robots obey one switch, the preference int "LazyManMode" (missing counts as 0): they run
// only while it is 1 (the console's "开启" / "关闭"). Each frame a robot whose `isOn` is set
// stops when the switch is off, starts when it is on, and, running but not busy, is asked to get
// busy again (a robot whose screen is not open clears its busy flag and is asked next frame).
// Starting subscribes the three dialog signals once; stopping drops them and every routine the
// robot owns, so nothing of a switched-off robot runs again. A robot that meets a screen it
// cannot work with logs " x [<class>]Error:<message>" at error level and stops; with the switch
// still on it starts again the next frame.
//
// The robots reach into screens only through the screens' public tester members (never by name).
// Main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "framework/dialogs/DialogSignals.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/routines/RoutineScheduler.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneManager.h"

namespace Engine {
class Prefs;
class SignalBus;
template <class C>
class FieldInjection;
}  // namespace Engine
namespace TK::GameBase {
class IItemUpdater;
class UiDialog;
}  // namespace TK::GameBase
namespace TK::Notification {
class ISendNotification;
}

namespace Brevant::EditorOnly::DebuggingUtils {

class AutoRunRobot : public Engine::Component {
    ENGINE_TYPE(AutoRunRobot, Engine::Component)
public:
    static constexpr const char* kSwitchKey = "LazyManMode";
    // The error of a screen member a robot reads that the screen does not hold (its class and
    // member follow).
    static constexpr const char* kMissingMember = "界面缺少成员：";
    static void DescribeType(Engine::TypeBuilder<AutoRunRobot>& t);
    static void InjectFields(Engine::FieldInjection<AutoRunRobot>& f);

    // ---- injected ----
    TK::GameBase::IItemUpdater* ItemUpdater = nullptr;
    Engine::SignalBus* SignalBus = nullptr;
    TK::Notification::ISendNotification* SendNotification = nullptr;
    Engine::Prefs* prefs = nullptr;  // else the shared preferences

    // ---- authored ----
    bool isOn = true;

    bool IsRunning() const { return isRunning; }
    bool IsBusy() const { return isBusy; }
    // Whether the robot's keyed routine is running (for testers and the play-through's report).
    bool KeyedRoutineRunning() const { return keyed.IsRunning(); }
    // The switch: "LazyManMode" equals 1.
    bool GlobalEnabled() const;
    // Starts the robot when it may run and does not yet.
    void TryRun();

    virtual void Run();
    virtual void Stop();
    virtual void TryGetBusy() { isBusy = true; }
    virtual void OnDialogWillShow(TK::GameBase::UiDialog& /*dialog*/) {}
    virtual void OnDialogDidShow(TK::GameBase::UiDialog& /*dialog*/) {}
    virtual void OnDialogDidHide(TK::GameBase::UiDialog& /*dialog*/) {}

    // One frame of the switch's rule (Update calls it).
    void Tick();
    // The class name the log lines carry.
    const std::string& ClassName() const { return GetType().Name(); }

    // One active scene object of type T, or null.
    template <class T>
    static T* Find() {
        return Engine::FindObjectOfType<T>();
    }
    // Hides one dialog of type T of the scene the normal way; whether one was found.
    template <class T>
    static bool HideDialog() {
        T* dialog = Find<T>();
        if (!dialog) return false;
        HideShown(*dialog);
        return true;
    }
    static void HideShown(TK::GameBase::UiDialog& dialog);

protected:
    void Start() override { TryRun(); }
    void Update() override { Tick(); }
    void OnDestroy() override { Stop(); }

    // The robot's one keyed routine, replacing or refusing (SingleInstance::Replace / Refuse).
    Engine::RoutineHandle StartKeyed(Engine::Routine routine, Engine::SingleInstance single);
    // A routine of the robot outside its key (request handlers): it ends by itself, or when the
    // robot stops.
    Engine::RoutineHandle StartOwned(Engine::Routine routine);
    static Engine::Routine IWaitForSecondsRealTime(double seconds);
    // Logs the error line and stops.
    void OnErrorHappened(std::string_view message);
    void LogSuccess(std::string_view text) const;
    // Cleared by robots whose screen is not open, so they are asked again next frame.
    bool isBusy = false;

private:
    void CleanUp();
    void OnWillShowSignal(const Tovarek::Signal::OnUiDialogWillShowSignal& signal);
    void OnDidShowSignal(const Tovarek::Signal::OnUiDialogDidShowSignal& signal);
    void OnDidHideSignal(const Tovarek::Signal::OnUiDialogDidHideSignal& signal);

    bool isRunning = false;
    Engine::RoutineHandle keyed;
};

// The ten robots the game scene carries: those the active scene lacks are one error line each,
// naming the class; how many were missing.
int ReportRobotsMissingFromScene();

// Removes its own scene object as soon as the game runs: robots placed on it or below never run.
class AutoRunRobotEntry : public Engine::Component {
    ENGINE_TYPE(AutoRunRobotEntry, Engine::Component)
protected:
    void Start() override;
};

}  // namespace Brevant::EditorOnly::DebuggingUtils
