// The newbie gift pack over the rules' real container (schedules picked and finished, the saved
// flags, the inventory); the dialog's launch recorded by a recording launcher.

#include "ui/guides/NewbieGifts.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "definitions/configs/CurrencyConfigs.h"
#include "definitions/configs/ScheduleConfigs.h"
#include "definitions/defined/StoreKey.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/inventory/IItemUpdater.h"
#include "logic/schedule/ItemSchedule.h"
#include "logic/testing/RulesProject.h"
#include "platform/app/testing/EngineTest.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace Brevant::UI::Guide {
namespace {

namespace BT = BusinessLogic::Testing;
using Defined::StoreKey;

// Ids of the records SetUp adds; the tests use the same constants to pick the schedule and count
// the items.
constexpr std::int32_t kS1 = 109001001;
constexpr std::int32_t kCoins = 108001002;
constexpr std::int32_t kBatteries = 108002001;

// Stands in for a launch in progress: it keeps the arguments, quit callbacks and launch count, and
// opens nothing. Each setter returns the same object, so chained calls work as with a real
// launcher.
class RecordingSetting final : public Defined::Interfaces::IUIDialogLaunchSetting {
public:
    std::vector<std::any> arguments;
    std::vector<std::function<void()>> quits;
    int launches = 0;
    // The comma operator stores the value first and then yields *this as the returned reference.
    IUIDialogLaunchSetting& SetArguments(std::vector<std::any> a) override { return arguments = std::move(a), *this; }
    IUIDialogLaunchSetting& AddQuitCallback(std::function<void()> c) override { return quits.push_back(c), *this; }
    IUIDialogLaunchSetting& SetShowOption(std::int32_t) override { return *this; }
    IUIDialogLaunchSetting& SetDisplayLevel(Defined::UiDialogDisplayLevel) override { return *this; }
    IUIDialogLaunchSetting& Enqueue() override { return *this; }
    IUIDialogLaunchSetting& Launch() override { return ++launches, *this; }
};

// Every Prepare returns the one shared setting, so quit callbacks and launches add up over a test,
// while the arguments are those of the last call.
class RecordingLauncher final : public Defined::Interfaces::IUIDialogLauncher {
public:
    RecordingSetting setting;
    std::vector<std::string> prepared;
    void Launch(const Defined::UiDialogType& type) override { prepared.push_back(type.Name()); }
    Defined::Interfaces::IUIDialogLaunchSetting& Prepare(const Defined::UiDialogType& type) override {
        prepared.push_back(type.Name());
        return setting;
    }
    // Throws so that an unexpected message box fails the test instead of passing unnoticed.
    Defined::Interfaces::IUIMessageBoxLaunchSetting& PrepareMessageBox(const Defined::UiDialogType&) override {
        throw std::logic_error("no message box here");
    }
    void Hide(const Defined::UiDialogType&) override {}
};

// Builds a fresh rules container for each test and drives the guide through real item and signal
// services; only the dialog launcher is replaced.
class GiftPackTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        run = std::make_unique<BT::RulesProject>(prefs, nullptr, std::vector<std::string>{}, [](BT::RulesProject& r) {
            r.AddRecord<Config::ScheduleConfig>(kS1, "S1");
            r.AddRecord<Config::CurrencyConfig>(kCoins, "金币");
            r.AddRecord<Config::CurrencyConfig>(kBatteries, "电池");
            r.AddConfig(106002007, "礼包");
        });
        run->LoginOnGameScene("gifts");
        config.Id = 106002007;
    }
    // The guide goes first: its OnDestroy unsubscribes through the signal bus, which it got from
    // the container that run.reset() destroys.
    void TearDown() override {
        if (guideObject) Engine::DestroyImmediate(*guideObject);
        run.reset();
        EngineTest::TearDown();
    }
    // Setup comes last because it makes the first check at once, so the watched schedule, the
    // state and the callbacks must already be in place. A test picks the schedule before or after
    // this call to choose which branch that check takes.
    NewbieGuideGiftPack& MakeGuide(bool withItems = true) {
        guideObject = &Engine::GameObject::Create("GiftPack");
        auto& guide = guideObject->AddComponent<NewbieGuideGiftPack>();
        guide.Construct(Items(), launcher, run->Resolve<Engine::SignalBus>(), Flags());
        guide.scheduleConfig.SetTarget(run->configs.GetConfig<Config::ScheduleConfig>(kS1));
        guide.scheduleState = Defined::ScheduleState::Finished;
        if (withItems) {
            guide.items.emplace_back(run->configs.GetConfig<TK::GameBase::BaseConfig>(kCoins), 50);
            guide.items.emplace_back(run->configs.GetConfig<TK::GameBase::BaseConfig>(kBatteries), 5);
        }
        guide.OnNewbieGuideStart = [this](NewbieGuideBase&) { ++starts; };
        guide.OnNewbieGuideFinished = [this](NewbieGuideBase&) { ++finishes; };
        guide.Setup(config);
        return guide;
    }
    TK::GameBase::IItemUpdater& Items() { return run->Resolve<TK::GameBase::IItemUpdater>(); }
    FlagStore& Flags() { return run->Resolve<FlagStore>(); }
    void Pick(std::int32_t id) { Items().AddItem(id, 1); }
    // Dereferences the item directly, so the schedule must have been picked first.
    void FinishS1() { Items().GetItem<BusinessLogic::Schedule::ItemSchedule>(kS1)->Finish(); }

    // Declared before run, which is built with it, so it is also destroyed after run.
    Engine::Prefs prefs{BT::UnwrittenPrefsFile()};
    std::unique_ptr<BT::RulesProject> run;
    Config::NewbieGuideConfig config;
    RecordingLauncher launcher;
    Engine::GameObject* guideObject = nullptr;
    int starts = 0;
    int finishes = 0;
};

