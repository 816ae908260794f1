#pragma once

// Stories (StoryConfig, 122001nnn): the story schedules of one contact.
// - ItemStory: picking it offers its first schedules to the schedule unlocker, in list order;
//   HasFinished: every schedule of the story is owned and Finished (true for none).
// - StoryUnlocker (a component of the game scene, which starts after login): Start adds the
//   first story (by id) that is not owned and whose unlocking schedule is owned and Finished, at
//   most one per start; then each OnScheduleFinishedSignal adds every story not owned that the
//   finished schedule unlocks, until the component is destroyed.
// - AutoLockStoryHasMark (a component of the game scene): Start adds its story (a StoryConfig
//   id, authored as {"record": id}; 0 = none) once any storyline marker is recorded.
// - SpecialScheduleTipContactCacheQueue: the contacts whose story schedule tip was shown, for
//   the special-chat tip button; Dequeue on an empty queue answers null with a warning.

#include <cstdint>
#include <deque>

#include "definitions/configs/ScheduleConfigs.h"
#include "framework/items/ItemBase.h"
#include "platform/di/SignalConnection.h"
#include "platform/reflection/Type.h"
#include "platform/scene/Component.h"

namespace Engine {
class SignalBus;
}
namespace TK::GameBase {
class IItemUpdater;
}
namespace Brevant::Config::Helper {
class ConfigCollectionFactory;
}
namespace Brevant::BusinessLogic::Schedule {
class ScheduleUnlocker;
}
namespace Brevant::BusinessLogic::DialogueTrees {
class StorylineMarkerRecord;
}

namespace Brevant::BusinessLogic::Story {

class ItemStory : public TK::GameBase::ItemBaseOf<Config::StoryConfig> {
    ENGINE_TYPE(ItemStory, TK::GameBase::ItemBaseOf<Config::StoryConfig>)
public:
    void Construct(TK::GameBase::IItemUpdater* itemGetter, Schedule::ScheduleUnlocker* scheduleUnlocker);
    bool HasFinished() const;
    void OnPicked() override;
    static void DescribeType(Engine::TypeBuilder<ItemStory>&) {}

private:
    TK::GameBase::IItemUpdater* itemGetter = nullptr;
    Schedule::ScheduleUnlocker* scheduleUnlocker = nullptr;
};

class StoryUnlocker : public Engine::Component {
    ENGINE_TYPE(StoryUnlocker, Engine::Component)
public:
    void Construct(Engine::SignalBus& signalBus, Config::Helper::ConfigCollectionFactory& configCollectionFactory,
                   TK::GameBase::IItemUpdater& itemUpdater);
    // What the component's start does.
    void Unlock();
    // Stops listening (the scene object's destruction).
    void Stop() { connection.Disconnect(); }
    static void DescribeType(Engine::TypeBuilder<StoryUnlocker>&) {}

protected:
    void Start() override { Unlock(); }
    void OnDestroy() override { Stop(); }

private:
    bool FinishedSchedule(const Config::ScheduleConfig* schedule) const;

    Engine::SignalBus* signalBus = nullptr;
    Config::Helper::ConfigCollectionFactory* configCollectionFactory = nullptr;
    TK::GameBase::IItemUpdater* itemUpdater = nullptr;
    Engine::SignalConnection connection;
};

class AutoLockStoryHasMark : public Engine::Component {
    ENGINE_TYPE(AutoLockStoryHasMark, Engine::Component)
public:
    std::int32_t story = 0;
    void Construct(DialogueTrees::StorylineMarkerRecord& record, TK::GameBase::IItemUpdater& updater) {
        storylineMarkerRecord = &record;
        itemUpdater = &updater;
    }
    // What the component's start does.
    void Unlock();
    static void DescribeType(Engine::TypeBuilder<AutoLockStoryHasMark>& t) { t.Field("story", &AutoLockStoryHasMark::story); }

protected:
    void Start() override { Unlock(); }

private:
    DialogueTrees::StorylineMarkerRecord* storylineMarkerRecord = nullptr;
    TK::GameBase::IItemUpdater* itemUpdater = nullptr;
};

class SpecialScheduleTipContactCacheQueue {
    ENGINE_TYPE(SpecialScheduleTipContactCacheQueue)
    virtual ~SpecialScheduleTipContactCacheQueue() = default;
public:
    void Enqueue(const Config::ContactConfig* contact) { queue.push_back(contact); }
    const Config::ContactConfig* Dequeue();
    std::size_t Count() const { return queue.size(); }

private:
    std::deque<const Config::ContactConfig*> queue;
};

}  // namespace Brevant::BusinessLogic::Story
