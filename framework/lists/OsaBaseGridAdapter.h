#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "framework/lists/OsaBaseListView.h"
#include "framework/lists/OsaBaseModel.h"
#include "framework/lists/OsaBaseViewsHolder.h"
#include "framework/lists/OsaListParams.h"
#include "framework/logging/TKLog.h"
#include "platform/core/Event.h"
#include "platform/lists/CellGroupViewsHolder.h"
#include "platform/lists/GridAdapter.h"
#include "platform/spawn/SpawnPool.h"

namespace TK::OsaExtensions {

// One grid row: its cells are spawned from the grid's pool.
template <class TCellViewsHolder>
class OsaBaseCellGroupViewsHolder : public Engine::CellGroupViewsHolder {
public:
    Engine::Ref<Engine::SpawnPool> Pool;

    Engine::GameObject* InstantiateFromPrefab(const Engine::GameObject& cellPrefab, Engine::GameObject& parent) override {
        if (Engine::SpawnPool* pool = Pool.Get()) return pool->Spawn(cellPrefab, &parent);
        return Engine::CellGroupViewsHolder::InstantiateFromPrefab(cellPrefab, parent);
    }
    TCellViewsHolder* CellAt(int i) const { return static_cast<TCellViewsHolder*>(Cell(i)); }
};

// The recycling grid the game's screens derive from: it owns its models, draws each shown cell with
// the model at its index, and takes cells from (and gives them back to) the parameters' pool.
// Indices given to it are cell indices; rows are "groups".
template <class TModel, class TParams, class TCellViewsHolder>
class OsaBaseGridAdapter : public Engine::GridAdapter {
    static_assert(std::is_base_of_v<OsaBaseModel, TModel>);
    static_assert(std::is_base_of_v<OsaBaseGridParams, TParams>);
    static_assert(std::is_base_of_v<OsaBaseCellViewsHolder, TCellViewsHolder>);
    ENGINE_TYPE(OsaBaseGridAdapter, Engine::GridAdapter)

public:
    using ModelPtr = std::shared_ptr<TModel>;
    using ModelList = std::vector<ModelPtr>;
    using GroupViewsHolder = OsaBaseCellGroupViewsHolder<TCellViewsHolder>;

    OsaBaseGridAdapter() { models.reserve(32); }

    static void DescribeType(Engine::TypeBuilder<OsaBaseGridAdapter>& t) {
        t.Field("Params", &OsaBaseGridAdapter::params);
    }

    TParams& Params() { return params; }
    const TParams& Params() const { return params; }

    const ModelList& Items() const { return models; }
    TModel* ModelAt(int index) const {
        return index >= 0 && index < static_cast<int>(models.size()) ? models[std::size_t(index)].get() : nullptr;
    }

    void Init() {
        if (!IsInitialized()) PassParams();
        Engine::GridAdapter::Init();
    }

    // Replaces the models by a copy and redraws: at once when the grid is initialised, else when it
    // becomes so (each call before then adds one refresh).
    void RefreshItems(const ModelList& newModels) {
        ModelList copy(newModels);
        models.clear();
        models.insert(models.end(), copy.begin(), copy.end());
        if (IsInitialized()) {
            Refresh(false, false);
            return;
        }
        Initialize([this] { Refresh(false, false); });
    }
    // Sets the cell count to the model count and redraws every row; the end edge is never held.
    void Refresh(bool /*contentPanelEndEdgeStationary*/ = false, bool keepVelocity = false) {
        Engine::GridAdapter::ResetItems(static_cast<int>(models.size()), false, keepVelocity);
        OnLayoutRebuilt();
        LayoutRebuilt();
    }

    // Gives every cell back to the pool (rows are destroyed); the grid is drawn again from fresh rows at
    // the next refresh.
    void ClearViews() { ClearAllHolders(); }

