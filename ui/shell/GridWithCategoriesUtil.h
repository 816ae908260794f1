#pragma once

// Categorised items as the cells of a grid of fixed width: each category starts on a new row
// with a full row of header cells, then its items, then filler cells up to the end of the row.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Brevant::UI {

enum class CellType : std::int32_t { VALID = 0, FOR_ROW_COMPLETION = 1, IN_ROW_SEPARATING_CATEGORIES = 2 };

class ICategoryModel;

class ICellModel {
public:
    virtual ~ICellModel() = default;
    virtual ICategoryModel* ParentCategory() const = 0;
    virtual void SetParentCategory(ICategoryModel* category) = 0;
    virtual std::int32_t Id() const = 0;
    virtual void SetId(std::int32_t id) = 0;
    virtual CellType Type() const = 0;
    virtual void SetType(CellType type) = 0;
};

class ICategoryModel {
public:
    virtual ~ICategoryModel() = default;
    virtual int Count() const = 0;
    virtual std::shared_ptr<ICellModel> At(int index) const = 0;
};

// The plain fields of a cell, for cell classes to derive from.
class CellModel : public ICellModel {
public:
    ICategoryModel* ParentCategory() const override { return parent_; }
    void SetParentCategory(ICategoryModel* category) override { parent_ = category; }
    std::int32_t Id() const override { return id_; }
    void SetId(std::int32_t id) override { id_ = id; }
    CellType Type() const override { return type_; }
    void SetType(CellType type) override { type_ = type; }

private:
    ICategoryModel* parent_ = nullptr;
    std::int32_t id_ = 0;
    CellType type_ = CellType::VALID;
};

template <class TCategory, class TCell>
struct GridWithCategoriesUtil {
    // `out` becomes, for each category in order: cellsPerRow headers, the category's cells (as
    // TCell; a cell of another class is left out), fillers up to a multiple of cellsPerRow.
    // cellsPerRow below 1 is a programming error.
    static void ConvertCategoriesToListOfItemModels(int cellsPerRow, const std::vector<TCategory*>& categories,
                                                    std::vector<std::shared_ptr<TCell>>& out) {
        if (cellsPerRow < 1) throw std::invalid_argument("GridWithCategoriesUtil: cells per row must be 1 or more");
        out.clear();
        for (TCategory* category : categories) {
            if (!category) continue;
            for (int i = 0; i < cellsPerRow; ++i) out.push_back(CreateItemModelInRowSeparatingCategories(*category));
            for (int i = 0; i < category->Count(); ++i) {
                if (auto cell = std::dynamic_pointer_cast<TCell>(category->At(i))) out.push_back(std::move(cell));
            }
            while (out.size() % static_cast<std::size_t>(cellsPerRow) != 0)
                out.push_back(CreateItemModelForRowCompletion(*category));
        }
    }
    static std::shared_ptr<TCell> CreateItemModelForRowCompletion(TCategory& category) {
        return Make(category, CellType::FOR_ROW_COMPLETION);
    }
    static std::shared_ptr<TCell> CreateItemModelInRowSeparatingCategories(TCategory& category) {
        return Make(category, CellType::IN_ROW_SEPARATING_CATEGORIES);
    }

private:
    static std::shared_ptr<TCell> Make(TCategory& category, CellType type) {
        auto cell = std::make_shared<TCell>();
        cell->SetParentCategory(&category);
        cell->SetId(-1);
        cell->SetType(type);
        return cell;
    }
};

}  // namespace Brevant::UI
