#pragma once

// The widgets through which a scene-dialogue view shows one node at a time: a spoken line
// (UISceneChatSay, used for other speakers and for the player), a thought, a narration line,
// the choice list with its option buttons, and the dialogue's sound.
//
// Tap rule of the three line widgets (through the view's continue trigger): while the line's
// text is still being revealed a tap completes it and nothing else happens; otherwise the tap
// runs the line's finish action (the view's step, then the tree's continue). A line whose
// widget has no reveal effect is complete at once. While a line widget is enabled it shows the
// continue button and listens to the trigger; disabled, it stops listening and hides it.
// A say line shakes its panel by the request's effect (Shake: the shake's first preset).

#include <functional>
#include <set>
#include <string>

#include "framework/config/IConfigGetter.h"
#include "framework/images/UIAddressableImage.h"
#include "logic/dialoguetrees/DialogueRequests.h"
#include "platform/audio/Forward.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/di/Container.h"
#include "platform/di/SignalConnection.h"
#include "platform/scene/Component.h"
#include "platform/spawn/SpawnPool.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "ui/audio/AudioInterfaces.h"
#include "ui/effects/ShakeEffects.h"
#include "ui/effects/UiEffect.h"
#include "ui/scenechat/UIDialogueContinueTrigger.h"

namespace Engine {
class SignalBus;
}
namespace Brevant::Config {
class ContactConfig;
}

namespace Brevant::UI::SceneChat {

namespace DT = BusinessLogic::DialogueTrees;

// What the three line widgets share: the trigger, the finish action and the reveal.
class UISceneChatLine : public Engine::Component {
    ENGINE_TYPE(UISceneChatLine, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UISceneChatLine>& t) {
        t.Field("effect", &UISceneChatLine::effect).Field("trigger", &UISceneChatLine::trigger);
    }
    static void InjectFields(Engine::FieldInjection<UISceneChatLine>& f) { f.Optional(&UISceneChatLine::configs); }

    // Reveals the text (the typewriter in the templates); none: the line is complete at once.
    Engine::Ref<Effect::UiEffect> effect;
    Engine::Ref<UIDialogueContinueTrigger> trigger;
    // Looks the speakers' contact records up (a tree keeps their ids).
    TK::Interface::IConfigGetter* configs = nullptr;

    // The action of the line being shown; kept after the line, replaced by the next one.
    std::function<void()> onFinished;

    // True while the text is still being revealed.
    bool EffectPlaying() const;
    // Stops the reveal (the whole text shows).
    void Stop();
    // The trigger's handler: completes a line still appearing, else finishes it.
    void OnContinue();

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Reveals the text; `onEnd` runs when it ends by itself (at once without an effect).
    void PlayEffect(std::function<void()> onEnd);
    static std::function<void()> Chain(std::function<void()> first, std::function<void()> then);

private:
    Engine::EventConnection continue_;
};

class UISceneChatSay : public UISceneChatLine {
    ENGINE_TYPE(UISceneChatSay, UISceneChatLine)
public:
    static void DescribeType(Engine::TypeBuilder<UISceneChatSay>& t);
    static void InjectFields(Engine::FieldInjection<UISceneChatSay>& f);

    Engine::Ref<Engine::Text> txtContent;
    Engine::Ref<Engine::Text> actorName;
    Engine::Ref<TK::Addressable::UIAddressableImage> imgPortrait;
    Engine::Ref<Engine::GameObject> goInputIndicator;
    Engine::Ref<Engine::GameObject> goDubIndicator;
    Engine::Ref<Effect::ShakeEffect> shakeEffect;
    Engine::Ref<Effect::ShakeOnceEffect> shakeOnceEffect;
    AudioManager::INpcAudioPlayer* npcAudioPlayer = nullptr;

    // A runtime line, or the game's say request (`effect` its shake).
    void Play(const Engine::Dialogue::SubtitlesRequestInfo& request, std::function<void()> onSayFinished,
              Defined::SayEffect effect = Defined::SayEffect::Nothing);

protected:
    void OnDisable() override;
};

class UISceneChatThink : public UISceneChatLine {
    ENGINE_TYPE(UISceneChatThink, UISceneChatLine)
public:
    static void DescribeType(Engine::TypeBuilder<UISceneChatThink>& t);

    Engine::Ref<Engine::Text> txtContent;
    Engine::Ref<Engine::Text> actorName;
    Engine::Ref<TK::Addressable::UIAddressableImage> imgPortrait;
    Engine::Ref<Engine::GameObject> goInputIndicator;

