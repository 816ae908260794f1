// Union commands, command packs, dialogue commands and the reward exchanger over the rules'
// project container and the real schedule items, with the item stand-ins recording what was
// asked of contacts and commodities.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "logic/commodity/ItemCommodity.h"

#include "definitions/configs/ChatConfigs.h"
#include "definitions/configs/CommodityConfig.h"
#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/PhoneConfigs.h"
#include "definitions/configs/ScheduleConfigs.h"
#include "definitions/defined/BrevantNotifyKeys.h"
#include "definitions/defined/Constants.h"
#include "framework/items/ItemSignals.h"
#include "framework/params/Params.h"
#include "logic/commandpack/TkCommandPackExecutor.h"
#include "logic/customreward/CustomRewardBindings.h"
#include "logic/customreward/CustomRewardExchanger.h"
#include "logic/dialoguecommand/DialogueCommand.h"
#include "logic/env/IGameEnv.h"
#include "logic/contact/ItemContact.h"
#include "logic/schedule/ItemSchedule.h"
#include "logic/signals/MessengerSignals.h"
#include "logic/signals/ScheduleSignals.h"
#include "logic/testing/ItemSeamStandIns.h"
#include "logic/testing/RulesProject.h"
#include "logic/unioncommands/UnionCommandExecutor.h"
#include "platform/core/testing/LogCapture.h"
#include "platform/dialogue/DialogueTreeLoader.h"

namespace Brevant::BusinessLogic {
namespace {

using Condition::UnionCommandConfig;
using Defined::CommandType;
using Defined::ContactPropertyType;
using Defined::ScheduleState;
using Engine::LogLevel;
using Key = Defined::BrevantNotifyKeys;
using Commodity::ItemCommodity;
using VornChat::Contact::ItemContact;
using Schedule::ItemSchedule;
using Tip = TK::GameBase::Params<const Config::ContactConfig*, ContactPropertyType, std::int32_t>;

constexpr std::int32_t kCoins = 108001002;
constexpr std::int32_t kContact = 102001001;
constexpr std::int32_t kChat = 107001001;
constexpr std::int32_t kSchedule = 109001001;
constexpr std::int32_t kWeather = 119001001;
constexpr std::int32_t kCommodity = 116008001;
constexpr std::int32_t kEnd = 141001001;

// Adds warnings and errors together, so a test can state that a stretch of work logged neither by
// expecting 0.
std::size_t Problems(const Engine::Testing::LogCapture& log) {
    return log.Count(LogLevel::Warning) + log.Count(LogLevel::Error);
}

// Fixture with a logged-in rules project and one record for each kind of target the commands
// handle. Its listeners count signals and copy notification payloads into plain members, which a
// test reads after running its commands. googletest builds a new fixture for each test, so these
// counters start from zero.
class CommandsTest : public ::testing::Test {
protected:
    // The order matters: records go in first, then comes the login, and the listeners are
    // connected last. Whatever the login itself sends is therefore missing from the counters, and
    // a test sees only what its own commands cause.
    CommandsTest() {
        run.AddConfig(kCoins, "金币");
        Add<Config::ContactConfig>(kContact);
        // Unbounded rules for the two properties the commands change, so values are the deltas.
        for (auto [id, type] : {std::pair{102002004, ContactPropertyType::InteractionPoint},
                                std::pair{102002001, ContactPropertyType::FavorToQNT}}) {
            auto property = std::make_unique<Config::ContactPropertyConfig>();
            property->Id = id;
            property->PropertyType = type;
            // The floor lies far below the changes made in these tests (3 and 5), so it cuts
            // nothing off and the value read back is the sum of the changes.
            property->PropertyValueFloor = -1000;
            run.configs.AddConfig(std::move(property));
        }
        Add<Config::ChatConfig>(kChat);
        {
            // The table already owns the record and hands it out as const, so the cast is needed
            // to fill in the fields that Add leaves unset. The contact record must be registered
            // by now, since its address is taken here.
            auto* chat = const_cast<Config::ChatConfig*>(run.configs.GetConfig<Config::ChatConfig>(kChat));
            chat->Contact.SetTarget(run.configs.GetConfig<Config::ContactConfig>(kContact));
            // The chat refers to its dialogue by name, so this must stay equal to the "name" in
            // the tree text loaded below.
            chat->Dialogue.Name = "one";
            run.dialogueTrees.Add(Engine::Dialogue::DialogueTreeLoader::LoadText(
                                      R"({"name": "one", "$type": "BrevantDialogueTree", "start": 1,
                                          "nodes": [{"id": 1, "$type": "SayNode", "statement": "在吗？"}]})",
                                      "one.json")
                                      .Value());
        }
        Add<Config::ScheduleConfig>(kSchedule);
        Add<Config::WeatherConfig>(kWeather);
        Add<Config::CommodityConfig>(kCommodity);
        Add<Config::EndConfig>(kEnd);
        run.LoginOnGameScene("20240501");
        // Counts the property changes that really happened, as opposed to the tips announcing
        // them. OnNotified notes this count at each schedule state change, which shows the order
        // of the two.
        propertyConnection = run.Resolve<Engine::SignalBus>().Connect<Signals::OnContactPropertyUpdatedSignal>(
            [this](const Signals::OnContactPropertyUpdatedSignal&) { ++propertyUpdates; });
        run.notifications.Subscribe(Key::EvtOnContactPropertyChangedTip, this, &CommandsTest::OnNotified);
        run.notifications.Subscribe(Key::EvtOnSwitchWeather, this, &CommandsTest::OnNotified);
        run.notifications.Subscribe(Key::EvtOnScheduleStateChanged, this, &CommandsTest::OnNotified);
        // What the schedule's screens listen to.
        auto& bus = run.Resolve<Engine::SignalBus>();
        connections.push_back(bus.Connect<Signals::OnScheduleStateChangedSignal>([] {}));
        connections.push_back(bus.Connect<Signals::OnSchedulePickedSignal>([] {}));
        connections.push_back(bus.Connect<Signals::OnScheduleFinishedSignal>([this] { ++schedulesFinished; }));
    }
    // run is declared before heard and states and so is destroyed after them. Without
    // unsubscribing here, a notification published while run shuts down would reach OnNotified and
    // write to vectors that no longer exist.
    ~CommandsTest() override {
        for (std::int32_t key :
             {Key::EvtOnContactPropertyChangedTip, Key::EvtOnSwitchWeather, Key::EvtOnScheduleStateChanged})
            run.notifications.Unsubscribe(key, this, &CommandsTest::OnNotified);
    }

