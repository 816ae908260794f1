/*
 * Registers the dress-up item types with the container and fires the room signals of a pick.
 * Overrides call their parent first, so a cloth's pick runs the item base, then the general
 * dress-up signal, then the cloth's own. An expression has no override here and ends with the
 * general signal.
 */
#include "logic/dressup/ItemDressUpItem.h"

#include "logic/signals/RoomSignals.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic::InteractiveRoom {

ENGINE_REGISTER_TYPE(DressUp::ItemDressUpItem);
ENGINE_INJECTABLE(DressUp::ItemDressUpItem);
ENGINE_REGISTER_TYPE(Cloth::ItemCloth);
ENGINE_INJECTABLE(Cloth::ItemCloth);
ENGINE_REGISTER_TYPE(Expression::ItemExpression);
ENGINE_INJECTABLE(Expression::ItemExpression);
ENGINE_REGISTER_TYPE(Line::ItemLine);
ENGINE_INJECTABLE(Line::ItemLine);

void DressUp::ItemDressUpItem::OnPicked() {
    ItemBaseOf::OnPicked();
    if (SignalBus) SignalBus->Fire(Signals::OnDressUpItemPickedSignal(Config()));
}

void Cloth::ItemCloth::OnPicked() {
    ItemDressUpItemOf::OnPicked();
    if (SignalBus) SignalBus->Fire(Signals::OnClothPickedSignal(Typed()));
}

void Line::ItemLine::OnPicked() {
    ItemDressUpItemOf::OnPicked();
    if (SignalBus) SignalBus->Fire(Signals::OnLinePickedSignal(Typed()));
}

}  // namespace Brevant::BusinessLogic::InteractiveRoom
