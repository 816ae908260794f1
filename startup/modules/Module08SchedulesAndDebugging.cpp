#include "definitions/helpers/SerializableConfig.h"
#include "logic/chat/MessengerBindings.h"
#include "logic/commodity/CommodityBindings.h"
#include "logic/dialoguetrees/DialogueTreeBindings.h"
#include "logic/schedule/ScheduleUpkeep.h"
#include "platform/di/Container.h"
#include "startup/modules/ProjectModules.h"

namespace Brevant::Installers::Modules {

void Module08SchedulesAndDebugging(Engine::Container& c, ProjectSettings&) {
    // DialogueTreeSkipper, BackupOnScheduleFinished (with the repair of stale tree marks); the
    // debug console's options hook.
    BusinessLogic::Schedule::InstallScheduleUpkeepBindings(c);
    // StartDate: bound with the clock's bindings in module 7.
    // ScheduleUnlocker (before the graphs), UIScheduleModelFactory; PurchaseHistory:
    BusinessLogic::VornChat::InstallScheduleUnlocker(c);
    BusinessLogic::InstallPurchaseHistoryBindings(c);
    // then StorylineMarkerRecord.
    BusinessLogic::DialogueTrees::InstallStorylineMarkerRecord(c);
    c.BindOpenGeneric<Config::SerializableConfig>().AsTransient();
    c.Bind<Config::SerializableConfigFactory>().AsCached();
}

}  // namespace Brevant::Installers::Modules
