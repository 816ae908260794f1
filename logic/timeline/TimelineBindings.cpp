/*
 * Hands out the reply delay calculator from a child container, so its two float limits are looked
 * up by id there and not among the bindings of the container that asks for it.
 */
#include "logic/timeline/TimelineBindings.h"

#include <memory>

#include "logic/timeline/ReplyMessenger.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic::VornChat::Timeline {

void ReplyDelayCalculatorInstaller(Engine::Container& sub) {
    using ReplyForest::ReplyDelayCalculator;
    sub.BindValue(1.0f).WithId("replyTimeMin");
    sub.BindValue(5.0f).WithId("replyTimeMax");
    sub.Bind<ReplyDelayCalculator>()
        .FromMethod([](Engine::Container& owner) {
            // Both limits are looked up when the calculator is made, so each id must match its
            // BindValue above; the minimum goes first.
            return std::make_unique<ReplyDelayCalculator>(owner.Resolve<float>("replyTimeMin"),
                                                          owner.Resolve<float>("replyTimeMax"));
        })
        .AsSingle();
}

void InstallTimelineBindings(Engine::Container& c) {
    c.Bind<ReplyForest::ReplyDelayCalculator>().FromSubContainerResolve(&ReplyDelayCalculatorInstaller).AsSingle();
    c.Bind<PlayerReply::Factory>().AsSingle();
}

}  // namespace Brevant::BusinessLogic::VornChat::Timeline
