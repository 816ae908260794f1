/*
 * Checks Input from the outside: events are injected, a frame is run, and the getters are compared
 * with what that frame should show. Nothing is visible before the frame runs, so the order of
 * Inject and Frame calls carries the meaning of each test. The cases cover edges, touches standing
 * in for the mouse, axis smoothing and events fed from the window.
 */
#include "platform/ui/events/Input.h"

#include <gtest/gtest.h>

#include "platform/app/testing/EngineTest.h"
#include "platform/ui/events/WindowInput.h"

namespace Engine {
namespace {

class InputTest : public Testing::EngineTest {};

TEST_F(InputTest, KeyAndButtonEdgesLastOneFrame) {
    Input::InjectKeyDown(KeyCode::Escape);
    Input::InjectPointerDown(Input::kMouseLeftId, {10, 20});
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::AnyKeyDown());
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::PrimaryPointerDownThisFrame());
    EXPECT_EQ(Input::PrimaryPointerDownPosition(), (Vector2{10, 20}));
    Frame();
    // The edge is gone after one frame, while GetKey stays true until an up event arrives.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::PrimaryPointerDownThisFrame());
    Input::InjectKeyUp(KeyCode::Escape);
    Input::InjectPointerUp(Input::kMouseLeftId, {10, 20});
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // Also shows that releasing the left button clears its key bit, since AnyKey counts mouse
    // buttons.
    EXPECT_FALSE(Input::AnyKey());
    // A press and release inside one frame still shows both edges.
    Input::InjectKeyDown(KeyCode::Space);
    Input::InjectKeyUp(KeyCode::Space);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

TEST_F(InputTest, TouchesStandInForThePrimaryButtonAndCountWhileEnding) {
    Input::InjectPointerDown(3, {100, 100});
    Frame();
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::PrimaryPointerDownThisFrame());
    Input::InjectPointerDown(4, {300, 100});  // a second finger is not the primary pointer
    Input::InjectPointerMove(3, {110, 100});
    Frame();
    EXPECT_FALSE(Input::PrimaryPointerDownThisFrame());
    EXPECT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // Finger 3 went from x 100 to 110 since the frame began, and touches keep the order in which
    // they began.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{10, 0}));
    EXPECT_EQ(Input::MousePosition(), (Vector2{110, 100}));
    Input::InjectPointerUp(3, {110, 100});
    Input::InjectPointerCancel(4);
    Frame();
    EXPECT_EQ(Input::TouchCount(), 2);  // ended this frame: still counted
    // Finger 4 still has index 1, because finger 3 ended in the same frame and keeps its place.
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, AxesFollowKeysAndPointerMovement) {
    Input::InjectKeyDown(KeyCode::RightArrow);
    // Steps of 0.3 would reach 1.5 after five frames; the axis stops at its target of 1.
    Frames(5, 0.1);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);  // 3 units per second: full after 1/3 s
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0);
    Input::InjectKeyUp(KeyCode::RightArrow);
    Input::InjectKeyDown(KeyCode::A);  // reversal: starts from 0
    // Both key events apply before the axis steps, so it goes from 1 to 0 and then 0.3 towards -1
    // in this one frame.
    Frame(0.1);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-5f);
    Input::InjectKeyUp(KeyCode::A);
    // With no key held the axis returns by 3 * 0.05 = 0.15, from -0.3 to -0.15.
    Frame(0.05);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.15f, 1e-5f);

    // Gives the pointer a known start, so the next frame's movement is exactly (30, -20).
    Input::InjectMouseMove({100, 100});
    Frame();
    Input::InjectMouseMove({130, 80});
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -2);
    // A frame without movement starts and ends at the same position, so the axis reads 0.
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0);

    EXPECT_FLOAT_EQ(Input::GetAxis("Jump"), 0);
    EXPECT_FLOAT_EQ(Input::GetAxis("Jump"), 0);
    EXPECT_EQ(log_.Count(LogLevel::Error), 1u);  // unknown axes are reported once
}

TEST_F(InputTest, WindowEventsArriveAsInput) {
    InputEvent right;
    right.type = InputEventType::PointerDown;
    right.button = 1;
    right.position = {5, 6};
    FeedWindowInput(right);
    InputEvent key;
    key.type = InputEventType::KeyDown;
    key.key = KeyCode::Escape;
    FeedWindowInput(key);
    Frame();
    // Window button 1 arrives as the right button and leaves the left one untouched.
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    // ProcessFrame also ignores a down for a key already held, so the edge must stay off while the
    // key remains held.
    key.repeat = true;  // held keys repeat: no new edge
    FeedWindowInput(key);
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
}

}  // namespace
}  // namespace Engine
