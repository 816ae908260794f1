/*
 * Queues and runs layout passes over a tree of rects. A change climbs from its object to the
 * highest ancestor reached through an unbroken run of enabled layout groups, and that root is
 * queued in CanvasUpdateRegistry. A pass walks the root's subtree four times: measure and control
 * for the horizontal axis, then both again for the vertical one. Nothing is kept here between the
 * walks; results pass from one to the next through the components themselves.
 */
#include "platform/ui/LayoutRebuilder.h"

#include <vector>

#include "platform/ui/CanvasUpdateRegistry.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

namespace {

// Clears out before filling it, so Measure can reuse its vector. The pointers are borrowed from
// the object's components and are good only while those live.
template <class I>
void EnabledOf(const GameObject& go, std::vector<I*>& out) {
    out.clear();
    for (std::size_t i = 0; i < go.ComponentCount(); ++i) {
        Component& c = go.GetComponentAt(i);
        if (c.IsDestroyed() || !c.IsActiveAndEnabled()) continue;
        if (auto* x = dynamic_cast<I*>(&c)) out.push_back(x);
    }
}

bool HasEnabledGroup(const GameObject& go) {
    std::vector<ILayoutGroup*> groups;
    EnabledOf(go, groups);
    return !groups.empty();
}

bool HasEnabledController(const GameObject& go) {
    std::vector<ILayoutController*> controllers;
    EnabledOf(go, controllers);
    return !controllers.empty();
}

// Measuring runs children first; a subtree without elements or groups is skipped (its
// controllers below, if any, are layout roots of their own).
template <class F>
void Measure(RectTransform& rect, F&& action) {
    const GameObject& go = rect.GetGameObject();
    if (!go.ActiveInHierarchy()) return;
    std::vector<ILayoutElement*> elements;
    EnabledOf(go, elements);
    if (elements.empty() && !HasEnabledGroup(go)) return;
    for (std::size_t i = 0; i < go.ChildCount(); ++i) {
        if (RectTransform* child = go.GetChild(i).GetRectTransform()) Measure(*child, action);
    }
    EnabledOf(go, elements);  // children may not change this object's components, but be safe
    for (ILayoutElement* e : elements) action(*e);
}

// Controlling runs parents first: self controllers, then the others, then the children.
template <class F>
void Control(RectTransform& rect, F&& action) {
    const GameObject& go = rect.GetGameObject();
    if (!go.ActiveInHierarchy()) return;
    std::vector<ILayoutController*> controllers;
    EnabledOf(go, controllers);
    if (controllers.empty()) return;
    // A size the object sets on itself has to be in place before the other controllers arrange
    // children inside it.
    for (ILayoutController* c : controllers) {
        if (dynamic_cast<ILayoutSelfController*>(c)) action(*c);
    }
    for (ILayoutController* c : controllers) {
        if (!dynamic_cast<ILayoutSelfController*>(c)) action(*c);
    }
    for (std::size_t i = 0; i < go.ChildCount(); ++i) {
        if (RectTransform* child = go.GetChild(i).GetRectTransform()) Control(*child, action);
    }
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    const GameObject& self = rect.GetGameObject();
    if (self.IsDestroying()) return;
    RectTransform* root = &rect;
    // With a button in a row in a list, and groups on row and list, the list becomes the root; a
    // plain panel between row and list would stop the climb at the row.
    for (GameObject* p = self.GetParent(); p; p = p->GetParent()) {
        RectTransform* prt = p->GetRectTransform();
        if (!prt || !p->ActiveInHierarchy() || !HasEnabledGroup(*p)) break;
        root = prt;
    }
    if (root == &rect && !HasEnabledController(self)) return;
    CanvasUpdateRegistry::Instance().QueueLayoutRebuild(*root);
}

void LayoutRebuilder::Rebuild(RectTransform& root) {
    // Widths are set before vertical measuring starts, so a height that depends on width, such as
    // that of wrapped text, can use the new width.
    Measure(root, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
    Control(root, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
    Measure(root, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
    Control(root, [](ILayoutController& c) { c.SetLayoutVertical(); });
}

Vector2 LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    // Null means there is no registry, hence nothing pending. The pass below starts at rect itself
    // and does not climb to its layout root.
    if (CanvasUpdateRegistry* reg = CanvasUpdateRegistry::TryInstance()) reg->RunPendingLayout();
    Rebuild(rect);
    return rect.Size();
}

}  // namespace Engine
