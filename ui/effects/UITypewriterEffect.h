#pragma once

// Reveals a text character by character with a typing sound per character (the text effect of
// the scene dialogue's lines). Stop shows the whole text at once without running the action.

#include <functional>
#include <string>
#include <vector>

#include "platform/audio/Forward.h"
#include "platform/core/Ref.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/ui/text/Text.h"
#include "ui/audio/AudioInterfaces.h"
#include "ui/effects/UiEffect.h"

namespace Brevant::UI::Effect {

class UITypewriterEffect : public UiEffect {
    ENGINE_TYPE(UITypewriterEffect, UiEffect)
public:
    static void DescribeType(Engine::TypeBuilder<UITypewriterEffect>& t);
    void Construct(AudioManager::IEffectAudioPlayer* effectPlayer) { effectPlayer_ = effectPlayer; }

    // The text whose visible characters are limited (the text's own limit does the counting).
    Engine::Ref<Engine::Text> limitVisibleChars;
    float characterDelay = 0.05f;
    // Clip keys; one drawn at random per character.
    std::vector<std::string> typingSounds;
    bool typingSoundEnabled = false;

    bool IsPlaying() const override { return isPlaying_; }
    // While a reveal runs a new Play keeps it (and its action); the new action is dropped.
    void Play(std::function<void()> onFinished) override;
    // Shows the whole text as it is now (counted again, so a text replaced meanwhile shows whole).
    void Stop() override;
    void Rewind() override {}
    using UiEffect::Play;

private:
    static Engine::Routine Reveal(Engine::Ref<UITypewriterEffect> self, std::function<void()> onFinished);
    void PlayTypingSound();

    AudioManager::ChannelHandle<AudioManager::IEffectAudioPlayer> effectPlayer_;
    std::vector<Engine::AudioClipPtr> clips_;
    bool clipsResolved_ = false;
    Engine::RoutineHandle handle_;
    bool isPlaying_ = false;
};

}  // namespace Brevant::UI::Effect
