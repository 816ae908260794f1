/*
 * Presents the steps of a dialogue on reusable widgets and hands control back through the
 * callbacks in each request. A line stores its finishing action, sets its text and starts a
 * reveal; a tap on the trigger cuts a running reveal short, and a tap with none running performs
 * the action, which ends in the request's Continue. Choices spawn pooled buttons whose taps lead
 * to Finalise, which lets one through and passes its index to SelectOption. Clips are remembered
 * so that StopAll can stop them one by one. Callbacks may show the next step at once, so what they
 * could overwrite is copied or cleared beforehand.
 */
#include "ui/scenechat/UISceneChatLines.h"

#include <utility>
#include <vector>

#include "definitions/configs/ContactConfigs.h"
#include "definitions/content/ResolveConfigRef.h"
#include "framework/logging/TKLog.h"
#include "logic/dialoguetrees/StoryNodes.h"
#include "platform/audio/AudioClip.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/scene/GameObject.h"
#include "ui/audio/AudioSignals.h"

ENGINE_REGISTER_TYPE(Brevant::UI::SceneChat::UISceneChatLine);
ENGINE_REGISTER_TYPE(Brevant::UI::SceneChat::UISceneChatSay);
ENGINE_INJECTABLE(Brevant::UI::SceneChat::UISceneChatSay);
ENGINE_REGISTER_TYPE(Brevant::UI::SceneChat::UISceneChatThink);
ENGINE_INJECTABLE(Brevant::UI::SceneChat::UISceneChatThink);
ENGINE_REGISTER_TYPE(Brevant::UI::SceneChat::UISceneChatAside);
ENGINE_INJECTABLE(Brevant::UI::SceneChat::UISceneChatAside);
ENGINE_REGISTER_TYPE(Brevant::UI::SceneChat::UISceneChatMultipleChoiceOption);
ENGINE_REGISTER_TYPE(Brevant::UI::SceneChat::UISceneChatMultipleChoice);
ENGINE_REGISTER_TYPE(Brevant::UI::SceneChat::UISceneChatPlayAudio);
ENGINE_INJECTABLE(Brevant::UI::SceneChat::UISceneChatPlayAudio);

