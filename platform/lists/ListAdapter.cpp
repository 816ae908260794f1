#include "platform/lists/ListAdapter.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <fmt/format.h>

#include "platform/app/Time.h"
#include "platform/core/EngineLog.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/widgets/ScrollRect.h"

namespace Engine {

ListAdapter::~ListAdapter() = default;

void ListAdapter::Init() {
    if (initialized_) return;
    RectTransform* content = params_.content.Get();
    if (!content || !params_.viewport.Get()) {
        LogError("ListAdapter: content and viewport must be set before Init");
        return;
    }
    if (params_.orientation == ListOrientation::Vertical) {
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, content->SizeDelta().y});
    } else {
        content->SetAnchors({0, 0}, {0, 1});
        content->SetPivot({0, 0.5f});
        content->SetSizeDelta({content->SizeDelta().x, 0});
    }
    if (!params_.scrollRect.Get()) params_.scrollRect = GetComponent<ScrollRect>();
    if (ScrollRect* scroll = params_.scrollRect.Get(); scroll && scroll->content.Get() != content) {
        LogWarning("ListAdapter: the scroll view given moves another content than the list's");
    }
    initialized_ = true;
    lastViewport_ = GetViewportSize();
    ApplyContentSize();
    WriteContentPosition();
    ComputeVisibility();
    auto callbacks = std::move(readyCallbacks_);
    readyCallbacks_.clear();
    for (auto& cb : callbacks) cb();
    Initialized();
}

void ListAdapter::Initialize(std::function<void()> onInitialized) {
    if (initialized_) {
        if (onInitialized) onInitialized();
        return;
    }
    if (onInitialized) readyCallbacks_.push_back(std::move(onInitialized));
}

void ListAdapter::Start() { Init(); }

// ---- items ---------------------------------------------------------------------------------

void ListAdapter::ResetItems(int count, bool contentPanelEndEdgeStationary, bool keepVelocity) {
    count = std::max(count, 0);
    const int previous = sizes_.Count();
    const Anchor anchor = TakeAnchor(true);
    CancelSmoothScroll();
    while (!visible_.empty()) {
        ToBin(std::move(visible_.back()));
        visible_.pop_back();
    }
    sizes_.Reset(count, params_.defaultItemSize + params_.spacing);
    for (int i = 0; i < count; ++i) {
        const float size = GetInitialItemSize(i);
        if (size != params_.defaultItemSize) sizes_.Set(i, size + params_.spacing);
    }
    ApplyContentSize();
    if (contentPanelEndEdgeStationary) {
        Restore(anchor);
    } else {
        SetOffsetInternal(Clamp(offset_), true);
    }
    ComputeVisibility();
    AfterCountChange(previous, keepVelocity);
}

void ListAdapter::Refresh() {
    for (auto& vh : visible_) UpdateViewsHolder(*vh);
}

void ListAdapter::InsertItems(int index, int count, bool contentPanelEndEdgeStationary, bool keepVelocity) {
    const int previous = sizes_.Count();
    if (index < 0 || index > previous || count <= 0) {
        if (count != 0) LogError(fmt::format("ListAdapter: cannot insert {} items at {} of {}", count, index, previous));
        return;
    }
    Anchor anchor = TakeAnchor(contentPanelEndEdgeStationary);
    if (anchor.index >= index) anchor.index += count;
    sizes_.Insert(index, count, params_.defaultItemSize + params_.spacing);
    for (int i = index; i < index + count; ++i) {
        const float size = GetInitialItemSize(i);
        if (size != params_.defaultItemSize) sizes_.Set(i, size + params_.spacing);
    }
    ShiftVisible(index, 0, count);
    ApplyContentSize();
    Restore(anchor);
    ComputeVisibility();
    AfterCountChange(previous, keepVelocity);
}

void ListAdapter::RemoveItems(int index, int count, bool contentPanelEndEdgeStationary, bool keepVelocity) {
    const int previous = sizes_.Count();
    if (index < 0 || count <= 0 || index + count > previous) {
        if (count != 0) LogError(fmt::format("ListAdapter: cannot remove {} items at {} of {}", count, index, previous));
        return;
    }
    Anchor anchor = TakeAnchor(contentPanelEndEdgeStationary);
    if (anchor.index >= index + count) {
        anchor.index -= count;
    } else if (anchor.index >= index) {
        anchor.index = std::min(index, previous - count - 1);  // the next item takes the removed one's place
    }
    sizes_.Remove(index, count);
    ShiftVisible(index, count, -count);
    ApplyContentSize();
    Restore(anchor);
    ComputeVisibility();
    AfterCountChange(previous, keepVelocity);
}

