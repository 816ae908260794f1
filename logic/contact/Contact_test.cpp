// Contacts over the real request layer, signal bus and archive texts: the property bounds, the
// value model, the preview rule, the chat-state event and the two property conditions.

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "definitions/condition/TkCondition.h"
#include "definitions/configs/ContactConfigs.h"
#include "framework/inventory/IItemUpdater.h"
#include "logic/condition/TkConditionCheckerFactory.h"
#include "logic/contact/ContactConditions.h"
#include "logic/contact/ItemContact.h"
#include "logic/signals/MessengerSignals.h"
#include "logic/testing/RulesProject.h"
#include "platform/core/testing/LogCapture.h"
#include "platform/dialogue/DialogueRun.h"
#include "platform/dialogue/FinishNode.h"

namespace Brevant::BusinessLogic::VornChat::Contact {
namespace {

using Defined::ContactPropertyType;
using Testing::RulesProject;
namespace Cfg = Brevant::Config;

constexpr std::int32_t kContact = 102001001;
constexpr std::int32_t kOther = 102001002;
constexpr std::int32_t kPlayer = 102003001;
constexpr const char* kUser = "player_one";

template <class T>
T* Add(RulesProject& project, std::int32_t id, std::string name = {}) {
    return project.AddRecord<T>(id, std::move(name));
}

// Shared fixture of the tests. Members are destroyed in reverse order, so connection goes before
// the reported vector its handler fills and before the rules that hold the signal bus; prefs
// stands first because rules is built from it. The handler captures this, so a Project has to stay
// at the address where it was built.
struct Project {
    Engine::Prefs prefs{Testing::UnwrittenPrefsFile()};
    std::unique_ptr<RulesProject> rules;
    std::vector<std::pair<ContactPropertyType, int>> reported;
    Engine::SignalConnection connection;

