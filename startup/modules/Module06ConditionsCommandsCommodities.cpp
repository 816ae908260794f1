#include "definitions/configs/SettingsAssets.h"
#include "logic/dialoguetrees/DialogueTreeBindings.h"
#include "logic/env/GameEnvBindings.h"
#include "platform/di/Container.h"
#include "startup/ProjectSettings.h"
#include "startup/modules/ProjectModules.h"
#include "startup/standins/StandInServices.h"

namespace Brevant::Installers::Modules {

void Module06ConditionsCommandsCommodities(Engine::Container& c, ProjectSettings& s) {
    // ConditionWatcher factory, UnionConditionWatcherFactory, UnionCommandFactory; the
    // union-command executor factory (stand-in until the conditions land); CluePack and
    // PlayerReply factories.
    c.Bind<BusinessLogic::UnionCommands::IUnionCommandExecutorFactory>()
        .To<StandIns::StandInUnionCommandExecutorFactory>()
        .AsCached();
    // Commodity settings, SeasonHpPack; FinishedDialogueTreeRecord with the dialogue-tree
    // request hub:
    BusinessLogic::DialogueTrees::InstallDialogueTreeBindings(c);
    // the dialogue command factories, "ShopConfig", "MemoirConfig", "FinalSchedule";
    // buildInfo (cached):
    c.Bind<Config::BuildInfo>().FromInstance(const_cast<Config::BuildInfo*>(s.buildInfo));
    // then
    // FinalScheduleHandler, ContactsDressUp, the interaction room and mail services,
    // IAssetManager, the hide-and-seek services and settings; then GameEnv and
    // ScheduleReplayEndContext.
    BusinessLogic::InstallGameEnvBindings(c);
}

}  // namespace Brevant::Installers::Modules
