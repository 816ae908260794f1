/*
 * Keeps the lists of live UI objects and drives their update once per Layout phase or on demand.
 * Objects register and unregister themselves, and the lists hold Refs that are read again before
 * use, because callbacks may destroy or disable objects in the middle of a pass. Canvas placement
 * has to come before layout, which reads the resulting sizes, and layout before the graphics,
 * which build their meshes from the final rects.
 */
#include "platform/ui/CanvasUpdateRegistry.h"

#include <algorithm>
#include <memory>

#include "platform/app/Application.h"
#include "platform/core/EngineLog.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

namespace {
std::unique_ptr<CanvasUpdateRegistry>& Slot() {
    static std::unique_ptr<CanvasUpdateRegistry> registry;
    return registry;
}

// Number of ancestors: 0 for an object without a parent.
int Depth(const GameObject& go) {
    int d = 0;
    for (const GameObject* p = go.GetParent(); p; p = p->GetParent()) ++d;
    return d;
}

template <class T>
void EraseRef(std::vector<Ref<T>>& list, const T* item) {
    // Also sweeps out entries whose object is gone.
    std::erase_if(list, [item](const Ref<T>& r) { return !r.Get() || r == item; });
}

// A layout pass that keeps asking for more layout is cut off after this many rounds.
constexpr int kMaxLayoutRounds = 8;
}  // namespace

CanvasUpdateRegistry& CanvasUpdateRegistry::Instance() {
    Application& app = Application::Current();
    auto& slot = Slot();
    // The slot is static and outlives any one application, so a registry that has seen its
    // application quit, or that belongs to another one, is replaced here. The replacement starts
    // with empty lists.
    if (!slot || slot->dead_ || slot->app_ != &app) {
        slot.reset(new CanvasUpdateRegistry());
        slot->Attach(app);
    }
    return *slot;
}

CanvasUpdateRegistry* CanvasUpdateRegistry::TryInstance() {
    Application* app = Application::TryCurrent();
    // Checked first because Instance would otherwise make a fresh registry while the application
    // is going down.
    if (!app || app->IsShutDown()) return nullptr;
    return &Instance();
}

void CanvasUpdateRegistry::Attach(Application& app) {
    app_ = &app;
    layoutHook_ = app.Loop().AddHook(FramePhase::Layout, [this] { PerformUpdate(); });
    // Only sets a flag; the object stays in its slot until Instance next replaces it.
    quitHook_ = app.AddQuitListener([this] { dead_ = true; });
}

void CanvasUpdateRegistry::RegisterCanvas(Canvas& canvas) {
    // Removing first rules out duplicates; registering again moves the canvas to the end.
    EraseRef(canvases_, &canvas);
    canvases_.emplace_back(&canvas);
}

void CanvasUpdateRegistry::UnregisterCanvas(Canvas& canvas) {
    EraseRef(canvases_, &canvas);
}

void CanvasUpdateRegistry::RegisterGraphic(Graphic& graphic) {
    // Appended without the duplicate scan the other lists make, so registering has to be paired
    // with unregistering: UnregisterGraphic clears a single entry.
    graphics_.emplace_back(&graphic);
}

void CanvasUpdateRegistry::UnregisterGraphic(Graphic& graphic) {
    // Cheap: the entry becomes a hole, compacted at the next update.
    for (auto it = graphics_.rbegin(); it != graphics_.rend(); ++it) {
        // Searched from the back, where the newest entries are. Leaving a hole instead of erasing
        // keeps the indices steady if this happens during the graphics loop of PerformUpdate.
        if (*it == &graphic) {
            it->Reset();
            ++graphicHoles_;
            return;
        }
    }
}

void CanvasUpdateRegistry::RegisterLayoutWatcher(Component& watcher) {
    EraseRef(watchers_, &watcher);
    watchers_.emplace_back(&watcher);
}

void CanvasUpdateRegistry::UnregisterLayoutWatcher(Component& watcher) {
    EraseRef(watchers_, &watcher);
}

void CanvasUpdateRegistry::RegisterClipper(Component& clipper) {
    EraseRef(clippers_, &clipper);
    clippers_.emplace_back(&clipper);
    ++clipperGeneration_;
}

void CanvasUpdateRegistry::UnregisterClipper(Component& clipper) {
    EraseRef(clippers_, &clipper);
    ++clipperGeneration_;
}

