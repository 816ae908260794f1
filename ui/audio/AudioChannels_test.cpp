/*
 * Checks the audio controller and the four channels from the outside, using a test project for
 * each test. Expectations read three places: the preferences, a channel's own state, and the
 * voices in the mixer, where a clip that has stopped can no longer be found. Fades are followed by
 * stepping frames, so the order of plays, waits and lookups inside a test is part of what it
 * checks. The ambience tests also compare the list of signals received so far, which shows when a
 * clip really started.
 */
#include "ui/audio/AudioChannels.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ui/audio/AudioController.h"
#include "ui/testing/AudioProject.h"

namespace Brevant::UI::AudioManager {
namespace {

using Defined::MusicStopMode;
using Engine::Testing::MakeAudioClip;

class AudioControllerTest : public Testing::AudioProjectTest {};

// No setter is called here, so the stored values come from Initialize alone: each getter falls
// back to 1 for an absent key, and the setter writes that 1 back.
TEST_F(AudioControllerTest, EmptyPreferencesStartUnmutedAtFullVolumeAndStoreBothVolumes) {
    EXPECT_FALSE(Controller().IsMusicMuted());
    EXPECT_FALSE(Controller().IsEffectMuted());
    EXPECT_FLOAT_EQ(Controller().MusicVolume(), 1);
    EXPECT_FLOAT_EQ(Controller().EffectVolume(), 1);
    EXPECT_TRUE(Prefs().HasKey("MusicVolume")) << "Initialize stores the volumes again";
    EXPECT_FLOAT_EQ(Prefs().GetFloat("EffectVolume"), 1);
    EXPECT_FALSE(Prefs().HasUnsavedChanges()) << "every write is saved at once";
    EXPECT_FALSE(Music().IsMuted());
}

// A written volume is clamped before it reaches the channels of its group and the preferences.
TEST_F(AudioControllerTest, VolumesAreClampedForTheirGroupsChannels) {
    // `music` picks the setter under test and `stored` is what has to remain after clamping: 1.7
    // becomes 1, -0.2 becomes 0, and 0.4 passes unchanged.
    struct Case {
        bool music;
        float written, stored;
    };
    const Case cases[] = {{true, 1.7f, 1}, {true, -0.2f, 0}, {true, 0.4f, 0.4f},
                          {false, 1.7f, 1}, {false, -0.2f, 0}, {false, 0.6f, 0.6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.music) + " " + std::to_string(c.written));
        // Both groups start each case at 0.5, so a write that reached the wrong group would show.
        // Writing 1.7 to the music must give music 1 and leave the effects at 0.5.
        Controller().SetMusicVolume(0.5f);
        Controller().SetEffectVolume(0.5f);
        if (c.music) Controller().SetMusicVolume(c.written);
        else Controller().SetEffectVolume(c.written);
        const float music = c.music ? c.stored : 0.5f, effects = c.music ? 0.5f : c.stored;
        EXPECT_FLOAT_EQ(Prefs().GetFloat("MusicVolume"), music);
        EXPECT_FLOAT_EQ(Music().Volume(), music);
        EXPECT_FLOAT_EQ(Ambience().Volume(), music);
        // No clip has been played, yet the ambience's Level has to follow the written volume just
        // as its Volume does.
        EXPECT_FLOAT_EQ(Ambience().Level(), music);
        EXPECT_FLOAT_EQ(Prefs().GetFloat("EffectVolume"), effects);
        EXPECT_FLOAT_EQ(Effects().Volume(), effects);
        EXPECT_FLOAT_EQ(Voices().Volume(), effects);
    }
}

TEST_F(AudioControllerTest, MuteStatesOutliveTheGameAndOnlyOneCountsAsMuted) {
    Controller().MuteMusic();
    EXPECT_EQ(Prefs().GetInt("MusicMuteState"), 1);
    EXPECT_TRUE(Music().IsMuted());
    EXPECT_TRUE(Ambience().IsMuted());
    EXPECT_FALSE(Effects().IsMuted());
    // A value other than the default 1, so that finding it after the restart proves it was read
    // from the preferences.
    Controller().SetEffectVolume(0.3f);
    Restart();  // a new game over the same preferences
    EXPECT_TRUE(Controller().IsMusicMuted());
    EXPECT_TRUE(Music().IsMuted()) << "the stored state is applied at start";
    EXPECT_TRUE(Ambience().IsMuted());
    EXPECT_FALSE(Voices().IsMuted());
    EXPECT_FLOAT_EQ(Effects().Volume(), 0.3f);
    Controller().UnmuteMusic();
    EXPECT_EQ(Prefs().GetInt("MusicMuteState"), 0);
    EXPECT_FALSE(Music().IsMuted());

    // Another stored value reads as not muted and stays as it is until the next mute or unmute.
    Prefs().SetInt("EffectMuteState", 2);
    // Only 1 counts as muted, so Initialize skips MuteEffect and writes nothing but the volumes;
    // the 2 therefore survives the start.
    Restart();
    EXPECT_FALSE(Controller().IsEffectMuted());
    EXPECT_FALSE(Effects().IsMuted());
    EXPECT_EQ(Prefs().GetInt("EffectMuteState"), 2);
    Controller().MuteEffect();
    EXPECT_TRUE(Effects().IsMuted());
    EXPECT_TRUE(Voices().IsMuted());
    EXPECT_EQ(Prefs().GetInt("EffectMuteState"), 1);
}

TEST_F(AudioControllerTest, MutedMusicPlaysOnSilentlyAndIsHeardAgainWhereItHasGot) {
    const auto piece = MakeAudioClip("piece", 10);
    Music().Play(piece);
    // Sixty frames are one second. The second sixty run while muted and must count too, which puts
    // the position near 2.0 at the end; a mute that paused would leave it near 1.0.
    Frames(60);
    Controller().MuteMusic();
    const auto* voice = Mixer().FindClip("piece");
    ASSERT_TRUE(voice);
    EXPECT_FLOAT_EQ(voice->mix.gain, 0);
    Frames(60);
    Controller().UnmuteMusic();
    // Finding the voice again also shows that it lived through the muted second and was not
    // stopped and restarted from the beginning.
    voice = Mixer().FindClip("piece");
    ASSERT_TRUE(voice);
    EXPECT_FLOAT_EQ(voice->mix.gain, 1);
    EXPECT_NEAR(voice->position, 2.0, 0.05);
    EXPECT_TRUE(SourceOf(Music()).Loop()) << "the music source loops (template)";
}

class AmbienceTest : public Testing::AudioProjectTest {
protected:
    // Gives -1 when the clip has no voice, so a clip playing silently at gain 0 can be told from
    // one that is gone.
    float Gain(const std::string& clip) {
        const auto* voice = Mixer().FindClip(clip);
        return voice ? voice->mix.gain : -1;
    }
    // `seconds` in 1/60 s frames.
    void Run(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
};

TEST_F(AmbienceTest, FromSilenceItFadesInAtOnceUpToTheLevel) {
    Controller().SetMusicVolume(0.4f);
    Ambience().Play(MakeAudioClip("rain", 30));
    EXPECT_EQ(ambienceSignals, (std::vector<std::string>{"rain"})) << "the signal comes at the start";
    // The voice exists before any frame has run: a gain of 0 and not -1 means the clip was started
    // silently by Play itself.
    EXPECT_FLOAT_EQ(Gain("rain"), 0);
    // 0.375 s is 22.5 frames, which Run rounds to 23 of the fade's 45. The fifth power of 23/45 is
    // about 0.035, so the gain is near 0.014, under the bound of 0.04.
    Run(0.375);
    EXPECT_GT(Gain("rain"), 0.0f);
    EXPECT_LT(Gain("rain"), 0.4f * 0.1f) << "in-quint: hardly anything half-way";
    // The total of about 0.88 s is past the end of the fade, so the gain must rest at the music
    // volume of 0.4 and not at 1.
    Run(0.5);
    EXPECT_FLOAT_EQ(Gain("rain"), 0.4f);
    EXPECT_TRUE(SourceOf(Ambience()).Loop());
}

TEST_F(AmbienceTest, ANewClipWaitsForTheOldOneToFadeOutThenFadesIn) {
    Ambience().Play(MakeAudioClip("A", 30));
    // Lets A finish fading in, so that the fade-out below begins at full gain.
    Run(1);
    Ambience().Play(MakeAudioClip("B", 30));
    EXPECT_TRUE(Ambience().IsFadingOut());
    Run(0.5);
    EXPECT_GT(Gain("A"), 0.0f);
    EXPECT_LT(Gain("A"), 1.0f);
    EXPECT_EQ(ambienceSignals.size(), 1u) << "B has not started yet";
    Run(0.3);  // past A's 0.75 s fade-out
    EXPECT_EQ(Mixer().FindClip("A"), nullptr);
    EXPECT_EQ(ambienceSignals, (std::vector<std::string>{"A", "B"}));
    // About 0.8 s after the request, B has had only some 0.05 s of its own fade-in.
    EXPECT_LT(Gain("B"), 0.1f);
    Run(0.8);
    EXPECT_FLOAT_EQ(Gain("B"), 1);
}

TEST_F(AmbienceTest, TwoPlaysInOneFadeOutLeaveTheLastAndStopFadeOutTwiceFadesOnce) {
    Ambience().Play(MakeAudioClip("A", 30));
    Run(1);
    Ambience().Play(MakeAudioClip("B", 30));
    Run(0.2);
    // C arrives while A is still fading out, 0.2 s after B was requested. It takes B's place as
    // the clip to come, so B gets neither a voice nor a signal.
    Ambience().Play(MakeAudioClip("C", 30));
    Run(1.0);
    EXPECT_EQ(ambienceSignals, (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(Mixer().FindClip("B"), nullptr);
    ASSERT_NE(Mixer().FindClip("C"), nullptr);

    // Completes C's fade-in before the stop is measured.
    Run(1);
    Ambience().Stop(MusicStopMode::FadeOut);
    Run(0.4);
    const float halfway = Gain("C");
    // The two waits add up to 0.8 s, just past one 0.75 s fade. If this call began the fade anew,
    // about 0.35 s of it would be left below and C would still be found.
    Ambience().Stop(MusicStopMode::FadeOut);  // the running fade-out goes on as it was
    Run(0.4);
    EXPECT_GT(halfway, 0.0f);
    EXPECT_EQ(Mixer().FindClip("C"), nullptr) << "stopped at the end of the one fade-out";
}

TEST_F(AmbienceTest, StopByClipActsOnlyOnTheClipPlayingAndDefaultStopsAtOnce) {
    const auto rain = MakeAudioClip("rain", 30);
    Ambience().Play(rain);
    Run(1);
    // The clip named is not the one playing, so the call must leave the rain at full gain, even in
    // the mode that stops without a fade.
    Ambience().Stop(MakeAudioClip("wind", 30), MusicStopMode::Default);
    EXPECT_FLOAT_EQ(Gain("rain"), 1);
    Ambience().Stop(rain, MusicStopMode::Default);
    // No frame is stepped between the stop and this lookup, which is what makes the stop
    // immediate.
    EXPECT_EQ(Mixer().FindClip("rain"), nullptr);

    // A missing clip fades the ambience out into silence; the signal carries no clip.
    Ambience().Play(rain);
    Run(1);
    Ambience().Play(nullptr);
    Run(1);
    EXPECT_EQ(Mixer().FindClip("rain"), nullptr);
    // Rain was started twice and signalled twice, the Default stop in between added nothing, and
    // the third entry is the silence that follows the last fade-out.
    EXPECT_EQ(ambienceSignals, (std::vector<std::string>{"rain", "rain", ""}));
}

class EffectsAndVoicesTest : public Testing::AudioProjectTest {};

TEST_F(EffectsAndVoicesTest, EffectsOverlapAndStopByClip) {
    const auto click = MakeAudioClip("click", 1), chime = MakeAudioClip("chime", 1);
    Effects().Play(nullptr);
    EXPECT_TRUE(Mixer().Voices().empty()) << "a missing clip plays nothing";
    Effects().Play(click);
    Effects().Play(click);
    Effects().Play(chime);
    EXPECT_EQ(Mixer().CountPlaying("click"), 2u);
    // One call has to end both overlapping voices of the clip, not just the latest.
    Effects().Stop(click);
    EXPECT_EQ(Mixer().CountPlaying("click"), 0u);
    EXPECT_EQ(Mixer().CountPlaying("chime"), 1u) << "other clips play on";
    Effects().Stop(nullptr);
    Effects().Play(click);
    // Ends the chime left from above together with the new click, so StopAll is tried on more than
    // one clip.
    Effects().StopAll();
    EXPECT_TRUE(Mixer().Voices().empty());
}

TEST_F(EffectsAndVoicesTest, AVoiceLineReplacesTheOneBeforeAndAMissingClipOnlyStops) {
    Voices().Play(MakeAudioClip("hello", 2));
    Voices().Play(MakeAudioClip("bye", 2));
    // Both plays happen without a frame in between, so the replacement must be done inside Play
    // and not at the next update.
    EXPECT_EQ(Mixer().PlayingClipNames(), (std::vector<std::string>{"bye"}));
    Voices().Play(nullptr);
    EXPECT_TRUE(Mixer().Voices().empty());
    Voices().Play(MakeAudioClip("again", 2));
    Voices().Stop();
    EXPECT_TRUE(Mixer().Voices().empty());
}

}  // namespace
}  // namespace Brevant::UI::AudioManager
