#pragma once

#include "logic/keyvalue/ValueContracts.h"
#include "logic/requests/RequestLocal.h"
#include "platform/di/BindingId.h"

namespace Brevant::BusinessLogic::Request {

// The bound request layer: saving happens only while the optional-save switch is on. The
// switch guards this layer's Save and the save inside Backup; code that saves through the
// archive directly is not covered.
class RequestLocalWithOptionalSave final : public RequestLocal {
    ENGINE_TYPE(RequestLocalWithOptionalSave, RequestLocal)

    void Construct(TK::GameBase::Inventory& inventory, TK::Interface::IItemFactory& itemFactory,
                   TK::Notification::ISendNotification& notifications, TK::Interface::IArchive& userArchive,
                   GameInit::GameFirstLoginState& firstLoginState,
                   Engine::Id<Storage::IGetValue<bool>&, "QueryRequestLocalWithOptionalSaveState"> canSave) {
        RequestLocal::Construct(inventory, itemFactory, notifications, userArchive, firstLoginState);
        canSaveGetter = &canSave.value;
    }

    // While the switch is off: nothing is saved and neither callback is called.
    void Save(OnSucc onSucc = {}, OnFail onFail = {}) override;

private:
    Storage::IGetValue<bool>* canSaveGetter = nullptr;
};

}  // namespace Brevant::BusinessLogic::Request
