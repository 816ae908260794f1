#pragma once

// The game's choice nodes. Out-connection i belongs to choice i; the screen answers with the
// chosen choice's index (the value stored in `options`). None stores the choice: the screen
// that answers records it (FinishedDialogueTreeRecord for scene dialogues, the chat item for
// chats) and answers replays from the record.
//
// - MultipleChoiceWithNode: an ordinary choice, raised as MultipleChoiceWithNodeRequest.
// - QuizMultipleChoiceWithNode: the same, raised on the quiz event only the quiz answers.
// - MultipleChoiceForceAll: a menu worked through: an option is offered until taken once in
//   this play, then the node leaves by its exit, connection = number of choices. The marks
//   are per play (DialogueRun::NodeState), cleared when the play stops; the shared tree never
//   changes. -1 leaves by the exit at once.
//
// An index the node has no choice for says no line and continues along that connection (the
// exit for ForceAll's number of choices; the tree's end where there is no connection).

#include <memory>
#include <string>
#include <vector>

#include "logic/dialoguetrees/DialogueRequestHub.h"
#include "platform/dialogue/DialogueNode.h"
#include "platform/dialogue/Statement.h"
#include "platform/dialogue/Task.h"

namespace Brevant::BusinessLogic::DialogueTrees {

class ChoiceNodeBase : public Engine::Dialogue::DialogueNode {
    ENGINE_TYPE(ChoiceNodeBase, Engine::Dialogue::DialogueNode)
public:
    struct Choice {
        ENGINE_STRUCT(Choice)
    public:
        bool isUnfolded = true;  // editor fold state
        Engine::Dialogue::Statement statement;
        std::unique_ptr<Engine::Dialogue::ConditionTask> condition;  // none: always offered
        Choice() = default;
        explicit Choice(Engine::Dialogue::Statement s) : statement(std::move(s)) {}
        static void DescribeType(Engine::TypeBuilder<Choice>& t) {
            t.Field("isUnfolded", &Choice::isUnfolded)
                .Field("statement", &Choice::statement)
                .Field("condition", &Choice::condition);
        }
    };

    float availableTime = 0;  // passed to the screen; the node never times out
    bool saySelection = false;
    std::vector<Choice> availableChoices;

    void Construct(DialogueRequestHub& hub) { hub_ = &hub; }
    int MaxOutConnections() const override { return static_cast<int>(availableChoices.size()); }
    const std::vector<Choice>& AvailableChoices() const { return availableChoices; }
    bool RequireActorSelection() const { return true; }
    // "[<class>|<n>:<text>,<text>,]".
    std::string ToString() const override;

    static void DescribeType(Engine::TypeBuilder<ChoiceNodeBase>& t) {
        t.Field("availableTime", &ChoiceNodeBase::availableTime)
            .Field("saySelection", &ChoiceNodeBase::saySelection)
            .Field("availableChoices", &ChoiceNodeBase::availableChoices);
    }

protected:
    ChoiceNodeBase() = default;
    // The request's common fields; `thinkCounts`: a thought just before keeps its line too.
    void FillRequest(Engine::Dialogue::DialogueRun& run, MultipleChoiceWithNodeRequest& request,
                     bool thinkCounts);
    // Success, then along connection `index`, after saying the chosen line with saySelection.
    void Select(Engine::Dialogue::DialogueRun& run, int index);
    bool IsChoice(int index) const { return index >= 0 && index < static_cast<int>(availableChoices.size()); }

    DialogueRequestHub* hub_ = nullptr;
};

class MultipleChoiceWithNode : public ChoiceNodeBase {
    ENGINE_TYPE(MultipleChoiceWithNode, ChoiceNodeBase)
public:
    Engine::Dialogue::Status Execute(Engine::Dialogue::DialogueRun& run) override;
    static void DescribeType(Engine::TypeBuilder<MultipleChoiceWithNode>&) {}
};

class QuizMultipleChoiceWithNode : public ChoiceNodeBase {
    ENGINE_TYPE(QuizMultipleChoiceWithNode, ChoiceNodeBase)
public:
    Engine::Dialogue::Status Execute(Engine::Dialogue::DialogueRun& run) override;
    static void DescribeType(Engine::TypeBuilder<QuizMultipleChoiceWithNode>&) {}
};

class MultipleChoiceForceAll : public ChoiceNodeBase {
    ENGINE_TYPE(MultipleChoiceForceAll, ChoiceNodeBase)
public:
    // The per-play marks: choice i has been taken since this play started.
    struct Visits {
        std::vector<bool> HasVisited;
    };

    int MaxOutConnections() const override { return static_cast<int>(availableChoices.size()) + 1; }
    int ExitIndex() const { return static_cast<int>(availableChoices.size()); }
    Engine::Dialogue::Status Execute(Engine::Dialogue::DialogueRun& run) override;
    void OnTreeStopped(Engine::Dialogue::DialogueRun& run, bool success) override;
    // The conditions of all choices in list order, empty entries for choices without one.
    std::vector<Engine::Dialogue::Task*> GetSubTasks() override;
    // Whether choice `index` was taken in this play.
    bool HasVisited(Engine::Dialogue::DialogueRun& run, int index);
    // The screen's answer (-1: the exit).
    void OnOptionSelected(Engine::Dialogue::DialogueRun& run, int index);

    static void DescribeType(Engine::TypeBuilder<MultipleChoiceForceAll>&) {}
};

}  // namespace Brevant::BusinessLogic::DialogueTrees
