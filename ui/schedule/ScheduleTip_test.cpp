// The schedule tips over the rules' real container (schedules picked and finished, the saved
// switches, the timer); the tips recorded by a recording tip service.

#include "ui/schedule/ScheduleTip.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/ScheduleConfigs.h"
#include "definitions/defined/EnumName.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/widgets/ToggleBase.h"
#include "logic/notificationagents/NotificationAgents.h"
#include "logic/schedule/ItemSchedule.h"
#include "logic/schedule/ScheduleUpkeep.h"
#include "logic/testing/RulesProject.h"
#include "platform/app/testing/EngineTest.h"
#include "platform/scene/GameObject.h"

namespace Brevant::UI::Schedule {
namespace {

using Lines = std::vector<std::string>;
namespace Cfg = Brevant::Config;
namespace BT = BusinessLogic::Testing;

// Contact of the fixture's only story, which lists schedule 109001005 alone.
constexpr std::int32_t kStoryContact = 102001001;

// Stores each tip as its message, a space and the type's name, so one string comparison checks
// both. The callback is dropped, so tapping a tip is not exercised.
class RecordingTips final : public MessageBox::TipUi::ITipUi {
    ENGINE_TYPE(RecordingTips, MessageBox::TipUi::ITipUi)
public:
    void Show(std::string_view message, Defined::TipUiType type, std::function<void()>) override {
        shown.push_back(std::string(message) + " " + Defined::EnumName(type));
    }
    Lines shown;
};

// Builds a rules project with six schedules and one story, logs in, then brings up a ScheduleTip
// wired to that project's container. Tests drive it only through item changes, switches and the
// timer, and read the outcome from tips and the contact queue.
class ScheduleTipTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        run = std::make_unique<BT::RulesProject>(prefs, nullptr, std::vector<std::string>{}, [this](BT::RulesProject& r) {
            for (std::int32_t id = 109001001; id <= 109001006; ++id) {
                // The last digit gives the name, so 109001001 becomes S1 and 109001006 becomes S6.
                // The ids ending in 5 and 6 are story schedules, the other four normal ones.
                auto* s = r.AddRecord<Cfg::ScheduleConfig>(id, "S" + std::to_string(id % 10));
                s->ScheduleType = id >= 109001005 ? Defined::ScheduleType::Story : Defined::ScheduleType::Normal;
            }
            auto* contact = r.AddRecord<Cfg::ContactConfig>(kStoryContact, "周明轩");
            auto* story = r.AddRecord<Cfg::StoryConfig>(113001001);
            story->BelongContact.SetTarget(contact);
            story->Schedules.resize(1);
            // Only 109001005 is listed. 109001006 is left out on purpose to give a story schedule
            // that no story holds.
            story->Schedules[0].SetTarget(r.configs.GetConfig<Cfg::ScheduleConfig>(109001005));
            r.container.Bind<MessageBox::TipUi::ITipUi>().WithId("tipUiImmediate").FromInstance(&tips);
            // The value types must match the float and int32 ids that ScheduleTip::Construct asks
            // for, hence the f suffix here and the explicit int32 below.
            r.container.BindValue(30.0f).WithId("unlockTipCd");
            r.container.BindValue(std::int32_t{30002}).WithId("unlockTimerId");
            r.container.Bind<BusinessLogic::Story::SpecialScheduleTipContactCacheQueue>().AsSingle();
            BusinessLogic::Schedule::InstallScheduleSwitchBindings(r.container);
        });
        run->LoginOnGameScene("tipper");
        root = &Engine::GameObject::Create("ScheduleTip");
        // Kept inactive while it is assembled, so that the agent and the injected services are in
        // place before ScheduleTip wakes and registers.
        root->SetActive(false);
        root->AddComponent<Support::Notification::NotificationAgent>();
        root->AddComponent<ScheduleTip>();
        run->container.InjectGameObject(*root);
        root->SetActive(true);
        Frame();
    }
    void TearDown() override {
        // Destroyed before the project, because ScheduleTip holds plain pointers to services from
        // its container.
        if (root) Engine::DestroyImmediate(*root);
        run.reset();
        EngineTest::TearDown();
    }
    // Adding the item is what makes the schedule Ongoing here, which sends the notification under
    // test.
    void Pick(std::int32_t id) { run->Resolve<TK::GameBase::IItemUpdater>().AddItem(id, 1); }
    // The schedule must have been picked first, since the item found is used without a null check.
    void Finish(std::int32_t id) {
        run->Resolve<TK::GameBase::IItemGetter>().GetItem<BusinessLogic::Schedule::ItemSchedule>(id)->Finish();
    }
    BusinessLogic::Timer::ITimer& Timer() { return run->Resolve<BusinessLogic::Timer::ITimer>(); }
    BusinessLogic::Story::SpecialScheduleTipContactCacheQueue& Queue() {
        return run->Resolve<BusinessLogic::Story::SpecialScheduleTipContactCacheQueue>();
    }

    Engine::Prefs prefs{BT::UnwrittenPrefsFile()};
    // Declared before run, so it is destroyed after the project whose container is bound to its
    // address.
    RecordingTips tips;
    std::unique_ptr<BT::RulesProject> run;
    Engine::GameObject* root = nullptr;
};