    // Registers a record with only its id set and gives its ownership to the table. Later access
    // goes through ConfigOf or GetConfig by that id.
    template <class C>
    void Add(std::int32_t id) {
        auto config = std::make_unique<C>();
        config->Id = id;
        run.configs.AddConfig(std::move(config));
    }
    const TK::GameBase::BaseConfig* ConfigOf(std::int32_t id) { return run.configs.GetBaseConfig(id); }
    // Builds a record with the fields most commands share. PropertyType and ScheduleState keep
    // their defaults, so a test that needs them sets them on the result.
    UnionCommandConfig Command(CommandType type, std::int32_t target = 0, std::int32_t num = 1) {
        UnionCommandConfig record;
        record.CommandType = type;
        record.Target.SetTarget(ConfigOf(target));
        record.Num = num;
        // The unlock command reads ChatConfig and never looks at Target. With Target alone it
        // would return without doing anything.
        if (type == CommandType::UnlockChat) record.ChatConfig.SetTarget(ConfigOf(target));
        return record;
    }
    // Runs the records through a whole executor life: create, execute, dispose. A command keeps
    // the address of its record, so the records must live until this returns; a list written in
    // the call itself does, as a temporary lasts to the end of the full expression.
    void Execute(const std::vector<UnionCommandConfig>& records) {
        auto* executor = run.Resolve<UnionCommands::UnionCommandExecutor::Factory>().Create(records);
        executor->Execute();
        executor->Dispose();
    }
    std::int32_t Count(std::int32_t id) { return run.Resolve<TK::GameBase::IItemGetter>().ItemCount(id); }
    template <class T>
    T* Item(std::int32_t id) {
        return run.Resolve<TK::GameBase::IItemGetter>().GetItem<T>(id);
    }