void ListAdapter::AfterCountChange(int previous, bool keepVelocity) {
    if (!keepVelocity) StopScrollRect();
    ItemsRefreshed(previous, sizes_.Count());
}

void ListAdapter::ShiftVisible(int index, int removedCount, int delta) {
    std::deque<std::unique_ptr<ViewsHolder>> kept;
    for (auto& vh : visible_) {
        if (vh->ItemIndex >= index && vh->ItemIndex < index + removedCount) {
            ToBin(std::move(vh));
            continue;
        }
        if (vh->ItemIndex >= index) vh->ItemIndex += delta;
        kept.push_back(std::move(vh));
    }
    visible_ = std::move(kept);
}

ScrollRect* ListAdapter::GetScrollRect() const { return params_.scrollRect.Get(); }

float ListAdapter::Velocity() const {
    const ScrollRect* scroll = GetScrollRect();
    if (!scroll) return 0;
    // Vertical content moves up as the offset grows, horizontal content left.
    return params_.orientation == ListOrientation::Vertical ? scroll->Velocity().y : -scroll->Velocity().x;
}

bool ListAdapter::IsDragging() const {
    const ScrollRect* scroll = GetScrollRect();
    return scroll && scroll->IsDragging();
}

void ListAdapter::StopScrollRect() {
    if (ScrollRect* scroll = GetScrollRect()) scroll->StopMovement();
}

// ---- scrolling -----------------------------------------------------------------------------

void ListAdapter::ScrollTo(int itemIndex, float viewportOffset, float itemPivot) {
    if (itemIndex < 0 || itemIndex >= sizes_.Count()) return;
    CancelSmoothScroll();
    StopScrollRect();
    SetOffsetInternal(OffsetFor(itemIndex, viewportOffset, itemPivot), true);
    ComputeVisibility();
}

void ListAdapter::ScrollToLast() {
    if (sizes_.Count() > 0) ScrollTo(sizes_.Count() - 1);
}

bool ListAdapter::SmoothScrollTo(int itemIndex, float duration, float viewportOffset, float itemPivot,
                                 std::function<bool(float)> onProgress, std::function<void()> onDone,
                                 bool overrideCurrent) {
    if (itemIndex < 0 || itemIndex >= sizes_.Count()) return false;
    if (smooth_.active && !overrideCurrent) return false;
    smooth_ = {};
    smooth_.active = true;
    smooth_.index = itemIndex;
    smooth_.duration = std::max(duration, 0.0f);
    smooth_.viewportOffset = viewportOffset;
    smooth_.itemPivot = itemPivot;
    smooth_.from = offset_;
    smooth_.onProgress = std::move(onProgress);
    smooth_.onDone = std::move(onDone);
    return true;
}

void ListAdapter::Update() {
    if (!smooth_.active) return;
    if (IsDragging()) {  // the finger takes over; the animation would fight it
        CancelSmoothScroll();
        return;
    }
    smooth_.elapsed += Time::Current().UnscaledDeltaTime();
    const double t = smooth_.duration <= 0 ? 1.0 : std::min(1.0, smooth_.elapsed / smooth_.duration);
    const double eased = t * t * (3 - 2 * t);
    // The target is taken again each step: sizes may change while the scroll runs.
    const double target = OffsetFor(smooth_.index, smooth_.viewportOffset, smooth_.itemPivot);
    SetOffsetInternal(Clamp(smooth_.from + (target - smooth_.from) * eased), true);
    ComputeVisibility();
    const Ref<ListAdapter> self(this);
    if (smooth_.onProgress) {
        auto progress = smooth_.onProgress;  // may replace or cancel this scroll
        const bool go = progress(static_cast<float>(t));
        if (!self.Get()) return;
        if (!go) {
            smooth_ = {};
            return;
        }
    }
    if (t >= 1.0 && smooth_.active) {
        auto done = std::move(smooth_.onDone);
        smooth_ = {};
        if (done) done();  // last: it may destroy this list
    }
}

void ListAdapter::SetContentOffset(double offset) {
    SetOffsetInternal(offset, true);
    ComputeVisibility();
}

