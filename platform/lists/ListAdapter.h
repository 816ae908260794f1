#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/lists/ItemSizes.h"
#include "platform/lists/ViewsHolder.h"
#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

class ScrollRect;

enum class ListOrientation { Vertical, Horizontal };

struct ListParams {
    Ref<RectTransform> content;   // moved to scroll; its children are the item roots
    Ref<RectTransform> viewport;  // the visible window
    ListOrientation orientation = ListOrientation::Vertical;
    float spacing = 0;
    float paddingStart = 0;
    float paddingEnd = 0;
    float defaultItemSize = 100;
    // Whose drag and inertia the list reads; empty: the scroll view on the list's own object.
    Ref<ScrollRect> scrollRect;
    // Wrap around at the ends: after the last item comes item 0 again, in both directions, without
    // end. Read on Init; grids ignore it.
    bool loopItems = false;
};

// A virtualised list over a content rect and a viewport: only the items that intersect the viewport
// have views holders; holders that leave it go to a recycle bin and are reused for items they can
// present. Item sizes live in a prefix-sum tree, so a frame costs O(log n + visible items).
//
// Scrolling is an offset along the axis from the content's start (0 = first item at the viewport's
// start). Whoever moves the content (a scroll view, a tween, a test) is followed each frame; the
// adapter also moves it itself (ScrollTo, SmoothScrollTo, changes that keep an item in place).
// The normalised position follows the scroll-view convention: vertical 1 = top, horizontal 0 = left.
//
// A wrapping list (ListParams::loopItems) has no ends: its offset runs over all reals and the items
// repeat every lap (each item with its spacing; paddingStart shifts the run, paddingEnd is unused,
// GetContentSize() is that of the list as if it did not wrap). A holder shows one copy of an item;
// jumps and smooth scrolls go to the copy nearest the current offset. Its content is a long strip
// that the list moves back under the viewport (holders with it) when a scroll has carried it far
// and no finger holds it, so the scroll view never meets an edge. (The strip is viewport + 2 x
// reach long, reach = 20,000 + 4 viewports; it moves back after a quarter reach of drift, half a
// reach on a jump; never under a finger, as the scroll view drags from where the content was.)
// A smooth scroll keeps the copy it chose, so a carousel that scrolls to (shown + 1) % count
// always moves forward, across the seam too. Count changes keep the first visible copy (lap and
// screen place). A lap so short that more than 512 copies would be on screen shows 512 (logged
// once). Hooks, ItemIndex and events get model indices (0 .. count - 1).
//
// The list follows someone else's move only when the content's position differs from what the
// list last wrote, so the offset keeps its double value instead of the float the rect stores.
class ListAdapter : public Component {
    ENGINE_TYPE(ListAdapter, Component)

public:
    ~ListAdapter() override;

    ListParams& Params() { return params_; }
    const ListParams& Params() const { return params_; }

    // Lays out with the current params; Start does it when nobody did. Ready callbacks run after.
    void Init();
    bool IsInitialized() const { return initialized_; }
    // Calls back at once when ready, else once when ready. A null callback is allowed.
    void Initialize(std::function<void()> onInitialized);
    Event<> Initialized;

    int GetItemsCount() const { return sizes_.Count(); }
    // Replaces all items by `count` fresh ones (sizes from GetInitialItemSize). The scroll offset is
    // kept (clamped); with contentPanelEndEdgeStationary the content's end edge keeps its place.
    // A grid takes the count in cells.
    virtual void ResetItems(int count, bool contentPanelEndEdgeStationary = false, bool keepVelocity = false);
    // Draws every visible item again (same count).
    void Refresh();
    // Inserting and removing keep the first visible item where it is on screen (an item removed
    // gives its place to the next one); with contentPanelEndEdgeStationary the content's end edge
    // keeps its place instead.
    void InsertItems(int index, int count, bool contentPanelEndEdgeStationary = false,
                     bool keepVelocity = false);
    void RemoveItems(int index, int count, bool contentPanelEndEdgeStationary = false,
                     bool keepVelocity = false);
    // (previous count, new count), after every change of the count.
    Event<int, int> ItemsRefreshed;

