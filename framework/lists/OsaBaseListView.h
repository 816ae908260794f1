#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/lists/OsaBaseModel.h"
#include "framework/lists/OsaBaseViewsHolder.h"
#include "framework/lists/OsaListParams.h"
#include "framework/lists/OsaRequestSizeChangeSignal.h"
#include "framework/logging/TKLog.h"
#include "platform/core/Event.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/lists/ListAdapter.h"
#include "platform/scene/Instantiate.h"

namespace TK::OsaExtensions {

// Makes a holder's root from a spawn pool (a plain copy when the pool is gone or was never set).
inline Engine::ViewsHolder::InstantiateFunction SpawnFrom(Engine::Ref<Engine::SpawnPool> pool) {
    return [pool](const Engine::GameObject& prefab, Engine::GameObject& parent) -> Engine::GameObject* {
        if (Engine::SpawnPool* p = pool.Get()) return p->Spawn(prefab, &parent);
        return Engine::Instantiate(prefab, &parent);
    };
}

// The recycling list the game's screens derive from. It owns its models (shared with whoever made
// them, copied as a list), shows them through holders whose roots come from and go back to the
// parameters' spawn pool, reuses a holder only for a model class it can present, and measures a
// row again when its model is dirty.
//
// The parameters are authored ("Params") and handed to the platform list before it lays out:
// the whole platform slice is copied, so settings the platform gains later pass through.
// Screens call Initialize first and fill the list in its callback. Model changes with a bad
// index are logged and change nothing.
//
// Roots go back to the pool when the list clears; roots the pool did not hand out are left to
// the platform's destruction. Measuring again: a cell's RequestSizeChange fires
// OsaRequestSizeChangeSignal on the injected bus; every list on that bus marks its model at that
// index dirty and updates the row if visible, and the row is measured in the second pass. Lists
// subscribe when they wake (an undeclared signal is a warning) and unsubscribe when destroyed.
template <class TModel, class TParams, class TItemViewsHolder>
class OsaBaseListView : public Engine::ListAdapter {
    static_assert(std::is_base_of_v<OsaBaseModel, TModel>);
    static_assert(std::is_base_of_v<OsaBaseListParams, TParams>);
    static_assert(std::is_base_of_v<OsaBaseViewsHolder, TItemViewsHolder>);
    ENGINE_TYPE(OsaBaseListView, Engine::ListAdapter)

public:
    using ModelPtr = std::shared_ptr<TModel>;
    using ModelList = std::vector<ModelPtr>;

    OsaBaseListView() { items.reserve(32); }

    static void DescribeType(Engine::TypeBuilder<OsaBaseListView>& t) { t.Field("Params", &OsaBaseListView::params); }
    static void InjectFields(Engine::FieldInjection<OsaBaseListView>& f) { f.Optional(&OsaBaseListView::signalBus); }

    // Authored; read by code. Handed to the platform list when it is created and laid out.
    TParams& Params() { return params; }
    const TParams& Params() const { return params; }

    const ModelList& Items() const { return items; }
    TModel* ModelAt(int index) const {
        return index >= 0 && index < static_cast<int>(items.size()) ? items[std::size_t(index)].get() : nullptr;
    }

    // Lays out now (Start does it otherwise), with the authored parameters.
    void Init() {
        if (!IsInitialized()) PassParams();
        Engine::ListAdapter::Init();
    }

    // Replaces the models by a copy of `newItems` and resets the view to their count. Passing the
    // list's own Items keeps them.
    void RefreshItems(const ModelList& newItems, bool contentPanelEndEdgeStationary = false,
                      bool keepVelocity = false) {
        ModelList copy(newItems);  // before clearing: newItems may be our own list
        items.clear();
        items.insert(items.end(), copy.begin(), copy.end());
        ResetItems(static_cast<int>(items.size()), contentPanelEndEdgeStationary, keepVelocity);
    }
    // Redraws the visible rows without changing the count.
    using Engine::ListAdapter::Refresh;
    // Gives every view back (roots spawned from the pool return to it, others are destroyed) and
    // drops the holders; rows are shown again with fresh holders at the next RefreshItems or reset.
    void ClearViews() { ClearAllHolders(); }

