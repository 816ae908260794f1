/*
 * Turns a scroll offset into the few views holders that cover the viewport. A change of items or
 * sizes takes an anchor, edits sizes_, writes the content's length, restores the offset from the
 * anchor and ends in ComputeVisibility, which keeps, recycles or creates holders; that order
 * matters, because the anchor needs the old sizes and the holders need the new offset. Update
 * steps the smooth scroll, and LateUpdate then picks up viewport changes, moves made by others and
 * postponed measuring. Before Init succeeds, sizes and offset are only recorded: the content is
 * not written and no holders are made.
 */
#include "platform/lists/ListAdapter.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "platform/core/EngineLog.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/widgets/ScrollRect.h"

namespace Engine {

namespace {
// Division that rounds down instead of towards zero, so copies before item 0 get negative laps.
// With 5 items, sequence -1 gives -1 / 5 = 0 with a remainder, corrected to lap -1, which makes it
// item 4 of the lap before.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if (a % b != 0 && ((a < 0) != (b < 0))) --q;
    return q;
}
// Nearest whole number, a tie going up: towards the end of the list.
std::int64_t NearestWhole(double x) { return static_cast<std::int64_t>(std::floor(x + 0.5)); }
// A lap of near-zero items would need a holder per copy across the viewport.
constexpr std::int64_t kMaxWrappedHolders = 512;
}  // namespace

ListAdapter::~ListAdapter() = default;

// A failed check leaves initialized_ false, so Init can be called again once the params are filled
// in; after a success further calls do nothing.
void ListAdapter::Init() {
    if (initialized_) return;
    RectTransform* content = params_.content.Get();
    if (!content || !params_.viewport.Get()) {
        LogError("ListAdapter: content and viewport must be set before Init");
        return;
    }
    // The content hangs from its start edge and stretches across the other axis. The position
    // written later is a plain distance from that edge only with these anchors and this pivot.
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
    looping_ = params_.loopItems && SupportsLooping();
    if (params_.loopItems && !looping_) {
        LogWarning("ListAdapter: this list does not wrap; loopItems is ignored");
    }
    // Set before the layout calls below, since ApplyContentSize, WriteContentPosition and
    // ComputeVisibility all return early while it is false.
    initialized_ = true;
    lastViewport_ = GetViewportSize();
    // Starts a wrapping list in the middle of its strip: with offset 0 the base is -reach, so
    // there is one reach of room on either side.
    base_ = looping_ ? offset_ - LoopReach() : 0.0;
    ApplyContentSize();
    WriteContentPosition();
    ComputeVisibility();
    // The callbacks are moved out before they run. One that calls Initialize again is answered at
    // once, as initialized_ is already true, and does not add to the list being walked.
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
    // Taken first, while the sizes and the offset still describe the old content; the end gap
    // cannot be worked out after the reset.
    const Anchor anchor = TakeAnchor(true);
    CancelSmoothScroll();
    while (!visible_.empty()) {
        ToBin(std::move(visible_.back()));
        visible_.pop_back();
    }
    // One O(n) fill with the default size, then an O(log n) update only for items that differ from
    // it. Each stored size includes the spacing after the item.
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
    // The anchor follows its item: if item 5 is first on screen and 3 items go in at 2, the anchor
    // becomes 8 with the same screen place. Inserting exactly at the first visible item puts the
    // new ones before it, out of the way of what is shown.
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
        // Removing 2 of 7 items at 5 while item 6 is first gives min(5, 4) = 4, the last item
        // left. Removing everything gives -1, which makes Restore fall back to the current offset.
        anchor.index = std::min(index, previous - count - 1);  // the next item takes the removed one's place
    }
    sizes_.Remove(index, count);
    ShiftVisible(index, count, -count);
    ApplyContentSize();
    Restore(anchor);
    ComputeVisibility();
    AfterCountChange(previous, keepVelocity);
}

