#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Event.h"
#include "platform/dialogue/DialogueActor.h"
#include "platform/dialogue/DialogueTree.h"
#include "platform/dialogue/Requests.h"

namespace Engine::Dialogue::Testing {

// Stands in for the screen that plays a tree: answers the runtime's subtitles and choice
// requests and writes down what it was shown ("林雨: 你好", "choice: 0=还不错 1=有点累").
// AnswerAtOnce answers inside the request; Hold keeps the request until Answer().
class ScriptedScreen {
public:
    enum class Mode { AnswerAtOnce, Hold };

    explicit ScriptedScreen(Mode mode = Mode::AnswerAtOnce) : mode_(mode) {
        subtitles_ = DialogueTree::OnSubtitlesRequest.Connect([this](const SubtitlesRequestInfo& info) {
            lastLine = info;
            log.push_back((info.actor ? info.actor->Name() : std::string("?")) + ": " + info.statement.text);
            heldContinue = info.Continue;
            if (mode_ == Mode::AnswerAtOnce) Answer();
        });
        choices_ =
            DialogueTree::OnMultipleChoiceRequest.Connect([this](const MultipleChoiceRequestInfo& info) {
                lastChoice = info;
                std::string line = "choice:";
                for (const auto& [statement, index] : info.options) {
                    line += ' ';
                    line += std::to_string(index);
                    line += '=';
                    line += statement.text;
                }
                log.push_back(line);
                heldSelect = info.SelectOption;
                if (mode_ == Mode::AnswerAtOnce) Answer();
            });
    }

    // Answers the request held last: a line is continued, a choice gets the next scripted
    // value (or the first option offered).
    void Answer() {
        if (auto select = std::exchange(heldSelect, nullptr)) {
            int value = lastChoice.options.empty() ? 0 : lastChoice.options.front().second;
            if (!script.empty()) {
                value = script.front();
                script.pop_front();
            }
            select(value);
        } else if (auto next = std::exchange(heldContinue, nullptr)) {
            next();
        }
    }

    std::vector<std::string> log;
    std::deque<int> script;  // choice values to answer with, in order
    SubtitlesRequestInfo lastLine;
    MultipleChoiceRequestInfo lastChoice;
    std::function<void()> heldContinue;
    std::function<void(int)> heldSelect;

private:
    Mode mode_;
    EventConnection subtitles_;
    EventConnection choices_;
};

}  // namespace Engine::Dialogue::Testing