    // One handler for the three subscribed keys. The payload type tells a tip apart, while the
    // other two are picked by key. The tip's fields are copied out because the params object is
    // pooled and goes back once the publish is over, so a kept pointer could later show another
    // tip's values.
    void OnNotified(const TK::Notification::Notification& n) {
        heard.push_back(n.Key);
        if (const Tip* tip = n.Data.As<Tip>()) {
            tipContact = tip->Param1;
            tipProperty = tip->Param2;
            tipAmount = tip->Param3;
        }
        if (n.Key == Key::EvtOnSwitchWeather) weather = n.Data.As<Config::WeatherConfig>();
        if (n.Key == Key::EvtOnScheduleStateChanged) {
            auto* schedule = n.Data.As<ItemSchedule>();
            states.push_back(schedule->GetScheduleState());
            // Taken at the moment of the change, so a property update that came earlier in the
            // same queue is already in the number and a later one is not.
            propertiesAtStateChange.push_back(propertyUpdates);
        }
    }

    // run is constructed from prefs, so prefs must be declared first. The connections stand after
    // run and are therefore destroyed before the signal bus that run holds.
    Engine::Prefs prefs{Testing::UnwrittenPrefsFile()};
    Testing::RulesProject run{prefs};
    std::vector<std::int32_t> heard;
    const Config::ContactConfig* tipContact = nullptr;
    ContactPropertyType tipProperty{};
    std::int32_t tipAmount = 0;
    const Config::WeatherConfig* weather = nullptr;
    std::vector<ScheduleState> states;
    // Entry i belongs to states[i]. A test that clears one list must clear the other, or the pairs
    // no longer match.
    std::vector<std::size_t> propertiesAtStateChange;
    std::vector<Engine::SignalConnection> connections;
    int schedulesFinished = 0;
    std::size_t propertyUpdates = 0;
    Engine::SignalConnection propertyConnection;
};

