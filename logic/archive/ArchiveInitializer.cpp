/*
 * Builds the list of services that are saved and hands it to the archive. Each row of the table
 * carries a pointer to an AddResolved instance, which resolves one service and puts it in the
 * persist inventory. Run walks the rows in order and registers the inventory with the archive
 * last. Construct must have set the archive, the container and the inventory before Run, which
 * uses all three without checking them.
 */
#include "logic/archive/ArchiveInitializer.h"

#include <memory>
#include <string>
#include <type_traits>

#include "framework/inventory/Inventory.h"
#include "framework/logging/TKLog.h"
#include "framework/persistence/IArchive.h"
#include "framework/persistence/PersistInventory.h"
#include "framework/persistence/PersistableAdaptor.h"
#include "logic/chunjie/ChunjieEvent.h"
#include "logic/commodity/PurchaseHistory.h"
#include "logic/detective/InvestigationRecord.h"
#include "logic/dialoguetrees/FinishedDialogueTreeRecord.h"
#include "logic/dialoguetrees/StorylineMarkerRecord.h"
#include "logic/gamestatistics/LocalGameStat.h"
#include "logic/hideandseek/HideAndSeekDailyController.h"
#include "logic/hideandseek/HideAndSeekStat.h"
#include "logic/keyvalue/KeyValueMap.h"
#include "logic/desktopdressup/DesktopDressUp.h"
#include "logic/dressup/ContactsDressUp.h"
#include "logic/patch/Patches.h"
#include "logic/reddot/RedDotFacade.h"
#include "logic/room/SignInDesk.h"
#include "logic/schedule/FinalScheduleHandler.h"
#include "logic/schedule/ScheduleUnlocker.h"
#include "logic/timer/Timer.h"
#include "logic/wamgame/WAMGamePersistentData.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic::Archive {

namespace {

using TK::Interface::PersistInventory;

// Adds the resolved object as it is when it is persisted, else through an adaptor over its
// concrete class (whose readable name is the save key).
template <class Resolved, class Concrete, const char* Id = nullptr>
void AddResolved(Engine::Container& container, PersistInventory& registry) {
    // A pointer, because the two branches below resolve differently and a reference could not be
    // declared first and bound later.
    Resolved* resolved = nullptr;
    // Decided at compile time: rows without an Id use the plain binding, while the row with
    // kKvStrBool asks for the binding of that name.
    if constexpr (Id == nullptr) {
        resolved = &container.Resolve<Resolved>();
    } else {
        resolved = &container.Resolve<Resolved>(Engine::BindingId(Id));
    }
    Resolved& object = *resolved;
    // When the static type is already persisted no runtime check is needed, and the adaptor code
    // below is not compiled for it.
    if constexpr (std::is_base_of_v<TK::Interface::IPersistable, Resolved>) {
        registry.Add(static_cast<TK::Interface::IPersistable&>(object));
    } else {
        // The static type may be an interface that knows nothing of saving while the bound object
        // does, so the object itself is asked.
        if (auto* persisted = dynamic_cast<TK::Interface::IPersistable*>(&object)) {
            registry.Add(*persisted);
            return;
        }
        // The cast to a reference throws std::bad_cast when the bound object is not a Concrete. A
        // row's second type therefore has to follow the binding whenever that is changed to
        // another class.
        registry.Add(std::make_unique<TK::Interface::PersistableAdaptor>(dynamic_cast<Concrete&>(object)));
    }
}

// A named array, since a string literal cannot be a template argument. The same array fills the
// row's BindingId, so the text shown and the id resolved agree.
constexpr char kKvStrBool[] = "KvStrBool";

template <class K>
using Map = Storage::KeyValueMap<K, bool>;

}  // namespace

