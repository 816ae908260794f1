#pragma once

// The visual-novel view in which a scene dialogue plays: a dialog launched by name with one
// argument, the tree (a DialogueTree, a DialogueTreeRef or a tree's name; the quiz chat takes
// its quiz record). While enabled it answers every request of the tree: lines, thoughts and
// asides through the line widgets, choices, backgrounds and their effects, sound, the slap game
// and the ending signal; the story's side effects (properties, items, command lists, schedule
// state, end blocking) are queued as dialogue commands and run, or not, when the tree has
// finished, as the dialog class decides (OnFinish).
//
// Show: the queue is emptied, skip then auto-play are prepared (both off, time scale 1), the tree
// starts. Finish: the widgets stop and the view hides (time scale back to 1 at once), then
// OnFinish; the did-hide step publishes EvtOnSceneChatHidden and logs "[UISceneChat]场景对话结束"
// once per show. A view that starts to hide while its tree still runs (a close button, the
// dialog manager) stops the tree with failure first, so OnFinish(false) applies the class's rule
// and nothing waits for good. A show without a playable tree logs one error naming what it got
// and hides at once: nothing is played, queued or recorded.
//
// Auto-play and skip: each a toggle that, while on, taps the continue trigger once a second of
// game time and sets the engine's time scale (ScheduleSettings: AutoPlayTimeScale,
// SkipTimeScale). A dialog about to show pauses auto-play (any dialog) or skip (any but a tip):
// scale 1, no pulses; any dialog hidden resumes the mode that is on. Turning a mode off, a new
// show and the view's hide set scale 1. The two toggles are independent.
//
// Only one tree-playing screen may be enabled at a time: the requests are global.

#include <any>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "definitions/configs/SettingsAssets.h"
#include "definitions/dialogs/IUIDialogLauncher.h"
#include "framework/dialogs/UiDialog.h"
#include "framework/notifications/NotificationCenter.h"
#include "framework/widgets/ToggleBase.h"
#include "logic/dialoguecommand/DialogueCommand.h"
#include "logic/dialoguetrees/DialogueRequestHub.h"
#include "logic/keyvalue/ValueContracts.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/di/Container.h"
#include "platform/di/SignalConnection.h"
#include "platform/dialogue/DialogueRun.h"
#include "platform/dialogue/DialogueTreeLibrary.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/ui/widgets/Button.h"
#include "ui/scenechat/UIChangeBackground.h"
#include "ui/scenechat/UIDialogueContinueTrigger.h"
#include "ui/scenechat/UISceneChatLines.h"

namespace Brevant::Config {
class PlayerConfig;
}
namespace Brevant::BusinessLogic::VornChat::Chat {
class ChatEnvironment;
}

