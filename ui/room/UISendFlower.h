#pragma once

// Sending flowers to a room contact: the contact's figure and interaction points, the game's
// one flower with its price, and a send button. Each send pays the price (spend tip on), flies
// a flower, adds the default settings' "SendNormalFlowerInteractionPoint" points (a float shows
// them), purrs the flower's sound, counts one flower and tells the statistics. A refused spend
// changes nothing. Without a flower record the screen logs one error and closes again at once.
//
// - SendFlowerEffectPlayer: spawns a flying flower under itself for each send.
// - UIFlowerEffect: one flying flower: towards a drawn world point, scaling and fading, then
//   back to its pool.

#include <any>
#include <cstdint>

#include "definitions/configs/ContactConfigs.h"
#include "platform/content/ValueTypes.h"
#include "platform/core/Ref.h"
#include "platform/di/BindingId.h"
#include "platform/reflection/Type.h"
#include "platform/scene/Component.h"
#include "platform/tween/EaseDescription.h"
#include "platform/tween/TweenHandle.h"
#include "framework/dialogs/UiDialog.h"

namespace Engine {
class Button;
class GameObject;
class SignalBus;
class SpawnPool;
class Text;
class TransitionPlayer;
}  // namespace Engine
namespace TK::Addressable {
class UIAddressableImageV3;
}
namespace TK::GameBase {
class IItemGetter;
}
namespace Brevant::Config {
class FlowerConfig;
}
namespace Brevant::Config::Helper {
class ConfigCollectionFactory;
}
namespace Brevant::BusinessLogic::Currency {
class ICurrencyConsumer;
}
namespace Brevant::BusinessLogic::VornChat::Contact {
class ItemContact;
}
namespace Brevant::UI {
class UIContactPropertyDynamic;
}
namespace Brevant::UI::AudioManager {
class IEffectAudioPlayer;
}

namespace Brevant::UI::Room {

class ContactRelatedPrefabFactory;
class InteractionPointUpdatedEffectPlayer;

class UIFlowerEffect : public Engine::Component {
    ENGINE_TYPE(UIFlowerEffect, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIFlowerEffect>& t) { t.Field("img", &UIFlowerEffect::img); }

    Engine::Ref<TK::Addressable::UIAddressableImageV3> img;

    void Setup(const Config::FlowerConfig& flower, Engine::FloatRange xRange, Engine::FloatRange yRange,
               Engine::FloatRange startScaleRange, Engine::FloatRange endScaleRange, Engine::FloatRange durationRange,
               Engine::Ease yEase, Engine::Ease fadeEase, Engine::SpawnPool* pool);
    bool IsFlying() const { return sequence_.IsPlaying(); }

private:
    Engine::SequenceHandle sequence_;
    Engine::Ref<Engine::SpawnPool> pool_;
};

class SendFlowerEffectPlayer : public Engine::Component {
    ENGINE_TYPE(SendFlowerEffectPlayer, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<SendFlowerEffectPlayer>& t);

    Engine::FloatRange moveXRange;
    Engine::FloatRange moveYRange;
    Engine::FloatRange durationRange{1, 1};
    Engine::FloatRange startScaleRange{1, 1};
    Engine::FloatRange endScaleRange{1, 1};
    Engine::Ease moveYEase = Engine::Ease::OutQuad;
    Engine::Ease fadeEase = Engine::Ease::InQuad;
    Engine::Ref<Engine::SpawnPool> spawnPool;
    Engine::Ref<Engine::GameObject> pfbFlowerEffect;
    const Config::ContactConfig* contact = nullptr;

    // The flower made (null, logged, without a template or pool).
    UIFlowerEffect* Play(const Config::FlowerConfig& flower);
};

class UISendFlower : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UISendFlower, TK::GameBase::UiDialog)
public:
    static void DescribeType(Engine::TypeBuilder<UISendFlower>& t);
    void Construct(Engine::Id<std::int32_t, "SendNormalFlowerInteractionPoint"> points, Engine::SignalBus& bus,
                   BusinessLogic::Currency::ICurrencyConsumer& wallet, AudioManager::IEffectAudioPlayer& effects,
                   TK::GameBase::IItemGetter& items, Config::Helper::ConfigCollectionFactory& records);

    Engine::Ref<Engine::Button> btnSendFlower;
    Engine::Ref<Engine::TransitionPlayer> btnNormalTransition;
    Engine::Ref<TK::Addressable::UIAddressableImageV3> imgFlower;
    Engine::Ref<Engine::Text> txtFlower;
    Engine::Ref<Engine::Text> txtFlowerPrice;
    Engine::Ref<Engine::Button> btnHide;
    Engine::Ref<Engine::GameObject> dressUpRoot;
    Engine::Ref<Engine::Text> txtName;
    Engine::Ref<Engine::Text> txtTip;
    Engine::Ref<UIContactPropertyDynamic> uiContactPropertyDynamic;
    Engine::Ref<ContactRelatedPrefabFactory> contactDressUpFactory;
    Engine::Ref<InteractionPointUpdatedEffectPlayer> interactionPointUpdatedEffectPlayer;
    Engine::Ref<SendFlowerEffectPlayer> sendFlowerEffectPlayer;

    void OnWillShow(const std::any& param) override;
    void OnDidShow(const std::any& param) override;
    void OnWillHide() override;
    void OnClick();

    const Config::FlowerConfig* Flower() const { return flower_; }

protected:
    void Awake() override;

private:
    std::int32_t points_ = 0;
    Engine::SignalBus* bus_ = nullptr;
    BusinessLogic::Currency::ICurrencyConsumer* wallet_ = nullptr;
    AudioManager::IEffectAudioPlayer* effects_ = nullptr;
    TK::GameBase::IItemGetter* items_ = nullptr;
    Config::Helper::ConfigCollectionFactory* records_ = nullptr;
    const Config::FlowerConfig* flower_ = nullptr;
    std::int32_t contactId_ = 0;
};

}  // namespace Brevant::UI::Room
