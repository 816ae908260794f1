/*
 * Plays one dialogue tree as a dialog and turns the requests its nodes raise into widgets, sounds,
 * commands and further dialogs. OnWillShow finds the tree and starts a DialogueRun. The run's
 * requests then arrive through the subscriptions made in OnEnable, and the widgets hand control
 * back through the callbacks in each request. Effects on game state are collected in CommandQueue_
 * and executed when the run reports its finish, while tips and end screens go out at once.
 * Auto-play and skip share one pulse routine and the global time scale, and both give way while
 * other dialogs are up.
 */
#include "ui/scenechat/UISceneChat.h"

#include <utility>
#include <vector>

#include "definitions/configs/ContactConfigs.h"
#include "definitions/content/ConfigRef.h"
#include "definitions/defined/BrevantNotifyKeys.h"
#include "framework/dialogs/DialogSignals.h"
#include "framework/logging/TKLog.h"
#include "framework/params/Params.h"
#include "logic/chat/ChatSessionBase.h"
#include "logic/dialoguetrees/StoryNodes.h"
#include "logic/ends/EndSignals.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/dialogue/DialogueTree.h"
#include "platform/routines/Wait.h"
#include "platform/scene/AuthoredEvent.h"
#include "platform/scene/GameObject.h"
#include "ui/shell/TipUiDialogs.h"

ENGINE_REGISTER_TYPE(Brevant::UI::SceneChat::UISceneChat);
ENGINE_INJECTABLE(Brevant::UI::SceneChat::UISceneChat);

