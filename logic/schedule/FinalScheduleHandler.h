#pragma once

// The final tip (bound as "FinalSchedule"): a schedule whose chat tells the player that new
// schedules are on their way, unlocked once nothing is in progress.
// - At the first login of the run: the tip is taken away again when it is owned while another
//   schedule is in progress (new content came with an update), or unlocked when it is not owned
//   and nothing is in progress.
// - Three frames after each finished schedule (the chain the finish started, next schedules
//   unlocking, has run by then): unlocked when nothing is in progress.
// In progress: a schedule other than the tip, Ongoing or EndBlocked, not of a story.
// Taking the tip away removes the tip schedule and its chat, and the chat's contact only when
// no other owned chat, special chat or anonymous chat names it (a contact of the story keeps
// its properties and history). Saved with the archive (no fields), so that it joins the persist
// list. Unbound tip: the handler does nothing.

#include <cstdint>
#include <vector>

#include "definitions/configs/ScheduleConfigs.h"
#include "framework/inventory/IItemListGetter.h"
#include "framework/inventory/IItemRemover.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/persistence/PersistableObject.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/di/BindingId.h"
#include "platform/di/Disposable.h"
#include "platform/di/SignalConnection.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"


namespace Brevant::BusinessLogic::Schedule {

class FinalScheduleHandler final : public TK::Interface::PersistableObject, public Engine::IDisposable {
    ENGINE_TYPE(FinalScheduleHandler, TK::Interface::PersistableObject, Engine::IDisposable)
public:
    FinalScheduleHandler() = default;
    ~FinalScheduleHandler() override;
    FinalScheduleHandler(const FinalScheduleHandler&) = delete;
    FinalScheduleHandler& operator=(const FinalScheduleHandler&) = delete;

    void Construct(Engine::Id<Config::ScheduleConfig*, "FinalSchedule"> scheduleConfig,
                   TK::GameBase::IItemUpdater& itemUpdater, TK::GameBase::IItemListGetter& schedulesGetter,
                   Engine::SignalBus& signalBus, TK::GameBase::IItemRemover& itemRemover);
    void Initialize() override;
    void Dispose() override;

    // Some schedule other than the tip is in progress.
    bool AnyOngoing() const;
    // The contact of the tip's chat, or null.
    const Config::ContactConfig* TipContact() const;

    static void DescribeType(Engine::TypeBuilder<FinalScheduleHandler>&) {}

private:
    void OnFirstLogin();
    void OnScheduleFinished();
    // Stopped by Dispose, so it never outlives the handler.
    Engine::Routine CheckLater();
    void UnlockTip();
    void RemoveTip();
    bool NamedElsewhere(std::int32_t contactId, std::int32_t tipChatId) const;

    const Config::ScheduleConfig* scheduleConfig = nullptr;
    TK::GameBase::IItemUpdater* itemUpdater = nullptr;
    TK::GameBase::IItemListGetter* schedulesGetter = nullptr;
    Engine::SignalBus* signalBus = nullptr;
    TK::GameBase::IItemRemover* itemRemover = nullptr;
    Engine::SignalConnection loginConnection;
    Engine::SignalConnection finishedConnection;
    std::vector<Engine::RoutineHandle> pending;
};

void InstallFinalScheduleHandlerBindings(Engine::Container& c);

}  // namespace Brevant::BusinessLogic::Schedule
