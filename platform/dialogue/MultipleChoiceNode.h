#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/dialogue/DialogueNode.h"
#include "platform/dialogue/Requests.h"
#include "platform/dialogue/Statement.h"
#include "platform/dialogue/Task.h"

namespace Engine::Dialogue {

// The runtime's error text for a choice node without out-connections (the game's choice nodes
// report the same).
inline constexpr std::string_view kNoConnectionsToMultipleChoiceNode =
    "There are no connections to the Multiple Choice Node!";

// Offers choices: out-connection i belongs to choice i. Choices whose condition is false are left
// out; with none left the run stops with failure. The screen answers with the chosen index.
class MultipleChoiceNode : public DialogueNode {
    ENGINE_TYPE(MultipleChoiceNode, DialogueNode)
public:
    struct Choice {
        ENGINE_STRUCT(Choice)
    public:
        Statement statement;
        std::unique_ptr<ConditionTask> condition;  // none: always offered
        static void DescribeType(TypeBuilder<Choice>& t) {
            t.Field("statement", &Choice::statement).Field("condition", &Choice::condition);
        }
    };

    float availableTime = 0;    // passed to the screen; the node itself never times out
    bool saySelection = false;  // say the chosen option as a line before going on
    std::vector<Choice> availableChoices;

    Status Execute(DialogueRun& run) override;
    int MaxOutConnections() const override { return static_cast<int>(availableChoices.size()); }

    // The options whose condition holds (one-shot check), keyed by their substituted statement.
    ChoiceOptions OfferedOptions(DialogueRun& run);
    // The screen's answer: continue along connection `index`, after saying the choice when
    // saySelection is set.
    void SelectOption(DialogueRun& run, int index);

    static void DescribeType(TypeBuilder<MultipleChoiceNode>& t) {
        t.Field("availableTime", &MultipleChoiceNode::availableTime)
            .Field("saySelection", &MultipleChoiceNode::saySelection)
            .Field("availableChoices", &MultipleChoiceNode::availableChoices);
    }
};

}  // namespace Engine::Dialogue
