/*
 * Plays clips through AudioSource components on real game objects and reads the result from the
 * silent mixer, which records the voices, their gains and their starts and ends. A test makes a
 * source, starts sounds, moves time on with the fixture's Frame or Frames, then compares the
 * mixer's view with what the source reports. The clip lengths matter: music lasts 2 s, click and
 * ding 0.5 s, so the frame steps decide which voices are still alive at each check.
 */
#include "platform/audio/AudioSource.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/testing/AudioTest.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneManager.h"

namespace Engine {
namespace {

using Names = std::vector<std::string>;
using Testing::MakeAudioClip;

class AudioSourceTest : public Testing::AudioTest {
protected:
    // The clip is set only after the component exists, and the tests then call Play themselves.
    // The ending test relies on this: its history holds one start, the one from its own Play.
    AudioSource& MakeSource(AudioClipPtr clip = nullptr) {
        GameObject& go = GameObject::Create("Speaker");
        auto& source = go.AddComponent<AudioSource>();
        source.SetClip(std::move(clip));
        return source;
    }
    AudioClipPtr music = MakeAudioClip("music", 2.0);
    AudioClipPtr click = MakeAudioClip("click", 0.5);
    AudioClipPtr ding = MakeAudioClip("ding", 0.5);
};

TEST_F(AudioSourceTest, OneShotsAreTrackedAndStoppedPerClip) {
    AudioSource& source = MakeSource(music);
    source.Play();
    source.PlayOneShot(click);
    // Playing the same clip twice adds a second voice instead of restarting the first, so the
    // count and the list of names both show click twice.
    source.PlayOneShot(click);
    source.PlayOneShot(ding);
    EXPECT_EQ(Mixer().PlayingClipNames(), (Names{"music", "click", "click", "ding"}));
    EXPECT_EQ(source.OneShotCount(*click), 2u);

    EXPECT_EQ(source.StopOneShots(*click), 2u);
    EXPECT_EQ(Mixer().PlayingClipNames(), (Names{"music", "ding"}));
    EXPECT_EQ(source.OneShotCount(*click), 0u);
    EXPECT_EQ(source.OneShotCount(*ding), 1u);
    // Stopping a clip with no live one-shots is harmless and reports 0.
    EXPECT_EQ(source.StopOneShots(*click), 0u);

    // A one-shot that ended by itself is no longer counted.
    Frames(31);  // just over 0.5 s
    EXPECT_EQ(source.OneShotCount(*ding), 0u);
    EXPECT_EQ(Mixer().PlayingClipNames(), (Names{"music"}));
}

TEST_F(AudioSourceTest, StopEndsTheClipAndEveryOneShot) {
    AudioSource& source = MakeSource(music);
    source.Play();
    source.PlayOneShot(click);
    source.PlayOneShot(ding);
    source.Stop();
    EXPECT_TRUE(Mixer().Voices().empty());
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.OneShotCount(*click), 0u);
    EXPECT_EQ(source.Time(), 0);
}

TEST_F(AudioSourceTest, MuteKeepsPlayingSilentlySoTimeMovesOn) {
    AudioSource& source = MakeSource(music);
    source.SetVolume(0.5f);
    source.Play();
    source.PlayOneShot(click);
    Frame(0.25);
    source.SetMuted(true);
    EXPECT_TRUE(source.IsPlaying());
    // Muting sets the gain to 0 but does not set the pause flag, and HeadlessMixer::Advance skips
    // only paused voices. That is why the position below still moves from 0.25 to 0.75.
    EXPECT_EQ(Mixer().FindClip("music")->mix.gain, 0.0f);
    EXPECT_EQ(Mixer().FindClip("click")->mix.gain, 0.0f);
    Frame(0.5);
    EXPECT_DOUBLE_EQ(source.Time(), 0.75);
    // Only music can be looked up from here on: click reached 0.25 + 0.5 = 0.75 s, past its 0.5 s
    // length, so its voice is gone and FindClip would return null for it.
    source.SetMuted(false);
    EXPECT_EQ(Mixer().FindClip("music")->mix.gain, 0.5f);
    Frame(0.25);
    EXPECT_DOUBLE_EQ(source.Time(), 1.0);  // went on from where it had got to
}

TEST_F(AudioSourceTest, MixerSeesSourceVolumeOneShotScaleAndMasterVolume) {
    struct Case {
        float sourceVolume;
        float scale;
        float master;
        float musicGain;
        float clickGain;
    };
    // Music gets source volume times master; click is also multiplied by its one-shot scale. In
    // the second row click is 0.5 x 0.5 x 1 = 0.25, and in the third both are 0.5 x 0.5 = 0.25.
    const Case cases[] = {
        {1.0f, 1.0f, 1.0f, 1.0f, 1.0f},   {0.5f, 0.5f, 1.0f, 0.5f, 0.25f},
        {0.5f, 1.0f, 0.5f, 0.25f, 0.25f}, {1.7f, 3.0f, 1.0f, 1.0f, 1.0f},  // volumes clamp to 0..1
        {-0.2f, 1.0f, 1.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sourceVolume << " x " << c.scale << " x " << c.master);
        AudioSource& source = MakeSource(music);
        source.SetVolume(c.sourceVolume);
        Audio().SetMasterVolume(c.master);
        source.Play();
        source.PlayOneShot(click, c.scale);
        EXPECT_FLOAT_EQ(Mixer().FindClip("music")->mix.gain, c.musicGain);
        EXPECT_FLOAT_EQ(Mixer().FindClip("click")->mix.gain, c.clickGain);
        // FindClip returns the first voice with a matching name, so voices left over from this
        // case would be read in place of the next case's.
        DestroyImmediate(source.GetGameObject());
        Audio().SetMasterVolume(1);
    }
    // A change reaches voices already playing.
    AudioSource& source = MakeSource(music);
    source.Play();
    source.PlayOneShot(click, 0.5f);
    source.SetVolume(0.4f);
    Audio().SetMasterVolume(0.5f);
    // Music is now 0.4 x 0.5 = 0.2, and click keeps the scale it was started with: 0.5 x 0.4 x 0.5
    // = 0.1.
    EXPECT_FLOAT_EQ(Mixer().FindClip("music")->mix.gain, 0.2f);
    EXPECT_FLOAT_EQ(Mixer().FindClip("click")->mix.gain, 0.1f);
}

TEST_F(AudioSourceTest, ClipThatIsNotLoopingEndsAndReadsAsStopped) {
    AudioSource& source = MakeSource(click);
    source.Play();
    Frame(0.25);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_DOUBLE_EQ(source.Time(), 0.25);
    // Both steps are exact in binary, so the position is exactly 0.5. A voice ends when its
    // position is no longer below the length, so equality is enough.
    Frame(0.25);  // reaches the end exactly
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0);
    // One start and one end; the assert guards the index below.
    ASSERT_EQ(Mixer().History().size(), 2u);
    EXPECT_EQ(Mixer().History()[1].kind, HeadlessMixer::EventKind::Ended);

