#pragma once

#include "platform/core/Math.h"

namespace Engine {

class RectTransform;

// Entry points of the layout pass (see LayoutInterfaces.h for its order).
class LayoutRebuilder {
public:
    // Asks for a layout of `rect`'s layout root, run once in the frame's layout phase: the
    // top-most ancestor chain of enabled layout groups above `rect` (or `rect` itself when it
    // has a layout controller). Nothing is queued when no controller is involved.
    static void MarkLayoutForRebuild(RectTransform& rect);
    // Runs the layout pass of `rect`'s subtree now and returns `rect`'s new size. Earlier
    // pending layout (from the frame so far) runs first, so what is read is current.
    static Vector2 ForceRebuildLayoutImmediate(RectTransform& rect);
    // The pass over one root (what the frame's layout phase runs per queued root).
    static void Rebuild(RectTransform& root);
};

}  // namespace Engine
