/*
 * Checks which back end AudioSystem ends up with for a given request and environment, and that
 * voice ids stay distinct from one system to the next. Only one system may exist at a time, so
 * each lives in its own scope and is destroyed before the next is made.
 */
#include "platform/audio/AudioSystem.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/app/testing/EngineTest.h"
#include "platform/audio/HeadlessMixer.h"

namespace Engine {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied because setenv may invalidate the pointer getenv returned. The
        // flag tells a variable that was set to an empty string from one that was not set.
        if (const char* old = std::getenv(name)) old_ = old, hadOld_ = true;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (hadOld_) {
            setenv(name_, old_.c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::string old_;
    bool hadOld_ = false;
};

class AudioSystemTest : public Testing::EngineTest {};

TEST_F(AudioSystemTest, BackEndFollowsTheRequestAndTheEnvironment) {
    {
        // Declared before the system, so the variable is still set while the back end is chosen
        // and is restored after the system has gone.
        ScopedEnv env(kAudioBackendVariable, "headless");
        AudioSystem audio(App());  // Auto
        EXPECT_EQ(audio.BackendName(), "headless");
        EXPECT_NE(audio.Headless(), nullptr);
        EXPECT_EQ(&AudioSystem::Current(), &audio);
    }
    EXPECT_EQ(AudioSystem::TryCurrent(), nullptr);
    {
        ScopedEnv env("SDL_AUDIODRIVER", "dummy");  // a device that plays to nowhere
        AudioSystem audio(App(), {.backend = AudioBackend::Sdl});
        EXPECT_EQ(audio.BackendName(), "sdl");
        EXPECT_EQ(audio.Headless(), nullptr);
    }
    {
        ScopedEnv env("SDL_AUDIODRIVER", "no-such-driver");
        AudioSystem audio(App(), {.backend = AudioBackend::Sdl});
        EXPECT_EQ(audio.BackendName(), "headless");  // falls back, with an error logged
        EXPECT_TRUE(log_.Contains(LogLevel::Error, "No audio device"));
    }
}

TEST_F(AudioSystemTest, VoicesOfAnEarlierSystemNeverMatchALaterOne) {
    auto clip = AudioClip::FromPcm("a", 1000, 1, std::vector<std::int16_t>(1000)).Value();
    VoiceId old;
    {
        AudioSystem audio(App(), {.backend = AudioBackend::Headless});
        old = audio.Play(clip, {});
        ASSERT_NE(old, 0u);
    }
    AudioSystem audio(App(), {.backend = AudioBackend::Headless});
    audio.Play(clip, {});
    // With a counter per system both voices would have the same id, and the old one would wrongly
    // read as active.
    EXPECT_FALSE(audio.IsActive(old));
}

}  // namespace
}  // namespace Engine
