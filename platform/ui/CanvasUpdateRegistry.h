#pragma once

#include <cstdint>
#include <vector>

#include "platform/app/HookList.h"
#include "platform/core/Rect.h"
#include "platform/core/Ref.h"

namespace Engine {

class Application;
class Canvas;
class Component;
class Graphic;
class RectTransform;

// Implemented by layout controllers that find out for themselves, once per frame, whether
// what they depend on (their rect's size, their children) changed since their last layout.
class ILayoutWatcher {
public:
    virtual ~ILayoutWatcher() = default;
    // Marks the layout for rebuild when the inputs differ from the recorded ones.
    virtual void CheckLayoutInputs() = 0;
    // Records the current inputs (after a layout pass).
    virtual void RecordLayoutInputs() = 0;
};

// Components that clip the graphics below them (RectMask2D, Mask).
class IClipper {
public:
    virtual ~IClipper() = default;
    // The clip rect in world space (axis-aligned), or false when not clipping now.
    virtual bool GetWorldClipRect(Rect& out) const = 0;
};

// The UI's per-frame update, run in the frame loop's Layout phase (after tweens, before
// render):
//   1. root canvases follow the screen (size, scale factor, placement)
//   2. layout controllers check their inputs; changed ones queue their layout root
//   3. queued layout roots are rebuilt, parents before nested roots (at most 8 rounds of
//      layout asking for more layout; the rest waits a frame, logged)
//   4. clip rects are handed from clippers to the graphics below them
//   5. graphics whose rect, vertices or material changed rebuild their meshes
// Rendering afterwards only reads. One registry per Application, made on first use; it
// hooks itself into the loop and lets go when the application shuts down.
class CanvasUpdateRegistry {
public:
    // The running application's registry (made and hooked on first use).
    static CanvasUpdateRegistry& Instance();
    // Null when no application runs or it is shutting down (nothing to register with).
    static CanvasUpdateRegistry* TryInstance();

    void RegisterCanvas(Canvas& canvas);
    void UnregisterCanvas(Canvas& canvas);
    void RegisterGraphic(Graphic& graphic);
    void UnregisterGraphic(Graphic& graphic);
    void RegisterLayoutWatcher(Component& watcher);
    void UnregisterLayoutWatcher(Component& watcher);
    void RegisterClipper(Component& clipper);
    void UnregisterClipper(Component& clipper);
    // Bumped whenever a clipper comes or goes or the tree is re-parented; graphics cache
    // their clipper lists against it.
    std::uint64_t ClipperGeneration() const { return clipperGeneration_; }
    void BumpClipperGeneration() { ++clipperGeneration_; }

    void QueueLayoutRebuild(RectTransform& layoutRoot);
    bool IsLayoutQueued(const RectTransform& layoutRoot) const;

    // The whole update (the Layout phase; Canvas::ForceUpdateCanvases).
    void PerformUpdate();
    // Steps 2-3 only (LayoutRebuilder).
    void RunPendingLayout();

    std::vector<Canvas*> EnabledCanvases() const;
    std::size_t GraphicCount() const;

private:
    CanvasUpdateRegistry() = default;
    void Attach(Application& app);
    void RebuildQueued();

    Application* app_ = nullptr;
    bool dead_ = false;
    bool updating_ = false;
    HookConnection layoutHook_;
    HookConnection quitHook_;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Ref<Graphic>> graphics_;  // holes (empty refs) compacted in PerformUpdate
    std::size_t graphicHoles_ = 0;
    std::vector<Ref<Component>> watchers_;
    std::vector<Ref<Component>> clippers_;
    std::vector<Ref<RectTransform>> layoutQueue_;
    std::uint64_t clipperGeneration_ = 1;
};

}  // namespace Engine
