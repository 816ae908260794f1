#pragma once

// Small services that keep schedule state consistent, and the two tip switches:
// - BackupOnScheduleFinished: one save backup each time a schedule enters Finished (the state
//   notice 20021 comes only on a change), named "<item id>_<config Name>" one frame later, so the
//   synchronous work the finish started (next schedules) is in the backup. The archive makes
//   the name a safe file name (separators and control characters become "_", never outside its
//   folder), so a schedule's Name is passed on as it stands.
// - FixUnFinishedSchedule: removes the finished mark of the dialogue tree of a scene dialogue
//   or memory whose schedule is neither Finished nor EndBlocked, so the next play is a first play.
// - FixStoryRedDot / ResetStoryScheduleOnMainLineRedDot: game-scene components that realign the
//   schedule red dots when the scene starts.
// - ScheduleNotificationSwitch / StoryScheduleNotificationSwitch: whether the new-schedule tip
//   is shown; saved in the int-to-bool map (true = On; absent reads On).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "definitions/configs/ScheduleConfigs.h"
#include "definitions/defined/Enums.h"
#include "logic/keyvalue/ValueContracts.h"
#include "platform/core/Event.h"
#include "platform/di/BindingId.h"
#include "platform/di/Initializable.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/scene/Component.h"

namespace Engine {
class Container;
}
namespace TK::GameBase {
class IItemListGetter;
}
namespace TK::Interface {
class IRequest;
}
namespace TK::Notification {
class IReceiveNotification;
class Notification;
}  // namespace TK::Notification
namespace Brevant::BusinessLogic::DialogueTrees {
class FinishedDialogueTreeRecord;
}
namespace Brevant::BusinessLogic::RedDot {
class IRedDotNode;
}

namespace Brevant::BusinessLogic::Schedule {

class ItemSchedule;

// The tree a schedule plays as a scene: its Dialogue for a scene-dialogue schedule, the
// memory's Dialogue for a memoir schedule; empty otherwise.
std::string StoryDialogueTreeName(const Config::ScheduleConfig& config);

class BackupOnScheduleFinished : public Engine::IInitializable {
    ENGINE_TYPE(BackupOnScheduleFinished, Engine::IInitializable)
public:
    BackupOnScheduleFinished() = default;
    ~BackupOnScheduleFinished() override;
    BackupOnScheduleFinished(const BackupOnScheduleFinished&) = delete;
    BackupOnScheduleFinished& operator=(const BackupOnScheduleFinished&) = delete;
    void Construct(TK::Notification::IReceiveNotification& receiveNotification, TK::Interface::IRequest& request);
    void Initialize() override;
    // The backup's name for a schedule.
    static std::string BackupName(const ItemSchedule& schedule);

private:
    void OnScheduleStateChanged(const TK::Notification::Notification& notification);

    TK::Notification::IReceiveNotification* receiveNotification = nullptr;
    TK::Interface::IRequest* request = nullptr;
    std::vector<Engine::RoutineHandle> pending;
};

class FixUnFinishedSchedule {
    ENGINE_TYPE(FixUnFinishedSchedule)
    virtual ~FixUnFinishedSchedule() = default;
public:
    void Construct(DialogueTrees::FinishedDialogueTreeRecord& record, TK::GameBase::IItemListGetter& schedules);
    // Whether a mark was removed.
    bool TryToFix(const ItemSchedule& schedule);
    void TryToFixAll();

private:
    DialogueTrees::FinishedDialogueTreeRecord* finishedDialogueTreeRecord = nullptr;
    TK::GameBase::IItemListGetter* schedulesGetter = nullptr;
};

class FixStoryRedDot : public Engine::Component {
    ENGINE_TYPE(FixStoryRedDot, Engine::Component)
public:
    void Construct(Engine::Id<RedDot::IRedDotNode*, 902001018> interactiveRoomRedDotNode,
                   TK::GameBase::IItemListGetter& schedulesGetter,
                   Engine::Id<RedDot::IRedDotNode*, 902001022> storyRedDot);
    void Fix();

protected:
    void Start() override { Fix(); }

private:
    RedDot::IRedDotNode* interactiveRoomRedDotNode = nullptr;
    TK::GameBase::IItemListGetter* schedulesGetter = nullptr;
    RedDot::IRedDotNode* storyRedDot = nullptr;
};

class ResetStoryScheduleOnMainLineRedDot : public Engine::Component {
    ENGINE_TYPE(ResetStoryScheduleOnMainLineRedDot, Engine::Component)
public:
    void Construct(Engine::Id<RedDot::IRedDotNode*, 902001006> mainlineScheduleRedDotNode,
                   TK::GameBase::IItemListGetter& scheduleGetter);
    void Reset();

protected:
    void Start() override { Reset(); }

private:
    RedDot::IRedDotNode* mainlineScheduleRedDotNode = nullptr;
    TK::GameBase::IItemListGetter* scheduleGetter = nullptr;
};

// A switch over one key of the saved int-to-bool map; subscribers hear every Set.
template <class State>
class NotificationSwitch : public Storage::IGetValue<State>, public Storage::ISetValue<State> {
public:
    using Callback = typename Storage::IGetValue<State>::Callback;
    NotificationSwitch(std::int32_t key, Storage::IKeyValueMap<std::int32_t, bool>& kvMap) : kv(kvMap), key(key) {}
    State Get() const override { return kv.Get(key, true) ? State::On : State::Off; }
    void Set(const State& state) override {
        kv.Set(key, state == State::On);
        onStateChanged.Invoke(state);
    }
    Engine::EventHandlerId Subscribe(Callback callback) override {
        return callback ? onStateChanged.Add(std::move(callback)) : Engine::EventHandlerId{};
    }
    bool Unsubscribe(Engine::EventHandlerId subscription) override { return onStateChanged.Remove(subscription); }

private:
    Storage::IKeyValueMap<std::int32_t, bool>& kv;
    std::int32_t key;
    Engine::Event<State> onStateChanged;
};

class ScheduleNotificationSwitch final : public NotificationSwitch<Defined::ScheduleNotificationState> {
    ENGINE_TYPE(ScheduleNotificationSwitch, Storage::IGetValue<Defined::ScheduleNotificationState>,
                Storage::ISetValue<Defined::ScheduleNotificationState>)
public:
    static constexpr std::int32_t kKey = 902000005;
    using NotificationSwitch::NotificationSwitch;
};

class StoryScheduleNotificationSwitch final : public NotificationSwitch<Defined::StoryScheduleNotificationState> {
    ENGINE_TYPE(StoryScheduleNotificationSwitch, Storage::IGetValue<Defined::StoryScheduleNotificationState>,
                Storage::ISetValue<Defined::StoryScheduleNotificationState>)
public:
    static constexpr std::int32_t kKey = 902000006;
    using NotificationSwitch::NotificationSwitch;
};

// Project container: the backup service (created eagerly, initialised) and the repair.
void InstallScheduleUpkeepBindings(Engine::Container& c);
// Game scene container: the two switches over the saved int-to-bool map.
void InstallScheduleSwitchBindings(Engine::Container& c);

}  // namespace Brevant::BusinessLogic::Schedule