// Five records give three commands: the script type and the unknown value 9 are logged as errors
// and passed over, and the records after them still run. The second unlock finds the chat owned
// and only warns, so the count stays 1. That makes two errors and one warning.
TEST_F(CommandsTest, AListRunsInOrderAndSkipsRecordsWithoutCommand) {
    std::vector<UnionCommandConfig> records{
        Command(CommandType::AcquireItem, kCoins, 5), Command(CommandType::CustomScript),
        Command(CommandType::UnlockChat, kChat), Command(static_cast<CommandType>(9)),
        Command(CommandType::UnlockChat, kChat)};
    Engine::Testing::LogCapture log;
    Execute(records);
    EXPECT_EQ(Count(kCoins), 5);
    EXPECT_EQ(Count(kChat), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    // A value with an enum name is logged by that name, and one without, such as 9, by its number.
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "[UnionCommandFactory]不支持的ConditionType类型：CustomScript"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[UnionCommandFactory]不支持的ConditionType类型：9"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "[UnionCommandUnlockChat] 要解锁的Chat [107001001/] 已经解锁了"));
    EXPECT_EQ(records.size(), 5u);  // the caller's list is untouched

    // Empty lists and executors over one record or none.
    log.Clear();
    Execute({});
    auto& factory = run.Resolve<UnionCommands::UnionCommandExecutor::Factory>();
    // An executor made without arguments has nothing to run, and one made from a single record
    // runs just that record. Only the second adds coins, so the 5 from the list above become 10.
    for (auto* executor : {factory.Create(), factory.Create(records[0])}) {
        executor->Execute();
        executor->Dispose();
    }
    EXPECT_EQ(Count(kCoins), 10);
    EXPECT_EQ(Problems(log), 0u);
}

// Compares the number of idle pooled commands before and after a run that is cut short by an
// exception. A command that is not given back would leave the pool one smaller.
TEST_F(CommandsTest, CommandsGoBackToTheirPoolAlsoWhenExecuteThrows) {
    using Pool = TK::GameBase::ObjectPool<CommandExecutors::UnionCommandAcquireItem>;
    std::vector<UnionCommandConfig> records{Command(CommandType::AcquireItem, kCoins, 1)};
    // Warms the pool: this run leaves an acquire command idle, so the run below can reuse it and
    // the size should return to the same number. On an empty pool a lost command could go
    // unnoticed.
    Execute(records);
    const int idle = Pool::GetSize();
    auto& bus = run.Resolve<Engine::SignalBus>();
    auto thrower = bus.Connect<Tovarek::Signal::OnItemPickedSignal>(
        [](const Tovarek::Signal::OnItemPickedSignal&) { throw std::logic_error("a programming error"); });
    // Grants the chat and not the coins, because the coins are owned since the warm-up while the
    // chat is picked for the first time, which is what the throwing listener waits for.
    std::vector<UnionCommandConfig> grant{Command(CommandType::AcquireItem, kChat, 1)};
    auto* executor = run.Resolve<UnionCommands::UnionCommandExecutor::Factory>().Create(grant);
    // The listener's exception must pass out through AddItem, the command and the executor without
    // being swallowed. Dispose is still called afterwards, as it would be after a normal run.
    EXPECT_THROW(executor->Execute(), std::logic_error);
    executor->Dispose();
    EXPECT_EQ(Pool::GetSize(), idle);
}

// The contact starts out unowned, so the command has to add it before it can change the property.
// The value then goes from 0 to 3, and the tip carries the contact's record, the property and the
// change.
TEST_F(CommandsTest, ThePropertyCommandAddsAContactNeverMetAndPublishesTheTip) {
    const int idleTips = TK::GameBase::ObjectPool<Tip>::GetSize();
    UnionCommandConfig record = Command(CommandType::UpdateNpcProperty, kContact, 3);
    record.PropertyType = ContactPropertyType::InteractionPoint;
    Execute({record});
    EXPECT_EQ(Count(kContact), 1);
    auto* contact = Item<ItemContact>(kContact);
    ASSERT_NE(contact, nullptr);
    EXPECT_EQ(propertyUpdates, 1u);
    EXPECT_EQ(contact->QueryPropertyValue(ContactPropertyType::InteractionPoint), 3);
    EXPECT_EQ(tipContact, ConfigOf(kContact));
    EXPECT_EQ(tipProperty, ContactPropertyType::InteractionPoint);
    EXPECT_EQ(tipAmount, 3);
    // If the pool had no idle tip, the command built one and returning it leaves at least 1. If it
    // had some, one was borrowed and put back, so the size may not fall below the earlier number.
    EXPECT_GE(TK::GameBase::ObjectPool<Tip>::GetSize(), idleTips == 0 ? 1 : idleTips);

    // A target that is no contact is neither granted nor changed.
    Engine::Testing::LogCapture log;
    heard.clear();
    // The record's class is tested before the item is fetched or added, so coins cause one
    // warning, stay at 0 and send no notification.
    Execute({Command(CommandType::UpdateNpcProperty, kCoins, 3)});
    EXPECT_EQ(Count(kCoins), 0);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

// Walks one schedule through its states: finishing before it is owned, unlocking, unlocking again,
// finishing, and a state the command does not accept. The notified states are compared after each
// step, so a silent or doubled change shows up.
TEST_F(CommandsTest, ScheduleStateAndWeatherCommands) {
    Engine::Testing::LogCapture log;
    UnionCommandConfig finish = Command(CommandType::SetScheduleState, kSchedule);
    finish.ScheduleState = ScheduleState::Finished;
    Execute({finish});  // not owned: nothing
    EXPECT_EQ(Count(kSchedule), 0);
    EXPECT_TRUE(states.empty());
    UnionCommandConfig unlock = Command(CommandType::SetScheduleState, kSchedule, 1);
    unlock.ScheduleState = ScheduleState::Ongoing;
    Execute({unlock});
    EXPECT_EQ(Count(kSchedule), 1);
    EXPECT_EQ(states, (std::vector<ScheduleState>{ScheduleState::Ongoing}));  // the pick
    Execute({unlock});  // owned: AddItem again, the request layer adds the count
    EXPECT_EQ(Count(kSchedule), 2);
    EXPECT_EQ(states.size(), 1u);
    Execute({finish});
    ItemSchedule* schedule = Item<ItemSchedule>(kSchedule);
    ASSERT_NE(schedule, nullptr);
    EXPECT_TRUE(schedule->HasFinished());
    EXPECT_EQ(states, (std::vector<ScheduleState>{ScheduleState::Ongoing, ScheduleState::Finished}));
    EXPECT_EQ(schedulesFinished, 1);
    UnionCommandConfig blocked = Command(CommandType::SetScheduleState, kSchedule);
    blocked.ScheduleState = ScheduleState::EndBlocked;
    // Checked before the blocked command runs, because the capture covers the whole test and that
    // command is the first expected to log anything.
    EXPECT_EQ(Problems(log), 0u);
    // An unsupported state is refused with an error and touches nothing: the schedule stays
    // Finished, and neither the state list nor the finish count grows.
    Execute({blocked});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "不支持的状态:EndBlocked"));
    EXPECT_EQ(schedule->GetScheduleState(), ScheduleState::Finished);
    EXPECT_EQ(states.size(), 2u);
    EXPECT_EQ(schedulesFinished, 1);

    // Coins are no weather and the second record has no target. Both fail the cast in the command,
    // so nothing is published and weather stays null.
    Execute({Command(CommandType::SwitchWeather, kCoins), Command(CommandType::SwitchWeather)});
    EXPECT_EQ(weather, nullptr);
    Execute({Command(CommandType::SwitchWeather, kWeather)});
    EXPECT_EQ(weather, ConfigOf(kWeather));
}

