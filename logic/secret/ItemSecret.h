#pragma once

// A secret (133/1), won in the whack-a-mole game: its pick grants its lead (which starts the
// investigation) and fires OnSecretPickedSignal; it is finished when that lead is. The item
// owns its subscription to OnLeadFinishedSignal: taken at pick and at load while unfinished,
// dropped when the lead finishes and when the item is removed or destroyed.

#include "definitions/configs/EventSettings.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/items/ItemBase.h"
#include "logic/signals/InvestigationSignals.h"

namespace Brevant::BusinessLogic::Secret {

class ItemSecret final : public TK::GameBase::ItemBaseOf<Config::SecretConfig> {
    ENGINE_TYPE(ItemSecret, TK::GameBase::ItemBaseOf<Config::SecretConfig>)
public:
    ~ItemSecret() override;
    void Construct(TK::GameBase::IItemUpdater* updater) { itemUpdater = updater; }

    bool HasFinished() const { return hasFinished; }
    void OnPicked() override;
    void OnLoaded() override;
    void OnRemoved() override;

    static void DescribeType(Engine::TypeBuilder<ItemSecret>& t) {
        t.Field("hasFinished", &ItemSecret::hasFinished);
    }

private:
    void Listen();
    void StopListening();
    void OnLeadFinished(const Signals::OnLeadFinishedSignal& signal);

    bool hasFinished = false;
    TK::GameBase::IItemUpdater* itemUpdater = nullptr;
    Engine::SignalBus* listening = nullptr;  // the bus holding the subscription
};

}  // namespace Brevant::BusinessLogic::Secret
