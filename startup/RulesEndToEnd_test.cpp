// The rules over the project container built by the game's project installer: a first run that
// logs in a new user, grants items, lights red dots, sets flags and saves; a second run on the
// same device that finds the archive and gets everything back.

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/defined/RedDotId.h"
#include "definitions/defined/StoreKey.h"
#include "framework/items/ItemParams.h"
#include "framework/items/ItemSignals.h"
#include "framework/notifications/NotifyKeys.h"
#include "logic/gameinit/GameFirstLoginState.h"
#include "logic/keyvalue/KeyValueMap.h"
#include "logic/reddot/RedDotFacade.h"
#include "platform/core/testing/LogCapture.h"
#include "startup/testing/GameProject.h"
#include "startup/testing/LogLines.h"

namespace Brevant::BusinessLogic {
namespace {

using Id = Defined::RedDotId;
using RulesProject = Installers::Testing::GameProject;
using TK::GameBase::ItemState;
using Heard = std::vector<std::pair<std::int32_t, bool>>;

const char* const kUser = "20240501";
constexpr std::int32_t kContact = 102001001;
constexpr std::int32_t kChat = 107001001;

// The records every run has (a load drops items whose record is missing).
void AddContent(RulesProject& run) {
    for (std::int32_t id : {kContact, 102001002, kChat, 108001002, 108002001, 109001001, 101001019, 101001014,
                            104008001, 131001001})
        run.AddConfig(id);
}

struct PickLog {
    explicit PickLog(RulesProject& run) : run_(run) {
        run.notifications.Subscribe(TK::Notification::NotifyKeys::kOnItemPicked, this, &PickLog::OnPicked);
        auto& bus = run.Resolve<Engine::SignalBus>();
        signal_ = bus.Connect<Tovarek::Signal::OnItemPickedSignal>(
            [this](const Tovarek::Signal::OnItemPickedSignal& s) { signals.push_back(s.Item->ItemId()); });
        counts_ = bus.Connect<Tovarek::Signal::OnItemNumChangedSignal>(
            [this](const Tovarek::Signal::OnItemNumChangedSignal& s) {
                countChanges.push_back(s.Item->ItemId());
            });
    }
    ~PickLog() {
        run_.notifications.Unsubscribe(TK::Notification::NotifyKeys::kOnItemPicked, this, &PickLog::OnPicked);
    }
    void OnPicked(const TK::Notification::Notification& n) {
        notifications.push_back(n.Data.As<TK::GameBase::ItemBase>()->ItemId());
    }
    void Clear() { notifications.clear(), signals.clear(), countChanges.clear(); }