namespace Brevant::UI::SceneChat {

class UISceneChat : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UISceneChat, TK::GameBase::UiDialog)
public:
    using CommandQueue = BusinessLogic::DialogueCommand::CommandQueue;

    static void DescribeType(Engine::TypeBuilder<UISceneChat>& t);
    static void InjectFields(Engine::FieldInjection<UISceneChat>& f);
    // The injecting container: the tree's nodes are injected from it.
    void Construct(Engine::Container& container) { container_ = &container; }

    // ---- authored ----
    Engine::Ref<UISceneChatSay> say;
    Engine::Ref<UISceneChatThink> think;
    Engine::Ref<UISceneChatSay> playerSay;
    Engine::Ref<UISceneChatMultipleChoice> multipleChoice;
    Engine::Ref<UISceneChatAside> aside;
    Engine::Ref<UIChangeBackground> changeBackground;
    Engine::Ref<UISceneChatPlayAudio> playAudio;
    Engine::Ref<UIDialogueContinueTrigger> triggerContinue;
    Engine::Ref<Engine::Button> btnReview;
    bool autoPlayEnabled = true;
    Engine::Ref<TK::UI::Toggle::ToggleBase> tglAutoPlay;
    bool skipEnabled = true;
    Engine::Ref<TK::UI::Toggle::ToggleBase> tglSkip;

    // Raised whenever the view is disabled.
    Engine::Event<> OnHidden;

    // ---- injected ----
    BusinessLogic::DialogueTrees::DialogueRequestHub* hub = nullptr;
    BusinessLogic::VornChat::Chat::ChatEnvironment* chatEnvironment = nullptr;
    BusinessLogic::Storage::ISetValue<Defined::TipUiTheme>* tipUiThemeSetter = nullptr;
    TK::Notification::ISendNotification* SendNotification = nullptr;
    Config::ScheduleSettings* scheduleSettings = nullptr;
    BusinessLogic::DialogueCommand::UpdatePropertyCommand::Factory* UpdatePropertyCommandFactory = nullptr;
    BusinessLogic::DialogueCommand::ExecuteCommandCommand::Factory* executeCommandCommandFactory = nullptr;
    BusinessLogic::DialogueCommand::AcquireItemCommand::Factory* acquireItemCommandFactory = nullptr;
    BusinessLogic::DialogueCommand::SetScheduleStateCommand::Factory* setScheduleStateCommandFactory = nullptr;
    BusinessLogic::DialogueCommand::BlockByEndCommand::Factory* blockByEndCommandFactory = nullptr;
    Defined::Interfaces::IUIDialogLauncher* launcher = nullptr;
    Engine::Dialogue::DialogueTreeLibrary* trees = nullptr;
    TK::Interface::IConfigGetter* configs = nullptr;

    // ---- state ----
    std::shared_ptr<Engine::Dialogue::DialogueTree> DialogueTree;
    CommandQueue CommandQueue_;
    const Config::PlayerConfig* PlayerConfig() const;
    Engine::Dialogue::DialogueRun* Run() const { return run_.get(); }
    bool AutoPlayIsOn() const { return autoPlayIsOn; }
    bool AutoPlayIsPaused() const { return autoPlayIsPaused; }
    bool SkipIsOn() const { return skipIsOn; }
    bool SkipIsPaused() const { return skipIsPaused; }
    // How the last play ended: -1 while none has, 0 stopped before its end, 1 at its end.
    int LastFinish() const { return lastFinish_; }

    // ---- the showing steps ----
    void OnWillShow(const std::any& param) override;
    void OnWillHide() override;
    void OnDidHide() override;

    // Bound to the review button: the review list of the tree being played.
    void OnReview();
    // The robots' messages: detach every request handler; finish the view's own tree.
    void UnSubscribe();
    void OnDialogueFinished(Engine::Dialogue::DialogueRun& run);
    // The message "OnDialogueFinished" by name (the skipper's, after walking the tree itself):
    // for the view's own tree only, the tree ends at its end, so the class's finish rule runs
    // as after a played ending, and the view closes.
    void OnDialogueFinishedMessage(std::string_view treeName);

    void OnAutoPlayToggleChanged(bool isOn);
    void OnSkipToggleChanged(bool isOn);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // ---- what the variants change ----
    virtual void OnFinish(bool success);
    virtual void OnMultipleChoiceWithNodeRequest(const BusinessLogic::DialogueTrees::MultipleChoiceWithNodeRequest& request);
    virtual void OnUpdateProperty(const BusinessLogic::DialogueTrees::UpdatePropertyRequestInfo& request);
    virtual void OnDialogueFinishedInternal(Engine::Dialogue::DialogueRun& run);
    virtual void OnCreated() {}
    virtual void Subscribe();
    virtual void HideAll();
    virtual void OnDialoguePaused(Engine::Dialogue::DialogueRun& run);
    virtual void OnSlapNode(const BusinessLogic::DialogueTrees::SlapNodeRequestInfo& request);
    // The tree to play from the launch argument (variants with another argument override it).
    virtual std::shared_ptr<Engine::Dialogue::DialogueTree> TreeFromArgument(const std::any& param);
    // DialogueTree is set; the tree starts right after.
    virtual void OnTreeReady() {}

    // Shows the choices; `onChosen` is told the value selected.
    void ShowChoices(const BusinessLogic::DialogueTrees::MultipleChoiceWithNodeRequest& request,
                     std::function<void(int)> onChosen);
    void QueueUpdateProperty(const BusinessLogic::DialogueTrees::UpdatePropertyRequestInfo& request);
    void PublishPropertyTip(const BusinessLogic::DialogueTrees::UpdatePropertyRequestInfo& request);
    void RunQueue();
    // Stops the tree with failure: its finish hides the view and calls OnFinish(false).
    void StopTree();
    void RequestSay(const Engine::Dialogue::SubtitlesRequestInfo& request, Defined::SayEffect effect);

    std::vector<Engine::EventConnection> subscriptions_;

private:
    void Unsubscribed();
    void PrepareSkip();
    void PrepareAutoPlay();
    void TeardownModes();
    void StartMode(bool skip);
    void StopMode(bool skip);
    void OnDialogWillShow(const TK::GameBase::UiDialog* dialog);
    void OnDialogDidHide();
    static Engine::Routine Pulse(Engine::Ref<UISceneChat> view, bool skip);
    void SetTimeScale(double scale);

    Engine::Container* container_ = nullptr;
    std::shared_ptr<Engine::Dialogue::DialogueRun> run_;
    bool finishedLogged_ = true;
    int lastFinish_ = -1;

    bool autoPlayIsOn = false;
    bool autoPlayIsPaused = false;
    Engine::RoutineHandle hdlAutoPlay;
    bool skipIsOn = false;
    bool skipIsPaused = false;
    Engine::RoutineHandle hdlSkip;
    Engine::EventHandlerId autoPlayListener_{};
    Engine::EventHandlerId skipListener_{};
    Engine::SignalConnection willShowSignal_;
    Engine::SignalConnection didHideSignal_;
    Engine::EventHandlerId reviewListener_{};
};

}  // namespace Brevant::UI::SceneChat
