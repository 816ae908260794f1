/*
 * Waits for an inventory load, then injects and starts the unlock graphs. Construct has to run
 * before Initialize, which connects through the bus it stored; the signal then leads to InitGraph.
 */
#include "ui/schedule/ScheduleGraphController.h"

#include "definitions/unlockgraph/UnlockScheduleNodeGraph.h"
#include "framework/items/ItemSignals.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/graph/InjectionContext.h"

namespace Brevant::BusinessLogic::Schedule {

ENGINE_REGISTER_TYPE(ScheduleGraphController);

void ScheduleGraphController::Construct(Engine::Id<const Graphs&, "UnlockScheduleGraphs"> graphList,
                                        Engine::SignalBus& bus, Engine::Container& owner) {
    // Only the address is kept, so the bound list has to outlive the controller's use of it.
    graphs = &graphList.Get();
    signalBus = &bus;
    container = &owner;
}

void ScheduleGraphController::Initialize() {
    connection = signalBus->Connect<Tovarek::Signal::OnInventoryLoadedSignal>([this] { InitGraph(); });
}

void ScheduleGraphController::InitGraph() {
    // Once per process: a later load finds the graphs running.
    connection.Disconnect();
    // InitGraph is public, so the flag also covers direct calls, which disconnecting alone would
    // not.
    if (started) return;
    // Set before the loop, so a call that comes back here while a graph starts does not start the
    // graphs twice.
    started = true;
    const Engine::Graph::InjectionContext context(*container);
    for (auto* graph : *graphs) {
        if (!graph) continue;
        // Injection comes first, because nodes may need their services as soon as the graph
        // starts.
        graph->OnWillInject(context);
        graph->StartGraph();
    }
}

}  // namespace Brevant::BusinessLogic::Schedule
