// The checkers of story progress (item counts, schedule and memory states, battery-smith
// speed-ups, leads and timeline posts) over the rules' project container with the real
// schedule, currency, battery-smith, lead and post items.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/PhoneConfigs.h"
#include "definitions/configs/ScheduleConfigs.h"
#include "framework/items/ItemSignals.h"
#include "definitions/configs/InvestigationConfigs.h"
#include "definitions/configs/TimelineConfigs.h"
#include "logic/batterysmith/BatterySmith.h"
#include "logic/batterysmith/BatterySmithSignals.h"
#include "logic/contact/ItemContact.h"
#include "logic/condition/TkConditionCheckerFactory.h"
#include "logic/detective/ItemDetective.h"
#include "logic/keyvalue/ValueContracts.h"
#include "logic/memory/ItemMemory.h"
#include "logic/schedule/IScheduleItem.h"
#include "logic/signals/InvestigationSignals.h"
#include "logic/signals/MessengerSignals.h"
#include "logic/signals/ScheduleSignals.h"
#include "logic/testing/CheckerCases.h"
#include "logic/testing/EconomyRecords.h"
#include "logic/testing/RulesProject.h"
#include "logic/timeline/ItemTimeline.h"
#include "platform/dialogue/DialogueTreeLoader.h"
#include "platform/core/testing/LogCapture.h"