// Run reads only the Add pointer of a row. The three texts describe what Add does and do not steer
// it, so a change to a row's template arguments needs its texts changed too.
const std::array<ArchiveInitializer::PersistConfig, ArchiveInitializer::kEntryCount>& ArchiveInitializer::Configs() {
    using namespace Storage;
    // The array has kEntryCount places. A row too many does not compile, but a row too few does:
    // the last place is then filled with defaults, its Add is null, and Run skips it as pending.
    // Raise or lower the constant together with the rows.
    static const std::array<PersistConfig, kEntryCount> configs = {{
        {"IPatchOperation", "", "PatchRecord",
         &AddResolved<Defined::Interfaces::IPatchOperation, Support::Patch::PatchRecord>},
        {"Timer", "", "Timer", &AddResolved<Timer::Timer, Timer::Timer>},
        {"Inventory", "", "Inventory", &AddResolved<TK::GameBase::Inventory, TK::GameBase::Inventory>},
        {"IKeyValueGetter<string, bool>", kKvStrBool, "KeyValueMap<string, bool>",
         &AddResolved<IKeyValueGetter<std::string, bool>, Map<std::string>, kKvStrBool>},
        {"IKeyValueMap<int, bool>", "", "KeyValueMap<int, bool>",
         &AddResolved<IKeyValueMap<std::int32_t, bool>, Map<std::int32_t>>},
        {"IKeyValueMap<long, bool>", "", "KeyValueMap<long, bool>",
         &AddResolved<IKeyValueMap<std::int64_t, bool>, Map<std::int64_t>>},
        {"RedDotFacade", "", "RedDot_{0}", &AddResolved<RedDot::RedDotFacade, RedDot::RedDotFacade>},
        {"InvestigationRecordContainer", "", "InvestigationRecordContainer",
         &AddResolved<Detective::InvestigationRecordContainer, Detective::InvestigationRecordContainer>},
        {"FinishedDialogueTreeRecord", "", "FinishedDialogueTreeRecord",
         &AddResolved<DialogueTrees::FinishedDialogueTreeRecord, DialogueTrees::FinishedDialogueTreeRecord>},
        {"ScheduleUnlocker", "", "ScheduleUnlocker",
         &AddResolved<Schedule::ScheduleUnlocker, Schedule::ScheduleUnlocker>},
        {"PurchaseHistory", "", "PurchaseHistory", &AddResolved<Commodity::PurchaseHistory, Commodity::PurchaseHistory>},
        {"FinalScheduleHandler", "", "FinalScheduleHandler",
         &AddResolved<Schedule::FinalScheduleHandler, Schedule::FinalScheduleHandler>},
        {"LocalGameStat", "", "LocalGameStat",
         &AddResolved<GameStatistics::LocalGameStat, GameStatistics::LocalGameStat>},
        {"StorylineMarkerRecord", "", "StorylineMarkerRecord",
         &AddResolved<DialogueTrees::StorylineMarkerRecord, DialogueTrees::StorylineMarkerRecord>},
        {"ContactsDressUp", "", "ContactsDressUp",
         &AddResolved<InteractiveRoom::DressUp::ContactsDressUp, InteractiveRoom::DressUp::ContactsDressUp>},
        {"SignInDesk", "", "SignInDesk", &AddResolved<InteractiveRoom::SignInDesk, InteractiveRoom::SignInDesk>},
        {"WAMGamePersistentData", "", "WAMGamePersistentData",
         &AddResolved<WAMGame::WAMGamePersistentData, WAMGame::WAMGamePersistentData>},
        {"DesktopDressUp", "", "DesktopDressUp",
         &AddResolved<DesktopDressUp::DesktopDressUp, DesktopDressUp::DesktopDressUp>},
        {"HideAndSeekStat", "", "HideAndSeekStat",
         &AddResolved<HideAndSeek::HideAndSeekStat, HideAndSeek::HideAndSeekStat>},
        {"HideAndSeekDailyController", "", "HideAndSeekDailyController",
         &AddResolved<HideAndSeek::HideAndSeekDailyController, HideAndSeek::HideAndSeekDailyController>},
        {"ChunjieEvent", "", "ChunjieEvent", &AddResolved<Chunjie::ChunjieEvent, Chunjie::ChunjieEvent>},
    }};
    return configs;
}

void ArchiveInitializer::Run() {
    if (hasRun) return;
    // Set before the work, so that a Run entered again while a service is being resolved returns
    // at once instead of adding entries twice.
    hasRun = true;
    for (const PersistConfig& config : Configs()) {
        if (config.Pending()) continue;
        config.Add(*container, *persistInventory);
    }
    // Comes after the loop, so the archive is given an inventory that already holds its entries.
    archive->Register(*persistInventory);
}

}  // namespace Brevant::BusinessLogic::Archive