namespace Brevant::UI::SceneChat {

namespace {

void SetActive(const Engine::Ref<Engine::GameObject>& go, bool active) {
    if (Engine::GameObject* g = go.Get()) g->SetActive(active);
}

void SetText(const Engine::Ref<Engine::Text>& text, std::string value) {
    if (Engine::Text* t = text.Get()) t->SetText(std::move(value));
}

// The portrait of a contact speaker; nothing for another actor.
void LoadPortrait(const Engine::Ref<TK::Addressable::UIAddressableImage>& image, const Config::ContactConfig* contact) {
    TK::Addressable::UIAddressableImage* target = image.Get();
    if (!target) return;
    if (contact && !contact->PortraitRef.empty()) {
        target->LoadAsync(Engine::AssetReference(contact->PortraitRef), true);
    } else {
        // Also reached when there is no contact or its key is empty, so the previous speaker's
        // portrait does not stay beside the new name.
        target->Unload();
    }
}

void UnloadPortrait(const Engine::Ref<TK::Addressable::UIAddressableImage>& image) {
    if (TK::Addressable::UIAddressableImage* target = image.Get()) target->Unload();
}

}  // namespace

// Gives null for a null actor and for an actor that is not an NpcDialogueActor, because
// dynamic_cast yields null in both cases; the config lookup is then skipped.
const Config::ContactConfig* ContactOf(const Engine::Dialogue::DialogueActor* actor, const TK::Interface::IConfigGetter* configs) {
    const auto* npc = dynamic_cast<const DT::NpcDialogueActor*>(actor);
    return npc ? Content::ResolveConfigRef(configs, npc->ContactConfig) : nullptr;
}

// An empty key means no sound was asked for and returns null silently; a key that cannot be
// resolved returns null with an error naming the owner. Callers must check the result either way.
Engine::AudioClipPtr ResolveClip(const std::string& key, const char* owner) {
    if (key.empty()) return nullptr;
    Engine::AudioClipPtr clip = Engine::AudioClip::Resolve(key);
    if (!clip) TK::TKLog::LogError("[{0}]没有找到音频{1}", owner, key);
    return clip;
}

// ---- the line base ----

void UISceneChatLine::OnEnable() {
    if (UIDialogueContinueTrigger* t = trigger.Get()) {
        const Engine::Ref<UISceneChatLine> self(this);
        continue_ = t->OnContinueEvent.Connect([self] {
            if (UISceneChatLine* line = self.Get()) line->OnContinue();
        });
        t->SetButtonEnabled(true);
    }
}

void UISceneChatLine::OnDisable() {
    continue_ = {};
    if (UIDialogueContinueTrigger* t = trigger.Get()) t->SetButtonEnabled(false);
}

bool UISceneChatLine::EffectPlaying() const {
    const Effect::UiEffect* reveal = effect.Get();
    return reveal && reveal->IsPlaying();
}

void UISceneChatLine::Stop() {
    if (Effect::UiEffect* reveal = effect.Get(); reveal && reveal->IsPlaying()) reveal->Stop();
}

// Treats a tap in one of two ways. With a reveal running, the tap only stops it and the line
// stays; with none running, it performs the finishing action. A line with a reveal tapped halfway
// therefore needs a second tap to move on.
void UISceneChatLine::OnContinue() {
    if (EffectPlaying()) {
        Stop();
        return;
    }
    // Kept aside: the action may show the next line on this widget, which replaces it.
    if (std::function<void()> action = onFinished) action();
}

// Starts the reveal and passes on what to do at its end. Without an effect widget onEnd runs at
// once, inside this call, so callers must have finished their own preparation first. An empty
// onEnd is allowed, as the aside uses it.
void UISceneChatLine::PlayEffect(std::function<void()> onEnd) {
    Effect::UiEffect* reveal = effect.Get();
    if (!reveal) {
        if (onEnd) onEnd();
        return;
    }
    // A reveal cut short by a hide keeps its flag; the new line starts its own.
    if (reveal->IsPlaying()) reveal->Stop();
    reveal->Play(std::move(onEnd));
}

// Joins two actions into one that runs them in order and skips an empty one. Both are held by
// value, so the result does not depend on the request they came from. The widget's own callback
// goes first because the second is the tree's Continue, which may already bring up the next line.
std::function<void()> UISceneChatLine::Chain(std::function<void()> first, std::function<void()> then) {
    return [first = std::move(first), then = std::move(then)] {
        if (first) first();
        if (then) then();
    };
}

// ---- say ----

void UISceneChatSay::DescribeType(Engine::TypeBuilder<UISceneChatSay>& t) {
    t.Field("txtContent", &UISceneChatSay::txtContent)
        .Field("actorName", &UISceneChatSay::actorName)
        .Field("imgPortrait", &UISceneChatSay::imgPortrait)
        .Field("goInputIndicator", &UISceneChatSay::goInputIndicator)
        .Field("goDubIndicator", &UISceneChatSay::goDubIndicator)
        .Field("shakeEffect", &UISceneChatSay::shakeEffect)
        .Field("shakeOnceEffect", &UISceneChatSay::shakeOnceEffect);
}

void UISceneChatSay::InjectFields(Engine::FieldInjection<UISceneChatSay>& f) { f.Optional(&UISceneChatSay::npcAudioPlayer); }

void UISceneChatSay::Play(const Engine::Dialogue::SubtitlesRequestInfo& request, std::function<void()> onSayFinished,
                          Defined::SayEffect shake) {
    // Set before the reveal starts, so a tap during or right after it finds this line's action and
    // not the previous one's.
    onFinished = Chain(std::move(onSayFinished), request.Continue);
    // The indicator follows the dub key alone; playing also needs the optional player and a clip
    // that resolves.
    SetActive(goDubIndicator, !request.NpcDub.empty());
    if (!request.NpcDub.empty() && npcAudioPlayer) {
        if (Engine::AudioClipPtr clip = ResolveClip(request.NpcDub, "UISceneChatSay")) npcAudioPlayer->Play(clip);
    }
    // Must come before PlayEffect: without a reveal effect the callback below switches the
    // indicator on immediately, and hiding it afterwards would leave it off for the whole line.
    SetActive(goInputIndicator, false);
    // A request without an actor writes an empty name, which clears the last speaker's.
    SetText(actorName, request.actor ? request.actor->Name() : std::string());
    LoadPortrait(imgPortrait, ContactOf(request.actor, configs));
    switch (shake) {
        case Defined::SayEffect::Shake:
            if (Effect::ShakeEffect* s = shakeEffect.Get()) s->Play(0);
            break;
        case Defined::SayEffect::ShakeOnce:
            if (Effect::ShakeOnceEffect* s = shakeOnceEffect.Get()) s->Play();
            break;
        default:
            break;
    }
    SetText(txtContent, request.statement.text);
    const Engine::Ref<UISceneChatSay> self(this);
    PlayEffect([self] {
        if (UISceneChatSay* say = self.Get()) SetActive(say->goInputIndicator, true);
    });
}

void UISceneChatSay::OnDisable() {
    // The base step runs too, because it disconnects the trigger; leaving it out would let this
    // line go on answering taps while disabled.
    UISceneChatLine::OnDisable();
    UnloadPortrait(imgPortrait);
}

// ---- think ----

void UISceneChatThink::DescribeType(Engine::TypeBuilder<UISceneChatThink>& t) {
    t.Field("txtContent", &UISceneChatThink::txtContent)
        .Field("actorName", &UISceneChatThink::actorName)
        .Field("imgPortrait", &UISceneChatThink::imgPortrait)
        .Field("goInputIndicator", &UISceneChatThink::goInputIndicator);
}

// Works as the spoken line does, without dub or shake, and in the same order: action stored,
// indicator hidden, text set, reveal started.
void UISceneChatThink::Play(const DT::ThinkRequestInfo& request, std::function<void()> onThinkFinished) {
    onFinished = Chain(std::move(onThinkFinished), request.Continue);
    SetActive(goInputIndicator, false);
    SetText(actorName, request.actor ? request.actor->Name() : std::string());
    LoadPortrait(imgPortrait, ContactOf(request.actor, configs));
    // Thoughts are marked by full-width brackets added here, so the tree's text should not carry
    // its own: "Hm" is shown as "（Hm）".
    SetText(txtContent, "（" + request.statement.text + "）");
    const Engine::Ref<UISceneChatThink> self(this);
    PlayEffect([self] {
        if (UISceneChatThink* think = self.Get()) SetActive(think->goInputIndicator, true);
    });
}

void UISceneChatThink::OnDisable() {
    UISceneChatLine::OnDisable();
    UnloadPortrait(imgPortrait);
}

// ---- aside ----

void UISceneChatAside::Play(const DT::AsideRequestInfo& request, std::function<void()> onAsideDone) {
    onFinished = Chain(std::move(onAsideDone), request.Continue);
    SetText(txtAside, request.statement.text);
    // An aside has no input indicator, so nothing needs to happen when its reveal ends.
    PlayEffect({});
}

// ---- choices ----

void UISceneChatMultipleChoiceOption::Awake() {
    // A button assigned in the layout wins; otherwise the one on the same object is used. The
    // listener is added here and not in Setup, so an option set up again from the pool does not
    // gain a second one.
    if (!btn.Get()) btn = Engine::Ref<Engine::Button>(GetGameObject().GetComponent<Engine::Button>());
    if (Engine::Button* button = btn.Get()) {
        const Engine::Ref<UISceneChatMultipleChoiceOption> self(this);
        clicked_ = button->onClick.AddListener([self] {
            if (UISceneChatMultipleChoiceOption* option = self.Get()) option->OnChoose();
        });
    }
}

void UISceneChatMultipleChoiceOption::Start() { GetGameObject().SetName("SceneChatOption"); }

void UISceneChatMultipleChoiceOption::OnDestroy() {
    if (Engine::Button* button = btn.Get()) button->onClick.RemoveListener(clicked_);
}

void UISceneChatMultipleChoiceOption::Setup(const DT::MultipleChoiceWithNodeRequest& request, const std::string& text,
                                            int index, Chosen onChoiceMade) {
    // Only the address is kept, so the request must outlive the option's use. The list passes its
    // own request_ member, not the caller's argument, for this reason.
    info_ = &request;
    index_ = index;
    onChoiceMade_ = std::move(onChoiceMade);
    SetText(txtContent, text);
}

void UISceneChatMultipleChoiceOption::OnChoose() {
    // Moved out before the call, for two reasons: a second tap finds nothing to run, and the
    // function stays alive in this local if the call despawns this option and sets it up again
    // with a new callback.
    Chosen action = std::move(onChoiceMade_);
    onChoiceMade_ = nullptr;
    if (action && info_) action(*info_, index_);
}

void UISceneChatMultipleChoice::DescribeType(Engine::TypeBuilder<UISceneChatMultipleChoice>& t) {
    t.Field("optionsGroup", &UISceneChatMultipleChoice::optionsGroup)
        .Field("pfbButton", &UISceneChatMultipleChoice::pfbButton)
        .Field("buttonPool", &UISceneChatMultipleChoice::buttonPool);
}

void UISceneChatMultipleChoice::Show(const DT::MultipleChoiceWithNodeRequest& request, std::function<void()> onChoiceMade) {
    // Clear resets awaiting_, so it has to run before the flag is set below; the other way round,
    // Finalise would turn down every choice.
    Clear();
    request_ = request;
    onChoiceMade_ = std::move(onChoiceMade);
    awaiting_ = true;
    Engine::SpawnPool* pool = buttonPool.Get();
    UISceneChatMultipleChoiceOption* prefab = pfbButton.Get();
    Engine::RectTransform* group = optionsGroup.Get();
    if (!pool || !prefab || !group) {
        TK::TKLog::LogError("[UISceneChatMultipleChoice]选项模板未配置");
        return;
    }
    const Engine::Ref<UISceneChatMultipleChoice> self(this);
    for (const auto& [statement, index] : request_.options) {
        auto* option = pool->Spawn(*prefab, &group->GetGameObject());
        if (!option) continue;
        // A reused button may still sit at its old place in the group. Moving each one to the end
        // as it is spawned makes the order on screen follow the order of the options.
        option->GetGameObject().SetAsLastSibling();
        // The index is the one stored with the option, not its place in the list: if the entries
        // carry 0 and 2, tapping the second button selects 2.
        option->Setup(request_, statement.text, index, [self](const DT::MultipleChoiceWithNodeRequest& r, int i) {
            if (UISceneChatMultipleChoice* list = self.Get()) list->Finalise(r, i);
        });
    }
}

void UISceneChatMultipleChoice::Finalise(const DT::MultipleChoiceWithNodeRequest& request, int index) {
    // One choice per showing, whichever option asks.
    if (!awaiting_) return;
    // Lowered before anything else happens, so a second option tapped in the same showing returns
    // at the check above.
    awaiting_ = false;
    // Copied first: despawning and the actions below may show the next choice on this list.
    std::function<void(int)> select = request.SelectOption;
    std::function<void()> chosen = std::move(onChoiceMade_);
    onChoiceMade_ = nullptr;
    // The old buttons go before the callbacks run. If either callback shows new choices, clearing
    // afterwards would remove those instead.
    Clear();
    if (chosen) chosen();
    if (select) select(index);
}

void UISceneChatMultipleChoice::Clear() {
    awaiting_ = false;
    if (Engine::SpawnPool* pool = buttonPool.Get()) pool->DespawnAll();
}

int UISceneChatMultipleChoice::OptionCount() const {
    const Engine::SpawnPool* pool = buttonPool.Get();
    // Counts the buttons now spawned, so it is 0 after a choice was made, and also when no pool is
    // set.
    return pool ? pool->SpawnedCount() : 0;
}

// ---- sound ----

void UISceneChatPlayAudio::InjectFields(Engine::FieldInjection<UISceneChatPlayAudio>& f) {
    // All four are optional and may be null, which is why each use below is guarded.
    f.Optional(&UISceneChatPlayAudio::effectAudioPlayer)
        .Optional(&UISceneChatPlayAudio::ambientAudioPlayer)
        .Optional(&UISceneChatPlayAudio::npcAudioPlayer)
        .Optional(&UISceneChatPlayAudio::signalBus);
}

void UISceneChatPlayAudio::OnEnable() {
    if (!signalBus) return;
    const Engine::Ref<UISceneChatPlayAudio> self(this);
    // Ambient clips announced on the signal bus are recorded as well, not just those started by
    // Play, so StopAll covers them too. This lasts while the widget is enabled; OnDisable drops
    // the connection but keeps the clips already recorded.
    ambient_ = signalBus->Connect<AudioManager::OnPlayAmbientAudioSignal>([self](const AudioManager::OnPlayAmbientAudioSignal& s) {
        if (UISceneChatPlayAudio* audio = self.Get(); audio && s.Clip) audio->playingClips_.insert(s.Clip);
    });
}

void UISceneChatPlayAudio::OnDisable() { ambient_ = {}; }

void UISceneChatPlayAudio::Play(const DT::PlayAudioRequestInfo& request) {
    Engine::AudioClipPtr clip = ResolveClip(request.AudioInfo.Clip, "UISceneChatPlayAudio");
    // Recorded before the mode is looked at, and without the mode; StopAll makes up for that by
    // asking both players.
    if (clip) playingClips_.insert(clip);
    switch (request.AudioInfo.Mode) {
        case Defined::AudioMode::Ambient:
            if (clip && ambientAudioPlayer) ambientAudioPlayer->Play(clip);
            break;
        case Defined::AudioMode::Effect:
            if (clip && effectAudioPlayer) effectAudioPlayer->Play(clip);
            break;
        default:
            return;
    }
    // Called as soon as the clip has been started, so the dialogue does not wait for the sound to
    // end. It is also reached when the clip is missing or there is no player, so a bad key does
    // not hold up an ambient or effect step.
    if (request.Continue) request.Continue();
}

// Stops by mode and not by clip: ambient sound fades out, while effects all stop together. The
// recorded clips stay in playingClips_, so a later StopAll names them again.
void UISceneChatPlayAudio::Stop(const DT::StopAudioRequestInfo& request) {
    switch (request.AudioMode) {
        case Defined::AudioMode::Ambient:
            if (ambientAudioPlayer) ambientAudioPlayer->Stop(Defined::MusicStopMode::FadeOut);
            break;
        case Defined::AudioMode::Effect:
            if (effectAudioPlayer) effectAudioPlayer->StopAll();
            break;
        default:
            break;
    }
}

// The mode applies to ambient clips only. Effects are stopped clip by clip, which leaves alone
// those this widget did not record, unlike the effect case in Stop.
void UISceneChatPlayAudio::StopAll(Defined::MusicStopMode mode) {
    for (const Engine::AudioClipPtr& clip : playingClips_) {
        if (effectAudioPlayer) effectAudioPlayer->Stop(clip);
        if (ambientAudioPlayer) ambientAudioPlayer->Stop(clip, mode);
    }
    if (npcAudioPlayer) npcAudioPlayer->Stop();
    playingClips_.clear();
}

}  // namespace Brevant::UI::SceneChat
