/*
 * Checks the players by the values they leave on real scene objects. Most tests take a disabled
 * player from MakePlayer, whose track makes the scale twice the normalised time, and then move it
 * by whole frames or by calling Advance directly. Frames go through Update and its choice of
 * clock, while Advance gives exact steps without one. The last test builds a TransitionPlayer by
 * hand to stop the game clock under it.
 */
#include "platform/ui/TweenPlayer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/Transform.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/TransitionPlayer.h"
#include "platform/ui/testing/UiTestScene.h"

namespace Engine {
namespace {

// Fixture whose target_ is the object made last: MakePlayer replaces it on each call, and Scale
// reads whichever object it points to now.
class TweenPlayerTest : public Testing::UiTest {
protected:
    // A disabled player over one object, scaling it from 0 to 2 in `duration` seconds.
    TweenPlayer& MakePlayer(float duration, TweenPlayer::WrapMode mode = TweenPlayer::WrapMode::Once) {
        target_ = &Make("Ring");
        TweenPlayer& player = target_->GetGameObject().AddComponent<TweenPlayer>();
        // Disabled first, so that no frame moves the time before a test starts it.
        player.SetEnabled(false);
        player.SetDuration(duration);
        player.SetWrapMode(mode);
        TweenTrack scale;
        scale.target = Ref<Object>(&target_->GetGameObject());
        scale.property = TweenTrack::Property::LocalScale;
        scale.from = {0, 0, 0, 0};
        scale.to = {2, 2, 2, 0};
        player.tracks.push_back(scale);
        return player;
    }
    // The tracks used here write the same number to x, y and z, so x stands for all three.
    float Scale() const { return target_->LocalScale().x; }

