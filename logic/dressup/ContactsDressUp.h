#pragma once

// What each contact wears, saved under "ContactsDressUp": per contact id one record id of each
// kind (cloth, expression, background, line). A contact's entry is made from its room
// setting's wardrobe defaults at its first load or save, and kept from then on (later changes
// of the authored defaults do not reach it).
//
// A contact without a room setting, or whose setting has no wardrobe, gets no entry: its loads
// give null and its saves change nothing, each with an error. A save of the id already worn
// changes nothing and fires nothing; any other save fires the kind's dress-up signal with the
// contact's record and the newly worn one.

#include <cstdint>
#include <map>

#include "definitions/configs/PhoneConfigs.h"
#include "framework/persistence/PersistableObject.h"
#include "logic/dressup/ContactDressUpSeams.h"

namespace Engine {
class SignalBus;
}
namespace TK::Interface {
class IConfigGetter;
}

namespace Brevant::BusinessLogic::InteractiveRoom::DressUp {

class ContactsDressUp : public TK::Interface::PersistableObject, public IContactExpressionStore {
    ENGINE_TYPE(ContactsDressUp, TK::Interface::PersistableObject, IContactExpressionStore)
public:
    struct ContactDressUp {
        ENGINE_STRUCT(ContactDressUp)
        std::int32_t ClothId = 0;
        std::int32_t ExpressionId = 0;
        std::int32_t BackgroundId = 0;
        std::int32_t LineId = 0;
        static void DescribeType(Engine::TypeBuilder<ContactDressUp>& t) {
            t.Field("ClothId", &ContactDressUp::ClothId)
                .Field("ExpressionId", &ContactDressUp::ExpressionId)
                .Field("BackgroundId", &ContactDressUp::BackgroundId)
                .Field("LineId", &ContactDressUp::LineId);
        }
    };

    void Construct(TK::Interface::IConfigGetter& configGetter, Engine::SignalBus& signalBus,
                   IContactWardrobe& contactSetting);

    const Config::ClothConfig* LoadCloth(std::int32_t contactId);
    const Config::ExpressionConfig* LoadExpression(std::int32_t contactId);
    const Config::ContactBackgroundConfig* LoadBackground(std::int32_t contactId);
    const Config::LineConfig* LoadLine(std::int32_t contactId);
    void SaveCloth(std::int32_t contactId, std::int32_t clothId);
    void SaveExpression(std::int32_t contactId, std::int32_t expressionId);
    void SaveBackGround(std::int32_t contactId, std::int32_t backgroundId);
    void SaveLine(std::int32_t contactId, std::int32_t lineId);
    // The contact's entry from its defaults (replacing one it had); false, with an error, when
    // the contact has no setting or no wardrobe.
    bool AddDefaultDressUp(std::int32_t contactId);

    // The entry, or null (none made yet).
    const ContactDressUp* Find(std::int32_t contactId) const;

    // The repair of a known bad expression reads and writes ids through these.
    std::int32_t LoadExpressionId(std::int32_t contactId) override;
    void SaveExpressionId(std::int32_t contactId, std::int32_t expressionId) override;

    static void DescribeType(Engine::TypeBuilder<ContactsDressUp>& t) {
        t.Field("contactCurrentDressUpMap", &ContactsDressUp::contactCurrentDressUpMap);
    }

private:
    // The contact's entry, made from the defaults when missing; null when it cannot be made.
    ContactDressUp* Entry(std::int32_t contactId);
    template <class Record, class Signal>
    void Save(std::int32_t contactId, std::int32_t ContactDressUp::*field, std::int32_t id);

    std::map<std::int32_t, ContactDressUp> contactCurrentDressUpMap;
    TK::Interface::IConfigGetter* configGetter_ = nullptr;
    Engine::SignalBus* signalBus_ = nullptr;
    IContactWardrobe* contactSetting_ = nullptr;
};

}  // namespace Brevant::BusinessLogic::InteractiveRoom::DressUp
