// The testers' console over the real game: switched on by the reward exchanger, its trigger and
// panel tapped, each option pressed over the real services; the statistics dialog it opens.

#if GAME_DEVELOPER_BUILD

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "debug/AutoRunRobot.h"
#include "debug/DebugConsole.h"
#include "debug/DebugConsoleOptions.h"
#include "debug/GameStat.h"
#include "framework/dialogs/DialogSignals.h"
#include "framework/inventory/IItemRemover.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/inventory/Inventory.h"
#include "framework/persistence/IArchive.h"
#include "framework/persistence/IRequest.h"
#include "logic/chunjie/ChunjieEvent.h"
#include "logic/contact/ItemContact.h"
#include "logic/customreward/CustomRewardExchanger.h"
#include "logic/gamestatistics/LocalGameStat.h"
#include "logic/hideandseek/HideAndSeekStat.h"
#include "logic/signals/EventSignals.h"
#include "online/remoterequest/ICloudArchiveApi.h"
#include "platform/app/DataFolders.h"
#include "platform/app/Prefs.h"
#include "platform/core/Time.h"
#include "platform/io/AtomicFile.h"
#include "platform/debugconsole/DebugOptionsPanel.h"
#include "platform/device/testing/TempFolder.h"
#include "platform/render/testing/PixelCheck.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/events/testing/PointerDriver.h"
#include "platform/ui/text/InputField.h"
#include "platform/ui/text/Text.h"
#include "startup/testing/DebugPanelTaps.h"
#include "startup/testing/LogLines.h"
#include "startup/testing/SceneFixture.h"
#include "startup/testing/ScreenSession.h"
#include "startup/testing/StoryPlayer.h"
#include "ui/scenechat/UISceneChat.h"
#include "ui/schedule/UIScheduleRows.h"
#include "ui/style/testing/LayoutCheck.h"

namespace Brevant::Installers {
namespace {

using UI::Debugging::DebugConsole;
using UI::Debugging::DebugConsoleHost;
using UI::Debugging::DebugConsoleOptions;
using Contact = BusinessLogic::VornChat::Contact::ItemContact;

constexpr std::int32_t kCoins = 108001002, kBatteries = 108002001, kQuiz = 138001001;
// The contacts that the property options must reach for the enum values 1, 5 and 3, in this order.
constexpr std::int32_t kZhou = 102001001, kLiweiya = 102001002, kPlayer = 102003001;

// The order counts: it is compared as a whole with the registry's categories and with those the
// panel shows. It also decides which options OwnOptions adds up, so a category added to the
// console or moved there has to be changed here too.
const std::vector<std::string> kCategories = {"Game", "Inventory", "Mode", "对话树", "资源", "云存档", "公告",
                                              "邮件", "统计", "属性", "反渣卫士", "雀信场景对话懒人模式",
                                              "寻找制作雀", "春节活动"};

class DebugConsoleTest : public Testing::ScreenTest {
protected:
    // The console's own options: the game scene's developer components add theirs after them.
    static std::size_t OwnOptions(const Engine::DebugOptionsRegistry& registry) {
        // Sums by category name, so a developer component that registered an option under one of
        // these names would be counted as the console's own.
        std::size_t n = 0;
        for (const std::string& category : kCategories) n += registry.OptionsIn(category).size();
        return n;
    }
    static std::vector<std::string> First(std::vector<std::string> categories) {
        // Cuts a longer list but leaves a shorter one alone: resizing it upwards would pad it with
        // empty names, and a failed comparison would then hide which categories are really there.
        if (categories.size() > kCategories.size()) categories.resize(kCategories.size());
        return categories;
    }
    // Uses EXPECT because an ASSERT can't stand in a function that returns a value; a game that
    // did not open is reported, and the test still goes on.
    Testing::GameSession& Open() {
        Testing::GameSession& game = OpenGame();
        EXPECT_TRUE(game.Opened());
        return game;
    }
    static DebugConsole& Console(Testing::GameSession& game) { return game.Resolve<DebugConsole>(); }
    // Takes the way of a redeemed reward: the exchanger gets the id bound as "DebugConsoleId" with
    // a count of 1. It may be called again in the same game. The two frames let the switch take
    // effect before a test looks at the trigger or the panel.
    void SwitchOn(Testing::GameSession& game) {
        ASSERT_TRUE(game.Resolve<BusinessLogic::CustomReward::CustomRewardExchanger>().TryToExchange(
            game.Resolve<std::int32_t>("DebugConsoleId"), 1));
        game.Frames(2);
    }
    static Engine::DebugOptionsRegistry& Registry(Testing::GameSession& game) { return Console(game).Registry(); }
    // A tap on an option's control, the panel's column dragged first until it shows whole.
    void TapOption(Engine::DebugOptionsPanel& panel, const std::string& category, const std::string& label) {
        // A failed ASSERT leaves this helper but not the test that called it, so the message names
        // the option to make the later failures readable.
        ASSERT_TRUE(Testing::TapDebugOption(panel, category, label, drag_)) << category << "/" << label;
    }
    // The testers' access code typed into the settings' redeem dialog and exchanged, by taps.
    void TypeAccessCode(Testing::GameSession& game) {
        // Goes from the desktop's settings icon through the settings app to the redeem dialog,
        // which stands under another dialog manager. The entry has to be shown for this, so the
        // test must open its game with the folder made by RemoteWithRedeemEntry.
        Tap(Find("UiManagerApps/DialogRoot/Desktop/SafeArea/Icons/设置"));
        game.Seconds(1);
        Tap(Find("UiManagerApps/DialogRoot/UISettingApp/SafeArea/Entries/ExchangeCdKey"));
        game.Seconds(1);
        Engine::GameObject* box = Find("UiManagerDefault/DialogRoot/UIExchangeRewards/Code");
        ASSERT_NE(box, nullptr);
        // The field is tapped first, as a tester would, and then gets the text directly instead of
        // key by key.
        Tap(box);
        box->GetComponent<Engine::InputField>()->ProcessTextInput("KJFMZQT");
        Tap(Find("UiManagerDefault/DialogRoot/UIExchangeRewards/Buttons/Exchange"));
        game.Seconds(1, 0.05);
    }
    // Typed into an option's field and entered.
    void TypeInto(Testing::GameSession& game, Engine::DebugOptionsPanel& panel, const std::string& category,
                  const std::string& label, const std::string& text) {
        // The order is tap, text, Enter: the value is entered with the key, and the frame after it
        // lets the panel show the result. The last check wants exactly the given text, so the
        // typing has to replace what the field held: "1" typed behind an old "0" would fail as
        // "01".
        TapOption(panel, category, label);
        auto* field = panel.ControlOf(category, label)->GetComponent<Engine::InputField>();
        ASSERT_NE(field, nullptr);
        field->ProcessTextInput(text);
        field->ProcessKey(Engine::InputFieldKey::Enter);
        game.Frames(1);
        EXPECT_EQ(panel.ShownValueOf(category, label), text);
    }
    // A missing counter gives "(none)" rather than a null access, so the failed comparison tells
    // what was wrong.
    std::string HeaderCoins() {
        Engine::GameObject* num = Find("UiManagerApps/DialogRoot/Desktop/SafeArea/Counters/Coins/Num");
        auto* text = num ? num->GetComponent<Engine::Text>() : nullptr;
        return text ? text->GetText() : std::string("(none)");
    }
    // The list fills some time after the desktop opens, so the wait ends with its first row or at
    // the limit. Without the widget the condition can't come true, the limit runs out and the
    // result is null.
    static UI::Schedule::UIScheduleListItem* S4Row(Testing::GameSession& game) {
        auto* widget = Engine::FindObjectOfType<UI::Schedule::UIScheduleListWidget>();
        game.RunUntil([&] { return widget && !widget->Rows().empty(); }, 120);
        if (!widget) return nullptr;
        for (UI::Schedule::UIScheduleListItem* row : widget->Rows()) {
            // The title alone is not enough: a row without its jump object can't be tapped, so it
            // is passed over.
            if (row->GetGameObject().GetName() == "抉择/结局" && row->goJump.Get()) return row;
        }
        return nullptr;
    }
    Engine::Testing::PointerDriver drag_;

