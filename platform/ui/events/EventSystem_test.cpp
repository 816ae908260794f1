/*
 * Exercises the event system through a scene: the tests build objects under a test canvas, feed
 * pointer, wheel or selection input and compare what the handlers logged with the expected events.
 * The recorders append to one shared log, so the order across objects is checked as well as the
 * events themselves. UpdateUi runs after objects are built or changed and before pointer input is
 * sent, and injected input is delivered by Frame.
 */
#include "platform/ui/events/EventSystem.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/SceneManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/events/EventHandlers.h"
#include "platform/ui/events/Input.h"
#include "platform/ui/events/testing/PointerDriver.h"
#include "platform/ui/testing/UiTestScene.h"

namespace Engine {
namespace {

// Writes every event it gets as "<object>:<event>".
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IScrollHandler {
    ENGINE_TYPE(Recorder, Component)

public:
    std::vector<std::string>* log = nullptr;
    void Note(const char* what) {
        if (log) log->push_back(GetGameObject().GetName() + ":" + what);
    }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("end"); }
    void OnScroll(PointerEventData&) override { Note("scroll"); }
};

// Only takes pointers on the left half of its rect.
class LeftHalfImage : public Image {
    ENGINE_TYPE(LeftHalfImage, Image)

public:
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera*) const override {
        const auto corners = GetRectTransform().GetWorldCorners();
        // Corners 0 and 2 are opposite, so their mean x is the middle: from 100 to 300 the limit
        // is 200. The comparison is strict, so the exact centre, where the raycast test probes, is
        // refused.
        return screenPoint.x < (corners[0].x + corners[2].x) * 0.5f;
    }
};

// Holds the log and builds the objects. Make is re-exported as public because the arrange
// functions of the raycast test call it through a reference to the fixture.
class EventSystemTest : public Testing::UiTest {
public:
    using UiTest::Make;
    RectTransform& MakeImage(const std::string& name, Vector2 size, Transform* parent = nullptr) {
        RectTransform& rt = Make(name, size, parent);
        rt.GetGameObject().AddComponent<Image>();
        return rt;
    }
    Recorder& Record(RectTransform& rt) {
        Recorder& r = rt.GetGameObject().AddComponent<Recorder>();
        r.log = &log;
        return r;
    }
    std::string Hit(Vector2 p) {
        RaycastResult r = EventSystem::Current().Raycast(p);
        return r.IsValid() ? r.GetGameObject()->GetName() : "none";
    }
    std::vector<std::string> log;
    Testing::PointerDriver pointer;
};

TEST_F(EventSystemTest, RaycastsTopMostFirstThroughTargetsGroupsMasksAndFilters) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas capture nothing and get the objects and the
        // fixture as arguments.
        void (*arrange)(RectTransform& back, RectTransform& front, EventSystemTest& t);
        const char* expected;
    };
    const Case cases[] = {
        {"later sibling is above", [](RectTransform&, RectTransform&, EventSystemTest&) {}, "Front"},
        {"raycast target off",
         [](RectTransform&, RectTransform& f, EventSystemTest&) {
             f.GetGameObject().GetComponent<Image>()->SetRaycastTarget(false);
         },
         "Back"},
        {"group blocks no raycasts",
         [](RectTransform&, RectTransform& f, EventSystemTest&) {
             f.GetGameObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
         },
         "Back"},
        {"inactive front",
         [](RectTransform&, RectTransform& f, EventSystemTest&) { f.GetGameObject().SetActive(false); },
         "Back"},
        {"custom filter refuses",
         [](RectTransform&, RectTransform& f, EventSystemTest&) {
             // The plain Image would still answer for the whole rect, so it is switched off and
             // LeftHalfImage alone decides for Front.
             f.GetGameObject().GetComponent<Image>()->SetEnabled(false);
             f.GetGameObject().AddComponent<LeftHalfImage>();
         },
         "Back"},
        {"clipped by a mask above",
         [](RectTransform&, RectTransform& f, EventSystemTest& t) {
             RectTransform& mask = t.Make("Mask", {40, 40});
             // Mask sits 200 to the left and Front 200 to the right of it, so Front is back over
             // the probe point (-200 + 200 = 0) but outside the 40-wide mask.
             mask.SetAnchoredPosition({-200, 0});
             mask.GetGameObject().AddComponent<RectMask2D>();
             f.GetGameObject().SetParent(&mask.GetGameObject());
             f.SetAnchoredPosition({200, 0});
         },
         "Back"},
        {"nested canvas sorted above",
         [](RectTransform& b, RectTransform&, EventSystemTest&) {
             // Back is the earlier sibling, so it can only come out on top as a layer of its own
             // with a higher order.
             Canvas& c = b.GetGameObject().AddComponent<Canvas>();
             c.SetOverrideSorting(true);
             c.SetSortingOrder(5);
         },
         "Back"},
        {"child above its parent",
         [](RectTransform&, RectTransform& f, EventSystemTest& t) {
             t.MakeImage("Child", {50, 50}, &f);
         },
         "Child"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& back = MakeImage("Back", {300, 300});
        RectTransform& front = MakeImage("Front", {200, 200});
        c.arrange(back, front, *this);
        UpdateUi();
        // Both squares share a centre, so a result of Back means Front was passed over or sorted
        // below.
        EXPECT_EQ(Hit(Testing::PointerDriver::ScreenCenterOf(back.GetGameObject())), c.expected);
        // Each case needs an empty canvas: leftovers would lie under or over the next pair. Mask
        // is looked up by path because only one case makes it.
        Engine::DestroyImmediate(back.GetGameObject());
        Engine::DestroyImmediate(front.GetGameObject());
        if (GameObject* m = GameObject::Find("Canvas/Mask")) Engine::DestroyImmediate(*m);
    }
}

