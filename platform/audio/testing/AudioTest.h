#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/app/testing/EngineTest.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/HeadlessMixer.h"

namespace Engine::Testing {

// A silent mono clip of the given length (1000 samples a second, so lengths are exact).
inline AudioClipPtr MakeAudioClip(std::string name, double seconds) {
    const auto frames = static_cast<std::size_t>(seconds * 1000 + 0.5);
    return AudioClip::FromPcm(std::move(name), 1000, 1, std::vector<std::int16_t>(frames)).Value();
}

// EngineTest with a headless audio system; Mixer() tells what plays.
class AudioTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        audio_ = std::make_unique<AudioSystem>(App(), AudioSystemOptions{.backend = AudioBackend::Headless});
    }
    void TearDown() override {
        audio_.reset();
        EngineTest::TearDown();
    }

    AudioSystem& Audio() { return *audio_; }
    // Ends the audio system early (sources without one stay quiet).
    void EndAudio() { audio_.reset(); }
    HeadlessMixer& Mixer() { return *audio_->Headless(); }

private:
    std::unique_ptr<AudioSystem> audio_;
};

}  // namespace Engine::Testing