    source.SetLoop(true);
    source.Play();
    // 0.75 s into a 0.5 s loop leaves a remainder of 0.25.
    Frame(0.75);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_DOUBLE_EQ(source.Time(), 0.25);  // wrapped
}

TEST_F(AudioSourceTest, PositionsFollowUnscaledTime) {
    AudioSource& source = MakeSource(music);
    source.Play();
    // A time scale of 0 freezes game time, but AudioSystem advances the mixer by the unscaled
    // delta, so sound goes on.
    Clock().SetTimeScale(0);
    Frame(0.5);
    EXPECT_DOUBLE_EQ(source.Time(), 0.5);
}

TEST_F(AudioSourceTest, PauseHoldsEveryVoiceAndPlayEndsThePause) {
    AudioSource& source = MakeSource(music);
    source.Play();
    source.PlayOneShot(click);
    Frame(0.25);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(Mixer().PlayingClipNames().empty());
    // Longer than what click has left, so the one-shot would have ended here if the pause did not
    // hold it.
    Frame(1.0);
    EXPECT_DOUBLE_EQ(source.Time(), 0.25);
    EXPECT_EQ(source.OneShotCount(*click), 1u);  // held, not ended
    source.UnPause();
    EXPECT_EQ(Mixer().PlayingClipNames(), (Names{"music", "click"}));
    // Click is now at 0.25 + 0.125 = 0.375 s, still short of its end, which is why it appears in
    // the last list.
    Frame(0.125);
    EXPECT_DOUBLE_EQ(source.Time(), 0.375);

    source.Pause();
    source.PlayOneShot(ding);  // any play ends the pause
    EXPECT_FALSE(source.IsPaused());
    EXPECT_EQ(Mixer().PlayingClipNames(), (Names{"music", "click", "ding"}));
}

