/*
 * Binds the list of unlock graphs under an id, then the schedule graph controller, and last
 * injects the graphs from the same container.
 */
#include "definitions/unlockgraph/UnlockScheduleNodeGraph.h"
#include "platform/di/Container.h"
#include "startup/ProjectSettings.h"
#include "startup/modules/ProjectModules.h"
#include "ui/schedule/ScheduleGraphController.h"

namespace Brevant::Installers::Modules {

void Module09UnlockGraphs(Engine::Container& c, ProjectSettings& s) {
    using Config::UnlockScheduleGraph::UnlockScheduleNodeGraph;
    // A copy of the pointer list, null entries included; the graphs themselves are not copied.
    c.BindValue(std::vector<UnlockScheduleNodeGraph*>(s.unlockScheduleNodeGraphs)).WithId("UnlockScheduleGraphs");
    c.BindInterfacesAndSelfTo<BusinessLogic::Schedule::ScheduleGraphController>().AsSingle();
    // The graphs themselves; their nodes are injected when the controller starts them.
    for (UnlockScheduleNodeGraph* graph : s.unlockScheduleNodeGraphs) {
        if (graph) c.Inject(*graph);
    }
}

}  // namespace Brevant::Installers::Modules
