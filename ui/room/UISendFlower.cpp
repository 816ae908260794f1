/*
 * Runs a dialog for sending one contact a flower and plays a flying flower for a paid send.
 * OnWillShow settles flower_ and contactId_ from the records and the launch argument, and the
 * later steps read those two: OnDidShow closes the dialog when either is unset, and OnClick looks
 * the contact up again by id before it spends the price. After payment,
 * SendFlowerEffectPlayer::Play takes a copy from the pool and hands it to UIFlowerEffect::Setup,
 * whose completion callback gives the copy back. Construct has to run before the dialog is shown,
 * because without the records no flower is found.
 */
#include "ui/room/UISendFlower.h"

#include <string>

#include "definitions/configs/RoomConfigs.h"
#include "definitions/helpers/ConfigCollection.h"
#include "framework/images/UIAddressableImageV3.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/logging/TKLog.h"
#include "logic/contact/ItemContact.h"
#include "logic/currency/ICurrency.h"
#include "logic/signals/CurrencySignals.h"
#include "platform/assets/AssetReference.h"
#include "platform/audio/AudioClip.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/spawn/SpawnPool.h"
#include "platform/ui/Image.h"
#include "platform/ui/TransitionPlayer.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "ui/audio/AudioInterfaces.h"
#include "ui/room/UIDressUp.h"
#include "ui/room/UIInteractionRoomContact.h"
#include "ui/widgets/FloatingText.h"
#include "ui/widgets/ItemWidgets.h"