TEST_F(EventSystemTest, ClickNeedsDownAndUpOnTheSameObjectWithinTheDragThreshold) {
    struct Case {
        float move;
        bool clicks;
    };
    // With the default threshold of 10, a move of 9 stays a click and one of 30 does not.
    for (const Case c : {Case{0, true}, Case{9, true}, Case{30, false}}) {
        SCOPED_TRACE(c.move);
        log.clear();
        RectTransform& button = MakeImage("Button", {300, 300});
        Record(button);
        UpdateUi();
        pointer.Drag(button.GetGameObject(), {0, 0}, {c.move, 0}, 3);
        const bool clicked = std::find(log.begin(), log.end(), "Button:click") != log.end();
        EXPECT_EQ(clicked, c.clicks);
        EXPECT_EQ(log.front(), "Button:enter");
        EXPECT_EQ(log[1], "Button:down");
        Engine::DestroyImmediate(button.GetGameObject());
    }

    // Down on one object, up on another: no click for either.
    log.clear();
    // The centres are 400 apart and each square is 100 wide, so the release lies well past the
    // threshold and clear of A.
    RectTransform& a = MakeImage("A", {100, 100});
    a.SetAnchoredPosition({-200, 0});
    RectTransform& b = MakeImage("B", {100, 100});
    b.SetAnchoredPosition({200, 0});
    Record(a);
    Record(b);
    UpdateUi();
    // No move is injected, yet the expected log shows one handled ahead of the up: A exits, B
    // enters, and the drag begins and runs once before the release.
    Input::InjectPointerDown(0, Testing::PointerDriver::ScreenCenterOf(a.GetGameObject()));
    Frame();
    Input::InjectPointerUp(0, Testing::PointerDriver::ScreenCenterOf(b.GetGameObject()));
    Frame();
    // A moved beyond the threshold: it was dragged, not clicked.
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:down", "A:exit", "B:enter", "A:begin", "A:drag",
                                             "A:up", "A:end", "B:exit"}));
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestAncestorWithAHandler) {
    RectTransform& outer = Make("Outer", {400, 400});
    RectTransform& inner = Make("Inner", {300, 300}, &outer);
    // Neither ancestor gets an Image and Label gets no recorder, so whatever is logged has
    // travelled up from Label.
    RectTransform& label = MakeImage("Label", {200, 200}, &inner);
    Record(outer);
    Record(inner);
    UpdateUi();
    pointer.Tap(label.GetGameObject());
    // Enter and exit reach every hovered ancestor; the rest stop at the nearest handler.
    EXPECT_EQ(log, (std::vector<std::string>{"Inner:enter", "Outer:enter", "Inner:down", "Inner:up",
                                             "Inner:click", "Inner:exit", "Outer:exit"}));
}

TEST_F(EventSystemTest, DragsGoToTheDragHandlerAndEndThePressOfAnother) {
    RectTransform& list = MakeImage("List", {600, 600});
    RectTransform& row = MakeImage("Row", {300, 100}, &list);
    Record(list);
    // The row only takes presses and clicks.
    class PressOnly : public Component,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler {
    public:
        // Unlike Recorder's log this is used without a null check, so it is set as soon as the
        // component is added.
        std::vector<std::string>* log = nullptr;
        void OnPointerDown(PointerEventData&) override { log->push_back("Row:down"); }
        void OnPointerUp(PointerEventData&) override { log->push_back("Row:up"); }
        void OnPointerClick(PointerEventData&) override { log->push_back("Row:click"); }
    };
    row.GetGameObject().AddComponent<PressOnly>().log = &log;
    UpdateUi();
    pointer.Drag(row.GetGameObject(), {0, 0}, {0, 60}, 3);
    // The first move past the threshold gives List its begin, Row its early up and List a drag, in
    // that order. The release sends Row no second up and no click, because the early up ended the
    // press.
    EXPECT_EQ(log, (std::vector<std::string>{"List:enter", "Row:down", "List:begin", "Row:up", "List:drag",
                                             "List:drag", "List:drag", "List:end", "List:exit"}));
}

