#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/dialogue/Forward.h"
#include "platform/dialogue/Statement.h"

namespace Engine::Dialogue {

// The options of a choice: statement -> the choice's index in the node's choice list, in the
// node's order. A list, not a map: two options may read the same.
using ChoiceOptions = std::vector<std::pair<Statement, int>>;

// A plain line to show (the runtime's statement node, and choices said back with saySelection).
// The screen calls Continue once, when the line is done. The game's say request extends it.
struct SubtitlesRequestInfo {
    DialogueActor* actor = nullptr;  // owned by the tree or the run; valid while the run lives
    Statement statement;             // variables already substituted
    std::function<void()> Continue;
    std::string NpcDub;  // voice clip key, may be empty
};

// A choice to offer (the runtime's multiple-choice node). The screen calls SelectOption once,
// with the value stored for the chosen option in `options` (not its position on screen).
struct MultipleChoiceRequestInfo {
    DialogueActor* actor = nullptr;
    ChoiceOptions options;
    float availableTime = 0;
    bool showLastStatement = false;  // keep the line said just before on screen
    std::function<void(int)> SelectOption;
};

}  // namespace Engine::Dialogue
