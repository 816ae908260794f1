// Investigation over the real request layer, inventory, timer service, red dots, notifications,
// signals and archive texts: rolls, records, the contacts on offer, the newest lead, loading.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/InvestigationConfigs.h"
#include "definitions/defined/BrevantNotifyKeys.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/notifications/NotificationCenter.h"
#include "logic/contact/ItemContact.h"
#include "logic/detective/InvestigationRecord.h"
#include "logic/detective/ItemDetective.h"
#include "logic/detective/LeadGetters.h"
#include "logic/reddot/IRedDotNode.h"
#include "logic/signals/CurrencySignals.h"
#include "logic/signals/InvestigationSignals.h"
#include "logic/testing/EconomyRecords.h"
#include "logic/testing/InvestigationDoubles.h"
#include "logic/testing/RulesProject.h"
#include "logic/timer/Timer.h"
#include "platform/app/testing/EngineTest.h"
#include "platform/core/Random.h"
#include "platform/dialogue/DialogueTreeLoader.h"

namespace Brevant::BusinessLogic::Detective {
namespace {

using Engine::LogLevel;
using Testing::RulesProject;
namespace Cfg = Brevant::Config;
using Keys = Defined::BrevantNotifyKeys;
using Defined::DetectiveState;
using State = Defined::InvestigationRecordState;
using VornChat::Contact::ItemContact;

constexpr const char* kUser = "player_one";
constexpr std::int32_t kDetective = 102004001;
constexpr std::int32_t kA = 102001001;
constexpr std::int32_t kB = 102001002;
constexpr std::int32_t kTrue = 103001001;
constexpr std::int32_t kFalse = 103001002;
// The key under which Lit() resolves the red dot node; the detective's id is then asked of that
// node.
constexpr std::int32_t kInvestigation = 902001005;

// Holds one running project and the settings for its configs. AddRecords copies minutes, fee,
// maximum and the two chances into the configs during Start, so a test sets them before Start; a
// later change reaches only the next one. Published keys and signals go into the single list
// heard, which lets a test check their order across both channels.
class InvestigationTest : public Engine::Testing::EngineTest {
protected:
    void TearDown() override {
        Stop();
        EngineTest::TearDown();
    }
    // Lets go of everything that points into the project before destroying it. Start calls this
    // first, when there may be no project yet, hence the null tests.
    void Stop() {
        if (rules) rules->notifications.Unsubscribe(Keys::EvtOnDetectiveStateChanged, this, &InvestigationTest::OnNotice);
        if (rules) rules->notifications.Unsubscribe(Keys::EvtOnInvestigationRecordStateChanged, this, &InvestigationTest::OnNotice);
        // Cleared by hand because rules is the last member and would otherwise be destroyed before
        // the connections that refer to its bus.
        connections.clear();
        rules.reset();
    }
    // Without a device the project starts with no known user; with one it starts from that archive
    // and lists the user. The list heard is not cleared here, so a test that counts what a load
    // publishes clears it first.
    void Start(const TK::Testing::InMemoryArchive* device = nullptr) {
        Stop();
        auto prepare = [this](RulesProject& r) { AddRecords(r); };
        rules = device ? std::make_unique<RulesProject>(prefs, device, std::vector<std::string>{kUser}, prepare)
                       : std::make_unique<RulesProject>(prefs, nullptr, std::vector<std::string>{}, prepare);
        for (std::int32_t key : {Keys::EvtOnDetectiveStateChanged, Keys::EvtOnInvestigationRecordStateChanged})
            rules->notifications.Subscribe(key, this, &InvestigationTest::OnNotice,
                                           TK::Notification::IReceiveNotification::CallbackOccurrence::CE_ALLOW_MULTIPLE);
        auto& bus = rules->Resolve<Engine::SignalBus>();
        connections.push_back(bus.Connect<Signals::OnLeadFinishedSignal>(
            [this](const Signals::OnLeadFinishedSignal& s) { heard.push_back("lead " + std::to_string(s.LeadConfig->Id)); }));
        connections.push_back(bus.Connect<Signals::OnInvestigationFinishedSignal>(
            [this](const Signals::OnInvestigationFinishedSignal&) { heard.push_back("finished"); }));
        connections.push_back(bus.Connect<Signals::OnBuyItemByCoinSignal>([this](const Signals::OnBuyItemByCoinSignal& s) {
            heard.push_back("buy " + s.ItemType + " " + s.ItemName + " " + std::to_string(static_cast<int>(s.Price)));
        }));
        // Comes after the subscriptions and connections above, so that changes published while the
        // saved data loads are heard too.
        rules->LoginOnGameScene(kUser);
    }
    void OnNotice(const TK::Notification::Notification& n) { heard.push_back(std::to_string(n.Key)); }

