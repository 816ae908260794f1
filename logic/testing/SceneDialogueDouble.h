#pragma once

// Test support standing in for the scene-dialogue view and the players that open it:
// - SceneDialogueDouble: plays a tree as the scene view does in one of its modes. Lines are
//   answered by a scripted screen; the side effects (property changes, command lists, items,
//   schedule state, end blocking) are queued as dialogue commands; a show-end request fires
//   OnShowEndSignal at once. At the end:
//     Base: every queued command runs, whatever the success flag;
//     Record: a first play (the tree not recorded as finished when the show began) records each
//       choice, and on success runs the queue and marks the tree finished; a replay selects the
//       recorded choices without showing them, skips slaps, publishes no property tip and runs
//       nothing;
//     ReplayEnd: choices, slaps, tips and the end are the replay-end context's.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "logic/dialoguecommand/DialogueCommand.h"
#include "logic/testing/ScriptedDialogueScreen.h"
#include "platform/core/Event.h"
#include "platform/dialogue/DialogueRun.h"

namespace Engine {
class Container;
}

namespace Brevant::BusinessLogic::Testing {

class SceneDialogueDouble {
public:
    enum class Mode { Base, Record, ReplayEnd };

    SceneDialogueDouble(Engine::Container& container, Mode mode);
    ~SceneDialogueDouble();
    SceneDialogueDouble(const SceneDialogueDouble&) = delete;
    SceneDialogueDouble& operator=(const SceneDialogueDouble&) = delete;

    // Shows the view with the tree of that name (from the container's tree library) and plays
    // it as far as the screen answers; false when no such tree is loaded.
    bool Show(const std::string& treeName);
    // The back / quit button: stops the tree with failure.
    void Quit();
    bool Playing() const { return run && run->IsRunning(); }

    ScriptedDialogueScreen screen;
    // Offered to the player (a replayed choice is not), by node id.
    std::vector<int> choicesShown;
    int propertyTips = 0;
    int slapGames = 0;
    bool quitButton = false;
    // The last finish: -1 while none, else 0 (stopped) or 1 (reached the end).
    int finished = -1;
    DialogueCommand::CommandQueue queue;

private:
    void OnFinish(bool success);
    bool Replaying() const;

    Engine::Container& container;
    Mode mode;
    bool finishedBeforeShow = false;
    std::set<int> loadedChoices;
    std::shared_ptr<Engine::Dialogue::DialogueTree> tree;
    std::shared_ptr<Engine::Dialogue::DialogueRun> run;
    std::vector<Engine::EventConnection> connections;
};

}  // namespace Brevant::BusinessLogic::Testing