TEST_F(EventSystemTest, TwoFingersTouchingIgnoreTaps) {
    RectTransform& button = MakeImage("Button", {300, 300});
    Record(button);
    UpdateUi();
    const Vector2 c = Testing::PointerDriver::ScreenCenterOf(button.GetGameObject());
    Input::InjectPointerDown(0, c);
    // Each finger lands in a frame of its own, so the first is already down, and eligible to
    // click, when the second takes that away from both.
    Frame();
    Input::InjectPointerDown(1, c + Vector2{20, 0});
    Frame();
    EXPECT_EQ(Input::TouchCount(), 2);
    // By the second up only one finger is left, but eligibility was lost at the down and does not
    // return, so it does not click either.
    Input::InjectPointerUp(0, c);
    Input::InjectPointerUp(1, c + Vector2{20, 0});
    Frame();
    EXPECT_EQ(std::count(log.begin(), log.end(), "Button:click"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Button:up"), 2);

    // One finger again: taps count.
    log.clear();
    pointer.Tap(button.GetGameObject());
    EXPECT_EQ(std::count(log.begin(), log.end(), "Button:click"), 1);
}

TEST_F(EventSystemTest, HandlersMayDestroyTheirObjectDuringDelivery) {
    RectTransform& panel = MakeImage("Panel", {300, 300});
    class CloseOnDown : public Component, public IPointerDownHandler {
    public:
        // The object goes away inside PointerDown's delivery, so the rest of the down and the
        // whole up must cope with a hit that no longer exists.
        void OnPointerDown(PointerEventData&) override { Engine::DestroyImmediate(GetGameObject()); }
    };
    panel.GetGameObject().AddComponent<CloseOnDown>();
    UpdateUi();
    pointer.Tap(panel.GetGameObject());
    EXPECT_EQ(GameObject::Find("Canvas/Panel"), nullptr);
    // Pointer 0 still has its state after the tap; it is the hovered object that reads null.
    EXPECT_FALSE(EventSystem::Current().IsPointerOverGameObject(0));
}

TEST_F(EventSystemTest, WheelScrollsTheObjectUnderTheMouse) {
    RectTransform& list = MakeImage("List", {300, 300});
    Record(list);
    UpdateUi();
    // The move supplies the enter, as Scroll itself does not update hover. The refresh at the end
    // of the frame finds the same object and adds nothing.
    Input::InjectMouseMove(Testing::PointerDriver::ScreenCenterOf(list.GetGameObject()));
    Input::InjectScroll({0, 1});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"List:enter", "List:scroll"}));
    EXPECT_TRUE(EventSystem::Current().IsPointerOverGameObject(Input::kMouseLeftId));
}

TEST_F(EventSystemTest, SelectionMovesWithDeselectBeforeSelect) {
    class Selects : public Component, public ISelectHandler, public IDeselectHandler {
    public:
        std::vector<std::string>* log = nullptr;
        void OnSelect(BaseEventData&) override { log->push_back(GetGameObject().GetName() + ":select"); }
        void OnDeselect(BaseEventData&) override { log->push_back(GetGameObject().GetName() + ":deselect"); }
    };
    // Selection needs no graphic and no raycast, so bare objects will do.
    GameObject& a = Make("A").GetGameObject();
    GameObject& b = Make("B").GetGameObject();
    a.AddComponent<Selects>().log = &log;
    b.AddComponent<Selects>().log = &log;
    EventSystem& events = EventSystem::Current();
    events.SetSelectedGameObject(&a);
    events.SetSelectedGameObject(&a);  // same: nothing
    events.SetSelectedGameObject(&b);
    EXPECT_EQ(events.CurrentSelectedGameObject(), &b);
    // Destroying the selected object empties the selection by itself, which is why the log has no
    // B:deselect.
    Engine::DestroyImmediate(b);
    EXPECT_EQ(events.CurrentSelectedGameObject(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"A:select", "A:deselect", "B:select"}));
}

}  // namespace
}  // namespace Engine