double ListAdapter::GetContentSize() const {
    const double pads = double(params_.paddingStart) + params_.paddingEnd;
    return sizes_.Count() == 0 ? pads : pads + sizes_.Total() - params_.spacing;
}

float ListAdapter::GetViewportSize() const {
    const RectTransform* viewport = params_.viewport.Get();
    if (!viewport) return 0.0f;
    const Vector2 size = viewport->Size();
    return AxisIndex() == 1 ? size.y : size.x;
}

double ListAdapter::GetMaxContentOffset() const { return std::max(0.0, GetContentSize() - GetViewportSize()); }

double ListAdapter::GetNormalizedPosition() const {
    const double max = GetMaxContentOffset();
    const double along = max <= 0 ? 0.0 : std::clamp(offset_ / max, 0.0, 1.0);
    return params_.orientation == ListOrientation::Vertical ? 1.0 - along : along;
}

void ListAdapter::SetNormalizedPosition(double position) {
    const double along = params_.orientation == ListOrientation::Vertical ? 1.0 - position : position;
    SetContentOffset(along * GetMaxContentOffset());
}

float ListAdapter::GetItemSize(int index) const { return sizes_.Get(index) - params_.spacing; }
double ListAdapter::GetItemStart(int index) const { return StartOf(index); }

double ListAdapter::StartOf(int index) const { return params_.paddingStart + sizes_.Start(index); }

double ListAdapter::OffsetFor(int index, float viewportOffset, float itemPivot) const {
    index = std::clamp(index, 0, std::max(sizes_.Count() - 1, 0));
    if (sizes_.Count() == 0) return 0;
    return Clamp(StartOf(index) + double(itemPivot) * GetItemSize(index) - double(viewportOffset) * GetViewportSize());
}

double ListAdapter::Clamp(double offset) const { return std::clamp(offset, 0.0, GetMaxContentOffset()); }

ListAdapter::Anchor ListAdapter::TakeAnchor(bool endEdge) const {
    Anchor a;
    a.endEdge = endEdge;
    a.endGap = GetContentSize() - offset_;
    if (!visible_.empty()) {
        a.index = visible_.front()->ItemIndex;
        a.screen = StartOf(a.index) - offset_;
    }
    return a;
}

void ListAdapter::Restore(const Anchor& anchor) {
    double offset = offset_;
    if (anchor.endEdge) {
        offset = GetContentSize() - anchor.endGap;
    } else if (anchor.index >= 0 && anchor.index < sizes_.Count()) {
        offset = StartOf(anchor.index) - anchor.screen;
    }
    SetOffsetInternal(Clamp(offset), true);
}

void ListAdapter::ApplyContentSize() {
    RectTransform* content = params_.content.Get();
    if (!content || !initialized_) return;
    const auto axis = params_.orientation == ListOrientation::Vertical ? RectTransform::Axis::Vertical
                                                                       : RectTransform::Axis::Horizontal;
    content->SetSizeWithCurrentAnchors(axis, static_cast<float>(GetContentSize()));
}

void ListAdapter::WriteContentPosition() {
    RectTransform* content = params_.content.Get();
    if (!content || !initialized_) return;
    Vector2 p = content->AnchoredPosition();
    if (params_.orientation == ListOrientation::Vertical) {
        p.y = static_cast<float>(offset_);
    } else {
        p.x = static_cast<float>(-offset_);
    }
    content->SetAnchoredPosition(p);
}

double ListAdapter::ReadContentPosition() const {
    const RectTransform* content = params_.content.Get();
    if (!content) return offset_;
    const Vector2 p = content->AnchoredPosition();
    return params_.orientation == ListOrientation::Vertical ? p.y : -p.x;
}

void ListAdapter::SetOffsetInternal(double offset, bool notify) {
    offset_ = offset;
    WriteContentPosition();
    if (notify && initialized_ && offset_ != lastNotified_) {
        lastNotified_ = offset_;
        const double norm = GetNormalizedPosition();
        OnScrollPositionChanged(norm);
        ScrollPositionChanged(norm);
    }
}

// ---- visibility and recycling --------------------------------------------------------------

