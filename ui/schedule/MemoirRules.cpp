/*
 * Turns memory configs into year categories and grid cells, and derives the texts and counters
 * from plain values. GroupMemoriesByYear builds the categories that MemoryGridCells and
 * MemoryCount read, while OwnedMemories reduces inventory items to what CountMemoirProgress
 * counts. Cells refer to their category by raw pointer, so the categories must outlive any use of
 * a cell's parent.
 */
#include "ui/schedule/MemoirRules.h"

#include <algorithm>
#include <map>

#include "framework/logging/TKLog.h"
#include "logic/memory/ItemMemory.h"

ENGINE_REGISTER_TYPE(Brevant::UI::Schedule::UIMemoryModel);

namespace Brevant::UI::Schedule {

MemoryCategories GroupMemoriesByYear(const std::vector<const Config::MemoryConfig*>& memories,
                                     const std::function<bool(const Config::MemoryConfig&)>& belongs) {
    std::map<std::int32_t, std::unique_ptr<MemoryCategoryModel>> byYear;
    for (const Config::MemoryConfig* config : memories) {
        // An empty filter lets every memory through.
        if (!config || (belongs && !belongs(*config))) continue;
        const std::optional<Config::MemoryDate> date = Config::ParseOccurrenceTime(config->OccurrenceTime);
        if (!date) {
            TK::TKLog::LogError("[UIMemoir]回忆{0}的时间[{1}]不是yyyy/MM/dd格式，不显示", config->Id, config->OccurrenceTime);
            continue;
        }
        // The map is keyed by year, which gives the ascending order whatever the input order. The
        // date is checked before this, so an unreadable one never leaves an empty year behind.
        std::unique_ptr<MemoryCategoryModel>& category = byYear[date->Year];
        if (!category) {
            category = std::make_unique<MemoryCategoryModel>();
            category->Year = date->Year;
        }
        auto model = std::make_shared<UIMemoryModel>();
        model->MemoryConfig = config;
        model->SetId(config->Id);
        model->SetType(CellType::VALID);
        // The category is held by unique_ptr, so this address stays valid when ownership moves
        // from the map to the result.
        model->SetParentCategory(category.get());
        // Taken before the push, so the first memory of a year gets 0 and Index matches the
        // position in CellModels.
        model->Index = static_cast<std::int32_t>(category->CellModels.size());
        category->CellModels.push_back(std::move(model));
    }
    MemoryCategories out;
    for (auto& [year, category] : byYear) out.push_back(std::move(category));
    return out;
}

std::vector<std::shared_ptr<UIMemoryModel>> MemoryGridCells(const MemoryCategories& categories, int cellsPerRow) {
    std::vector<MemoryCategoryModel*> list;
    for (const auto& category : categories) list.push_back(category.get());
    std::vector<std::shared_ptr<UIMemoryModel>> cells;
    // A row width below 1 is raised to 1. With 2 per row, three memories of one year give 2 header
    // cells, 3 memories and 1 filler.
    GridWithCategoriesUtil<MemoryCategoryModel, UIMemoryModel>::ConvertCategoriesToListOfItemModels(
        std::max(cellsPerRow, 1), list, cells);
    return cells;
}

int MemoryCount(const MemoryCategories& categories) {
    int n = 0;
    for (const auto& category : categories) n += category->Count();
    return n;
}

std::string MemoryYearText(std::int32_t year) { return std::to_string(year) + "年"; }

std::string MemoryDayText(const Config::MemoryDate& date) {
    return std::to_string(date.Month) + "月" + std::to_string(date.Day) + "日";
}

bool ShowsFirstDecoration(std::int32_t index) {
    // The remainder of a negative number is negative in C++, so 4 is added and the remainder taken
    // again: -1 becomes 3, like the last cell of a group.
    const int r = ((index % 4) + 4) % 4;
    return r == 0 || r == 3;
}

std::vector<OwnedMemory> OwnedMemories(const std::vector<BusinessLogic::Memory::ItemMemory*>& items) {
    std::vector<OwnedMemory> owned;
    for (BusinessLogic::Memory::ItemMemory* memory : items) {
        // Null items are dropped here; an item without a config is kept and skipped by
        // CountMemoirProgress.
        if (memory) owned.push_back(OwnedMemory{memory->Config(), memory->HasChecked()});
    }
    return owned;
}

MemoirProgress CountMemoirProgress(const std::vector<OwnedMemory>& owned,
                                   const std::function<bool(const Config::MemoryConfig&)>& belongs, int total) {
    MemoirProgress progress;
    progress.total = total;
    for (const OwnedMemory& memory : owned) {
        if (!memory.config || (belongs && !belongs(*memory.config))) continue;
        ++progress.unlocked;
        // Counted only after the unlocked count rises, so watched never exceeds unlocked. The
        // total is the caller's number and is not checked against either.
        if (memory.checked) ++progress.watched;
    }
    return progress;
}

}  // namespace Brevant::UI::Schedule