    // Gives -1 for a contact that is not in the inventory, which keeps "not there" apart from a
    // property that is 0.
    static std::int32_t Property(Testing::GameSession& game, std::int32_t contactId, Defined::ContactPropertyType type) {
        auto* contact = game.Inventory().GetItem<Contact>(contactId);
        return contact ? contact->QueryPropertyValue(type) : -1;
    }
};

TEST_F(DebugConsoleTest, NothingExistsUntilSwitchedOnThenTheTriggerTogglesThePanelInItsCategoryOrder) {
    Testing::GameSession& game = Open();
    DebugConsole& console = Console(game);
    EXPECT_FALSE(console.IsOn());
    // Before the switch the options, the registry's entries, the panel and the trigger are all
    // absent; the host is the one part that the scene already holds, and it is where trigger and
    // panel appear later.
    EXPECT_EQ(console.Options(), nullptr);
    EXPECT_EQ(console.Registry().Count(), 0u);
    EXPECT_EQ(Engine::FindObjectOfType<Engine::DebugOptionsPanel>(), nullptr);
    ASSERT_NE(console.Host(), nullptr) << "the game scene holds the console's place";
    EXPECT_EQ(console.Host()->Trigger(), nullptr);

    SwitchOn(game);
    ASSERT_TRUE(console.IsOn());
    DebugConsoleOptions* options = console.Options();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(OwnOptions(console.Registry()), 34u);
    EXPECT_EQ(First(console.Registry().Categories()), kCategories) << "the developer components' follow";
    // A second switch must change nothing: the options object is the same one, and the count stays
    // at 34, where registering again would have doubled it to 68.
    SwitchOn(game);
    EXPECT_EQ(console.Options(), options) << "made once";
    EXPECT_EQ(OwnOptions(console.Registry()), 34u);

    Engine::GameObject* trigger = console.Host()->Trigger();
    ASSERT_NE(trigger, nullptr);
    Engine::DebugOptionsPanel* panel = console.Host()->Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->IsOpen());
    // Lets the trigger be laid out and drawn before the picture is taken and it is tapped.
    game.Frames(2);
    Screenshot("console-trigger");
    Tap(trigger);
    game.Frames(2);
    ASSERT_TRUE(panel->IsOpen());
    EXPECT_EQ(First(panel->ShownCategories()), kCategories);
    Screenshot("console-panel");
    // The panel's bar over the game, its close button at the right.
    EXPECT_TRUE(Engine::Testing::PixelIs(PixelAt({700, 8}), {41, 41, 56, 255}));
    EXPECT_TRUE(Engine::Testing::PixelIs(PixelAt({1040, 36}), {61, 107, 199, 255}));
    // Read before the tap, because the option adds to what the player already has and the check is
    // on the difference of 50,000.
    const std::int32_t coins = game.Count(kCoins);
    Tap(panel->ControlOf("资源", "加5万G元"));
    EXPECT_EQ(game.Count(kCoins), coins + 50000);