// Mixes good entries with refused ones in a single pack, so that the good ones further down show
// that the pack went on. The coins are already owned, which leaves the unlock entry nothing to do.
TEST_F(CommandsTest, ACommandPackRunsEachEntryOnItsOwn) {
    Defined::Condition::TkCommandPack pack;
    auto unlockOwned = std::make_unique<Defined::Condition::TkCommandUnlockItem>();
    unlockOwned->Target.SetTarget(ConfigOf(kCoins));
    // Num is left at its default on purpose. The pack refuses an amount that is not above zero and
    // names the item in its warning.
    auto none = std::make_unique<Defined::Condition::TkCommandAcquireItem>();
    none->Target.SetTarget(ConfigOf(kCoins));
    auto three = std::make_unique<Defined::Condition::TkCommandAcquireItem>();
    three->Target.SetTarget(ConfigOf(kCoins));
    three->Num = 3;
    auto mark = std::make_unique<Defined::Condition::TkCommandMarkCommodityPurchased>();
    mark->Target.SetTarget(ConfigOf(kCommodity));
    auto markNoCommodity = std::make_unique<Defined::Condition::TkCommandMarkCommodityPurchased>();
    markNoCommodity->Target.SetTarget(ConfigOf(kChat));
    pack.Commands.push_back(std::move(unlockOwned));
    pack.Commands.push_back(std::move(none));
    // A null entry is passed over and adds no warning to the count below. The mark entry without a
    // target further down adds none either.
    pack.Commands.push_back(nullptr);
    pack.Commands.push_back(std::make_unique<Defined::Condition::TkCommandUnlockItem>());
    pack.Commands.push_back(std::make_unique<Defined::Condition::TkCommandAcquireItem>());
    pack.Commands.push_back(std::move(three));
    pack.Commands.push_back(std::make_unique<Defined::Condition::TkCommandMarkCommodityPurchased>());
    pack.Commands.push_back(std::move(mark));
    pack.Commands.push_back(std::move(markNoCommodity));

    run.Request().AcquireItem(kCoins, 1);
    Engine::Testing::LogCapture log;
    auto& executor = run.Resolve<Defined::Condition::TkCommandPackExecutor>();
    executor.Execute(&pack);
    executor.Execute(nullptr);
    // One coin from the request before the pack plus the 3 of the single valid acquire entry. The
    // unlock and the refused amount add nothing.
    EXPECT_EQ(Count(kCoins), 4);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "[TkCommandAcquireItem]获得[108001002/金币]数量不能小于等于0"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[TkCommandUnlockItem]解锁目标不能为空"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[TkCommandAcquireItem]目标不能为空"));
    // The four are the amount that is not above zero, the unlock without a target, the acquire
    // without a target and the mark aimed at the chat.
    EXPECT_EQ(log.Count(LogLevel::Warning), 4u);  // and the chat is no commodity
    EXPECT_EQ(Count(kChat), 0);
    // Marking leaves the commodity in the inventory with a count of 0 and a purchased count of 1,
    // so owning the item, its count and its purchases must be asked for separately.
    ASSERT_TRUE(run.Inventory().HasItem(kCommodity));
    EXPECT_EQ(Count(kCommodity), 0);  // unlocked, then marked
    ASSERT_NE(Item<ItemCommodity>(kCommodity), nullptr);
    EXPECT_EQ(Item<ItemCommodity>(kCommodity)->PurchasedCount(), 1);
    EXPECT_TRUE(Item<ItemCommodity>(kCommodity)->HasPurchased());
}

