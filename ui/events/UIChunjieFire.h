#pragma once

// The new-year firecracker screen ("UIChunjieFireHelp"): two firecrackers, Normal and Vip, each
// lit once a day. Lighting one records it, plays its sound and frame sequence, blocks the screen
// and starts the red pack's countdown; the red pack is claimed by its button or at the end of
// the countdown, and opening it draws the reward and grants it. Closing the screen before the
// red pack is opened loses that lighting's reward; the firecracker stays used for the day.
//
// - UIChunjieClaimRedPack: the red-pack panel, its countdown and its open button.
// - UIChunjieFire: the two firecrackers, the mask and the grant of the drawn reward.
// - UIChunjieFireHelp: the dialog; its hint's two arrows swing apart and back while it lives.

#include <any>
#include <cstdint>
#include <functional>

#include "framework/dialogs/UiDialog.h"
#include "platform/core/Ref.h"
#include "platform/di/SignalConnection.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/scene/Component.h"

namespace Engine {
class Button;
class FeedbackPlayer;
class GameObject;
class SignalBus;
class Text;
class Transform;
}  // namespace Engine
namespace TK::GameBase {
class IItemUpdater;
}
namespace TK::Interface {
class IConfigGetter;
}
namespace Brevant::Config {
class ItemDataV2;
}
namespace Brevant::BusinessLogic::Chunjie {
class ChunjieEvent;
}
namespace Brevant::BusinessLogic::Commodity {
class PurchaseHistory;
}
namespace Brevant::UI {
class UIGifPlayerV2;
}
namespace Brevant::UI::AudioManager {
class IEffectAudioPlayer;
}

namespace Brevant::UI::Events {

class UIChunjieClaimRedPack : public Engine::Component {
    ENGINE_TYPE(UIChunjieClaimRedPack, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIChunjieClaimRedPack>& t);

    Engine::Ref<Engine::Button> btnClaim;
    Engine::Ref<Engine::GameObject> goRoot;
    Engine::Ref<Engine::Text> txtRemainSeconds;
    Engine::Ref<Engine::GameObject> goRedPack;
    Engine::Ref<Engine::FeedbackPlayer> player;
    Engine::Ref<Engine::Button> btnOpen;

    // Shows the panel and counts n, n - 1, ..., 0 one second each, then claims by itself;
    // onFinished runs when the red pack is opened.
    void Begin(std::int32_t seconds, std::function<void()> onFinished);
    void Reset();
    void OnClaim();
    void OnOpen();
    bool CountingDown() const { return handle.IsRunning(); }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    static Engine::Routine CountDown(Engine::Ref<UIChunjieClaimRedPack> self, std::int32_t seconds);

    Engine::RoutineHandle handle;
    std::function<void()> onFinished;
};

class UIChunjieFire : public Engine::Component {
    ENGINE_TYPE(UIChunjieFire, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIChunjieFire>& t);
    void Construct(TK::GameBase::IItemUpdater& items, Engine::SignalBus& bus, BusinessLogic::Chunjie::ChunjieEvent& event,
                   TK::Interface::IConfigGetter& configs, BusinessLogic::Commodity::PurchaseHistory& purchases,
                   AudioManager::IEffectAudioPlayer* audioPlayer);

    Engine::Ref<Engine::Button> btnNormal;
    Engine::Ref<Engine::Button> btnVip;
    Engine::Ref<UIGifPlayerV2> gifPlayerNormal;
    Engine::Ref<UIGifPlayerV2> gifPlayerVip;
    Engine::Ref<Engine::GameObject> goMask;
    Engine::Ref<UIChunjieClaimRedPack> uiClaimRedPack;

    void RefreshUi();
    void OnNormal();
    void OnVip();
    void OnBeginToFire();
    // The red pack is open: the drawn reward is granted.
    void OnClaimRedPack();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Fire(std::int32_t id, Engine::Button* button, UIGifPlayerV2* gif);
    void Grant(const Config::ItemDataV2& reward);

    TK::GameBase::IItemUpdater* itemUpdater = nullptr;
    Engine::SignalBus* signalBus = nullptr;
    BusinessLogic::Chunjie::ChunjieEvent* chunjieEvent = nullptr;
    TK::Interface::IConfigGetter* configGetter = nullptr;
    BusinessLogic::Commodity::PurchaseHistory* purchaseHistory = nullptr;
    AudioManager::IEffectAudioPlayer* audioPlayer = nullptr;
    Engine::SignalConnection stateChanged;
};

class UIChunjieFireHelp : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UIChunjieFireHelp, TK::GameBase::UiDialog)
public:
    static void DescribeType(Engine::TypeBuilder<UIChunjieFireHelp>& t);

    Engine::Ref<Engine::Transform> arrowLeft;
    Engine::Ref<Engine::Transform> arrowRight;

    void OnWillShow(const std::any& param) override;
    // Closes at once (its close button, the curtain's tap).
    void Hide(const std::any&) override { HideDirectly(); }
    using UiDialog::Hide;
    bool Swinging() const { return handle.IsRunning(); }

private:
    static Engine::Routine Swing(Engine::Ref<UIChunjieFireHelp> self);

    Engine::RoutineHandle handle;
};

}  // namespace Brevant::UI::Events