namespace Brevant::UI::SceneChat {

namespace DT = BusinessLogic::DialogueTrees;
using Engine::Dialogue::DialogueRun;

namespace {

// Accepts null, which HideAll and the completion callbacks rely on: they pass the result of Get()
// straight in, and a widget may be unassigned or already gone.
void SetActive(const Engine::Component* widget, bool active) {
    if (widget) widget->GetGameObject().SetActive(active);
}

}  // namespace

void UISceneChat::DescribeType(Engine::TypeBuilder<UISceneChat>& t) {
    t.Field("say", &UISceneChat::say)
        .Field("think", &UISceneChat::think)
        .Field("playerSay", &UISceneChat::playerSay)
        .Field("multipleChoice", &UISceneChat::multipleChoice)
        .Field("aside", &UISceneChat::aside)
        .Field("changeBackground", &UISceneChat::changeBackground)
        .Field("playAudio", &UISceneChat::playAudio)
        .Field("triggerContinue", &UISceneChat::triggerContinue)
        .Field("btnReview", &UISceneChat::btnReview)
        .Field("autoPlayEnabled", &UISceneChat::autoPlayEnabled)
        .Field("tglAutoPlay", &UISceneChat::tglAutoPlay)
        .Field("skipEnabled", &UISceneChat::skipEnabled)
        .Field("tglSkip", &UISceneChat::tglSkip);
}

// Each of these is optional and may stay null. The methods below test the pointer before using it,
// except configs, which is handed to ContactOf as it is.
void UISceneChat::InjectFields(Engine::FieldInjection<UISceneChat>& f) {
    f.Optional(&UISceneChat::hub)
        .Optional(&UISceneChat::chatEnvironment)
        .Optional(&UISceneChat::tipUiThemeSetter)
        .Optional(&UISceneChat::SendNotification)
        .Optional(&UISceneChat::scheduleSettings)
        .Optional(&UISceneChat::UpdatePropertyCommandFactory)
        .Optional(&UISceneChat::executeCommandCommandFactory)
        .Optional(&UISceneChat::acquireItemCommandFactory)
        .Optional(&UISceneChat::setScheduleStateCommandFactory)
        .Optional(&UISceneChat::blockByEndCommandFactory)
        .Optional(&UISceneChat::launcher)
        .Optional(&UISceneChat::trees)
        .Optional(&UISceneChat::configs);
}

const Config::PlayerConfig* UISceneChat::PlayerConfig() const {
    return chatEnvironment ? chatEnvironment->Player() : nullptr;
}

// ---- lifecycle ----

void UISceneChat::Awake() {
    HideAll();
    if (Engine::Button* button = btnReview.Get()) {
        const Engine::Ref<UISceneChat> self(this);
        reviewListener_ = button->onClick.AddListener([self] {
            if (UISceneChat* view = self.Get()) view->OnReview();
        });
    }
    OnCreated();
}

// The subscriptions have to stand before a run starts, since a request raised without them reaches
// no handler of this view.
void UISceneChat::OnEnable() {
    Subscribe();
    if (tipUiThemeSetter) tipUiThemeSetter->Set(Defined::TipUiTheme::SceneChat);
}

// OnHidden is raised last, so its listeners find the subscriptions dropped and the normal tip
// theme back in place.
void UISceneChat::OnDisable() {
    if (UISceneChatPlayAudio* audio = playAudio.Get()) audio->StopAll(Defined::MusicStopMode::FadeOut);
    UnSubscribe();
    if (tipUiThemeSetter) tipUiThemeSetter->Set(Defined::TipUiTheme::Normal);
    OnHidden.Invoke();
}

// Covers the line and choice widgets only. The background layer and the audio are left as they
// are, so a pause does not disturb them.
void UISceneChat::HideAll() {
    SetActive(say.Get(), false);
    SetActive(think.Get(), false);
    SetActive(multipleChoice.Get(), false);
    SetActive(aside.Get(), false);
    SetActive(playerSay.Get(), false);
}

// Accepts a tree, a DialogueTreeRef or a std::string name. any_cast matches the exact type, so a
// bare literal such as "Intro" arrives as const char* and is not recognised; it has to be wrapped
// in std::string. An unrecognised argument leaves the name empty, which skips the library, logs
// the error and returns null. A null tree pointer passed directly is returned without a log.
std::shared_ptr<Engine::Dialogue::DialogueTree> UISceneChat::TreeFromArgument(const std::any& param) {
    if (const auto* tree = std::any_cast<std::shared_ptr<Engine::Dialogue::DialogueTree>>(&param)) return *tree;
    std::string name;
    if (const auto* ref = std::any_cast<Content::DialogueTreeRef>(&param)) name = ref->Name;
    if (const auto* text = std::any_cast<std::string>(&param)) name = *text;
    std::shared_ptr<Engine::Dialogue::DialogueTree> tree = trees && !name.empty() ? trees->Find(name) : nullptr;
    if (!tree) TK::TKLog::LogError("[UISceneChat]没有找到对话树[{0}]，场景对话不打开", name);
    return tree;
}

void UISceneChat::OnWillShow(const std::any& param) {
    UiDialog::OnWillShow(param);
    // Commands left from an earlier showing are dropped here, so they cannot run at the end of
    // this tree.
    CommandQueue_.clear();
    PrepareSkip();
    PrepareAutoPlay();
    run_.reset();
    // -1 means no finish reported yet; onFinished below sets 1 for success and 0 otherwise.
    lastFinish_ = -1;
    DialogueTree = TreeFromArgument(param);
    if (!DialogueTree) {
        finishedLogged_ = true;  // nothing played: no end to announce
        HideDirectly();
        return;
    }
    // From here on OnDidHide has an end to announce. It sets the flag back to true, so the
    // notification goes out once for each tree shown.
    finishedLogged_ = false;
    OnTreeReady();
    Engine::Dialogue::StartOptions options;
    // Copied to a local so that the lambda captures the container pointer itself and not this
    // view.
    Engine::Container* container = container_;
    options.inject = [container](Engine::Dialogue::DialogueElement& e) {
        if (container) container->Inject(e);
    };
    if (trees) options.resolveTree = trees->Resolver();
    const Engine::Ref<UISceneChat> self(this);
    options.onFinished = [self](bool success) {
        UISceneChat* view = self.Get();
        if (!view) return;
        view->lastFinish_ = success ? 1 : 0;
        view->OnFinish(success);
    };
    // DialogueTree is already set, because OnDialogueFinished compares against it. run_ is
    // assigned only when Start returns, so code called from inside Start still sees it empty.
    run_ = DialogueRun::Start(DialogueTree, std::move(options));
}

void UISceneChat::OnWillHide() {
    // The time scale is back to 1 before the tree is stopped, so whatever the stop sets off runs
    // at normal speed.
    TeardownModes();
    // Hidden by another path while the tree still plays: stopped first, so the class's rule for
    // a stopped tree applies and nothing is left waiting.
    if (run_ && run_->IsRunning()) StopTree();
    UiDialog::OnWillHide();
}

void UISceneChat::OnDidHide() {
    UiDialog::OnDidHide();
    if (finishedLogged_) return;
    finishedLogged_ = true;
    if (SendNotification) SendNotification->Publish(Defined::BrevantNotifyKeys::EvtOnSceneChatHidden, nullptr);
    TK::TKLog::LogInfo("[UISceneChat]场景对话结束");
}

// Does nothing without a run or when the run has already ended. A run stopped this way is ended as
// unsuccessful.
void UISceneChat::StopTree() {
    if (run_ && run_->IsRunning()) run_->Stop(false);
}

// ---- the request handlers ----

void UISceneChat::Subscribe() {
    // Dropping the old connections first keeps a repeated call from doubling the handlers, which
    // would play each line twice and queue each command twice.
    UnSubscribe();
    // The handlers capture this Ref and ask it again on each call, so one that fires after the
    // view is gone does nothing, or completes the request where the node waits for an answer.
    const Engine::Ref<UISceneChat> self(this);
    using Tree = Engine::Dialogue::DialogueTree;
    subscriptions_.push_back(Tree::OnDialoguePaused.Connect([self](DialogueRun& run) {
        if (UISceneChat* view = self.Get()) view->OnDialoguePaused(run);
    }));
    subscriptions_.push_back(Tree::OnDialogueFinished.Connect([self](DialogueRun& run) {
        if (UISceneChat* view = self.Get()) view->OnDialogueFinished(run);
    }));
    // Plain subtitles carry no effect of their own, so they are said with Nothing; the hub's say
    // request below brings its Effect along.
    subscriptions_.push_back(Tree::OnSubtitlesRequest.Connect([self](const Engine::Dialogue::SubtitlesRequestInfo& r) {
        if (UISceneChat* view = self.Get()) view->RequestSay(r, Defined::SayEffect::Nothing);
    }));
    // Without a hub the view still handles pause, finish and plain subtitles; the story requests
    // below are simply not connected.
    if (!hub) return;
    subscriptions_.push_back(hub->OnSayRequest.Connect([self](const DT::SayRequestInfo& r) {
        if (UISceneChat* view = self.Get()) view->RequestSay(r, r.Effect);
    }));
    subscriptions_.push_back(hub->OnAsideRequest.Connect([self](const DT::AsideRequestInfo& r) {
        UISceneChat* view = self.Get();
        UISceneChatAside* widget = view ? view->aside.Get() : nullptr;
        if (!widget) return;
        SetActive(widget, true);
        const Engine::Ref<UISceneChatAside> line(widget);
        // The callback keeps a Ref to the widget, not the raw pointer, because the line may end
        // after the widget is destroyed.
        widget->Play(r, [line] { SetActive(line.Get(), false); });
    }));
    subscriptions_.push_back(hub->OnThinkRequest.Connect([self](const DT::ThinkRequestInfo& r) {
        UISceneChat* view = self.Get();
        UISceneChatThink* widget = view ? view->think.Get() : nullptr;
        if (!widget) return;
        SetActive(widget, true);
        const Engine::Ref<UISceneChatThink> line(widget);
        widget->Play(r, [line] { SetActive(line.Get(), false); });
    }));
    subscriptions_.push_back(hub->OnMultipleChoiceWithNodeRequest.Connect([self](const DT::MultipleChoiceWithNodeRequest& r) {
        if (UISceneChat* view = self.Get()) view->OnMultipleChoiceWithNodeRequest(r);
    }));
    subscriptions_.push_back(hub->OnChangeBackgroundRequest.Connect([self](const DT::ChangeBackgroundRequestInfo& r) {
        UISceneChat* view = self.Get();
        if (UIChangeBackground* layer = view ? view->changeBackground.Get() : nullptr) {
            layer->OnChangeBackground(r);
        } else {
            // With no background layer the request is finished at once, otherwise the node would
            // wait for a change that never comes.
            r.Finish();
        }
    }));
    subscriptions_.push_back(hub->OnPlayBackgroundEffectRequest.Connect([self](const DT::PlayBackgroundEffectRequestInfo& r) {
        UISceneChat* view = self.Get();
        if (UIChangeBackground* layer = view ? view->changeBackground.Get() : nullptr) {
            layer->OnPlayEffect(r);
        } else if (r.Callback) {
            // Same rule as for a background change: the callback is answered even when there is no
            // layer to play the effect.
            r.Callback();
        }
    }));
    subscriptions_.push_back(hub->OnPlayAudioRequest.Connect([self](const DT::PlayAudioRequestInfo& r) {
        UISceneChat* view = self.Get();
        if (UISceneChatPlayAudio* audio = view ? view->playAudio.Get() : nullptr) audio->Play(r);
    }));
    subscriptions_.push_back(hub->OnStopAudioRequest.Connect([self](const DT::StopAudioRequestInfo& r) {
        UISceneChat* view = self.Get();
        if (UISceneChatPlayAudio* audio = view ? view->playAudio.Get() : nullptr) audio->Stop(r);
    }));
    subscriptions_.push_back(hub->OnUpdateProperty.Connect([self](const DT::UpdatePropertyRequestInfo& r) {
        if (UISceneChat* view = self.Get()) view->OnUpdateProperty(r);
    }));
    // This and the item, schedule state and end-block requests only create a command here. It is
    // executed by RunQueue at the finish, in the order the requests came.
    subscriptions_.push_back(hub->OnExecuteCommand.Connect([self](const DT::ExecuteCommandRequestInfo& r) {
        UISceneChat* view = self.Get();
        if (view && view->executeCommandCommandFactory)
            view->CommandQueue_.push_back(view->executeCommandCommandFactory->Create(r.Commands));
    }));
    subscriptions_.push_back(hub->OnAcquireItem.Connect([self](const DT::AcquireItemRequestInfo& r) {
        UISceneChat* view = self.Get();
        if (view && view->acquireItemCommandFactory)
            view->CommandQueue_.push_back(view->acquireItemCommandFactory->Create(r.ItemConfig, r.Num));
    }));
    subscriptions_.push_back(hub->OnSetCurrentScheduleStateRequest.Connect([self](const DT::SetCurrentScheduleStateRequestInfo& r) {
        UISceneChat* view = self.Get();
        if (view && view->setScheduleStateCommandFactory)
            view->CommandQueue_.push_back(view->setScheduleStateCommandFactory->Create(r.State));
    }));
    subscriptions_.push_back(hub->OnBlockByEndRequest.Connect([self](const DT::BlockByEndRequestInfo& r) {
        UISceneChat* view = self.Get();
        if (view && view->blockByEndCommandFactory)
            view->CommandQueue_.push_back(view->blockByEndCommandFactory->Create(r.Config));
    }));
    // Not queued, unlike the end-block request above: the signal fires while the tree is still
    // playing.
    subscriptions_.push_back(hub->OnShowEndRequest.Connect([self](const DT::ShowEndRequestInfo& r) {
        UISceneChat* view = self.Get();
        if (view && view->signalBus) view->signalBus->Fire(BusinessLogic::Ends::OnShowEndSignal(r.Config));
    }));
    subscriptions_.push_back(hub->OnSlapNodeRequest.Connect([self](const DT::SlapNodeRequestInfo& r) {
        if (UISceneChat* view = self.Get()) view->OnSlapNode(r);
    }));
}

void UISceneChat::UnSubscribe() { subscriptions_.clear(); }

void UISceneChat::RequestSay(const Engine::Dialogue::SubtitlesRequestInfo& request, Defined::SayEffect effect) {
    const Config::PlayerConfig* player = PlayerConfig();
    const Config::ContactConfig* speaker = ContactOf(request.actor, configs);
    // The test of player matters: with no player config and no speaker both pointers are null and
    // would compare equal, sending the line to the player's widget. With it, a missing player
    // config sends every line to say.
    const bool isPlayer = player && speaker == player;
    UISceneChatSay* widget = isPlayer ? playerSay.Get() : say.Get();
    if (!widget) return;
    SetActive(widget, true);
    const Engine::Ref<UISceneChatSay> line(widget);
    widget->Play(request, [line] { SetActive(line.Get(), false); }, effect);
}

void UISceneChat::OnMultipleChoiceWithNodeRequest(const DT::MultipleChoiceWithNodeRequest& request) {
    ShowChoices(request, {});
}

// Shows the choices and, when onChosen is given, calls it with the picked value before the
// request's own SelectOption. The order lets onChosen act before the dialogue moves on. An empty
// onChosen leaves the request as it came.
void UISceneChat::ShowChoices(const DT::MultipleChoiceWithNodeRequest& request, std::function<void(int)> onChosen) {
    UISceneChatMultipleChoice* list = multipleChoice.Get();
    if (!list) return;
    DT::MultipleChoiceWithNodeRequest shown = request;
    if (onChosen) {
        // The original callback is copied into the lambda, since the request is a reference that
        // need not live until the player picks.
        shown.SelectOption = [select = request.SelectOption, onChosen = std::move(onChosen)](int value) {
            onChosen(value);
            if (select) select(value);
        };
    }
    SetActive(list, true);
    const Engine::Ref<UISceneChatMultipleChoice> ref(list);
    list->Show(shown, [ref] { SetActive(ref.Get(), false); });
}

void UISceneChat::QueueUpdateProperty(const DT::UpdatePropertyRequestInfo& request) {
    if (UpdatePropertyCommandFactory)
        CommandQueue_.push_back(UpdatePropertyCommandFactory->Create(request.Contact, request.PropertyType, request.Num));
}

void UISceneChat::PublishPropertyTip(const DT::UpdatePropertyRequestInfo& request) {
    if (!SendNotification) return;
    TK::GameBase::ScopedParams tip(TK::GameBase::ParamsFactory::Create(request.Contact, request.PropertyType, request.Num));
    SendNotification->Publish(Defined::BrevantNotifyKeys::EvtOnContactPropertyChangedTip, tip.get());
}

// The two halves happen at different times: the tip is published during the line, while the change
// itself waits in the queue for the finish.
void UISceneChat::OnUpdateProperty(const DT::UpdatePropertyRequestInfo& request) {
    QueueUpdateProperty(request);
    PublishPropertyTip(request);
}

// The node's Continue is called at once without a launcher, and otherwise when the game dialog
// quits.
void UISceneChat::OnSlapNode(const DT::SlapNodeRequestInfo& request) {
    std::function<void()> go = request.Continue;
    if (!launcher) {
        if (go) go();
        return;
    }
    std::vector<std::any> arguments;
    arguments.emplace_back(request.ContactId);
    // Both branches of the conditional yield one type, so the receiver can use the same any_cast
    // whether or not there is a background layer. The contact id must stay first and the
    // background second.
    arguments.emplace_back(changeBackground.Get() ? changeBackground.Get()->CurrentBackground() : nullptr);
    auto& setting = launcher->Prepare(Defined::UiDialogType("UISlapGame"));
    setting.SetArguments(std::move(arguments));
    if (go) setting.AddQuitCallback(go);
    setting.Launch();
    if (!setting.Shown()) {
        // No quit callback would ever come: the story goes on without the game.
        TK::TKLog::LogWarning("[UISceneChat]the dialog UISlapGame was not shown; the dialogue goes on without it");
        if (go) go();
    }
}

void UISceneChat::OnDialoguePaused(DialogueRun&) {
    HideAll();
}

void UISceneChat::OnDialogueFinished(DialogueRun& run) {
    // The event is static and reports the runs of other trees too, and their end must not close
    // this view. The null test covers a showing that found no tree.
    if (!DialogueTree || &run.Tree() != DialogueTree.get()) return;
    OnDialogueFinishedInternal(run);
}

// Ends the dialogue from outside by tree name; a name other than the current tree's is ignored. A
// run still going is stopped as successful first.
void UISceneChat::OnDialogueFinishedMessage(std::string_view treeName) {
    if (!DialogueTree || DialogueTree->Name() != treeName) return;
    // The local copy keeps the run alive through this call, even if something called by Stop
    // resets run_.
    const std::shared_ptr<DialogueRun> run = run_;
    if (!run) return;
    if (run->IsRunning()) run->Stop(true);
    OnDialogueFinishedInternal(*run);
}

// The widgets are stopped before they are hidden, so no line goes on playing unseen, and the
// dialog itself is hidden last.
void UISceneChat::OnDialogueFinishedInternal(DialogueRun&) {
    if (auto* w = say.Get()) w->Stop();
    if (auto* w = playerSay.Get()) w->Stop();
    if (auto* w = think.Get()) w->Stop();
    if (auto* w = aside.Get()) w->Stop();
    if (auto* w = multipleChoice.Get()) w->Clear();
    HideAll();
    Hide();
}

void UISceneChat::RunQueue() {
    // Each command is taken off the queue before it executes, so a nested call cannot run it
    // again. Commands added during execution are picked up by the same loop.
    while (!CommandQueue_.empty()) {
        std::unique_ptr<BusinessLogic::DialogueCommand::DialogueCommand> command = std::move(CommandQueue_.front());
        CommandQueue_.pop_front();
        if (command) command->Execute();
    }
}

// The outcome is ignored here: what the nodes queued takes effect after an unsuccessful finish as
// well.
void UISceneChat::OnFinish(bool /*success*/) { RunQueue(); }

void UISceneChat::OnReview() {
    if (!launcher) return;
    std::vector<std::any> arguments;
    // The any holds a std::shared_ptr to the DialogueRun, so the review dialog shares ownership of
    // the run and has to cast to exactly that type.
    arguments.emplace_back(run_);
    launcher->Prepare(Defined::UiDialogType("UIReviewDialogueTree")).SetArguments(std::move(arguments)).Launch();
}

// ---- auto-play and skip ----

void UISceneChat::SetTimeScale(double scale) {
    if (Engine::Time* time = Engine::Time::TryCurrent()) time->SetTimeScale(scale);
}

void UISceneChat::PrepareSkip() {
    if (!skipEnabled) return;
    if (TK::UI::Toggle::ToggleBase* toggle = tglSkip.Get()) {
        // The listener of the previous showing is removed first, otherwise reopening the dialog
        // would make one tap call the handler several times.
        toggle->onValueChanged.RemoveListener(skipListener_);
        skipListener_ = toggle->onValueChanged.AddListener(this, &UISceneChat::OnSkipToggleChanged);
        // Sets the toggle to off without calling OnSkipToggleChanged; the flag and the routine are
        // reset by hand below.
        toggle->SetIsOnWithoutNotify(false);
    }
    skipIsOn = false;
    StopMode(true);
}

void UISceneChat::PrepareAutoPlay() {
    if (autoPlayEnabled) {
        if (TK::UI::Toggle::ToggleBase* toggle = tglAutoPlay.Get()) {
            toggle->onValueChanged.RemoveListener(autoPlayListener_);
            autoPlayListener_ = toggle->onValueChanged.AddListener(this, &UISceneChat::OnAutoPlayToggleChanged);
            toggle->SetIsOnWithoutNotify(false);
        }
        autoPlayIsOn = false;
        StopMode(false);
    }
    // These connections serve both modes, so this method has to be called even when only skip is
    // enabled. New connections replace the old ones on each showing.
    if ((autoPlayEnabled || skipEnabled) && signalBus) {
        const Engine::Ref<UISceneChat> self(this);
        willShowSignal_ = signalBus->Connect<Tovarek::Signal::OnUiDialogWillShowSignal>(
            [self](const Tovarek::Signal::OnUiDialogWillShowSignal& s) {
                if (UISceneChat* view = self.Get()) view->OnDialogWillShow(s.Dialog.Get());
            });
        didHideSignal_ = signalBus->Connect<Tovarek::Signal::OnUiDialogDidHideSignal>(
            [self](const Tovarek::Signal::OnUiDialogDidHideSignal&) {
                if (UISceneChat* view = self.Get()) view->OnDialogDidHide();
            });
    }
}

// The scale is reset whether or not a mode is enabled, so the rest of the game does not keep
// running at the speed of skip.
void UISceneChat::TeardownModes() {
    if (skipEnabled) {
        if (TK::UI::Toggle::ToggleBase* toggle = tglSkip.Get()) toggle->onValueChanged.RemoveListener(skipListener_);
    }
    if (autoPlayEnabled) {
        if (TK::UI::Toggle::ToggleBase* toggle = tglAutoPlay.Get()) toggle->onValueChanged.RemoveListener(autoPlayListener_);
    }
    willShowSignal_ = {};
    didHideSignal_ = {};
    SetTimeScale(1);
}

void UISceneChat::StopMode(bool skip) {
    Engine::RoutineHandle& handle = skip ? hdlSkip : hdlAutoPlay;
    handle.Stop();
    handle = {};
    if (!skip) autoPlayIsPaused = true;
    SetTimeScale(1);
}

// Stopping first means a mode never has two pulses running. The paused flag has to be cleared
// after StopMode, which sets it for auto-play; the other way round, the new pulse would never
// press continue.
void UISceneChat::StartMode(bool skip) {
    StopMode(skip);
    (skip ? skipIsPaused : autoPlayIsPaused) = false;
    (skip ? hdlSkip : hdlAutoPlay) = StartRoutine(Pulse(Engine::Ref<UISceneChat>(this), skip));
    if (skip) {
        // The fallbacks without settings are 10 for skip and 1 for auto-play, so auto-play then
        // runs at normal speed. OnDialogDidHide repeats these values and has to be kept in step.
        SetTimeScale(scheduleSettings ? scheduleSettings->SkipTimeScale : 10);
    } else {
        SetTimeScale(scheduleSettings ? scheduleSettings->AutoPlayTimeScale : 1);
    }
}

void UISceneChat::OnAutoPlayToggleChanged(bool isOn) {
    // The flag must be set before StartMode, because Pulse reads it before its first wait and ends
    // when it is false.
    autoPlayIsOn = isOn;
    StopMode(false);
    if (isOn) StartMode(false);
}

void UISceneChat::OnSkipToggleChanged(bool isOn) {
    skipIsOn = isOn;
    StopMode(true);
    if (isOn) StartMode(true);
}

// Presses continue after each one-second wait while its mode is on. A paused mode keeps looping
// without pressing, so resuming takes no more than clearing the flag. The Ref is passed by value
// and lives in the coroutine, and it is asked again after the wait because the view may be gone by
// then.
Engine::Routine UISceneChat::Pulse(Engine::Ref<UISceneChat> view, bool skip) {
    while (true) {
        UISceneChat* v = view.Get();
        if (!v || !(skip ? v->skipIsOn : v->autoPlayIsOn)) co_return;
        co_await Engine::Wait::Seconds(1);
        v = view.Get();
        if (!v) co_return;
        if (!(skip ? v->skipIsPaused : v->autoPlayIsPaused)) {
            if (UIDialogueContinueTrigger* trigger = v->triggerContinue.Get()) trigger->OnContinue();
        }
    }
}

// Auto-play pauses for every dialog, skip for every dialog but tips, so tips raised by the story
// do not hold it up. A null dialog fails the cast and counts as no tip, so it pauses skip.
void UISceneChat::OnDialogWillShow(const TK::GameBase::UiDialog* dialog) {
    if (autoPlayIsOn) {
        autoPlayIsPaused = true;
        SetTimeScale(1);
    }
    if (skipIsOn && !dynamic_cast<const MessageBox::TipUi::TipUiDialog*>(dialog)) {
        SetTimeScale(1);
        skipIsPaused = true;
    }
}

void UISceneChat::OnDialogDidHide() {
    if (autoPlayIsOn) {
        SetTimeScale(scheduleSettings ? scheduleSettings->AutoPlayTimeScale : 1);
        autoPlayIsPaused = false;
    }
    // Handled after auto-play so that skip's speed wins when both are on: without settings the
    // scale goes to 1 and then to 10.
    if (skipIsOn) {
        SetTimeScale(scheduleSettings ? scheduleSettings->SkipTimeScale : 10);
        skipIsPaused = false;
    }
}

}  // namespace Brevant::UI::SceneChat

namespace {
// The constant exists so that the lambda registers the methods during static initialisation.
const bool kInvokables = [] {
    using Brevant::UI::SceneChat::UISceneChat;
    Engine::RegisterInvokable<UISceneChat>("UnSubscribe", &UISceneChat::UnSubscribe);
    // The registered name leads to the overload-like method that takes a tree name, not to the
    // event handler called OnDialogueFinished, which takes a run.
    Engine::RegisterInvokable<UISceneChat>("OnDialogueFinished", &UISceneChat::OnDialogueFinishedMessage);
    return true;
}();
}  // namespace
