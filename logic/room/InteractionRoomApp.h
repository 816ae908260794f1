#pragma once

// InteractionRoomGetter: the owned room app item, or null.
//
// InteractionRoomAppUnlocker (a component of the game scene, after the login): grants the room
// app once `unlockSchedule` is finished (at once when it already is and the app is not owned,
// else at its OnScheduleFinishedSignal), then offers `scheduleUnlockedWithApp` to the schedule
// unlocker; an unset follow-up offers nothing. The component owns its subscription: it is
// dropped at the unlock and when the component is destroyed with its scene.

#include <cstdint>

#include "platform/scene/Component.h"

namespace Engine {
class SignalBus;
}
namespace TK::GameBase {
class IItemGetter;
class IItemUpdater;
}  // namespace TK::GameBase
namespace TK::Interface {
class IConfigGetter;
}
namespace Brevant::BusinessLogic::Commodity {
class IScheduleUnlockerSeam;
}
namespace Brevant::BusinessLogic::Signals {
struct OnScheduleFinishedSignal;
}

namespace Brevant::BusinessLogic::InteractiveRoom {

class ItemInteractionRoom;

class InteractionRoomGetter {
    ENGINE_TYPE(InteractionRoomGetter)
public:
    virtual ~InteractionRoomGetter() = default;
    void Construct(TK::GameBase::IItemGetter& itemGetter) { itemGetter_ = &itemGetter; }
    ItemInteractionRoom* Get() const;

private:
    TK::GameBase::IItemGetter* itemGetter_ = nullptr;
};

class InteractionRoomAppUnlocker : public Engine::Component {
    ENGINE_TYPE(InteractionRoomAppUnlocker, Engine::Component)
public:
    // Schedule record ids, authored as {"record": id}; 0 = unset.
    std::int32_t unlockSchedule = 0;
    std::int32_t scheduleUnlockedWithApp = 0;
    static void DescribeType(Engine::TypeBuilder<InteractionRoomAppUnlocker>& t) {
        t.Field("unlockSchedule", &InteractionRoomAppUnlocker::unlockSchedule)
            .Field("scheduleUnlockedWithApp", &InteractionRoomAppUnlocker::scheduleUnlockedWithApp);
    }

    // A missing unlocker offers nothing.
    void Construct(Engine::SignalBus& signalBus, TK::GameBase::IItemUpdater& itemUpdater,
                   TK::Interface::IConfigGetter& configGetter, Commodity::IScheduleUnlockerSeam* scheduleUnlocker);

    // What Start does; public for the tests.
    void Begin();

protected:
    void Start() override { Begin(); }
    void OnDestroy() override;

private:
    void OnScheduleFinished(const Signals::OnScheduleFinishedSignal& signal);
    void Unlock();
    void StopListening();

    Engine::SignalBus* signalBus_ = nullptr;
    TK::GameBase::IItemUpdater* itemUpdater_ = nullptr;
    TK::Interface::IConfigGetter* configGetter_ = nullptr;
    Commodity::IScheduleUnlockerSeam* scheduleUnlocker_ = nullptr;
    bool listening_ = false;
};

}  // namespace Brevant::BusinessLogic::InteractiveRoom
