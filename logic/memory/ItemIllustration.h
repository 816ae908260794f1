#pragma once

// An illustration card of the album. Its unread mark lives in the main-line (902001020) or the
// interaction-room (902001021) red dot by its type, keyed by the config id. Sharing its picture
// successfully once gives the shared mark (saved) and OnIllustrationMarkedAsSharedSignal, at most
// once per card. The share subscription is owned by the item: made at pick or load, dropped at
// removal or destruction, so a removed card never hears a later share.

#include "definitions/configs/IllustrationConfig.h"
#include "framework/items/ItemBase.h"
#include "platform/di/BindingId.h"
#include "platform/di/SignalConnection.h"

namespace Brevant::BusinessLogic::RedDot {
class IRedDotNode;
}
namespace Brevant::BusinessLogic::Signals {
struct OnShareToSocialFinishedSignal;
}

namespace Brevant::BusinessLogic::Illustration {

class ItemIllustration : public TK::GameBase::ItemBaseOf<Config::IllustrationConfig> {
    ENGINE_TYPE(ItemIllustration, TK::GameBase::ItemBaseOf<Config::IllustrationConfig>)
public:
    void Construct(Engine::Id<RedDot::IRedDotNode*, 902001020> redDotNodeMainLine,
                   Engine::Id<RedDot::IRedDotNode*, 902001021> redDotNodeInteractionRoom);
    bool HasShared() const { return hasShared; }
    // Stores the flag, then sets (config id, flag) on the node of the card's type.
    void SetIsDirty(bool value) override;
    void OnPicked() override;
    void OnLoaded() override;
    void OnRemoved() override;
    void OnShareToSocialFinished(const Signals::OnShareToSocialFinishedSignal& signal);

    static void DescribeType(Engine::TypeBuilder<ItemIllustration>& t) {
        t.Field("hasShared", &ItemIllustration::hasShared);
    }

private:
    void ListenForShares();

    bool hasShared = false;
    RedDot::IRedDotNode* redDotNodeMainLine = nullptr;
    RedDot::IRedDotNode* redDotNodeInteractionRoom = nullptr;
    Engine::SignalConnection shareConnection;
};

}  // namespace Brevant::BusinessLogic::Illustration
