#pragma once

// The project installer's 15 modules, in their order. Each binds its step's services in the
// step's order; services not built yet are named in the module's comment at their place.

namespace Engine {
class Container;
}

namespace Brevant::Installers {

struct ProjectSettings;

namespace Modules {

// 1. The signal bus and every declared signal (SignalInstaller).
void Module01Signals(Engine::Container& c, ProjectSettings& s);
// 2. Audio players (the audio object's channels) and the audio controller.
void Module02Audio(Engine::Container& c, ProjectSettings& s);
// 3. Values for story helpers, reply and chat delay calculators (none built yet).
void Module03ValuesAndStoryHelpers(Engine::Container& c, ProjectSettings& s);
// 4. Currencies, contacts, chats (the messenger's bindings over the loaded trees), investigation.
void Module04CurrenciesContactsChats(Engine::Container& c, ProjectSettings& s);
// 5. InstallTimerBindings, then InstallKeyValueBindings.
void Module05TimerAndStores(Engine::Container& c, ProjectSettings& s);
// 6. Conditions and commands (the union-command executor stand-in), commodities, buildInfo,
//    InstallGameEnvBindings beside the hide-and-seek services.
void Module06ConditionsCommandsCommodities(Engine::Container& c, ProjectSettings& s);
// 7. Config container, ConfigCollectionFactory, IConfigGetter, the notification centre, StoreMem,
//    InstallArchiveBindings (the archive and its initializer) with InstallRequestBindings, the
//    persisted-object registry, the inventory, InstallItemFactoryBindings, the item getters,
//    ItemsGetter<T>; InstallClockBindings (the start date and the daily reset flags). Also the
//    settings assets, beside the config container.
void Module07ConfigsArchiveRequestsInventory(Engine::Container& c, ProjectSettings& s);
// 8. Schedules and debugging: ScheduleUnlocker, StorylineMarkerRecord, SerializableConfig<T> and
//    its factory.
void Module08SchedulesAndDebugging(Engine::Container& c, ProjectSettings& s);
// 9. The unlock graphs under "UnlockScheduleGraphs", injected graph by graph.
void Module09UnlockGraphs(Engine::Container& c, ProjectSettings& s);
// 10. TK::GameBase::User, InstallFirstLoginBindings, the analytics sinks (stand-ins).
void Module10UsersAndStatistics(Engine::Container& c, ProjectSettings& s);
// 11. Channel settings, the channel's ads configuration (may be nothing), the ads
//     controller (stand-in).
void Module11ChannelAndAds(Engine::Container& c, ProjectSettings& s);
// 12. The channel installer (stand-in: the local account, the cloud service's downloads,
//     the login screen's options).
void Module12ChannelInstaller(Engine::Container& c, ProjectSettings& s);
// 13. Remaining game services: the remote configuration, BrevantSceneLoader, the unlock
//     watcher (stand-in), the time-span formatter of the screens.
void Module13RemainingGameServices(Engine::Container& c, ProjectSettings& s);
// 14. The time installer (stand-in: the device clock, OnTimeCalibratedSignal);
//     InstallResetByDayAlarmBindings; the debug clock when ProjectSettings::debugDate is set;
//     then InstallGameVersionBindings.
void Module14TimeAndVersion(Engine::Container& c, ProjectSettings& s);
// 15. InstallRedDots, the last bindings.
void Module15RedDots(Engine::Container& c, ProjectSettings& s);

}  // namespace Modules
}  // namespace Brevant::Installers
