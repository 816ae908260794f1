/*
 * Keeps the worn record ids of each contact and turns them into config records on load. Loads and
 * saves go through Entry, which fills a missing entry from the wardrobe defaults, so even a load
 * can change the saved map. The public saves choose a field, a record type and a signal for the
 * shared Save template. Construct has to come first, since they all work through the pointers it
 * stores.
 */
#include "logic/dressup/ContactsDressUp.h"

#include "definitions/configs/ContactConfigs.h"
#include "framework/config/IConfigGetter.h"
#include "framework/logging/TKLog.h"
#include "logic/signals/RoomSignals.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic::InteractiveRoom::DressUp {

ENGINE_REGISTER_TYPE(ContactsDressUp);
ENGINE_INJECTABLE(ContactsDressUp);

void ContactsDressUp::Construct(TK::Interface::IConfigGetter& configGetter, Engine::SignalBus& signalBus,
                                IContactWardrobe& contactSetting) {
    configGetter_ = &configGetter;
    signalBus_ = &signalBus;
    contactSetting_ = &contactSetting;
}

bool ContactsDressUp::AddDefaultDressUp(std::int32_t contactId) {
    const Config::DressUpConfig* wardrobe = nullptr;
    if (!contactSetting_->TryGetWardrobe(contactId, wardrobe)) return false;  // the look-up named the contact
    if (!wardrobe) {
        TK::TKLog::LogError("[ContactsDressUp]contact {0} has no wardrobe in its room setting; it wears nothing",
                            contactId);
        return false;
    }
    ContactDressUp entry;
    entry.BackgroundId = wardrobe->DefaultBackground.Id;
    entry.ClothId = wardrobe->DefaultCloth.Id;
    entry.ExpressionId = wardrobe->DefaultExpression.Id;
    entry.LineId = wardrobe->DefaultLine.Id;
    // Assignment overwrites an entry the contact already had, so a direct call resets all four
    // parts, and it does so without firing a signal.
    contactCurrentDressUpMap[contactId] = entry;
    return true;
}

// Looks without creating, unlike Entry. The pointer leads into the map, whose nodes stay in place
// when other contacts are added.
const ContactsDressUp::ContactDressUp* ContactsDressUp::Find(std::int32_t contactId) const {
    auto it = contactCurrentDressUpMap.find(contactId);
    return it == contactCurrentDressUpMap.end() ? nullptr : &it->second;
}

ContactsDressUp::ContactDressUp* ContactsDressUp::Entry(std::int32_t contactId) {
    auto it = contactCurrentDressUpMap.find(contactId);
    if (it != contactCurrentDressUpMap.end()) return &it->second;
    if (!AddDefaultDressUp(contactId)) return nullptr;
    // AddDefaultDressUp has just stored the entry, so the subscript finds it and does not insert
    // one with zero ids.
    return &contactCurrentDressUpMap[contactId];
}

const Config::ClothConfig* ContactsDressUp::LoadCloth(std::int32_t contactId) {
    const ContactDressUp* e = Entry(contactId);
    return e ? configGetter_->GetConfig<Config::ClothConfig>(e->ClothId) : nullptr;
}

const Config::ExpressionConfig* ContactsDressUp::LoadExpression(std::int32_t contactId) {
    const ContactDressUp* e = Entry(contactId);
    return e ? configGetter_->GetConfig<Config::ExpressionConfig>(e->ExpressionId) : nullptr;
}

const Config::ContactBackgroundConfig* ContactsDressUp::LoadBackground(std::int32_t contactId) {
    const ContactDressUp* e = Entry(contactId);
    return e ? configGetter_->GetConfig<Config::ContactBackgroundConfig>(e->BackgroundId) : nullptr;
}

const Config::LineConfig* ContactsDressUp::LoadLine(std::int32_t contactId) {
    const ContactDressUp* e = Entry(contactId);
    return e ? configGetter_->GetConfig<Config::LineConfig>(e->LineId) : nullptr;
}

template <class Record, class Signal>
void ContactsDressUp::Save(std::int32_t contactId, std::int32_t ContactDressUp::*field, std::int32_t id) {
    ContactDressUp* e = Entry(contactId);
    // A first save of a default id leaves here too: Entry has already stored the new entry with
    // that id, so the map changed but no signal is fired.
    if (!e || e->*field == id) return;
    // Written before the signal, so a listener that loads the part again, as the dress-up
    // condition does, gets the new one.
    e->*field = id;
    // An id without a record is still stored; the signal then carries null as the worn record.
    signalBus_->Fire(Signal(configGetter_->GetConfig<Config::ContactConfig>(contactId),
                            configGetter_->GetConfig<Record>(id)));
}

void ContactsDressUp::SaveCloth(std::int32_t contactId, std::int32_t id) {
    Save<Config::ClothConfig, Signals::OnDressUpClothSignal>(contactId, &ContactDressUp::ClothId, id);
}

void ContactsDressUp::SaveExpression(std::int32_t contactId, std::int32_t id) {
    Save<Config::ExpressionConfig, Signals::OnDressUpExpressionSignal>(contactId, &ContactDressUp::ExpressionId, id);
}

void ContactsDressUp::SaveBackGround(std::int32_t contactId, std::int32_t id) {
    Save<Config::ContactBackgroundConfig, Signals::OnDressUpBackgroundSignal>(contactId, &ContactDressUp::BackgroundId,
                                                                              id);
}

void ContactsDressUp::SaveLine(std::int32_t contactId, std::int32_t id) {
    Save<Config::LineConfig, Signals::OnDressUpLineSignal>(contactId, &ContactDressUp::LineId, id);
}

std::int32_t ContactsDressUp::LoadExpressionId(std::int32_t contactId) {
    const ContactDressUp* e = Entry(contactId);
    return e ? e->ExpressionId : 0;
}

void ContactsDressUp::SaveExpressionId(std::int32_t contactId, std::int32_t expressionId) {
    // Going through SaveExpression keeps the signal: a changed id written through the interface is
    // announced like any other.
    SaveExpression(contactId, expressionId);
}

}  // namespace Brevant::BusinessLogic::InteractiveRoom::DressUp