TEST_F(ScheduleTipTest, ABurstOfUnlocksGivesOneTipAndFinishesAlwaysShow) {
    Pick(109001001);
    Pick(109001002);
    Pick(109001003);
    // The first pick shows its tip and starts the timer; the second and third find it ticking and
    // return, which leaves one line.
    EXPECT_EQ(tips.shown, (Lines{"新 的 行 程 开 启 了 ScheduleUnlock"}));
    EXPECT_TRUE(Timer().IsTicking(30002));
    // No frame passes between the first tip and this check, so the full 30 remains.
    EXPECT_FLOAT_EQ(Timer().RemainTime(30002), 30.0f);
    Pick(109001004);  // within the cool-down
    EXPECT_EQ(tips.shown.size(), 1u);

    // Finishes show during the cool-down and with both switches off.
    run->Resolve<BusinessLogic::Storage::ISetValue<Defined::ScheduleNotificationState>>().Set(
        Defined::ScheduleNotificationState::Off);
    run->Resolve<BusinessLogic::Storage::ISetValue<Defined::StoryScheduleNotificationState>>().Set(
        Defined::StoryScheduleNotificationState::Off);
    Finish(109001001);
    EXPECT_EQ(tips.shown.back(), "S1 ScheduleFinish");

    // After the cool-down an unlock shows again, unless its switch is off.
    Timer().Stop(30002);
    // A story schedule, so the story switch decides. It is Off, and the last recorded line stays
    // the finish of S1.
    Pick(109001005);
    EXPECT_EQ(tips.shown.back(), "S1 ScheduleFinish");
    run->Resolve<BusinessLogic::Storage::ISetValue<Defined::ScheduleNotificationState>>().Set(
        Defined::ScheduleNotificationState::On);
    run->Resolve<BusinessLogic::Storage::ISetValue<Defined::StoryScheduleNotificationState>>().Set(
        Defined::StoryScheduleNotificationState::On);
    // The one story pick was stopped by its switch before the queueing step, and normal schedules
    // do not queue a contact.
    EXPECT_EQ(Queue().Count(), 0u);
}

TEST_F(ScheduleTipTest, AStoryScheduleQueuesItsContactAndHasItsOwnSwitch) {
    run->Resolve<BusinessLogic::Storage::ISetValue<Defined::StoryScheduleNotificationState>>().Set(
        Defined::StoryScheduleNotificationState::Off);
    // Returns at the story switch, ahead of both the queue and the timer.
    Pick(109001005);
    EXPECT_TRUE(tips.shown.empty());
    EXPECT_EQ(Queue().Count(), 0u);
    Pick(109001001);  // the normal switch is still on
    // This tip can show at once because the blocked story pick did not start the cool-down.
    EXPECT_EQ(tips.shown, (Lines{"新 的 行 程 开 启 了 ScheduleUnlock"}));

    // The tip for 109001001 started the cool-down, which would otherwise swallow the next pick.
    Timer().Stop(30002);
    run->Resolve<BusinessLogic::Storage::ISetValue<Defined::StoryScheduleNotificationState>>().Set(
        Defined::StoryScheduleNotificationState::On);
    Pick(109001006);  // no story holds it: none is queued for it
    EXPECT_EQ(tips.shown.back(), "新 的 行 程 开 启 了 SpecialScheduleUnlock");
    // An assertion rather than an expectation, so Dequeue is not reached on an empty queue. The
    // null contact counts as an entry.
    ASSERT_EQ(Queue().Count(), 1u);
    EXPECT_EQ(Queue().Dequeue(), nullptr);
}

TEST_F(ScheduleTipTest, TheSwitchTogglesReadOnOnAFreshSaveAndWriteBack) {
    Engine::GameObject& go = Engine::GameObject::Create("Switches");
    go.SetActive(false);
    auto& normalToggle = go.AddComponent<TK::UI::Toggle::ToggleBase>();
    auto& storyToggle = Engine::GameObject::Create("Story", go).AddComponent<TK::UI::Toggle::ToggleBase>();
    // Both toggles start off, so finding them on later shows that the switches' values were really
    // applied.
    normalToggle.SetIsOnWithoutNotify(false);
    storyToggle.SetIsOnWithoutNotify(false);
    auto& normal = go.AddComponent<UIScheduleNotificationSwitch>();
    normal.toggleSwitch = Engine::Ref<TK::UI::Toggle::ToggleBase>(&normalToggle);
    auto& story = go.AddComponent<UIStoryScheduleNotificationSwitch>();
    story.toggleSwitch = Engine::Ref<TK::UI::Toggle::ToggleBase>(&storyToggle);
    run->container.InjectGameObject(go);
    go.SetActive(true);
    // The toggles are set in Start, which needs a frame after activation.
    Frame();
    EXPECT_TRUE(normalToggle.IsOn());
    EXPECT_TRUE(storyToggle.IsOn());
    // Unlike the silent setter used above, this one notifies, which runs the listener that writes
    // the switch.
    storyToggle.SetIsOn(false);
    EXPECT_EQ(run->Resolve<BusinessLogic::Storage::IGetValue<Defined::StoryScheduleNotificationState>>().Get(),
              Defined::StoryScheduleNotificationState::Off);
    // Each switch is bound by its own state type, so writing the story one leaves the normal one
    // On.
    EXPECT_EQ(run->Resolve<BusinessLogic::Storage::IGetValue<Defined::ScheduleNotificationState>>().Get(),
              Defined::ScheduleNotificationState::On);
    // Removed inside the test, while the container that supplied the switches' readers and writers
    // still exists.
    Engine::DestroyImmediate(go);
}

}  // namespace
}  // namespace Brevant::UI::Schedule
