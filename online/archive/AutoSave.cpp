/*
 * Turns the quit signal into a single delayed save, run as a routine on the scheduler.
 */
#include "online/archive/AutoSave.h"

#include "definitions/defined/Signals.h"
#include "framework/persistence/IArchive.h"
#include "platform/di/SignalBus.h"
#include "platform/routines/RoutineScheduler.h"
#include "platform/routines/Wait.h"

namespace Brevant::Support::Archive {

AutoSave::AutoSave(TK::Interface::IArchive& archive, Engine::SignalBus& signalBus, Engine::RoutineScheduler& scheduler)
    : archive_(archive), signalBus_(signalBus), scheduler_(scheduler) {}

AutoSave::~AutoSave() {
    // The routine holds a raw pointer to this object, so it must not outlive it.
    if (scheduler_.IsRunning(pending_)) scheduler_.Stop(pending_);
}

void AutoSave::Initialize() {
    quit_ = signalBus_.Connect<Defined::Signals::OnGameQuitSignal>([this] { OnGameQuit(); });
}

void AutoSave::OnGameQuit() {
    // A second quit signal during the wait adds no second save.
    if (scheduler_.IsRunning(pending_)) return;
    // The pointer is a parameter, not a capture: the coroutine keeps its parameters, while the
    // lambda object dies after this statement.
    pending_ = scheduler_.Start([](AutoSave* self) -> Engine::Routine {
        co_await Engine::Wait::NextFrame();
        self->pending_ = {};
        self->archive_.Save();
    }(this));
}

}  // namespace Brevant::Support::Archive
