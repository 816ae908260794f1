/*
 * Runs SdlMixer against a real SDL_mixer device on the dummy driver. The fixture opens a new mixer
 * for each of its tests, and the last test opens its own so that it can watch the device close.
 * Positions follow the seconds passed to Advance and can be checked exactly, whereas the end of a
 * clip depends on the device and has to be waited for.
 */
#include "platform/audio/SdlMixer.h"

#include <memory>
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/audio/SdlAudio.h"
#include "platform/audio/testing/AudioTest.h"

namespace Engine {
namespace {

using Testing::MakeAudioClip;

// The real back end on SDL's silent "dummy" driver: the device runs, nothing is heard.
class SdlMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Result<std::unique_ptr<SdlMixer>> opened = SdlMixer::Open({.driver = "dummy"});
        // A fatal failure here keeps the test body from running with a null mixer.
        ASSERT_TRUE(opened) << opened.ErrorText();
        mixer = std::move(*opened);
    }
    std::unique_ptr<SdlMixer> mixer;
    std::vector<VoiceId> ended;
};

TEST_F(SdlMixerTest, PlaysStopsAndCountsPositionsWhileNotPaused) {
    // Thirty seconds is far longer than the test runs, so no voice ends on its own and disturbs
    // the counts.
    AudioClipPtr music = MakeAudioClip("music", 30.0);
    ASSERT_TRUE(mixer->Start(1, music, true, {1.0f, false}));
    ASSERT_TRUE(mixer->Start(2, music, false, {0.5f, true}));
    EXPECT_EQ(mixer->ChannelsInUse(), 2u);
    mixer->Advance(0.25, ended);
    EXPECT_TRUE(ended.empty());
    EXPECT_DOUBLE_EQ(mixer->Position(1), 0.25);
    EXPECT_DOUBLE_EQ(mixer->Position(2), 0.0);  // paused
    mixer->SetMix(2, {0.5f, false});
    mixer->Advance(0.25, ended);
    EXPECT_DOUBLE_EQ(mixer->Position(2), 0.25);
    mixer->Stop(1);
    EXPECT_FALSE(mixer->IsActive(1));
    EXPECT_TRUE(mixer->IsActive(2));
    mixer->StopAll();
    EXPECT_EQ(mixer->ChannelsInUse(), 0u);
}

TEST_F(SdlMixerTest, GrowsChannelsForManyVoices) {
    AudioClipPtr click = MakeAudioClip("click", 30.0);
    // Forty voices exceed the initial 16 channels, so the pool has to double twice, to 32 and then
    // 64.
    for (VoiceId id = 1; id <= 40; ++id) ASSERT_TRUE(mixer->Start(id, click, false, {}));
    EXPECT_EQ(mixer->ChannelsInUse(), 40u);
}

TEST_F(SdlMixerTest, ReportsTheEndOfAClip) {
    // At 1000 samples a second, 0.001 seconds makes a clip of one frame.
    ASSERT_TRUE(mixer->Start(7, MakeAudioClip("tick", 0.001), false, {}));
    // The device consumes the clip on its own thread; wait (bounded) for the channel to finish.
    for (int i = 0; i < 500 && ended.empty(); ++i) {
        SDL_Delay(10);
        mixer->Advance(0.01, ended);
    }
    EXPECT_EQ(ended, (std::vector<VoiceId>{7}));
    EXPECT_FALSE(mixer->IsActive(7));
}

TEST(SdlMixerDeviceTest, ClosesTheDeviceWhenDestroyed) {
    {
        Result<std::unique_ptr<SdlMixer>> opened = SdlMixer::Open({.driver = "dummy"});
        ASSERT_TRUE(opened) << opened.ErrorText();
        EXPECT_TRUE(SdlAudio::IsMixerOpen());
    }
    // The inner scope has destroyed the mixer by now, and its destructor closed the device.
    EXPECT_FALSE(SdlAudio::IsMixerOpen());
}

}  // namespace
}  // namespace Engine