namespace Brevant::UI::Room {

using BusinessLogic::VornChat::Contact::ItemContact;

// Starts one flight with values drawn from the given ranges. Without `img` nothing is loaded and
// the flight gets a null picture; with an empty Image the load is skipped and the picture keeps
// what it had.
void UIFlowerEffect::Setup(const Config::FlowerConfig& flower, Engine::FloatRange xRange, Engine::FloatRange yRange,
                           Engine::FloatRange startScaleRange, Engine::FloatRange endScaleRange,
                           Engine::FloatRange durationRange, Engine::Ease yEase, Engine::Ease fadeEase,
                           Engine::SpawnPool* pool) {
    // Kept for the completion callback, which runs long after this call and must find the pool the
    // copy came from.
    pool_ = Engine::Ref<Engine::SpawnPool>(pool);
    TK::Addressable::UIAddressableImageV3* picture = img.Get();
    if (picture && !flower.Image.empty()) picture->LoadAsync(Engine::AssetReference(flower.Image));
    // A pooled effect can come back still holding the handle of its last flight. That one is ended
    // first, so that two sequences never drive the same transform.
    sequence_.Kill();
    sequence_ = PlayFlight(GetGameObject().GetTransform(), picture ? picture->target.Get() : nullptr,
                           FlightDraw::From(xRange, yRange, startScaleRange, endScaleRange, durationRange), true, yEase,
                           fadeEase);
    // The callback holds a Ref instead of `this`, and checks it, because the effect may be gone by
    // the time the flight completes.
    const Engine::Ref<UIFlowerEffect> self(this);
    sequence_.SetLink(*this).OnComplete([self] {
        UIFlowerEffect* effect = self.Get();
        if (!effect) return;
        Engine::SpawnPool* back = effect->pool_.Get();
        // The copy goes back only while the pool counts it as spawned. If the pool is gone or does
        // not count it, the object is destroyed instead.
        if (back && back->IsSpawned(effect->GetGameObject())) back->Despawn(effect->GetGameObject());
        else Engine::Destroy(effect->GetGameObject());
    });
}

// `contact` is not described here, because UISendFlower::OnWillShow assigns it at run time.
void SendFlowerEffectPlayer::DescribeType(Engine::TypeBuilder<SendFlowerEffectPlayer>& t) {
    t.Field("moveXRange", &SendFlowerEffectPlayer::moveXRange)
        .Field("moveYRange", &SendFlowerEffectPlayer::moveYRange)
        .Field("durationRange", &SendFlowerEffectPlayer::durationRange)
        .Field("startScaleRange", &SendFlowerEffectPlayer::startScaleRange)
        .Field("endScaleRange", &SendFlowerEffectPlayer::endScaleRange)
        .Field("moveYEase", &SendFlowerEffectPlayer::moveYEase)
        .Field("fadeEase", &SendFlowerEffectPlayer::fadeEase)
        .Field("spawnPool", &SendFlowerEffectPlayer::spawnPool)
        .Field("pfbFlowerEffect", &SendFlowerEffectPlayer::pfbFlowerEffect);
}

// Also returns null, without a log, when the pool gives no copy or the copy carries no
// UIFlowerEffect.
UIFlowerEffect* SendFlowerEffectPlayer::Play(const Config::FlowerConfig& flower) {
    Engine::SpawnPool* pool = spawnPool.Get();
    const Engine::GameObject* prefab = pfbFlowerEffect.Get();
    if (!pool || !prefab) {
        TK::TKLog::LogError("[SendFlowerEffectPlayer]{0}缺少花的模板或SpawnPool", GetGameObject().GetName());
        return nullptr;
    }
    Engine::GameObject* copy = pool->Spawn(*prefab, &GetGameObject());
    UIFlowerEffect* effect = copy ? copy->GetComponent<UIFlowerEffect>() : nullptr;
    if (!effect) return nullptr;
    // A reused copy may still stand where its last flight ended, so it is put back at this
    // object's origin before Setup starts the next one.
    copy->GetTransform().SetLocalPosition({0, 0, 0});
    effect->Setup(flower, moveXRange, moveYRange, startScaleRange, endScaleRange, durationRange, moveYEase, fadeEase,
                  pool);
    return effect;
}

void UISendFlower::DescribeType(Engine::TypeBuilder<UISendFlower>& t) {
    t.Field("btnSendFlower", &UISendFlower::btnSendFlower)
        .Field("btnNormalTransition", &UISendFlower::btnNormalTransition)
        .Field("imgFlower", &UISendFlower::imgFlower)
        .Field("txtFlower", &UISendFlower::txtFlower)
        .Field("txtFlowerPrice", &UISendFlower::txtFlowerPrice)
        .Field("btnHide", &UISendFlower::btnHide)
        .Field("dressUpRoot", &UISendFlower::dressUpRoot)
        .Field("txtName", &UISendFlower::txtName)
        .Field("txtTip", &UISendFlower::txtTip)
        .Field("uiContactPropertyDynamic", &UISendFlower::uiContactPropertyDynamic)
        .Field("contactDressUpFactory", &UISendFlower::contactDressUpFactory)
        .Field("interactionPointUpdatedEffectPlayer", &UISendFlower::interactionPointUpdatedEffectPlayer)
        .Field("sendFlowerEffectPlayer", &UISendFlower::sendFlowerEffectPlayer);
}

// Only the addresses of the services are kept, so they must outlive the dialog.
void UISendFlower::Construct(Engine::Id<std::int32_t, "SendNormalFlowerInteractionPoint"> points, Engine::SignalBus& bus,
                             BusinessLogic::Currency::ICurrencyConsumer& wallet,
                             AudioManager::IEffectAudioPlayer& effects, TK::GameBase::IItemGetter& items,
                             Config::Helper::ConfigCollectionFactory& records) {
    points_ = points.Get();
    bus_ = &bus;
    wallet_ = &wallet;
    effects_ = &effects;
    items_ = &items;
    records_ = &records;
}

void UISendFlower::Awake() {
    if (Engine::Button* b = btnSendFlower.Get()) b->onClick.AddListener(this, &UISendFlower::OnClick);
    // The listener can outlive the dialog, so it goes through a Ref and does nothing once the
    // dialog is gone.
    if (Engine::Button* b = btnHide.Get()) b->onClick.AddListener([self = Engine::Ref<UISendFlower>(this)] {
        if (UISendFlower* dialog = self.Get()) dialog->Hide();
    });
}

void UISendFlower::OnWillShow(const std::any& param) {
    UiDialog::OnWillShow(param);
    // The game has one flower: the first record.
    flower_ = nullptr;
    if (records_) {
        auto* flowers = records_->CreateConfigCollection<Config::FlowerConfig>();
        // The loop stops at its first turn; an empty collection leaves flower_ null, which is
        // reported below.
        for (const Config::FlowerConfig* flower : *flowers) {
            flower_ = flower;
            break;
        }
        flowers->Dispose();
    }
    // The launcher hands a single argument over as itself.
    const Config::ContactConfig* const* asked = std::any_cast<const Config::ContactConfig*>(&param);
    // The pointer form of any_cast gives null on another type instead of throwing. The type must
    // match exactly: an argument stored as a non-const ContactConfig pointer is not found. An
    // empty list leaves `asked` null.
    if (const auto* list = std::any_cast<std::vector<std::any>>(&param); list && !list->empty())
        asked = std::any_cast<const Config::ContactConfig*>(&list->front());
    const Config::ContactConfig* contact = asked ? *asked : nullptr;
    // Id 0 stands for "no contact". It is set before the early returns, because OnDidShow and
    // OnClick read it even when the rest of the setup is skipped.
    contactId_ = contact ? contact->Id : 0;
    if (!flower_) {
        TK::TKLog::LogError("[UISendFlower]没有配置花(FlowerConfig)");
        return;
    }
    if (!contact) {
        TK::TKLog::LogError("[UISendFlower]没有要送花的联系人");
        return;
    }
    if (Engine::Text* tip = txtTip.Get()) tip->SetText("选择花，送给" + contact->Name + "(ﾟωﾟ)");
    if (Engine::Text* name = txtName.Get()) name->SetText(contact->Name + "的虚拟空间");
    const ItemContact* item = items_ ? items_->GetItem<ItemContact>(contact->Id) : nullptr;
    if (InteractionPointUpdatedEffectPlayer* player = interactionPointUpdatedEffectPlayer.Get()) player->Setup(contact);
    if (SendFlowerEffectPlayer* player = sendFlowerEffectPlayer.Get()) player->contact = contact;
    if (Engine::TransitionPlayer* transition = btnNormalTransition.Get()) transition->Play();
    // The property widget needs the owned item, not just the config, so it is left alone when the
    // player does not have this contact.
    if (UIContactPropertyDynamic* property = uiContactPropertyDynamic.Get(); property && item) property->Setup(*item);
    if (TK::Addressable::UIAddressableImageV3* image = imgFlower.Get(); image && !flower_->Image.empty())
        image->LoadAsync(Engine::AssetReference(flower_->Image));
    if (Engine::Text* text = txtFlower.Get()) text->SetText(flower_->Name);
    if (Engine::Text* text = txtFlowerPrice.Get()) text->SetText(std::to_string(flower_->Price.Num));
    if (ContactRelatedPrefabFactory* factory = contactDressUpFactory.Get()) {
        // Cleared before spawning, so that showing the dialog again does not put a second figure
        // beside the first.
        factory->DespawnAll();
        if (Engine::GameObject* figure = factory->Spawn(contact, dressUpRoot.Get())) {
            if (UIDressUp* dressUp = figure->GetComponent<UIDressUp>()) dressUp->Setup(contact);
        }
    }
}

void UISendFlower::OnDidShow(const std::any& param) {
    UiDialog::OnDidShow(param);
    if (!flower_ || !contactId_) HideDirectly();  // nothing to send: the screen does not stay
}

void UISendFlower::OnWillHide() {
    // The same dialog comes back for the next contact: it shows only that contact's figure.
    if (ContactRelatedPrefabFactory* factory = contactDressUpFactory.Get()) factory->DespawnAll();
    UiDialog::OnWillHide();
}

// The checks that can refuse a send come before the payment, so a missing service or a contact
// that is not owned costs nothing.
void UISendFlower::OnClick() {
    if (!flower_ || !wallet_ || !items_) return;
    ItemContact* item = items_->GetItem<ItemContact>(contactId_);
    if (!item) {
        TK::TKLog::LogError("[UISendFlower]未拥有联系人{0}", contactId_);
        return;
    }
    // This is the point of no return: after a successful spend, the steps below run without
    // undoing it, whatever happens to the effect or the sound.
    if (!wallet_->TryToConsume(&flower_->Price, std::to_string(flower_->Id), true)) return;
    if (SendFlowerEffectPlayer* player = sendFlowerEffectPlayer.Get()) player->Play(*flower_);
    item->UpdateProperty(Defined::ContactPropertyType::InteractionPoint, points_);
    if (effects_ && !flower_->SFX.empty()) {
        // A sound that cannot be resolved is only logged; the flower still counts and the signal
        // is still fired.
        if (Engine::AudioClipPtr clip = Engine::AudioClip::Resolve(flower_->SFX)) effects_->Play(clip);
        else TK::TKLog::LogError("[UISendFlower]没有找到音频{0}", flower_->SFX);
    }
    item->OnFlowerReceived(1);
    if (bus_) bus_->Fire(BusinessLogic::Signals::OnBuyItemByCoinSignal(&flower_->Price, "SendFlowerTo", item->Name(), 1));
}

}  // namespace Brevant::UI::Room

ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIFlowerEffect);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::SendFlowerEffectPlayer);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UISendFlower);
// Of the three types only the dialog has a Construct to inject; the other two work from their
// described fields and call arguments.
ENGINE_INJECTABLE(Brevant::UI::Room::UISendFlower);