    template <class T>
    T* Add(RulesProject& r, std::int32_t id) {
        auto config = std::make_unique<T>();
        config->Id = id;
        // Taken before the move empties config; the caller fills in the remaining fields through
        // this pointer after the config has been handed over.
        T* raw = config.get();
        r.configs.AddConfig(std::move(config));
        return raw;
    }
    void AddRecords(RulesProject& r) {
        Testing::AddCurrencies(r.configs);
        auto* detective = Add<Cfg::DetectiveConfig>(r, kDetective);
        detective->Name = "老陈";
        detective->InvestigationFees = Testing::Price(r.configs.GetConfig<Cfg::CurrencyConfig>(Testing::kCoinId), fee);
        detective->InvestigationDuration = minutes;
        detective->MaxInvestigateTimesForTrueLead = maximum;
        detective->TrueLeadChance = trueChance;
        detective->FalseLeadChance = falseChance;
        auto* lead = Add<Cfg::LeadConfig>(r, kTrue);
        lead->IsTrueLead = true;
        // One default command is enough for a test to count how often finishing the lead executes
        // it.
        lead->CommandsAfterFinish.resize(1);
        // Must match the name of the dialogue tree added below, which is how the lead's report is
        // found.
        lead->Dialogue.Name = "report";
        Add<Cfg::LeadConfig>(r, kFalse)->IsTrueLead = false;
        // The lead's report: a line, a thought and a text clue.
        auto report = Engine::Dialogue::DialogueTreeLoader::LoadText(
            R"({"name": "report", "$type": "BrevantDialogueTree", "start": 1, "actors": [{"name": "老陈"}], "nodes": [
                {"id": 1, "$type": "SayNode", "actor": "老陈", "connections": [2], "statement": "查到了。"},
                {"id": 2, "$type": "ThinkNode", "connections": [3], "statement": "原来如此"},
                {"id": 3, "$type": "ActionTextClue", "actor": "老陈", "connections": [],
                 "TextClue": {"IsClue": true, "Id": 1004, "Text": "钥匙在花盆下。", "Indices": [{"Start": 0, "Length": 2}]}}]})",
            "report.json");
        // A failing ASSERT leaves only this function, not the test that called Start, so later
        // failures may merely follow from this one.
        ASSERT_TRUE(report) << report.GetError().Message();
        ASSERT_EQ(r.dialogueTrees.Add(report.Value()), "");
        // Each contact starts with both leads, the true one first. Later tests rely on that order
        // when they erase the first lead, pop the last one or compare equal pick times.
        for (std::int32_t id : {kA, kB, 102001003, 102001004}) {
            auto* contact = Add<Cfg::ContactConfig>(r, id);
            for (std::int32_t lead : {kTrue, kFalse})
                contact->Leads.emplace_back(r.configs.GetConfig<Cfg::LeadConfig>(lead));
        }
        const_cast<Cfg::ContactConfig*>(r.configs.GetConfig<Cfg::ContactConfig>(kB))->blockedScenario =
            Defined::ContactBlockedScenario::AppointDetective;
    }

    TK::GameBase::IItemUpdater& Items() { return rules->Resolve<TK::GameBase::IItemUpdater>(); }
    // Adds the detective on the first call, so most tests never own it explicitly. That first call
    // can publish and mark the item dirty, which is why tests clear those traces afterwards.
    ItemDetective* Detective() { return Items().GetOrAddItem<ItemDetective>(kDetective); }
    InvestigationRecordContainer& Records() { return rules->Resolve<InvestigationRecordContainer>(); }
    Timer::Timer& Timers() { return rules->Resolve<Timer::Timer>(); }
    bool Lit() { return rules->Resolve<RedDot::IRedDotNode>(kInvestigation).Get(kDetective, false); }
    void Own(std::vector<std::int32_t> ids) {
        for (std::int32_t id : ids) Items().AddItem(id, 1);
    }
    // The investigation's minutes pass on the game clock and the timer ticks.
    void Pass(int seconds) {
        // The clock has to move before the tick, since the tick is what notices that the time is
        // up. Advancing alone would roll nothing.
        rules->clock.Advance(Engine::TimeSpan::FromSeconds(seconds));
        Timers().Tick();
    }
    // Appoint, wait, roll; then read the result as the result dialog would.
    std::int32_t Investigate(std::int32_t contact = kA) {
        ItemDetective* detective = Detective();
        detective->BeginToInvestigate(contact);
        // One second beyond the duration: with minutes at 1 this passes 61 seconds.
        Pass(minutes * 60 + 1);
        const std::int32_t found = detective->InvestigationResultId();
        // Fetched while the investigation is still open. The pointer remains valid through the
        // state changes below, because records move between lists without being copied.
        InvestigationRecord* record = detective->Record();
        detective->SetDetectiveState(DetectiveState::Idle);
        if (record) record->SetRecordState(State::Finished);
        return found;
    }
    // Only for the three named states: any other value makes GetRecordsByState return null, which
    // is dereferenced here.
    std::size_t Count(State state) { return Records().GetRecordsByState(state)->size(); }
    // Copies the saved text out to the caller's device, because the project's own archive goes
    // away when the next Start destroys the project.
    void SaveTo(TK::Testing::InMemoryArchive& device) {
        rules->Request().Save([] {});
        device.SetText(kUser, rules->archive.Text(kUser));
    }

    int minutes = 1;
    int fee = 0;
    // With a maximum of 1 the first roll already finds an owned true lead, even though both
    // chances are 0. Tests that need a certain hit rely on these defaults.
    int maximum = 1;
    int trueChance = 0;
    int falseChance = 0;
    std::vector<std::string> heard;
    std::vector<Engine::SignalConnection> connections;
    Engine::Prefs prefs{Testing::UnwrittenPrefsFile()};
    std::unique_ptr<RulesProject> rules;
};

