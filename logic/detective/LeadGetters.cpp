/*
 * Answers which contacts can be investigated and which owned lead was picked up last. Both getters
 * compute from the current inventory on each call and keep no results. InvestigateContactGetter
 * collects the busy detectives' targets, then filters the owned contacts, asking the lead getter
 * about each one that is left. Packs and pooled lists are given back before the methods return,
 * except the pack handed out by GetLeadPack.
 */
#include "logic/detective/LeadGetters.h"

#include <algorithm>

#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/InvestigationConfigs.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/inventory/IItemListGetter.h"
#include "framework/pools/Pools.h"
#include "logic/contact/ItemContact.h"
#include "logic/detective/ItemDetective.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic::Detective {

ENGINE_INJECTABLE(ContactLeadGetter);
ENGINE_INJECTABLE(InvestigateContactGetter);

using VornChat::Contact::ItemContact;

void ContactLeadGetter::Construct(Contact::LeadPack::Factory& packs, TK::GameBase::IItemGetter& owned) {
    factory = &packs;
    items = &owned;
}

bool ContactLeadGetter::HasLead(const Config::ContactConfig* contact) const {
    if (!contact) return false;
    Contact::LeadPack* pack = factory->Create(contact->Id);
    const bool any = pack->HasLead();
    pack->Dispose();
    return any;
}

void ContactLeadGetter::GetLeadPack(const Config::ContactConfig* contact, Contact::LeadPack*& pack) const {
    // A null contact is looked up as id 0, so the caller gets a pack to dispose here too.
    pack = factory->Create(contact ? contact->Id : 0);
}

ItemLead* ContactLeadGetter::GetLatestLead(const Config::ContactConfig* contact) const {
    if (!contact) return nullptr;
    Contact::LeadPack* pack = factory->Create(contact->Id);
    ItemLead* latest = nullptr;
    for (const auto* list : {pack->TrueLeads(), pack->FalseLeads()}) {
        if (!list) continue;
        for (const Config::LeadConfig* lead : *list) {
            ItemLead* item = items->GetItem<ItemLead>(lead->Id);
            // The strict comparison keeps the earlier find on a tie, and the list order puts true
            // leads first.
            if (item && (!latest || item->PickedTimeStamp() > latest->PickedTimeStamp())) latest = item;
        }
    }
    // The result points to an inventory item, not into the pack, so it can be returned after this.
    pack->Dispose();
    return latest;
}

void InvestigateContactGetter::Construct(TK::GameBase::IItemListGetter& owned, IContactLeadGetter& leadGetter) {
    items = &owned;
    leads = &leadGetter;
}

void InvestigateContactGetter::GetAvailableContacts(std::vector<ItemContact*>& list) const {
    TK::GameBase::PooledList<ItemDetective*> detectives = TK::GameBase::ListPool<ItemDetective*>::Claim();
    items->GetItems(*detectives);
    TK::GameBase::PooledList<std::int32_t> targets = TK::GameBase::ListPool<std::int32_t>::Claim();
    for (const ItemDetective* detective : *detectives) {
        if (detective->DetectiveState() != Defined::DetectiveState::Idle) targets->push_back(detective->TargetId());
    }
    detectives.Release();
    // Entries the caller already had lie before this index and are neither checked nor removed.
    const std::size_t first = list.size();
    items->GetItems(list);
    // Walks backwards so that an erase moves only entries already checked. With first 2 and size 5
    // it visits 4, 3, 2; with nothing appended it ends at once.
    for (std::size_t i = list.size(); i-- > first;) {
        const ItemContact* contact = list[i];
        const Config::ContactConfig* config = contact->Config();
        const bool blocked = config && config->IsBlocked(Defined::ContactBlockedScenario::AppointDetective);
        const bool targeted =
            !blocked && std::find(targets->begin(), targets->end(), contact->ItemId()) != targets->end();
        // The lead check comes last because it builds a whole pack for each contact it is asked
        // about. A contact without a config has no leads and is dropped here.
        if (blocked || targeted || !leads->HasLead(config)) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
    targets.Release();
}

bool InvestigateContactGetter::HasAvailableContacts() const {
    TK::GameBase::PooledList<ItemContact*> contacts = TK::GameBase::ListPool<ItemContact*>::Claim(8);
    GetAvailableContacts(*contacts);
    const bool any = !contacts->empty();
    contacts.Release();
    return any;
}

}  // namespace Brevant::BusinessLogic::Detective
