#include <memory>

#include "config/ChunjieSettings.h"
#include "config/QixiSettings.h"
#include "config/IGameVersion.h"
#include "config/RemoteConfig.h"
#include "definitions/configs/CommodityConfigs.h"
#include "definitions/configs/EventSettings.h"
#include "definitions/content/ContentLoader.h"
#include "definitions/channel/IChannelInfo.h"
#include "framework/config/IConfigGetter.h"
#include "logic/commodity/CommodityBindings.h"
#include "logic/condition/ConditionBindings.h"
#include "logic/effect/ClickEffectSwitch.h"
#include "logic/room/RoomBindings.h"
#include "logic/season/SeasonBindings.h"
#include "platform/di/Container.h"
#include "startup/ProjectSettings.h"
#include "startup/modules/ProjectModules.h"
#include "startup/scenes/BrevantSceneLoader.h"
#include "logic/story/Stories.h"
#include "ui/widgets/TimeSpanFormatter.h"
#include "definitions/dialogs/ActiveDialogLauncher.h"
#include "platform/device/Clipboard.h"

namespace Brevant::Installers::Modules {

void Module13RemainingGameServices(Engine::Container& c, ProjectSettings& s) {
    // Mail factory, AdsApi; the remote configuration (cached); QixiSettings, ChunjieSettings.
    c.Bind<Config::RemoteConfig>()
        .FromMethod([](Engine::Container& owner) {
            return std::make_unique<Config::RemoteConfig>(owner.Resolve<Config::IChannelInfo>(),
                                                          owner.Resolve<TK::Interface::IConfigGetter>(),
                                                          owner.Resolve<Defined::Interfaces::IGameVersion>());
        })
        .AsCached();
    c.Bind<Config::ChunjieSettings>().FromInstance(std::make_unique<Config::ChunjieSettings>());
    c.Bind<Config::QixiSettings>().FromInstance(std::make_unique<Config::QixiSettings>());
    // SpecialScheduleTipContactCacheQueue (the special-chat tip's button takes from it), SignInDesk,
    // FixUnFinishedSchedule;
    c.Bind<BusinessLogic::Story::SpecialScheduleTipContactCacheQueue>().AsSingle();
    // GiftCommodityPurchasedStateFixer:
    BusinessLogic::InstallGiftCommodityFixerBindings(c);
    // BrevantSceneLoader:
    c.Bind<BusinessLogic::Scene::BrevantSceneLoader>().AsSingle();
    // The dialog launcher of the active scene, for what outlives a scene (the error report).
    c.Bind<Defined::Interfaces::ActiveDialogLauncher>().AsSingle();
    // The clipboard the player's id is copied to: in memory, as no desktop clipboard is wired.
    c.Bind<Engine::IClipboard>().To<Engine::MemoryClipboard>().AsSingle();
    // WAMGamePersistentData (with the game's settings); ClickEffectSwitch:
    BusinessLogic::InstallWhackAMoleRecordBindings(
        c, s.settingsAssets ? s.settingsAssets->Get<Config::WAMGameSetting>() : nullptr);
    c.Bind<BusinessLogic::Effect::ClickEffectSwitch>().AsSingle();
    // The picture carousel's slots (a settings asset, bound once).
    if (auto* spinner = s.settingsAssets ? s.settingsAssets->Get<Config::LoopingCommoditySpinnerSetting>() : nullptr)
        c.Bind<Config::LoopingCommoditySpinnerSetting>().FromInstance(const_cast<Config::LoopingCommoditySpinnerSetting*>(spinner));
    // SeasonUnlocker:
    BusinessLogic::InstallSeasonUnlockerBindings(c);
    // then TkConditionCheckerFactory and TkUnlockConditionWatcher (cached).
    BusinessLogic::InstallConditionCheckerBindings(c);
    // The one formatter of time spans the screens show.
    c.Bind<UI::ITimeSpanFormatter>().To<UI::TimeSpanFormatter>().AsSingle();
}

}  // namespace Brevant::Installers::Modules
