#pragma once

// Which contacts a detective can be sent to, and which of a contact's leads is the newest.
// Both are stateless; every answer builds lead packs and gives them back.
//
// Available contacts: every owned contact (ItemContact and its subclasses), less those blocked
// for AppointDetective, those an owned detective that is not Idle is investigating, and those
// without an owned Unlocked lead.

#include <vector>

#include "logic/detective/LeadPack.h"
#include "platform/reflection/Type.h"

namespace TK::GameBase {
class IItemListGetter;
class IItemGetter;
}  // namespace TK::GameBase
namespace Brevant::Config {
class ContactConfig;
}
namespace Brevant::BusinessLogic::VornChat::Contact {
class ItemContact;
}

namespace Brevant::BusinessLogic::Detective {

class ItemLead;

class IContactLeadGetter {
    ENGINE_TYPE(IContactLeadGetter)
    virtual ~IContactLeadGetter() = default;
    virtual bool HasLead(const Config::ContactConfig* contact) const = 0;
    // A fresh pack; the caller disposes it.
    virtual void GetLeadPack(const Config::ContactConfig* contact, Contact::LeadPack*& pack) const = 0;
    // The owned lead of the pack (true leads first) with the greatest pick time; on equal times
    // the first met. Null for an empty pack.
    virtual ItemLead* GetLatestLead(const Config::ContactConfig* contact) const = 0;
};

class IInvestigateContactGetter {
    ENGINE_TYPE(IInvestigateContactGetter)
    virtual ~IInvestigateContactGetter() = default;
    virtual bool HasAvailableContacts() const = 0;
    // Appends the available contacts to `list`.
    virtual void GetAvailableContacts(std::vector<VornChat::Contact::ItemContact*>& list) const = 0;
};

class ContactLeadGetter final : public IContactLeadGetter {
    ENGINE_TYPE(ContactLeadGetter, IContactLeadGetter)
public:
    void Construct(Contact::LeadPack::Factory& factory, TK::GameBase::IItemGetter& items);
    bool HasLead(const Config::ContactConfig* contact) const override;
    void GetLeadPack(const Config::ContactConfig* contact, Contact::LeadPack*& pack) const override;
    ItemLead* GetLatestLead(const Config::ContactConfig* contact) const override;

private:
    Contact::LeadPack::Factory* factory = nullptr;
    TK::GameBase::IItemGetter* items = nullptr;
};

class InvestigateContactGetter final : public IInvestigateContactGetter {
    ENGINE_TYPE(InvestigateContactGetter, IInvestigateContactGetter)
public:
    void Construct(TK::GameBase::IItemListGetter& items, IContactLeadGetter& leads);
    bool HasAvailableContacts() const override;
    void GetAvailableContacts(std::vector<VornChat::Contact::ItemContact*>& list) const override;

private:
    TK::GameBase::IItemListGetter* items = nullptr;
    IContactLeadGetter* leads = nullptr;
};

}  // namespace Brevant::BusinessLogic::Detective
