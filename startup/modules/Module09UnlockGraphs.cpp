#include "definitions/unlockgraph/UnlockScheduleNodeGraph.h"
#include "platform/di/Container.h"
#include "startup/ProjectSettings.h"
#include "startup/modules/ProjectModules.h"

namespace Brevant::Installers::Modules {

void Module09UnlockGraphs(Engine::Container& c, ProjectSettings& s) {
    using Config::UnlockScheduleGraph::UnlockScheduleNodeGraph;
    c.BindValue(std::vector<UnlockScheduleNodeGraph*>(s.unlockScheduleNodeGraphs)).WithId("UnlockScheduleGraphs");
    // ScheduleGraphController (interfaces, single). Then each graph is injected (its schedule
    // and acquire-branch nodes with it, once those node classes land).
    for (UnlockScheduleNodeGraph* graph : s.unlockScheduleNodeGraphs) {
        if (graph) c.Inject(*graph);
    }
}

}  // namespace Brevant::Installers::Modules
