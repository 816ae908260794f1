/*
 * Reveals a text by raising its visible-character limit step by step; the string itself is not
 * changed. Play starts the Reveal routine and keeps its handle, and both the end of Reveal and
 * Stop clear handle_ and isPlaying_ together. Only a reveal that reaches its end runs the
 * completion action.
 */
#include "ui/effects/UITypewriterEffect.h"

#include <utility>

#include "framework/logging/TKLog.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Random.h"
#include "platform/di/Container.h"

namespace Brevant::UI::Effect {

void UITypewriterEffect::DescribeType(Engine::TypeBuilder<UITypewriterEffect>& t) {
    t.Field("limitVisibleChars", &UITypewriterEffect::limitVisibleChars)
        .Field("characterDelay", &UITypewriterEffect::characterDelay)
        .Field("typingSounds", &UITypewriterEffect::typingSounds)
        .Field("typingSoundEnabled", &UITypewriterEffect::typingSoundEnabled);
}

void UITypewriterEffect::Play(std::function<void()> onFinished) {
    isPlaying_ = true;
    if (handle_.IsRunning()) return;
    handle_ = StartRoutine(Reveal(Engine::Ref<UITypewriterEffect>(this), std::move(onFinished)));
}

Engine::Routine UITypewriterEffect::Reveal(Engine::Ref<UITypewriterEffect> self, std::function<void()> onFinished) {
    int length = 0;
    double delay = 0;
    {
        UITypewriterEffect* effect = self.Get();
        Engine::Text* text = effect ? effect->limitVisibleChars.Get() : nullptr;
        if (text) {
            text->SetMaxVisibleCharacters(0);
            // Counted once, so the text must be set before Play. With no text the length stays 0
            // and no character step runs.
            length = text->VisibleLength();
        }
        if (effect) delay = effect->characterDelay;
    }
    // The limit is a count, hence 1 to length. Each character shows before its delay: of 20
    // characters at 0.05 s the last shows at about 0.95 s and the reveal finishes at about 1 s.
    for (int i = 1; i <= length; ++i) {
        UITypewriterEffect* effect = self.Get();
        if (!effect) co_return;
        if (Engine::Text* text = effect->limitVisibleChars.Get()) text->SetMaxVisibleCharacters(i);
        effect->PlayTypingSound();
        co_await Engine::Wait::Seconds(delay);
    }
    UITypewriterEffect* effect = self.Get();
    if (!effect) co_return;
    // The state is cleared before the action runs, so the action can call Play again and a new
    // reveal starts.
    effect->isPlaying_ = false;
    effect->handle_ = {};
    if (onFinished) onFinished();
}

void UITypewriterEffect::Stop() {
    // Stopped first, so the reveal cannot lower the limit again after the whole text is shown.
    handle_.Stop();
    handle_ = {};
    if (Engine::Text* text = limitVisibleChars.Get()) text->SetMaxVisibleCharacters(text->VisibleLength());
    isPlaying_ = false;
}

void UITypewriterEffect::PlayTypingSound() {
    if (!typingSoundEnabled || typingSounds.empty() || !effectPlayer_) return;
    if (!clipsResolved_) {
        clipsResolved_ = true;
        for (const std::string& key : typingSounds) {
            Engine::AudioClipPtr clip = Engine::AudioClip::Resolve(key);
            if (!clip) TK::TKLog::LogError(this, "[UITypewriterEffect] 找不到打字音效: {0}", key);
            clips_.push_back(std::move(clip));
        }
    }
    const int index = Engine::Random::Global().Range(0, static_cast<int>(clips_.size()));
    if (const Engine::AudioClipPtr& clip = clips_[static_cast<std::size_t>(index)]) effectPlayer_->Play(clip);
}

}  // namespace Brevant::UI::Effect

ENGINE_REGISTER_TYPE(Brevant::UI::Effect::UITypewriterEffect);
ENGINE_INJECTABLE(Brevant::UI::Effect::UITypewriterEffect);