TEST_F(InvestigationTest, RollsFollowTheMaximumAndTheChances) {
    struct Case {
        const char* name;
        int maximum, trueChance, falseChance;
        std::vector<std::int32_t> owned;
        std::vector<std::int32_t> found;     // per roll
        std::vector<std::int32_t> attempts;  // after each roll
    };
    // The attempts column shows the counting: a true lead resets it to 0, a false lead or no lead
    // adds one. In the fourth case the maximum is 3 and the false chance 100, so rolls one and two
    // find the false lead with counts 1 and 2, and the third finds the true lead and returns to 0.
    // No lead is finished in this test, which is why the same one can be found again.
    const std::vector<Case> cases = {
        {"maximum 1", 1, 0, 0, {kTrue, kFalse}, {kTrue, kTrue}, {0, 0}},
        {"true chance 100", 9, 100, 0, {kTrue, kFalse}, {kTrue}, {0}},
        {"false leads only", 1, 100, 100, {kFalse}, {kFalse, kFalse, kFalse}, {1, 2, 3}},
        {"false, false, then true at the maximum", 3, 0, 100, {kTrue, kFalse}, {kFalse, kFalse, kTrue}, {1, 2, 0}},
        {"an empty pack", 1, 100, 100, {}, {0, 0}, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        maximum = c.maximum;
        trueChance = c.trueChance;
        falseChance = c.falseChance;
        // A fresh project for each case, after the settings are in place, so attempts and records
        // start from nothing.
        Start();
        Own(c.owned);
        Detective()->SetIsDirty(false);  // set by the first acquisition
        for (std::size_t i = 0; i < c.found.size(); ++i) {
            ItemDetective* detective = Detective();
            detective->BeginToInvestigate(kA);
            EXPECT_TRUE(detective->IsInvestigating());
            // The duration is 60 seconds: at 59 the record must still be open, and the 2 seconds
            // after that bring the total to 61.
            Pass(59);
            EXPECT_EQ(detective->Record()->RecordState, State::Investigating);
            Pass(2);
            EXPECT_EQ(detective->InvestigationResultId(), c.found[i]) << "roll " << i;
            EXPECT_EQ(detective->InvestigateAttempts(), c.attempts[i]) << "roll " << i;
            // The detective stays Investigating with its record committed until the result is read.
            EXPECT_TRUE(detective->IsInvestigating());
            EXPECT_EQ(detective->Record()->RecordState, State::Committed);
            // The dot and the dirty flag follow the result: a roll that finds nothing commits its
            // record but leaves both unset.
            EXPECT_EQ(Lit(), c.found[i] != 0);
            EXPECT_EQ(detective->IsDirty(), c.found[i] != 0);
            InvestigationRecord* record = detective->Record();
            detective->SetDetectiveState(DetectiveState::Idle);
            record->SetRecordState(State::Finished);
            EXPECT_FALSE(Lit());
        }
        // One finished record for each roll, including those that found nothing; three rolls leave
        // three records.
        EXPECT_EQ(Count(State::Finished), c.found.size());
    }
}

TEST_F(InvestigationTest, TheFalseDrawIsMadeEvenWhenItsChanceIsZero) {
    // A maximum of 9 keeps the first roll from being decided by the maximum, so it has to go
    // through the draws.
    maximum = 9;
    Start();
    Own({kTrue});
    Engine::Random::Global().SetSeed(3);
    // A copy taken right after seeding, so both generators stand at the same point. The copy makes
    // the two draws expected of a roll; if the roll made one fewer or one more, the next numbers
    // compared below would come from different positions.
    Engine::Random expected = Engine::Random::Global();
    expected.Range(0, 100);
    expected.Range(0, 100);
    Investigate();
    EXPECT_EQ(Engine::Random::Global().NextUInt32(), expected.NextUInt32());
}

TEST_F(InvestigationTest, RecordsMoveWithoutCopiesAndTheFinishedListOnlyGrows) {
    Start();
    Own({kTrue});
    ItemDetective* detective = Detective();
    // Drops what acquiring the detective published, leaving only the notices of the appointment.
    heard.clear();
    detective->BeginToInvestigate(kA);
    InvestigationRecord* record = detective->Record();
    ASSERT_NE(record, nullptr);
    // The detective's state change is heard first, then the new record.
    EXPECT_EQ(heard, (std::vector<std::string>{"20022", "20037"}));
    EXPECT_EQ(Count(State::Investigating), 1u);
    heard.clear();
    Pass(61);
    // The same address after the roll proves that the record was moved to the committed list, not
    // rebuilt there.
    EXPECT_EQ(detective->Record(), record);
    EXPECT_EQ(record->LeadId, kTrue);
    EXPECT_EQ(Records().GetRecord(kDetective, State::Committed), record);
    EXPECT_EQ(Count(State::Investigating), 0u);
    // No 20022 here: the roll changes the record, while the detective stays Investigating until
    // the result is read.
    EXPECT_EQ(heard, (std::vector<std::string>{"20037"}));
    // Reading the result: the lead's commands and signal, Idle (20022 once), the record Finished.
    heard.clear();
    rules->commandFactory.calls.clear();
    Items().GetItem<ItemLead>(kTrue)->FinishInvestigation();
    // The second call is deliberate: it may only warn, so the command count stays at 1 and the
    // lead signal is heard once.
    Items().GetItem<ItemLead>(kTrue)->FinishInvestigation();
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "重复完成已侦查过的线索:"));
    EXPECT_EQ(rules->commandFactory.Executions(), 1);
    detective->SetDetectiveState(DetectiveState::Idle);
    detective->SetDetectiveState(DetectiveState::Idle);
    record->SetRecordState(State::Finished);
    // The order matters: the signal "finished" comes before 20037, because SetRecordState fires
    // the signal first and publishes after the move.
    EXPECT_EQ(heard, (std::vector<std::string>{"lead 103001001", "20022", "finished", "20037"}));
    EXPECT_EQ(Records().GetRecord(kDetective, State::Finished), record);
    EXPECT_EQ(Count(State::Committed), 0u);
    // The lead investigated, the next roll has nothing to find; the old lead id stays until then.
    detective->BeginToInvestigate(kA);
    EXPECT_EQ(detective->InvestigationResultId(), kTrue);
    Pass(61);
    EXPECT_EQ(detective->InvestigationResultId(), 0);
    EXPECT_EQ(Count(State::Committed), 1u);
    EXPECT_EQ(Count(State::Finished), 1u);
    // A cast value outside the enumeration matches no case of the switch and reaches the warning
    // checked below.
    EXPECT_EQ(Records().GetRecordsByState(static_cast<State>(7)), nullptr);
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "[InvestigationRecordContainer]未找到该状态7对应的列表"));
}

