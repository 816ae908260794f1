/*
 * Subscribes to the request hub and the dialogue runtime, turns each request into a log line, then
 * calls, holds or delays its continuation as the script says. A handler works out the node id,
 * records, and only then responds, because a continuation can run the tree on and raise further
 * requests inside the same call. Choices take their own path, which also picks a value and offers
 * it to the hooks; notices stop after the log. Held and after-stop answers wait in two separate
 * lists, emptied by AnswerHeld and by the finish event. The second half is a dialog launcher whose
 * settings fill in launch records and share one queue.
 */
#include "logic/testing/ScriptedDialogueScreen.h"

#include <cstdio>

#include "definitions/configs/Clues.h"
#include "definitions/configs/ScheduleConfigs.h"
#include "platform/dialogue/DialogueTree.h"
#include "definitions/defined/EnumName.h"
#include "platform/reflection/Type.h"

namespace Brevant::BusinessLogic::Testing {

using namespace DialogueTrees;
using Engine::Dialogue::DialogueRun;
using Engine::Dialogue::DialogueTree;

// Supplies the first word of every log line, so tests compare against these spellings. A new kind
// needs its case here, or its lines start with "?".
const char* RequestKindName(RequestKind kind) {
    switch (kind) {
        case RequestKind::TextClue: return "TextClue";
        case RequestKind::ImageClue: return "ImageClue";
        case RequestKind::Choice: return "Choice";
        case RequestKind::QuizChoice: return "QuizChoice";
        case RequestKind::Aside: return "Aside";
        case RequestKind::ShowEnd: return "ShowEnd";
        case RequestKind::BlockByEnd: return "BlockByEnd";
        case RequestKind::SetScheduleState: return "SetScheduleState";
        case RequestKind::ChangeBackground: return "ChangeBackground";
        case RequestKind::BackgroundEffect: return "BackgroundEffect";
        case RequestKind::Think: return "Think";
        case RequestKind::PlayAudio: return "PlayAudio";
        case RequestKind::StopAudio: return "StopAudio";
        case RequestKind::Slap: return "Slap";
        case RequestKind::Say: return "Say";
        case RequestKind::UpdateProperty: return "UpdateProperty";
        case RequestKind::ExecuteCommand: return "ExecuteCommand";
        case RequestKind::AcquireItem: return "AcquireItem";
        case RequestKind::ShowImage: return "ShowImage";
        case RequestKind::Line: return "Line";
    }
    return "?";
}

namespace {

// A null actor or config is written as "-", so the log line keeps its shape and the request can
// still be recorded.
std::string ActorName(const Engine::Dialogue::DialogueActor* actor) { return actor ? actor->Name() : "-"; }
std::string ConfigId(const TK::GameBase::BaseConfig* config) { return config ? std::to_string(config->Id) : "-"; }
template <class E>
std::string EnumText(E value) {
    return Defined::EnumName(value);
}

// Writes the options in request order as value=text. With no actor and the options yes (0) and no
// (1) the result is "-: 0=yes 1=no", followed by " keepLast" when showLastStatement is set.
std::string ChoiceFields(const MultipleChoiceWithNodeRequest& r) {
    std::string text = ActorName(r.actor) + ":";
    for (const auto& [statement, value] : r.options) {
        text += ' ';
        text += std::to_string(value);
        text += '=';
        text += statement.text;
    }
    if (r.showLastStatement) text += " keepLast";
    return text;
}

}  // namespace

// The handlers capture this, so the object must stay where it is while connected; copying is
// deleted in the class.
ScriptedDialogueScreen::ScriptedDialogueScreen(DialogueRequestHub& hub, Mode mode) : hub_(hub), mode_(mode) {
    connections_.push_back(DialogueTree::OnDialogueStarted.Connect([this](DialogueRun& run) {
        // Held weakly: the screen does not keep a run alive, and CurrentNodeId gives -1 once it is
        // gone.
        run_ = run.weak_from_this();
    }));
    connections_.push_back(DialogueTree::OnDialogueFinished.Connect([this](DialogueRun&) {
        // The list is moved out before the loop, since an answer may start another tree whose own
        // late answers are added to afterStop_. Those then wait for the next finish instead of
        // changing the vector being walked.
        auto late = std::move(afterStop_);
        afterStop_.clear();
        for (auto& answer : late) answer();
    }));
    connections_.push_back(hub.OnSayRequest.Connect([this](const SayRequestInfo& r) {
        // Stored before the answer is given. Continue may raise the next say within this call, and
        // storing afterwards would overwrite that newer request with the older one.
        lastSay = r;
        // The node named by the request wins; the running node is only the fallback. Script
        // entries are matched against this same id.
        const int id = r.Node ? r.Node->Id() : CurrentNodeId();
        Record(RequestKind::Say, id,
               ActorName(r.actor) + ": " + r.statement.text +
                   (r.Effect != Defined::SayEffect::Nothing ? " effect=" + EnumText(r.Effect) : std::string()));
        Respond(RequestKind::Say, id, r.Continue);
    }));
    connections_.push_back(hub.OnAsideRequest.Connect([this](const AsideRequestInfo& r) {
        // This request is matched by the running node alone. The id is read before responding, as
        // the answer may already move the run to another node.
        const int id = CurrentNodeId();
        Record(RequestKind::Aside, id, r.statement.text);
        Respond(RequestKind::Aside, id, r.Continue);
    }));
    connections_.push_back(hub.OnThinkRequest.Connect([this](const ThinkRequestInfo& r) {
        const int id = CurrentNodeId();
        Record(RequestKind::Think, id, ActorName(r.actor) + ": " + r.statement.text);
        Respond(RequestKind::Think, id, r.Continue);
    }));
    connections_.push_back(hub.OnActionTextClueRequest.Connect([this](const ActionTextClueRequest& r) {
        const int id = r.Node ? r.Node->Id() : CurrentNodeId();
        Record(RequestKind::TextClue, id,
               r.TextClue ? r.TextClue->Text + " clue=" + std::to_string(r.TextClue->Id) : std::string("-"));
        Respond(RequestKind::TextClue, id, r.Continue);
    }));
    connections_.push_back(hub.OnActionImageClueRequest.Connect([this](const ActionImageClueRequest& r) {
        const int id = r.Node ? r.Node->Id() : CurrentNodeId();
        Record(RequestKind::ImageClue, id,
               r.ImageClue ? r.ImageClue->ImageRef + " clue=" + std::to_string(r.ImageClue->Id) : std::string("-"));
        Respond(RequestKind::ImageClue, id, r.Continue);
    }));
    connections_.push_back(hub.OnShowImageRequest.Connect([this](const ShowImageRequest& r) {
        const int id = r.Node ? r.Node->Id() : CurrentNodeId();
        Record(RequestKind::ShowImage, id, r.ImageRef);
        Respond(RequestKind::ShowImage, id, r.Continue);
    }));
    connections_.push_back(hub.OnChangeBackgroundRequest.Connect([this](const ChangeBackgroundRequestInfo& r) {
        const int id = CurrentNodeId();
        Record(RequestKind::ChangeBackground, id, r.BackgroundRef + " " + EnumText(r.Effect));
        // The request is copied into the lambda because the answer may be held beyond this
        // handler, when the reference r is no longer valid.
        Respond(RequestKind::ChangeBackground, id, [r] { r.Finish(); });
    }));
    connections_.push_back(
        hub.OnPlayBackgroundEffectRequest.Connect([this](const PlayBackgroundEffectRequestInfo& r) {
            const int id = CurrentNodeId();
            Record(RequestKind::BackgroundEffect, id, EnumText(r.Effect));
            Respond(RequestKind::BackgroundEffect, id, r.Callback);
        }));
    connections_.push_back(hub.OnSlapNodeRequest.Connect([this](const SlapNodeRequestInfo& r) {
        const int id = r.Node ? r.Node->Id() : CurrentNodeId();
        Record(RequestKind::Slap, id, EnumText(r.ContactId));
        Respond(RequestKind::Slap, id, r.Continue);
    }));
    connections_.push_back(hub.OnMultipleChoiceWithNodeRequest.Connect([this](const MultipleChoiceWithNodeRequest& r) {
        // No separate Record here: RespondChoice writes the log line itself.
        RespondChoice(RequestKind::Choice, r.Node ? r.Node->Id() : CurrentNodeId(), r);
    }));
    connections_.push_back(
        hub.OnQuizMultipleChoiceWithNodeRequest.Connect([this](const QuizMultipleChoiceWithNodeRequest& r) {
            // A quiz goes through the same path as a plain choice, so lastChoice, answerChoice and
            // onChosen see it too. Only the kind differs, in the log and in the script lookup.
            RespondChoice(RequestKind::QuizChoice, r.Node ? r.Node->Id() : CurrentNodeId(), r);
        }));
    connections_.push_back(
        DialogueTree::OnSubtitlesRequest.Connect([this](const Engine::Dialogue::SubtitlesRequestInfo& r) {
            const int id = CurrentNodeId();
            Record(RequestKind::Line, id, ActorName(r.actor) + ": " + r.statement.text);
            Respond(RequestKind::Line, id, r.Continue);
        }));

    // Notices: recorded only.
    Notice<ShowEndRequestInfo>(hub.OnShowEndRequest, RequestKind::ShowEnd,
                               [](const ShowEndRequestInfo& r) { return ConfigId(r.Config); });
    Notice<BlockByEndRequestInfo>(hub.OnBlockByEndRequest, RequestKind::BlockByEnd,
                                  [](const BlockByEndRequestInfo& r) { return ConfigId(r.Config); });
    Notice<SetCurrentScheduleStateRequestInfo>(
        hub.OnSetCurrentScheduleStateRequest, RequestKind::SetScheduleState,
        [](const SetCurrentScheduleStateRequestInfo& r) { return EnumText(r.State); });
    Notice<PlayAudioRequestInfo>(hub.OnPlayAudioRequest, RequestKind::PlayAudio, [](const PlayAudioRequestInfo& r) {
        return EnumText(r.AudioInfo.Mode) + " " + r.AudioInfo.Clip;
    });
    Notice<StopAudioRequestInfo>(hub.OnStopAudioRequest, RequestKind::StopAudio,
                                 [](const StopAudioRequestInfo& r) { return EnumText(r.AudioMode); });
    Notice<UpdatePropertyRequestInfo>(hub.OnUpdateProperty, RequestKind::UpdateProperty,
                                      [](const UpdatePropertyRequestInfo& r) {
                                          return ConfigId(r.Contact) + " " + EnumText(r.PropertyType) + " " +
                                                 std::to_string(r.Num);
                                      });
    Notice<ExecuteCommandRequestInfo>(hub.OnExecuteCommand, RequestKind::ExecuteCommand,
                                      [](const ExecuteCommandRequestInfo& r) {
                                          return std::to_string(r.Commands ? r.Commands->size() : 0) + " commands";
                                      });
    Notice<AcquireItemRequestInfo>(hub.OnAcquireItem, RequestKind::AcquireItem, [](const AcquireItemRequestInfo& r) {
        return ConfigId(r.ItemConfig) + " x" + std::to_string(r.Num);
    });
}

// Answers still in held_ or afterStop_ are dropped without being called.
ScriptedDialogueScreen::~ScriptedDialogueScreen() = default;

// Connects a handler that logs and never consults the script, so a Script entry for one of these
// kinds has no effect. The kind and the formatter are captured by value because they are used long
// after this call returns.
template <class R>
void ScriptedDialogueScreen::Notice(DialogueRequestHub::RequestEvent<R>& event, RequestKind kind,
                                    std::function<std::string(const R&)> fields) {
    connections_.push_back(event.Connect([this, kind, fields](const R& r) {
        Record(kind, r.Node ? r.Node->Id() : CurrentNodeId(), fields(r));
    }));
}

// Gives -1 when no run is alive or the innermost run has no current node. In a script key -1 also
// means any node, so such a request can only match an any-node entry.
int ScriptedDialogueScreen::CurrentNodeId() const {
    auto run = run_.lock();
    if (!run) return -1;
    // The innermost run plays the request.
    const DialogueRun* inner = run.get();
    while (inner->SubRun()) inner = inner->SubRun();
    return inner->CurrentNode() ? inner->CurrentNode()->Id() : -1;
}

// The order of precedence is the entry for this exact node, then the entry for any node, then the
// mode's default. With Choice scripted at 3 and at -1, node 3 gets the first and node 4 the
// second.
Answer ScriptedDialogueScreen::Find(RequestKind kind, int nodeId) const {
    if (auto it = script_.find({kind, nodeId}); it != script_.end()) return it->second;
    if (auto it = script_.find({kind, -1}); it != script_.end()) return it->second;
    // Reached only without a script entry, so a script can still answer other kinds in Robot mode.
    // A quiz choice is not in the list and is held.
    if (mode_ == Mode::Robot) {
        const bool robotAnswers = kind == RequestKind::Say || kind == RequestKind::Aside ||
                                  kind == RequestKind::Think || kind == RequestKind::Choice ||
                                  kind == RequestKind::Line;
        if (!robotAnswers) return Answer::None();
    }
    return Answer::Continue();
}

void ScriptedDialogueScreen::Record(RequestKind kind, int nodeId, const std::string& fields) {
    log.push_back(std::string(RequestKindName(kind)) + " #" + std::to_string(nodeId) + " " + fields);
}

// Decides when the continuation runs, and how often. It may run before this method returns, so
// callers do nothing after it.
void ScriptedDialogueScreen::Respond(RequestKind kind, int nodeId, std::function<void()> done) {
    // Without a continuation nothing waits for an answer; the request has been logged, and
    // HeldCount does not grow.
    if (!done) return;
    const Answer answer = Find(kind, nodeId);
    switch (answer.kind) {
        case Answer::Kind::None:
            held_.push_back(std::move(done));
            return;
        case Answer::Kind::AfterStop:
            afterStop_.push_back(std::move(done));
            return;
        case Answer::Kind::Twice:
            done();
            done();
            return;
        // Continue ends here, and so do the two select kinds, whose value means nothing outside a
        // choice.
        default:
            done();
            return;
    }
}

// Settles the value first and the timing second. The value starts as the first option's, may be
// replaced by the script, and then by answerChoice. With options A=0 and B=1, SelectText("B")
// gives 1, while an unknown text leaves 0.
void ScriptedDialogueScreen::RespondChoice(RequestKind kind, int nodeId, const MultipleChoiceWithNodeRequest& r) {
    lastChoice = r;
    Record(kind, nodeId, ChoiceFields(r));
    const Answer answer = Find(kind, nodeId);
    // The value is the number paired with the option, not its position. With no options it is 0,
    // and select is still called.
    int value = r.options.empty() ? 0 : r.options.front().second;
    // Passed on as scripted, without checking that an option has this value, so a test can send
    // one that was not offered.
    if (answer.kind == Answer::Kind::SelectValue) value = answer.value;
    if (answer.kind == Answer::Kind::SelectText) {
        for (const auto& [statement, index] : r.options)
            if (statement.text == answer.text) value = index;
    }
    // The hook is asked even when the answer will be held, and its result replaces only the value:
    // a scripted None or AfterStop still decides when it is given.
    if (answerChoice) {
        if (std::optional<int> given = answerChoice(r, nodeId)) value = *given;
    }
    auto select = r.SelectOption;
    // Everything is captured by copy, since this may run after the request is gone. onChosen comes
    // before select because select can play on to the next choice, which would otherwise be
    // reported first.
    auto give = [this, select, value, r, nodeId] {
        if (onChosen) onChosen(r, nodeId, value);
        select(value);
    };
    switch (answer.kind) {
        case Answer::Kind::None:
            held_.push_back(give);
            return;
        case Answer::Kind::AfterStop:
            afterStop_.push_back(give);
            return;
        case Answer::Kind::Twice:
            give();
            // The repeat goes straight to select, so onChosen reports the choice once although the
            // tree receives it twice.
            select(value);
            return;
        default:
            give();
            return;
    }
}

void ScriptedDialogueScreen::AnswerHeld() {
    // Emptied before the loop, so a request that an answer raises and the script holds again stays
    // in held_ for the next call.
    auto held = std::move(held_);
    held_.clear();
    for (auto& answer : held) answer();
}

// ---- the fake launcher -------------------------------------------------------------------------

class FakeDialogLauncher::Setting final : public Defined::Interfaces::IUIMessageBoxLaunchSetting {
public:
    // Collects one launch record through the chained setters. Nothing appears in the owner's
    // launches until Launch runs, directly or through the queue.
    Setting(FakeDialogLauncher& owner, std::string name) : owner_(owner) { launch_.name = std::move(name); }

