/*
 * Turns the desktop's saved ids into records, announces each save, grants auto-unlock records to
 * the inventory and brings red dots in line with the items' unread flags. Reads go through Loaded,
 * which decides between the stored record and the default; saves store the id and then fire a
 * signal. The granting runs from the inventory-loaded signal and the red-dot repair from the
 * component's start, and neither touches the saved choice. DesktopDressUp and
 * InitAutoUnlockDesktopDressUp use their injected pointers unchecked, so Construct has to run
 * before their other methods.
 */
#include "logic/desktopdressup/DesktopDressUp.h"

#include <string>
#include <vector>

#include "definitions/helpers/ConfigCollection.h"
#include "framework/config/IConfigGetter.h"
#include "framework/inventory/IItemListGetter.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/items/ItemSignals.h"
#include "framework/logging/TKLog.h"
#include "logic/desktopdressup/DesktopItems.h"
#include "logic/reddot/IRedDotNode.h"
#include "logic/signals/DesktopDressUpSignals.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic::DesktopDressUp {

ENGINE_REGISTER_TYPE(DesktopDressUp);
ENGINE_INJECTABLE(DesktopDressUp);
ENGINE_INJECTABLE(InitAutoUnlockDesktopDressUp);
ENGINE_REGISTER_TYPE(DesktopDressUpItemRedDotStateFixer);
ENGINE_INJECTABLE(DesktopDressUpItemRedDotStateFixer);

namespace Cfg = Brevant::Config;

// Keeps addresses, not copies: the setting's defaults are read again at each load, so all three
// objects must outlive this one.
void DesktopDressUp::Construct(TK::Interface::IConfigGetter& configGetter, Cfg::DesktopDressUpSetting& setting,
                               Engine::SignalBus& signalBus) {
    configGetter_ = &configGetter;
    setting_ = &setting;
    signalBus_ = &signalBus;
}

// A stored id that no record has any more (content changed under a save): the default shows and
// the id stays stored; named once.
template <class T>
const T* DesktopDressUp::Loaded(std::int32_t id, const Cfg::ConfigRef<T>& fallback) const {
    // Zero is answered before the lookup, so a part that was never chosen is not logged as
    // missing.
    if (id == 0) return fallback.Get();
    if (const T* record = configGetter_->GetConfig<T>(id)) return record;
    // The insert reports true only when the id is new to the set, so later reads of the same stale
    // id stay silent. One set serves all four kinds: an id missing both as a background and as a
    // line gives one log line in total.
    if (missing_.insert(id).second)
        TK::TKLog::LogError("[DesktopDressUp]没有找到{0}的配置，使用默认装扮", std::to_string(id));
    return fallback.Get();
}

// Each of the four loads must pair its id with the default of the same kind. The result is null
// when neither a record nor a default exists, so callers have to test it.
const Cfg::DesktopBackgroundConfig* DesktopDressUp::LoadBg() const { return Loaded(bgId, setting_->DefaultBg); }
const Cfg::PortraitConfig* DesktopDressUp::LoadPortrait() const { return Loaded(portraitId, setting_->DefaultPortrait); }
const Cfg::PortraitBoxConfig* DesktopDressUp::LoadPortraitBox() const {
    return Loaded(portraitBoxId, setting_->DefaultPortraitBox);
}
const Cfg::DesktopLineConfig* DesktopDressUp::LoadLine() const { return Loaded(lineId, setting_->DefaultLine); }

void DesktopDressUp::SaveBg(std::int32_t id) {
    // The id is stored before the signal fires, because listeners read it back: the dress-up
    // condition checker calls LoadBg inside its handler and would otherwise compare the previous
    // choice. The other three saves keep the same order.
    bgId = id;
    // The lookup here bypasses Loaded, so the signal does not carry the default in place of an id
    // without a record; a listener that needs what the desktop shows has to ask LoadBg.
    signalBus_->Fire(Signals::OnSaveDesktopBackgroundSignal(configGetter_->GetConfig<Cfg::DesktopBackgroundConfig>(id)));
}
void DesktopDressUp::SavePortrait(std::int32_t id) {
    portraitId = id;
    signalBus_->Fire(Signals::OnSaveDesktopPortraitSignal(configGetter_->GetConfig<Cfg::PortraitConfig>(id)));
}
void DesktopDressUp::SavePortraitBox(std::int32_t id) {
    portraitBoxId = id;
    signalBus_->Fire(Signals::OnSaveDesktopPortraitBoxSignal(configGetter_->GetConfig<Cfg::PortraitBoxConfig>(id)));
}
void DesktopDressUp::SaveLine(std::int32_t id) {
    lineId = id;
    signalBus_->Fire(Signals::OnSaveDesktopLineSignal(configGetter_->GetConfig<Cfg::DesktopLineConfig>(id)));
}