// Walks the whole waiting path: the first check finds no item and sets the flag, the pick leads to
// waiting for a state change, and the finish arranges the begin.
TEST_F(GiftPackTest, AScheduleReachingTheStateLaterOpensThePackOneFrameAfter) {
    MakeGuide();
    EXPECT_TRUE(Flags().Get(StoreKey::NewbieGiftPackActivated, false));  // not owned yet
    Pick(kS1);
    FinishS1();
    // The match has been seen by now, but the begin waits for the next frame.
    EXPECT_TRUE(launcher.prepared.empty());
    Frame();
    EXPECT_EQ(starts, 1);
    ASSERT_EQ(launcher.prepared, (std::vector<std::string>{"UINewbieGiftPack"}));
    EXPECT_EQ(launcher.setting.launches, 1);
    ASSERT_EQ(launcher.setting.arguments.size(), 1u);
    const auto* items = std::any_cast<const std::vector<Defined::CountingItem>*>(&launcher.setting.arguments[0]);
    ASSERT_TRUE(items && *items);
    EXPECT_EQ((*items)->size(), 2u);
    // The dialog's quit ends the guide and its subscriptions.
    ASSERT_EQ(launcher.setting.quits.size(), 1u);
    // Calls the recorded callback by hand, as closing the dialog would; it leads to Finish.
    launcher.setting.quits[0]();
    EXPECT_EQ(finishes, 1);
    Frame();
    EXPECT_EQ(launcher.setting.launches, 1);
}

// The first check matches straight away, so neither waiting branch runs and the flag stays unset;
// BeginGuide then returns before it prepares a dialog.
TEST_F(GiftPackTest, AScheduleAlreadyInTheStateAtTheFirstCheckBeginsButOffersNothing) {
    Pick(kS1);
    FinishS1();
    MakeGuide();
    Frame();
    EXPECT_EQ(starts, 1);  // recorded by the manager when ForceFinish is off
    EXPECT_FALSE(Flags().Get(StoreKey::NewbieGiftPackActivated, false));
    EXPECT_TRUE(launcher.prepared.empty());
}

// The same path as the late finish, but the empty list stops BeginGuide after the base call: one
// start is counted and no dialog is prepared.
TEST_F(GiftPackTest, APackWithoutContentsShowsNothing) {
    MakeGuide(/*withItems=*/false);
    Pick(kS1);
    FinishS1();
    Frame();
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(launcher.prepared.empty());
    EXPECT_EQ(Items().ItemCount(kCoins), 0);
}

// Drives the dialog without a guide. It keeps only a pointer to contents, so the local vector has
// to live until the last claim. No slots are assigned, so OnWillShow fills none.
TEST_F(GiftPackTest, TheClaimGrantsOnceAndSkipsEntriesWithoutARecord) {
    std::vector<Defined::CountingItem> contents;
    contents.emplace_back(run->configs.GetConfig<TK::GameBase::BaseConfig>(kCoins), 50);
    // An entry with a count but no config: the claim must pass over it and still grant the
    // batteries after it.
    contents.emplace_back(nullptr, 9);
    contents.emplace_back(run->configs.GetConfig<TK::GameBase::BaseConfig>(kBatteries), 5);
    Engine::GameObject& go = Engine::GameObject::Create("UINewbieGiftPack");
    auto& pack = go.AddComponent<UINewbieGiftPack>();
    pack.Construct(Flags(), Items());
    pack.OnWillShow(std::any(static_cast<const std::vector<Defined::CountingItem>*>(&contents)));
    // Batteries are compared with the count before the claim, so a starting balance does not
    // matter; coins are expected to go from 0 to exactly 50.
    const std::int32_t batteriesBefore = Items().ItemCount(kBatteries);
    pack.OnWillClaim();
    EXPECT_EQ(Items().ItemCount(kCoins), 50);
    EXPECT_EQ(Items().ItemCount(kBatteries), batteriesBefore + 5);
    EXPECT_TRUE(Flags().Get(StoreKey::NewbieGiftPackClaimed, false));
    // The second claim finds the flag set and only hides the dialog, so coins stay at 50 instead
    // of reaching 100.
    pack.OnWillClaim();
    EXPECT_EQ(Items().ItemCount(kCoins), 50);
    Engine::DestroyImmediate(go);
}

}  // namespace
}  // namespace Brevant::UI::Guide
