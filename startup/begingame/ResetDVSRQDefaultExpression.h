#pragma once

// Repairs one known bad value in saved dress-up data when the game scene starts: for the two
// authored contacts, in order, a stored expression that is the faulty one is replaced by the
// default expression of the contact's interaction-room dress-up. Other stored values, and a
// contact with nothing stored, are left alone; once the data is sound it changes nothing.
// It works over two small seams that the dress-up and interaction-room modules implement;
// while nothing implements them it does nothing.

#include <cstdint>

#include "platform/scene/Component.h"

namespace Brevant::BusinessLogic::InteractiveRoom::DressUp {

// The contacts' stored expressions (ContactsDressUp).
class IContactExpressionStore {
    ENGINE_TYPE(IContactExpressionStore)
    virtual ~IContactExpressionStore() = default;
    // The stored expression record id of the contact; 0 when none is stored.
    virtual std::int32_t LoadExpression(std::int32_t contactId) = 0;
    virtual void SaveExpression(std::int32_t contactId, std::int32_t expressionId) = 0;
};

// The interaction room's contact settings: the default expression of a contact's dress-up;
// 0 when the contact has no setting.
class IContactDefaultExpression {
    ENGINE_TYPE(IContactDefaultExpression)
    virtual ~IContactDefaultExpression() = default;
    virtual std::int32_t DefaultExpression(std::int32_t contactId) = 0;
};

}  // namespace Brevant::BusinessLogic::InteractiveRoom::DressUp

namespace Brevant::UI::BugFix {

class ResetDVSRQDefaultExpression : public Engine::Component {
    ENGINE_TYPE(ResetDVSRQDefaultExpression, Engine::Component)
public:
    // Record ids, authored as {"record": id}.
    std::int32_t contactDV = 0;
    std::int32_t contactSRQ = 0;
    std::int32_t bugExpression = 0;
    static void DescribeType(Engine::TypeBuilder<ResetDVSRQDefaultExpression>& t) {
        t.Field("contactDV", &ResetDVSRQDefaultExpression::contactDV)
            .Field("contactSRQ", &ResetDVSRQDefaultExpression::contactSRQ)
            .Field("bugExpression", &ResetDVSRQDefaultExpression::bugExpression);
    }
    void Construct(BusinessLogic::InteractiveRoom::DressUp::IContactExpressionStore* contactsDressUp,
                   BusinessLogic::InteractiveRoom::DressUp::IContactDefaultExpression* interactionRoomContactSetting) {
        contactsDressUp_ = contactsDressUp;
        settings_ = interactionRoomContactSetting;
    }
    // What Start does; public for the tests.
    void Repair();

protected:
    void Start() override { Repair(); }

private:
    void RepairContact(std::int32_t contactId);

    BusinessLogic::InteractiveRoom::DressUp::IContactExpressionStore* contactsDressUp_ = nullptr;
    BusinessLogic::InteractiveRoom::DressUp::IContactDefaultExpression* settings_ = nullptr;
};

}  // namespace Brevant::UI::BugFix
