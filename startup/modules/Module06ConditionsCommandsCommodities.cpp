#include "definitions/configs/EventSettings.h"
#include "definitions/configs/SettingsAssets.h"
#include "definitions/content/ContentLoader.h"
#include "logic/season/SeasonBindings.h"
#include "logic/dialoguetrees/DialogueTreeBindings.h"
#include "logic/dialoguecommand/DialogueCommandBindings.h"
#include "logic/env/GameEnvBindings.h"
#include "logic/hideandseek/HideAndSeekBindings.h"
#include "logic/mail/MailBindings.h"
#include "logic/room/InteractionRoomContactSetting.h"
#include "logic/room/RoomBindings.h"
#include "logic/unioncommands/UnionCommandBindings.h"
#include "definitions/content/ContentLoader.h"
#include "platform/di/Container.h"
#include "startup/ProjectSettings.h"
#include "startup/modules/ProjectModules.h"

namespace Brevant::Installers::Modules {

void Module06ConditionsCommandsCommodities(Engine::Container& c, ProjectSettings& s) {
    // ConditionWatcher factory, UnionConditionWatcherFactory, UnionCommandFactory, the
    // union-command executor factory; CluePack and PlayerReply factories.
    BusinessLogic::InstallUnionConditionAndCommandBindings(c);
    // Commodity settings; the season battery packs and SeasonHpPack:
    BusinessLogic::InstallSeasonHpPackBindings(
        c, s.settingsAssets ? s.settingsAssets->Get<Config::Season::SeasonHpPackConfig>() : nullptr);
    // FinishedDialogueTreeRecord with the dialogue-tree request hub; the dialogue command
    // factories.
    BusinessLogic::DialogueTrees::InstallDialogueTreeBindings(c);
    BusinessLogic::InstallDialogueCommandBindings(c);
    // "ShopConfig", "MemoirConfig", "FinalSchedule"; buildInfo (cached):
    c.Bind<Config::BuildInfo>().FromInstance(const_cast<Config::BuildInfo*>(s.buildInfo));
    // then
    // FinalScheduleHandler, ContactsDressUp, the interaction room:
    BusinessLogic::InstallInteractionRoomBindings(
        c, s.settingsAssets ? s.settingsAssets->Get<BusinessLogic::InteractiveRoom::InteractionRoomContactSetting>()
                            : nullptr);
    // the mail services (the notice getter, the mail-app unlocker):
    BusinessLogic::InstallMailAndNoticeBindings(c);
    // IAssetManager, the hide-and-seek services and settings; then GameEnv and
    // ScheduleReplayEndContext.
    BusinessLogic::InstallHideAndSeekBindings(
        c, s.settingsAssets ? s.settingsAssets->Get<Config::HideAndSeekSettings>() : nullptr);
    BusinessLogic::InstallGameEnvBindings(c);
}

}  // namespace Brevant::Installers::Modules
