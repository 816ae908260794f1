#pragma once

// RecordedUtteranceUnlocker (a component of the game scene): grants voice lines as they are
// earned. When it first runs it grants the lines of every schedule already finished and of every
// cloth and line already owned (saves made before the lines existed), then grants on each
// schedule finish, cloth pick and line pick. A grant is count 1 and only for a line not owned, so
// a replayed schedule grants nothing. The subscriptions end with the component.

#include "platform/scene/Component.h"

namespace Engine {
class SignalBus;
}
namespace TK::GameBase {
class IItemUpdater;
}
namespace Brevant::Config {
class RecordUtteranceUnlockMapConfig;
class RecordedUtteranceConfig;
class ScheduleConfig;
}  // namespace Brevant::Config
namespace Brevant::BusinessLogic::Signals {
struct OnClothPickedSignal;
struct OnLinePickedSignal;
struct OnScheduleFinishedSignal;
}  // namespace Brevant::BusinessLogic::Signals

namespace Brevant::BusinessLogic::InteractiveRoom {

class RecordedUtteranceUnlocker : public Engine::Component {
    ENGINE_TYPE(RecordedUtteranceUnlocker, Engine::Component)
public:
    void Construct(Engine::SignalBus& bus, TK::GameBase::IItemUpdater& items,
                   const Config::RecordUtteranceUnlockMapConfig& map);

    // What Start does; public for the tests.
    void Begin();
    void CheckScheduleToUnlock();
    void CheckClothToUnlock();
    void CheckLineToUnlock();
    // Grants the line (count 1) unless it is owned.
    void TryToUnlock(const Config::RecordedUtteranceConfig* line);

protected:
    void Start() override { Begin(); }
    void OnDestroy() override;

private:
    void UnlockBySchedule(const Config::ScheduleConfig* schedule);
    void OnScheduleFinished(const Signals::OnScheduleFinishedSignal& signal);
    void OnClothPicked(const Signals::OnClothPickedSignal& signal);
    void OnLinePicked(const Signals::OnLinePickedSignal& signal);

    Engine::SignalBus* bus_ = nullptr;
    TK::GameBase::IItemUpdater* items_ = nullptr;
    const Config::RecordUtteranceUnlockMapConfig* map_ = nullptr;
    bool listening_ = false;
};

}  // namespace Brevant::BusinessLogic::InteractiveRoom