// First runs single commands while no schedule is current, then a whole queue with one, then the
// same queue again. Each command object acts on its first Execute only, which the unchanged
// counters at the end confirm.
TEST_F(CommandsTest, DialogueCommandsActOnceInQueueOrder) {
    auto& env = run.Resolve<Env::IGameEnv>();
    Engine::Testing::LogCapture log;
    // No current schedule: Finished warns once, another state twice.
    auto finish =
        run.Resolve<DialogueCommand::SetScheduleStateCommand::Factory>().Create(ScheduleState::Finished);
    auto ongoing =
        run.Resolve<DialogueCommand::SetScheduleStateCommand::Factory>().Create(ScheduleState::Ongoing);
    auto block = run.Resolve<DialogueCommand::BlockByEndCommand::Factory>().Create(
        dynamic_cast<const Config::EndConfig*>(ConfigOf(kEnd)));
    finish->Execute();
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "SetScheduleStateCommand|当前行程为空，无法设置状态:Finished"));
    ongoing->Execute();
    // Finished gave one warning and Ongoing two more: one for the missing schedule and one for the
    // unsupported state.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "SetScheduleStateCommand|不支持的状态:Ongoing"));
    block->Execute();
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "BlockByEndCommand|当前行程为空，无法设置被结局阻塞:[141001001/]"));

    // A queue played to its end: property, block, then the union commands.
    run.Request().AcquireItem(kSchedule, 1);
    ItemSchedule* schedule = Item<ItemSchedule>(kSchedule);
    ASSERT_NE(schedule, nullptr);
    env.SetCurrentSchedule(schedule);
    UnionCommandConfig finishRecord = Command(CommandType::SetScheduleState, kSchedule);
    finishRecord.ScheduleState = ScheduleState::Finished;
    // The queue gets the address of this list, so the list is declared before the queue and is
    // destroyed after it.
    std::vector<UnionCommandConfig> records{Command(CommandType::AcquireItem, kCoins, 2), finishRecord};
    std::vector<std::unique_ptr<DialogueCommand::DialogueCommand>> queue;
    queue.push_back(run.Resolve<DialogueCommand::UpdatePropertyCommand::Factory>().Create(
        dynamic_cast<const Config::ContactConfig*>(ConfigOf(kContact)), ContactPropertyType::FavorToQNT, 5));
    queue.push_back(run.Resolve<DialogueCommand::BlockByEndCommand::Factory>().Create(
        dynamic_cast<const Config::EndConfig*>(ConfigOf(kEnd))));
    queue.push_back(run.Resolve<DialogueCommand::ExecuteCommandCommand::Factory>().Create(&records));
    // Drops the warnings from the first part and what the schedule's pick recorded, so the
    // expectations below concern the queue alone.
    log.Clear();
    heard.clear();
    states.clear();  // the pick's
    propertiesAtStateChange.clear();
    for (auto& command : queue) command->Execute();
    EXPECT_EQ(Count(kContact), 1);  // never met: added first
    EXPECT_EQ(propertyUpdates, 1u);
    EXPECT_EQ(Item<ItemContact>(kContact)->QueryPropertyValue(ContactPropertyType::FavorToQNT), 5);
    EXPECT_TRUE(run.Inventory().HasItem(kEnd));  // the ending, unlocked by the block
    EXPECT_TRUE(schedule->HasFinished());
    EXPECT_EQ(schedulesFinished, 1);
    // The block comes first in the queue and the finishing record after it, so a schedule blocked
    // by an ending can still be finished.
    EXPECT_EQ(states, (std::vector<ScheduleState>{ScheduleState::EndBlocked, ScheduleState::Finished}));
    // Both state changes saw one property update, which proves that the property command ran
    // before either of them.
    EXPECT_EQ(propertiesAtStateChange, (std::vector<std::size_t>{1, 1}));
    EXPECT_EQ(Count(kCoins), 2);
    EXPECT_EQ(tipContact, nullptr);  // the dialogue's property command shows no tip
    EXPECT_EQ(Problems(log), 0u);

    // Handed on a second time, the queue changes nothing more.
    for (auto& command : queue) command->Execute();
    EXPECT_EQ(propertyUpdates, 1u);
    EXPECT_EQ(Count(kCoins), 2);
    EXPECT_EQ(states.size(), 2u);
    EXPECT_EQ(schedulesFinished, 1);
    // The log was empty of problems after the first pass, so all three warnings come from running
    // the three commands again.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
    // The environment was handed a plain pointer to the schedule item, so it is cleared before the
    // fixture takes the project down.
    env.SetCurrentSchedule(nullptr);
}

