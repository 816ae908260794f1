/*
 * Composes a whole run of the rules layer for tests and leaves it ready for a login. The
 * constructor carries over archive texts, lets the caller prepare content, declares signals, binds
 * services, starts the container and finally lists the persisted services for the archive. Many
 * bindings point at the project's own public members (clock, dice, archive, trees, launcher), so a
 * test steers the services by changing those members. The container is declared last in the class
 * and is therefore destroyed first, while the members it points to still exist. Logging in is a
 * separate step that needs the finished constructor.
 */
#include "logic/testing/RulesProject.h"

#include "definitions/defined/Signals.h"
#include "definitions/helpers/ConfigCollection.h"
#include "framework/inventory/ItemAccess.h"
#include "framework/inventory/ItemsGetter.h"
#include "framework/items/ItemSignals.h"
#include "framework/persistence/PersistableAdaptor.h"
#include "logic/batterysmith/BatterySmithSignals.h"
#include "logic/chat/MessengerBindings.h"
#include "logic/clock/ClockBindings.h"
#include "logic/commandpack/CommandPackBindings.h"
#include "logic/commodity/CommodityBindings.h"
#include "logic/commodity/PurchaseHistory.h"
#include "logic/condition/ConditionBindings.h"
#include "logic/condition/TkUnlockConditionWatcher.h"
#include "logic/currency/CurrencyBindings.h"
#include "logic/currency/CurrencySignals.h"
#include "logic/dialoguetrees/DialogueTreeBindings.h"
#include "logic/dialoguetrees/FinishedDialogueTreeRecord.h"
#include "logic/dialoguetrees/StorylineMarkerRecord.h"
#include "logic/customreward/CustomRewardBindings.h"
#include "logic/dialoguecommand/DialogueCommandBindings.h"
#include "logic/env/GameEnvBindings.h"
#include "logic/chunjie/ChunjieBindings.h"
#include "logic/chunjie/ChunjieEvent.h"
#include "logic/hideandseek/HideAndSeekBindings.h"
#include "logic/hideandseek/HideAndSeekDailyController.h"
#include "logic/hideandseek/HideAndSeekStat.h"
#include "logic/gameinit/FirstLoginBindings.h"
#include "logic/gamestatistics/GameStatBindings.h"
#include "logic/gameinit/FirstLoginCommandExecutor.h"
#include "logic/gamestatistics/GameStatisticsSignals.h"
#include "logic/items/ItemBindings.h"
#include "logic/keyvalue/KeyValueBindings.h"
#include "logic/keyvalue/KeyValueMap.h"
#include "logic/network/NetworkSignals.h"
#include "logic/patch/PatchBindings.h"
#include "logic/paymentinfo/PaymentInfoBindings.h"
#include "logic/paymentinfo/PaymentInfoSignals.h"
#include "logic/quiz/ItemNormalQuiz.h"
#include "logic/ends/EndRedDotNode.h"
#include "logic/reddot/RedDotBindings.h"
#include "logic/reddot/RedDotFacade.h"
#include "logic/desktopdressup/DesktopDressUp.h"
#include "logic/dressup/ContactsDressUp.h"
#include "logic/room/RoomBindings.h"
#include "logic/room/SignInDesk.h"
#include "logic/requests/RequestBindings.h"
#include "logic/ends/EndSignals.h"
#include "logic/schedule/FinalScheduleHandler.h"
#include "logic/schedule/ScheduleReplayEndContext.h"
#include "logic/schedule/ScheduleUnlocker.h"
#include "logic/season/SeasonBindings.h"
#include "logic/timer/Timer.h"
#include "logic/timer/TimerBindings.h"
#include "logic/signals/EventSignals.h"
#include "logic/season/SeasonSignals.h"
#include "logic/signals/SignalDeclarations.h"
#include "logic/testing/ItemClassStandIns.h"
#include "logic/timeline/TimelineBindings.h"
#include "logic/detective/InvestigationBindings.h"
#include "logic/detective/InvestigationRecord.h"
#include "logic/timer/Timer.h"
#include "logic/timer/TimerBindings.h"
#include "logic/unioncommands/UnionCommandBindings.h"
#include "logic/unioncommands/UnionCommandExecutor.h"
#include "logic/version/GameVersionBindings.h"
#include "logic/wamgame/WAMGamePersistentData.h"