    IUIDialogLaunchSetting& SetArguments(std::vector<std::any> arguments) override {
        launch_.argument = Defined::Interfaces::LaunchArgument(arguments);
        return *this;
    }
    IUIDialogLaunchSetting& AddQuitCallback(std::function<void()> callback) override {
        launch_.quitCallbacks.push_back(std::move(callback));
        return *this;
    }
    IUIDialogLaunchSetting& SetShowOption(std::int32_t option) override {
        launch_.showOption = option;
        return *this;
    }
    IUIDialogLaunchSetting& SetDisplayLevel(Defined::UiDialogDisplayLevel level) override {
        launch_.displayLevel = level;
        return *this;
    }
    IUIDialogLaunchSetting& Enqueue() override {
        owner_.EnqueueLaunch(*this);
        return *this;
    }
    // missingTemplate is read now, not when the setting was prepared. The record is added as a
    // copy even when not shown, so later setter calls leave it unchanged and a second Launch adds
    // another entry.
    IUIDialogLaunchSetting& Launch() override {
        launch_.shown = !owner_.missingTemplate;
        shown_ = launch_.shown;
        owner_.launches.push_back(launch_);
        return *this;
    }
    // Tells whether the latest Launch showed the dialog. It is false while the setting waits in
    // the queue, and hiding does not reset it.
    bool Shown() const override { return shown_; }
    IUIMessageBoxLaunchSetting& SetConfirmCallback(std::function<void()> callback) override {
        launch_.confirm = std::move(callback);
        return *this;
    }
    // This callback and the button and title texts below are accepted for chaining but not
    // recorded.
    IUIMessageBoxLaunchSetting& SetCancelCallback(std::function<void()>) override { return *this; }
    IUIMessageBoxLaunchSetting& SetCancelButtonText(std::string) override { return *this; }
    IUIMessageBoxLaunchSetting& HideCancelButton() override { return *this; }
    IUIMessageBoxLaunchSetting& SetTitle(std::string) override { return *this; }
    IUIMessageBoxLaunchSetting& SetContent(std::string text) override {
        launch_.content = std::move(text);
        return *this;
    }
    IUIMessageBoxLaunchSetting& SetConfirmButtonText(std::string) override { return *this; }

private:
    FakeDialogLauncher& owner_;
    Launched launch_;
    bool shown_ = false;
};

FakeDialogLauncher::FakeDialogLauncher() = default;
FakeDialogLauncher::~FakeDialogLauncher() = default;

void FakeDialogLauncher::Launch(const Defined::UiDialogType& dialogType) { Prepare(dialogType).Launch(); }

Defined::Interfaces::IUIDialogLaunchSetting& FakeDialogLauncher::Prepare(const Defined::UiDialogType& dialogType) {
    // Settings are owned by pointer and kept as long as the launcher, so the returned reference
    // and the pointers in queue_ stay valid while the vector grows.
    settings_.push_back(std::make_unique<Setting>(*this, dialogType.Name()));
    return *settings_.back();
}

Defined::Interfaces::IUIMessageBoxLaunchSetting& FakeDialogLauncher::PrepareMessageBox(
    const Defined::UiDialogType& dialogType) {
    settings_.push_back(std::make_unique<Setting>(*this, dialogType.Name()));
    return *settings_.back();
}

// The showing setting stays at the front until it is hidden. Enqueue A, then B: A makes the size 1
// and launches, B makes it 2 and waits, and hiding A launches B.
void FakeDialogLauncher::EnqueueLaunch(Setting& setting) {
    queue_.push_back(&setting);
    if (queue_.size() > 1) return;
    setting.Launch();
    queuedShowing_ = launches.size() - 1;
}

// Marks the matching launches first and advances the queue after the loop. Launching the next one
// inside the loop would append to launches, and a dialog of the same name would be hidden at once.
void FakeDialogLauncher::Hide(const Defined::UiDialogType& dialogType) {
    bool queuedHidden = false;
    for (std::size_t i = 0; i < launches.size(); ++i) {
        Launched& launch = launches[i];
        if (launch.name != dialogType.Name() || !launch.shown || launch.hidden) continue;
        // Set before the callbacks run, so a callback that hides the same name again skips this
        // entry.
        launch.hidden = true;
        if (i == queuedShowing_) queuedHidden = true;
        // Runs over a copy because a callback may launch another dialog, which can reallocate
        // launches and invalidate the reference.
        for (auto& callback : std::vector<std::function<void()>>(launch.quitCallbacks)) callback();
    }
    // Hiding a dialog launched outside the queue leaves the queue as it is.
    if (!queuedHidden || queue_.empty()) return;
    queue_.pop_front();
    queuedShowing_ = static_cast<std::size_t>(-1);
    if (queue_.empty()) return;
    queue_.front()->Launch();
    queuedShowing_ = launches.size() - 1;
}

std::string FakeDialogLauncher::Describe(const Launched& launch) const {
    std::string argument = "-";
    // The pointer form of any_cast yields null on another type instead of throwing. An argument
    // that is not exactly a const BaseConfig pointer therefore prints "-", and a null config
    // prints "null".
    if (const auto* config = std::any_cast<const TK::GameBase::BaseConfig*>(&launch.argument))
        argument = *config ? std::to_string((*config)->Id) : "null";
    char option[16];
    std::snprintf(option, sizeof option, "0x%x", static_cast<unsigned>(launch.showOption));
    return launch.name + " arg=" + argument + " option=" + option + " level=" + Defined::EnumName(launch.displayLevel);
}

}  // namespace Brevant::BusinessLogic::Testing