TEST_F(InvestigationTest, AccelerationAndARemovedDetective) {
    minutes = 10;
    Start();
    Own({kTrue});
    ItemDetective* detective = Detective();
    detective->AccelerateInvestigation(5);  // not ticking: nothing
    detective->BeginToInvestigate(kA);
    // Takes 30 minutes off a 10 minute investigation. Running past the end does not roll by
    // itself: the record stays Investigating until the next tick, which Pass(1) delivers.
    detective->AccelerateInvestigation(30);
    EXPECT_EQ(detective->Record()->RecordState, State::Investigating);
    Pass(1);
    EXPECT_EQ(detective->InvestigationResultId(), kTrue);
    // A detective removed mid-investigation is never called by its timer again.
    InvestigationRecord* record = detective->Record();
    detective->SetDetectiveState(DetectiveState::Idle);
    record->SetRecordState(State::Finished);
    detective->BeginToInvestigate(kA);
    detective->RemoveMe();
    ASSERT_EQ(Items().GetItem(kDetective), nullptr);
    // One second past the full 600, when the timer would have fired for a detective still present.
    // A roll would have left a committed record.
    Pass(601);
    EXPECT_EQ(Count(State::Committed), 0u);
}

TEST_F(InvestigationTest, TheContactsOnOfferAndTheNewestLead) {
    Start();
    // A and 102001003 share the owned leads; B is blocked for detectives; 102001004 has no leads.
    Own({kA, kB, 102001003, 102001004, kTrue, kFalse});
    // The configs are handed out as const; the cast lets the test reshape one contact in this
    // project only, as the next Start builds new configs.
    auto* fourth = const_cast<Cfg::ContactConfig*>(rules->configs.GetConfig<Cfg::ContactConfig>(102001004));
    fourth->Leads.clear();
    auto& getter = rules->Resolve<IInvestigateContactGetter>();
    auto available = [&] {
        std::vector<ItemContact*> list;
        getter.GetAvailableContacts(list);
        std::vector<std::int32_t> ids;
        for (ItemContact* c : list) ids.push_back(c->ItemId());
        return ids;
    };
    EXPECT_EQ(available(), (std::vector<std::int32_t>{kA, 102001003}));
    Detective()->BeginToInvestigate(kA);
    // A contact under investigation is not offered again. Setting the detective to Idle is enough
    // to bring it back, without finishing the record.
    EXPECT_EQ(available(), (std::vector<std::int32_t>{102001003}));
    Detective()->SetDetectiveState(DetectiveState::Idle);
    EXPECT_EQ(available(), (std::vector<std::int32_t>{kA, 102001003}));
    Items().GetItem<ItemLead>(kTrue)->FinishInvestigation();
    Items().GetItem<ItemLead>(kFalse)->FinishInvestigation();
    // Both leads are now investigated, so the two contacts that share them have nothing left to
    // find.
    EXPECT_TRUE(available().empty());
    EXPECT_FALSE(getter.HasAvailableContacts());

    // The newest lead: the greatest pick time; on equal times the true lead, met first.
    Start();
    // The second Start destroyed the earlier project, so the getter and the lambda above must not
    // be used from here on.
    auto& leads = rules->Resolve<IContactLeadGetter>();
    const auto* a = rules->configs.GetConfig<Cfg::ContactConfig>(kA);
    EXPECT_EQ(leads.GetLatestLead(a), nullptr);
    Own({kFalse});
    rules->clock.Advance(Engine::TimeSpan::FromSeconds(5));
    Own({kTrue});
    EXPECT_EQ(leads.GetLatestLead(a)->ItemId(), kTrue);
    // One step later than the true lead's time, which makes the false lead the newest although it
    // was picked first.
    Items().GetItem<ItemLead>(kFalse)->SetPickedTimeStamp(Items().GetItem<ItemLead>(kTrue)->PickedTimeStamp() + 1);
    EXPECT_EQ(leads.GetLatestLead(a)->ItemId(), kFalse);
    Items().GetItem<ItemLead>(kFalse)->SetPickedTimeStamp(Items().GetItem<ItemLead>(kTrue)->PickedTimeStamp());
    EXPECT_EQ(leads.GetLatestLead(a)->ItemId(), kTrue);
}

