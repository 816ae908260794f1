/*
 * Checks clip making from end to end: small WAV files built in memory and an embedded Ogg tone go
 * through the decoders, and the resulting rate, channels, samples or length are compared with
 * values worked out by hand. Other tests feed bad input, which must come back as an error naming
 * the clip, and swap the key resolver. The mixer tests expect no mixer to be open afterwards, and
 * the resolver test expects none to be installed when it starts, so state left behind by another
 * test would break them.
 */
#include "platform/audio/AudioClip.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/SdlAudio.h"
#include "platform/core/testing/LogCapture.h"
#include "platform/io/Base64.h"

namespace Engine {
namespace {

// A RIFF/WAVE file: format tag 1 (PCM) or 3 (float), any width.
Bytes MakeWav(int formatTag, int channels, int rate, int bits, const Bytes& data) {
    Bytes w;
    // Copies exactly four characters, the length of a RIFF chunk id, which is why "fmt " carries a
    // trailing space.
    auto text = [&](const char* s) {
        for (int i = 0; i < 4; ++i) w.push_back(static_cast<std::uint8_t>(s[i]));
    };
    // WAV numbers are little-endian; shifting out the low byte first gives that order on any host.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) w.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        w.push_back(static_cast<std::uint8_t>(v));
        w.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    // Bytes in one frame, that is one sample for every channel: 16-bit stereo gives 2 * 16 / 8 =
    // 4.
    const int block = channels * bits / 8;
    text("RIFF");
    // The RIFF size leaves out its own eight-byte header. The 36 is 4 for "WAVE", 24 for the
    // format chunk with its header, and 8 for the header of the data chunk.
    u32(static_cast<std::uint32_t>(36 + data.size()));
    text("WAVE");
    text("fmt ");
    // Length of the six format fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes.
    u32(16);
    u16(static_cast<std::uint16_t>(formatTag));
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    // Bytes per second, so 22050 Hz in 16-bit stereo gives 22050 * 4 = 88200.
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
    // Copies the values in the host's own byte order, which is the order WAV wants on a
    // little-endian machine.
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
    // Eight-bit WAV is unsigned with silence at 128, so 255 becomes (255 - 128) * 256 = 32512 and
    // 0 becomes -32768. Sixteen-bit samples come through unchanged. Floats are scaled by about
    // 32767, so 0.5 lands near 16383.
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
        // Must be an ASSERT: the lines below dereference the result, which holds no clip after a
        // failure.
        ASSERT_TRUE(clip) << clip.ErrorText();
        EXPECT_EQ((*clip)->Channels(), c.channels);
        EXPECT_EQ((*clip)->SampleRate(), c.rate);
        // Stops the test on a wrong count, since the loop below indexes both lists by the expected
        // size.
        ASSERT_EQ((*clip)->Samples().size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            // A tolerance of one step allows for rounding: 0.5 * 32767 is 16383.5, which may go
            // either way, and -1.0 may become -32767 or -32768.
            EXPECT_NEAR((*clip)->Samples()[i], c.expected[i], 1) << "sample " << i;
        }
    }
}

TEST(AudioClipTest, LengthFollowsFramesAndRate) {
    // 32000 samples in two channels are 16000 frames, and 16000 / 8000 Hz is 2 seconds. Counting
    // samples instead of frames would give 4.
    AudioClipPtr clip = AudioClip::FromPcm("two seconds", 8000, 2, std::vector<std::int16_t>(32000)).Value();
    EXPECT_EQ(clip->FrameCount(), 16000);
    EXPECT_DOUBLE_EQ(clip->Length(), 2.0);
}

TEST(AudioClipTest, BadInputIsAnErrorNamingTheClip) {
    Bytes truncated = MakeWav(1, 1, 8000, 16, Raw<std::int16_t>({1, 2, 3, 4}));
    // The format fields start at byte 20, so the cut falls in the middle of the byte rate at
    // 28..31. The "RIFF" and "WAVE" marks stay whole, so the data still announces itself as a WAV
    // file.
    truncated.resize(30);  // inside the format chunk
    struct Case {
        const char* what;
        Result<AudioClipPtr> result;
    };
    // Every case uses the same clip name so that one search string fits them all. The first three
    // go through Decode, the rest straight to FromPcm. Zero rate and nine channels come with no
    // samples, which would pass the whole-frame check, so only the value under test can be the
    // reason for refusal.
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

// A quarter of a second of an 8 kHz mono tone, Ogg Vorbis (made with libvorbisenc).
constexpr const char* kToneOgg =
    "T2dnUwACAAAAAAAAAAABAAAAAAAAAGJW394BHgF2b3JiaXMAAAAAAUAfAAAAAAAAsDYAAAAAAACZAU9nZ1MAAAAAAAAAAAAAAQAA"
    "AAEAAACrmZiVC0T///////////+1A3ZvcmJpczQAAABYaXBoLk9yZyBsaWJWb3JiaXMgSSAyMDIwMDcwNCAoUmVkdWNpbmcgRW52"
    "aXJvbm1lbnQpAAAAAAEFdm9yYmlzEkJDVgEAAAEADFIUISUZU0pjCJVSUikFHWNQW0cdY9Q5RiFkEFOISRmle08qlVhKyBFSWClF"
    "HVNMU0mVUpYpRR1jFFNIIVPWMWWhcxRLhkkJJWxNrnQWS+iZY5YxRh1jzlpKnWPWMUUdY1JSSaFzGDpmJWQUOkbF6GJ8MDqVokIo"
    "vsfeUukthYpbir3XGlPrLYQYS2nBCGFz7bXV3EpqxRhjjDHGxeJTKILQkFUAAAEAAEAEAUJDVgEACgAAwlAMRVGA0JBVAEAGAIAA"
    "FEVxFMdxHEeSJMsCQkNWAQBAAAACAAAojuEokiNJkmRZlmVZlqZ5lqi5qi/7ri7rru3qug6EhqwEAMgAABiGIYfeScyQU5BJJilV"
    "zDkIofUOOeUUZNJSxphijFHOkFMMMQUxhtAphRDUTjmlDCIIQ0idZM4gSz3o4GLnOBAasiIAiAIAAIxBjCHGkHMMSgYhco5JyCBE"
    "zjkpnZRMSiittJZJCS2V1iLnnJROSialtBZSy6SU1kIrBQAABDgAAARYCIWGrAgAogAAEIOQUkgpxJRiTjGHlFKOKceQUsw5xZhy"
    "jDHoIFTMMcgchEgpxRhzTjnmIGQMKuYchAwyAQAAAQ4AAAEWQqEhKwKAOAEAgyRpmqVpomhpmih6pqiqoiiqquV5pumZpqp6oqmq"
    "pqq6rqmqrmx5nml6pqiqnimqqqmqrmuqquuKqmrLpqvatumqtuzKsm67sqzbnqrKtqm6sm6qrm27smzrrizbuuR5quqZput6pum6"
    "quvasuq6su2ZpuuKqivbpuvKsuvKtq3Ksq5rpum6oqvarqm6su3Krm27sqz7puvqturKuq7Ksu7btq77sq0Lu+i6tq7Krq6rsqzr"
    "si3rtmzbQsnzVNUzTdf1TNN1Vde1bdV1bVszTdc1XVeWRdV1ZdWVdV11ZVv3TNN1TVeVZdNVZVmVZd12ZVeXRde1bVWWfV11ZV+X"
    "bd33ZVnXfdN1dVuVZdtXZVn3ZV33hVm3fd1TVVs3XVfXTdfVfVvXfWG2bd8XXVfXVdnWhVWWdd/WfWWYdZ0wuq6uq7bs66os676u"
    "68Yw67owrLpt/K6tC8Or68ax676u3L6Patu+8Oq2Mby6bhy7sBu/7fvGsamqbZuuq+umK+u6bOu+b+u6cYyuq+uqLPu66sq+b+u6"
    "8Ou+Lwyj6+q6Ksu6sNqyr8u6Lgy7rhvDatvC7tq6cMyyLgy37yvHrwtD1baF4dV1o6vbxm8Lw9I3dr4AAIABBwCAABPKQKEhKwKA"
    "OAEABiEIFWMQKsYghBBSCiGkVDEGIWMOSsYclBBKSSGU0irGIGSOScgckxBKaKmU0EoopaVQSkuhlNZSai2m1FoMobQUSmmtlNJa"
    "aim21FJsFWMQMuekZI5JKKW0VkppKXNMSsagpA5CKqWk0kpJrWXOScmgo9I5SKmk0lJJqbVQSmuhlNZKSrGl0kptrcUaSmktpNJa"
    "Sam11FJtrbVaI8YgZIxByZyTUkpJqZTSWuaclA46KpmDkkopqZWSUqyYk9JBKCWDjEpJpbWSSiuhlNZKSrGFUlprrdWYUks1lJJa"
    "SanFUEprrbUaUys1hVBSC6W0FkpprbVWa2ottlBCa6GkFksqMbUWY22txRhKaa2kElspqcUWW42ttVhTSzWWkmJsrdXYSi051lpr"
    "Si3W0lKMrbWYW0y5xVhrDSW0FkpprZTSWkqtxdZaraGU1koqsZWSWmyt1dhajDWU0mIpKbWQSmyttVhbbDWmlmJssdVYUosxxlhz"
    "S7XVlFqLrbVYSys1xhhrbjXlUgAAwIADAECACWWg0JCVAEAUAABgDGOMQWgUcsw5KY1SzjknJXMOQggpZc5BCCGlzjkIpbTUOQeh"
    "lJRCKSmlFFsoJaXWWiwAAKDAAQAgwAZNicUBCg1ZCQBEAQAgxijFGITGIKUYg9AYoxRjECqlGHMOQqUUY85ByBhzzkEpGWPOQScl"
    "hBBCKaWEEEIopZQCAAAKHAAAAmzQlFgcoNCQFQFAFAAAYAxiDDGGIHRSOikRhExKJ6WREloLKWWWSoolxsxaia3E2EgJrYXWMmsl"
    "xtJiRq3EWGIqAADswAEA7MBCKDRkJQCQBwBAGKMUY845ZxBizDkIITQIMeYchBAqxpxzDkIIFWPOOQchhM455yCEEELnnHMQQgih"
    "gxBCCKWU0kEIIYRSSukghBBCKaV0EEIIoZRSCgAAKnAAAAiwUWRzgpGgQkNWAgB5AACAMUo5JyWlRinGIKQUW6MUYxBSaq1iDEJK"
    "rcVYMQYhpdZi7CCk1FqMtXYQUmotxlpDSq3FWGvOIaXWYqw119RajLXm3HtqLcZac865AADcBQcAsAMbRTYnGAkqNGQlAJAHAEAg"
    "pBRjjDmHlGKMMeecQ0oxxphzzinGGHPOOecUY4w555xzjDHnnHPOOcaYc84555xzzjnnoIOQOeecc9BB6JxzzjkIIXTOOecchBAK"
    "AAAqcAAACLBRZHOCkaBCQ1YCAOEAAIAxlFJKKaWUUkqoo5RSSimllFICIaWUUkoppZRSSimllFJKKaWUUkoppZRSSimllFJKKaWU"
    "UkoppZRSSimllFJKKaWUUkoppZRSSimllFJKKaWUUkoppZRSSimllFJKKaWUUkoppZRSSimllFJKKaWUUkoppZRSSimllFJKKZVS"
    "SimllFJKKaWUUkoppQAg3woHAP8HG2dYSTorHA0uNGQlABAOAAAYwxiEjDknJaWGMQildE5KSSU1jEEopXMSUkopg9BaaqWk0lJK"
    "GYSUYgshlZRaCqW0VmspqbWUUigpxRpLSqml1jLnJKSSWkuttpg5B6Wk1lpqrcUQQkqxtdZSa7F1UlJJrbXWWm0tpJRaay3G1mJs"
    "JaWWWmupxdZaTKm1FltLLcbWYkutxdhiizHGGgsA4G5wAIBIsHGGlaSzwtHgQkNWAgAhAQAEMko555yDEEIIIVKKMeeggxBCCCFE"
    "SjHmnIMQQgghhIwx5yCEEEIIoZSQMeYchBBCCCGEUjrnIIRQSgmllFJK5xyEEEIIpZRSSgkhhBBCKKWUUkopIYQQSimllFJKKSWE"
    "EEIopZRSSimlhBBCKKWUUkoppZQQQiillFJKKaWUEkIIoZRSSimllFJCCKWUUkoppZRSSighhFJKKaWUUkoJJZRSSimllFJKKSGU"
    "UkoppZRSSimlAACAAwcAgAAj6CSjyiJsNOHCAxAAAAACAAJMAIEBgoJRCAKEEQgAAAAAAAgA+AAASAqAiIho5gwOEBIUFhgaHB4g"
    "IiQAAAAAAAAAAAAAAAAET2dnUwAE0AcAAAAAAAABAAAAAgAAAOClvEYJEg4ODg4ODg8P0hTbfcVbBUAD8Pz/7AAAQEoA1hW/X7wF"
    "AAB8BwMAAADWFb9fvAUAAJwkDAAAANYVv1+8BQAAlMUAAAAA1hW/X7wFAAC4xQAAAADWFb9fvAUAAOx0DAAAANYVv1+8BQAAvJUB"
    "AAAA1hW/X7wvAADgcV0AAAAA1hPb84oWDdDvPgYkoAEA";

TEST(AudioClipTest, DecodesOggWithoutAnAudioDevice) {
    Result<Bytes> bytes = Base64::Decode(kToneOgg);
    ASSERT_TRUE(bytes);
    Result<AudioClipPtr> clip = AudioClip::Decode("Sounds/tone", *bytes);
    ASSERT_TRUE(clip) << clip.ErrorText();
    // Compares seconds and not sample counts, because a decoder that converts to another rate or
    // channel count changes the number of samples but not the duration.
    EXPECT_NEAR((*clip)->Length(), 0.25, 0.01);
    // Decode must close whatever mixer it opened for the call.
    EXPECT_FALSE(SdlAudio::IsMixerOpen());
}

TEST(AudioClipTest, DecodingThroughTheMixerWorksWithoutADevice) {
    // The path non-WAV formats take; a WAV file goes through it too. It opens SDL_mixer on the
    // silent driver for the call, so the result is in the device format.
    std::vector<std::int16_t> samples(8000, 1000);  // one second at 8 kHz
    // Calls the mixer path directly, since Decode would send a WAV file to the WAV decoder
    // instead.
    Result<SdlAudio::Pcm> pcm = SdlAudio::DecodeWithMixer(MakeWav(1, 1, 8000, 16, Raw(samples)));
    ASSERT_TRUE(pcm) << pcm.ErrorText();
    EXPECT_EQ(pcm->channels, SdlAudio::kDeviceChannels);
    EXPECT_EQ(pcm->sampleRate, SdlAudio::kDeviceRate);
    // The sample count covers all channels, so it is divided by channels and then by rate. In a
    // 44100 Hz stereo format, for example, one second is 88200 samples: 88200 / 2 / 44100 = 1.
    const double seconds = static_cast<double>(pcm->samples.size()) / pcm->channels / pcm->sampleRate;
    EXPECT_NEAR(seconds, 1.0, 0.01);
    EXPECT_FALSE(SdlAudio::IsMixerOpen());  // closed again after the call
}

TEST(AudioClipTest, ResolverTurnsKeysIntoClips) {
    // Has to exist before the first Resolve, whose warning is checked below.
    Testing::LogCapture log;
    AudioClipPtr click = AudioClip::FromPcm("click", 8000, 1, std::vector<std::int16_t>(80)).Value();
    // Runs before a resolver is installed, so the null comes from the missing resolver and not
    // from an unknown key; the log check tells the two apart.
    EXPECT_EQ(AudioClip::Resolve("Sounds/click"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No audio clip resolver"));
    // The lambda holds its own shared pointer to the clip, so the clip lives as long as the
    // resolver does.
    AudioClip::Resolver previous = AudioClip::SetResolver(
        [click](std::string_view key) { return key == "Sounds/click" ? click : nullptr; });
    // Compares pointers: the resolver must hand back the very same clip object, not an equal one.
    EXPECT_EQ(AudioClip::Resolve("Sounds/click"), click);
    EXPECT_EQ(AudioClip::Resolve("Sounds/missing"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Unknown audio clip \"Sounds/missing\""));
    // Puts the earlier resolver back, as the lambda would otherwise stay installed for later tests
    // in the process. A failed EXPECT does not leave the test, so this line is still reached.
    AudioClip::SetResolver(std::move(previous));
}

}  // namespace
}  // namespace Engine