namespace Brevant::Business::Condition {
namespace {

using namespace Defined::Condition;
using Defined::ContactPropertyType;
using Defined::ScheduleState;
using Engine::LogLevel;
using TK::Defined::NumericRelation;
namespace Testing = BusinessLogic::Testing;
namespace Signals = BusinessLogic::Signals;

constexpr const char* kUser = "checker";
// Granting this app record's id yields the BatterySmith item that SpeedUp works on.
constexpr std::int32_t kApp = 101001018;
constexpr std::int32_t kContact = 102001001;
constexpr std::int32_t kOtherContact = 102001002;
constexpr std::int32_t kMemory = 114001001;
constexpr std::int32_t kOtherMemory = 114001002;
constexpr std::int32_t kSchedule = 109001001;
constexpr std::int32_t kOtherSchedule = 109001002;
constexpr std::int32_t kLead = 103001001;
constexpr std::int32_t kOtherLead = 103001002;
constexpr std::int32_t kPlayer = 102003001;
// A post without replies or clues; one whose replies end with the player's answer; one with
// such replies and a clue.
constexpr std::int32_t kPost = 104001001;
constexpr std::int32_t kRepliedPost = 104001002;
constexpr std::int32_t kCluePost = 104001003;
// Serves as the Id of the post's clue and as the key FindClue sets, so the two must stay equal. It
// needs 64 bits, unlike the record ids.
constexpr std::int64_t kClue = 637900000000000001;

// A reply tree holding only the player's choice `choice`: the post's replies end when the
// player answers.
std::shared_ptr<Engine::Dialogue::DialogueTree> ChoiceTree(const std::string& name, std::int32_t choice) {
    // The pieces join into one JSON text. For kRepliedPost the name is replies_104001002 and
    // ReplyConfig is 104002002. Node 1 is both the start and the only node, and its empty
    // connections list leaves nothing to follow the answer.
    auto loaded = Engine::Dialogue::DialogueTreeLoader::LoadText(
        R"({"name": ")" + name + R"(", "$type": "BrevantDialogueTree", "start": 1, "nodes": [{"id": 1, "$type": )"
        R"("TimelineReply", "ReplyConfig": )" + std::to_string(choice) + R"(, "connections": []}]})",
        name + ".json");
    // EXPECT rather than ASSERT, because the function returns a value and ASSERT macros need a
    // void return. The error message is only built on failure, so a loaded tree is never asked for
    // its error.
    EXPECT_TRUE(loaded) << loaded.GetError().Message();
    // A tree that failed to load comes back as null after the failure is recorded.
    return loaded ? loaded.Value() : nullptr;
}

// The post `id`, its reply tree answered by a choice of the same serial, optionally a clue.
void AddPost(Testing::RulesProject& r, std::int32_t id, bool replies, bool clue) {
    auto* post = Testing::AddRecord<Config::TimelineConfig>(r.configs, id);
    // The contact record is looked up at once, so kContact must already be in the configs.
    post->Publisher.SetTarget(r.configs.GetConfig<Config::ContactConfig>(kContact));
    if (replies) {
        // The last three digits carry over: 104001003 % 1000 is 3, giving choice 104002003. Answer
        // repeats this sum to find the record again, so both must change together, and two posts
        // may not share their last three digits.
        const std::int32_t choiceId = 104002000 + id % 1000;
        auto* choice = Testing::AddRecord<Config::ReplyChoiceConfig>(r.configs, choiceId);
        choice->Options = {"好", "不好"};
        choice->Sender.SetTarget(r.configs.GetBaseConfig(kPlayer));
        // The post refers to its tree by name, so the same string must go to ChoiceTree below.
        post->ReplyTree.Name = "replies_" + std::to_string(id);
        EXPECT_EQ(r.dialogueTrees.Add(ChoiceTree(post->ReplyTree.Name, choiceId)), "");
    }
    if (clue) {
        auto text = std::make_unique<Config::TextClue>();
        text->IsClue = true;
        text->Id = kClue;
        // The post takes ownership of the clue, so Id and IsClue are set before the move.
        post->Clues.push_back(std::move(text));
    }
}

// One fresh game per case.
struct World {
    // Declared before run, so it is built first and destroyed last, outliving the project that was
    // given it.
    Engine::Prefs prefs{Testing::UnwrittenPrefsFile()};
    std::unique_ptr<Testing::RulesProject> run;
    World() {
        // The setup function works on its argument r: run is still empty until make_unique has
        // returned.
        run = std::make_unique<Testing::RulesProject>(prefs, nullptr, std::vector<std::string>{},
                                                      [](Testing::RulesProject& r) {
                                                          Testing::AddCurrencies(r.configs);
                                                          Testing::AddRecord<Config::AppConfig>(r.configs, kApp);
                                                          for (std::int32_t id : {kContact, kOtherContact})
                                                              Testing::AddRecord<Config::ContactConfig>(r.configs, id);
                                                          for (std::int32_t id : {kMemory, kOtherMemory})
                                                              Testing::AddRecord<Config::MemoryConfig>(r.configs, id);
                                                          for (std::int32_t id : {kSchedule, kOtherSchedule}) {
                                                              auto* s = Testing::AddRecord<Config::ScheduleConfig>(r.configs, id);
                                                              s->ScheduleType = Defined::ScheduleType::Normal;
                                                              s->Hp.Num = 1;
                                                          }
                                                          for (std::int32_t id : {kLead, kOtherLead})
                                                              Testing::AddRecord<Config::LeadConfig>(r.configs, id);
                                                          Testing::AddRecord<Config::PlayerConfig>(r.configs, kPlayer);
                                                          std::int32_t propertyId = 102002001;
                                                          // The four properties take the consecutive ids
                                                          // 102002001 to 102002004, in the order listed.
                                                          for (auto type : {ContactPropertyType::Confidence, ContactPropertyType::Tolerance,
                                                                            ContactPropertyType::InteractionPoint, ContactPropertyType::FavorToQNT}) {
                                                              auto* p = Testing::AddRecord<Config::ContactPropertyConfig>(r.configs, propertyId++);
                                                              p->PropertyType = type;
                                                              // The bounds leave room for what the cases do: their
                                                              // summed changes to one property of one contact run
                                                              // from -10 to 60, so no case depends on clamping.
                                                              p->PropertyValueFloor = -100;
                                                              p->PropertyValueCeiling = 100;
                                                          }
                                                          // Posts come after the contacts and the player,
                                                          // because AddPost looks those records up while it
                                                          // fills in the publisher and the sender.
                                                          AddPost(r, kPost, false, false);
                                                          AddPost(r, kRepliedPost, true, false);
                                                          AddPost(r, kCluePost, true, true);
                                                      });
        // The login is done before the signal is fired, with the same user name, and both are
        // finished before a case grants its first item.
        run->LoginOnGameScene(kUser);
        Bus().Fire(Tovarek::Signal::OnUserLoginSignal{kUser});
    }
    Engine::SignalBus& Bus() { return run->Resolve<Engine::SignalBus>(); }
    TkConditionCheckerFactory& Factory() { return run->Resolve<TkConditionCheckerFactory>(); }
    TK::GameBase::IItemGetter& Items() { return run->Resolve<TK::GameBase::IItemGetter>(); }
    const TK::GameBase::BaseConfig* ConfigOf(std::int32_t id) { return run->configs.GetBaseConfig(id); }
    // Goes through the project's request instead of firing signals by hand, so cases waiting for a
    // pick or a count change depend on what a real acquisition reports.
    void Grant(std::int32_t id, std::int32_t count = 1) { run->Request().AcquireItem(id, count); }
    // The item is used without a null check, so the schedule must have been granted first.
    void Finish(std::int32_t schedule) { Items().GetItem<BusinessLogic::Schedule::IScheduleItem>(schedule)->Finish(); }
    // The memory must be owned. A case that only needs some memory check therefore grants
    // kOtherMemory beforehand and checks that one.
    void Check(std::int32_t memory) { Items().GetItem<BusinessLogic::Memory::ItemMemory>(memory)->OnChecked(); }
    // The player reads the lead's result, then the investigation is finished.
    void FinishLead(std::int32_t lead) {
        // The lead changes state before the signal goes out. The signal carries no lead, so a
        // checker rereads its own target on it; fired first, it would make the checker read the
        // old state and miss the change.
        Items().GetItem<BusinessLogic::Detective::ItemLead>(lead)->FinishInvestigation();
        Bus().Fire(Signals::OnInvestigationFinishedSignal{});
    }
    BusinessLogic::VornChat::Timeline::ItemTimeline* Post(std::int32_t id) {
        // Answer and Like use the result directly, so the post has to be granted before either is
        // called.
        return Items().GetItem<BusinessLogic::VornChat::Timeline::ItemTimeline>(id);
    }
    void Answer(std::int32_t post) {
        // Works only for posts added with replies: kPost has no choice record, so there would be
        // nothing to look up for it.
        Post(post)->PlayerSendReply(run->configs.GetConfig<Config::ReplyChoiceConfig>(104002000 + post % 1000), 0);
    }
    // Touches only the stored clue flag and no post, so a case can call it before or after Answer
    // to try both orders.
    void FindClue() { run->Resolve<BusinessLogic::Storage::IKeyValueMap<std::int64_t, bool>>().Set(kClue, true); }
    void Like(std::int32_t post, bool like = true) { Post(post)->TogglePlayerLike(like); }
    void Raise(std::int32_t contact, ContactPropertyType type, std::int32_t delta) {
        // The change is relative and may be negative: -4 followed by -1 lowers the property by 5
        // in total.
        Items().GetItem<BusinessLogic::VornChat::Contact::ItemContact>(contact)->UpdateProperty(type, delta);
    }
    void SpeedUp() {
        // Works through the owned item, so kApp must be granted. Firing the speed-up signal alone
        // is a different step, used by the case where the battery-smith is not owned.
        auto* smith = Items().GetItem<BusinessLogic::BatterySmith>(kApp);
        smith->Claim();
        smith->SpeedUp();
    }
    // Every subscription these checkers (and their waiting step) can hold.
    std::size_t Subscriptions() {
        // The counts cover the whole bus, including subscribers of the project itself, so the sum
        // means something only against a baseline taken in the same world before the checker runs.
        // A checker listening to a further signal needs its type added here, or a leftover
        // subscription goes unnoticed.
        return Bus().SubscriberCount<Tovarek::Signal::OnItemPickedSignal>() +
               Bus().SubscriberCount<Tovarek::Signal::OnItemNumChangedSignal>() +
               Bus().SubscriberCount<Signals::OnScheduleStateChangedSignal>() +
               Bus().SubscriberCount<Signals::OnMemoryCheckedSignal>() +
               Bus().SubscriberCount<Signals::OnContactPropertyUpdatedSignal>() +
               Bus().SubscriberCount<BusinessLogic::OnBatterySmithSpeedUpSignal>() +
               Bus().SubscriberCount<Signals::OnInvestigationFinishedSignal>() +
               Bus().SubscriberCount<Signals::OnTimelineFinishedSignal>() +
               Bus().SubscriberCount<Signals::OnTimelineLikeToggledSignal>();
    }
};

using Case = CheckerCase<World>;

void RunCases(const std::vector<Case>& cases) {
    // The function builds a new world on each call, so grants and latched checkers need not leak
    // from one case into the next. As the cases below are written, their fields are a label, the
    // record maker, the steps before the checker runs, whether it is met by then, steps that must
    // leave it unmet, and steps that then meet it.
    RunCheckerCases<World>(cases, [] { return std::make_unique<World>(); });
}

// Makes count conditions for records with and without a target. The result is a function rather
// than a record, because the target has to be looked up in the configs of the world the case runs
// in.
template <class R>
std::function<std::unique_ptr<TkCondition>(World&)> Counting(std::int32_t target, NumericRelation relation,
                                                             std::int32_t num) {
    // Captures by value, since the returned function is called after the arguments of this call
    // are gone.
    return [=](World& w) {
        auto r = std::make_unique<R>();
        // Decided at compile time: records such as TkConditionInvestigationCount have no Target,
        // and for them the branch is dropped instead of failing to compile.
        if constexpr (requires { r->Target; }) {
            // Zero leaves the target unset. The test of records naming nothing uses this to get an
            // item count without a target.
            if (target) r->Target.SetTarget(w.ConfigOf(target));
        }
        r->Relation = relation;
        r->Num = num;
        return r;
    };
}

std::function<std::unique_ptr<TkCondition>(World&)> ScheduleIn(std::int32_t target, ScheduleState state) {
    return [=](World& w) {
        auto r = std::make_unique<TkConditionSchedule>();
        // The record points into this world's configs, so it must not be used with another world
        // or after this one is gone.
        r->Target.SetTarget(w.ConfigOf(target));
        r->State = state;
        return r;
    };
}

std::function<std::unique_ptr<TkCondition>(World&)> MemoryIn(std::int32_t target, Defined::MemoryState state) {
    return [=](World& w) {
        auto r = std::make_unique<TkConditionMemory>();
        r->Target.SetTarget(w.ConfigOf(target));
        r->State = state;
        return r;
    };
}

// Takes no target: the record is filled with a relation and a number only.
std::function<std::unique_ptr<TkCondition>(World&)> SpeedUps(NumericRelation relation, std::int32_t num) {
    return [=](World&) {
        auto r = std::make_unique<TkConditionBatterySmithSpeedUpCount>();
        r->Relation = relation;
        r->Num = num;
        return r;
    };
}

using R = NumericRelation;
using Testing::kCoinId;
using Testing::kHpId;

TEST(StoryStateCheckerTest, ItemCountReadsOnlyItsOwnItem) {
    // An item never owned counts as 0, so "at most 0" is met already in Run. In "three" the count
    // is 1, stays 1 while the other item changes, and reaches 3 with the grant of 2; Equal would
    // not hold for 2 or 4.
    RunCases({
        {"owned, at least 1", Counting<TkConditionItemCount>(kCoinId, R::GreaterThanOrEqual, 1),
         [](World& w) { w.Grant(kCoinId); }, true, {}, {}},
        {"never owned, at most 0", Counting<TkConditionItemCount>(kCoinId, R::LessThanOrEqual, 0), {}, true, {}, {}},
        {"three", Counting<TkConditionItemCount>(kCoinId, R::Equal, 3), [](World& w) { w.Grant(kCoinId); }, false,
         [](World& w) { w.Grant(kHpId, 2); },  // another item's change
         [](World& w) { w.Grant(kCoinId, 2); }},
    });
}

std::function<std::unique_ptr<TkCondition>(World&)> Unlocked(std::int32_t target) {
    return [=](World& w) {
        auto r = std::make_unique<TkConditionItemUnlocked>();
        r->Target.SetTarget(w.ConfigOf(target));
        return r;
    };
}

// A pack of the given sub-conditions (made in the same world).
std::function<std::unique_ptr<TkCondition>(World&)> Pack(
    TK::GameBase::LogicalRelation relation, std::vector<std::function<std::unique_ptr<TkCondition>(World&)>> subs) {
    return [=](World& w) {
        auto r = std::make_unique<TkConditionPack>();
        r->Relation = relation;
        // Building the parts from the same w keeps their targets and the checked items in one
        // project. The order of subs is kept.
        for (const auto& sub : subs) r->Conditions.push_back(sub(w));
        return r;
    };
}

// From here on R as a template parameter is the record type and hides the NumericRelation alias R
// inside the template.
template <class R>
std::function<std::unique_ptr<TkCondition>(World&)> Plain() {
    return [](World&) { return std::make_unique<R>(); };
}

TEST(StoryStateCheckerTest, PicksPacksAndTheConstantConditions) {
    using L = TK::GameBase::LogicalRelation;
    // In "and" the memory meets the first part while one coin is still short of 2; the second coin
    // completes the pack without another pick. In "or" a contact's pick is a real pick, but of
    // neither target. The empty pack is expected to stay unmet, although a plain "all of none"
    // would be true.
    RunCases({
        {"owned", Unlocked(kMemory), [](World& w) { w.Grant(kMemory); }, true, {}, {}},
        {"picked later", Unlocked(kMemory), {}, false, [](World& w) { w.Grant(kOtherMemory); },
         [](World& w) { w.Grant(kMemory); }},
        // Sub-conditions latch: the pick and the count are met one after the other.
        {"and", Pack(L::And, {Unlocked(kMemory), Counting<TkConditionItemCount>(kCoinId, R::GreaterThanOrEqual, 2)}),
         {}, false,
         [](World& w) {
             w.Grant(kMemory);
             w.Grant(kCoinId);
         },
         [](World& w) { w.Grant(kCoinId); }},
        {"or, one owned", Pack(L::Or, {Unlocked(kMemory), Unlocked(kOtherMemory)}),
         [](World& w) { w.Grant(kOtherMemory); }, true, {}, {}},
        {"or", Pack(L::Or, {Unlocked(kMemory), Unlocked(kOtherMemory)}), {}, false,
         [](World& w) { w.Grant(kContact); }, [](World& w) { w.Grant(kOtherMemory); }},
        {"an empty pack", Pack(L::And, {}), {}, false, [](World& w) { w.Grant(kMemory); }, {}},
        {"always met", Plain<TkConditionAlwaysMet>(), {}, true, {}, {}},
        {"never met", Plain<TkConditionUnmet>(), {}, false,
         [](World& w) {
             w.Grant(kMemory);
             w.Grant(kCoinId, 3);
         },
         {}},
    });
}

TEST(StoryStateCheckerTest, ScheduleWaitsForThePickThenFollowsItsState) {
    // In "finished" the target is owned and Ongoing when the other schedule finishes. That change
    // triggers a recheck, but the checker reads its own target and stays unmet until kSchedule
    // itself finishes.
    RunCases({
        {"owned and ongoing", ScheduleIn(kSchedule, ScheduleState::Ongoing), [](World& w) { w.Grant(kSchedule); },
         true, {}, {}},
        // The pick puts it in the asked state: met right after the pick.
        {"picked later, ongoing", ScheduleIn(kSchedule, ScheduleState::Ongoing), {}, false,
         [](World& w) { w.Grant(kOtherSchedule); }, [](World& w) { w.Grant(kSchedule); }},
        {"finished", ScheduleIn(kSchedule, ScheduleState::Finished), {}, false,
         [](World& w) {
             w.Grant(kSchedule);
             w.Grant(kOtherSchedule);
             w.Finish(kOtherSchedule);
         },
         [](World& w) { w.Finish(kSchedule); }},
    });
}

TEST(StoryStateCheckerTest, MemoryIsReadAtEveryMemoryCheck) {
    using Defined::MemoryState;
    // In "picked later" the target is already Unchecked after its grant, yet nothing has read it.
    // Checking kOtherMemory, granted up front for this purpose, sends the signal on which the
    // checker rereads kMemory.
    RunCases({
        {"owned, unchecked", MemoryIn(kMemory, MemoryState::Unchecked), [](World& w) { w.Grant(kMemory); }, true, {}, {}},
        // Picked later: the pick is no re-check; the next check of any memory is.
        {"picked later, unchecked", MemoryIn(kMemory, MemoryState::Unchecked), [](World& w) { w.Grant(kOtherMemory); },
         false, [](World& w) { w.Grant(kMemory); }, [](World& w) { w.Check(kOtherMemory); }},
        {"checked", MemoryIn(kMemory, MemoryState::Checked), [](World& w) { w.Grant(kMemory); }, false,
         [](World& w) { w.Grant(kOtherMemory); }, [](World& w) { w.Check(kMemory); }},
    });
}

TEST(StoryStateCheckerTest, SpeedUpsAreReadOnlyOnceTheBatterySmithIsOwned) {
    // "At least 0" holds for any count, so in the second case only the missing item can keep the
    // condition unmet, even when a speed-up signal arrives. This differs from item counts, where a
    // missing item reads as 0 and can meet the condition.
    RunCases({
        {"owned, at least 0", SpeedUps(R::GreaterThanOrEqual, 0), [](World& w) { w.Grant(kApp); }, true, {}, {}},
        {"not owned, at least 0", SpeedUps(R::GreaterThanOrEqual, 0), {}, false,
         [](World& w) { w.Bus().Fire(BusinessLogic::OnBatterySmithSpeedUpSignal{60}); },
         [](World& w) { w.Grant(kApp); }},
        {"one speed-up", SpeedUps(R::GreaterThanOrEqual, 1), [](World& w) { w.Grant(kApp); }, false,
         [](World& w) { w.Grant(kContact); }, [](World& w) { w.SpeedUp(); }},
    });
}

// Serves records that pair a Target with a State; the state's type is deduced from the argument,
// so the caller names only the record.
template <class R, class State>
std::function<std::unique_ptr<TkCondition>(World&)> InState(std::int32_t target, State state) {
    return [=](World& w) {
        auto r = std::make_unique<R>();
        r->Target.SetTarget(w.ConfigOf(target));
        r->State = state;
        return r;
    };
}

TEST(StoryStateCheckerTest, LeadsAreReadAtEveryFinishedInvestigation) {
    using Defined::LeadType;
    // In "investigated" finishing kOtherLead sends the same signal as finishing kLead, but the
    // target is then still not Investigated, so the recheck leaves the condition unmet.
    RunCases({
        {"owned, unlocked", InState<TkConditionInvestigation>(kLead, LeadType::Unlocked),
         [](World& w) { w.Grant(kLead); }, true, {}, {}},
        // Picked later: the pick is no re-check; the next finish of any investigation is.
        {"picked later, unlocked", InState<TkConditionInvestigation>(kLead, LeadType::Unlocked), {}, false,
         [](World& w) { w.Grant(kLead); }, [](World& w) { w.Bus().Fire(Signals::OnInvestigationFinishedSignal{}); }},
        {"investigated", InState<TkConditionInvestigation>(kLead, LeadType::Investigated),
         [](World& w) {
             w.Grant(kLead);
             w.Grant(kOtherLead);
         },
         false, [](World& w) { w.FinishLead(kOtherLead); }, [](World& w) { w.FinishLead(kLead); }},
    });
}

TEST(StoryStateCheckerTest, InvestigatedLeadsAreCountedAtEveryCheck) {
    // The 0 passed as target is ignored, as this record has no Target. In "two" both leads are
    // owned from the start, so ownership alone does not count: the first finish gives 1, below 2,
    // and the second gives 2.
    RunCases({
        {"at least 0, no lead", Counting<TkConditionInvestigationCount>(0, R::GreaterThanOrEqual, 0), {}, true, {},
         {}},
        {"two", Counting<TkConditionInvestigationCount>(0, R::GreaterThanOrEqual, 2),
         [](World& w) {
             w.Grant(kLead);
             w.Grant(kOtherLead);
         },
         false, [](World& w) { w.FinishLead(kLead); }, [](World& w) { w.FinishLead(kOtherLead); }},
    });
}

TEST(StoryStateCheckerTest, APostIsFinishedWhenItsRepliesEndAndItsCluesAreFound) {
    // The outer lambda fixes the post and the inner one copies it, so the maker stays valid after
    // finished has returned.
    auto finished = [](std::int32_t post) {
        return [=](World& w) {
            auto r = std::make_unique<TkConditionTimelineFinished>();
            r->Target.SetTarget(w.ConfigOf(post));
            return r;
        };
    };
    // kCluePost runs through both orders, clue then answer and answer then clue. Whichever comes
    // first must leave the condition unmet, so neither half may count as the whole.
    RunCases({
        {"no replies, no clues", finished(kPost), [](World& w) { w.Grant(kPost); }, true, {}, {}},
        {"picked later", finished(kPost), {}, false, {}, [](World& w) { w.Grant(kPost); }},
        // No clue pack: finished with its replies; another post finishing re-checks.
        {"replies end", finished(kRepliedPost), [](World& w) { w.Grant(kRepliedPost); }, false,
         [](World& w) { w.Grant(kPost); }, [](World& w) { w.Answer(kRepliedPost); }},
        // Its clue found first reports it finished, but its replies have not ended.
        {"clues found first", finished(kCluePost), [](World& w) { w.Grant(kCluePost); }, false,
         [](World& w) { w.FindClue(); }, [](World& w) { w.Answer(kCluePost); }},
        {"replies end first", finished(kCluePost), [](World& w) { w.Grant(kCluePost); }, false,
         [](World& w) { w.Answer(kCluePost); }, [](World& w) { w.FindClue(); }},
    });
}

TEST(StoryStateCheckerTest, FinishedAndLikedPostsAreCountedAtEveryCheck) {
    // In the first case kPost counts as finished once granted, which gives 1. The clue of
    // kCluePost and the like on kPost do not raise that, and the answer makes it 2. In the last
    // case the liked count goes from 1 to 0, back to 1, and then to 2; counting like signals
    // instead of liked posts would reach 2 too early.
    RunCases({
        {"finished, at least 2", Counting<TkConditionTimelineFinishedCount>(0, R::GreaterThanOrEqual, 2),
         [](World& w) {
             w.Grant(kPost);
             w.Grant(kCluePost);
         },
         false,
         [](World& w) {
             w.FindClue();
             w.Like(kPost);
         },
         [](World& w) { w.Answer(kCluePost); }},
        {"liked, none, at most 0", Counting<TkConditionTimelineLikedCount>(0, R::LessThanOrEqual, 0), {}, true, {},
         {}},
        // Unliking and liking again re-checks at one liked post each time.
        {"liked, at least 2", Counting<TkConditionTimelineLikedCount>(0, R::GreaterThanOrEqual, 2),
         [](World& w) {
             w.Grant(kPost);
             w.Grant(kRepliedPost);
             w.Like(kPost);
         },
         false,
         [](World& w) {
             w.Like(kPost, false);
             w.Like(kPost);
             w.Grant(kCluePost);
         },
         [](World& w) { w.Like(kRepliedPost); }},
    });
}

// The property type is a separate argument, not implied by the record class, so a case can set a
// favour record to read confidence. R hides the relation alias here, hence the full
// NumericRelation.
template <class R>
std::function<std::unique_ptr<TkCondition>(World&)> Property(std::int32_t target, ContactPropertyType type,
                                                             NumericRelation relation, std::int32_t num) {
    return [=](World& w) {
        auto r = std::make_unique<R>();
        r->Target.SetTarget(w.ConfigOf(target));
        r->PropertyType = type;
        r->Relation = relation;
        r->Num = num;
        return r;
    };
}

// The four property records share one checker, which reads the record's own property type;
// an update of any contact's property re-checks.
TEST(StoryStateCheckerTest, ContactPropertiesAreReadAtEveryPropertyUpdate) {
    using P = ContactPropertyType;
    // Shared setup for a case that needs both contacts owned before the checker runs.
    const auto both = [](World& w) {
        w.Grant(kContact);
        w.Grant(kOtherContact);
    };
    // Each unmet step changes something close to the target. The contact's 20 confidence does not
    // count for the player. A tolerance lowered by 4 is not less than -4, while one more makes it
    // -5. In the favour case 55 stays below 60 although the other contact gains 10 confidence and
    // the target gains 10 of another property; the last 5 reach 60 exactly.
    RunCases({
        {"interaction points, at most 0", Property<TkConditionInteractionPoint>(kContact, P::InteractionPoint,
                                                                                 R::LessThanOrEqual, 0),
         both, true, {}, {}},
        {"the player's confidence", Property<TkConditionConfidence>(kPlayer, P::Confidence, R::GreaterThanOrEqual, 10),
         [](World& w) {
             w.Grant(kPlayer);
             w.Grant(kContact);
         },
         false, [](World& w) { w.Raise(kContact, P::Confidence, 20); },
         [](World& w) { w.Raise(kPlayer, P::Confidence, 10); }},
        {"the player's tolerance", Property<TkConditionTolerance>(kPlayer, P::Tolerance, R::LessThan, -4),
         [](World& w) { w.Grant(kPlayer); }, false,
         [](World& w) {
             w.Raise(kPlayer, P::Tolerance, -4);
             w.Raise(kPlayer, P::Confidence, -10);
         },
         [](World& w) { w.Raise(kPlayer, P::Tolerance, -1); }},
        // A favour record set to another property reads that property.
        {"favour record on confidence", Property<TkConditionFavor>(kContact, P::Confidence, R::GreaterThanOrEqual, 60),
         [](World& w) {
             w.Grant(kContact);
             w.Grant(kOtherContact);
             w.Raise(kContact, P::Confidence, 55);
         },
         false,
         [](World& w) {
             w.Raise(kContact, P::FavorToQNT, 10);
             w.Raise(kOtherContact, P::Confidence, 10);
         },
         [](World& w) { w.Raise(kContact, P::Confidence, 5); }},
        // Not owned: no result; the pick is no re-check, the next update of anyone's is.
        {"contact picked later", Property<TkConditionFavor>(kContact, P::FavorToQNT, R::LessThanOrEqual, 0),
         [](World& w) { w.Grant(kOtherContact); }, false, [](World& w) { w.Grant(kContact); },
         [](World& w) { w.Raise(kOtherContact, P::FavorToQNT, 1); }},
    });
}

// An owned item of the target's id but of another class reads as absent: never met, even by a
// state or count its absence would not explain.
TEST(StoryStateCheckerTest, ATargetOfAnotherClassReadsAsAbsent) {
    // Four of the records name an item of a class their checker does not read, and the wanted
    // values are ones an absent item could be mistaken for, such as state Invalid or "at most 0".
    std::vector<std::function<std::unique_ptr<TkCondition>(World&)>> records = {
        ScheduleIn(kMemory, ScheduleState::Invalid),
        MemoryIn(kSchedule, Defined::MemoryState::Unchecked),
        InState<TkConditionInvestigation>(kPost, Defined::LeadType::Unlocked),
        [](World& w) {
            auto r = std::make_unique<TkConditionTimelineFinished>();
            r->Target.SetTarget(w.ConfigOf(kLead));
            return r;
        },
        Property<TkConditionInteractionPoint>(kMemory, ContactPropertyType::InteractionPoint, R::LessThanOrEqual, 0),
    };
    for (auto& make : records) {
        // The world is declared first, so it is destroyed after the checker and the record, whose
        // target points into its configs.
        World w;
        auto record = make(w);
        SCOPED_TRACE(record->ToString());
        // Everything is owned before Run, so a missing pick cannot be the reason a checker stays
        // unmet.
        for (std::int32_t id : {kMemory, kSchedule, kPost, kLead, kContact}) w.Grant(id);
        Engine::Testing::LogCapture log;
        // The factory gets a plain pointer and the record stays owned here, so it must live as
        // long as the checker that reads it.
        auto checker = w.Factory().Create(record.get(), {});
        checker->Run();
        // The next five steps raise the recheck signals of the five record kinds, one each, so
        // whichever checker is under test rereads its target at least once after Run.
        w.Check(kMemory);
        w.Finish(kSchedule);
        w.FinishLead(kLead);
        w.Bus().Fire(Signals::OnTimelineFinishedSignal{});
        w.Raise(kContact, ContactPropertyType::InteractionPoint, 1);
        EXPECT_FALSE(checker->IsMet());
        // The text is the start of the empty-target warning. A target of the wrong class still
        // names a record, so it must not be reported that way.
        EXPECT_FALSE(log.Contains(LogLevel::Warning, "条件检查"));
        checker->Dispose();
    }
}

// A record whose target names nothing is a content error: one warning naming it, nothing
// subscribed, never met.
TEST(StoryStateCheckerTest, ARecordNamingNothingWarnsOnceAndIsNeverMet) {
    // The item count asks for "at most 0" on purpose: a missing target read as a count of 0 would
    // meet it. The other records are left as constructed, with no target set.
    std::vector<std::function<std::unique_ptr<TkCondition>(World&)>> records = {
        Counting<TkConditionItemCount>(0, R::LessThanOrEqual, 0),
        [](World&) { return std::make_unique<TkConditionSchedule>(); },
        [](World&) { return std::make_unique<TkConditionMemory>(); },
        [](World&) { return std::make_unique<TkConditionInvestigation>(); },
        [](World&) { return std::make_unique<TkConditionTimelineFinished>(); },
        [](World&) { return std::make_unique<TkConditionConfidence>(); },
    };
    for (auto& make : records) {
        World w;
        auto record = make(w);
        // Taken before Run, because the project has subscriptions of its own on the bus.
        const std::size_t baseline = w.Subscriptions();
        Engine::Testing::LogCapture log;
        auto checker = w.Factory().Create(record.get(), {});
        checker->Run();
        // Counts warnings of any text, so a second, different warning from Create or Run would
        // fail here too.
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << record->ToString();
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "条件检查:目标为空 " + record->ToString()));
        EXPECT_EQ(w.Subscriptions(), baseline);
        // These grants come after Run to show that later picks neither meet the condition nor
        // reach a handler that would use the missing target.
        w.Grant(kSchedule);
        w.Grant(kContact);
        w.Grant(kLead);
        w.Grant(kPost);
        EXPECT_FALSE(checker->IsMet());
        // Dispose has to cope with a checker that never subscribed, since Run returned early for
        // these records.
        checker->Dispose();
    }
}

}  // namespace
}  // namespace Brevant::Business::Condition