// Counts how often the console is switched on and accepts the single code "open", so the
// exchanger's effect can be read from one number.
class FakeConsole final : public CustomReward::IDebugConsoleSwitch {
    ENGINE_TYPE(FakeConsole, CustomReward::IDebugConsoleSwitch)
    void SwitchOn() override { ++switchedOn; }
    bool IsAccessCode(std::string_view code) const override { return code == "open"; }
    int switchedOn = 0;
};

// Runs the exchanger with its optional setting and console present or absent. Each case gets its
// own container and console, so neither bindings nor counts carry over.
TEST(CustomRewardExchangerTest, OnlyTheReservedIdIsConsumed) {
    struct Case {
        bool setting;
        std::int32_t reserved;
        bool console;
    };
    // In order: no setting, a setting of 0, and a setting of 777 without a console. The first two
    // reserve nothing, and the third shows that the id is consumed even when there is no console
    // to switch on.
    for (const Case& c : {Case{false, 0, true}, Case{true, 0, true}, Case{true, 777, false}}) {
        Engine::Container container;
        FakeConsole console;
        if (c.setting) container.BindValue(c.reserved).WithId("DebugConsoleId");
        if (c.console) container.Bind<CustomReward::IDebugConsoleSwitch>().FromInstance(&console);
        InstallCustomRewardBindings(container);
        container.Start();
        auto& exchanger = container.Resolve<CustomReward::CustomRewardExchanger>();
        // Without the setting nothing is reserved: no built-in id stands in.
        const std::int32_t reserved = c.setting ? c.reserved : 0;
        EXPECT_FALSE(exchanger.TryToExchange(583027469, 1));
        EXPECT_FALSE(exchanger.TryToExchange(108001002, 1));
        // An id of 0 is refused in each case, so a setting of 0 means that nothing is reserved.
        EXPECT_FALSE(exchanger.TryToExchange(0, 1));
        EXPECT_EQ(console.switchedOn, 0);
        EXPECT_EQ(exchanger.TryToExchange(reserved, 5), reserved != 0);
        EXPECT_EQ(console.switchedOn, reserved != 0 && c.console ? 1 : 0);
        // The access code goes to the console, which alone knows it.
        const int before = console.switchedOn;
        EXPECT_FALSE(exchanger.TryAccessCode("other"));
        // With a console, "open" is accepted and switches it on once; without one, no code can be
        // accepted. The wrong code before it must leave the count alone, which the comparison with
        // before covers.
        EXPECT_EQ(exchanger.TryAccessCode("open"), c.console);
        EXPECT_EQ(console.switchedOn, before + (c.console ? 1 : 0));
    }
}

}  // namespace
}  // namespace Brevant::BusinessLogic
