#pragma once

// Types a text into a text field one character at a time with a key-click per character, and
// shows the whole text as soon as the player presses anything. The caller runs the routine
// OnTypeWords returns, tied to the component's object.

#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/ui/text/Text.h"

namespace Brevant::UI {

class UITypeWords : public Engine::Component {
    ENGINE_TYPE(UITypeWords, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UITypeWords>& t);

    Engine::Ref<Engine::Text> actorSpeech;
    float characterDelay = 0.05f;
    std::vector<std::string> typingSounds;  // clip keys
    Engine::Ref<Engine::AudioSource> playSource;
    bool inputDown = false;

    Engine::Routine OnTypeWords(std::string text);
    // Ends typing where it is (the text stays as far as it was typed) and the input check.
    void Stop();
    virtual Engine::Routine CheckInput();
    void PlayTypeSound();

private:
    static Engine::Routine Type(Engine::Ref<UITypeWords> self, std::string text);
    static Engine::Routine WatchInput(Engine::Ref<UITypeWords> self);

    std::vector<Engine::AudioClipPtr> clips_;
    bool clipsResolved_ = false;
};

}  // namespace Brevant::UI