void CanvasUpdateRegistry::QueueLayoutRebuild(RectTransform& layoutRoot) {
    if (IsLayoutQueued(layoutRoot)) return;
    layoutQueue_.emplace_back(&layoutRoot);
}

bool CanvasUpdateRegistry::IsLayoutQueued(const RectTransform& layoutRoot) const {
    return std::any_of(layoutQueue_.begin(), layoutQueue_.end(),
                       [&](const Ref<RectTransform>& r) { return r == &layoutRoot; });
}

std::vector<Canvas*> CanvasUpdateRegistry::EnabledCanvases() const {
    std::vector<Canvas*> out;
    for (const Ref<Canvas>& r : canvases_) {
        if (Canvas* c = r.Get(); c && c->IsActiveAndEnabled()) out.push_back(c);
    }
    return out;
}

std::size_t CanvasUpdateRegistry::GraphicCount() const {
    return graphics_.size() - graphicHoles_;
}

void CanvasUpdateRegistry::RebuildQueued() {
    for (int round = 0; round < kMaxLayoutRounds && !layoutQueue_.empty(); ++round) {
        std::vector<Ref<RectTransform>> queue;
        // The queue is emptied before any rebuild, so requests made during this round collect for
        // the next one.
        queue.swap(layoutQueue_);
        std::vector<std::pair<int, RectTransform*>> roots;
        for (const Ref<RectTransform>& r : queue) {
            // Roots that are inactive now are dropped, not kept for later.
            if (RectTransform* rt = r.Get(); rt && rt->GetGameObject().ActiveInHierarchy()) {
                roots.emplace_back(Depth(rt->GetGameObject()), rt);
            }
        }
        // Shallow roots go first, since a parent's layout may resize the nested roots. Depths 3,
        // 0, 1 run as 0, 1, 3.
        std::stable_sort(roots.begin(), roots.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<Ref<RectTransform>> refs;
        // Back to Refs before the first rebuild, because the raw pointers would dangle if a
        // rebuild destroyed a later root.
        for (auto& [depth, rt] : roots) refs.emplace_back(rt);
        for (const Ref<RectTransform>& r : refs) {
            if (RectTransform* rt = r.Get()) LayoutRebuilder::Rebuild(*rt);  // a callback may end it
        }
    }
    if (!layoutQueue_.empty()) {
        LogWarning("[UI]Layout kept asking for more layout after " + std::to_string(kMaxLayoutRounds) +
                   " rounds; the rest waits for the next frame");
    }
}

void CanvasUpdateRegistry::RunPendingLayout() {
    // Iterates over a copy, as a callback may register or unregister watchers. The cast below
    // relies on each registered component implementing ILayoutWatcher.
    std::vector<Ref<Component>> watchers = watchers_;
    for (const Ref<Component>& r : watchers) {
        if (Component* c = r.Get(); c && c->IsActiveAndEnabled()) dynamic_cast<ILayoutWatcher*>(c)->CheckLayoutInputs();
    }
    RebuildQueued();
    // Recorded after the rebuild, so that sizes set by the layout itself do not look like a change
    // in the next check.
    for (const Ref<Component>& r : watchers) {
        if (Component* c = r.Get(); c && c->IsActiveAndEnabled()) dynamic_cast<ILayoutWatcher*>(c)->RecordLayoutInputs();
    }
}

void CanvasUpdateRegistry::PerformUpdate() {
    if (updating_) return;  // ForceUpdateCanvases from inside the update
    updating_ = true;
    for (Canvas* c : EnabledCanvases()) c->UpdatePlacement();
    RunPendingLayout();

    // Compacted before the loop starts, while no index into the list is in use.
    if (graphicHoles_ > 0) {
        std::erase_if(graphics_, [](const Ref<Graphic>& r) { return !r.Get(); });
        graphicHoles_ = 0;
    }
    std::erase_if(clippers_, [](const Ref<Component>& r) { return !r.Get(); });
    // Graphics may be destroyed by nothing here, but index by handle anyway.
    const std::size_t count = graphics_.size();
    // The count is fixed up front, so graphics registered during the loop wait for the next
    // update; the second bound covers a list that has shrunk.
    for (std::size_t i = 0; i < count && i < graphics_.size(); ++i) {
        Graphic* g = graphics_[i].Get();
        if (!g || !g->IsActiveAndEnabled()) continue;
        g->UpdateClipping(clipperGeneration_);
        g->CheckRectChanged();
        g->Rebuild();
    }
    updating_ = false;
}

}  // namespace Engine
