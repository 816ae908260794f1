/*
 * Plays one lighting of a firecracker through simulated taps and reads the outcome from the
 * event's counter and the reward signal. Light opens the dialog through the launcher, finds its
 * parts under the scene's canvas, and steps game time between actions so that the screen can
 * react. ConfirmGains runs both before and after, since a notice lying on top would take the taps
 * meant for the dialog. A step that goes wrong is recorded as a test failure, and the caller still
 * gets the Lit as far as it was filled.
 */
#include "startup/testing/FirecrackerDriver.h"

#include <gtest/gtest.h>

#include "definitions/dialogs/UiDialogType.h"
#include "framework/dialogs/UiManager.h"
#include "logic/signals/EventSignals.h"
#include "platform/di/SignalBus.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/events/testing/PointerDriver.h"
#include "platform/ui/widgets/Button.h"
#include "startup/testing/GameSession.h"
#include "ui/events/UIChunjieFire.h"
#include "ui/shell/UIDialogLauncher.h"

namespace Brevant::Installers::Testing {

namespace {

using FireId = BusinessLogic::Chunjie::ChunjieEvent::FireId;

Engine::GameObject* Below(const char* path) {
    Engine::GameObject* canvas = Engine::GameObject::Find("SceneContext/Canvas");
    return canvas ? canvas->FindByPath(path) : nullptr;
}

// Takes null, so the result of Below or Of can be passed in unchecked: a missing object reads as
// not shown.
bool On(const Engine::GameObject* go) { return go && go->ActiveInHierarchy(); }

template <class T>
Engine::GameObject* Of(const Engine::Ref<T>& ref) {
    T* c = ref.Get();
    return c ? &c->GetGameObject() : nullptr;
}

// The gains' notices come over the screen and take the taps until they are confirmed.
void ConfirmGains(GameSession& game, Engine::Testing::PointerDriver& pointer) {
    // Each round looks for both notices anew, because confirming one can bring up another. Four
    // rounds are the limit, so a notice that will not go away cannot hang the test.
    for (int i = 0; i < 4; ++i) {
        Engine::GameObject* ok = Below("UiManagerDefault/DialogRoot/UICommonAcquireItem/Card/Confirm");
        if (!On(ok)) ok = Below("UiManagerDefault/DialogRoot/UIUnlockDressUpItem/Card/Confirm");
        if (!On(ok)) return;
        pointer.Tap(*ok);
        game.Seconds(1, 1.0 / 60);
    }
}

}  // namespace

FirecrackerDriver::Lit FirecrackerDriver::Light(FireId id) {
    Lit lit;
    auto* launcher = Engine::FindObjectOfType<UI::DialogLauncher::UIDialogLauncher>();
    if (!launcher) {
        ADD_FAILURE() << "no dialog launcher in the game scene";
        return lit;
    }
    Engine::Testing::PointerDriver pointer;
    ConfirmGains(game_, pointer);
    launcher->Prepare(Defined::UiDialogType("UIChunjieFireHelp"))
        .SetShowOption(static_cast<std::int32_t>(TK::GameBase::UiManager::ShowModalOption::HideEnabled))
        .Launch();
    game_.Seconds(0.5, 1.0 / 60);
    Engine::GameObject* dialog = Below("UiManagerDefault/DialogRoot/UIChunjieFireHelp");
    auto* help = dialog ? dialog->GetComponent<UI::Events::UIChunjieFireHelp>() : nullptr;
    auto* fire = dialog ? dialog->GetComponentInChildren<UI::Events::UIChunjieFire>() : nullptr;
    if (!On(dialog) || !help || !fire) {
        ADD_FAILURE() << "the firecracker screen did not open";
        return lit;
    }
    Engine::GameObject* button = Of(id == FireId::Normal ? fire->btnNormal : fire->btnVip);
    if (On(button)) {
        // Read before the tap, as `fired` below is judged by the difference.
        const std::int32_t before = game_.Resolve<BusinessLogic::Chunjie::ChunjieEvent>().Count();
        // Connected before the tap and held to the end of this block, so the signal is heard
        // whether it comes at the claim or at the opening.
        auto heard = game_.Bus().Connect<BusinessLogic::Chunjie::OnChunjieFireRewardAcquiredSignal>([&](const auto& s) {
            lit.reward = s.Target ? s.Target->Id : 0;
            lit.num = s.Num;
        });
        pointer.Tap(*button);
        game_.Seconds(0.5, 1.0 / 60);
        UI::Events::UIChunjieClaimRedPack* pack = fire->uiClaimRedPack.Get();
        EXPECT_NE(pack, nullptr);
        if (pack && On(Of(pack->btnClaim))) pointer.Tap(*Of(pack->btnClaim));
        // A countdown that the button does not cut short claims the pack by itself.
        for (int i = 0; i < 24 && pack && !On(Of(pack->btnOpen)); ++i) game_.Seconds(0.25, 1.0 / 60);
        // The loop above waits at most 24 times 0.25 s, six seconds of game time, for the open
        // button.
        if (pack && On(Of(pack->btnOpen))) {
            pointer.Tap(*Of(pack->btnOpen));
        } else {
            ADD_FAILURE() << "the red pack did not come to its open button";
        }
        game_.Seconds(1, 1.0 / 60);
        // Exactly one more than before: a tap that counted nothing, or counted twice, leaves this
        // false.
        lit.fired = game_.Resolve<BusinessLogic::Chunjie::ChunjieEvent>().Count() == before + 1;
    }
    ConfirmGains(game_, pointer);
    Engine::GameObject* close = Of(help->btnHideDefault);
    if (On(close)) pointer.Tap(*close);
    game_.Seconds(0.5, 1.0 / 60);
    EXPECT_FALSE(On(dialog)) << "the firecracker screen stays open";
    return lit;
}

}  // namespace Brevant::Installers::Testing