    void InsertItem(ModelPtr newItem, int index) {
        if (!CheckInsertIndex(index)) return;
        items.insert(items.begin() + index, std::move(newItem));
        Engine::ListAdapter::InsertItems(index, 1, false, false);
        SyncCellIndices();
    }
    void AppendItem(ModelPtr newItem, bool contentPanelEndEdgeStationary = false, bool keepVelocity = false) {
        items.push_back(std::move(newItem));
        Engine::ListAdapter::InsertItems(static_cast<int>(items.size()) - 1, 1, contentPanelEndEdgeStationary,
                                         keepVelocity);
    }
    void InsertItems(const ModelList& newItems, int index, bool contentPanelEndEdgeStationary = false) {
        if (newItems.empty() || !CheckInsertIndex(index)) return;
        ModelList copy(newItems);
        items.insert(items.begin() + index, copy.begin(), copy.end());
        Engine::ListAdapter::InsertItems(index, static_cast<int>(copy.size()), contentPanelEndEdgeStationary, false);
        SyncCellIndices();
    }
    // Removes `count` models from `index`; the view keeps the first visible row in place.
    void RemoveItems(int index, int count, bool contentPanelEndEdgeStationary = false, bool keepVelocity = false) {
        if (count <= 0) return;
        if (index < 0 || index + count > static_cast<int>(items.size())) {
            TKLog::LogError("[OsaBaseListView]Cannot remove {0} items at {1} of {2}", count, index, items.size());
            return;
        }
        items.erase(items.begin() + index, items.begin() + index + count);
        Engine::ListAdapter::RemoveItems(index, count, contentPanelEndEdgeStationary, keepVelocity);
        SyncCellIndices();
    }

    // Animated scroll to an item's start at the viewport's start; nothing (and no onDone) for an index
    // the view does not hold. Does not cut short a scroll already running. The platform's full form
    // (viewport offset, item pivot, progress, replace) stays available.
    using Engine::ListAdapter::SmoothScrollTo;
    bool SmoothScrollTo(int itemIndex, float duration, std::function<void()> onDone) {
        if (itemIndex < 0 || itemIndex >= GetItemsCount()) return false;
        return Engine::ListAdapter::SmoothScrollTo(itemIndex, duration, 0, 0, {}, std::move(onDone), false);
    }
    bool SmoothScrollToFirst(float duration, std::function<void()> onDone = {}) {
        return SmoothScrollTo(0, duration, std::move(onDone));
    }
    bool SmoothScrollToLast(float duration, std::function<void()> onDone = {}) {
        return SmoothScrollTo(static_cast<int>(items.size()) - 1, duration, std::move(onDone));
    }
    // Jumps to the last item only while the view holds at least every model.
    void ScrollToLast() {
        const int viewCount = GetItemsCount();
        if (viewCount == 0 || viewCount < static_cast<int>(items.size()) || items.empty()) return;
        ScrollTo(static_cast<int>(items.size()) - 1, 0, 0);
    }

    // Sizes several rows at once: BeginChangingItemsSizes, SetItemSize per row, EndChangingItemsSizes
    // (which lays out with the first visible row kept in place).
    void BeginChangingItemsSizes() { pendingSizes.clear(); }
    void SetItemSize(int index, float size) { pendingSizes.emplace_back(index, size); }
    void EndChangingItemsSizes() {
        auto sizes = std::move(pendingSizes);
        pendingSizes.clear();
        for (const auto& [index, size] : sizes) RequestChangeItemSizeAndUpdateLayout(index, size);
    }

    // The normalised scroll position, or 0 while the content is not larger than the viewport.
    Engine::Event<double> ScrollPositionChangedCalibrated;
    // A finger started or stopped dragging the list's scroll view.
    Engine::Event<> DragBegan;
    Engine::Event<> DragEnded;

    Engine::SignalBus* signalBus = nullptr;

protected:
    // The creation step: hands the authored parameters to the platform list and listens for size
    // requests of items.
    void Awake() override {
        Engine::ListAdapter::Awake();
        PassParams();
        if (!signalBus) return;
        if (!signalBus->IsDeclared<OsaRequestSizeChangeSignal>()) {
            TKLog::LogWarning("[OsaBaseListView]OsaRequestSizeChangeSignal is not declared; items cannot ask to be measured again");
            return;
        }
        subscribedBus = signalBus;
        subscribedBus->Subscribe<OsaRequestSizeChangeSignal>(this, &OsaBaseListView::OnSizeChangeRequest);
    }
    void Start() override {
        if (!IsInitialized()) PassParams();
        Engine::ListAdapter::Start();
    }
    void OnDestroy() override {
        // The bus outlives scene objects; leave no subscription behind.
        if (subscribedBus) subscribedBus->TryUnsubscribe<OsaRequestSizeChangeSignal>(this, &OsaBaseListView::OnSizeChangeRequest);
        subscribedBus = nullptr;
        Engine::ListAdapter::OnDestroy();
    }
    void LateUpdate() override {
        Engine::ListAdapter::LateUpdate();
        const bool dragging = IsDragging();
        if (dragging == wasDragging) return;
        wasDragging = dragging;
        if (dragging) {
            OnDragBegin();
            DragBegan();
        } else {
            OnDragEnd();
            DragEnded();
        }
    }
    virtual void OnDragBegin() {}
    virtual void OnDragEnd() {}

