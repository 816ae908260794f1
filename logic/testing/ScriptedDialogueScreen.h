#pragma once

// Stands in for the screen playing a tree (the scene-dialogue view, the chat session view,
// the robots): subscribed to the hub and to the runtime's own requests while alive, it writes
// down every request in order with its fields and answers the waiting ones from a script.
//
//   ScriptedDialogueScreen screen(hub);
//   screen.Script(RequestKind::Choice, 3, Answer::SelectText("好啊"));
//   screen.Script(RequestKind::ChangeBackground, 7, Answer::AfterStop());
//   auto run = DialogueRun::Start(tree, options);
//   EXPECT_EQ(screen.log, (std::vector<std::string>{"Say #1 林雨: 在吗？", ...}));
//
// Every subscriber receives every request: keep one tree-playing screen at a time.
// Requests are answered inside the raise unless the script holds them (NoAnswer, AfterStop).

#include <any>
#include <deque>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "definitions/dialogs/IUIDialogLauncher.h"
#include "logic/dialoguetrees/DialogueRequestHub.h"
#include "platform/core/Event.h"
#include "platform/dialogue/DialogueRun.h"

namespace Brevant::BusinessLogic::Testing {

using DialogueTrees::DialogueRequestHub;

enum class RequestKind {
    TextClue,
    ImageClue,
    Choice,
    QuizChoice,
    Aside,
    ShowEnd,
    BlockByEnd,
    SetScheduleState,
    ChangeBackground,
    BackgroundEffect,
    Think,
    PlayAudio,
    StopAudio,
    Slap,
    Say,
    UpdateProperty,
    ExecuteCommand,
    AcquireItem,
    ShowImage,
    Line,  // the runtime's own subtitles request (a choice said back)
};
const char* RequestKindName(RequestKind kind);

struct Answer {
    enum class Kind { Continue, SelectValue, SelectText, None, Twice, AfterStop };
    Kind kind = Kind::Continue;
    int value = 0;
    std::string text;

    static Answer Continue() { return {}; }
    static Answer Select(int value) { return {Kind::SelectValue, value, {}}; }
    static Answer SelectText(std::string text) { return {Kind::SelectText, 0, std::move(text)}; }
    static Answer None() { return {Kind::None, 0, {}}; }
    static Answer Twice() { return {Kind::Twice, 0, {}}; }
    // Held, and given once the tree has stopped (a late screen timer).
    static Answer AfterStop() { return {Kind::AfterStop, 0, {}}; }
};

class ScriptedDialogueScreen {
public:
    enum class Mode {
        Answer,  // every waiting request, the script first, else continue / the first option
        Robot,   // say, aside, think and choice only (the first option); the rest wait
    };

    explicit ScriptedDialogueScreen(DialogueRequestHub& hub, Mode mode = Mode::Answer);
    ~ScriptedDialogueScreen();
    ScriptedDialogueScreen(const ScriptedDialogueScreen&) = delete;
    ScriptedDialogueScreen& operator=(const ScriptedDialogueScreen&) = delete;

    // The answer to the request of that kind raised at that node (-1: at any node).
    void Script(RequestKind kind, int nodeId, Answer answer) { script_[{kind, nodeId}] = std::move(answer); }
    // Answers every held request, in the order held.
    void AnswerHeld();
    std::size_t HeldCount() const { return held_.size(); }

    // The record screen's hooks: the answer to a choice (none: the script's), and each choice given.
    std::function<std::optional<int>(const DialogueTrees::MultipleChoiceWithNodeRequest&, int nodeId)> answerChoice;
    std::function<void(const DialogueTrees::MultipleChoiceWithNodeRequest&, int nodeId, int value)> onChosen;

    // One line per request, in order: "<Kind> #<node id> <fields>".
    std::vector<std::string> log;
    std::optional<DialogueTrees::MultipleChoiceWithNodeRequest> lastChoice;
    std::optional<DialogueTrees::SayRequestInfo> lastSay;

private:
    using Key = std::pair<RequestKind, int>;
    int CurrentNodeId() const;
    Answer Find(RequestKind kind, int nodeId) const;
    void Record(RequestKind kind, int nodeId, const std::string& fields);
    void Respond(RequestKind kind, int nodeId, std::function<void()> done);
    void RespondChoice(RequestKind kind, int nodeId, const DialogueTrees::MultipleChoiceWithNodeRequest& request);
    template <class R>
    void Notice(DialogueRequestHub::RequestEvent<R>& event, RequestKind kind,
                std::function<std::string(const R&)> fields);

    DialogueRequestHub& hub_;
    Mode mode_;
    std::map<Key, Answer> script_;
    std::vector<std::function<void()>> held_;
    std::vector<std::function<void()>> afterStop_;
    std::weak_ptr<Engine::Dialogue::DialogueRun> run_;
    std::vector<Engine::EventConnection> connections_;
};

// The phone shell's dialog launcher: records each launch, shows nothing, runs the quit
// callbacks of a dialog when the test hides it. With missingTemplate a launch shows nothing
// and reports so (Shown() false), as the launcher does for a name without template.
class FakeDialogLauncher : public Defined::Interfaces::IUIDialogLauncher {
    ENGINE_TYPE(FakeDialogLauncher, Defined::Interfaces::IUIDialogLauncher)
public:
    struct Launched {
        std::string name;
        std::any argument;
        std::int32_t showOption = Defined::Interfaces::kDefaultLaunchShowOption;
        Defined::UiDialogDisplayLevel displayLevel = Defined::UiDialogDisplayLevel::Desktop;
        std::vector<std::function<void()>> quitCallbacks;
        // A message box's content and confirm button.
        std::string content;
        std::function<void()> confirm;
        bool shown = false;
        bool hidden = false;
    };

    FakeDialogLauncher();
    ~FakeDialogLauncher() override;

    bool missingTemplate = false;
    std::vector<Launched> launches;

    void Launch(const Defined::UiDialogType& dialogType) override;
    Defined::Interfaces::IUIDialogLaunchSetting& Prepare(const Defined::UiDialogType& dialogType) override;
    Defined::Interfaces::IUIMessageBoxLaunchSetting& PrepareMessageBox(const Defined::UiDialogType& dialogType) override;
    // Hides every shown dialog of the name: its quit callbacks run.
    void Hide(const Defined::UiDialogType& dialogType) override;
    // "UIContactIntro arg=102001001 option=0x1000 level=AboveSceneChat".
    std::string Describe(const Launched& launch) const;

private:
    class Setting;
    // The launch queue: the first queued setting is shown at once when no queued dialog is
    // showing; when the shown one hides, the next is shown.
    void EnqueueLaunch(Setting& setting);
    std::vector<std::unique_ptr<Setting>> settings_;
    std::deque<Setting*> queue_;
    std::size_t queuedShowing_ = static_cast<std::size_t>(-1);  // its index in launches
};

}  // namespace Brevant::BusinessLogic::Testing
