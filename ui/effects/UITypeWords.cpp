/*
 * Types a text by growing a buffer one character at a time while a second routine watches for a
 * press. The two meet in inputDown: WatchInput sets it once and ends, and Type reads it before
 * each character to show the rest at once. Type starts the watcher on the component's game object,
 * which is why Stop ends the routines of that object as well as the component's own.
 */
#include "ui/effects/UITypeWords.h"

#include <utility>

#include "framework/logging/TKLog.h"
#include "framework/pools/Pools.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Random.h"
#include "platform/core/Utf16.h"
#include "platform/ui/events/Input.h"

namespace Brevant::UI {

namespace {
// A key, a mouse button or a touch went down this frame.
bool AnythingPressed() {
    if (Engine::Input::AnyKeyDown() || Engine::Input::PrimaryPointerDownThisFrame()) return true;
    for (int button = 0; button < 3; ++button) {
        if (Engine::Input::GetMouseButtonDown(button)) return true;
    }
    // Only a touch that begins counts, so a finger still resting from before does not skip the
    // text.
    for (const Engine::Touch& touch : Engine::Input::Touches()) {
        if (touch.phase == Engine::TouchPhase::Began) return true;
    }
    return false;
}
}  // namespace

void UITypeWords::DescribeType(Engine::TypeBuilder<UITypeWords>& t) {
    t.Field("actorSpeech", &UITypeWords::actorSpeech)
        .Field("characterDelay", &UITypeWords::characterDelay)
        .Field("typingSounds", &UITypeWords::typingSounds)
        .Field("playSource", &UITypeWords::playSource);
}

Engine::Routine UITypeWords::OnTypeWords(std::string text) { return Type(Engine::Ref<UITypeWords>(this), std::move(text)); }

Engine::Routine UITypeWords::Type(Engine::Ref<UITypeWords> self, std::string text) {
    {
        UITypeWords* words = self.Get();
        if (!words) co_return;
        if (Engine::Text* speech = words->actorSpeech.Get()) speech->SetText({});
        // Reset before the watcher starts, so a press left from an earlier text does not skip this
        // one.
        words->inputDown = false;
        Engine::RoutineScheduler::Current().Start(words->GetGameObject(), words->CheckInput());
    }
    // The growing text, in a pooled buffer given back however the routine ends.
    TK::GameBase::PooledList<char> builder = TK::GameBase::ListPool<char>::Claim(static_cast<int>(text.size()));
    for (const Engine::Utf16::CodePoint& cp : Engine::Utf16::CodePoints(text)) {
        UITypeWords* words = self.Get();
        if (!words) co_return;
        if (words->inputDown) {
            if (Engine::Text* speech = words->actorSpeech.Get()) speech->SetText(text);
            // Ending a frame later lets a caller that waits on this routine go on after the frame
            // of the skip.
            co_await Engine::Wait::NextFrame();
            co_return;
        }
        // Whole code points are copied, so a character of several bytes is never shown cut: for
        // "a没" the buffer grows by 1 byte, then by 3.
        builder->insert(builder->end(), text.begin() + static_cast<std::ptrdiff_t>(cp.byteOffset),
                        text.begin() + static_cast<std::ptrdiff_t>(cp.byteOffset + cp.byteLength));
        // The delay comes before the character shows, so 20 characters at 0.05 s take about 1 s.
        co_await Engine::Wait::Seconds(words->characterDelay);
        words = self.Get();
        if (!words) co_return;
        words->PlayTypeSound();
        if (Engine::Text* speech = words->actorSpeech.Get()) speech->SetText(std::string(builder->begin(), builder->end()));
    }
}

Engine::Routine UITypeWords::CheckInput() { return WatchInput(Engine::Ref<UITypeWords>(this)); }

Engine::Routine UITypeWords::WatchInput(Engine::Ref<UITypeWords> self) {
    while (true) {
        if (AnythingPressed()) {
            if (UITypeWords* words = self.Get()) words->inputDown = true;
            co_return;
        }
        co_await Engine::Wait::NextFrame();
    }
}

void UITypeWords::Stop() {
    if (Engine::AudioSource* source = playSource.Get()) source->Stop();
    Engine::RoutineScheduler::Current().StopAllOf(GetGameObject());
    StopAllRoutines();
}

void UITypeWords::PlayTypeSound() {
    if (typingSounds.empty()) return;
    // The clips are resolved once, at the first sound; keys changed after that have no effect.
    if (!clipsResolved_) {
        clipsResolved_ = true;
        for (const std::string& key : typingSounds) {
            Engine::AudioClipPtr clip = Engine::AudioClip::Resolve(key);
            if (!clip) TK::TKLog::LogError(this, "[UITypeWords] 找不到打字音效: {0}", key);
            // A clip that was not found keeps its empty slot, so it is logged once and drawing it
            // later is silent.
            clips_.push_back(std::move(clip));
        }
    }
    Engine::Random& random = Engine::Random::Global();
    const Engine::AudioClipPtr& clip = clips_[static_cast<std::size_t>(random.Range(0, static_cast<int>(clips_.size())))];
    const float volume = random.Range(0.6f, 1.0f);
    Engine::AudioSource* source = playSource.Get();
    if (clip && source) source->PlayOneShot(clip, volume);
}

}  // namespace Brevant::UI

ENGINE_REGISTER_TYPE(Brevant::UI::UITypeWords);
