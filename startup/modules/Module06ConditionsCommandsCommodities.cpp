#include "definitions/configs/InvestigationConfigs.h"
#include "definitions/configs/EventSettings.h"
#include "definitions/configs/PhoneConfigs.h"
#include "definitions/configs/RoomConfigs.h"
#include "definitions/configs/ScheduleConfigs.h"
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
#include "logic/schedule/FinalScheduleHandler.h"
#include "logic/schedule/ScheduleReplayEndContext.h"
#include "logic/unioncommands/UnionCommandBindings.h"
#include "definitions/content/ContentLoader.h"
#include "framework/assets/AssetManager.h"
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
    if (s.memoirConfig) c.Bind<Config::AppConfig>().FromInstance(const_cast<Config::AppConfig*>(s.memoirConfig)).WithId("MemoirConfig");
    if (s.finalScheduleConfig)
        c.Bind<Config::ScheduleConfig>()
            .FromInstance(const_cast<Config::ScheduleConfig*>(s.finalScheduleConfig))
            .WithId("FinalSchedule");
    c.Bind<Config::BuildInfo>().FromInstance(const_cast<Config::BuildInfo*>(s.buildInfo));
    // the quiz course's lessons in order:
    if (const auto* quizSet = s.settingsAssets ? s.settingsAssets->Get<Config::QuizSet>() : nullptr)
        c.Bind<Config::QuizSet>().FromInstance(const_cast<Config::QuizSet*>(quizSet));
    // then
    // FinalScheduleHandler, ContactsDressUp, the interaction room:
    BusinessLogic::Schedule::InstallFinalScheduleHandlerBindings(c);
    BusinessLogic::InstallInteractionRoomBindings(
        c, s.settingsAssets ? s.settingsAssets->Get<BusinessLogic::InteractiveRoom::InteractionRoomContactSetting>()
                            : nullptr,
        s.settingsAssets ? s.settingsAssets->Get<Config::RecordUtteranceUnlockMapConfig>() : nullptr,
        s.settingsAssets ? s.settingsAssets->Get<Config::DressUpUnlockMapConfig>() : nullptr);
    // the mail services (the notice getter, the mail-app unlocker):
    BusinessLogic::InstallMailAndNoticeBindings(c);
    // IAssetManager, the hide-and-seek services and settings; then GameEnv and
    // ScheduleReplayEndContext.
    c.Bind<TK::Addressable::IAssetManager>().To<TK::Addressable::AssetManager>().AsSingle();
    BusinessLogic::InstallHideAndSeekBindings(
        c, s.settingsAssets ? s.settingsAssets->Get<Config::HideAndSeekSettings>() : nullptr);
    BusinessLogic::InstallGameEnvBindings(c);
    BusinessLogic::Schedule::InstallScheduleReplayEndContextBindings(c);
}

}  // namespace Brevant::Installers::Modules
