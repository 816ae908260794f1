#pragma once

// The battery smith app (101001018): the running batch's countdown and progress, the claim
// control once a batch is ready, the speed-up control or its cooling-down look with the time to
// the next speed-up. The rules and both timers belong to the BatterySmith item; the screen
// re-reads them when shown and follows them while shown, so the batch ending while it is open
// shows the claim control at once.

#include <any>
#include <cstdint>
#include <functional>
#include <string>

#include "logic/timer/ITimer.h"
#include "platform/core/Ref.h"
#include "platform/di/SignalConnection.h"
#include "platform/scene/Component.h"
#include "ui/shell/UIApp.h"

namespace Engine {
class Animator;
class GameObject;
class SignalBus;
class Text;
}  // namespace Engine
namespace TK::GameBase {
class IItemUpdater;
}
namespace Brevant::BusinessLogic {
class BatterySmith;
}
namespace Brevant::UI {
class UIProgressBar;
}
namespace Brevant::UI::MessageBox::TipUi {
class ITipUi;
}

namespace Brevant::UI::Shop {

// The view of the smith's two looks: ready (full bar, claim control) and assembling.
class UIBatterySmithState : public Engine::Component {
    ENGINE_TYPE(UIBatterySmithState, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIBatterySmithState>& t);

    // ---- authored ----
    Engine::Ref<Engine::GameObject> goRootAssembleTimer;
    Engine::Ref<Engine::Text> txtAssembleTimer;
    Engine::Ref<Engine::Text> txtProgress;
    Engine::Ref<UIProgressBar> progressBar;
    Engine::Ref<Engine::GameObject> goRootClaim;
    Engine::Ref<Engine::GameObject> goCanSpeedUp;
    Engine::Ref<Engine::GameObject> goCanNotSpeedUp;
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::Text> txtSpeedUpTimer;
    std::string idleTriggerName;

    virtual void RefreshUi(bool canClaim, bool canSpeedUp, std::function<void()> refresh);
    void OnReset();
    // Clamped to 0..100.
    void SetAssembleProgress(std::int32_t progress);
    void SetAssembleTimerText(const std::string& text);
    void SetSpeedUpTimerText(const std::string& text);

    std::int32_t Progress() const { return progress_; }

private:
    std::int32_t progress_ = 0;
    std::function<void()> refresh_;
};

class UIBatterySmith : public App::UIApp, public BusinessLogic::Timer::ITimerWatcher {
    ENGINE_TYPE(UIBatterySmith, App::UIApp, BusinessLogic::Timer::ITimerWatcher)
public:
    static constexpr std::int32_t kSmithId = 101001018;

    static void DescribeType(Engine::TypeBuilder<UIBatterySmith>& t);
    void Construct(TK::GameBase::IItemUpdater* items, Engine::SignalBus* bus, MessageBox::TipUi::ITipUi* tips,
                   BusinessLogic::Timer::ITimer* timer) {
        itemUpdater_ = items;
        signalBus_ = bus;
        tipUi_ = tips;
        timer_ = timer;
    }

    // ---- authored ----
    Engine::Ref<UIBatterySmithState> state;
    Engine::Ref<Engine::Animator> animator;  // takes the trigger "speed"

    void OnWillShow(const std::any& param) override;
    void OnWillHide() override;
    void RefreshUi();
    void OnTryToClaim();
    void OnTryToSpeedUp();
    void OnSpeedUp(std::int32_t timeConsumed);

    void OnTimerUpdate(std::int32_t timerId, float remainSeconds) override;
    void OnTimerFinish(std::int32_t timerId) override;

    // Whole seconds as [hh:]mm:ss: 3725 -> 01:02:05, 125 -> 02:05.
    static std::string FormatTime(float seconds);

protected:
    void OnDestroy() override;

private:
    // Read each time: the inventory owns the item.
    BusinessLogic::BatterySmith* Smith() const;
    void Unwatch();

    TK::GameBase::IItemUpdater* itemUpdater_ = nullptr;
    Engine::SignalBus* signalBus_ = nullptr;
    MessageBox::TipUi::ITipUi* tipUi_ = nullptr;
    BusinessLogic::Timer::ITimer* timer_ = nullptr;
    Engine::SignalConnection canClaimListening_;
    Engine::SignalConnection canSpeedUpListening_;
    Engine::SignalConnection speedUpListening_;
};

}  // namespace Brevant::UI::Shop