    // With an earlier archive the rules start from its saved texts for kUser; without one they
    // start empty. The content records are added again in both cases, since a save carries a
    // contact's amounts and not its configs.
    explicit Project(const TK::Testing::InMemoryArchive* earlier = nullptr) {
        rules = earlier ? std::make_unique<RulesProject>(prefs, earlier, std::vector<std::string>{kUser})
                        : std::make_unique<RulesProject>(prefs);
        // Confidence has its ceiling in force and Tolerance does not, because the ceiling counts
        // when Uncapped is true. The load test depends on this when it pushes Confidence past 100.
        Property(102002001, ContactPropertyType::Confidence, -100, 100, true);
        Property(102002002, ContactPropertyType::Tolerance, -100, 100, false);
        auto* contact = Add<Cfg::ContactConfig>(*rules, kContact, "周明轩");
        Cfg::ContactConfig::ContactPropertyInitValue init;
        // The initial value points at the Tolerance record, so that record has to be added before
        // this lookup. Only kContact gets the 30; kOther has no entry and starts at 0.
        init.ContactPropertyConfig.SetTarget(rules->configs.GetConfig<Cfg::ContactPropertyConfig>(102002002));
        init.InitValue = 30;
        contact->ContactPropertyInitValues.push_back(init);
        Add<Cfg::ContactConfig>(*rules, kOther, "莉薇娅");
        Add<Cfg::PlayerConfig>(*rules, kPlayer, "我");
        // Records the type and delta of a signal from whichever contact raised it, but not the
        // contact itself, so a test that counts reports must know which contacts it touched.
        connection = rules->Resolve<Engine::SignalBus>().Connect<Signals::OnContactPropertyUpdatedSignal>(
            [this](const Signals::OnContactPropertyUpdatedSignal& s) { reported.emplace_back(s.PropertyType, s.Delta); });
    }
    // A record has to be added before the contact is picked, because the contact reads the
    // property records when it is picked or loaded.
    Cfg::ContactPropertyConfig* Property(std::int32_t id, ContactPropertyType type, int floor, int ceiling, bool uncapped) {
        auto* p = Add<Cfg::ContactPropertyConfig>(*rules, id);
        p->PropertyType = type;
        p->PropertyValueFloor = floor;
        p->PropertyValueCeiling = ceiling;
        p->Uncapped = uncapped;
        return p;
    }
    TK::GameBase::IItemUpdater& Items() { return rules->Resolve<TK::GameBase::IItemUpdater>(); }
    // The first call for an id picks the contact, which runs OnPicked; a later call returns the
    // one already owned. A test that needs an unowned contact must not call this first.
    ItemContact* Contact(std::int32_t id = kContact) { return Items().GetOrAddItem<ItemContact>(id); }
};

TEST(ContactTest, PropertyBoundsStoreTheAmountAndReportTheRequestedDelta) {
    struct Case {
        const char* name;
        int floor, ceiling;
        bool uncapped;
        std::vector<int> deltas;
        std::vector<int> stored;
    };
    // In the second case 0+150 is cut to 100, 100+50 to 100 again, and 100-250 is raised to 0. In
    // the third, 20 is cut to 10 and then raised to 50, which shows that the floor is applied
    // last. In the fourth, INT_MAX+INT_MIN gives -1, and adding INT_MIN once more stops at
    // INT_MIN.
    const Case cases[] = {
        {"no ceiling while Uncapped is false", 0, 100, false, {150, 50}, {150, 200}},
        {"the ceiling applies when Uncapped is true", 0, 100, true, {150, 50, -250}, {100, 100, 0}},
        {"the floor wins over the ceiling", 50, 10, true, {20, -100}, {50, 50}},
        {"sums never wrap", INT_MIN, INT_MAX, false, {INT_MAX, INT_MAX, INT_MIN, INT_MIN}, {INT_MAX, INT_MAX, -1, INT_MIN}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new project for each case, as the same record id is given other bounds each time.
        Project project;
        project.Property(102002009, ContactPropertyType::InteractionPoint, c.floor, c.ceiling, c.uncapped);
        ItemContact* contact = project.Contact();
        ASSERT_NE(contact, nullptr);
        std::vector<int> stored;
        for (int delta : c.deltas) {
            contact->UpdateProperty(ContactPropertyType::InteractionPoint, delta);
            stored.push_back(contact->Properties().Query(ContactPropertyType::InteractionPoint));
        }
        EXPECT_EQ(stored, c.stored);
        // A delta is reported as it was asked for, even when the stored amount does not move: in
        // the second case the 50 added at the ceiling of 100 is still reported as 50.
        std::vector<std::pair<ContactPropertyType, int>> expected;
        for (int delta : c.deltas) expected.emplace_back(ContactPropertyType::InteractionPoint, delta);
        EXPECT_EQ(project.reported, expected);
    }
}

TEST(ContactTest, AValueIsTheInitialValuePlusTheAmountAndSurvivesALoad) {
    Engine::Testing::LogCapture log;
    // Declared outside the block so that it outlives the first project. The saved text is then the
    // only thing handed on to the second one.
    TK::Testing::InMemoryArchive device;
    {
        Project project;
        project.rules->LoginOnGameScene(kUser);
        ItemContact* contact = project.Contact();
        contact->UpdateProperty(ContactPropertyType::Tolerance, -10);
        contact->UpdateProperty(ContactPropertyType::Confidence, 7);
        EXPECT_EQ(contact->QueryPropertyValue(ContactPropertyType::Tolerance), 20);  // 30 given, -10 stored
        EXPECT_EQ(contact->QueryPropertyValue(ContactPropertyType::Confidence), 7);  // no initial entry
        EXPECT_EQ(project.Contact(kOther)->QueryPropertyValue(ContactPropertyType::Tolerance), 0);
        // A type without a record: an error, nothing stored, nothing reported.
        project.reported.clear();
        contact->UpdateProperty(ContactPropertyType::FavorToXJ, 5);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "[ContactPropertyHolder]Failed to find property [type=FavorToXJ]"));
        EXPECT_EQ(contact->Properties().Query(ContactPropertyType::FavorToXJ), 0);
        EXPECT_TRUE(project.reported.empty());
        // The archive text is read straight after this call, so the test counts on the save being
        // written by the time Save returns.
        project.rules->Request().Save([] {});
        device.SetText(kUser, project.rules->archive.Text(kUser));
    }
    Project again(&device);
    again.rules->LoginOnGameScene(kUser);
    // GetItem does not pick a missing contact, so the result must come from the save. A newly
    // picked one would show a Tolerance of 30 instead of 20.
    ItemContact* contact = again.Items().GetItem<ItemContact>(kContact);
    ASSERT_NE(contact, nullptr);
    EXPECT_EQ(contact->QueryPropertyValue(ContactPropertyType::Tolerance), 20);
    // The save holds the amount -10 and not the value 20, so a changed initial value in the
    // content would also reach contacts that are already saved.
    EXPECT_EQ(contact->Properties().ToString(), "[PropertyHolder 属性列表={Confidence:7,Tolerance:-10,}]");
    // The rules and the report come back with the load.
    contact->UpdateProperty(ContactPropertyType::Confidence, 500);
    // 7+500 is cut to the ceiling of 100, which shows that the bounds are in place again after the
    // load. The single report below also shows that loading raises none of its own.
    EXPECT_EQ(contact->QueryPropertyValue(ContactPropertyType::Confidence), 100);
    EXPECT_EQ(again.reported.size(), 1u);
}

TEST(ContactTest, PreviewsAreOneLineCutTo18UnitsAndTwoEllipses) {
    struct Case {
        const char* text;
        int length;
        const char* preview;
    };
    // N is 20, so a text of exactly 20 units stays whole, while the one of 25 keeps 18 units
    // before the ellipses. With 17 letters in front, the emoji would make 19 units and is dropped;
    // with 16 it makes exactly 18 and stays.
    const Case cases[] = {
        {"第一行\n第二行\r", 20, "第一行第二行"},
        {"一二三四五六七八九十一二三四五六七八九十一二三四五", 20, "一二三四五六七八九十一二三四五六七八……"},
        {"一二三四五六七八九十一二三四五六七八九十", 20, "一二三四五六七八九十一二三四五六七八九十"},
        // An emoji is two units: the cut does not split it.
        {"abcdefghijklmnopq😀xyz", 20, "abcdefghijklmnopq……"},
        {"abcdefghijklmnop😀xyz", 20, "abcdefghijklmnop😀……"},
        // Below 2 the length is 2: nothing kept but the ellipses.
        {"abc", 1, "……"},
        {"", 20, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ItemContact::CutPreview(c.text, c.length), c.preview);
    }
    Project project;
    ItemContact* contact = project.Contact();
    // The same 25 characters through the contact's own length, which is 20 in this project.
    contact->SetLatestMessagePreview("一二三四五六七八九十一二三四五六七八九十一二三四五");
    EXPECT_EQ(contact->LatestMessagePreview(), "一二三四五六七八九十一二三四五六七八……");
}

TEST(ContactTest, ChatStateEventsOnlyOnChangeAndSmallQueries) {
    Project project;
    ItemContact* contact = project.Contact();
    std::vector<ContactChatState> heard;
    auto connection = contact->OnChatStateChangedEvent.Connect(
        [&](ItemContact&, ContactChatState state) { heard.push_back(state); });
    // A contact starts Idle, so this call raises nothing, and neither does the second Inputting.
    // Two of the four calls are heard.
    contact->SetChatState(ContactChatState::Idle);
    contact->SetChatState(ContactChatState::Inputting);
    contact->SetChatState(ContactChatState::Inputting);
    contact->SetChatState(ContactChatState::Idle);
    EXPECT_EQ(heard, (std::vector<ContactChatState>{ContactChatState::Inputting, ContactChatState::Idle}));

    // The record was added as a mutable object, so it may be changed through the cast.
    // IsBlockedFor reads the config on each call, so the next query sees the new scenario.
    auto* config = const_cast<Cfg::ContactConfig*>(contact->Config());
    config->blockedScenario = static_cast<Defined::ContactBlockedScenario>(3);
    EXPECT_TRUE(contact->IsBlockedFor(Defined::ContactBlockedScenario::AppointDetective));
    config->blockedScenario = Defined::ContactBlockedScenario::ContactList;
    EXPECT_FALSE(contact->IsBlockedFor(Defined::ContactBlockedScenario::AppointDetective));

    auto* player = project.Items().GetOrAddItem<ItemPlayer>(kPlayer);
    ASSERT_NE(player, nullptr);
    // The player's pick clears the flag that the contact below still carries.
    EXPECT_FALSE(player->IsDirty());
    EXPECT_NE(player->PlayerConfig(), nullptr);
    EXPECT_TRUE(contact->IsDirty());
    // No chat has begun, so lastSessionId is 0 and the lookup ends before the item getter is
    // asked.
    EXPECT_EQ(contact->LatestChatSession(), nullptr);
    EXPECT_FALSE(contact->HasAnyOngoingChatSession());
}

TEST(ContactTest, TheDialogueConditionAddsTheContactAndComparesItsValue) {
    Project project;
    DialogueTrees::CheckContactProperty check;
    // Hands the condition its item updater and config getter; a Check before this gives false.
    project.rules->container.Inject(check);
    EXPECT_EQ(check.Info(), "请指定联系人配置");
    check.NpcConfig.SetTarget(project.rules->configs.GetConfig<Cfg::ContactConfig>(kContact));
    check.PropertyType = ContactPropertyType::Tolerance;
    check.CheckType = Engine::Dialogue::CompareMethod::GreaterOrEqualTo;
    check.Value = 30;
    EXPECT_EQ(check.Info(), "周明轩属性[Tolerance]>=30");
    // Makes sure that nothing has picked the contact yet, so that finding it owned after the check
    // proves the check added it.
    ASSERT_FALSE(project.Items().HasItem(kContact));
    // The tree consists of a single FinishNode and serves only to obtain a TaskContext for the
    // check.
    auto tree = std::make_shared<Engine::Dialogue::DialogueTree>();
    ASSERT_EQ(tree->AddNode(std::make_unique<Engine::Dialogue::FinishNode>(), 1), "");
    tree->SetStartNodeId(1);
    ASSERT_EQ(tree->Seal(), "");
    auto run = Engine::Dialogue::DialogueRun::Start(tree);
    const Engine::Dialogue::TaskContext context = run->MakeTaskContext(*tree->StartNode());
    EXPECT_TRUE(check.CheckOnce(context));
    EXPECT_TRUE(project.Items().HasItem(kContact));  // added by the check: its initial 30 holds
    // 30-1 gives 29, which no longer satisfies >=30.
    project.Contact()->UpdateProperty(ContactPropertyType::Tolerance, -1);
    EXPECT_FALSE(check.CheckOnce(context));
}

TEST(ContactTest, ThePropertyConditionIsMetAtAPropertyUpdateOfAnyContact) {
    Project project;
    auto& factory = project.rules->Resolve<Business::Condition::TkConditionCheckerFactory>();
    Defined::Condition::TkConditionConfidence record;
    record.Target.SetTarget(project.rules->configs.GetConfig<Cfg::ContactConfig>(kContact));
    record.Relation = TK::Defined::NumericRelation::GreaterThanOrEqual;
    record.Num = 10;
    int met = 0;
    // The checker gets a pointer to the record and a callback that counts in met. Both are
    // declared before it and so outlive it.
    auto checker = factory.Create(&record, [&](Business::Condition::TkConditionChecker&) { ++met; });
    checker->Run();
    EXPECT_EQ(met, 0);  // not owned: no result
    ItemContact* contact = project.Contact();
    // SetValue writes to the holder without the signal, so the checker does not look again
    // although 40 already satisfies >=10.
    contact->Properties().SetValue(ContactPropertyType::Confidence, 40);  // no report
    EXPECT_EQ(met, 0);
    // The update of kOther is only the trigger: its own value is 1, and the checker compares the
    // 40 of the target contact.
    project.Contact(kOther)->UpdateProperty(ContactPropertyType::Confidence, 1);
    EXPECT_EQ(met, 1);
    contact->UpdateProperty(ContactPropertyType::Confidence, 1);
    EXPECT_EQ(met, 1);  // latched
    checker->Dispose();
}

}  // namespace
}  // namespace Brevant::BusinessLogic::VornChat::Contact