TEST_F(InvestigationTest, LoadingResumesRollsOnceOrRepairsWhatIsMissing) {
    struct Case {
        const char* name;
        bool stopTimer;     // the archive keeps no timer for it
        bool dropRecord;    // nor any open record
        bool rollBefore;    // the roll ran before the save
        const char* state;  // a saved state replacing 1, or null
        int published;      // record changes heard during the load
    };
    // The last number follows from the repair: a roll at load commits the record and publishes
    // once, while a missing record is first created and then committed, which publishes twice. A
    // ticking timer or a record already committed publishes nothing.
    const std::vector<Case> cases = {
        {"timer ticking", false, false, false, nullptr, 0},
        {"no timer: rolls at load", true, false, false, nullptr, 1},
        {"committed: no second roll", true, false, true, nullptr, 0},
        {"no record: a new one, then the roll", true, true, false, nullptr, 2},
        {"a state of no value", false, false, false, "7", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        Own({kTrue});
        ItemDetective* detective = Detective();
        detective->BeginToInvestigate(kA);
        // Rolls while the timer still exists; stopping it first would leave no tick to commit the
        // record.
        if (c.rollBefore) Pass(61);
        if (c.stopTimer) Timers().Stop(kDetective);
        // The returned owner is dropped at once, which destroys the record. Only the investigating
        // list is searched, so this setting is not combined with rollBefore.
        if (c.dropRecord) Records().RemoveRecord(*Records().GetRecordsByState(State::Investigating), *detective->Record());
        TK::Testing::InMemoryArchive device;
        SaveTo(device);
        if (c.state) {
            std::string text = device.Text(kUser);
            const std::string from = "\"detectiveState\":1";
            const auto at = text.find(from);
            // Guards the replace below, which would throw on npos, and shows the archive text when
            // the pattern is not in it.
            ASSERT_NE(at, std::string::npos) << text;
            text.replace(at, from.size(), std::string("\"detectiveState\":") + c.state);
            device.SetText(kUser, text);
        }
        // From here the log and the notices belong to the load alone; leftovers of the first run
        // would spoil the counts.
        log_.Clear();
        heard.clear();
        Start(&device);
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "20037"), c.published);
        // Fetched again because the earlier pointer died with the first project.
        detective = Items().GetItem<ItemDetective>(kDetective);
        ASSERT_NE(detective, nullptr);
        if (c.state) {
            EXPECT_TRUE(log_.Contains(LogLevel::Warning, "loaded as Idle"));
            EXPECT_FALSE(detective->IsInvestigating());
            continue;
        }
        ASSERT_NE(detective->Record(), nullptr);
        EXPECT_EQ(log_.Contains(LogLevel::Error, "investigating without a record"), c.dropRecord);
        // Exactly one open record in either list, so a repair must not leave a second one beside
        // it.
        EXPECT_EQ(Count(State::Investigating) + Count(State::Committed), 1u);
        if (c.stopTimer) {
            EXPECT_EQ(detective->Record()->RecordState, State::Committed);
            EXPECT_EQ(detective->InvestigateAttempts(), 0);
        } else {
            EXPECT_EQ(detective->Record()->RecordState, State::Investigating);
            Pass(61);
            EXPECT_EQ(detective->Record()->RecordState, State::Committed);
        }
        EXPECT_EQ(detective->InvestigationResultId(), kTrue);
        EXPECT_TRUE(Lit());
    }
}

