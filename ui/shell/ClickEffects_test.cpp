/*
 * Checks the press notifications and the click effect against a real notification centre, switch
 * and tween player. The fixture binds its own centre and switch into the container, so a test can
 * subscribe or flip the switch and the injected components see it. One test drives a simulated
 * pointer past a ClickWatcher; the other plays an effect built by MakeEffect twice and looks at
 * sound, tween and particles.
 */
#include "ui/shell/ClickEffects.h"

#include <vector>

#include <gtest/gtest.h>

#include "definitions/defined/BrevantNotifyKeys.h"
#include "framework/notifications/NotificationCenter.h"
#include "logic/effect/ClickEffectSwitch.h"
#include "platform/ui/TweenPlayer.h"
#include "platform/ui/events/testing/PointerDriver.h"
#include "platform/ui/particles/UIParticleSystem.h"
#include "ui/testing/AudioProject.h"

namespace Brevant::UI {
namespace {

using Engine::Testing::MakeAudioClip;

// OnPress is a plain function with no captured state, so it reaches the test's vector through this
// pointer, which has to be set before a press is delivered.
std::vector<Engine::Vector3>* pressesSeen = nullptr;
void OnPress(const TK::Notification::Notification& n) {
    const auto* p = n.Data.As<Engine::Vector3>();
    // A notification without a Vector3 is recorded as (-1, -1, -1), so it fails the comparison and
    // is not lost.
    pressesSeen->push_back(p ? *p : Engine::Vector3{-1, -1, -1});
}

class ClickEffectsTest : public Testing::AudioProjectTest {
protected:
    void SetUp() override {
        extraBindings = [this](Engine::Container& c) {
            c.BindInterfacesAndSelfTo<TK::Notification::NotificationCenter>().FromInstance(&centre);
            c.Bind<BusinessLogic::Effect::ClickEffectSwitch>().FromInstance(&clickSwitch);
        };
        AudioProjectTest::SetUp();
        clips["sfx/click"] = MakeAudioClip("click", 0.3);
        // The record names the clip by the same key under which it was stored above; if the two
        // differ, the sound count in the test no longer holds.
        click.Id = 115002001, click.AudioClip = "sfx/click";
    }

    // The click effect's template as its content builds it: a ring the tween player scales up,
    // particles, the click sound.
    ClickEffect& MakeEffect() {
        Engine::RectTransform& ring = Make("ClickEffect", {80, 80});
        Engine::GameObject& go = ring.GetGameObject();
        // The object stays inactive while its components are added, wired and injected, and is
        // activated only when all of that is in place.
        go.SetActive(false);
        auto& player = go.AddComponent<Engine::TweenPlayer>();
        // Disabled from the start, so that the enabled state checked after Play has to come from
        // Play.
        player.SetEnabled(false);
        player.SetDuration(0.4f);
        Engine::TweenTrack grow;
        grow.target = Engine::Ref<Engine::Object>(&go);
        // The ring grows from 0.5 to 1.5. Neither end is the plain scale of 1, so an object the
        // tween never touched fails both checks.
        grow.from = {0.5f, 0.5f, 1, 0};
        grow.to = {1.5f, 1.5f, 1, 0};
        player.tracks.push_back(grow);
        auto& particles = Make("Sparks", {10, 10}, &ring).GetGameObject().AddComponent<Engine::UIParticleSystem>();
        particles.playOnAwake = false;
        auto& effect = go.AddComponent<ClickEffect>();
        effect.tweenPlayer = Engine::Ref<Engine::TweenPlayer>(&player);
        effect.uiParticle = Engine::Ref<Engine::UIParticleSystem>(&particles);
        effect.effect.SetTarget(&click);
        Project().InjectGameObject(go);
        go.SetActive(true);
        return effect;
    }

    TK::Notification::NotificationCenter centre;
    BusinessLogic::Effect::ClickEffectSwitch clickSwitch;
    Config::EffectConfig click;
    Engine::Testing::PointerDriver pointer;
};

TEST_F(ClickEffectsTest, EveryPressIsPublishedWithItsScreenPosition) {
    Engine::GameObject& go = Engine::GameObject::Create("Watcher");
    go.AddComponent<ClickWatcher>();
    Project().InjectGameObject(go);
    std::vector<Engine::Vector3> presses;
    pressesSeen = &presses;
    centre.Subscribe(Defined::BrevantNotifyKeys::EvtOnScreenClicked, TK::Notification::NotificationCallback(&OnPress),
                     TK::Notification::IReceiveNotification::CallbackOccurrence::CE_UNIQUE_ONLY);
    Frame();  // started
    pointer.TapAt({120, 300});
    pointer.DragAt({500, 900}, {520, 950}, 3);  // one press, however long it moves
    // The drag counts once, at the point where it went down, (500, 900), and not where it ended,
    // (520, 950).
    EXPECT_EQ(presses, (std::vector<Engine::Vector3>{{120, 300, 0}, {500, 900, 0}}));
    // Unsubscribed while the local vector still exists, because OnPress writes into it.
    centre.Unsubscribe(Defined::BrevantNotifyKeys::EvtOnScreenClicked, TK::Notification::NotificationCallback(&OnPress));
    Engine::DestroyImmediate(go);
}

TEST_F(ClickEffectsTest, APlayReplaysTheTweenAndParticlesAndSoundsOnlyWithTheSwitchOn) {
    ClickEffect& effect = MakeEffect();
    EXPECT_FLOAT_EQ(effect.Duration(), 0.4f);
    struct Case {
        bool switchOn;
        std::size_t sounds;
    };
    // The second pass meets the ring fully grown and the player disabled, so its checks for scale
    // 0.5 and an enabled player show that Play rewinds and restarts.
    for (const Case c : {Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(c.switchOn);
        clickSwitch.SetIsOn(c.switchOn);
        // Cleared for each pass, or the sound of the first would be counted in the second, which
        // expects none.
        Mixer().ClearHistory();
        effect.Play();
        Engine::TweenPlayer& player = *effect.tweenPlayer.Get();
        EXPECT_FLOAT_EQ(player.NormalizedTime(), 0);
        EXPECT_FLOAT_EQ(effect.GetGameObject().GetTransform().LocalScale().x, 0.5f);
        EXPECT_TRUE(player.IsEnabled());
        EXPECT_TRUE(effect.uiParticle.Get()->IsPlaying());
        EXPECT_EQ(Mixer().History().size(), c.sounds);
        // The 0.5 s go past the tween's 0.4 s, so it has ended: the scale rests at 1.5 and the
        // player is disabled again.
        Frames(30);  // 0.5 s: the ring has grown
        EXPECT_FLOAT_EQ(effect.GetGameObject().GetTransform().LocalScale().x, 1.5f);
        EXPECT_FALSE(player.IsEnabled());
    }
}

}  // namespace
}  // namespace Brevant::UI
