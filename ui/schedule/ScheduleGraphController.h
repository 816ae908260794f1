#pragma once

// Starts the schedule unlock graphs, once per process: at the first OnInventoryLoadedSignal
// after the project container started, each graph in list order is handed the container (every
// node injects what it needs) and started. Later inventory loads (a second login, a reload)
// start nothing: the graphs' nodes keep ids, not items, and read the inventory afresh.
//
// The first load arrives inside FastLogin, before the first-login commands run, so the first
// schedule is unlocked before the player's own items exist.

#include <vector>

#include "platform/di/Initializable.h"
#include "platform/di/BindingId.h"
#include "platform/di/SignalConnection.h"

namespace Engine {
class Container;
class SignalBus;
}  // namespace Engine
namespace Brevant::Config::UnlockScheduleGraph {
class UnlockScheduleNodeGraph;
}

namespace Brevant::BusinessLogic::Schedule {

class ScheduleGraphController : public Engine::IInitializable {
    ENGINE_TYPE(ScheduleGraphController, Engine::IInitializable)
public:
    using Graphs = std::vector<Config::UnlockScheduleGraph::UnlockScheduleNodeGraph*>;

    void Construct(Engine::Id<const Graphs&, "UnlockScheduleGraphs"> graphs, Engine::SignalBus& signalBus,
                   Engine::Container& container);
    void Initialize() override;
    void InitGraph();
    bool Started() const { return started; }

private:
    const Graphs* graphs = nullptr;
    Engine::SignalBus* signalBus = nullptr;
    Engine::Container* container = nullptr;
    Engine::SignalConnection connection;
    bool started = false;
};

}  // namespace Brevant::BusinessLogic::Schedule
