#pragma once

// The memoir's plain rules, apart from its screen: memories grouped by the year they happened
// (earliest year first, each year's memories in the order given), the texts of a year and of a
// date, which of the two decorations a cell shows, and the two counters.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "definitions/configs/ScheduleConfigs.h"
#include "framework/lists/OsaBaseModel.h"
#include "ui/shell/GridWithCategoriesUtil.h"

namespace Brevant::BusinessLogic::Memory {
class ItemMemory;
}

namespace Brevant::UI::Schedule {

class MemoryCategoryModel;

// A cell of the memoir's grid: a memory, a filler or a cell of a year's header row.
class UIMemoryModel : public TK::OsaExtensions::OsaBaseModel, public CellModel {
    ENGINE_TYPE(UIMemoryModel, TK::OsaExtensions::OsaBaseModel)
public:
    const Config::MemoryConfig* MemoryConfig = nullptr;
    std::int32_t Index = 0;  // its place within its year, from 0
};

// One year of memories.
class MemoryCategoryModel : public ICategoryModel {
public:
    std::int32_t Year = 0;
    std::vector<std::shared_ptr<UIMemoryModel>> CellModels;

    int Count() const override { return static_cast<int>(CellModels.size()); }
    std::shared_ptr<ICellModel> At(int index) const override { return CellModels.at(static_cast<std::size_t>(index)); }
};

using MemoryCategories = std::vector<std::unique_ptr<MemoryCategoryModel>>;

// The memories that pass `belongs`, in the order given, grouped by year, earliest year first,
// each model's Index its place within its year. A memory whose date cannot be read logs one
// error naming it and is left out.
MemoryCategories GroupMemoriesByYear(const std::vector<const Config::MemoryConfig*>& memories,
                                     const std::function<bool(const Config::MemoryConfig&)>& belongs);
// The cells of the grid: per year a header row, its memories, fillers to the end of the row.
std::vector<std::shared_ptr<UIMemoryModel>> MemoryGridCells(const MemoryCategories& categories, int cellsPerRow);
int MemoryCount(const MemoryCategories& categories);

std::string MemoryYearText(std::int32_t year);      // "2019年"
std::string MemoryDayText(const Config::MemoryDate& date);  // "3月7日"
// The first decoration for the cells 0 and 3 of every four, the second for 1 and 2.
bool ShowsFirstDecoration(std::int32_t index);

struct MemoirProgress {
    int unlocked = 0, watched = 0, total = 0;
    std::string UnlockText() const { return std::to_string(unlocked) + "/" + std::to_string(total); }
    std::string CompleteText() const { return std::to_string(watched) + "/" + std::to_string(unlocked); }
};
struct OwnedMemory {
    const Config::MemoryConfig* config = nullptr;
    bool checked = false;
};
std::vector<OwnedMemory> OwnedMemories(const std::vector<BusinessLogic::Memory::ItemMemory*>& items);
// Unlocked: the owned memories that pass `belongs`; watched: those of them checked.
MemoirProgress CountMemoirProgress(const std::vector<OwnedMemory>& owned,
                                   const std::function<bool(const Config::MemoryConfig&)>& belongs, int total);

}  // namespace Brevant::UI::Schedule