namespace Brevant::BusinessLogic::Testing {

namespace {
// Wraps a bool map for the registry, which takes ownership of the adaptor while the map stays with
// the container. K is deduced from the interface passed in. The adaptor is built over the concrete
// KeyValueMap, hence the downcast; being a reference cast, it throws std::bad_cast if the
// interface is bound to some other implementation.
template <class K>
void AddMap(TK::Interface::PersistInventory& registry, Storage::IKeyValueGetter<K, bool>& map) {
    registry.Add(std::make_unique<TK::Interface::PersistableAdaptor>(
        dynamic_cast<Storage::KeyValueMap<K, bool>&>(map)));
}
}  // namespace

// Declares signals only and connects nothing, so it can be used on a bus without the rest of the
// project. The constructor adds three more afterwards, for time calibration, focus change and
// quitting; a caller that uses this function alone has to declare those itself if its services
// need them.
void DeclareRulesSignals(Engine::SignalBus& bus) {
    bus.DeclareSignal<Tovarek::Signal::OnInventoryLoadedSignal>();
    bus.DeclareSignal<Tovarek::Signal::OnUserLoginSignal>();
    bus.DeclareSignal<Tovarek::Signal::OnItemNumChangedSignal>().OptionalSubscriber();
    bus.DeclareSignal<Tovarek::Signal::OnItemPickedSignal>().OptionalSubscriber();
    Signals::DeclareBusinessLogicSignals(bus);
    DeclareBatterySmithSignals(bus);
    GameStatistics::Signals::DeclareGameStatisticsSignals(bus);
    Season::DeclareSeasonSignals(bus);
    Currency::DeclareCurrencySignals(bus);
    PaymentInfo::DeclarePaymentInfoSignals(bus);
    Network::DeclareNetworkSignals(bus);
    DeclareQuizSignals(bus);
    Signals::DeclareHideAndSeekSignals(bus);
    Signals::DeclareChunjieSignals(bus);
    Ends::DeclareEndsSignals(bus);
    bus.DeclareSignal<Defined::Signals::OnAdsPlayedSignal>();
}

// The order of the stages matters: content first, then signals, then bindings, then the start, and
// only after that the resolving of services. A new install call belongs before the start, and a
// new persisted service also needs a line in the list at the end.
RulesProject::RulesProject(Engine::Prefs& prefs, const TK::Testing::InMemoryArchive* earlierRun,
                           const std::vector<std::string>& users,
                           const std::function<void(RulesProject&)>& prepare) {
    // Has to precede the item factory's first use. Each project calls it, which is fine because
    // repeated calls have no further effect.
    RegisterItemClassStandIns();
    // Only the listed users are carried over, so an earlier run given with an empty user list
    // brings nothing along. The texts are copied, so this run works on its own archive.
    if (earlierRun) {
        for (const std::string& user : users) archive.SetText(user, earlierRun->Text(user));
    }
    // The settings pointers and first-login commands are handed to the bindings further down, so
    // they must be set by the time this returns. The container is still empty here: the callback
    // may add bindings of its own but cannot resolve the services bound below.
    if (prepare) prepare(*this);
    using namespace TK::GameBase;
    Engine::Container& c = container;

    // 1. The signal bus and the signal lists.
    Engine::SignalBus& bus = c.InstallSignalBus();
    DeclareRulesSignals(bus);
    // The clock's own two, which the discount helpers follow.
    bus.DeclareSignal<Defined::Signals::OnTimeCalibratedSignal>();
    bus.DeclareSignal<Defined::Signals::OnGameFocusChangedSignal>();
    bus.DeclareSignal<Defined::Signals::OnGameQuitSignal>();

    // 3-4. The preview length; currencies (their records as the content holds them); contacts,
    // chats and their delivery.
    c.BindValue(std::int32_t{20}).WithId("MessagePreviewLength");
    InstallCurrencyBindings(c);
    BindCurrencyConfigs(c, configs);
    // Bound by address, so the library the chats use is the very member that a test fills.
    c.Bind<Engine::Dialogue::DialogueTreeLibrary>().FromInstance(&dialogueTrees);
    VornChat::InstallMessengerBindings(c);
    VornChat::Timeline::InstallTimelineBindings(c);
    Detective::InstallInvestigationBindings(c);
    // 5. Timer and stores.
    InstallTimerBindings(c);
    InstallKeyValueBindings(c);
    // 6. Conditions, commands, commodities (the executors are handed out through the recording
    // factory, which runs the real ones).
    InstallUnionConditionAndCommandBindings(c);
    // Must follow the install call above, whose binding it replaces. From here on, whoever asks
    // for the executor factory interface gets the recording one.
    c.Rebind<UnionCommands::IUnionCommandExecutorFactory>().FromInstance(&commandFactory);
    InstallSeasonHpPackBindings(c, seasonHpPacks);
    InstallDialogueCommandBindings(c);
    InstallHideAndSeekBindings(c, hideAndSeekSettings);
    InstallGameEnvBindings(c);
    Schedule::InstallScheduleReplayEndContextBindings(c);
    // The final tip (inert unless `prepare` binds "FinalSchedule").
    Schedule::InstallFinalScheduleHandlerBindings(c);
    // 7. Configs, notifications, archive, requests, inventory.
    c.BindInstance(configs);
    c.Bind<Config::Helper::ConfigCollectionFactory>().AsSingle();
    c.Bind<TK::Interface::IConfigGetter>().To<ConfigGetter>().AsSingle();
    c.BindInterfacesAndSelfTo<TK::Notification::NotificationCenter>().FromInstance(&notifications);
    // The preferences belong to the caller and are bound by address, so they must outlive this
    // project.
    c.Bind<Engine::Prefs>().FromInstance(&prefs);
    c.Bind<TK::Interface::IArchive>().FromInstance(&archive);
    InstallRequestBindings(c);
    // Built through a method because its constructor takes the container itself. As a single
    // instance, it is the same registry that the end of this constructor fills and passes to the
    // archive.
    c.Bind<TK::Interface::PersistInventory>()
        .FromMethod(
            [](Engine::Container& owner) { return std::make_unique<TK::Interface::PersistInventory>(owner); })
        .AsSingle();
    c.Bind<TK::GameBase::Inventory>().AsSingle();
    InstallItemFactoryBindings(c);
    c.Bind<IItemGetter>().To<ItemGetter>().AsSingle();
    c.Bind<IItemUpdater>().To<ItemUpdater>().AsSingle();
    c.Bind<IItemRemover>().To<ItemRemover>().AsSingle();
    c.Bind<IItemListGetter>().To<ItemListGetter>().AsSingle();
    // One open binding serves ItemsGetter for whichever item type is requested, so a new item
    // class needs no line here.
    c.BindOpenGeneric<TK::GameBase::ItemsGetter>().AsCached();
    // 8. The schedule unlocker (before the graphs).
    VornChat::InstallScheduleUnlocker(c);
    // 10. Users and statistics.
    c.BindValue(firstLoginCommands).WithId("FirstLoginCommands");
    InstallFirstLoginBindings(c);
    InstallGameStatisticsBindings(c, {});
    // 11. The applied-patch record.
    InstallPatchRecordBindings(c);
    // 13. Remaining game services: the condition checkers and the unlock watcher.
    InstallSeasonUnlockerBindings(c);
    InstallConditionCheckerBindings(c);
    // 14. Time services (the game clock), then the version, the reward exchanger, command packs.
    c.Bind<TK::Date::IDateTime>().FromInstance(&clock);
    InstallResetByDayAlarmBindings(c);
    // The dice draw from the member generator with its fixed seed, so the same sequence of draws
    // repeats from run to run.
    c.Bind<TK::GameBase::DiceRoller>().FromInstance(&dice);
    InstallPaymentInfoBindings(c);
    InstallCustomRewardBindings(c);
    InstallGameVersionBindings(c);
    // 12. The dialogue layer (its dialogs come from the shell's launcher).
    c.Bind<Defined::Interfaces::IUIDialogLauncher>().FromInstance(&dialogLauncher);
    DialogueTrees::InstallDialogueTreeBindings(c);
    DialogueTrees::InstallStorylineMarkerRecord(c);
    InstallCommandPackBindings(c);
    // The commodities: the purchase entry, the commodity lookup and the gift repair.
    InstallPurchaseHistoryBindings(c);
    InstallCommodityQueryBindings(c);
    InstallGiftCommodityFixerBindings(c);
    // The interaction room and the dress-ups, with empty settings.
    InstallInteractionRoomBindings(c);
    InstallDesktopDressUpAndCatBindings(c);
    InstallWhackAMoleRecordBindings(c);
    InstallChunjieBindings(c, chunjieFireSettings);
    // 15. The red-dot tree, last.
    InstallRedDots(c, std::make_unique<Ends::EndRedDotNode>());
    // Bindings end here. The recording factory has no inner factory yet, so an executor created
    // during the start would be recorded but would run nothing.
    c.Start();
    // Resolves the concrete factory and not the interface: the interface now leads to the
    // recording factory, which would then call its own Create without end. The container owns the
    // real factory, and only its address is kept.
    commandFactory.inner = &c.Resolve<UnionCommands::UnionCommandExecutor::Factory>();

    // The persisted services, as the archive's initializer registers them on entering the game.
    TK::Interface::PersistInventory& registry = c.Resolve<TK::Interface::PersistInventory>();
    // The registry must be the container's single instance, and services are resolved from the
    // same container, so loading fills the very objects that the rules use. A service left out of
    // this list is not part of what the registry holds for the archive.
    registry.Add(c.Resolve<Timer::Timer>());
    registry.Add(Inventory());
    AddMap(registry, c.Resolve<Storage::IKeyValueMap<std::int32_t, bool>>());
    AddMap(registry, c.Resolve<Storage::IKeyValueMap<std::int64_t, bool>>());
    // The string-keyed map is looked up by its getter interface and a binding id, unlike the two
    // integer-keyed maps; the downcast in AddMap makes the three equal from there on.
    AddMap(registry, c.Resolve<Storage::IKeyValueGetter<std::string, bool>>("KvStrBool"));
    registry.Add(c.Resolve<RedDot::RedDotFacade>());
    registry.Add(c.Resolve<DialogueTrees::FinishedDialogueTreeRecord>());
    registry.Add(c.Resolve<Schedule::ScheduleUnlocker>());
    registry.Add(c.Resolve<Commodity::PurchaseHistory>());
    registry.Add(c.Resolve<Schedule::FinalScheduleHandler>());
    registry.Add(c.Resolve<DialogueTrees::StorylineMarkerRecord>());
    registry.Add(c.Resolve<InteractiveRoom::SignInDesk>());
    registry.Add(c.Resolve<InteractiveRoom::DressUp::ContactsDressUp>());
    registry.Add(c.Resolve<DesktopDressUp::DesktopDressUp>());
    registry.Add(c.Resolve<WAMGame::WAMGamePersistentData>());
    registry.Add(c.Resolve<Detective::InvestigationRecordContainer>());
    registry.Add(c.Resolve<HideAndSeek::HideAndSeekStat>());
    registry.Add(c.Resolve<HideAndSeek::HideAndSeekDailyController>());
    registry.Add(c.Resolve<Chunjie::ChunjieEvent>());
    // Comes last, once the list above is complete, so the archive receives a full registry.
    archive.Register(registry);
}

// Makes a plain BaseConfig, enough for an item that only needs its record to exist. Code that
// reads fields of a derived config needs AddRecord with that type instead. The container of
// configs takes ownership.
void RulesProject::AddConfig(std::int32_t id, std::string name) {
    auto config = std::make_unique<TK::GameBase::BaseConfig>();
    config->Id = id;
    config->Name = std::move(name);
    configs.AddConfig(std::move(config));
}

// The callback captures this project, so the project must stay alive until the login has been
// answered. The first-login commands run before the unlock watcher, so the watcher starts from the
// state they leave behind.
void RulesProject::LoginOnGameScene(const std::string& userId) {
    Request().FastLogin(userId, [this] {
        container.Resolve<GameInit::FirstLoginCommandExecutor>().Run();
        container.Resolve<Business::Condition::TkUnlockConditionWatcher>().Run();
    });
}

}  // namespace Brevant::BusinessLogic::Testing
