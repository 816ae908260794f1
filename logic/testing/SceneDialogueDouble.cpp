/*
 * Plays a dialogue tree as a scene would, without showing anything, and keeps what happened for
 * tests to inspect. Requests that the running tree raises on the hub become commands in a queue,
 * while choices are answered from a saved record or left to the scripted screen. When the run
 * ends, the mode decides the queue's fate: run it, run it only on a first successful viewing, or
 * leave it to the replay context. Show starts a run and resets its state; the connections made in
 * the constructor serve every later run.
 */
#include "logic/testing/SceneDialogueDouble.h"

#include <utility>

#include "definitions/configs/ScheduleConfigs.h"
#include "framework/inventory/IItemGetter.h"
#include "logic/dialoguetrees/DialogueRequestHub.h"
#include "logic/dialoguetrees/FinishedDialogueTreeRecord.h"
#include "logic/ends/EndSignals.h"
#include "logic/schedule/IScheduleReplayEndContext.h"
#include "logic/schedule/ItemSchedule.h"
#include "logic/signals/ScheduleSignals.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/dialogue/DialogueTree.h"
#include "platform/dialogue/DialogueTreeLibrary.h"

namespace Brevant::BusinessLogic::Testing {

using namespace DialogueTrees;
using DialogueCommand::AcquireItemCommand;
using DialogueCommand::BlockByEndCommand;
using DialogueCommand::ExecuteCommandCommand;
using DialogueCommand::SetScheduleStateCommand;
using DialogueCommand::UpdatePropertyCommand;
using Schedule::IScheduleReplayEndContext;

// The handlers capture this object and the container's finished-tree record, so the double must
// stay at its address and the container must outlive it.
SceneDialogueDouble::SceneDialogueDouble(Engine::Container& c, Mode m)
    : screen(c.Resolve<DialogueRequestHub>()), container(c), mode(m) {
    auto& hub = c.Resolve<DialogueRequestHub>();
    auto& record = c.Resolve<FinishedDialogueTreeRecord>();
    // Returning an option replays a saved choice; returning nothing counts the choice as shown.
    // Base mode has no saved choices, and replay mode falls back to showing when the context has
    // none for the node.
    screen.answerChoice = [this, &record](const MultipleChoiceWithNodeRequest& r, int nodeId) -> std::optional<int> {
        if (mode == Mode::Record && finishedBeforeShow) {
            loadedChoices.insert(nodeId);
            return record.LoadOptionIndex(r.Tree, nodeId);
        }
        if (mode == Mode::ReplayEnd) {
            std::int32_t option = -1;
            if (container.Resolve<IScheduleReplayEndContext>().TryLoadChoiceOption(r.Tree, nodeId, option)) {
                loadedChoices.insert(nodeId);
                return option;
            }
        }
        choicesShown.push_back(nodeId);
        return std::nullopt;
    };
    screen.onChosen = [this, &record](const MultipleChoiceWithNodeRequest& r, int nodeId, int value) {
        // A replayed choice must not be saved again. If node 7 was loaded, erase returns 1 and the
        // handler stops; node 9, which was shown, gives 0 and goes on to be saved.
        if (loadedChoices.erase(nodeId) > 0) return;
        if (mode == Mode::Record && !finishedBeforeShow) record.SaveOptionIndex(r.Tree, nodeId, value);
        if (mode == Mode::ReplayEnd) container.Resolve<IScheduleReplayEndContext>().SaveChoiceOption(r.Tree, nodeId, value);
    };
    // The change itself waits in the queue, but the tip is counted at once, even if the queue is
    // later dropped. The tip count carries on across shows.
    connections.push_back(hub.OnUpdateProperty.Connect([this](const UpdatePropertyRequestInfo& r) {
        queue.push_back(container.Resolve<UpdatePropertyCommand::Factory>().Create(r.Contact, r.PropertyType, r.Num));
        const bool tip = mode == Mode::Base || (mode == Mode::Record && !finishedBeforeShow) ||
                         (mode == Mode::ReplayEnd &&
                          container.Resolve<IScheduleReplayEndContext>().ShouldShowNpcPropertyChangedTip());
        if (tip) ++propertyTips;
    }));
    connections.push_back(hub.OnExecuteCommand.Connect([this](const ExecuteCommandRequestInfo& r) {
        queue.push_back(container.Resolve<ExecuteCommandCommand::Factory>().Create(r.Commands));
    }));
    connections.push_back(hub.OnAcquireItem.Connect([this](const AcquireItemRequestInfo& r) {
        queue.push_back(container.Resolve<AcquireItemCommand::Factory>().Create(r.ItemConfig, r.Num));
    }));
    connections.push_back(hub.OnSetCurrentScheduleStateRequest.Connect([this](const SetCurrentScheduleStateRequestInfo& r) {
        queue.push_back(container.Resolve<SetScheduleStateCommand::Factory>().Create(r.State));
    }));
    connections.push_back(hub.OnBlockByEndRequest.Connect([this](const BlockByEndRequestInfo& r) {
        queue.push_back(container.Resolve<BlockByEndCommand::Factory>().Create(r.Config));
    }));
    // Fired immediately, so it precedes the commands still queued from the same run.
    connections.push_back(hub.OnShowEndRequest.Connect([this](const ShowEndRequestInfo& r) {
        container.Resolve<Engine::SignalBus>().Fire(Ends::OnShowEndSignal(r.Config));
    }));
    connections.push_back(hub.OnSlapNodeRequest.Connect([this](const SlapNodeRequestInfo&) {
        const bool skip = (mode == Mode::Record && finishedBeforeShow) ||
                          (mode == Mode::ReplayEnd && container.Resolve<IScheduleReplayEndContext>().ShouldSkipSlapNode());
        if (!skip) ++slapGames;
    }));
}

SceneDialogueDouble::~SceneDialogueDouble() {
    // Disconnecting first keeps requests raised while stopping from reaching this object. The run
    // is stopped here because its finish callback uses members that must still exist.
    connections.clear();
    if (run && run->IsRunning()) run->Stop(false);
}

bool SceneDialogueDouble::Show(const std::string& treeName) {
    tree = container.Resolve<Engine::Dialogue::DialogueTreeLibrary>().Find(treeName);
    // An unknown tree leaves the previous show's queue, choices and result as they were.
    if (!tree) return false;
    queue.clear();
    choicesShown.clear();
    loadedChoices.clear();
    // -1 stands for not finished; OnFinish sets 1 for success or 0 for failure. All resets come
    // before the start, since a run can raise requests and even finish inside Start.
    finished = -1;
    // Taken once per show, because finishing marks the tree and would otherwise change the answer
    // midway.
    finishedBeforeShow = container.Resolve<FinishedDialogueTreeRecord>().HasDialogueTreeFinished(*tree);
    quitButton = mode == Mode::Record ? finishedBeforeShow
                 : mode == Mode::ReplayEnd ? container.Resolve<IScheduleReplayEndContext>().ShowQuitButton()
                                           : false;
    Engine::Dialogue::StartOptions options;
    Engine::Container* c = &container;
    options.inject = [c](Engine::Dialogue::DialogueElement& e) { c->Inject(e); };
    options.onFinished = [this](bool success) { OnFinish(success); };
    run = Engine::Dialogue::DialogueRun::Start(tree, std::move(options));
    return true;
}

void SceneDialogueDouble::Quit() {
    if (run && run->IsRunning()) run->Stop(false);
}

void SceneDialogueDouble::OnFinish(bool success) {
    finished = success ? 1 : 0;
    auto runAll = [this] {
        while (!queue.empty()) {
            // Taken off the queue before it executes, so a command that adds others finds the
            // queue consistent, and the loop reaches those too.
            std::unique_ptr<DialogueCommand::DialogueCommand> command = std::move(queue.front());
            queue.pop_front();
            command->Execute();
        }
    };
    switch (mode) {
        case Mode::Base: runAll(); break;
        case Mode::Record:
            // Effects apply once: a failed or repeated viewing discards its commands. The tree is
            // marked finished only after they have run.
            if (success && !finishedBeforeShow) {
                runAll();
                container.Resolve<FinishedDialogueTreeRecord>().MarkDialogueTreeFinish(*tree);
            }
            queue.clear();
            break;
        case Mode::ReplayEnd:
            // The context receives the queue itself and decides what to do with the commands.
            container.Resolve<IScheduleReplayEndContext>().OnDialogueTreeFinishedPlaying(success, queue);
            break;
    }
}

}  // namespace Brevant::BusinessLogic::Testing
