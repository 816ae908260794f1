// The end watcher over the rules' real container: the reveal opened for an owned ending only, and
// the start-up offer of the first end-blocked schedule 0.3 s after the first frame, whose confirm
// replays it. The dialogs are recorded by the rules' dialog launcher.

#include "ui/schedule/EndWatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "definitions/configs/ScheduleConfigs.h"
#include "framework/inventory/IItemUpdater.h"
#include "logic/ends/ItemEnd.h"
#include "logic/schedule/ItemSchedule.h"
#include "logic/testing/RulesProject.h"
#include "platform/app/testing/EngineTest.h"
#include "platform/dialogue/DialogueTreeLoader.h"
#include "platform/scene/GameObject.h"

namespace Brevant::UI::Schedule {
namespace {

namespace Cfg = Brevant::Config;
namespace BT = BusinessLogic::Testing;
using BusinessLogic::Schedule::ItemSchedule;

// Both endings get a config in SetUp, but only kEnd is ever added to the inventory; kLockedEnd
// stays unowned throughout.
constexpr std::int32_t kEnd = 141001001, kLockedEnd = 141001002;

class EndWatcherTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        run = std::make_unique<BT::RulesProject>(prefs, nullptr, std::vector<std::string>{}, [](BT::RulesProject& r) {
            for (std::int32_t id : {109001004, 109001005, 109001006}) {
                // One schedule has a name of its own, so the offer's text shows which of the three
                // was picked.
                auto* s = r.AddRecord<Cfg::ScheduleConfig>(id, id == 109001004 ? "抉择/结局" : "其他");
                s->ScheduleType = Defined::ScheduleType::Normal;
                s->JumpTarget = Defined::JumpTarget::DialogueTree;
                s->Dialogue.Name = "scene";
            }
            r.AddRecord<Cfg::EndConfig>(kEnd, "雨夜");
            r.AddRecord<Cfg::EndConfig>(kLockedEnd, "晴天");
            r.container.Bind<ScheduleReplayEndPlayer>().AsCached();
        });
        run->LoginOnGameScene("ender");
    }
    void TearDown() override {
        // The watcher holds raw pointers to services it was injected with, so its object has to go
        // while run and its container still exist.
        if (root) Engine::DestroyImmediate(*root);
        run.reset();
        EngineTest::TearDown();
    }
    EndWatcher& Make() {
        root = &Engine::GameObject::Create("EndWatcher");
        // Inactive until injected: otherwise OnEnable would run while the signal bus pointer is
        // still null.
        root->SetActive(false);
        auto& watcher = root->AddComponent<EndWatcher>();
        run->container.InjectGameObject(*root);
        root->SetActive(true);
        // One frame lets Start run, so BlockedSchedule can be read as soon as Make returns; the
        // tests' later frame counts begin after it.
        Frame();
        return watcher;
    }
    // Adds the schedule and reads it back through the getter, so a test can block the inventory's
    // item before the watcher starts.
    ItemSchedule* Own(std::int32_t id) {
        run->Resolve<TK::GameBase::IItemUpdater>().AddItem(id, 1);
        return run->Resolve<TK::GameBase::IItemGetter>().GetItem<ItemSchedule>(id);
    }
    std::vector<BT::FakeDialogLauncher::Launched>& Launches() { return run->dialogLauncher.launches; }

    Engine::Prefs prefs{BT::UnwrittenPrefsFile()};
    std::unique_ptr<BT::RulesProject> run;
    Engine::GameObject* root = nullptr;
};

TEST_F(EndWatcherTest, TheRevealOpensForAnOwnedEndingOnly) {
    Make();
    // Reaching the ending (its item added) is what fires the signal.
    run->Resolve<TK::GameBase::IItemUpdater>().AddItem(kEnd, 1);
    // An assertion that stops the test, because the next lines index the first launch.
    ASSERT_EQ(Launches().size(), 1u);
    EXPECT_EQ(Launches()[0].name, "UIShowEnd");
    // The pointer form of any_cast gives null on another type instead of throwing, so this also
    // checks that the argument is the owned item and not its config.
    auto* const* end = std::any_cast<BusinessLogic::Ends::ItemEnd*>(&Launches()[0].argument);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ((*end)->ItemId(), kEnd);

    // A show-end node of an ending not owned: a warning naming it, nothing opens.
    auto& bus = run->Resolve<Engine::SignalBus>();
    // Fired straight on the bus, without an item being added, so the ending is still not owned
    // when the watcher hears of it.
    bus.Fire(BusinessLogic::Ends::OnShowEndSignal(run->configs.GetConfig<Cfg::EndConfig>(kLockedEnd)));
    EXPECT_EQ(Launches().size(), 1u);
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Warning, "141001002"));

    // Disabled: not listening.
    root->SetActive(false);
    // kEnd is owned by now and would open the reveal, so an unchanged count can only mean that the
    // watcher no longer listens.
    bus.Fire(BusinessLogic::Ends::OnShowEndSignal(run->configs.GetConfig<Cfg::EndConfig>(kEnd)));
    EXPECT_EQ(Launches().size(), 1u);
}

TEST_F(EndWatcherTest, OffersTheFirstEndBlockedScheduleOnceAfterItsFirstFrameAndReplaysItOnConfirm) {
    // The schedule added first is not blocked and has to be passed over; of the two blocked ones,
    // 109001004 is expected.
    Own(109001005);
    Own(109001004)->BlockByEnd(run->configs.GetConfig<Cfg::EndConfig>(kEnd));
    Own(109001006)->BlockByEnd(run->configs.GetConfig<Cfg::EndConfig>(kLockedEnd));
    EndWatcher& watcher = Make();
    EXPECT_EQ(watcher.BlockedSchedule(), 109001004);
    Frames(15);  // 0.25 s
    EXPECT_TRUE(Launches().empty());
    // 15 + 4 = 19 frames at 60 per second are about 0.317 s, just past the 0.3 s delay.
    Frames(4);
    ASSERT_EQ(Launches().size(), 1u);
    EXPECT_EQ(Launches()[0].name, "UIConfirmToReplayEndSchedule");
    EXPECT_EQ(Launches()[0].content, "「抉择/结局」");
    // Another second passes without a second offer.
    Frames(60);
    EXPECT_EQ(Launches().size(), 1u);

    ASSERT_TRUE(Launches()[0].confirm);
    // Copied first, because confirming adds a launch to the same vector, which may reallocate and
    // destroy the function while it runs.
    auto confirm = Launches()[0].confirm;
    confirm();
    ASSERT_EQ(Launches().size(), 2u);
    EXPECT_EQ(Launches()[1].name, "UIScheduleReplayEndSceneChat");
}

}  // namespace
}  // namespace Brevant::UI::Schedule
