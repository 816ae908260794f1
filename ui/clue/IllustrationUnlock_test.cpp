// When an illustration card is granted: the start's catch-up, a schedule's finish, a vent prop's use.

#include "ui/clue/IllustrationUnlock.h"
#include "ui/clue/UIIllustrationList.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>
#include <vector>

namespace Brevant::UI::Clue {
namespace {

using Defined::ScheduleState;

constexpr std::int32_t kS1 = 109001001, kS2 = 109001002, kProp = 131002001, kOtherProp = 131002002;

class IllustrationUnlockTest : public ::testing::Test {
protected:
    const Config::IllustrationConfig* Card(std::int32_t id, bool automatic, std::vector<std::int32_t> schedules = {},
                                           std::int32_t prop = 0) {
        Config::IllustrationConfig& c = store.emplace_back();
        c.Id = id;
        c.AutoUnlock = automatic;
        for (std::int32_t s : schedules) c.SchedulesUnlockBy.emplace_back().Id = s;
        c.VentPropUnlockBy.Id = prop;
        records.push_back(&c);
        return &c;
    }
    static std::vector<std::int32_t> Ids(const IllustrationList& list) {
        std::vector<std::int32_t> ids;
        for (const auto* c : list) ids.push_back(c->Id);
        return ids;
    }
    std::function<bool(std::int32_t)> Owned() {
        return [this](std::int32_t id) { return owned.count(id) > 0; };
    }
    std::deque<Config::IllustrationConfig> store;
    IllustrationList records;
    std::set<std::int32_t> owned;
    std::map<std::int32_t, ScheduleState> states;
};

TEST_F(IllustrationUnlockTest, TheCatchUpGrantsAutomaticCardsAndThoseOfFinishedSchedulesOnly) {
    Card(1, true);
    Card(2, false, {kS1});
    Card(3, false, {kS2, kS1});  // S2 blocked by an ending, S1 finished: the finished one decides
    Card(4, false, {kS2});
    Card(5, false, {}, kProp);  // a prop's card waits for the prop's use
    Card(6, true);              // owned already
    owned = {6};
    states = {{kS1, ScheduleState::Finished}, {kS2, ScheduleState::EndBlocked}};
    const auto state = [this](std::int32_t id) {
        auto it = states.find(id);
        return it == states.end() ? ScheduleState::Invalid : it->second;
    };
    EXPECT_EQ(Ids(IllustrationsToCatchUp(records, Owned(), state)), (std::vector<std::int32_t>{1, 2, 3}));
}

TEST_F(IllustrationUnlockTest, AFinishOrAPropsUseGrantsEveryCardNotOwnedThatNamesIt) {
    Card(1, false, {kS1, kS2});
    Card(2, false, {kS2});
    Card(3, false, {}, kProp);
    Card(4, false, {}, kProp);
    Card(5, false, {}, kOtherProp);
    // S2 finishing first grants both of its cards (two dialogs queue); S1 later finds card 1 owned.
    EXPECT_EQ(Ids(IllustrationsUnlockedBySchedule(records, kS2, Owned())), (std::vector<std::int32_t>{1, 2}));
    owned = {1, 2};
    EXPECT_TRUE(IllustrationsUnlockedBySchedule(records, kS1, Owned()).empty());
    EXPECT_EQ(Ids(IllustrationsUnlockedByVentProp(records, kProp, Owned())), (std::vector<std::int32_t>{3, 4}));
    owned.insert(3);
    EXPECT_EQ(Ids(IllustrationsUnlockedByVentProp(records, kProp, Owned())), (std::vector<std::int32_t>{4}));
    EXPECT_TRUE(IllustrationsUnlockedByVentProp(records, 0, Owned()).empty()) << "no prop names no card";
}

// The album lists a tab's cards by Order whatever their ids; a card's buttons follow the channel,
// the ownership and the shared mark.
TEST_F(IllustrationUnlockTest, TheAlbumOrdersItsCardsAndOffersSharingOnlyForOwnedCards) {
    auto card = [&](std::int32_t id, std::int32_t order, Defined::IllustrationType type) {
        Card(id, false);
        store.back().Order = order;
        store.back().IllustrationType = type;
    };
    card(10, 3, Defined::IllustrationType::MainLine);
    card(11, 1, Defined::IllustrationType::MainLine);
    card(12, 2, Defined::IllustrationType::MainLine);
    card(13, 1, Defined::IllustrationType::InteractionRoom);
    EXPECT_EQ(Ids(AlbumCards(records, Defined::IllustrationType::MainLine)), (std::vector<std::int32_t>{11, 12, 10}));
    EXPECT_EQ(Ids(AlbumCards(records, Defined::IllustrationType::InteractionRoom)), (std::vector<std::int32_t>{13}));

    EXPECT_EQ(ButtonsFor(true, true, false), (IllustrationButtons{true, false, "分享解锁大图"}));
    EXPECT_EQ(ButtonsFor(true, true, true), (IllustrationButtons{true, true, "分享图片"}));
    EXPECT_EQ(ButtonsFor(true, false, false), IllustrationButtons{});
    EXPECT_EQ(ButtonsFor(false, true, true), IllustrationButtons{}) << "no sharing on this channel: no large picture either";
}

}  // namespace
}  // namespace Brevant::UI::Clue