    // Places the item so that its point at `itemPivot` (0 start .. 1 end) sits at `viewportOffset`
    // (0 start .. 1 end) of the viewport, clamped to the content (a wrapping list: its nearest copy).
    // Stops the scroll view's inertia.
    void ScrollTo(int itemIndex, float viewportOffset = 0, float itemPivot = 0);
    void ScrollToFirst() { ScrollTo(0); }
    void ScrollToLast();
    // Animated scroll over unscaled time. Refused (false; no callback ever runs) for an index out of
    // range, or while another smooth scroll runs unless overrideCurrent. A wrapping list goes to the
    // copy nearest where the scroll starts (on a tie, the one towards the end). `onProgress` (0..1) may
    // return false to stop early; `onDone` runs once at the end (not when stopped or replaced).
    bool SmoothScrollTo(int itemIndex, float duration, float viewportOffset = 0, float itemPivot = 0,
                        std::function<bool(float)> onProgress = {}, std::function<void()> onDone = {},
                        bool overrideCurrent = false);
    bool IsSmoothScrolling() const { return smooth_.active; }
    void CancelSmoothScroll() { smooth_ = {}; }

    double GetContentOffset() const { return offset_; }
    void SetContentOffset(double offset);
    double GetMaxContentOffset() const;
    double GetContentSize() const;
    float GetViewportSize() const;
    double GetNormalizedPosition() const;
    void SetNormalizedPosition(double position);
    // Raised with the normalised position whenever the offset changes (after OnScrollPositionChanged).
    Event<double> ScrollPositionChanged;

    // The scroll view that drags the content, if any (found on Init when the params name none).
    ScrollRect* GetScrollRect() const;
    // The scroll view's velocity along the list's axis, in offset units per second (positive: towards
    // the end); zeroed by count changes unless keepVelocity, and by ScrollTo.
    float Velocity() const;
    bool IsDragging() const;
    // A drag of the scroll view began or ended (seen in Update, before the smooth scroll's step: a
    // drag cancels it first).
    Event<> DragStarted;
    Event<> DragEnded;

    // Whether the items repeat without end: loopItems on a list that allows it, with a lap longer than 0.
    bool IsLooping() const;

    float GetItemSize(int index) const;
    double GetItemStart(int index) const;
    // Where the copy of the item that starts nearest `offset` starts (GetItemStart when not wrapping).
    double GetItemStartNear(int index, double offset) const;
    int VisibleItemsCount() const { return static_cast<int>(visible_.size()); }
    ViewsHolder* GetItemViewsHolder(int visibleIndex) const;
    // A wrapping list may show an item more than once: the first copy on screen.
    ViewsHolder* GetItemViewsHolderIfVisible(int itemIndex) const;
    // The item at a point of the viewport (0 start .. 1 end), or -1 for an empty list.
    int GetItemIndexAtViewportPoint(float viewportPoint) const;
    // Holders alive: visible plus in the recycle bin.
    int LiveHoldersCount() const { return static_cast<int>(visible_.size() + bin_.size()); }
    int RecycleBinCount() const { return static_cast<int>(bin_.size()); }

