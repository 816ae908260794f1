/*
 * Drives buttons with simulated pointer input on a test canvas and checks what onClick raises,
 * what blocks a click, which transitions run and what happens when a listener destroys its button.
 * MakeButton builds the object for each test; input is then tapped through the driver, or injected
 * by hand and processed by Frame where a test needs control over single events.
 */
#include "platform/ui/widgets/Button.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/SceneManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/events/testing/PointerDriver.h"
#include "platform/ui/testing/UiTestScene.h"

namespace Engine {
namespace {

// A plain function cannot capture a counter, so its calls are counted in a global that outlives
// each test.
int g_freeCalls = 0;
void FreeListener() {
    ++g_freeCalls;
}

// Supplies the object-and-method kind of listener, which is identified by the pair rather than by
// an id.
struct Counter : Component {
    int clicks = 0;
    void OnClick() { ++clicks; }
};

// Records the transitions instead of tinting (the rich-button pattern).
class RecordingButton : public Button {
    ENGINE_TYPE(RecordingButton, Button)

public:
    std::vector<std::string> states;

protected:
    // Does not call the base version, so no tint is applied. An instant transition is marked with
    // an exclamation mark, as in "Normal!".
    void DoStateTransition(SelectionState state, bool instant) override {
        states.push_back(std::string(StateName(state)) + (instant ? "!" : ""));
    }
};

class ButtonTest : public Testing::UiTest {
protected:
    // The type parameter lets a test put a Button subclass on the same setup. The Image is the
    // graphic that the pointer hits.
    template <class B = Button>
    B& MakeButton(const std::string& name = "Button") {
        RectTransform& rt = Make(name, {300, 120});
        rt.GetGameObject().AddComponent<Image>();
        B& b = rt.GetGameObject().AddComponent<B>();
        UpdateUi();
        return b;
    }
    Testing::PointerDriver pointer;
};

// Covers the three kinds of listener: a lambda, known by the id it returns, a method on an object,
// and a free function. The last two are added twice but must run once per click.
TEST_F(ButtonTest, ClickRaisesOnClickAndAddOnceKeepsOneListener) {
    Button& button = MakeButton();
    Counter& counter = button.GetGameObject().AddComponent<Counter>();
    int lambdaCalls = 0;
    const EventHandlerId lambda = button.onClick.AddListener([&lambdaCalls] { ++lambdaCalls; });
    button.onClick.AddListenerOnce(&counter, &Counter::OnClick);
    button.onClick.AddListenerOnce(&counter, &Counter::OnClick);
    button.onClick.AddListenerOnce(&FreeListener);
    button.onClick.AddListenerOnce(&FreeListener);
    // Reset before the first tap, as the global may hold calls from an earlier run.
    g_freeCalls = 0;
    pointer.Tap(button.GetGameObject());
    EXPECT_EQ(lambdaCalls, 1);
    EXPECT_EQ(counter.clicks, 1);
    EXPECT_EQ(g_freeCalls, 1);

    EXPECT_TRUE(button.onClick.RemoveListener(lambda));
    EXPECT_TRUE(button.onClick.RemoveListener(&counter, &Counter::OnClick));
    // The first removal took the single entry, so a second finds nothing; a duplicate entry would
    // make this true.
    EXPECT_FALSE(button.onClick.RemoveListener(&counter, &Counter::OnClick));
    pointer.Tap(button.GetGameObject());
    EXPECT_EQ(lambdaCalls, 1);
    EXPECT_EQ(counter.clicks, 1);
    // The free function was not removed, so the second tap raises its count from 1 to 2 while the
    // others stay at 1.
    EXPECT_EQ(g_freeCalls, 2);
    button.onClick.RemoveAllListeners();
    EXPECT_EQ(button.onClick.ListenerCount(), 0u);
}

// Each obstacle is lifted before the next is tried, so every zero has one cause. The last tap
// proves that the listener was working all along.
TEST_F(ButtonTest, OnlyActiveInteractableButtonsClickWithThePrimaryButton) {
    Button& button = MakeButton();
    int clicks = 0;
    (void)button.onClick.AddListener([&clicks] { ++clicks; });
    const Vector2 c = Testing::PointerDriver::ScreenCenterOf(button.GetGameObject());

    Input::InjectPointerDown(Input::kMouseRightId, c);
    Input::InjectPointerUp(Input::kMouseRightId, c);
    Frame();
    EXPECT_EQ(clicks, 0);

    button.SetInteractable(false);
    pointer.Tap(button.GetGameObject());
    EXPECT_EQ(clicks, 0);
    button.SetInteractable(true);

    CanvasGroup& group = button.GetGameObject().AddComponent<CanvasGroup>();
    // The button's own flag is true again here; the group on the same object is what blocks the
    // click.
    group.SetInteractable(false);
    pointer.Tap(button.GetGameObject());
    EXPECT_EQ(clicks, 0);
    group.SetInteractable(true);

    pointer.Tap(button.GetGameObject());
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, StatesGoThroughTheOverridableTransition) {
    RecordingButton& button = MakeButton<RecordingButton>();
    // Recorded while MakeButton set the button up; cleared below so that the next list holds
    // pointer transitions alone.
    EXPECT_EQ(button.states, (std::vector<std::string>{"Normal!"}));
    button.states.clear();
    const Vector2 c = Testing::PointerDriver::ScreenCenterOf(button.GetGameObject());
    // Down and up go into separate frames, so the pressed state can be seen between them.
    Input::InjectPointerDown(0, c);
    Frame();
    Input::InjectPointerUp(0, c);
    Frame();
    // Enter (highlighted), down (selects itself, then pressed), up (selected), finger gone.
    EXPECT_EQ(button.states, (std::vector<std::string>{"Highlighted", "Selected", "Pressed", "Selected"}));
    button.states.clear();
    // The button is still selected from the click. Disabling it must give up the selection without
    // recording a further state.
    button.SetInteractable(false);
    EXPECT_EQ(button.states, (std::vector<std::string>{"Disabled"}));
    EXPECT_EQ(EventSystem::Current().CurrentSelectedGameObject(), nullptr);
}

TEST_F(ButtonTest, ColourTintFadesTheTargetGraphic) {
    Button& button = MakeButton();
    // Without a fade the colour is reached at once, so it can be compared without running frames.
    button.colors.fadeDuration = 0;
    button.SetInteractable(false);
    const Color disabled = button.colors.disabledColor;
    EXPECT_EQ(button.TargetGraphic()->RendererColor(), disabled);
}

// The click that destroys its button still reaches the listeners after the destroying one.
TEST_F(ButtonTest, AListenerMayDestroyTheButtonAndTheClickRunsToItsEnd) {
    // Both ways of destroying must look the same to the listeners. Each pass builds a fresh button
    // under the same name.
    for (const bool immediate : {false, true}) {
        SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy");
        Button& button = MakeButton();
        GameObject& go = button.GetGameObject();
        int later = 0;
        (void)button.onClick.AddListener([&go, immediate] {
            if (immediate) {
                Engine::DestroyImmediate(go);
            } else {
                Engine::Destroy(go);
            }
        });
        (void)button.onClick.AddListener([&later] { ++later; });
        pointer.Tap(go);
        // Exactly one call: the later listener was neither skipped nor run twice.
        EXPECT_EQ(later, 1);
        EXPECT_EQ(GameObject::Find("Canvas/Button"), nullptr);
    }
}

}  // namespace
}  // namespace Engine
