#pragma once

#include "platform/audio/Forward.h"
#include "platform/reflection/Type.h"

namespace Engine {
class SignalBus;
}

namespace Brevant::UI::AudioManager {

// Fired whenever an ambience clip starts fading in (Clip is null for the silence that a
// missing clip fades into).
struct OnPlayAmbientAudioSignal {
    ENGINE_STRUCT(OnPlayAmbientAudioSignal)
    explicit OnPlayAmbientAudioSignal(Engine::AudioClipPtr clip = {}) : Clip(std::move(clip)) {}
    Engine::AudioClipPtr Clip;
};

// The audio channels' signal list.
void DeclareAudioManagerSignals(Engine::SignalBus& bus);

}  // namespace Brevant::UI::AudioManager