// The screens' calling order: the appoint dialog pays and starts on a contact it offers, a
// progress row pays and shortens, the result chat plays the report and its confirm reads a
// fresh result once, the no-lead result refunds a share of the fee and frees the detective.
TEST_F(InvestigationTest, TheScreensPayAppointAccelerateAndCloseTheResults) {
    minutes = 10;
    fee = 15;
    Start();
    auto* third = const_cast<Cfg::ContactConfig*>(rules->configs.GetConfig<Cfg::ContactConfig>(102001003));
    // Erases the true lead, which AddRecords put first.
    third->Leads.erase(third->Leads.begin());  // only the false lead
    auto* a = const_cast<Cfg::ContactConfig*>(rules->configs.GetConfig<Cfg::ContactConfig>(kA));
    a->Leads.pop_back();  // only the true lead
    Own({kDetective, kA, kB, 102001003, kTrue});
    // Five seconds between the picks make the false lead the newer one. The contact that keeps
    // only that lead is therefore listed before A, although A was acquired first.
    rules->clock.Advance(Engine::TimeSpan::FromSeconds(5));
    Own({kFalse});
    auto coins = [&] { return Items().ItemCount(Testing::kCoinId); };
    auto state = [&] { return Detective()->DetectiveState(); };
    Testing::AppointDetectiveDouble appoint(rules->container, kDetective);
    // B is blocked; the newest latest lead first.
    EXPECT_EQ(appoint.Contacts(), (std::vector<std::int32_t>{102001003, kA}));
    heard.clear();
    EXPECT_FALSE(appoint.Appoint(0));
    EXPECT_FALSE(appoint.Appoint(kB));
    // Gets further than the two calls before it: the contact is accepted and the fee of 15 is what
    // fails, as the third log entry shows.
    EXPECT_FALSE(appoint.Appoint(kA));  // no coins
    EXPECT_EQ(appoint.log, (std::vector<std::string>{"未选择目标", "未选择目标", "fee refused"}));
    EXPECT_EQ(state(), DetectiveState::Idle);
    EXPECT_TRUE(heard.empty());

    Items().AddItem(Testing::kCoinId, 20);
    ASSERT_TRUE(appoint.Appoint(kA));
    // 20 coins less the fee of 15.
    EXPECT_EQ(coins(), 5);
    EXPECT_EQ(state(), DetectiveState::Investigating);
    // Payment comes first, then the detective's state, then the record; a refused payment thus
    // leaves nothing to undo.
    EXPECT_EQ(heard, (std::vector<std::string>{"buy AppointDetective 老陈 15", "20022", "20037"}));
    EXPECT_EQ(appoint.Contacts(), (std::vector<std::int32_t>{102001003}));

    Testing::InvestigationProgressDouble row(rules->container,
                                             Testing::Price(rules->configs.GetConfig<Cfg::CurrencyConfig>(Testing::kCoinId), 5), 10);
    // Pays the last 5 coins and takes off 10 minutes, the whole duration, so the single second
    // passed below is enough for the roll.
    ASSERT_TRUE(row.Accelerate(kDetective));
    EXPECT_EQ(coins(), 0);
    EXPECT_FALSE(row.Accelerate(kDetective));  // nothing left to pay with
    EXPECT_EQ(row.log, (std::vector<std::string>{"侦查时间加快10分钟！", "price refused"}));
    Pass(1);
    ASSERT_EQ(Detective()->InvestigationResultId(), kTrue);

    // The fresh result: loading, the report, then the confirm reads it.
    Testing::InvestigationResultDouble result(rules->container);
    // Nothing is open yet, so there is no result to confirm.
    EXPECT_FALSE(result.Confirm());
    heard.clear();
    ASSERT_TRUE(result.Open(kDetective));
    EXPECT_TRUE(result.ReportEnded());
    EXPECT_EQ(result.Report(), (std::vector<std::string>{"Say #1 老陈: 查到了。", "Think #2 -: 原来如此",
                                                         "TextClue #3 钥匙在花盆下。 clue=1004"}));
    ASSERT_TRUE(result.Confirm());
    EXPECT_EQ(heard, (std::vector<std::string>{"lead 103001001", "20022", "finished", "20037"}));
    EXPECT_EQ(Items().GetItem<ItemLead>(kTrue)->LeadType(), Defined::LeadType::Investigated);
    EXPECT_EQ(state(), DetectiveState::Idle);
    EXPECT_FALSE(Lit());
    // The review: no loading, the confirm only closes.
    heard.clear();
    // The detective is Idle but keeps its last result id, so the same report opens again. This
    // time the confirm must not finish the lead or the record a second time.
    ASSERT_TRUE(result.Open(kDetective));
    ASSERT_TRUE(result.Confirm());
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(result.log, (std::vector<std::string>{"数据加载中...", "report report", "report ended",
                                                    "finished 103001001", "hidden", "report report",
                                                    "report ended", "hidden"}));
    EXPECT_EQ(Count(State::Finished), 1u);

    // Nothing found: the no-lead result refunds half the fee, rounded down.
    Items().AddItem(Testing::kCoinId, 15);
    // This contact lists only the false lead and the false chance is 0, so the roll comes back
    // empty.
    ASSERT_TRUE(appoint.Appoint(102001003));
    Pass(601);
    ASSERT_EQ(Detective()->InvestigationResultId(), 0);
    EXPECT_FALSE(result.Open(kDetective));  // no lead to report
    Testing::NoLeadResultDouble noLead(rules->container);
    ASSERT_TRUE(noLead.Confirm(kDetective));
    // The fee used up all 15 coins, and half of it, 7.5, is rounded down to 7.
    EXPECT_EQ(coins(), 7);
    EXPECT_EQ(state(), DetectiveState::Idle);
    EXPECT_EQ(Count(State::Committed), 0u);
    EXPECT_EQ(Count(State::Finished), 2u);
    EXPECT_EQ(noLead.log, (std::vector<std::string>{"hidden", "获得金币x7"}));
    // The shares test the rounding: half of 1 coin gives 0, a full share gives everything back,
    // and 0.3 of 10 must give 3, not 2 through float error.
    for (const auto& [share, paid, refund] :
         std::vector<std::tuple<float, int, int>>{{0.5f, 1, 0}, {0.5f, 15, 7}, {1.0f, 15, 15}, {0.3f, 10, 3}})
        EXPECT_EQ(Testing::NoLeadResultDouble(rules->container, share).RefundOf(paid), refund) << share << " " << paid;
}

}  // namespace
}  // namespace Brevant::BusinessLogic::Detective
