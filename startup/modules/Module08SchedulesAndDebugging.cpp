#include <memory>

#include "definitions/configs/SettingsAssets.h"
#include "definitions/content/ContentLoader.h"
#include "definitions/helpers/SerializableConfig.h"
#include "logic/chat/MessengerBindings.h"
#include "logic/commodity/CommodityBindings.h"
#include "logic/dialoguetrees/DialogueTreeBindings.h"
#include "logic/schedule/ScheduleUpkeep.h"
#include "platform/di/Container.h"
#if GAME_DEVELOPER_BUILD
#include "debug/DebugConsole.h"
#include "debug/DialogueTreeSkipper.h"
#endif
#include "startup/ProjectSettings.h"
#include "startup/modules/ProjectModules.h"

namespace Brevant::Installers::Modules {

void Module08SchedulesAndDebugging(Engine::Container& c, ProjectSettings& s) {
    // DialogueTreeSkipper, BackupOnScheduleFinished (with the repair of stale tree marks); the
    // debug console's options hook.
    BusinessLogic::Schedule::InstallScheduleUpkeepBindings(c);
#if GAME_DEVELOPER_BUILD
    c.Bind<UI::DialogueTreeUi::DialogueTreeSkipper>().AsSingle();
    UI::Debugging::InstallDebugConsoleBindings(c, s.settingsAssets);
#endif
    // StartDate: bound with the clock's bindings in module 7.
    // ScheduleUnlocker (before the graphs), UIScheduleModelFactory; PurchaseHistory:
    BusinessLogic::VornChat::InstallScheduleUnlocker(c);
    BusinessLogic::InstallPurchaseHistoryBindings(c);
    // then StorylineMarkerRecord.
    BusinessLogic::DialogueTrees::InstallStorylineMarkerRecord(c);
    c.BindOpenGeneric<Config::SerializableConfig>().AsTransient();
    c.Bind<Config::SerializableConfigFactory>().AsCached();
    // The scene dialogues' time scales of auto-play and skip (the defaults without the asset).
    if (const Config::ScheduleSettings* schedules = s.settingsAssets ? s.settingsAssets->Get<Config::ScheduleSettings>() : nullptr) {
        c.Bind<Config::ScheduleSettings>().FromInstance(const_cast<Config::ScheduleSettings*>(schedules));
    } else {
        c.Bind<Config::ScheduleSettings>().FromInstance(std::make_unique<Config::ScheduleSettings>());
    }
}

}  // namespace Brevant::Installers::Modules