    // Brings the cell's row to the viewport's start (indices are cells here).
    void ScrollTo(int cellIndex, float viewportOffset = 0, float itemPivot = 0) {
        ScrollToCell(cellIndex, viewportOffset, itemPivot);
    }
    TCellViewsHolder* GetCellViewsHolderIfVisible(int cellIndex) const {
        return static_cast<TCellViewsHolder*>(Engine::GridAdapter::GetCellViewsHolderIfVisible(cellIndex));
    }

    // After the grid was laid out again from its models, for each row it draws, for each cell it draws.
    Engine::Event<> LayoutRebuilt;
    Engine::Event<int> RowUpdated;
    Engine::Event<int> CellUpdated;

protected:
    void Awake() override {
        Engine::GridAdapter::Awake();
        PassParams();
    }
    void Start() override {
        if (!IsInitialized()) PassParams();
        Engine::GridAdapter::Start();
    }

    std::unique_ptr<Engine::CellGroupViewsHolder> GetNewCellGroupViewsHolder() override {
        auto group = std::make_unique<GroupViewsHolder>();
        group->Pool = params.pool;
        return group;
    }
    // A new cell holder; its root is spawned by its row.
    std::unique_ptr<Engine::ViewsHolder> CreateCellViewsHolder(int /*cellIndex*/) override {
        if constexpr (std::is_default_constructible_v<TCellViewsHolder> && !std::is_abstract_v<TCellViewsHolder>) {
            return std::make_unique<TCellViewsHolder>();
        } else {
            static_assert(std::is_default_constructible_v<TCellViewsHolder>,
                          "override CreateCellViewsHolder for a cell holder without a default constructor");
            return nullptr;
        }
    }
    void UpdateCellViewsHolder(Engine::ViewsHolder& viewsHolder) override {
        TModel* model = ModelAt(viewsHolder.ItemIndex);
        if (!model) return;
        AsCell(viewsHolder).UpdateViews(*model);
        OnCellUpdated(AsCell(viewsHolder), *model);
        CellUpdated(viewsHolder.ItemIndex);
    }
    void UpdateCellGroupViewsHolder(Engine::CellGroupViewsHolder& group) override {
        Engine::GridAdapter::UpdateCellGroupViewsHolder(group);
        OnRowUpdated(static_cast<GroupViewsHolder&>(group));
        RowUpdated(group.ItemIndex);
    }
    void OnBeforeRecycleOrDisableCellViewsHolder(Engine::ViewsHolder& viewsHolder, int newItemIndex) override {
        Engine::GridAdapter::OnBeforeRecycleOrDisableCellViewsHolder(viewsHolder, newItemIndex);
        AsCell(viewsHolder).OnBeforeRecycledOrDisabled();
    }
    // Cells spawned from the pool go back to it before their rows are destroyed.
    void DestroyAndClearItemsInList(std::vector<std::unique_ptr<Engine::ViewsHolder>>& vhs) override {
        if (Engine::SpawnPool* pool = params.pool.Get()) {
            for (auto& vh : vhs) {
                auto& group = static_cast<Engine::CellGroupViewsHolder&>(*vh);
                for (auto& cell : group.cells) {
                    Engine::RectTransform* root = cell->Root();
                    if (root && pool->IsSpawned(root->GetGameObject())) {
                        pool->Despawn(root->GetGameObject());
                        cell->root = nullptr;
                    }
                }
            }
        }
        Engine::GridAdapter::DestroyAndClearItemsInList(vhs);
    }

    // Hooks for derived grids: after a relayout from the models, per drawn row, per drawn cell.
    virtual void OnLayoutRebuilt() {}
    virtual void OnRowUpdated(GroupViewsHolder& /*group*/) {}
    virtual void OnCellUpdated(TCellViewsHolder& /*cell*/, TModel& /*model*/) {}

    static TCellViewsHolder& AsCell(Engine::ViewsHolder& vh) { return static_cast<TCellViewsHolder&>(vh); }

    ModelList models;
    TParams params;

private:
    void PassParams() {
        static_cast<Engine::ListParams&>(Engine::GridAdapter::Params()) = params;
        Grid() = static_cast<const Engine::GridParams&>(params);
    }
};

}  // namespace TK::OsaExtensions