// Runs at the end of each change of the count, so listeners of ItemsRefreshed find sizes, offset
// and holders already in agreement.
void ListAdapter::AfterCountChange(int previous, bool keepVelocity) {
    if (!keepVelocity) StopScrollRect();
    ItemsRefreshed(previous, sizes_.Count());
}

// Renumbers the holders so that ComputeVisibility recognises them and need not draw them again. It
// must run after sizes_ has changed, as the old count is derived from the new one.
void ListAdapter::ShiftVisible(int index, int removedCount, int delta) {
    const int count = sizes_.Count();
    const int previous = count - delta;
    std::deque<std::unique_ptr<ViewsHolder>> kept;
    for (auto& vh : visible_) {
        if (vh->ItemIndex >= index && vh->ItemIndex < index + removedCount) {
            ToBin(std::move(vh));
            continue;
        }
        // A copy stays in its lap; laps change length with the count.
        const std::int64_t lap = looping_ && previous > 0 ? FloorDiv(vh->sequenceIndex_, previous) : 0;
        if (vh->ItemIndex >= index) vh->ItemIndex += delta;
        // With 5 items, sequence 7 is item 2 in lap 1. After 3 items are inserted at 0 it is item
        // 5 of 8, still in lap 1, so its sequence becomes 8 + 5 = 13.
        vh->sequenceIndex_ = lap * count + vh->ItemIndex;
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

// Stricter than looping_: a wrapping list that is empty or has only zero sizes has no lap to
// divide by. Code that divides by the total or the count must ask this, while looping_ alone tells
// that the content is a strip without ends.
bool ListAdapter::IsLooping() const { return looping_ && sizes_.Count() > 0 && sizes_.Total() > 0; }

void ListAdapter::StopScrollRect() {
    if (ScrollRect* scroll = GetScrollRect()) scroll->StopMovement();
}

// ---- scrolling -----------------------------------------------------------------------------

void ListAdapter::ScrollTo(int itemIndex, float viewportOffset, float itemPivot) {
    if (itemIndex < 0 || itemIndex >= sizes_.Count()) return;
    CancelSmoothScroll();
    StopScrollRect();
    const std::int64_t lap = NearestLap(itemIndex, viewportOffset, itemPivot);
    SetOffsetInternal(OffsetFor(itemIndex, viewportOffset, itemPivot, lap), true);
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
    // Replacing a running scroll drops its callbacks without calling them. Nothing moves here; the
    // first step is taken in Update.
    smooth_ = {};
    smooth_.active = true;
    smooth_.index = itemIndex;
    // Chosen once, from the offset at the start. Choosing again at each step could switch to
    // another copy midway and turn the scroll around.
    smooth_.lap = NearestLap(itemIndex, viewportOffset, itemPivot);
    // A duration of zero or less completes in a single step of the next Update that is not under a
    // drag.
    smooth_.duration = std::max(duration, 0.0f);
    smooth_.viewportOffset = viewportOffset;
    smooth_.itemPivot = itemPivot;
    smooth_.from = offset_;
    smooth_.onProgress = std::move(onProgress);
    smooth_.onDone = std::move(onDone);
    return true;
}

void ListAdapter::Update() {
    const bool dragging = IsDragging();
    if (dragging != wasDragging_) {
        wasDragging_ = dragging;
        if (dragging) CancelSmoothScroll();  // the finger takes over; the animation would fight it
        // Handlers of the drag events may destroy this list, so no member is touched afterwards
        // until self has been checked.
        const Ref<ListAdapter> self(this);
        if (dragging) {
            DragStarted();
        } else {
            DragEnded();
        }
        if (!self.Get()) return;
    }
    Recentre(0.25);
    if (!smooth_.active) return;
    if (dragging) {
        CancelSmoothScroll();
        return;
    }
    smooth_.elapsed += Time::Current().UnscaledDeltaTime();
    const double t = smooth_.duration <= 0 ? 1.0 : std::min(1.0, smooth_.elapsed / smooth_.duration);
    // Smoothstep, slow at both ends: a quarter of the time gives 0.0625 * 2.5 = 0.156 of the way,
    // half the time gives 0.5.
    const double eased = t * t * (3 - 2 * t);
    // The target is taken again each step: sizes may change while the scroll runs.
    const double target = OffsetFor(smooth_.index, smooth_.viewportOffset, smooth_.itemPivot, smooth_.lap);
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

// The stored sizes carry spacing after the last item too, and it is taken off here. Three items of
// 100 with spacing 10 and pads of 5 give 10 + 330 - 10 = 330.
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
    double along = 0;
    if (IsLooping()) {  // the place within the lap
        const double lap = sizes_.Total();
        // Floor keeps the result in the lap for negative offsets as well: -50 in a lap of 300
        // becomes 250 / 300 = 0.83.
        along = (offset_ - lap * std::floor(offset_ / lap)) / lap;
    } else {
        const double max = GetMaxContentOffset();
        along = max <= 0 ? 0.0 : std::clamp(offset_ / max, 0.0, 1.0);
    }
    return params_.orientation == ListOrientation::Vertical ? 1.0 - along : along;
}

void ListAdapter::SetNormalizedPosition(double position) {
    const double along = params_.orientation == ListOrientation::Vertical ? 1.0 - position : position;
    if (IsLooping()) {
        const double lap = sizes_.Total();
        const double target = along * lap;
        // Goes to the nearest lap instead of back to lap 0. With a lap of 300, offset 950 and
        // target 30, 920 / 300 rounds to 3 and the list moves to 930.
        SetContentOffset(target + lap * double(NearestWhole((offset_ - target) / lap)));
        return;
    }
    SetContentOffset(along * GetMaxContentOffset());
}

float ListAdapter::GetItemSize(int index) const { return sizes_.Get(index) - params_.spacing; }
double ListAdapter::GetItemStart(int index) const { return StartOf(index); }

double ListAdapter::GetItemStartNear(int index, double offset) const {
    if (index < 0 || index >= sizes_.Count()) return 0;
    const double start = StartOf(index);
    if (!IsLooping()) return start;
    const double lap = sizes_.Total();
    return start + lap * double(NearestWhole((offset - start) / lap));
}

double ListAdapter::StartOf(int index) const { return params_.paddingStart + sizes_.Start(index); }

double ListAdapter::SequenceStart(std::int64_t sequence) const {
    // The upper limit is Count(), not the last index, so one past the end yields where the items
    // end, trailing spacing included.
    if (!IsLooping()) return StartOf(static_cast<int>(std::clamp<std::int64_t>(sequence, 0, sizes_.Count())));
    const int count = sizes_.Count();
    const std::int64_t lap = FloorDiv(sequence, count);
    return StartOf(static_cast<int>(sequence - lap * count)) + double(lap) * sizes_.Total();
}

std::int64_t ListAdapter::SequenceAt(double fromPadding) const {
    // IndexAt clamps, so distances before the first or after the last item still name the edge
    // item. Callers that care whether anything is really there must test that themselves; an empty
    // list gives -1.
    if (!IsLooping()) return sizes_.IndexAt(std::max(0.0, fromPadding));
    const double lapSize = sizes_.Total();
    const auto lap = static_cast<std::int64_t>(std::floor(fromPadding / lapSize));
    // Rounding in the product can leave a value a hair below zero, hence the floor at 0; on the
    // upper side IndexAt clamps to the last item.
    const double within = std::max(0.0, fromPadding - double(lap) * lapSize);
    return lap * sizes_.Count() + sizes_.IndexAt(within);
}

int ListAdapter::ItemOf(std::int64_t sequence) const {
    if (!IsLooping()) return static_cast<int>(sequence);
    const int count = sizes_.Count();
    return static_cast<int>(sequence - FloorDiv(sequence, count) * count);
}

// An item starting at 1000 with size 100, centred (0.5 and 0.5) in a viewport of 600, needs offset
// 1000 + 50 - 300 = 750. The result is clamped, so near the ends of a list that does not wrap the
// item may sit elsewhere than asked.
double ListAdapter::OffsetFor(int index, float viewportOffset, float itemPivot, std::int64_t lap) const {
    const int count = sizes_.Count();
    if (count == 0) return 0;
    index = std::clamp(index, 0, count - 1);
    const double start = IsLooping() ? SequenceStart(lap * count + index) : StartOf(index);
    return Clamp(start + double(itemPivot) * GetItemSize(index) - double(viewportOffset) * GetViewportSize());
}

std::int64_t ListAdapter::NearestLap(int index, float viewportOffset, float itemPivot) const {
    if (!IsLooping()) return 0;
    return NearestWhole((offset_ - OffsetFor(index, viewportOffset, itemPivot, 0)) / sizes_.Total());
}

double ListAdapter::Clamp(double offset) const {
    if (looping_) return offset;  // no ends
    return std::clamp(offset, 0.0, GetMaxContentOffset());
}

double ListAdapter::LoopReach() const {
    // Far beyond what one drag can move (about a screen) before the strip is moved back.
    return 20000.0 + 4.0 * GetViewportSize();
}

// Changes where the content sits without changing what is seen: the base, the content's position
// and the holders' places all shift by the same distance, and offset_ stays as it is.
void ListAdapter::Recentre(double tolerance) {
    // The scroll view drags from where the content was when the finger went down: never under it.
    if (!looping_ || !initialized_ || IsDragging()) return;
    const double reach = LoopReach();
    // offset_ - base_ is the distance along the strip, with its middle at one reach. For a
    // viewport of 600 the reach is 22,400, so a tolerance of 0.25 lets it drift 5,600 either way.
    if (std::abs(offset_ - base_ - reach) <= tolerance * reach) return;
    base_ = offset_ - reach;
    WriteContentPosition();
    for (auto& vh : visible_) {
        PlaceHolder(*vh, SequenceStart(vh->sequenceIndex_) - base_, GetItemSize(vh->ItemIndex));
    }
}

// Records what should stay still, and has to be called before sizes or offset change. A screen
// value of -30 means the first visible item starts 30 before the viewport. With no holders the
// index stays -1.
ListAdapter::Anchor ListAdapter::TakeAnchor(bool endEdge) const {
    Anchor a;
    a.endEdge = endEdge;
    a.endGap = GetContentSize() - offset_;
    if (!visible_.empty()) {
        const ViewsHolder& front = *visible_.front();
        a.index = front.ItemIndex;
        a.lap = IsLooping() ? FloorDiv(front.sequenceIndex_, sizes_.Count()) : 0;
        a.screen = SequenceStart(front.sequenceIndex_) - offset_;
    }
    return a;
}

void ListAdapter::Restore(const Anchor& anchor) {
    double offset = offset_;
    if (anchor.endEdge && !looping_) {  // a wrapping list has no end edge
        // An end gap of 1000 - 400 = 600 puts the offset at 700 once the content has grown to
        // 1300.
        offset = GetContentSize() - anchor.endGap;
    } else if (anchor.index >= 0 && anchor.index < sizes_.Count()) {
        offset = IsLooping() ? SequenceStart(anchor.lap * sizes_.Count() + anchor.index) - anchor.screen
                             : StartOf(anchor.index) - anchor.screen;
    }
    SetOffsetInternal(Clamp(offset), true);
}

void ListAdapter::ApplyContentSize() {
    RectTransform* content = params_.content.Get();
    if (!content || !initialized_) return;
    const auto axis = params_.orientation == ListOrientation::Vertical ? RectTransform::Axis::Vertical
                                                                       : RectTransform::Axis::Horizontal;
    // A wrapping list's strip depends on the viewport alone, so its length stays the same whatever
    // the items do.
    const double size = looping_ ? GetViewportSize() + 2 * LoopReach() : GetContentSize();
    content->SetSizeWithCurrentAnchors(axis, static_cast<float>(size));
}

void ListAdapter::WriteContentPosition() {
    RectTransform* content = params_.content.Get();
    if (!content || !initialized_) return;
    Vector2 p = content->AnchoredPosition();
    if (params_.orientation == ListOrientation::Vertical) {
        // Written relative to base_, which keeps the float small, and therefore precise, however
        // far a wrapping list has travelled.
        p.y = static_cast<float>(offset_ - base_);
    } else {
        p.x = static_cast<float>(-(offset_ - base_));
    }
    content->SetAnchoredPosition(p);
    // LateUpdate compares this value for exact equality to detect moves by others. The list must
    // therefore move its content through this method, or its own write would be read back as a
    // scroll.
    written_ = AxisIndex() == 1 ? p.y : p.x;
}

double ListAdapter::ReadContentPosition() const {
    const RectTransform* content = params_.content.Get();
    if (!content) return offset_;
    const Vector2 p = content->AnchoredPosition();
    return base_ + (params_.orientation == ListOrientation::Vertical ? p.y : -p.x);
}

// Does not clamp: a content position moved by someone else may lie past the ends and is taken as
// it is, so callers that want limits apply Clamp first. Listeners run before the ComputeVisibility
// that follows in the callers, so they still see the previous holders.
void ListAdapter::SetOffsetInternal(double offset, bool notify) {
    offset_ = offset;
    Recentre(0.5);  // a jump may land far along the strip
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
    const bool wraps = IsLooping();
    // last < first stands for an empty range; with these starting values nothing is shown.
    std::int64_t first = 0, last = -1;  // sequence indices (item indices unless wrapping)
    if (n > 0) {
        const double pad = params_.paddingStart;
        const double from = offset_ - pad;
        const double to = offset_ + GetViewportSize() - pad;
        first = SequenceAt(from);
        // An offset in the spacing after an item shows the next one first.
        if ((wraps || first < n - 1) && SequenceStart(first) - pad + GetItemSize(ItemOf(first)) <= from) {
            ++first;
        }
        last = SequenceAt(to);
        // An item that starts exactly at the viewport's end shows nothing: with items 110 apart
        // and an end at 220, item 2 is left out.
        if (last > first && SequenceStart(last) - pad >= to) --last;
        // SequenceAt clamps to a real item, so without this test a viewport lying wholly in the
        // padding or past the ends would still get a holder.
        if (!wraps && (to <= 0 || from >= sizes_.Total())) last = first - 1;  // nothing reaches the viewport
        if (wraps && last - first + 1 > kMaxWrappedHolders) {
            if (!warnedHolderCap_) {
                warnedHolderCap_ = true;
                LogWarning(fmt::format("ListAdapter: a lap of {} items is too short to wrap; {} copies shown",
                                       n, kMaxWrappedHolders));
            }
            last = first + kMaxWrappedHolders - 1;
        }
    }

    const auto shownCount = static_cast<std::size_t>(std::max<std::int64_t>(0, last - first + 1));
    std::vector<std::unique_ptr<ViewsHolder>> slots(shownCount);
    // Holders whose copy stays in range keep their slot and are not updated again. The others go
    // to the bin before the next loop, so an item scrolling in can reuse a holder that left in
    // this same pass.
    for (auto& vh : visible_) {
        const std::int64_t at = vh->sequenceIndex_;
        if (at >= first && at <= last && ItemOf(at) == vh->ItemIndex && !slots[std::size_t(at - first)]) {
            slots[std::size_t(at - first)] = std::move(vh);
        } else {
            ToBin(std::move(vh));
        }
    }
    visible_.clear();
    for (std::int64_t at = first; at <= last; ++at) {
        auto& slot = slots[std::size_t(at - first)];
        const int i = ItemOf(at);
        const bool fresh = !slot;
        if (fresh) {
            const float size = GetItemSize(i);
            // Searched from the newest entry backwards, and a holder is created only if
            // IsRecyclable refuses the whole bin.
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
        slot->sequenceIndex_ = at;
        PlaceHolder(*slot, SequenceStart(at) - base_, GetItemSize(i));
        visible_.push_back(std::move(slot));
        // Called last, when the holder is active, placed and already in visible_, so the hook can
        // look it up. Holders that were kept are moved but not drawn again.
        if (fresh) UpdateViewsHolder(*visible_.back());
    }

    // Holders beyond what the viewport shows are in excess.
    std::vector<std::unique_ptr<ViewsHolder>> doomed;
    // With 8 holders shown, bin entries from position 8 on count as excess. The minimum of 1
    // leaves a spare holder under the default rule even when nothing is shown.
    const std::size_t keep = std::max<std::size_t>(visible_.size(), 1);
    for (std::size_t i = 0; i < bin_.size();) {
        // i stands still after a removal, because the next entry has moved into its place.
        if (ShouldDestroyRecyclableItem(*bin_[i], i >= keep)) {
            doomed.push_back(std::move(bin_[i]));
            bin_.erase(bin_.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }
    if (!doomed.empty()) DestroyAndClearItemsInList(doomed);
}

// The hook runs first, while ItemIndex still names the item that was shown. The caller is left
// with a null pointer and must drop it from visible_.
void ListAdapter::ToBin(std::unique_ptr<ViewsHolder> vh) {
    OnBeforeRecycleOrDisableViewsHolder(*vh, -1);
    if (RectTransform* root = vh->Root()) root->GetGameObject().SetActive(false);
    vh->ItemIndex = -1;
    // A value outside the ranges that can be shown, so a holder in the bin does not pass for a
    // copy.
    vh->sequenceIndex_ = std::numeric_limits<std::int64_t>::min();
    bin_.push_back(std::move(vh));
}

// The root stretches across the other axis, so a zero there means full width or height. Vertical
// positions are negative because y points up while the list runs down.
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
    if (looping_) {  // copies are not in item order
        for (const auto& vh : visible_) {
            if (vh->ItemIndex == itemIndex) return vh.get();
        }
        return nullptr;
    }
    // Without wrapping the visible items are consecutive, so the distance from the first one is
    // the position in visible_: with item 12 in front, item 15 is at 3.
    const int at = itemIndex - visible_.front()->ItemIndex;
    ViewsHolder* vh = GetItemViewsHolder(at);
    return vh && vh->ItemIndex == itemIndex ? vh : nullptr;
}

int ListAdapter::GetItemIndexAtViewportPoint(float viewportPoint) const {
    if (sizes_.Count() == 0) return -1;
    // The spacing after an item counts as part of it, and points outside the items give the
    // nearest end item.
    return ItemOf(SequenceAt(offset_ + double(viewportPoint) * GetViewportSize() - params_.paddingStart));
}

// ---- measuring -----------------------------------------------------------------------------

float ListAdapter::ForceRebuildViewsHolder(ViewsHolder& vh) {
    RectTransform* root = vh.Root();
    if (!root || vh.ItemIndex < 0 || vh.ItemIndex >= sizes_.Count()) return 0;
    LayoutRebuilder::ForceRebuildLayoutImmediate(*root);
    const float size = LayoutUtility::GetPreferredSize(*root, AxisIndex());
    // This lays out the whole list again, so the holder may be in the bin or gone when the call
    // returns: a first item starting 80 before the viewport and measured at 50 no longer reaches
    // it.
    RequestChangeItemSizeAndUpdateLayout(vh.ItemIndex, size);
    return size;
}

bool ListAdapter::ForceUpdateViewsHolderIfVisible(int itemIndex) {
    bool any = false;
    for (std::size_t i = 0; i < visible_.size(); ++i) {  // UpdateViewsHolder cannot change the list
        if (visible_[i]->ItemIndex != itemIndex) continue;
        UpdateViewsHolder(*visible_[i]);
        any = true;
    }
    return any;
}

float ListAdapter::RequestChangeItemSizeAndUpdateLayout(int itemIndex, float size, bool itemEndEdgeStationary) {
    if (itemIndex < 0 || itemIndex >= sizes_.Count()) return 0;
    size = std::max(size, 0.0f);
    Anchor anchor = TakeAnchor(false);
    if (itemEndEdgeStationary) {
        // The item's end stays on screen where it was: what grows, grows towards the start.
        const double start = GetItemStartNear(itemIndex, offset_);
        anchor.index = itemIndex;
        anchor.lap = IsLooping() ? NearestWhole((start - StartOf(itemIndex)) / sizes_.Total()) : 0;
        // Start 200, offset 100 and a size going from 100 to 150 give 200 + 100 - 150 - 100 = 50:
        // the item now spans 50 to 200 on screen instead of 100 to 200.
        anchor.screen = start + GetItemSize(itemIndex) - size - offset_;
    }
    sizes_.Set(itemIndex, size + params_.spacing);
    ApplyContentSize();
    Restore(anchor);
    ComputeVisibility();
    return size;
}

// Only sets flags; the measuring happens in LateUpdate. If several requests come in before the
// pass, one that asks for the end edge decides for all.
void ListAdapter::ScheduleComputeVisibilityTwinPass(bool preferContentEndEdgeStationary) {
    twinPass_ = true;
    twinPassEndEdge_ = twinPassEndEdge_ || preferContentEndEdgeStationary;
}

void ListAdapter::TwinPass() {
    // Items shown by this pass may ask for another; a few rounds settle any real layout.
    for (int round = 0; round < 4 && twinPass_; ++round) {
        const bool endEdge = twinPassEndEdge_;
        // Cleared before the work, so a request made during this round starts another. One still
        // pending after the fourth round waits for the next LateUpdate.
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
            // Written straight to sizes_ instead of through RequestChangeItemSizeAndUpdateLayout,
            // which would rebuild visible_ while it is being walked. The layout is then brought up
            // to date once for the whole round.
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
        if (looping_) {  // the strip's length follows the viewport
            ApplyContentSize();
            Recentre(0.25);
        }
        RebuildLayoutDueToScrollViewSizeChange();
    }
    // Only someone else's move is followed: the content holds the offset rounded to a float.
    const RectTransform* content = params_.content.Get();
    const Vector2 position = content ? content->AnchoredPosition() : Vector2{};
    if (content && (AxisIndex() == 1 ? position.y : position.x) != written_) {
        SetOffsetInternal(ReadContentPosition(), true);
        ComputeVisibility();
    }
    // Comes last, so that its anchor is taken after this frame's resize and scroll have been
    // applied.
    if (twinPass_) TwinPass();
}

// A larger viewport lowers the greatest offset: with content of 1000 and a viewport going from 400
// to 700, offset 600 comes back to 300.
void ListAdapter::RebuildLayoutDueToScrollViewSizeChange() {
    SetOffsetInternal(Clamp(offset_), true);
    ComputeVisibility();
}

// ---- teardown ------------------------------------------------------------------------------

void ListAdapter::DestroyAndClearItemsInList(std::vector<std::unique_ptr<ViewsHolder>>& vhs) {
    // Destroys the scene objects first, while the holders can still name their roots; clearing the
    // vector then frees the holders.
    for (auto& vh : vhs) {
        if (RectTransform* root = vh->Root()) Destroy(root->GetGameObject());
    }
    vhs.clear();
}

// Both containers are emptied before the virtual call, so an override sees a list without holders.
// Sizes and offset are untouched.
void ListAdapter::ClearAllHolders() {
    std::vector<std::unique_ptr<ViewsHolder>> all;
    for (auto& vh : visible_) all.push_back(std::move(vh));
    visible_.clear();
    for (auto& vh : bin_) all.push_back(std::move(vh));
    bin_.clear();
    if (!all.empty()) DestroyAndClearItemsInList(all);
}

// Without the reset, the first Update after the list is enabled again could raise DragEnded for a
// drag that is long over.
void ListAdapter::OnDisable() {
    // A scroll view being disabled drops its drag without an end; so does the list.
    wasDragging_ = false;
}

// Done here and not in the destructor, where a derived class's override of
// DestroyAndClearItemsInList would no longer be called.
void ListAdapter::OnDestroy() { ClearAllHolders(); }

}  // namespace Engine
