#include "logic/timeline/TimelineBindings.h"

#include <memory>

#include "logic/timeline/ReplyMessenger.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic::VornChat::Timeline {

void InstallTimelineBindings(Engine::Container& c) {
    c.Bind<ReplyForest::ReplyDelayCalculator>()
        .FromMethod([](Engine::Container&) { return std::make_unique<ReplyForest::ReplyDelayCalculator>(1.0f, 5.0f); })
        .AsSingle();
    c.Bind<PlayerReply::Factory>().AsSingle();
}

}  // namespace Brevant::BusinessLogic::VornChat::Timeline
