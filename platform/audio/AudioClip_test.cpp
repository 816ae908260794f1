#include "platform/audio/AudioClip.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/SdlAudio.h"
#include "platform/core/testing/LogCapture.h"

namespace Engine {
namespace {

// A RIFF/WAVE file: format tag 1 (PCM) or 3 (float), any width.
Bytes MakeWav(int formatTag, int channels, int rate, int bits, const Bytes& data) {
    Bytes w;
    auto text = [&](const char* s) { w.insert(w.end(), s, s + 4); };
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) w.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        w.push_back(static_cast<std::uint8_t>(v));
        w.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    const int block = channels * bits / 8;
    text("RIFF");
    u32(static_cast<std::uint32_t>(36 + data.size()));
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(static_cast<std::uint16_t>(formatTag));
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * block));
    u16(static_cast<std::uint16_t>(block));
    u16(static_cast<std::uint16_t>(bits));
    text("data");
    u32(static_cast<std::uint32_t>(data.size()));
    w.insert(w.end(), data.begin(), data.end());
    return w;
}

template <class T>
Bytes Raw(const std::vector<T>& values) {
    Bytes b(values.size() * sizeof(T));
    std::memcpy(b.data(), values.data(), b.size());
    return b;
}

TEST(AudioClipTest, DecodesWavOfEveryCommonSampleFormatToSixteenBit) {
    struct Case {
        const char* what;
        Bytes file;
        int channels;
        int rate;
        std::vector<std::int16_t> expected;
    };
    const Case cases[] = {
        {"8-bit unsigned mono", MakeWav(1, 1, 8000, 8, Bytes{128, 255, 0}), 1, 8000, {0, 32512, -32768}},
        {"16-bit stereo",
         MakeWav(1, 2, 22050, 16, Raw<std::int16_t>({100, -100, 32767, -32768})),
         2,
         22050,
         {100, -100, 32767, -32768}},
        {"32-bit float mono",
         MakeWav(3, 1, 44100, 32, Raw<float>({0.0f, 0.5f, -1.0f})),
         1,
         44100,
         {0, 16383, -32767}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Result<AudioClipPtr> clip = AudioClip::Decode("clip", c.file);
        ASSERT_TRUE(clip) << clip.ErrorText();
        EXPECT_EQ((*clip)->Channels(), c.channels);
        EXPECT_EQ((*clip)->SampleRate(), c.rate);
        ASSERT_EQ((*clip)->Samples().size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_NEAR((*clip)->Samples()[i], c.expected[i], 1) << "sample " << i;
        }
    }
}

TEST(AudioClipTest, LengthFollowsFramesAndRate) {
    AudioClipPtr clip = AudioClip::FromPcm("two seconds", 8000, 2, std::vector<std::int16_t>(32000)).Value();
    EXPECT_EQ(clip->FrameCount(), 16000);
    EXPECT_DOUBLE_EQ(clip->Length(), 2.0);
}

TEST(AudioClipTest, BadInputIsAnErrorNamingTheClip) {
    Bytes truncated = MakeWav(1, 1, 8000, 16, Raw<std::int16_t>({1, 2, 3, 4}));
    truncated.resize(30);  // inside the format chunk
    struct Case {
        const char* what;
        Result<AudioClipPtr> result;
    };
    Case cases[] = {
        {"empty", AudioClip::Decode("Sounds/empty", {})},
        {"truncated WAV", AudioClip::Decode("Sounds/empty", truncated)},
        {"not audio", AudioClip::Decode("Sounds/empty", AsBytes("definitely not a sound file, just text"))},
        {"zero rate", AudioClip::FromPcm("Sounds/empty", 0, 1, {})},
        {"nine channels", AudioClip::FromPcm("Sounds/empty", 8000, 9, {})},
        {"half a frame", AudioClip::FromPcm("Sounds/empty", 8000, 2, {1, 2, 3})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.result);
        EXPECT_NE(c.result.ErrorText().find("audio clip \"Sounds/empty\""), std::string::npos)
            << c.result.ErrorText();
    }
}

TEST(AudioClipTest, DecodingThroughTheMixerWorksWithoutADevice) {
    // The path non-WAV formats take; a WAV file goes through it too. It opens SDL_mixer on the
    // silent driver for the call, so the result is in the device format.
    std::vector<std::int16_t> samples(8000, 1000);  // one second at 8 kHz
    Result<SdlAudio::Pcm> pcm = SdlAudio::DecodeWithMixer(MakeWav(1, 1, 8000, 16, Raw(samples)));
    ASSERT_TRUE(pcm) << pcm.ErrorText();
    EXPECT_EQ(pcm->channels, SdlAudio::kDeviceChannels);
    EXPECT_EQ(pcm->sampleRate, SdlAudio::kDeviceRate);
    const double seconds = static_cast<double>(pcm->samples.size()) / pcm->channels / pcm->sampleRate;
    EXPECT_NEAR(seconds, 1.0, 0.01);
    EXPECT_FALSE(SdlAudio::IsMixerOpen());  // closed again after the call
}

TEST(AudioClipTest, ResolverTurnsKeysIntoClips) {
    Testing::LogCapture log;
    AudioClipPtr click = AudioClip::FromPcm("click", 8000, 1, std::vector<std::int16_t>(80)).Value();
    EXPECT_EQ(AudioClip::Resolve("Sounds/click"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No audio clip resolver"));
    AudioClip::Resolver previous = AudioClip::SetResolver(
        [click](std::string_view key) { return key == "Sounds/click" ? click : nullptr; });
    EXPECT_EQ(AudioClip::Resolve("Sounds/click"), click);
    EXPECT_EQ(AudioClip::Resolve("Sounds/missing"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Unknown audio clip \"Sounds/missing\""));
    AudioClip::SetResolver(std::move(previous));
}

}  // namespace
}  // namespace Engine
