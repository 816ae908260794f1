/*
 * Builds a pack by matching a contact's configured leads against the player's items. Create claims
 * a pack and Prepare fills it, claiming a list only when a lead of that kind turns up; Dispose
 * undoes both.
 */
#include "logic/detective/LeadPack.h"

#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/InvestigationConfigs.h"
#include "framework/config/IConfigGetter.h"
#include "framework/inventory/IItemGetter.h"
#include "logic/detective/ItemDetective.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic::Contact {

ENGINE_INJECTABLE(LeadPack::Factory);

bool LeadPack::HasLead() const {
    if (falseLeads && !falseLeads->empty()) return true;
    return trueLeads && !trueLeads->empty();
}

void LeadPack::Prepare(const Config::ContactConfig* contact, const TK::GameBase::IItemGetter* items) {
    // An unknown contact or missing service leaves both lists null, which HasLead reads as no
    // leads.
    if (!contact || contact->Leads.empty() || !items) return;
    for (const auto& ref : contact->Leads) {
        const Config::LeadConfig* lead = ref.Get();
        if (!lead) continue;
        const auto* item = items->GetItem<Detective::ItemLead>(lead->Id);
        // Leads not owned or already investigated are left out, so the pack holds just what a roll
        // may still find.
        if (!item || item->LeadType() != Defined::LeadType::Unlocked) continue;
        Leads& list = lead->IsTrueLead ? trueLeads : falseLeads;
        if (!list) list = TK::GameBase::ListPool<const Config::LeadConfig*>::Claim();
        list->push_back(lead);
    }
}

void LeadPack::Dispose() {
    // The lists must go back first: OnEnterPool clears nothing, and a reused pack would otherwise
    // start with old leads.
    trueLeads.Release();
    falseLeads.Release();
    LeadPack* self = this;
    TK::GameBase::ObjectPool<LeadPack>::Release(self);
}

LeadPack* LeadPack::Factory::Create(std::int32_t contactId) const {
    LeadPack* pack = TK::GameBase::ObjectPool<LeadPack>::Claim();
    pack->Prepare(configs_ ? configs_->GetConfig<Config::ContactConfig>(contactId) : nullptr, items_);
    return pack;
}

}  // namespace Brevant::BusinessLogic::Contact
