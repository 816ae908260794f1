#pragma once

// The leads of one contact that the player owns and has not investigated yet, split into true
// and false leads in the order of the contact's Leads. Built for one query (claim, prepare,
// read, dispose); the pack and its lists are pooled because one is built for every roll and
// for every contact of each availability check.

#include <cstdint>
#include <vector>

#include "framework/pools/Pools.h"
#include "platform/reflection/Type.h"

namespace Engine {
class Container;
}
namespace TK::GameBase {
class IItemGetter;
}
namespace TK::Interface {
class IConfigGetter;
}
namespace Brevant::Config {
class ContactConfig;
class LeadConfig;
}  // namespace Brevant::Config

namespace Brevant::BusinessLogic::Contact {

class LeadPack : public TK::GameBase::ITKPooledObject {
public:
    using Leads = TK::GameBase::PooledList<const Config::LeadConfig*>;

    // Null until the first lead of that kind is added.
    const std::vector<const Config::LeadConfig*>* TrueLeads() const { return trueLeads.get(); }
    const std::vector<const Config::LeadConfig*>* FalseLeads() const { return falseLeads.get(); }
    // Any false lead, or else any true lead.
    bool HasLead() const;
    bool Empty() const { return !HasLead(); }

    void Prepare(const Config::ContactConfig* contact, const TK::GameBase::IItemGetter* items);
    // Releases the lists and gives the pack back to its pool.
    void Dispose();
    void OnEnterPool() override {}

    class Factory {
        ENGINE_TYPE(Factory)
        virtual ~Factory() = default;
    public:
        void Construct(TK::GameBase::IItemGetter& items, TK::Interface::IConfigGetter& configs) {
            items_ = &items;
            configs_ = &configs;
        }
        // A pack of the contact's leads (empty for an unknown contact); the caller disposes it.
        LeadPack* Create(std::int32_t contactId) const;

    private:
        TK::GameBase::IItemGetter* items_ = nullptr;
        TK::Interface::IConfigGetter* configs_ = nullptr;
    };

private:
    Leads trueLeads;
    Leads falseLeads;
};

}  // namespace Brevant::BusinessLogic::Contact
