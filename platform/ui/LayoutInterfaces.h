#pragma once

namespace Engine {

// The layout model. A layout pass over a layout root runs, in this order:
//   1. CalculateLayoutInputHorizontal on every ILayoutElement, children before parents
//   2. SetLayoutHorizontal on every ILayoutController, parents before children
//      (ILayoutSelfControllers of an object before its other controllers)
//   3. CalculateLayoutInputVertical, children before parents
//   4. SetLayoutVertical, parents before children
// Widths are known before heights are measured, so text can wrap to its width.
// Only components that are enabled and active take part.

// Something with a size that layout groups and fitters read: minimum, preferred and
// flexible size per axis (a negative value means "no opinion"). When several elements on
// one object answer, the highest LayoutPriority wins; among equals the largest value.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float MinWidth() const { return -1; }
    virtual float PreferredWidth() const { return -1; }
    virtual float FlexibleWidth() const { return -1; }
    virtual float MinHeight() const { return -1; }
    virtual float PreferredHeight() const { return -1; }
    virtual float FlexibleHeight() const { return -1; }
    virtual int LayoutPriority() const { return 0; }
};

// Something that sets rect transforms during the layout pass.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// A controller of its children's rects (layout groups); their parent chain forms the layout root.
class ILayoutGroup : public ILayoutController {};

// A controller of its own rect (fitters); runs before the object's group controllers.
class ILayoutSelfController : public ILayoutController {};

// Children with an element that answers true are left out by their parent's layout group.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool IgnoreLayout() const = 0;
};

}  // namespace Engine
