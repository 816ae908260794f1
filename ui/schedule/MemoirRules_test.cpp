// The memoir's plain rules: memories grouped by year into grid cells, the day and year texts, the
// decorations and the counters.

#include "ui/schedule/MemoirRules.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/core/testing/LogCapture.h"

namespace Brevant::UI::Schedule {
namespace {

class MemoirRulesTest : public ::testing::Test {
protected:
    const Config::MemoryConfig* Memory(std::int32_t id, std::string date, std::int32_t owner = 102001001) {
        Config::MemoryConfig& m = store.emplace_back();
        m.Id = id;
        m.OccurrenceTime = std::move(date);
        m.Owner.Id = owner;
        return &m;
    }
    // One text per cell: "H2018" for a header cell, "-" for a filler, the memory's id and index.
    static std::vector<std::string> Describe(const std::vector<std::shared_ptr<UIMemoryModel>>& cells) {
        std::vector<std::string> out;
        for (const auto& cell : cells) {
            const auto* year = dynamic_cast<const MemoryCategoryModel*>(cell->ParentCategory());
            switch (cell->Type()) {
                case CellType::IN_ROW_SEPARATING_CATEGORIES: out.push_back("H" + std::to_string(year->Year)); break;
                case CellType::FOR_ROW_COMPLETION: out.push_back("-"); break;
                case CellType::VALID:
                    out.push_back(std::to_string(cell->MemoryConfig->Id % 1000) + "#" + std::to_string(cell->Index));
                    break;
            }
        }
        return out;
    }
    std::deque<Config::MemoryConfig> store;
};

TEST_F(MemoirRulesTest, MemoriesGroupByYearEarliestFirstWithHeaderRowsAndFillers) {
    const std::vector<const Config::MemoryConfig*> memories = {Memory(114001001, "2019/05/03"), Memory(114001002, "2018/12/30"),
                                                               Memory(114001003, "2019/01/01")};
    const MemoryCategories years = GroupMemoriesByYear(memories, {});
    ASSERT_EQ(years.size(), 2u);
    EXPECT_EQ(years[0]->Year, 2018);
    EXPECT_EQ(years[1]->Year, 2019);
    EXPECT_EQ(MemoryYearText(years[0]->Year), "2018年");
    EXPECT_EQ(MemoryCount(years), 3);
    // 2018: a header row, its one memory and a filler; 2019: a header row and one full row, in
    // the order walked.
    EXPECT_EQ(Describe(MemoryGridCells(years, 2)),
              (std::vector<std::string>{"H2018", "H2018", "2#0", "-", "H2019", "H2019", "1#0", "3#1"}));

    // Three memories of one year at 2 per row: a header row and two rows, the last with a filler.
    const std::vector<const Config::MemoryConfig*> oneYear = {Memory(1, "2020/01/01"), Memory(2, "2020/02/01"),
                                                              Memory(3, "2020/03/01")};
    EXPECT_EQ(Describe(MemoryGridCells(GroupMemoriesByYear(oneYear, {}), 2)),
              (std::vector<std::string>{"H2020", "H2020", "1#0", "2#1", "3#2", "-"}));

    // A tab's filter keeps only its contact's memories.
    const MemoryCategories b =
        GroupMemoriesByYear(memories, [](const Config::MemoryConfig& m) { return m.Id != 114001001; });
    EXPECT_EQ(Describe(MemoryGridCells(b, 2)), (std::vector<std::string>{"H2018", "H2018", "2#0", "-", "H2019", "H2019", "3#0", "-"}));
}

TEST_F(MemoirRulesTest, AMemoryWhoseDateCannotBeReadIsLeftOutWithAnErrorNamingIt) {
    Engine::Testing::LogCapture log;
    const std::vector<const Config::MemoryConfig*> memories = {Memory(114001001, "2019/05/03"), Memory(114001009, "2019-05-03")};
    const MemoryCategories years = GroupMemoriesByYear(memories, {});
    EXPECT_EQ(MemoryCount(years), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "114001009"));
}

TEST_F(MemoirRulesTest, DecorationsDayTextsAndCounters) {
    const bool first[] = {true, false, false, true, true, false, false, true};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(ShowsFirstDecoration(i), first[i]) << i;
    EXPECT_EQ(MemoryDayText(Config::MemoryDate{2020, 3, 7}), "3月7日");
    EXPECT_EQ(MemoryDayText(Config::MemoryDate{2019, 12, 30}), "12月30日");

    // 12 memories of the selection, 5 of them owned and 2 of those watched; another contact's
    // owned memory does not count.
    std::vector<OwnedMemory> owned;
    for (int i = 0; i < 5; ++i) owned.push_back(OwnedMemory{Memory(i + 1, "2019/01/01"), i < 2});
    owned.push_back(OwnedMemory{Memory(99, "2019/01/01", 102001002), true});
    const MemoirProgress progress =
        CountMemoirProgress(owned, [](const Config::MemoryConfig& m) { return m.Owner.Id == 102001001; }, 12);
    EXPECT_EQ(progress.UnlockText(), "5/12");
    EXPECT_EQ(progress.CompleteText(), "2/5");
}

}  // namespace
}  // namespace Brevant::UI::Schedule