InitAutoUnlockDesktopDressUp::~InitAutoUnlockDesktopDressUp() {
    // The bus is null when Construct never ran. Otherwise the handler has to go, or the bus could
    // call into a destroyed object.
    if (signalBus_)
        signalBus_->TryUnsubscribe<Tovarek::Signal::OnInventoryLoadedSignal>(this,
                                                                            &InitAutoUnlockDesktopDressUp::OnInventoryLoaded);
}

void InitAutoUnlockDesktopDressUp::Construct(TK::GameBase::IItemUpdater& itemUpdater,
                                             Cfg::Helper::ConfigCollectionFactory& factory, Engine::SignalBus& signalBus) {
    itemUpdater_ = &itemUpdater;
    factory_ = &factory;
    signalBus_ = &signalBus;
}

void InitAutoUnlockDesktopDressUp::Initialize() {
    signalBus_->SubscribeUnique<Tovarek::Signal::OnInventoryLoadedSignal>(this,
                                                                         &InitAutoUnlockDesktopDressUp::OnInventoryLoaded);
}

namespace {
// Works in two passes: the ids of the marked records are copied out, the collection is given back,
// and only then is the inventory changed. The copied ids are plain numbers, so they stay valid
// after Dispose.
template <class T>
void OwnAutoUnlocked(Cfg::Helper::ConfigCollectionFactory& factory, TK::GameBase::IItemUpdater& updater) {
    auto* records = factory.CreateConfigCollection<T>();
    std::vector<std::int32_t> ids;
    for (const T* config : *records)
        if (config->IsAutoUnlock) ids.push_back(config->Id);
    records->Dispose();  // before adding: a pick may ask the same pool
    // Makes repeated loads harmless: with ids 1, 2 and 3 marked and 2 already owned, only 1 and 3
    // are added, one of each, and the next load adds nothing.
    for (std::int32_t id : ids)
        if (!updater.HasItem(id)) updater.AddItem(id, 1);
}

template <class Item>
void Fix(TK::GameBase::IItemListGetter& items) {
    std::vector<Item*> owned;
    items.GetItems<Item>(owned);
    for (Item* item : owned) {
        RedDot::IRedDotNode* node = item->RedDotNode();
        // The node is written only where it disagrees with the item, so entries that already match
        // cause no Set. An item without a node is passed over.
        if (node && node->Get(item->ItemId(), false) != item->IsDirty()) node->Set(item->ItemId(), item->IsDirty());
    }
}
}  // namespace

// A further record kind needs its own line here, and one in TryToFixAll for its red dot.
void InitAutoUnlockDesktopDressUp::OnInventoryLoaded(const Tovarek::Signal::OnInventoryLoadedSignal&) {
    OwnAutoUnlocked<Cfg::DesktopBackgroundConfig>(*factory_, *itemUpdater_);
    OwnAutoUnlocked<Cfg::DesktopLineConfig>(*factory_, *itemUpdater_);
    OwnAutoUnlocked<Cfg::PortraitConfig>(*factory_, *itemUpdater_);
    OwnAutoUnlocked<Cfg::PortraitBoxConfig>(*factory_, *itemUpdater_);
}

void DesktopDressUpItemRedDotStateFixer::TryToFixAll() {
    // Without an injected item list, Start leaves the red dots as they are.
    if (!items_) return;
    Fix<ItemDesktopLine>(*items_);
    Fix<ItemDesktopBackground>(*items_);
    Fix<ItemPortrait>(*items_);
    Fix<ItemPortraitBox>(*items_);
}

}  // namespace Brevant::BusinessLogic::DesktopDressUp
