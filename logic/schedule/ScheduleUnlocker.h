#pragma once

// The one entry point for unlocking a schedule (TryToUnlock): the unlock graphs' schedule
// nodes, a story's pick, the gift commodity and the interaction-room app unlocker call it.
// Story schedules and schedules that open no chat are unlocked at once. A chat schedule whose
// contact still has a chat in progress (HasAnyOngoingChatSession) waits in that contact's saved
// list; when a chat of the contact needs no more processing, the first waiting schedule is
// unlocked (one per chat end). "Unlocked" means the schedule item is added with count 1, which
// runs its pick synchronously (schedule state, chat pick, chat start).
//
// Saved under "ScheduleUnlocker": the wait lists (contact id -> schedule ids, oldest first).
// At load: duplicates go (first occurrence kept), ids already owned go, an id that names no
// schedule record goes with a warning; then each contact without a chat in progress gets at
// most one schedule unlocked. A contact not owned counts as having no chat in progress.
// Initialise it before the graph controller, so it hears OnChatNoMoreProcessingRequiredSignal
// before the graphs' schedule nodes do.

#include <cstdint>
#include <map>
#include <vector>

#include "definitions/configs/ScheduleConfigs.h"
#include "framework/persistence/PersistableObject.h"
#include "platform/di/SignalConnection.h"

namespace Engine {
class SignalBus;
}
namespace TK::GameBase {
class IItemUpdater;
}
namespace TK::Interface {
class IConfigGetter;
}
namespace Brevant::BusinessLogic::Signals {
struct OnChatNoMoreProcessingRequiredSignal;
}

namespace Brevant::BusinessLogic::Schedule {

class ScheduleUnlocker : public TK::Interface::PersistableObject {
    ENGINE_TYPE(ScheduleUnlocker, TK::Interface::PersistableObject)
public:
    using WaitLists = std::map<std::int32_t, std::vector<std::int32_t>>;

    void Construct(TK::GameBase::IItemUpdater& itemUpdater, Engine::SignalBus& signalBus,
                   TK::Interface::IConfigGetter* configGetter);
    // Subscribes OnChatNoMoreProcessingRequiredSignal; Dispose (or the destructor) unsubscribes.
    void Initialize() override;
    void Dispose();

    void TryToUnlock(const Config::ScheduleConfig* config);
    // The schedule item is owned, or the id waits in a contact's list.
    bool HasScheduleUnlockOrWaitingForUnlock(std::int32_t scheduleId) const;
    // The wait lists (contact item id -> schedule ids, oldest first).
    WaitLists& ContactSchedule() { return contactScheduleWaitForUnlock; }

    void OnLoaded() override;

    static void DescribeType(Engine::TypeBuilder<ScheduleUnlocker>& t) {
        t.Field("contactScheduleWaitForUnlock", &ScheduleUnlocker::contactScheduleWaitForUnlock);
    }

private:
    void OnChatNoMoreProcessingRequired(const Signals::OnChatNoMoreProcessingRequiredSignal& signal);
    void UnlockFirstWaiting(std::int32_t contactId);
    void UnlockNow(std::int32_t scheduleId);
    bool ContactBusy(std::int32_t contactId) const;
    bool ScheduleRecordExists(std::int32_t scheduleId) const;

    WaitLists contactScheduleWaitForUnlock;
    TK::GameBase::IItemUpdater* itemUpdater = nullptr;
    Engine::SignalBus* signalBus = nullptr;
    TK::Interface::IConfigGetter* configGetter = nullptr;
    Engine::SignalConnection connection;
};

}  // namespace Brevant::BusinessLogic::Schedule
