/*
 * Shows a single contact. Setup stores it, writes the title and relationship value, then hands
 * over to Refresh, which rebuilds the entrance column and swaps the figure. A signal for the same
 * contact calls Refresh on its own, so Refresh works from contact_ and takes no argument. The
 * figure is borrowed from the injected factory, and figure_ is the record of that loan until
 * GiveFigureBack ends it.
 */
#include "ui/room/UIInteractionRoomContact.h"

#include "framework/inventory/IItemGetter.h"
#include "framework/logging/TKLog.h"
#include "logic/contact/ItemContact.h"
#include "logic/signals/MessengerSignals.h"
#include "logic/signals/RoomSignals.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/text/Text.h"
#include "ui/room/UIContactEntrances.h"
#include "ui/room/UIDressUp.h"
#include "ui/widgets/FloatingText.h"
#include "ui/widgets/ItemWidgets.h"

namespace Brevant::UI::Room {

using BusinessLogic::VornChat::Contact::ItemContact;

void InteractionPointUpdatedEffectPlayer::DescribeType(Engine::TypeBuilder<InteractionPointUpdatedEffectPlayer>& t) {
    t.Field("uiFloatingTextGenerator", &InteractionPointUpdatedEffectPlayer::uiFloatingTextGenerator);
}

void InteractionPointUpdatedEffectPlayer::OnEnable() {
    if (!bus_) return;
    // The handler goes through a Ref and tests Get() on each signal instead of trusting a bare
    // this pointer.
    const Engine::Ref<InteractionPointUpdatedEffectPlayer> self(this);
    listening_ = bus_->Connect<BusinessLogic::Signals::OnContactPropertyUpdatedSignal>(
        [self](const BusinessLogic::Signals::OnContactPropertyUpdatedSignal& s) {
            InteractionPointUpdatedEffectPlayer* player = self.Get();
            // The contact is read when the signal arrives, so Setup can switch contacts without
            // reconnecting. A signal without a contact is dropped first; otherwise it would match
            // a player that watches nothing.
            if (!player || !s.ContactConfig || s.ContactConfig != player->contact) return;
            if (s.PropertyType != Defined::ContactPropertyType::InteractionPoint) return;
            // to_string writes a minus sign for a loss but no plus sign for a gain.
            if (UIFloatingTextGenerator* floats = player->uiFloatingTextGenerator.Get())
                floats->Generate(std::to_string(s.Delta));
        });
}

void UIInteractionPointDesc::Awake() {
    if (Engine::Text* text = txtDesc.Get()) text->SetText(desc_);
}

void UIInteractionRoomContact::DescribeType(Engine::TypeBuilder<UIInteractionRoomContact>& t) {
    t.Field("uiContactEntrances", &UIInteractionRoomContact::uiContactEntrances)
        .Field("uiContactProperty", &UIInteractionRoomContact::uiContactProperty)
        .Field("txtName", &UIInteractionRoomContact::txtName)
        .Field("dressUpRoot", &UIInteractionRoomContact::dressUpRoot)
        .Field("targetContact", &UIInteractionRoomContact::targetContact)
        .Field("goShowOnTargetContact", &UIInteractionRoomContact::goShowOnTargetContact)
        .Field("interactionPointUpdatedEffectPlayer", &UIInteractionRoomContact::interactionPointUpdatedEffectPlayer);
}

void UIInteractionRoomContact::Construct(TK::GameBase::IItemGetter& items, Engine::SignalBus& bus,
                                         Engine::Id<ContactRelatedPrefabFactory&, "ContactRelatedDressUpSpawnPool"> figures) {
    items_ = &items;
    bus_ = &bus;
    figures_ = Engine::Ref<ContactRelatedPrefabFactory>(&figures.Get());
}

void UIInteractionRoomContact::Setup(const Config::ContactConfig* shown) {
    contact_ = shown;
    const ItemContact* item = shown && items_ ? items_->GetItem<ItemContact>(shown->Id) : nullptr;
    // Without an item for this contact the value widget is not touched; the title below still
    // works, because it falls back to the config passed in.
    if (UIContactPropertyDynamic* property = uiContactProperty.Get(); property && item) property->Setup(*item);
    if (InteractionPointUpdatedEffectPlayer* player = interactionPointUpdatedEffectPlayer.Get()) player->Setup(shown);
    if (Engine::Text* name = txtName.Get()) {
        const Config::ContactConfig* config = item ? item->Config() : shown;
        name->SetText((config ? config->Name : std::string()) + "的虚拟空间");
    }
    // The test for null comes first because an unset targetContact would otherwise equal a null
    // contact and switch the object on.
    if (Engine::GameObject* marked = goShowOnTargetContact.Get())
        marked->SetActive(shown && targetContact.Get() == shown);
    Refresh();
}

void UIInteractionRoomContact::Refresh() {
    if (!contact_) return;
    if (UIContactEntrances* column = uiContactEntrances.Get()) column->Setup(contact_);
    // The old figure goes back before the new one is spawned: figure_ holds only one, and
    // overwriting it would lose the only reference for Despawn.
    GiveFigureBack();
    ContactRelatedPrefabFactory* factory = figures_.Get();
    Engine::GameObject* figure = factory ? factory->Spawn(contact_, dressUpRoot.Get()) : nullptr;
    if (!figure) return;
    figure_ = Engine::Ref<Engine::GameObject>(figure);
    // A figure without UIDressUp is logged but stays in figure_, so it is still given back later.
    if (UIDressUp* dressUp = figure->GetComponent<UIDressUp>()) dressUp->Setup(contact_);
    else TK::TKLog::LogError("[UIInteractionRoomContact]the figure of " + contact_->Name + " has no UIDressUp");
}

// Null both when no figure is held and when the held one lacks a UIDressUp.
UIDressUp* UIInteractionRoomContact::Figure() const {
    Engine::GameObject* figure = figure_.Get();
    return figure ? figure->GetComponent<UIDressUp>() : nullptr;
}

// Clearing figure_ makes a second call do nothing, so Refresh and OnDisable can both call this
// without tracking who came first.
void UIInteractionRoomContact::GiveFigureBack() {
    Engine::GameObject* figure = figure_.Get();
    if (ContactRelatedPrefabFactory* factory = figures_.Get(); figure && factory) factory->Despawn(*figure);
    figure_ = {};
}

// Enabling only reconnects the signal. The figure and column released by OnDisable return with the
// next Setup or Refresh.
void UIInteractionRoomContact::OnEnable() {
    if (!bus_) return;
    const Engine::Ref<UIInteractionRoomContact> self(this);
    listening_ = bus_->Connect<BusinessLogic::Signals::OnHideInteractionContactSubUISignal>(
        [self](const BusinessLogic::Signals::OnHideInteractionContactSubUISignal& s) {
            UIInteractionRoomContact* view = self.Get();
            if (view && view->contact_ && s.ContactConfig == view->contact_) view->Refresh();
        });
}

void UIInteractionRoomContact::OnDisable() {
    // Disconnecting comes first, so that no signal can rebuild the figure while the view is being
    // emptied.
    listening_ = {};
    GiveFigureBack();
    if (UIContactEntrances* column = uiContactEntrances.Get()) column->CleanUp();
}

}  // namespace Brevant::UI::Room

ENGINE_REGISTER_TYPE(Brevant::UI::Room::InteractionPointUpdatedEffectPlayer);
ENGINE_INJECTABLE(Brevant::UI::Room::InteractionPointUpdatedEffectPlayer);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIInteractionPointDesc);
ENGINE_INJECTABLE(Brevant::UI::Room::UIInteractionPointDesc);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIInteractionRoomContact);
ENGINE_INJECTABLE(Brevant::UI::Room::UIInteractionRoomContact);