    void UpdateViewsHolder(Engine::ViewsHolder& vh) override {
        TModel* model = ModelAt(vh.ItemIndex);
        if (!model) return;  // the view was reset to more rows than there are models
        AsHolder(vh).UpdateViews(*model);
        if (model->IsDirty) {
            vh.MarkForRebuild();
            ScheduleComputeVisibilityTwinPass(true);
        }
    }
    bool IsRecyclable(Engine::ViewsHolder& vh, int indexOfItemThatWillBecomeVisible, float) override {
        const TModel* model = ModelAt(indexOfItemThatWillBecomeVisible);
        return !model || AsHolder(vh).CanPresentModelType(model->CachedType());
    }
    // Recycled holders are kept for reuse, also when in excess.
    bool ShouldDestroyRecyclableItem(Engine::ViewsHolder&, bool) override { return false; }
    void OnBeforeRecycleOrDisableViewsHolder(Engine::ViewsHolder& vh, int newItemIndex) override {
        AsHolder(vh).OnBeforeRecycleOrDisable(newItemIndex);
    }
    // Roots spawned from the pool go back to it; the platform destroys the rest.
    void DestroyAndClearItemsInList(std::vector<std::unique_ptr<Engine::ViewsHolder>>& vhs) override {
        if (Engine::SpawnPool* pool = params.Pool.Get()) {
            for (auto& vh : vhs) {
                Engine::RectTransform* root = vh->Root();
                if (root && pool->IsSpawned(root->GetGameObject())) {
                    pool->Despawn(root->GetGameObject());
                    vh->root = nullptr;
                }
            }
        }
        Engine::ListAdapter::DestroyAndClearItemsInList(vhs);
    }
    void RebuildLayoutDueToScrollViewSizeChange() override {
        for (auto& model : items) {
            if (model) model->IsDirty = true;
        }
        Engine::ListAdapter::RebuildLayoutDueToScrollViewSizeChange();
    }
    void OnItemHeightChangedPreTwinPass(Engine::ViewsHolder& vh) override {
        Engine::ListAdapter::OnItemHeightChangedPreTwinPass(vh);
        if (TModel* model = ModelAt(vh.ItemIndex)) model->IsDirty = false;
    }
    void OnScrollPositionChanged(double normPos) override {
        ScrollPositionChangedCalibrated(GetContentSize() > double(GetViewportSize()) ? normPos : 0.0);
    }

    // Every list on the bus takes the index as its own.
    void OnSizeChangeRequest(const OsaRequestSizeChangeSignal& signal) {
        if (TModel* model = ModelAt(signal.ItemIndex)) model->IsDirty = true;
        ForceUpdateViewsHolderIfVisible(signal.ItemIndex);
    }

    static TItemViewsHolder& AsHolder(Engine::ViewsHolder& vh) { return static_cast<TItemViewsHolder&>(vh); }

    ModelList items;
    TParams params;

private:
    // The platform moves holders to their new indices without drawing them again; their cells follow.
    void SyncCellIndices() {
        for (int v = 0; v < VisibleItemsCount(); ++v) {
            if (auto* vh = static_cast<OsaBaseViewsHolder*>(GetItemViewsHolder(v))) vh->SyncCell();
        }
    }
    void PassParams() { static_cast<Engine::ListParams&>(Engine::ListAdapter::Params()) = params; }
    bool CheckInsertIndex(int index) const {
        if (index >= 0 && index <= static_cast<int>(items.size())) return true;
        TKLog::LogError("[OsaBaseListView]Cannot insert at {0} of {1}", index, items.size());
        return false;
    }

    Engine::SignalBus* subscribedBus = nullptr;
    bool wasDragging = false;
    std::vector<std::pair<int, float>> pendingSizes;
};

// A list whose rows all come from the parameters' one template.
template <class TModel, class TParams, class TItemViewsHolder>
class OsaSimpleListView : public OsaBaseListView<TModel, TParams, TItemViewsHolder> {
    static_assert(std::is_base_of_v<OsaSimpleListParams, TParams>);
    static_assert(std::is_default_constructible_v<TItemViewsHolder>);
    ENGINE_TYPE(OsaSimpleListView, OsaBaseListView<TModel, TParams, TItemViewsHolder>)

protected:
    std::unique_ptr<Engine::ViewsHolder> CreateViewsHolder(int itemIndex) override {
        auto vh = std::make_unique<TItemViewsHolder>();
        vh->InstantiateDelegate = SpawnFrom(this->Params().Pool);
        const Engine::GameObject* prefab = this->Params().Prefab.Get();
        Engine::RectTransform* content = this->Params().content.Get();
        if (!prefab || !content) {
            TKLog::LogError(this, "[OsaSimpleListView]No item template or content; the row stays empty");
            vh->ItemIndex = itemIndex;
            return vh;
        }
        vh->Init(*prefab, *content, itemIndex, true, true);
        return vh;
    }
};

}  // namespace TK::OsaExtensions