    // Measures the holder's root from its layout (preferred size along the axis), applies it and
    // returns it.
    float ForceRebuildViewsHolder(ViewsHolder& vh);
    // Calls UpdateViewsHolder again on the item's holders (every copy) when visible.
    bool ForceUpdateViewsHolderIfVisible(int itemIndex);
    // Sets one item's size and lays out again; the first visible item keeps its place (or the item's
    // end edge, when asked). Returns the size applied (0 for an index out of range).
    float RequestChangeItemSizeAndUpdateLayout(int itemIndex, float size, bool itemEndEdgeStationary = false);
    // After this frame's updates, measure every visible holder marked for rebuild again.
    void ScheduleComputeVisibilityTwinPass(bool preferContentEndEdgeStationary = false);

protected:
    virtual std::unique_ptr<ViewsHolder> CreateViewsHolder(int itemIndex) = 0;
    virtual void UpdateViewsHolder(ViewsHolder& vh) = 0;
    virtual float GetInitialItemSize(int /*itemIndex*/) { return params_.defaultItemSize; }
    // Whether a holder from the bin may show this item; refused ones make CreateViewsHolder run.
    virtual bool IsRecyclable(ViewsHolder& /*vh*/, int /*itemIndex*/, float /*itemSize*/) { return true; }
    // What leaves the bin for good (default: holders beyond the visible count).
    virtual bool ShouldDestroyRecyclableItem(ViewsHolder& /*vh*/, bool isInExcess) { return isInExcess; }
    // newItemIndex: the item it will show, or -1 when it goes to the bin.
    virtual void OnBeforeRecycleOrDisableViewsHolder(ViewsHolder& /*vh*/, int /*newItemIndex*/) {}
    // Destroys the roots of holders leaving for good and clears the list; override it to
    // despawn the roots to a pool instead.
    virtual void DestroyAndClearItemsInList(std::vector<std::unique_ptr<ViewsHolder>>& vhs);
    virtual void RebuildLayoutDueToScrollViewSizeChange();
    virtual void OnItemHeightChangedPreTwinPass(ViewsHolder& /*vh*/) {}
    virtual void OnScrollPositionChanged(double /*normalizedPosition*/) {}
    // Places a visible holder's root (start: along the content); overridden by the grid to also lay
    // out its cells.
    virtual void PlaceHolder(ViewsHolder& vh, double start, float size);
    // Whether ListParams::loopItems may take effect (a grid's rows do not wrap).
    virtual bool SupportsLooping() const { return true; }

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Clears visible holders and the bin through DestroyAndClearItemsInList.
    void ClearAllHolders();
    int AxisIndex() const { return params_.orientation == ListOrientation::Vertical ? 1 : 0; }

private:
    struct Anchor {
        int index = -1;
        std::int64_t lap = 0;  // wrapping lists: which copy
        double screen = 0;  // item start minus offset
        double endGap = 0;  // content size minus offset
        bool endEdge = false;
    };
    struct SmoothScroll {
        bool active = false;
        int index = 0;
        std::int64_t lap = 0;
        float duration = 0, viewportOffset = 0, itemPivot = 0;
        double from = 0, elapsed = 0;
        std::function<bool(float)> onProgress;
        std::function<void()> onDone;
    };

    double StartOf(int index) const;
    // The offset that shows the item's copy in `lap` (lap 0 for a list that does not wrap) as asked.
    double OffsetFor(int index, float viewportOffset, float itemPivot, std::int64_t lap = 0) const;
    // The lap of the copy whose OffsetFor is nearest the current offset (0 when not wrapping).
    std::int64_t NearestLap(int index, float viewportOffset, float itemPivot) const;
    // Start of a copy (with the start padding), the copy covering a distance past the start padding,
    // and the item a copy shows; in a list that does not wrap, sequence index = item index.
    double SequenceStart(std::int64_t sequence) const;
    std::int64_t SequenceAt(double fromPadding) const;
    int ItemOf(std::int64_t sequence) const;
    // How far a wrapping list's strip reaches past the viewport on either side.
    double LoopReach() const;
    // Moves a wrapping list's strip back under the viewport when it has drifted more than
    // `tolerance` x the reach from the middle, unless a finger holds it.
    void Recentre(double tolerance);
    double Clamp(double offset) const;
    Anchor TakeAnchor(bool endEdge) const;
    void Restore(const Anchor& anchor);
    void ApplyContentSize();
    void WriteContentPosition();
    double ReadContentPosition() const;
    void SetOffsetInternal(double offset, bool notify);
    void ComputeVisibility();
    void TwinPass();
    void ToBin(std::unique_ptr<ViewsHolder> vh);
    void AfterCountChange(int previous, bool keepVelocity);
    // Shifts holder indices at and after `index` by `delta`, dropping those removed.
    void ShiftVisible(int index, int removedCount, int delta);
    void StopScrollRect();

    ListParams params_;
    ItemSizes sizes_;  // item size plus spacing
    double offset_ = 0;
    double base_ = 0;  // the offset at the content rect's start edge (moved by wrapping lists only)
    float written_ = 0;  // the content's position along the axis as last written
    bool looping_ = false;
    bool wasDragging_ = false;
    bool warnedHolderCap_ = false;
    double lastNotified_ = -1;
    float lastViewport_ = -1;
    bool initialized_ = false;
    bool twinPass_ = false;
    bool twinPassEndEdge_ = false;
    std::vector<std::function<void()>> readyCallbacks_;
    std::deque<std::unique_ptr<ViewsHolder>> visible_;  // sorted by position
    std::vector<std::unique_ptr<ViewsHolder>> bin_;
    SmoothScroll smooth_;
};

}  // namespace Engine
