#pragma once

// The interaction-room app (101001016). Owning it owns every dress-up item, story and vent
// prop marked for automatic unlock: its pick and every load add those not owned (in id order,
// dress-up items, then stories, then vent props), so records added by an update are granted
// at the next start; at load this runs inside the inventory's load passes, so what it adds is
// picked, not loaded.
//
// The first vent-prop use of each calendar day of the game clock is free; the item keeps the
// time of the last use, told by OnUseVentPropSignal. The item owns that subscription: made at
// pick or load, dropped when the item is disposed (removed, replaced by a reload, or the
// inventory ending).
//
// Its unread mark is the room app's entry in the InteractiveRoom red dot (902001018); setting
// the value it already has does nothing.

#include <cstdint>

#include "logic/app/ItemApp.h"
#include "platform/di/BindingId.h"

namespace TK::GameBase {
class IItemUpdater;
}
namespace Brevant::Config::Helper {
class ConfigCollectionFactory;
}
namespace Brevant::BusinessLogic::RedDot {
class IRedDotNode;
}
namespace Brevant::BusinessLogic::Signals {
struct OnUseVentPropSignal;
}

namespace Brevant::BusinessLogic::InteractiveRoom {

class ItemInteractionRoom : public App::ItemApp {
    ENGINE_TYPE(ItemInteractionRoom, App::ItemApp)
public:
    ItemInteractionRoom() = default;
    explicit ItemInteractionRoom(std::int32_t itemId) : ItemApp(itemId) {}

    void Construct(Engine::Id<RedDot::IRedDotNode*, 902001018> redDotNode, TK::Date::IDateTime* dateTime,
                   Config::Helper::ConfigCollectionFactory* configCollectionFactory,
                   TK::GameBase::IItemUpdater* itemUpdater);

    // Whether today's free use is still there (a room never used is free).
    bool CanFreeUseVentProp() const;
    // Records a use at the game clock's now.
    void OnUseVentProp(const Signals::OnUseVentPropSignal& signal);
    std::int64_t LastUseVentPropTimeStamp() const { return lastUseVentPropTimeStamp; }

    void SetIsDirty(bool value) override;
    void OnPicked() override;
    void OnLoaded() override;

    static void DescribeType(Engine::TypeBuilder<ItemInteractionRoom>& t) {
        t.Field("lastUseVentPropTimeStamp", &ItemInteractionRoom::lastUseVentPropTimeStamp);
    }

protected:
    void DisposeAssets() override;

private:
    void AutoUnlockAndSubscribe();

    std::int64_t lastUseVentPropTimeStamp = 0;
    RedDot::IRedDotNode* unreadSetter = nullptr;
    Config::Helper::ConfigCollectionFactory* configCollectionFactory = nullptr;
    TK::GameBase::IItemUpdater* itemUpdater = nullptr;
    Engine::SignalBus* subscribedTo = nullptr;
};

}  // namespace Brevant::BusinessLogic::InteractiveRoom
