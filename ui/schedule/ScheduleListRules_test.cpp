// The schedule screens' plain rules, by tables over schedule facts: the list order, the season the
// app opens on, the season filter with the different-view switch, the battery text, the row model
// and the desktop widget's rows and tip.

#include "ui/schedule/ScheduleListRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Brevant::UI::Schedule {
namespace {

using Defined::ScheduleState;
using State = Defined::ScheduleState;

// Two currency ids: the battery tests pass kBattery as the currency to count, and kCoin stands for
// any other price, which must not count.
constexpr std::int32_t kBattery = 108002001, kCoin = 108001002;

// Fills just what most cases need; season, gift, story, check and price fields keep their
// defaults, so a schedule is free, unchecked and in season 0 unless a test sets more. The name
// follows from the id, and the tip test relies on that: id 4 is named "S4".
ScheduleFacts Facts(std::int32_t id, State state, std::int64_t picked = 0, std::int64_t finished = 0) {
    ScheduleFacts f;
    f.id = id;
    f.name = "S" + std::to_string(id);
    f.state = state;
    f.picked = picked;
    f.finished = finished;
    return f;
}

// Takes the list by value, so the case stays unsorted. The `< 0` makes equal keys compare false
// both ways, as std::sort's strict ordering requires. std::sort is not stable, so no list in the
// table below holds two equal keys; the tie is tested on the sorter itself.
std::vector<std::int32_t> Sorted(std::vector<ScheduleFacts> list) {
    std::sort(list.begin(), list.end(), [](const auto& x, const auto& y) { return ScheduleSorter(x, y) < 0; });
    std::vector<std::int32_t> ids;
    for (const auto& f : list) ids.push_back(f.id);
    return ids;
}

TEST(ScheduleListRules, SortsByStateRankThenByTime) {
    struct Case {
        const char* name;
        std::vector<ScheduleFacts> list;
        std::vector<std::int32_t> order;
    };
    // The times are set against the expected order. In "ranks" the Invalid schedule has the latest
    // times (99) and still comes last, while the Ongoing one picked at 1 comes first. In the
    // Ongoing case id 1 finished at 50 but was picked at 10, so id 2, picked at 20, leads: the
    // finish time is not read there.
    const std::vector<Case> cases = {
        {"ranks", {Facts(1, State::Finished, 9, 9), Facts(2, State::EndBlocked, 1), Facts(3, State::Ongoing, 1),
                   Facts(4, State::Invalid, 99, 99)}, {3, 2, 1, 4}},
        {"ongoing: newest picked first", {Facts(1, State::Ongoing, 10, 50), Facts(2, State::Ongoing, 20, 0)}, {2, 1}},
        {"end-blocked: newest picked first", {Facts(1, State::EndBlocked, 30), Facts(2, State::EndBlocked, 40)}, {2, 1}},
        {"finished: newest finished first, whatever the pick", {Facts(1, State::Finished, 1, 200),
                                                                Facts(2, State::Finished, 2, 100)}, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Sorted(c.list), c.order);
    }
    // Both finished at 5, but one was picked at 1 and the other at 9. The 0 shows that the pick is
    // not used to break a tie.
    EXPECT_EQ(ScheduleSorter(Facts(1, State::Finished, 1, 5), Facts(2, State::Finished, 9, 5)), 0);
}

TEST(ScheduleListRules, ChoosesTheSeasonTheAppOpensOn) {
    // `owned` here is what the schedule says of its own season. It is separate from the case's
    // `owned` list, which answers the callback about the toggles, so a case has to keep the two in
    // step itself.
    auto inSeason = [](ScheduleFacts f, std::int32_t season, bool owned = true) {
        f.seasonId = season;
        f.seasonOwned = owned;
        return f;
    };
    struct Case {
        const char* name;
        std::vector<ScheduleFacts> collection;
        std::vector<std::int32_t> owned;
        std::int32_t chosen;  // season id, 0: none
    };
    // The toggles used for every case give season 13 the highest Order (3), then 12 (2), then 11
    // (1). So 12 in the first case can come only from the ongoing schedule, and in "else the
    // highest Order owned" it is chosen because 13 is not owned. Season 99 is owned but has no
    // toggle, so the search goes on to the next ongoing schedule.
    const std::vector<Case> cases = {
        {"first ongoing in collection order", {inSeason(Facts(1, State::Finished), 11), inSeason(Facts(2, State::Ongoing), 12),
                                                inSeason(Facts(3, State::Ongoing), 11)}, {11, 12, 13}, 12},
        {"ongoing without toggle skipped", {inSeason(Facts(1, State::Ongoing), 99), inSeason(Facts(2, State::Ongoing), 11)},
         {11, 99}, 11},
        {"ongoing of a season not owned skipped", {inSeason(Facts(1, State::Ongoing), 12, false)}, {11, 13}, 13},
        {"else the highest Order owned", {inSeason(Facts(1, State::Finished), 11)}, {11, 12}, 12},
        {"none owned", {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilt for each case, because the call may reorder it. The returned index counts in the
        // reordered list, so it is looked up after the call and in this same vector.
        std::vector<SeasonToggleEntry> toggles = {{11, 1}, {13, 3}, {12, 2}};
        const int index = ChooseSeasonToggle(c.collection, toggles, [&c](std::int32_t id) {
            return std::find(c.owned.begin(), c.owned.end(), id) != c.owned.end();
        });
        // An index of -1 is turned into 0, the table's mark for no season, before the list is
        // touched.
        EXPECT_EQ(index < 0 ? 0 : toggles[std::size_t(index)].seasonId, c.chosen);
    }
    // Without an ongoing match the toggles are left sorted, larger Order first.
    std::vector<SeasonToggleEntry> toggles = {{11, 1}, {13, 3}, {12, 2}};
    // The ownership callback is an empty std::function. Calling one throws std::bad_function_call,
    // so this passes only while the rule tests the callback before using it.
    ChooseSeasonToggle({}, toggles, {});
    EXPECT_EQ(toggles[0].seasonId, 13);
    EXPECT_EQ(toggles[2].seasonId, 11);
}

TEST(ScheduleListRules, FiltersTheSeasonWithTheDifferentViewSwitch) {
    // The season's list points at these two locals. They are declared before the season, so they
    // outlive it.
    Config::ScheduleConfig a, b;
    a.Id = 1;
    b.Id = 2;
    Config::SeasonConfig season;
    season.ScheduleConfigs.resize(2);
    season.ScheduleConfigs[0].SetTarget(&a);
    season.ScheduleConfigs[1].SetTarget(&b);
    // The two flags are, in order, season finished and has a different view; both are bool, so
    // swapping them would still compile.
    auto f = [](std::int32_t id, bool finishedSeason, bool differentView) {
        ScheduleFacts s = Facts(id, State::Finished);
        s.seasonFinished = finishedSeason;
        s.hasDifferentView = differentView;
        return s;
    };
    using V = Defined::ScheduleDifferentViewState;
    struct Case {
        const char* name;
        ScheduleFacts schedule;
        V view;
        bool passes;
    };
    // Id 3 is not among the season's configs 1 and 2 and fails with both flags set, so membership
    // is required whatever the switch says. The last two ids' flags separate the remaining
    // conditions: the same schedule 1 without a different view is dropped only when the switch is
    // on and its season has finished.
    const std::vector<Case> cases = {
        {"other season", f(3, true, true), V::Off, false},
        {"off: all", f(1, true, false), V::Off, true},
        {"on, finished season: without a different view out", f(1, true, false), V::On, false},
        {"on, finished season: with one in", f(2, true, true), V::On, true},
        {"on, unfinished season: all", f(1, false, false), V::On, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SeasonFilter(season, c.schedule, c.view), c.passes);
    }
}

TEST(ScheduleListRules, BatteryTextOfTheSeasonPanel) {
    // Every schedule made here has id 1, so the count must go by entry and not by id: in the last
    // case both entries of 1 battery are added up.
    auto priced = [](State state, std::int32_t currency, std::int32_t num, bool checked = false) {
        ScheduleFacts s = Facts(1, state);
        s.priceCurrency = currency;
        s.priceNum = num;
        s.checked = checked;
        return s;
    };
    struct Case {
        const char* name;
        Config::SeasonConfig::IntRange range;
        std::vector<ScheduleFacts> schedules;
        const char* text;
    };
    // With 12 spent of 10 to 14, the low bound is 10 - 12 = -2, read as 0, and the high one is 14
    // - 12 = 2, giving "0-2". With 15 spent both would be negative and end at 0, and equal bounds
    // give the text with one number. The unchecked Ongoing entry of 1 keeps the season from
    // counting as all read and adds nothing. In the last case 2 are spent, so 3 to 5 becomes 1 to
    // 3.
    const std::vector<Case> cases = {
        {"12 of (10, 14) spent", {10, 14}, {priced(State::Finished, kBattery, 12), priced(State::Ongoing, kBattery, 1)},
         "看完还需0-2小电池"},
        {"14 spent", {10, 14}, {priced(State::Finished, kBattery, 14), priced(State::Ongoing, kBattery, 1)},
         "看完还需0小电池"},
        {"15 spent: high kept at low", {10, 14}, {priced(State::Finished, kBattery, 15), priced(State::Ongoing, kBattery, 1)},
         "看完还需0小电池"},
        {"checked counts, unchecked ongoing does not", {3, 5}, {priced(State::Ongoing, kBattery, 1, true),
                                                                priced(State::Ongoing, kBattery, 1)}, "看完还需2-4小电池"},
        {"coins and free prices count nothing", {3, 5}, {priced(State::Finished, kCoin, 2), priced(State::Finished, 0, 0),
                                                         priced(State::Ongoing, kBattery, 1)}, "看完还需3-5小电池"},
        {"all finished", {3, 5}, {priced(State::Finished, kBattery, 1)}, "已看完"},
        {"none owned", {3, 5}, {}, "已看完"},
        {"one end-blocked is enough", {3, 5}, {priced(State::Finished, kBattery, 1), priced(State::EndBlocked, kBattery, 1, true)},
         "看完还需1-3小电池"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BatteryNeedText(c.range, c.schedules, kBattery), c.text);
    }
}

TEST(ScheduleListRules, ChoosesTheRowModelByTypeAndState) {
    using K = ScheduleModelKind;
    struct Case {
        State state;
        bool gift;
        K kind;
    };
    // Invalid gives None with and without the gift flag, so the state decides before the type
    // does. An EndBlocked gift shares the finished gift's model, while an EndBlocked normal
    // schedule has a kind of its own.
    const std::vector<Case> cases = {
        {State::Ongoing, true, K::Gift},        {State::Finished, true, K::GiftFinished},
        {State::EndBlocked, true, K::GiftFinished}, {State::Ongoing, false, K::Normal},
        {State::Finished, false, K::Finished},  {State::EndBlocked, false, K::EndBlocked},
        {State::Invalid, false, K::None},       {State::Invalid, true, K::None},
    };
    for (const Case& c : cases) {
        ScheduleFacts s = Facts(1, c.state);
        s.gift = c.gift;
        EXPECT_EQ(ChooseModelKind(s), c.kind) << static_cast<int>(c.state) << " gift " << c.gift;
    }
}

TEST(ScheduleListRules, TheDesktopWidgetShowsTheNewestOngoingAndItsTips) {
    // Picked at 99, later than all the others, so it would take the first row if story schedules
    // were not left out.
    ScheduleFacts story = Facts(5, State::Ongoing, 99);
    story.story = true;
    const std::vector<ScheduleFacts> three = {Facts(1, State::Ongoing, 10), Facts(2, State::Ongoing, 30), story,
                                              Facts(3, State::Ongoing, 20), Facts(4, State::Finished, 40)};
    // The results are positions, not ids: 1 and 3 are the schedules with ids 2 (picked at 30) and
    // 3 (picked at 20). Id 1, picked at 10, falls to the limit of 2, and id 4 is Finished, so its
    // pick at 40 does not matter.
    EXPECT_EQ(WidgetRows(three, 2), (std::vector<std::size_t>{1, 3}));
    EXPECT_EQ(WidgetRows({story}, 2), (std::vector<std::size_t>{}));

    // Two schedules are EndBlocked with equal times; the one earlier in the collection, S4, is
    // named.
    EXPECT_EQ(WidgetTip({Facts(1, State::Finished), Facts(4, State::EndBlocked), Facts(6, State::EndBlocked)}),
              "行程「S4」进入结局啦~ 重玩行程，改变选择，可回归主线……");
    EXPECT_EQ(WidgetTip({Facts(1, State::Finished)}), "当前行程暂告一段落，好好休息，等待下一步计划吧。");
}

}  // namespace
}  // namespace Brevant::UI::Schedule
