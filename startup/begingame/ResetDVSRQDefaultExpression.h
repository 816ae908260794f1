#pragma once

// Repairs one known bad value in saved dress-up data when the game scene starts: for the two
// authored contacts, in order, a stored expression that is the faulty one is replaced by the
// default expression of the contact's interaction-room dress-up. Other stored values, and a
// contact with nothing stored, are left alone; once the data is sound it changes nothing.
// It works over two small seams that the contacts' dress-up and the room's contact settings
// implement; with either missing it does nothing.

#include <cstdint>

#include "logic/dressup/ContactDressUpSeams.h"
#include "platform/scene/Component.h"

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
