/*
 * Reduces an inventory schedule to plain facts, on which nearly all the list rules work: order,
 * season choice and filter, battery need, row kind and the widget's rows and tip. ScheduleSorter
 * defines the order and SortSchedules applies it to live items; BatteryNeedText builds on
 * SeasonAllRead and BatteryConsumedCount. Nothing is remembered between calls, so facts must be
 * taken again after an item changes. SortSchedules and ChooseSeasonToggle can reorder the vector
 * they are given.
 */
#include "ui/schedule/ScheduleListRules.h"

#include <algorithm>

#include "logic/schedule/ItemSchedule.h"
#include "logic/season/Seasons.h"
#include "platform/core/Format.h"

namespace Brevant::UI::Schedule {

using Defined::ScheduleState;

ScheduleFacts ScheduleFacts::Of(const BusinessLogic::Schedule::ItemSchedule& schedule) {
    ScheduleFacts facts;
    facts.id = schedule.ItemId();
    facts.state = schedule.ScheduleState();
    facts.picked = schedule.PickedTimeStamp();
    facts.finished = schedule.FinishedTimeStamp();
    facts.checked = schedule.HasChecked();
    // Without a config the name, season and flags keep their defaults, while the state and times
    // above are still set.
    if (const Config::ScheduleConfig* config = schedule.Config()) {
        facts.name = config->Name;
        facts.seasonId = config->SeasonId;
        facts.gift = config->IsGiftSchedule();
        facts.story = config->BelongStory();
        facts.hasDifferentView = config->HasDifferentView();
    }
    // The cast gives null both for a missing season and for an item of another type; either way
    // the season counts as not owned.
    if (const auto* season = dynamic_cast<const BusinessLogic::Season::ItemSeason*>(schedule.BelongSeason())) {
        facts.seasonOwned = true;
        facts.seasonFinished = season->HasFinished();
    }
    const Config::PriceInfo price = schedule.Price();
    if (!Config::PriceInfoExtensions::IsFree(&price)) {
        // A currency that does not resolve is stored as 0, which BatteryConsumedCount skips.
        facts.priceCurrency = price.Currency.Get() ? price.Currency.Get()->Id : 0;
        facts.priceNum = price.Num;
    }
    return facts;
}

namespace {
// Lower ranks come first in the list; any state not named here goes last.
int Rank(ScheduleState state) {
    switch (state) {
        case ScheduleState::Ongoing: return 0;
        case ScheduleState::EndBlocked: return 1;
        case ScheduleState::Finished: return 2;
        default: return 3;
    }
}
// Orders larger values first: Larger(20, 10) is -1. It compares instead of subtracting, because a
// 64-bit difference may not fit an int.
int Larger(std::int64_t x, std::int64_t y) { return x > y ? -1 : (x < y ? 1 : 0); }
}  // namespace

int ScheduleSorter(const ScheduleFacts& x, const ScheduleFacts& y) {
    // Negative puts x first: ongoing against finished is 0 - 2 = -2.
    if (x.state != y.state) return Rank(x.state) - Rank(y.state);
    // Ongoing and end-blocked schedules go by when they were picked, latest first; the rest go by
    // when they were finished.
    if (x.state == ScheduleState::Ongoing || x.state == ScheduleState::EndBlocked) return Larger(x.picked, y.picked);
    return Larger(x.finished, y.finished);
}

void SortSchedules(std::vector<BusinessLogic::Schedule::ItemSchedule*>& schedules) {
    // Fills only the three fields ScheduleSorter reads; a new criterion there has to be added here
    // too.
    auto key = [](const BusinessLogic::Schedule::ItemSchedule* s) {
        ScheduleFacts f;
        f.state = s->ScheduleState();
        f.picked = s->PickedTimeStamp();
        f.finished = s->FinishedTimeStamp();
        return f;
    };
    // Null entries end up last, and two nulls compare as equal, as std::sort requires. Schedules
    // with equal times may come out in either order.
    std::sort(schedules.begin(), schedules.end(),
              [&key](const auto* x, const auto* y) { return x && y ? ScheduleSorter(key(x), key(y)) < 0 : x != nullptr; });
}

int ChooseSeasonToggle(const std::vector<ScheduleFacts>& collection, std::vector<SeasonToggleEntry>& toggles,
                       const std::function<bool(std::int32_t)>& seasonOwned) {
    for (const ScheduleFacts& schedule : collection) {
        // The first ongoing schedule of an owned season decides, in collection order. If its
        // season has no toggle, the search goes on with the next schedule.
        if (schedule.state != ScheduleState::Ongoing || !schedule.seasonOwned) continue;
        for (std::size_t i = 0; i < toggles.size(); ++i) {
            if (toggles[i].seasonId == schedule.seasonId) return static_cast<int>(i);
        }
    }
    // Sorts the caller's own vector, so the index returned below is valid for the new order only.
    // With orders 1, 3, 2 and only the season of order 2 owned, the toggles become 3, 2, 1 and the
    // result is 1.
    std::sort(toggles.begin(), toggles.end(),
              [](const SeasonToggleEntry& a, const SeasonToggleEntry& b) { return a.order > b.order; });
    for (std::size_t i = 0; i < toggles.size(); ++i) {
        // With no owned season, or an empty callback, the result is -1.
        if (seasonOwned && seasonOwned(toggles[i].seasonId)) return static_cast<int>(i);
    }
    return -1;
}

bool SeasonFilter(const Config::SeasonConfig& season, const ScheduleFacts& schedule,
                  Defined::ScheduleDifferentViewState differentView) {
    // References that do not resolve are passed over instead of dereferenced.
    const bool inSeason = std::any_of(season.ScheduleConfigs.begin(), season.ScheduleConfigs.end(),
                                      [&schedule](const auto& ref) { return ref.Get() && ref.Get()->Id == schedule.id; });
    if (!inSeason) return false;
    // The switch matters only once the season is finished; before that, On still shows all of the
    // season's schedules.
    if (differentView == Defined::ScheduleDifferentViewState::On && schedule.seasonFinished) return schedule.hasDifferentView;
    return true;
}

std::int32_t BatteryConsumedCount(const std::vector<ScheduleFacts>& seasonSchedules, std::int32_t batteryCurrency) {
    std::int32_t spent = 0;
    for (const ScheduleFacts& s : seasonSchedules) {
        // 0 stands for free or unresolved, so such a schedule is skipped even if the battery
        // currency passed in is 0 as well.
        if (s.priceCurrency == 0 || s.priceCurrency != batteryCurrency) continue;
        // A checked schedule counts as paid even when it is not finished; one that is both is
        // added once.
        if (s.state == ScheduleState::Finished || s.checked) spent += s.priceNum;
    }
    return spent;
}

bool SeasonAllRead(const std::vector<ScheduleFacts>& seasonSchedules) {
    // True for an empty list, for which BatteryNeedText therefore gives the all-read text.
    return std::all_of(seasonSchedules.begin(), seasonSchedules.end(),
                       [](const ScheduleFacts& s) { return s.state == ScheduleState::Finished; });
}

std::string BatteryNeedText(const Config::SeasonConfig::IntRange& hpRange,
                            const std::vector<ScheduleFacts>& seasonSchedules, std::int32_t batteryCurrency) {
    if (SeasonAllRead(seasonSchedules)) return "已看完";
    const std::int32_t spent = BatteryConsumedCount(seasonSchedules, batteryCurrency);
    // For a range of 10 to 20 with 12 spent, low is 0 and high is 8, giving "0-8"; with 25 spent
    // both are 0 and a single number is shown.
    const std::int32_t low = std::max(0, hpRange.x - spent);
    // More spent than the season's most would read as a negative bound.
    const std::int32_t high = std::max(low, hpRange.y - spent);
    if (low == high) return Engine::Format("看完还需{0}小电池", low);
    return Engine::Format("看完还需{0}-{1}小电池", low, high);
}

ScheduleModelKind ChooseModelKind(const ScheduleFacts& schedule) {
    switch (schedule.state) {
        case ScheduleState::Ongoing: return schedule.gift ? ScheduleModelKind::Gift : ScheduleModelKind::Normal;
        case ScheduleState::Finished:
            return schedule.gift ? ScheduleModelKind::GiftFinished : ScheduleModelKind::Finished;
        // A gift schedule blocked by an ending shares the finished gift's kind; only ordinary ones
        // have a kind of their own for this state.
        case ScheduleState::EndBlocked:
            return schedule.gift ? ScheduleModelKind::GiftFinished : ScheduleModelKind::EndBlocked;
        default: return ScheduleModelKind::None;
    }
}

// Returns positions in the collection, not copies, so they hold only while the collection keeps
// its order.
std::vector<std::size_t> WidgetRows(const std::vector<ScheduleFacts>& collection, std::int32_t maxShown) {
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < collection.size(); ++i) {
        if (collection[i].state == ScheduleState::Ongoing && !collection[i].story) rows.push_back(i);
    }
    // Latest picked first; the stable sort keeps collection order for equal times.
    std::stable_sort(rows.begin(), rows.end(),
                     [&collection](std::size_t a, std::size_t b) { return collection[a].picked > collection[b].picked; });
    // A negative limit is raised to 0 before the cast, since -1 as size_t would be a huge limit
    // and show everything.
    if (rows.size() > static_cast<std::size_t>(std::max(0, maxShown))) rows.resize(static_cast<std::size_t>(std::max(0, maxShown)));
    return rows;
}

std::string WidgetTip(const std::vector<ScheduleFacts>& collection) {
    // The first end-blocked schedule in collection order names the tip, even when others are still
    // ongoing.
    for (const ScheduleFacts& s : collection) {
        if (s.state == ScheduleState::EndBlocked)
            return "行程「" + s.name + "」进入结局啦~ 重玩行程，改变选择，可回归主线……";
    }
    return "当前行程暂告一段落，好好休息，等待下一步计划吧。";
}

}  // namespace Brevant::UI::Schedule