    RectTransform* target_ = nullptr;
};

TEST_F(TweenPlayerTest, PlaysForwardOnFramesThenStopsAtTheEndAndReportsArrivalOnce) {
    TweenPlayer& player = MakePlayer(0.5f);
    int arrivals = 0;
    player.forwardArrived.AddListener([&] { ++arrivals; });
    player.Rewind();
    EXPECT_FLOAT_EQ(Scale(), 0);
    player.PlayForward();
    // Each frame adds 0.1 / 0.5 = 0.2, so three reach 0.6 and a scale of 1.2.
    Frames(3, 0.1);
    EXPECT_NEAR(player.NormalizedTime(), 0.6f, 1e-5f);
    EXPECT_NEAR(Scale(), 1.2f, 1e-5f);
    EXPECT_TRUE(player.IsEnabled());
    // Six frames cover 1.2 passes, so the end is passed even if rounding leaves the fifth just
    // short of 1.
    Frames(3, 0.1);
    EXPECT_FLOAT_EQ(player.NormalizedTime(), 1);
    EXPECT_FLOAT_EQ(Scale(), 2);
    EXPECT_FALSE(player.IsEnabled()) << "a single pass ends by disabling the player";
    EXPECT_EQ(arrivals, 1);
    // The player is disabled now, so further frames must not raise the event again.
    Frames(5, 0.1);
    EXPECT_EQ(arrivals, 1);

    // Replaying from the start, as a click effect does: rewind, then forward again.
    player.Rewind();
    player.PlayForward();
    // 0.25 s of 0.5 s is half a pass: scale 1.
    Frame(0.25);
    EXPECT_NEAR(Scale(), 1.0f, 1e-5f);
}

// Where each wrap mode stands after a pass and a quarter, from time 0 forward.
TEST_F(TweenPlayerTest, WrapModesAtTheEndOfAPass) {
    struct Case {
        TweenPlayer::WrapMode mode;
        float time;
        TweenPlayer::Direction direction;
        bool enabled;
    };
    // The fourth step of 0.25 arrives exactly at 1, and the fifth tells the modes apart: Once
    // stays at 1, Loop goes from 0 to 0.25, PingPong turns and falls from 1 to 0.75.
    const Case cases[] = {
        {TweenPlayer::WrapMode::Once, 1.0f, TweenPlayer::Direction::Forward, false},
        {TweenPlayer::WrapMode::Loop, 0.25f, TweenPlayer::Direction::Forward, true},
        {TweenPlayer::WrapMode::PingPong, 0.75f, TweenPlayer::Direction::Backward, true},
    };
    for (const Case& c : cases) {
        TweenPlayer& player = MakePlayer(1, c.mode);
        int forward = 0, back = 0;
        float seenAtArrival = -1;
        player.forwardArrived.AddListener([&] {
            ++forward;
            // Read inside the listener, because by the end of the loop Loop and PingPong have
            // moved the scale on from 2.
            seenAtArrival = Scale();
        });
        player.backArrived.AddListener([&] { ++back; });
        player.PlayForward();
        for (int i = 0; i < 5; ++i) player.Advance(0.25f);
        SCOPED_TRACE(static_cast<int>(c.mode));
        EXPECT_NEAR(player.NormalizedTime(), c.time, 1e-5f);
        EXPECT_EQ(player.GetDirection(), c.direction);
        EXPECT_EQ(player.IsEnabled(), c.enabled);
        EXPECT_EQ(forward, 1);
        EXPECT_EQ(back, 0);
        EXPECT_FLOAT_EQ(seenAtArrival, 2) << "listeners see the end value";
        EXPECT_NEAR(Scale(), 2 * c.time, 1e-5f);
        // The Loop and PingPong players are still enabled, and their listeners refer to this
        // pass's counters, so the object goes before those leave scope.
        Engine::DestroyImmediate(target_->GetGameObject());
    }
}

TEST_F(TweenPlayerTest, AListenerMayRemoveItselfAndReplayThePlayer) {
    TweenPlayer& player = MakePlayer(0.2f);
    int runs = 0;
    // Declared ahead of the listener, which captures it by reference and reads it only when the
    // event runs, after AddListener has returned the handle.
    EventHandlerId id{};
    id = player.forwardArrived.AddListener([&] {
        ++runs;
        player.forwardArrived.RemoveListener(id);
        player.Rewind();
        player.PlayForward();
    });
    player.PlayForward();
    // One whole pass in a single step. The player disables itself before the event, so the restart
    // made in the listener holds, and the time stays at the 0 that Rewind set.
    player.Advance(0.2f);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(player.IsEnabled()) << "restarted from its own arrival";
    EXPECT_FLOAT_EQ(player.NormalizedTime(), 0);
    // The second arrival finds no listener, so nothing restarts the player and it stays disabled.
    player.Advance(0.2f);
    EXPECT_EQ(runs, 1) << "removed itself";
    EXPECT_FALSE(player.IsEnabled());
}

TEST_F(TweenPlayerTest, TracksKeepTheirIntervalEaseAndProperty) {
    TweenPlayer& player = MakePlayer(1);
    RectTransform& ring = *target_;
    CanvasGroup& group = ring.GetGameObject().AddComponent<CanvasGroup>();
    Image& image = Make("Dot").GetGameObject().AddComponent<Image>();
    // The ring has a canvas group and no graphic, so a working fade shows on the group.
    TweenTrack fade;  // the second half only, onto the group rather than a graphic
    fade.target = Ref<Object>(&ring.GetGameObject());
    fade.property = TweenTrack::Property::Alpha;
    fade.from = {1, 0, 0, 0};
    fade.to = {0, 0, 0, 0};
    fade.begin = 0.5f;
    fade.end = 1;
    // Its target is the image component, which must resolve to the object that owns it before the
    // RectTransform is looked up.
    TweenTrack move;  // named through a component of the target's object
    move.target = Ref<Object>(&image);
    move.property = TweenTrack::Property::AnchoredPosition;
    move.from = {0, 0, 0, 0};
    move.to = {100, -40, 0, 0};
    move.ease = Ease::InQuad;
    TweenTrack colour;
    colour.target = Ref<Object>(&image);
    colour.property = TweenTrack::Property::Color;
    colour.from = {1, 0, 0, 1};
    colour.to = {0, 0, 1, 1};
    TweenTrack anchors;  // minimum x, y and maximum z, w
    anchors.target = Ref<Object>(&ring.GetGameObject());
    anchors.property = TweenTrack::Property::Anchors;
    anchors.from = {0, 1, 1, 2};
    anchors.to = {0, 0, 1, 1};
    player.tracks.push_back(fade);
    player.tracks.push_back(move);
    player.tracks.push_back(colour);
    player.tracks.push_back(anchors);

    // InQuad squares the time: 0.25 becomes 0.0625, so x is 6.25 of 100.
    player.SetNormalizedTime(0.25f);
    EXPECT_FLOAT_EQ(group.Alpha(), 1) << "before its interval the track holds its start";
    EXPECT_NEAR(image.GetRectTransform().AnchoredPosition().x, 100 * 0.0625f, 1e-4f);
    // The fade is halfway through its own interval, (0.75 - 0.5) / 0.5 = 0.5, while the linear
    // colour and anchors are at 0.75: the lower anchor's y falls from 1 to 0.25 and the upper
    // one's from 2 to 1.25.
    player.SetNormalizedTime(0.75f);
    EXPECT_NEAR(group.Alpha(), 0.5f, 1e-5f);
    EXPECT_NEAR(image.GetColor().b, 0.75f, 1e-5f);
    EXPECT_EQ(ring.AnchorMin(), (Vector2{0, 0.25f}));
    EXPECT_EQ(ring.AnchorMax(), (Vector2{1, 1.25f}));
    player.SetNormalizedTime(3);  // clamped
    EXPECT_FLOAT_EQ(player.NormalizedTime(), 1);
    EXPECT_FLOAT_EQ(group.Alpha(), 0);
    EXPECT_EQ(image.GetRectTransform().AnchoredPosition(), (Vector2{100, -40}));

    // A target that is gone is skipped.
    Engine::DestroyImmediate(image.GetGameObject());
    // The move and colour tracks now have no target, and the call must still bring the fade back
    // to its start.
    player.SetNormalizedTime(0);
    EXPECT_FLOAT_EQ(group.Alpha(), 1);
}

TEST_F(TweenPlayerTest, BackwardPlayAndZeroDurationArriveAtOnce) {
    // With no duration each update is a whole pass, so the frame's length does not matter and one
    // frame is enough in either direction.
    TweenPlayer& player = MakePlayer(0);
    int forward = 0, back = 0;
    player.forwardArrived.AddListener([&] { ++forward; });
    player.backArrived.AddListener([&] { ++back; });
    player.PlayForward();
    Frame();
    EXPECT_EQ(forward, 1);
    EXPECT_FLOAT_EQ(Scale(), 2);
    // Starts from the 1 where the forward pass stopped, so the same single step leads to 0.
    player.PlayBackward();
    Frame();
    EXPECT_EQ(back, 1);
    EXPECT_FLOAT_EQ(Scale(), 0);
    EXPECT_FALSE(player.IsEnabled());
}

TEST_F(TweenPlayerTest, ATransitionPlaysOnRealTimeAndStartsOverAtEachPlay) {
    target_ = &Make("Send");
    auto& transition = target_->GetGameObject().AddComponent<TransitionPlayer>();
    transition.SetEnabled(false);
    transition.SetDuration(0.4f);
    TweenTrack scale;
    scale.target = Ref<Object>(&target_->GetGameObject());
    scale.property = TweenTrack::Property::LocalScale;
    scale.from = {0.8f, 0.8f, 0.8f, 0};
    scale.to = {1, 1, 1, 0};
    transition.tracks.push_back(scale);
    auto& image = target_->GetGameObject().AddComponent<Image>();
    TweenTrack colour;
    colour.target = Ref<Object>(&image);
    colour.property = TweenTrack::Property::Color;
    colour.from = {1, 1, 1, 1};
    colour.to = {0, 0, 1, 1};
    transition.tracks.push_back(colour);
    // Undoes what the constructor set, so the test passes only if Play turns the flag on again.
    transition.SetUnscaledTime(false);  // as content might author it

    // Scaled frame time is now 0, so any progress below must come from the unscaled clock.
    Time::Current().SetTimeScale(0);
    transition.Play();
    EXPECT_FLOAT_EQ(Scale(), 0.8f) << "the first frame is written at once";
    // 0.2 s of 0.4 s is halfway: scale 0.8 + 0.2 * 0.5 = 0.9, and red falls from 1 to 0.5.
    Frames(2, 0.1);
    EXPECT_NEAR(Scale(), 0.9f, 1e-5f) << "a stopped game clock does not hold it";
    EXPECT_NEAR(image.GetColor().r, 0.5f, 1e-5f);
    transition.Play();
    EXPECT_FLOAT_EQ(Scale(), 0.8f) << "played again mid-way, it starts over";
    // 0.5 s is more than the 0.4 s duration, so both tracks hold their exact end values.
    Frames(5, 0.1);
    EXPECT_FLOAT_EQ(Scale(), 1);
    EXPECT_EQ(image.GetColor(), (Color{0, 0, 1, 1}));
    EXPECT_FALSE(transition.IsEnabled());
    // The scale belongs to Time::Current(), not to the player, so the test puts it back itself.
    Time::Current().SetTimeScale(1);
}

}  // namespace
}  // namespace Engine