    // The text between full-width parentheses.
    void Play(const DT::ThinkRequestInfo& request, std::function<void()> onThinkFinished);

protected:
    void OnDisable() override;
};

class UISceneChatAside : public UISceneChatLine {
    ENGINE_TYPE(UISceneChatAside, UISceneChatLine)
public:
    static void DescribeType(Engine::TypeBuilder<UISceneChatAside>& t) {
        t.Field("txtAside", &UISceneChatAside::txtAside);
    }

    Engine::Ref<Engine::Text> txtAside;

    void Play(const DT::AsideRequestInfo& request, std::function<void()> onAsideDone);
};

class UISceneChatMultipleChoice;

// One option button; renamed "SceneChatOption" when it starts.
class UISceneChatMultipleChoiceOption : public Engine::Component {
    ENGINE_TYPE(UISceneChatMultipleChoiceOption, Engine::Component)
public:
    using Chosen = std::function<void(const DT::MultipleChoiceWithNodeRequest&, int)>;
    static void DescribeType(Engine::TypeBuilder<UISceneChatMultipleChoiceOption>& t) {
        t.Field("txtContent", &UISceneChatMultipleChoiceOption::txtContent).Field("btn", &UISceneChatMultipleChoiceOption::btn);
    }

    Engine::Ref<Engine::Text> txtContent;
    Engine::Ref<Engine::Button> btn;

    // The request is kept by the list for as long as the option is shown.
    void Setup(const DT::MultipleChoiceWithNodeRequest& request, const std::string& text, int index, Chosen onChoiceMade);
    // Calls the action once with the option's own index, then forgets it.
    void OnChoose();
    int Index() const { return index_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    const DT::MultipleChoiceWithNodeRequest* info_ = nullptr;
    int index_ = 0;
    Chosen onChoiceMade_;
    Engine::EventHandlerId clicked_{};
};

class UISceneChatMultipleChoice : public Engine::Component {
    ENGINE_TYPE(UISceneChatMultipleChoice, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UISceneChatMultipleChoice>& t);

    Engine::Ref<Engine::RectTransform> optionsGroup;
    Engine::Ref<UISceneChatMultipleChoiceOption> pfbButton;
    Engine::Ref<Engine::SpawnPool> buttonPool;

    // One option per entry, in the request's order; a tap despawns them all, runs onChoiceMade,
    // then selects the entry's index (the node's, not the position on screen).
    virtual void Show(const DT::MultipleChoiceWithNodeRequest& request, std::function<void()> onChoiceMade);
    virtual void Clear();
    int OptionCount() const;
    // The id of the choice node shown (0 when none).
    int ShownNodeId() const { return request_.Node ? request_.Node->Id() : 0; }

private:
    void Finalise(const DT::MultipleChoiceWithNodeRequest& request, int index);

    // The request shown: the node's selection outlives the raise that brought it.
    DT::MultipleChoiceWithNodeRequest request_;
    std::function<void()> onChoiceMade_;
    bool awaiting_ = false;
};

// The dialogue's sound: effects and ambience of the tree, every clip started during the
// dialogue remembered so that StopAll ends them.
class UISceneChatPlayAudio : public Engine::Component {
    ENGINE_TYPE(UISceneChatPlayAudio, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UISceneChatPlayAudio>&) {}
    static void InjectFields(Engine::FieldInjection<UISceneChatPlayAudio>& f);

    AudioManager::IEffectAudioPlayer* effectAudioPlayer = nullptr;
    AudioManager::IAmbientAudioPlayer* ambientAudioPlayer = nullptr;
    AudioManager::INpcAudioPlayer* npcAudioPlayer = nullptr;
    Engine::SignalBus* signalBus = nullptr;

    void Play(const DT::PlayAudioRequestInfo& request);
    void Stop(const DT::StopAudioRequestInfo& request);
    void StopAll(Defined::MusicStopMode mode);
    std::size_t PlayingClips() const { return playingClips_.size(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::set<Engine::AudioClipPtr> playingClips_;
    Engine::SignalConnection ambient_;
};

// The contact record of a speaker; null for an actor that is no contact.
const Config::ContactConfig* ContactOf(const Engine::Dialogue::DialogueActor* actor, const TK::Interface::IConfigGetter* configs);

// The clip of a key; null with one error naming it when there is no such clip.
Engine::AudioClipPtr ResolveClip(const std::string& key, const char* owner);

}  // namespace Brevant::UI::SceneChat