TEST_F(AudioSourceTest, PauseAllHoldsEverythingAndFollowsTheApplication) {
    AudioSource& a = MakeSource(music);
    AudioSource& b = MakeSource(click);
    a.Play();
    b.Play();
    // Gives b a pause of its own, so that lifting pause-all can be shown to resume a alone.
    b.Pause();
    Audio().SetPaused(true);
    EXPECT_TRUE(Mixer().PlayingClipNames().empty());
    Frame(0.25);
    EXPECT_EQ(a.Time(), 0);
    EXPECT_TRUE(a.IsPlaying());  // the source's own state is kept
    Audio().SetPaused(false);
    EXPECT_EQ(Mixer().PlayingClipNames(), (Names{"music"}));  // b keeps its own pause

    App().SetPaused(true);
    EXPECT_TRUE(Mixer().PlayingClipNames().empty());
    App().SetPaused(false);
    EXPECT_EQ(Mixer().PlayingClipNames(), (Names{"music"}));

    // The application coming back does not undo the game's own pause-all.
    Audio().SetPaused(true);
    // The two pause flags are separate and a voice holds while either is set, so clearing the
    // application's flag leaves the game's in force.
    App().SetPaused(true);
    App().SetPaused(false);
    EXPECT_TRUE(Mixer().PlayingClipNames().empty());
}

TEST_F(AudioSourceTest, DisablingOrDestroyingTheSourceStopsIt) {
    AudioSource& source = MakeSource(music);
    source.Play();
    source.PlayOneShot(click);
    source.SetEnabled(false);
    EXPECT_TRUE(Mixer().Voices().empty());
    // Empties the log so the warning found below can only come from the next Play.
    log_.Clear();
    source.Play();
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "Cannot play a disabled audio source"));
    EXPECT_TRUE(Mixer().Voices().empty());

    source.SetPlayOnAwake(false);
    source.SetEnabled(true);
    source.Play();
    source.PlayOneShot(click);
    DestroyImmediate(source.GetGameObject());
    EXPECT_TRUE(Mixer().Voices().empty());
}

TEST_F(AudioSourceTest, PlayRestartsTheClipAndSetClipStopsTheOldOne) {
    AudioSource& source = MakeSource(music);
    source.Play();
    Frame(0.5);
    // A second Play replaces the clip's voice: time returns to 0 and music is listed once, not
    // twice.
    source.Play();
    EXPECT_EQ(source.Time(), 0);
    EXPECT_EQ(Mixer().PlayingClipNames(), (Names{"music"}));
    source.PlayOneShot(click);
    // Setting a clip stops the old one but does not start the new one, so ding is absent from the
    // list.
    source.SetClip(ding);
    EXPECT_EQ(Mixer().PlayingClipNames(), (Names{"click"}));  // one-shots go on
}

TEST_F(AudioSourceTest, AuthoredClipKeyResolvesAndCopiesKeepTheClip) {
    // The resolver is shared by all clips and this one captures the fixture, so it has to be
    // replaced before the test ends.
    AudioClip::Resolver previous = AudioClip::SetResolver(
        [this](std::string_view key) { return key == "Sounds/bgm" ? music : nullptr; });
    GameObject& holder = GameObject::Create("Holder");
    // The inactive parent holds back the source's waking until its fields are written; otherwise
    // it would wake with no key to resolve.
    holder.SetActive(false);
    GameObject& go = GameObject::Create("Music", holder);
    AudioSource& source = go.AddComponent<AudioSource>();
    // Fields are written through reflection, as loaded data would be. Address gives an untyped
    // pointer, so each cast must name the field's exact type.
    const TypeInfo& type = source.GetType();
    *static_cast<std::string*>(type.FindField("clip")->Address(static_cast<void*>(&source))) = "Sounds/bgm";
    *static_cast<bool*>(type.FindField("loop")->Address(static_cast<void*>(&source))) = true;
    holder.SetActive(true);  // wakes: the key resolves, and it plays on awake
    EXPECT_EQ(source.Clip(), music);
    EXPECT_EQ(Mixer().PlayingClipNames(), (Names{"music"}));
    EXPECT_TRUE(Mixer().FindClip("music")->loop);

    // Put back before copying, so the copy cannot lean on this test's resolver to find its clip.
    AudioClip::SetResolver(std::move(previous));
    GameObject* copy = Instantiate(go, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<AudioSource>()->Clip(), music);
    // The copy plays on awake too, which adds a second voice of the same clip.
    EXPECT_EQ(Mixer().PlayingClipNames(), (Names{"music", "music"}));
}

TEST_F(AudioSourceTest, WithoutAnAudioSystemSourcesAreQuiet) {
    AudioSource& source = MakeSource(music);
    source.SetPlayOnAwake(false);
    // The source outlives the audio system here, so Play has to cope with there being none: it
    // warns and stays stopped.
    EndAudio();
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "No audio system"));
}

}  // namespace
}  // namespace Engine
