/*
 * Registers the chat services and the schedule unlocker with the container. The delay calculator
 * is assembled in a child container and only the finished object is taken out of it. Gift
 * commodities reach the unlocker through a small adapter defined here, so they depend on the seam
 * interface and not on the schedule code.
 */
#include "logic/chat/MessengerBindings.h"

#include "logic/reddot/IRedDotNode.h"
#include "framework/inventory/IItemListGetter.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/notifications/NotificationCenter.h"
#include "platform/dialogue/DialogueTreeLibrary.h"
#include "logic/keyvalue/ValueContracts.h"
#include "framework/config/IConfigGetter.h"
#include "logic/unioncommands/IUnionCommandExecutor.h"

#include <memory>

#include "logic/chat/ChatHistory.h"
#include "logic/chat/ChatMessenger.h"
#include "logic/chat/ItemChat.h"
#include "logic/clue/CluePack.h"
#include "logic/commodity/IScheduleUnlockerSeam.h"
#include "logic/schedule/ScheduleUnlocker.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic::VornChat {

void ChatDelayCalculatorInstaller(Engine::Container& sub) {
    using Chat::NodeDelayCalculator;
    // The values share one type, so the ids alone tell them apart; an id renamed here must be
    // renamed in the matching Resolve call below.
    sub.BindValue(2.0f).WithId("textSpeed");
    sub.BindValue(0.2f).WithId("textTimeMin");
    sub.BindValue(2.0f).WithId("textTimeMax");
    sub.BindValue(2.0f).WithId("imageDelay");
    sub.Bind<NodeDelayCalculator>()
        .FromMethod([](Engine::Container& owner) {
            // The order must follow the constructor's parameters: all are floats, so a swapped
            // pair would still compile.
            return std::make_unique<NodeDelayCalculator>(owner.Resolve<float>("textSpeed"),
                                                         owner.Resolve<float>("textTimeMin"),
                                                         owner.Resolve<float>("textTimeMax"),
                                                         owner.Resolve<float>("imageDelay"));
        })
        .AsSingle();
}

void InstallMessengerBindings(Engine::Container& c) {
    using namespace Chat;
    c.Bind<NodeDelayCalculator>().FromSubContainerResolve(&ChatDelayCalculatorInstaller).AsSingle();
    c.Bind<ChatMessageFactory>().AsSingle();
    c.Bind<ChatEnvironment>().AsSingle();
    c.Bind<ChatHistory::Factory>().AsSingle();
    c.Bind<Clue::CluePack::Factory>().AsSingle();
}

namespace {
// The gift commodity's view of the unlocker.
class GiftScheduleUnlocker final : public Commodity::IScheduleUnlockerSeam {
    ENGINE_TYPE(GiftScheduleUnlocker, Commodity::IScheduleUnlockerSeam)
public:
    // Keeps the address of the container's unlocker without owning it.
    void Construct(Schedule::ScheduleUnlocker& unlocker) { unlocker_ = &unlocker; }
    // Uses the pointer unchecked, so Construct must have run first.
    void TryToUnlock(const Config::ScheduleConfig* schedule) override { unlocker_->TryToUnlock(schedule); }

private:
    Schedule::ScheduleUnlocker* unlocker_ = nullptr;
};
}  // namespace

void InstallScheduleUnlocker(Engine::Container& c) {
    // The binding to the class itself is needed as well as the interfaces, because
    // GiftScheduleUnlocker::Construct asks for the concrete type.
    c.BindInterfacesAndSelfTo<Schedule::ScheduleUnlocker>().AsSingle();
    // A test may have put its own in place.
    if (!c.HasBinding<Commodity::IScheduleUnlockerSeam>())
        c.Bind<Commodity::IScheduleUnlockerSeam>().To<GiftScheduleUnlocker>().AsSingle();
}

}  // namespace Brevant::BusinessLogic::VornChat