void ListAdapter::ComputeVisibility() {
    if (!initialized_) return;
    const int n = sizes_.Count();
    int first = 0, last = -1;
    if (n > 0) {
        const double from = offset_ - params_.paddingStart;
        const double to = offset_ + GetViewportSize() - params_.paddingStart;
        first = sizes_.IndexAt(std::max(0.0, from));
        // An offset in the spacing after an item shows the next one first.
        if (first < n - 1 && sizes_.Start(first) + GetItemSize(first) <= from) ++first;
        last = sizes_.IndexAt(std::max(0.0, to));
        if (last > first && sizes_.Start(last) >= to) --last;
        if (to <= 0 || from >= sizes_.Total()) last = first - 1;  // nothing reaches the viewport
    }

    std::vector<std::unique_ptr<ViewsHolder>> slots(static_cast<std::size_t>(std::max(0, last - first + 1)));
    for (auto& vh : visible_) {
        if (vh->ItemIndex >= first && vh->ItemIndex <= last && !slots[std::size_t(vh->ItemIndex - first)]) {
            slots[std::size_t(vh->ItemIndex - first)] = std::move(vh);
        } else {
            ToBin(std::move(vh));
        }
    }
    visible_.clear();
    for (int i = first; i <= last; ++i) {
        auto& slot = slots[std::size_t(i - first)];
        const bool fresh = !slot;
        if (fresh) {
            const float size = GetItemSize(i);
            for (auto it = bin_.rbegin(); it != bin_.rend(); ++it) {
                if (IsRecyclable(**it, i, size)) {
                    slot = std::move(*it);
                    bin_.erase(std::next(it).base());
                    OnBeforeRecycleOrDisableViewsHolder(*slot, i);
                    break;
                }
            }
            if (!slot) slot = CreateViewsHolder(i);
            assert(slot && "CreateViewsHolder must return a holder");
            slot->ItemIndex = i;
            if (RectTransform* root = slot->Root()) root->GetGameObject().SetActive(true);
        }
        PlaceHolder(*slot, StartOf(i), GetItemSize(i));
        visible_.push_back(std::move(slot));
        if (fresh) UpdateViewsHolder(*visible_.back());
    }

    // Holders beyond what the viewport shows are in excess.
    std::vector<std::unique_ptr<ViewsHolder>> doomed;
    const std::size_t keep = std::max<std::size_t>(visible_.size(), 1);
    for (std::size_t i = 0; i < bin_.size();) {
        if (ShouldDestroyRecyclableItem(*bin_[i], i >= keep)) {
            doomed.push_back(std::move(bin_[i]));
            bin_.erase(bin_.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }
    if (!doomed.empty()) DestroyAndClearItemsInList(doomed);
}

void ListAdapter::ToBin(std::unique_ptr<ViewsHolder> vh) {
    OnBeforeRecycleOrDisableViewsHolder(*vh, -1);
    if (RectTransform* root = vh->Root()) root->GetGameObject().SetActive(false);
    vh->ItemIndex = -1;
    bin_.push_back(std::move(vh));
}

void ListAdapter::PlaceHolder(ViewsHolder& vh, double start, float size) {
    RectTransform* root = vh.Root();
    if (!root) return;
    if (params_.orientation == ListOrientation::Vertical) {
        root->SetAnchors({0, 1}, {1, 1});
        root->SetPivot({0.5f, 1});
        root->SetAnchoredPosition({0, static_cast<float>(-start)});
        root->SetSizeDelta({0, size});
    } else {
        root->SetAnchors({0, 0}, {0, 1});
        root->SetPivot({0, 0.5f});
        root->SetAnchoredPosition({static_cast<float>(start), 0});
        root->SetSizeDelta({size, 0});
    }
}

ViewsHolder* ListAdapter::GetItemViewsHolder(int visibleIndex) const {
    if (visibleIndex < 0 || visibleIndex >= static_cast<int>(visible_.size())) return nullptr;
    return visible_[std::size_t(visibleIndex)].get();
}

ViewsHolder* ListAdapter::GetItemViewsHolderIfVisible(int itemIndex) const {
    if (visible_.empty()) return nullptr;
    const int at = itemIndex - visible_.front()->ItemIndex;
    ViewsHolder* vh = GetItemViewsHolder(at);
    return vh && vh->ItemIndex == itemIndex ? vh : nullptr;
}

int ListAdapter::GetItemIndexAtViewportPoint(float viewportPoint) const {
    if (sizes_.Count() == 0) return -1;
    return sizes_.IndexAt(std::max(0.0, offset_ + double(viewportPoint) * GetViewportSize() - params_.paddingStart));
}

// ---- measuring -----------------------------------------------------------------------------

float ListAdapter::ForceRebuildViewsHolder(ViewsHolder& vh) {
    RectTransform* root = vh.Root();
    if (!root || vh.ItemIndex < 0 || vh.ItemIndex >= sizes_.Count()) return 0;
    LayoutRebuilder::ForceRebuildLayoutImmediate(*root);
    const float size = LayoutUtility::GetPreferredSize(*root, AxisIndex());
    RequestChangeItemSizeAndUpdateLayout(vh.ItemIndex, size);
    return size;
}

bool ListAdapter::ForceUpdateViewsHolderIfVisible(int itemIndex) {
    ViewsHolder* vh = GetItemViewsHolderIfVisible(itemIndex);
    if (!vh) return false;
    UpdateViewsHolder(*vh);
    return true;
}

float ListAdapter::RequestChangeItemSizeAndUpdateLayout(int itemIndex, float size, bool itemEndEdgeStationary) {
    if (itemIndex < 0 || itemIndex >= sizes_.Count()) return 0;
    size = std::max(size, 0.0f);
    Anchor anchor = TakeAnchor(false);
    if (itemEndEdgeStationary) {
        // The item's end stays on screen where it was: what grows, grows towards the start.
        anchor.index = itemIndex;
        anchor.screen = StartOf(itemIndex) + GetItemSize(itemIndex) - size - offset_;
    }
    sizes_.Set(itemIndex, size + params_.spacing);
    ApplyContentSize();
    Restore(anchor);
    ComputeVisibility();
    return size;
}

void ListAdapter::ScheduleComputeVisibilityTwinPass(bool preferContentEndEdgeStationary) {
    twinPass_ = true;
    twinPassEndEdge_ = twinPassEndEdge_ || preferContentEndEdgeStationary;
}

void ListAdapter::TwinPass() {
    // Items shown by this pass may ask for another; a few rounds settle any real layout.
    for (int round = 0; round < 4 && twinPass_; ++round) {
        const bool endEdge = twinPassEndEdge_;
        twinPass_ = twinPassEndEdge_ = false;
        const Anchor anchor = TakeAnchor(endEdge);
        for (auto& vh : visible_) {
            if (!vh->IsMarkedForRebuild()) continue;
            RectTransform* root = vh->Root();
            float size = GetItemSize(vh->ItemIndex);
            if (root) {
                LayoutRebuilder::ForceRebuildLayoutImmediate(*root);
                size = std::max(0.0f, LayoutUtility::GetPreferredSize(*root, AxisIndex()));
            }
            OnItemHeightChangedPreTwinPass(*vh);
            vh->UnmarkForRebuild();
            sizes_.Set(vh->ItemIndex, size + params_.spacing);
        }
        ApplyContentSize();
        Restore(anchor);
        ComputeVisibility();
    }
}

void ListAdapter::LateUpdate() {
    if (!initialized_) return;
    const float viewport = GetViewportSize();
    if (viewport != lastViewport_) {
        lastViewport_ = viewport;
        RebuildLayoutDueToScrollViewSizeChange();
    }
    const double moved = ReadContentPosition();
    if (moved != offset_) {
        SetOffsetInternal(moved, true);
        ComputeVisibility();
    }
    if (twinPass_) TwinPass();
}

void ListAdapter::RebuildLayoutDueToScrollViewSizeChange() {
    SetOffsetInternal(Clamp(offset_), true);
    ComputeVisibility();
}

// ---- teardown ------------------------------------------------------------------------------

void ListAdapter::DestroyAndClearItemsInList(std::vector<std::unique_ptr<ViewsHolder>>& vhs) {
    for (auto& vh : vhs) {
        if (RectTransform* root = vh->Root()) Destroy(root->GetGameObject());
    }
    vhs.clear();
}

void ListAdapter::ClearAllHolders() {
    std::vector<std::unique_ptr<ViewsHolder>> all;
    for (auto& vh : visible_) all.push_back(std::move(vh));
    visible_.clear();
    for (auto& vh : bin_) all.push_back(std::move(vh));
    bin_.clear();
    if (!all.empty()) DestroyAndClearItemsInList(all);
}

void ListAdapter::OnDestroy() { ClearAllHolders(); }

}  // namespace Engine
