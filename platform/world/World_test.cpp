/*
 * Runs whole frames of a headless engine and checks cameras, trigger messages, tags and delayed
 * destruction. Trigger tests build objects with MakeCollider, which gives each one a collider and
 * a probe writing to the fixture's shared log. After a frame, TakeLog() returns and empties that
 * log, so each expectation covers only the messages since the last call.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/app/testing/EngineTest.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Camera.h"
#include "platform/world/Collider2D.h"
#include "platform/world/Tag.h"
#include "platform/world/TriggerWorld2D.h"

namespace Engine {
namespace {

// Writes every trigger message it gets as "<own name> enter/stay/exit <other name>".
class TriggerProbe : public Component, public ITriggerHandler2D {
    ENGINE_TYPE(TriggerProbe, Component)

public:
    std::vector<std::string>* log = nullptr;
    bool destroyOtherOnEnter = false;
    void OnTriggerEnter2D(Collider2D& other) override {
        Note("enter", other);
        // The note comes first, while the other object's name can still be read; the destruction
        // is requested afterwards.
        if (destroyOtherOnEnter) Destroy(other.GetGameObject());
    }
    void OnTriggerStay2D(Collider2D& other) override { Note("stay", other); }
    void OnTriggerExit2D(Collider2D& other) override { Note("exit", other); }

private:
    void Note(const char* what, Collider2D& other) {
        if (log)
            log->push_back(GetGameObject().GetName() + " " + what + " " + other.GetGameObject().GetName());
    }
};

class WorldTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        App().GetScreen().SetSize(400, 800);
    }
    // Colliders are enabled in the order of these calls, which fixes the order of the two messages
    // for a pair. The trigger flag is set after AddComponent, before any frame checks it.
    template <class C>
    C& MakeCollider(const std::string& name, Vector3 position, bool trigger) {
        GameObject& go = GameObject::Create(name);
        go.GetTransform().SetPosition(position);
        C& c = go.AddComponent<C>();
        c.isTrigger = trigger;
        go.AddComponent<TriggerProbe>().log = &log;
        return c;
    }
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }
    std::vector<std::string> log;
};

TEST_F(WorldTest, CameraScreenAndWorldPointsRoundTrip) {
    GameObject& go = GameObject::Create("Main Camera");
    go.GetTransform().SetPosition({3, -2, -10});
    Camera& camera = go.AddComponent<Camera>();
    camera.SetOrthographicSize(8);
    EXPECT_EQ(Camera::Main(), &camera);
    // 400 / 800 from SetUp.
    EXPECT_FLOAT_EQ(camera.Aspect(), 0.5f);
    // The screen centre is the camera's position; the top edge is orthographicSize above it.
    EXPECT_TRUE(Approximately(camera.ScreenToWorldPoint({200, 400, 10}), Vector3{3, -2, 0}, 1e-4f));
    // Depth 10 from a camera at z -10 gives world z 0, and y is -2 + 8 = 6.
    EXPECT_TRUE(Approximately(camera.ScreenToWorldPoint({200, 800, 10}), Vector3{3, 6, 0}, 1e-4f));
    // A corner, a point near an edge and a fractional point at another depth.
    const Vector3 samples[] = {{0, 0, 10}, {399, 17, 10}, {123.5f, 777, 5}};
    for (Vector3 s : samples) {
        EXPECT_TRUE(Approximately(camera.WorldToScreenPoint(camera.ScreenToWorldPoint(s)), s, 1e-3f));
    }
    // Widening like the whack-a-mole camera: 10.2 units across.
    camera.SetOrthographicSize(10.2f / (2 * camera.Aspect()));
    // The size is now 10.2 / (2 * 0.5) = 10.2, so the view is 20.4 high and, at aspect 0.5, 10.2
    // wide.
    const float left = camera.ScreenToWorldPoint({0, 0, 0}).x,
                right = camera.ScreenToWorldPoint({400, 0, 0}).x;
    EXPECT_NEAR(right - left, 10.2f, 1e-4f);
    camera.SetViewportRect({0.5f, 0, 0.5f, 1});
    // The viewport covers the right half, x 200 to 400, so its middle is at 300; the height is
    // still the full 800.
    EXPECT_TRUE(Approximately(camera.ViewportToScreenPoint({0.5f, 0.5f, 0}), Vector3{300, 400, 0}, 1e-4f));
}

TEST_F(WorldTest, TriggerEnterStayExitAsAnObjectMovesAcross) {
    MakeCollider<CircleCollider2D>("Mole", {0, 0, 0}, true).radius = 1;
    // The default box is 1 wide, so at x -5 its right edge is at -4.5, well clear of the circle of
    // radius 1.
    BoxCollider2D& hammer = MakeCollider<BoxCollider2D>("Hammer", {-5, 0, 0}, false);
    Tag& tag = hammer.GetGameObject().AddComponent<Tag>();
    tag.tag = "Player";
    Frame();
    EXPECT_TRUE(TakeLog().empty());

    // Enter, stay, stay, exit: at 1.4 the box's left edge is at 0.9, still inside the circle, and
    // at 5 it is at 4.5.
    const float xs[] = {-1.4f, -0.5f, 1.4f, 5.0f};
    std::vector<std::vector<std::string>> frames;
    for (float x : xs) {
        hammer.GetGameObject().GetTransform().SetPosition({x, 0, 0});
        Frame();
        frames.push_back(TakeLog());
    }
    using V = std::vector<std::string>;
    // Mole was enabled first, so it is the pair's first side and is told first in each frame.
    EXPECT_EQ(frames[0],
              (V{"Mole enter Hammer", "Hammer enter Mole"}));  // box edge at -0.9 inside the circle
    EXPECT_EQ(frames[1], (V{"Mole stay Hammer", "Hammer stay Mole"}));
    EXPECT_EQ(frames[2], (V{"Mole stay Hammer", "Hammer stay Mole"}));
    EXPECT_EQ(frames[3], (V{"Mole exit Hammer", "Hammer exit Mole"}));
    EXPECT_EQ(TriggerWorld2D::Instance().ContactCount(), 0u);
}

TEST_F(WorldTest, NoTriggerNoContactAndDisablingEndsAContact) {
    BoxCollider2D& a = MakeCollider<BoxCollider2D>("A", {0, 0, 0}, false);
    BoxCollider2D& b = MakeCollider<BoxCollider2D>("B", {0.5f, 0, 0}, false);
    Frame();
    EXPECT_TRUE(TakeLog().empty());  // two solid colliders: no trigger messages

    // One trigger of the two is enough. The offset turns with the object, putting B's centre near
    // (0.64, 0.14); its corner reaches 0.71 to the left of that, inside A, whose right edge is at
    // 0.5.
    b.isTrigger = true;
    b.offset = {0.2f, 0};
    b.GetGameObject().GetTransform().SetEulerAngles({0, 0, 45});
    Frame();
    EXPECT_EQ(TakeLog().size(), 2u);
    // Only the collider is disabled. B's probe stays enabled, so both sides hear the exit.
    b.SetEnabled(false);
    Frame();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"A exit B", "B exit A"}));
    // With A inactive, enabling B again leaves no pair to test, so no enter follows.
    a.GetGameObject().SetActive(false);
    b.SetEnabled(true);
    Frame();
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(WorldTest, ACallbackMayDestroyTheOtherObject) {
    CircleCollider2D& area = MakeCollider<CircleCollider2D>("Area", {0, 0, 0}, true);
    area.GetGameObject().GetComponent<TriggerProbe>()->destroyOtherOnEnter = true;
    MakeCollider<CircleCollider2D>("Shot", {0.5f, 0, 0}, false);
    Frame();
    // The shot's own handler still runs in that check: it is destroyed at the end of the frame.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Area enter Shot", "Shot enter Area"}));
    Frame();
    // No exit arrives: the contact's Ref to the shot is empty by now, and Tell() returns when
    // either side is gone.
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(TriggerWorld2D::Instance().ContactCount(), 0u);
}

TEST_F(WorldTest, TagsFindActiveObjectsAndTravelWithCopies) {
    GameObject& controller = GameObject::Create("Controller");
    SetTag(controller, "GameController");
    GameObject& music1 = GameObject::Create("Music1");
    GameObject& music2 = GameObject::Create("Music2");
    SetTag(music1, "Music");
    SetTag(music2, "Music");
    GameObject& plain = GameObject::Create("Plain");

    EXPECT_EQ(FindWithTag("GameController"), &controller);
    EXPECT_EQ(FindGameObjectsWithTag("Music").size(), 2u);
    // Plain never got a Tag component, so this takes the fallback string.
    EXPECT_TRUE(CompareTag(plain, "Untagged"));
    EXPECT_EQ(GetTag(plain), "Untagged");
    EXPECT_EQ(FindWithTag("Sound"), nullptr);

    music2.SetActive(false);
    EXPECT_EQ(FindGameObjectsWithTag("Music"), (std::vector<GameObject*>{&music1}));
    // The component remains on Music1 with the text "Untagged", so it no longer matches "Music";
    // Music2 still has the tag but is inactive.
    SetTag(music1, "Untagged");
    EXPECT_EQ(FindWithTag("Music"), nullptr);

    GameObject* copy = Instantiate(controller, Vector3{1, 2, 0}, Quaternion::Euler({0, 0, 90}));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(CompareTag(*copy, "GameController"));
    // The controller and its copy both match, as the copy has its own enabled Tag.
    EXPECT_EQ(FindGameObjectsWithTag("GameController").size(), 2u);
    EXPECT_EQ(copy->GetParent(), nullptr);
    EXPECT_TRUE(Approximately(copy->GetTransform().Position(), Vector3{1, 2, 0}));
    Destroy(controller);
    // Destroy() takes effect during the frame, so the search runs after it and finds the copy,
    // next in enable order.
    Frame();
    EXPECT_EQ(FindWithTag("GameController"), copy);
}

TEST_F(WorldTest, DestroyAfterADelayWaitsScaledTimeAndToleratesAnEarlierDestroy) {
    GameObject& effect = GameObject::Create("Effect");
    GameObject& gone = GameObject::Create("Gone");
    // Refs turn null when their object is destroyed, so they can be asked afterwards where the
    // plain references cannot.
    const Ref<GameObject> effectRef(&effect), goneRef(&gone);
    Destroy(effect, 0.1);
    Destroy(gone, 0.1);
    // Gone disappears while its delayed destruction is still pending; the frames below run past
    // that due time.
    DestroyImmediate(gone);
    Frames(5);  // 5 / 60 s
    EXPECT_NE(effectRef.Get(), nullptr);
    // Seven frames make 7 / 60 = 0.117 s, past the 0.1 s delay, where five made only 0.083 s.
    Frames(2);
    EXPECT_EQ(effectRef.Get(), nullptr);
    EXPECT_EQ(goneRef.Get(), nullptr);
}

}  // namespace
}  // namespace Engine