    // A scene loaded again while the console is on shows its trigger again.
    Tap(panel->ControlOf("Game", "10倍速"));
    EXPECT_DOUBLE_EQ(Engine::Time::Current().TimeScale(), 10);
    Tap(panel->ControlOf("Game", "恢复一倍速"));
    EXPECT_DOUBLE_EQ(Engine::Time::Current().TimeScale(), 1);
}

// Each button over the real services: what it changes.
TEST_F(DebugConsoleTest, EachOptionReachesItsService) {
    // The options are pressed through the registry instead of the panel, so this test is about
    // what they do to the services; the taps are covered by the tests around it.
    Testing::GameSession& game = Open();
    SwitchOn(game);
    Engine::DebugOptionsRegistry& registry = Registry(game);
    // Tells an item not owned (-1) from one owned with a count of 0. The quiz check below needs
    // the difference, because a reset quiz is owned at 0.
    auto owned = [&](std::int32_t id) { return game.Inventory().HasItem(id) ? game.Count(id) : -1; };

    struct Case {
        const char* category;
        const char* label;
        std::int32_t item;
        std::int32_t gained;  // count added; for an app, owned afterwards
    };
    // For the first two rows the last number is added to the count from before, so these items
    // must be owned already: starting from -1 the sum would be one too low.
    const std::vector<Case> gains = {
        {"资源", "加满体力", kBatteries, 10},       {"资源", "加5万G元", kCoins, 50000},
        {"资源", "解锁万事通", 101001003, 1},       {"资源", "解锁虚拟空间", 101001016, 1},
        {"资源", "解锁回忆录", 101001004, 1},       {"资源", "解锁奇迹小铺", 101001014, 1},
        {"资源", "解锁奇迹珍藏", 101001015, 1},
    };
    for (const Case& c : gains) {
        SCOPED_TRACE(c.label);
        // Taken before the press for each row, so that gains from earlier rows don't matter.
        const std::int32_t before = owned(c.item);
        ASSERT_TRUE(registry.Press(c.category, c.label));
        game.Frames(1);
        // The integer division keeps the leading digits of the id: 101001003 / 1000000 is 101, an
        // app, while 108001002 gives 108. An app is checked for being owned and not for a count,
        // so one that the player had before passes as well.
        if (c.item / 1000000 == 101) {
            EXPECT_GE(owned(c.item), 0) << "the app is owned";
        } else {
            EXPECT_EQ(owned(c.item), before + c.gained);
        }
    }

    // An item by its typed id and count, added then consumed.
    ASSERT_TRUE(registry.SetValue("Inventory", "物品Id", "129002002"));
    ASSERT_TRUE(registry.SetValue("Inventory", "物品数量", "1"));
    const std::int32_t lines = owned(129002002);
    ASSERT_TRUE(registry.Press("Inventory", "增加物品"));
    // The item may or may not be there at the start: from -1 the expected count is 1, from 2 it is
    // 3.
    EXPECT_EQ(owned(129002002), lines < 0 ? 1 : lines + 1);
    ASSERT_TRUE(registry.SetValue("Inventory", "物品Id", std::to_string(kCoins)));
    ASSERT_TRUE(registry.SetValue("Inventory", "物品数量", "7"));
    // Read again here, since the gains above have already changed the coins.
    const std::int32_t coins = game.Count(kCoins);
    ASSERT_TRUE(registry.Press("Inventory", "消耗物品"));
    EXPECT_EQ(game.Count(kCoins), coins - 7);
    // An id without a record: the item service's error names it, nothing is added.
    ASSERT_TRUE(registry.SetValue("Inventory", "物品Id", "999999999"));
    const std::size_t items = game.Inventory().Items().Count();
    // Cleared after the id was set, so that the one line expected with 999999999 comes from the
    // press itself.
    log_.Clear();
    ASSERT_TRUE(registry.Press("Inventory", "增加物品"));
    EXPECT_EQ(game.Inventory().Items().Count(), items);
    EXPECT_FALSE(game.Inventory().HasItem(999999999));
    EXPECT_EQ(Testing::CountLines(log_, "999999999"), 1u) << Testing::ErrorLines(log_);

    // The save switch and the robots' switch, kept in the preferences (flushed to disk).
    Engine::Prefs* bound = game.Project().TryResolve<Engine::Prefs>();
    // The preferences may be bound in the project; if not, the shared ones serve. The checks must
    // read the same store that the options write to, or they would see old values.
    Engine::Prefs& prefs = bound ? *bound : Engine::Prefs::Shared();
    EXPECT_EQ(registry.GetValue("Mode", "退出可以保存"), "True");
    ASSERT_TRUE(registry.SetValue("Mode", "退出可以保存", "False"));
    // The default handed to GetInt is the opposite of the value expected, here 1 against 0 and
    // below 0 against 1. A key that was not written therefore fails the check instead of passing
    // by its default.
    EXPECT_EQ(prefs.GetInt("RequestLocalWithOptionalSaveEnabled", 1), 0);
    EXPECT_EQ(registry.GetValue("Mode", "退出可以保存"), "False");
    ASSERT_TRUE(registry.SetValue("Mode", "退出可以保存", "True"));
    EXPECT_EQ(prefs.GetInt("RequestLocalWithOptionalSaveEnabled", 0), 1);
    // The robots follow the console's switch on their next frame.
    const auto robots = Engine::FindObjectsOfType<EditorOnly::DebuggingUtils::AutoRunRobot>(true);
    // With no robots the loop below would prove nothing, since 0 running would equal both the size
    // of the list and the expected 0.
    ASSERT_FALSE(robots.empty());
    for (const auto& [label, value] : {std::pair{"开启", 1}, std::pair{"关闭", 0}}) {
        SCOPED_TRACE(label);
        ASSERT_TRUE(registry.Press("雀信场景对话懒人模式", label));
        // The default of -1 is neither of the two modes, so a missing key can't look like "off".
        EXPECT_EQ(prefs.GetInt("LazyManMode", -1), value);
        EXPECT_FALSE(prefs.HasUnsavedChanges()) << "flushed";
        // The press writes the preference and the robots read it in their own update, so the count
        // is right after this frame and not before it.
        game.Frame();
        std::size_t running = 0;
        for (const auto* robot : robots) running += robot->IsRunning();
        EXPECT_EQ(running, value == 1 ? robots.size() : 0u);
    }

    // The quizzes: every owned one removed, the first added again at 0; the same with none owned.
    for (const bool ownedBefore : {true, false}) {
        SCOPED_TRACE(ownedBefore ? "owned" : "none owned");
        if (ownedBefore && !game.Inventory().HasItem(kQuiz)) game.Resolve<TK::GameBase::IItemUpdater>().AddItem(kQuiz, 1);
        if (!ownedBefore && game.Inventory().HasItem(kQuiz)) game.Resolve<TK::GameBase::IItemRemover>().RemoveItem(kQuiz);
        ASSERT_EQ(game.Inventory().HasItem(kQuiz), ownedBefore);
        ASSERT_TRUE(registry.Press("反渣卫士", "重置所有课程"));
        EXPECT_EQ(owned(kQuiz), 0);
    }

    // The two event resets.
    auto& hideAndSeek = game.Resolve<BusinessLogic::HideAndSeek::HideAndSeekStat>();
    game.Bus().Fire(BusinessLogic::HideAndSeek::OnHideAndSeekFoundSignal{});
    ASSERT_TRUE(registry.Press("寻找制作雀", "重置活动"));
    EXPECT_EQ(hideAndSeek.Curr(), 0);
    auto& chunjie = game.Resolve<BusinessLogic::Chunjie::ChunjieEvent>();
    EXPECT_EQ(registry.GetValue("春节活动", "允许重复点鞭炮"), "False");
    ASSERT_TRUE(registry.SetValue("春节活动", "允许重复点鞭炮", "True"));
    EXPECT_TRUE(chunjie.DebugMode());
    // Switched back as well, which tests both directions and leaves the event in its usual mode.
    ASSERT_TRUE(registry.SetValue("春节活动", "允许重复点鞭炮", "False"));
    EXPECT_FALSE(chunjie.DebugMode());

    // The upload goes through the shell's watcher; the statistics open their dialog.
    int uploads = 0;
    // Counts the signal and not a finished upload: one press must fire it exactly once.
    auto counting = game.Bus().Connect<BusinessLogic::Signals::OnJumpToUploadArchiveSignal>([&] { ++uploads; });
    ASSERT_TRUE(registry.Press("云存档", "上传"));
    EXPECT_EQ(uploads, 1);
    ASSERT_TRUE(registry.Press("统计", "打开统计UI"));
    // The option sends a signal and the dialog comes up over the next frames, so its state is read
    // after half a second.
    game.Seconds(0.5);
    auto* stat = Engine::FindObjectOfType<UI::GameStat::UIGameStat>();
    ASSERT_TRUE(stat && stat->GetGameObject().ActiveInHierarchy());
}

// The property options by contact: fixed ids, a name found in the game's data, no contact.
TEST_F(DebugConsoleTest, PropertyOptionsFindTheContactOrOnlyWarn) {
    Testing::GameSession& game = Open();
    SwitchOn(game);
    Engine::DebugOptionsRegistry& registry = Registry(game);
    // Safe to dereference after SwitchOn, because the options object exists from then on; before
    // the switch Options() is null.
    DebugConsoleOptions& options = *Console(game).Options();
    using Type = Defined::ContactPropertyType;

    // The id comes from a search of the game's data by the enum's name, and 0 stands for no match.
    EXPECT_EQ(options.ContactIdOf(Defined::ContactEnum::莉薇娅), kLiweiya) << "the record of that name";
    EXPECT_EQ(options.ContactIdOf(Defined::ContactEnum::孙若岚), 0) << "no record of that name";

    // A query of a contact not met yet adds it, then tells its value.
    ASSERT_FALSE(game.Inventory().HasItem(kLiweiya));
    ASSERT_TRUE(registry.SetValue("属性", "联系人", "莉薇娅"));
    // Enum options take the names of their values as text, the same form in which the expected log
    // line repeats the type.
    ASSERT_TRUE(registry.SetValue("属性", "类型", "Confidence"));
    log_.Clear();
    ASSERT_TRUE(registry.Press("属性", "查询"));
    EXPECT_TRUE(game.Inventory().HasItem(kLiweiya));
    EXPECT_EQ(Testing::CountLines(log_, "联系人[莉薇娅 / "), 1u);
    // The number is read from the inventory after the query, so the line is compared with the
    // contact's real value and not with a constant that changes with the data.
    EXPECT_EQ(Testing::CountLines(log_, "]属性[Confidence] = " + std::to_string(Property(game, kLiweiya, Type::Confidence))), 1u);

    // Set once; both the increase and the decrease of each case below use this 3.
    ASSERT_TRUE(registry.SetValue("属性", "数值", "3"));
    // The nick is a plain number because two of the rows, 0 and 13, have no name: their warnings
    // are expected to show the digits themselves.
    struct Case {
        int nick;
        std::int32_t contact;  // 0: none
        const char* name;
    };
    const std::vector<Case> cases = {
        {0, 0, "0"}, {1, kZhou, "周明轩"}, {5, kLiweiya, "莉薇娅"}, {3, kPlayer, "秦念棠"}, {2, 0, "孙若岚"}, {6, 0, "乐乐"}, {13, 0, "13"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written straight into the options, which also allows the nameless numbers; the
        // registry's text form was tried above.
        options.Nick = static_cast<Defined::ContactEnum>(c.nick);
        const std::size_t items = game.Inventory().Items().Count();
        log_.Clear();
        ASSERT_TRUE(registry.Press("属性", "增加"));
        // Read between the two presses, so the starting value need not be known: a contact at 5
        // goes to 8 and back to 5, and 8 - 5 is the 3 expected below.
        const std::int32_t afterPlus = c.contact ? Property(game, c.contact, Type::Confidence) : 0;
        ASSERT_TRUE(registry.Press("属性", "减少"));
        if (c.contact) {
            EXPECT_EQ(afterPlus - Property(game, c.contact, Type::Confidence), 3);
            EXPECT_EQ(Testing::CountLines(log_, "未找到联系人"), 0u);
        } else {
            // Two lines, one for each of the two presses; the log was cleared at the start of this
            // case. The item count is checked too, because a lookup that fails must not add a
            // contact on the way.
            EXPECT_EQ(Testing::CountLines(log_, std::string("未找到联系人=") + c.name), 2u) << Testing::ErrorLines(log_);
            EXPECT_EQ(game.Inventory().Items().Count(), items) << "nothing added";
        }
    }
}

// The common configuration is fetched only after the first download succeeded.
TEST_F(DebugConsoleTest, TheConfigurationChainStopsWhenTheFirstDownloadFails) {
    // Stands in for the cloud service and notes the calls in their order. Its promises are settled
    // when they are returned, which lets the test read the calls right after the press without
    // running a frame.
    class Api final : public Support::RemoteRequest::ICloudArchiveApi {
    public:
        bool fail = false;
        std::vector<std::string> calls;
        Engine::Promise<void> UploadArchive(const std::string&) override { return Engine::Promise<void>::Resolved(); }
        Engine::Promise<std::string> DownloadArchive() override {
            calls.push_back("archive");
            return Engine::Promise<std::string>::Resolved("{\"k\":1}");
        }
        Engine::Promise<void> DownloadConfiguration() override {
            // Noted before the result is chosen, so a download that fails still appears in the
            // list.
            calls.push_back("configuration");
            return fail ? Engine::Promise<void>::Rejected(std::make_exception_ptr(std::runtime_error("断网")))
                        : Engine::Promise<void>::Resolved();
        }
        Engine::Promise<void> DownloadCommonConfiguration() override {
            calls.push_back("common");
            return Engine::Promise<void>::Resolved();
        }
        Engine::Promise<std::string> DownloadConfig(const std::string&) override {
            return Engine::Promise<std::string>::Resolved("");
        }
    } api;
    Testing::GameSession& game = Open();
    SwitchOn(game);
    DebugConsoleOptions& options = *Console(game).Options();
    // Put in place after the switch, since the options that hold the pointer do not exist earlier.
    options.cloudArchiveApi = &api;
    Engine::DebugOptionsRegistry& registry = Registry(game);
    ASSERT_TRUE(registry.Press("云存档", "下载配置"));
    EXPECT_EQ(api.calls, (std::vector<std::string>{"configuration", "common"}));
    api.calls.clear();
    // The same option again with the first download failing: "common" must now be missing from the
    // list. The calls were cleared, so the first run's entries can't cover for it.
    api.fail = true;
    ASSERT_TRUE(registry.Press("云存档", "下载配置"));
    EXPECT_EQ(api.calls, (std::vector<std::string>{"configuration"}));
    log_.Clear();
    ASSERT_TRUE(registry.Press("云存档", "下载"));
    // The line must carry the downloaded text unchanged, quotes and braces included.
    EXPECT_EQ(Testing::CountLines(log_, "下载云存档结果: 云存档内容={\"k\":1}"), 1u);
}

// The statistics lines, fresh at each opening and not while open; none while the watcher is off.
TEST_F(DebugConsoleTest, TheStatisticsDialogShowsTheCountersAsTheyAreWhenItOpens) {
    Testing::GameSession& game = Open();
    auto& stat = game.Resolve<BusinessLogic::GameStatistics::LocalGameStat>();
    // Set to zero by hand, because opening the game may already have counted something and the
    // lines below are compared word for word.
    stat.ScheduleFinishedCount = stat.MemoryFinishCount = stat.TimeLineFinishCount = stat.InvestigationFinishCount = 0;
    stat.MaxCoinCountHasEverOwned = stat.MaxHpCountHasEverOwned = stat.ConsumeCoinCount = stat.ConsumeHpCount = 0;
    stat.ClickDesktopCatCount = 0;
    stat.Is811FirstTestPlayer = false;
    // Reads the ten lines in a fixed order that the later checks use by index: 0 is the finished
    // schedules, 6 the coins spent, 9 the first-test flag. A label that is not linked gives
    // "(none)" and fails the comparison instead of crashing.
    auto lines = [&](UI::GameStat::UIGameStat& dialog) {
        std::vector<std::string> texts;
        for (const auto* text : {&dialog.txtScheduleFinishedCount, &dialog.txtMemoryFinishCount, &dialog.txtTimeLineFinishCount,
                                 &dialog.txtInvestigationFinishCount, &dialog.txtMaxCoinCountHasEverOwned,
                                 &dialog.txtMaxHpCountHasEverOwned, &dialog.txtConsumeCoinCount, &dialog.txtConsumeHpCount,
                                 &dialog.txtClickDesktopCatCount, &dialog.txtIs811FirstTestPlayer})
            texts.push_back(text->Get() ? text->Get()->GetText() : "(none)");
        return texts;
    };
    game.Bus().Fire(BusinessLogic::Signals::OnShowGameStatUiSignal());
    game.Seconds(0.5);
    auto* dialog = Engine::FindObjectOfType<UI::GameStat::UIGameStat>();
    ASSERT_TRUE(dialog && dialog->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(lines(*dialog), (std::vector<std::string>{"行程完成次数: 0", "回忆完成次数: 0", "雀圈完成次数: 0",
                                                        "侦查完成次数(查看完线索计数): 0", "拥有过的最大货币数: 0",
                                                        "拥有过的最大小电池数: 0", "消耗g元数: 0", "消耗小电池数: 0",
                                                        "点击主界面猫次数: 0", "是否是第一批测试玩家: False"}));
    Screenshot("game-stat");
    // Checks the layout against the screen's safe area; the description of what it found goes into
    // the failure message.
    const auto problems = UI::Style::Testing::CheckLayout(dialog->GetGameObject(), game.App().GetScreen().SafeArea());
    EXPECT_TRUE(problems.empty()) << UI::Style::Testing::Describe(problems);

    // A play: coins spent, a schedule counted; the open dialog stays as it was.
    ASSERT_GE(game.Count(kCoins), 30);
    game.Request().ConsumeItem(kCoins, 30);
    // Changed behind the open dialog. It must still show 0 two frames later, which proves that the
    // lines are written at the opening and not on each frame.
    stat.ScheduleFinishedCount = 4;
    stat.Is811FirstTestPlayer = true;
    game.Frames(2);
    EXPECT_EQ(lines(*dialog)[0], "行程完成次数: 0");
    // The spend's tip gone first: it stands over the dialog while shown.
    ASSERT_TRUE(game.RunUntil([&] { return !Tips().IsBusy() && Tips().Waiting() == 0; }, 1200));
    // A tap lands on whatever is on top, so the button has to be free before it is used.
    ASSERT_TRUE(Uncovered(dialog->btnHideDefault.Get()->GetGameObject()));
    Tap(&dialog->btnHideDefault.Get()->GetGameObject());
    game.Seconds(1);
    ASSERT_FALSE(dialog->GetGameObject().ActiveInHierarchy());
    game.Bus().Fire(BusinessLogic::Signals::OnShowGameStatUiSignal());
    game.Seconds(0.5);
    // Looked up again rather than trusting the earlier pointer, as the second opening need not use
    // the same object.
    dialog = Engine::FindObjectOfType<UI::GameStat::UIGameStat>();
    ASSERT_TRUE(dialog && dialog->GetGameObject().ActiveInHierarchy());
    const std::vector<std::string> after = lines(*dialog);
    EXPECT_EQ(after[0], "行程完成次数: 4");
    // Compared with the counter itself, so the test does not depend on how many coins were spent
    // elsewhere in this game.
    EXPECT_EQ(after[6], "消耗g元数: " + std::to_string(stat.ConsumeCoinCount));
    EXPECT_EQ(after[9], "是否是第一批测试玩家: True");
    EXPECT_TRUE(Uncovered(dialog->btnHideDefault.Get()->GetGameObject()));
    // Closed once more, so that the last part starts from a hidden dialog and can see whether the
    // signal brings it back.
    Tap(&dialog->btnHideDefault.Get()->GetGameObject());
    game.Seconds(1);
    ASSERT_FALSE(dialog->GetGameObject().ActiveInHierarchy());

    // The watcher switched off: the signal opens nothing.
    auto* watcher = Engine::FindObjectOfType<UI::GameStat::UIGameStatWatcher>();
    ASSERT_NE(watcher, nullptr);
    // A disabled watcher must not answer the signal; the dialog from before stays hidden for the
    // half second given to it.
    watcher->SetEnabled(false);
    game.Bus().Fire(BusinessLogic::Signals::OnShowGameStatUiSignal());
    game.Seconds(0.5);
    EXPECT_FALSE(dialog->GetGameObject().ActiveInHierarchy());
}

// Without the statistics template: one error naming it at the opening, no dialog, and the other
// developer tools of the scene (the console's options, the developer components) still work.
TEST_F(DebugConsoleTest, AMissingStatisticsTemplateIsOneErrorAndTheOtherToolsGoOn) {
    Testing::GameSession& game = Open();
    SwitchOn(game);
    auto* watcher = Engine::FindObjectOfType<UI::GameStat::UIGameStatWatcher>();
    ASSERT_NE(watcher, nullptr);
    // Changed before the first opening, so no dialog made from the right template is there yet,
    // and the search below can expect null.
    watcher->uiGameStatTemplate = "ui/debug/UINoSuchGameStat";
    log_.Clear();
    Engine::DebugOptionsRegistry& registry = Registry(game);
    // Opened twice to show that a failed load is tried again each time: two presses, two errors.
    // With the failure remembered, the second press would be silent.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(registry.Press("统计", "打开统计UI"));
        game.Seconds(0.5);
    }
    EXPECT_EQ(Testing::CountLines(log_, "ui/debug/UINoSuchGameStat"), 2u) << "one error an opening" << Testing::ErrorLines(log_);
    EXPECT_EQ(Engine::FindObjectOfType<UI::GameStat::UIGameStat>(), nullptr);
    // A different option still reaches its service after the failed openings.
    const std::int32_t coins = game.Count(kCoins);
    ASSERT_TRUE(registry.Press("资源", "加5万G元"));
    game.Frames(2);
    EXPECT_EQ(game.Count(kCoins), coins + 50000);
    EXPECT_FALSE(registry.OptionsIn("AudioSwitchDebugger").empty()) << "the developer components are there";

    // The template named again: the dialog opens.
    watcher->uiGameStatTemplate = "ui/debug/UIGameStat";
    // Works in the same game without a restart, so the failures before left nothing behind that
    // blocks the dialog.
    ASSERT_TRUE(registry.Press("统计", "打开统计UI"));
    game.Seconds(0.5);
    auto* stat = Engine::FindObjectOfType<UI::GameStat::UIGameStat>();
    EXPECT_TRUE(stat && stat->GetGameObject().ActiveInHierarchy());
}

// The remote configuration of the tests with the settings app's redeem entry shown.
std::filesystem::path RemoteWithRedeemEntry(const std::filesystem::path& into) {
    const std::filesystem::path from = Testing::ContentFolder() / "testdata" / "remote";
    std::filesystem::copy(from, into, std::filesystem::copy_options::overwrite_existing);
    for (const char* file : {"RemoteConfig.json", "RemoteConfigCommon.json"}) {
        std::string json = Engine::ReadWholeFile((from / file).string()).Value();
        const std::string off = R"("ExchangeCdKeyEnabled": false)";
        // The text must match exactly, with one space after the colon. If the file is formatted
        // differently, it is written unchanged, the entry stays hidden and TypeAccessCode finds
        // nothing to tap.
        if (const std::size_t at = json.find(off); at != std::string::npos)
            json.replace(at, off.size(), R"("ExchangeCdKeyEnabled": true)");
        std::ofstream(into / file) << json;
    }
    return into;
}

// A tester's session by taps: the console switched on in the redeem dialog, coins and an item
// added, S4's scene opened from the desktop and skipped to its end with its first options'
// effects, the statistics read, saving switched off before quitting: the next start reads the
// save from before.
TEST_F(DebugConsoleTest, ATesterSkipsAStoryScenePeeksAtTheStatisticsAndQuitsWithoutSaving) {
    // Declared before the options, which keep its path: the game is opened twice from it, so the
    // folder must last until the second session.
    Engine::Testing::TempFolder remote;
    Testing::GameSessionOptions options;
    options.remoteConfigFolder = RemoteWithRedeemEntry(remote.Path());
    Testing::GameSession& game = OpenGame(options);
    ASSERT_TRUE(game.Opened());
    Testing::StoryPlayer story(game);
    // The story has to be played in this order, as each part opens the next. The aim is the state
    // checked at the end, S4 ongoing, because its scene is the one to skip.
    ASSERT_TRUE(story.PlayFirstChat("好啊"));
    ASSERT_EQ(story.Play(Testing::StoryPlayer::kS2), "UISpecialChatRoom 107002001");
    ASSERT_TRUE(story.PlaySpecialChat("他说了什么？"));
    ASSERT_TRUE(story.PlayMemory());
    ASSERT_TRUE(story.PlayPost("同意"));
    ASSERT_TRUE(story.PlayInvestigation());
    ASSERT_EQ(story.State(Testing::StoryPlayer::kS4), Defined::ScheduleState::Ongoing);
    // Tips and gain pop-ups lie over the desktop and would take the taps that follow, so both are
    // cleared first.
    ASSERT_TRUE(game.RunUntil([&] { return !Tips().IsBusy() && Tips().Waiting() == 0; }, 1200));
    story.CloseGainPopUps();
    DebugConsole& console = Console(game);
    ASSERT_NE(console.Host(), nullptr);
    EXPECT_EQ(console.Host()->Trigger(), nullptr);

    // From here on taps only. The access code, typed in capitals into the redeem dialog.
    std::vector<std::string> tips;
    // A tip is gone again after a while, so its texts are collected at the moment it is shown and
    // searched later. The test for the top dialog of the tips' manager keeps out the other dialogs
    // that send the same signal.
    auto heard = game.Bus().Connect<Tovarek::Signal::OnUiDialogDidShowSignal>([&](const auto& shown) {
        const TK::GameBase::UiDialog* tip = shown.Dialog.Get();
        if (!tip || tip != Manager("UiManagerTips").TopDialog()) return;
        for (const auto* text : tip->GetGameObject().GetComponentsInChildren<Engine::Text>()) tips.push_back(text->GetText());
    });
    // The helper's own ASSERT can't end this test, so the macro looks for a fatal failure and
    // stops here.
    ASSERT_NO_FATAL_FAILURE(TypeAccessCode(game));
    EXPECT_NE(std::find(tips.begin(), tips.end(), "打开控制台"), tips.end()) << ::testing::PrintToString(tips);
    ASSERT_TRUE(console.IsOn());
    DebugConsoleHost& host = *console.Host();
    ASSERT_NE(host.Trigger(), nullptr);
    EXPECT_TRUE(host.Trigger()->ActiveInHierarchy());
    // Closed in the reverse order of opening, the redeem dialog and then the settings, to get back
    // to the desktop that the next steps tap.
    Tap(Find("UiManagerDefault/DialogRoot/UIExchangeRewards/Buttons/Cancel"));
    game.Seconds(1);
    Tap(Find("UiManagerApps/DialogRoot/UISettingApp/SafeArea/Close"));
    game.Seconds(1);
    ASSERT_TRUE(game.RunUntil([&] { return !Tips().IsBusy() && Tips().Waiting() == 0; }, 1200));

    // The panel over the desktop, its categories in order.
    Engine::DebugOptionsPanel& panel = *host.Panel();
    Tap(host.Trigger());
    ASSERT_TRUE(panel.IsOpen());
    EXPECT_EQ(First(panel.ShownCategories()), kCategories);
    const std::int32_t coins = game.Count(kCoins);
    TapOption(panel, "资源", "加5万G元");
    EXPECT_EQ(game.Count(kCoins), coins + 50000);
    TypeInto(game, panel, "Inventory", "物品Id", "129002002");
    TypeInto(game, panel, "Inventory", "物品数量", "1");
    const bool lineOwned = game.Inventory().HasItem(129002002);
    // An item not owned counts as 0 here, so the check after the tap is "one more" in both cases.
    const std::int32_t lines = lineOwned ? game.Count(129002002) : 0;
    TapOption(panel, "Inventory", "增加物品");
    EXPECT_TRUE(game.Inventory().HasItem(129002002));
    EXPECT_EQ(game.Count(129002002), lines + 1);
    TapOption(panel, "Game", "10倍速");
    EXPECT_DOUBLE_EQ(Engine::Time::Current().TimeScale(), 10);
    TapOption(panel, "Game", "恢复一倍速");
    EXPECT_DOUBLE_EQ(Engine::Time::Current().TimeScale(), 1);
    Tap(panel.GetGameObject().FindByPath("Window/Header/Close"));
    EXPECT_FALSE(panel.IsOpen());
    game.Seconds(2);
    // The label is compared as plain digits, and the two seconds before it give the counter time
    // to follow the inventory.
    EXPECT_EQ(HeaderCoins(), std::to_string(coins + 50000)) << "the desktop's coin counter";

    // The gains' pop-ups tapped away (their curtain takes the desktop's taps), then S4's row on the
    // desktop opens its scene; the skip ends it at once.
    EXPECT_GE(story.CloseGainPopUps(), 1);
    Screenshot("desktop-with-trigger");
    UI::Schedule::UIScheduleListItem* row = S4Row(game);
    ASSERT_NE(row, nullptr) << "S4's row on the desktop";
    Tap(row->goJump.Get());
    // Waits until the dialog is active and not just found, since an object that exists can still
    // be hidden.
    ASSERT_TRUE(game.RunUntil(
        [&] {
            auto* shown = Engine::FindObjectOfType<UI::SceneChat::UISceneChat>();
            return shown && shown->GetGameObject().ActiveInHierarchy();
        },
        240));
    // Gives the scene time to start its dialogue, because the option skips the one that is playing
    // at that moment.
    game.Frames(20);
    auto* view = Engine::FindObjectOfType<UI::SceneChat::UISceneChat>();
    ASSERT_TRUE(view && view->GetGameObject().ActiveInHierarchy());
    Screenshot("scene-before-skip");
    Tap(host.Trigger());
    ASSERT_TRUE(panel.IsOpen());
    TapOption(panel, "对话树", "跳过当前对话");
    Tap(panel.GetGameObject().FindByPath("Window/Header/Close"));
    // Watches the same view that was open before the skip, which is expected to be hidden and not
    // destroyed.
    ASSERT_TRUE(game.RunUntil([&] { return !view->GetGameObject().ActiveInHierarchy(); }, 240)) << "the scene ended at once";
    game.Seconds(2);
    Screenshot("scene-after-skip");
    EXPECT_EQ(story.State(Testing::StoryPlayer::kS4), Defined::ScheduleState::Finished);
    EXPECT_NE(story.State(Testing::StoryPlayer::kS5), Defined::ScheduleState::Invalid) << "S5 picked";
    // Taken after the skip, to be compared with the line in the dialog. It must be above 0, since
    // S4 has just been finished.
    const std::int32_t finished = game.Resolve<BusinessLogic::GameStatistics::LocalGameStat>().ScheduleFinishedCount;
    EXPECT_GT(finished, 0);
    ASSERT_TRUE(game.RunUntil([&] { return !Tips().IsBusy() && Tips().Waiting() == 0; }, 1200));
    story.CloseGainPopUps();

    Tap(host.Trigger());
    TapOption(panel, "统计", "打开统计UI");
    // The panel is closed before the dialog is read and its button tapped, because it stands over
    // the game.
    Tap(panel.GetGameObject().FindByPath("Window/Header/Close"));
    game.Seconds(0.5);
    auto* stat = Engine::FindObjectOfType<UI::GameStat::UIGameStat>();
    ASSERT_TRUE(stat && stat->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(stat->txtScheduleFinishedCount.Get()->GetText(), "行程完成次数: " + std::to_string(finished));
    Tap(&stat->btnHideDefault.Get()->GetGameObject());
    game.Seconds(0.5);

    // Saving off, then quit: the save on disk stays as it was, and the next start reads it.
    Tap(host.Trigger());
    // A tap turns the switch over, so this relies on saving being on at the start. The setting
    // lives in the preferences and outlasts the session, which is why the end of the test writes 1
    // again: otherwise the next tap here would switch saving on.
    TapOption(panel, "Mode", "退出可以保存");
    EXPECT_EQ(panel.ShownValueOf("Mode", "退出可以保存"), "False");
    Tap(panel.GetGameObject().FindByPath("Window/Header/Close"));
    // Path and content are taken while the game still runs, as the archive service can't be asked
    // after Close.
    const std::string path = game.Resolve<TK::Interface::IArchive>().CurrentArchivePath();
    const std::string before = Engine::ReadWholeFile(path).Value();
    // A gain after saving went off, lost with the quit.
    Tap(host.Trigger());
    TapOption(panel, "资源", "加5万G元");
    Tap(panel.GetGameObject().FindByPath("Window/Header/Close"));
    // Includes the 50,000 gained after saving went off, which the quit must lose.
    const std::int32_t coinsAtQuit = game.Count(kCoins);
    Close();
    // The whole content is compared, so even a save that differs in one value would be noticed.
    EXPECT_EQ(Engine::ReadWholeFile(path).Value(), before) << "no save written";
    Testing::GameSession& again = OpenGame(options);
    ASSERT_TRUE(again.Opened());
    EXPECT_FALSE(Console(again).IsOn()) << "the console is off in a new run";
    // An upper bound and not an exact number, since the save may be older than the other gains
    // too: after quitting with 150,000 coins the next start may show 100,000 or less.
    EXPECT_LE(again.Count(kCoins), coinsAtQuit - 50000) << "the save from before";
    // Saving on again for whoever plays next in this folder.
    Engine::Prefs* bound = again.Project().TryResolve<Engine::Prefs>();
    (bound ? *bound : Engine::Prefs::Shared()).SetInt("RequestLocalWithOptionalSaveEnabled", 1);
}

// A tester lets the robots play by taps: the console opened with the access code in the redeem
// dialog, "开启": on the next frame the robots run and the guides go off, then S1's row is pressed
// and its chat played with the first option; "关闭" while their routines wait: on the next frame
// every robot stops, and none of their routines runs again.
TEST_F(DebugConsoleTest, ATesterSwitchesThePlayThroughRobotsOnAndOffByTaps) {
    Engine::Testing::TempFolder remote;
    Testing::GameSessionOptions options;
    options.remoteConfigFolder = RemoteWithRedeemEntry(remote.Path());
    Testing::GameSession& game = OpenGame(options);
    ASSERT_TRUE(game.Opened());
    Testing::StoryPlayer story(game);
    ASSERT_TRUE(game.RunUntil([&] { return !Tips().IsBusy() && Tips().Waiting() == 0; }, 1200));
    using Robot = EditorOnly::DebuggingUtils::AutoRunRobot;
    // Collected once and used by the counters below for the whole test, so the robots must stay
    // alive until its end.
    const auto robots = Engine::FindObjectsOfType<Robot>(true);
    // The exact number is part of the test: adding or removing a robot in the scene means changing
    // it here.
    ASSERT_EQ(robots.size(), 10u);
    const auto running = [&] {
        std::size_t n = 0;
        for (const Robot* robot : robots) n += robot->IsRunning();
        return n;
    };
    // Counted apart from running(), because a robot can be switched on without having a routine
    // under way. After the switch-off both counts must be 0.
    const auto routines = [&] {
        std::size_t n = 0;
        for (const Robot* robot : robots) n += robot->KeyedRoutineRunning();
        return n;
    };
    // Finds the robots' log lines by the start of their tag, so it covers all robots whose tag
    // begins this way, whatever follows the name.
    const auto robotLines = [&] {
        std::size_t n = 0;
        for (const auto& line : log_.Lines()) n += line.message.find(" [AutoRunRobot") != std::string::npos;
        return n;
    };

    ASSERT_NO_FATAL_FAILURE(TypeAccessCode(game));
    DebugConsole& console = Console(game);
    ASSERT_TRUE(console.IsOn());
    DebugConsoleHost& host = *console.Host();
    Tap(Find("UiManagerDefault/DialogRoot/UIExchangeRewards/Buttons/Cancel"));
    game.Seconds(1);
    Tap(Find("UiManagerApps/DialogRoot/UISettingApp/SafeArea/Close"));
    game.Seconds(1);
    ASSERT_TRUE(game.RunUntil([&] { return !Tips().IsBusy() && Tips().Waiting() == 0; }, 1200));
    // The access code brings up the console but must not start the robots by itself.
    EXPECT_EQ(running(), 0u);

    Engine::DebugOptionsPanel& panel = *host.Panel();
    Tap(host.Trigger());
    ASSERT_TRUE(panel.IsOpen());
    TapOption(panel, "雀信场景对话懒人模式", "开启");
    game.Frame();
    EXPECT_EQ(running(), robots.size()) << "on the next frame";
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Info, " √ [AutoRunRobotDisableNewbieGuide]禁用新手引导成功"));
    Tap(panel.GetGameObject().FindByPath("Window/Header/Close"));
    EXPECT_FALSE(panel.IsOpen());

    // The desktop robot presses S1's row; the messenger and chat-room robots play its chat.
    constexpr std::int32_t kC1 = 107001001;
    // The reply stands in the chat's history once the first option was chosen, so the test sees
    // the robots' work by its result and taps nothing here itself.
    const auto chose = [&] {
        const std::vector<std::string> lines = story.History(kC1);
        return std::find(lines.begin(), lines.end(), "好啊") != lines.end();
    };
    ASSERT_TRUE(game.RunUntil(chose, 60 * 60)) << ::testing::PrintToString(story.History(kC1));
    // Waited for separately, because the schedule is finished some time after the reply was sent.
    EXPECT_TRUE(game.RunUntil([&] { return story.State(Testing::StoryPlayer::kS1) == Defined::ScheduleState::Finished; }, 60 * 60));

    // Off while the supply robot's routine (at least) waits.
    Tap(host.Trigger());
    ASSERT_TRUE(panel.IsOpen());
    // At least one routine has to be waiting at this point, or the 0 expected after the switch-off
    // would be true without stopping anything.
    ASSERT_GE(routines(), 1u);
    TapOption(panel, "雀信场景对话懒人模式", "关闭");
    game.Frame();
    EXPECT_EQ(running(), 0u) << "on the next frame";
    EXPECT_EQ(routines(), 0u);
    Tap(panel.GetGameObject().FindByPath("Window/Header/Close"));
    // Taken after the robots have stopped, so each further line of theirs would show as a
    // difference ten seconds later.
    const std::size_t linesAtStop = robotLines();
    // Spends all coins, which is the case the supply robot would answer with a top-up. If its
    // routine were still alive, the count would rise above 0 within the ten seconds.
    game.Resolve<TK::GameBase::IItemUpdater>().ConsumeItem(kCoins, game.Count(kCoins));
    game.Seconds(10);
    EXPECT_EQ(game.Count(kCoins), 0) << "no top-up";
    EXPECT_EQ(robotLines(), linesAtStop);
    EXPECT_EQ(running(), 0u);
    EXPECT_FALSE(log_.Contains(Engine::LogLevel::Error, ""));
}

}  // namespace
}  // namespace Brevant::Installers

#endif  // GAME_DEVELOPER_BUILD
