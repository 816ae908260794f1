// The sound of the whole game and the shell pieces the game scene carries, headless through the
// real start-up: the audio object made once for the run, the player's audio settings across
// games, every press of the screen told to the click listeners.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/defined/BrevantNotifyKeys.h"
#include "framework/notifications/NotificationCenter.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/HeadlessMixer.h"
#include "platform/app/Prefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/events/testing/PointerDriver.h"
#include "startup/testing/GameSession.h"
#include "ui/audio/AudioChannels.h"
#include "ui/audio/AudioController.h"
#include "ui/widgets/TimeSpanFormatter.h"

namespace Brevant::Installers {
namespace {

using Testing::GameSession;
using UI::AudioManager::AudioController;
using UI::AudioManager::BackgroundMusicPlayer;
using UI::AudioManager::EffectPlayer;

class AudioEndToEndTest : public Testing::GameSessionTest {};

// Plays two games in a row: the first changes the settings, the second must start with them.
TEST_F(AudioEndToEndTest, TheAudioObjectLastsTheRunAndTheSettingsTheNextGame) {
    GameSession& game = Open();
    ASSERT_TRUE(game.Opened());
    Engine::HeadlessMixer* mixer = Engine::AudioSystem::Current().Headless();
    ASSERT_NE(mixer, nullptr) << "tests hear the silent mixer";
    EffectPlayer& effects = game.Resolve<EffectPlayer>();
    EXPECT_EQ(&effects.GetGameObject().GetScene(), &Engine::SceneManager::Current().GetSurvivorScene())
        << "kept across scenes";
    EXPECT_EQ(Engine::SceneManager::Current().FindObjectsOfType<EffectPlayer>(true).size(), 1u) << "made once";

    // The sample's click sound, through the catalogue, on the effect channel.
    const Engine::AudioClipPtr click = Engine::AudioClip::Resolve("sfx/click");
    // Stops the test here if the clip is missing, since its name is read through the pointer
    // below.
    ASSERT_TRUE(click);
    effects.Play(click);
    EXPECT_EQ(mixer->CountPlaying(click->Name()), 1u);

    game.Resolve<UI::AudioManager::IAudioController>().MuteMusic();
    game.Resolve<UI::AudioManager::IAudioController>().SetEffectVolume(0.25f);
    // A separate Prefs object reads the file itself, not the running game's state. It is made
    // before Close(), so settings written only on closing would fail here.
    const Engine::Prefs stored(Folder() / "prefs.json");  // what is on disk now
    EXPECT_EQ(stored.GetInt("MusicMuteState"), 1) << "saved at once";
    EXPECT_FLOAT_EQ(stored.GetFloat("EffectVolume"), 0.25f);
    Close();

    // Everything is resolved anew from the second game; the references above belong to the first.
    GameSession& again = Open();
    ASSERT_TRUE(again.Opened());
    EXPECT_TRUE(again.Resolve<AudioController>().IsMusicMuted());
    // The controller's stored state and the player's actual state are checked separately, so a
    // setting that is loaded but not applied shows up.
    EXPECT_TRUE(again.Resolve<BackgroundMusicPlayer>().IsMuted()) << "the new game starts muted";
    EXPECT_FLOAT_EQ(again.Resolve<EffectPlayer>().Volume(), 0.25f);
    EXPECT_EQ(again.Resolve<UI::ITimeSpanFormatter>().GetFormattedTimeHMS(Engine::TimeSpan::FromMinutes(90)),
              "01:30:00");
}

// OnPress is a plain function without captures, so it reaches the test's vector through this
// pointer. It must be set while OnPress is subscribed, as OnPress does not test it for null.
std::vector<Engine::Vector3>* pressesSeen = nullptr;
void OnPress(const TK::Notification::Notification& n) {
    // Data of another type is passed over, which would leave the list short in the final
    // comparison.
    if (const auto* p = n.Data.As<Engine::Vector3>()) pressesSeen->push_back(*p);
}

TEST_F(AudioEndToEndTest, EveryPressOnTheGameSceneIsToldToTheClickListeners) {
    GameSession& game = Open();
    ASSERT_TRUE(game.Opened());
    std::vector<Engine::Vector3> presses;
    pressesSeen = &presses;
    auto& centre = game.Resolve<TK::Notification::NotificationCenter>();
    // Kept in a variable so that Subscribe and Unsubscribe get the same callback.
    const TK::Notification::NotificationCallback callback(&OnPress);
    centre.Subscribe(Defined::BrevantNotifyKeys::EvtOnScreenClicked, callback,
                     TK::Notification::IReceiveNotification::CallbackOccurrence::CE_UNIQUE_ONLY);
    Engine::Testing::PointerDriver pointer;
    pointer.TapAt({200, 1800});
    pointer.TapAt({900, 300});
    // Unsubscribing comes before the pointer is cleared and before the local vector goes away, so
    // no later press can write through either.
    centre.Unsubscribe(Defined::BrevantNotifyKeys::EvtOnScreenClicked, callback);
    pressesSeen = nullptr;
    // Exactly one entry per tap, in tap order and with z 0; a release reported as well would add
    // extra entries.
    EXPECT_EQ(presses, (std::vector<Engine::Vector3>{{200, 1800, 0}, {900, 300, 0}}));
}

}  // namespace
}  // namespace Brevant::Installers