    std::vector<std::int32_t> notifications, signals, countChanges;

private:
    RulesProject& run_;
    Engine::SignalConnection signal_, counts_;
};

TEST(RulesEndToEndTest, AFirstRunAndTheNextOnTheSameDevice) {
    Engine::Prefs prefs(std::filesystem::temp_directory_path() / "startup-tests-prefs-never-written.json");
    TK::Testing::InMemoryArchive device;
    std::string savedFacade;
    {
        RulesProject first(prefs);
        AddContent(first);

        // An unknown user: a first login, and the first-login commands run once.
        Engine::Testing::LogCapture firstLog;
        first.LoginOnGameScene(kUser);
        EXPECT_TRUE(first.Resolve<GameInit::GameFirstLoginState>().Get());
        // Two records of no command type: the command factory refuses each.
        EXPECT_EQ(Installers::Testing::CountLines(
                      firstLog, "[UnionCommandFactory]不支持的ConditionType类型：Unspecified"),
                  2);

        // Grants through the request layer.
        PickLog log(first);
        struct Grant {
            std::int32_t id;
            std::int32_t num;
            const char* className;
            std::int32_t count;
            bool picked;
            bool countSignal;
        };
        const Grant grants[] = {
            {kContact, 0, "ItemContact", 0, true, false},  // an unlock
            {kChat, 1, "ItemChat", 1, true, true},
            {108002001, 5, "ItemHp", 5, true, true},
            {101001019, 0, "ItemApp", 0, true, false},  // the quiz app is a plain app
            {101001014, 1, "ItemShop", 1, true, true},
            {104008001, 1, "ItemTimelineChannelSet", 1, true, true},
            {131001001, 2, "ItemBase", 2, true, true},      // room props have no class of their own
            {108002001, 3, "ItemHp", 8, false, true},       // held: raised
            {kContact, 0, "ItemContact", 0, false, false},  // held, count 0: nothing
        };
        for (const Grant& g : grants) {
            SCOPED_TRACE(testing::Message() << g.id << " x" << g.num);
            log.Clear();
            first.Request().AcquireItem(g.id, g.num);
            TK::GameBase::ItemBase* item = first.Inventory().GetItem(g.id);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->GetType().Name(), g.className);
            EXPECT_EQ(item->Num(), g.count);
            const std::vector<std::int32_t> expected =
                g.picked ? std::vector<std::int32_t>{g.id} : std::vector<std::int32_t>{};
            EXPECT_EQ(log.notifications, expected);
            EXPECT_EQ(log.signals, expected);
            EXPECT_EQ(log.countChanges.size(), g.countSignal ? 1u : 0u);
        }
        // Two entries for one new id: made by the first, raised by the second.
        log.Clear();
        TK::GameBase::ItemParams* list = TK::GameBase::ItemParams::Create();
        list->AddNoCheck(108001002, 10, ItemState::Default);
        list->AddNoCheck(108001002, 15, ItemState::Default);
        first.Request().AcquireItems(*list);
        list->Dispose();
        EXPECT_EQ(first.Inventory().ItemCount(108001002), 25);
        EXPECT_EQ(log.notifications, (std::vector<std::int32_t>{108001002}));
        EXPECT_EQ(log.countChanges.size(), 2u);
        // Consuming what is not owned changes nothing.
        log.Clear();
        const std::size_t held = first.Inventory().Count();
        first.Request().ConsumeItem(102001002, 1);
        EXPECT_EQ(first.Inventory().Count(), held);
        EXPECT_TRUE(log.notifications.empty() && log.countChanges.empty());

        // A chat waiting for the player's reply lights the messenger, step by step.
        auto& facade = first.Resolve<RedDot::RedDotFacade>();
        Heard heard;
        facade.Subscribe([&](std::int32_t id, bool lit) { heard.emplace_back(id, lit); });
        first.Resolve<RedDot::IRedDotNode>(Id::MessageUnreplied).Set(kContact, true);
        EXPECT_EQ(heard, (Heard{{Id::MessageUnreplied, true}, {Id::Message, true}, {Id::VornChat, true}}));
        first.Resolve<RedDot::IRedDotNode>(Id::MessageUnread).Set(kChat, true);
        first.Resolve<RedDot::IRedDotNode>(Id::MessageUnreplied).Set(kContact, false);
        EXPECT_TRUE(facade.Get(Id::Message));
        EXPECT_TRUE(facade.Get(Id::VornChat));
        first.Resolve<RedDot::IRedDotNode>(Id::Memory).Set(114001001, true);

        // Flags.
        first.Resolve<Storage::IKeyValueSetter<std::int32_t, bool>>().Set(
            Defined::StoreKey::NewbieGiftPackClaimed, true);
        first.Resolve<Storage::IKeyValueSetter<std::int32_t, bool>>().Set(
            Defined::StoreKey::IsScheduleNotificationEnabled, false);
        first.Resolve<Storage::IKeyValueSetter<std::int64_t, bool>>().Set(6000000000001, true);
        first.Resolve<Storage::IKeyValueSetter<std::string, bool>>("KvStrBool").Set("seen", true);

        // With the switch off a save neither writes nor calls back; on again, it saves.
        auto& saveSwitch = first.Resolve<Storage::ISetValue<bool>>("SetRequestLocalWithOptionalSaveState");
        saveSwitch.Set(false);
        const std::string before = first.archive.Text(kUser);
        int saved = 0;
        first.Request().Save([&] { ++saved; });
        EXPECT_EQ(saved, 0);
        EXPECT_EQ(first.archive.Text(kUser), before);
        saveSwitch.Set(true);
        first.Request().Save([&] { ++saved; });
        EXPECT_EQ(saved, 1);
        EXPECT_NE(first.archive.Text(kUser), before);

        savedFacade = facade.ToString();
        device.SetText(kUser, first.archive.Text(kUser));
    }

    // The next run: the archive is found, nothing runs again, everything is back, quietly.
    RulesProject next(prefs, &device, {kUser});
    AddContent(next);
    Heard notified;
    next.Resolve<RedDot::RedDotFacade>().Subscribe(
        [&](std::int32_t id, bool lit) { notified.emplace_back(id, lit); });
    std::vector<std::int32_t> flagsHeard;
    next.Resolve<Storage::IKeyValueGetter<std::int32_t, bool>>().Subscribe(
        Defined::StoreKey::NewbieGiftPackClaimed, [&](std::int32_t key, bool) { flagsHeard.push_back(key); });
    Engine::Testing::LogCapture nextLog;
    next.LoginOnGameScene(kUser);
    EXPECT_FALSE(next.Resolve<GameInit::GameFirstLoginState>().Get());
    EXPECT_EQ(Installers::Testing::CountLines(nextLog, "[UnionCommandFactory]"), 0);
    EXPECT_TRUE(notified.empty());
    EXPECT_TRUE(flagsHeard.empty());

    EXPECT_EQ(next.Resolve<RedDot::RedDotFacade>().ToString(), savedFacade);
    EXPECT_TRUE(next.Resolve<RedDot::IQueryRedDot>().Get(Id::VornChat));
    EXPECT_TRUE(next.Resolve<RedDot::IRedDotNode>(Id::MessageUnread).Get(kChat, false));
    const auto& ints = next.Resolve<Storage::IKeyValueGetter<std::int32_t, bool>>();
    EXPECT_TRUE(ints.Get(Defined::StoreKey::NewbieGiftPackClaimed, false));
    EXPECT_FALSE(ints.Get(Defined::StoreKey::IsScheduleNotificationEnabled, true));
    using Clues = Storage::IKeyValueGetter<std::int64_t, bool>;
    using Strings = Storage::IKeyValueGetter<std::string, bool>;
    EXPECT_TRUE(next.Resolve<Clues>().Get(6000000000001, false));
    EXPECT_TRUE(next.Resolve<Strings>("KvStrBool").Get("seen", false));
    EXPECT_EQ(next.Inventory().GetItem(101001014)->GetType().Name(), "ItemShop");
    EXPECT_EQ(next.Inventory().ItemCount(108002001), 8);
    EXPECT_EQ(next.Inventory().ItemCount(108001002), 25);
    EXPECT_TRUE(next.Inventory().HasItem(kContact));
}

}  // namespace
}  // namespace Brevant::BusinessLogic
