/*
 * Loads a whack-a-mole scene with a chosen opponent, taps moles by pointer until the score or the
 * frame budget is reached, then lets the round run out and leaves through its dialogs. The helpers
 * find the controller, moles and dialogs in the live scene by type, so each wait simply asks
 * whether an object has appeared or gone. The steps must keep their order, as each relies on the
 * screen the previous one left.
 */
#include "startup/testing/WhackAMoleDriver.h"

#include <gtest/gtest.h>

#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/EventSettings.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Camera.h"
#include "platform/ui/events/testing/PointerDriver.h"
#include "platform/ui/widgets/Button.h"
#include "startup/scenes/BrevantSceneLoader.h"
#include "startup/testing/GameSession.h"
#include "ui/whackamole/WAMDialogs.h"
#include "ui/whackamole/WAMGame.h"

namespace Brevant::Installers::Testing {

namespace {
using UI::WhackAMole::WAMGameController;
using UI::WhackAMole::WAMMole;

// Null whenever no round is loaded, which makes it the test for both arrival and departure.
WAMGameController* Round() { return Engine::FindObjectOfType<WAMGameController>(); }

template <class T>
T* Shown() {
    // A dialog may exist in the scene while hidden, so being found is not enough.
    T* dialog = Engine::FindObjectOfType<T>();
    return dialog && dialog->GetGameObject().ActiveInHierarchy() ? dialog : nullptr;
}

WAMMole* MoleUp() {
    // A struck mole can still be active, so dead ones are passed over and no tap is spent on them.
    for (WAMMole* m : Engine::FindObjectsOfType<WAMMole>())
        if (m->GetGameObject().ActiveInHierarchy() && !m->IsDead()) return m;
    return nullptr;
}
}  // namespace

int WhackAMoleDriver::PlayToGameOver(const Config::ContactConfig* contact, int target) {
    const auto& settings = game_.Resolve<Config::WAMGameSetting>();
    const auto* setting = settings.GetSetting(contact);
    if (!setting) {
        ADD_FAILURE() << "no whack-a-mole setting for " << (contact ? contact->Name : "null");
        return -1;
    }
    auto& switcher = game_.Project().Resolve<BusinessLogic::Scene::BrevantSceneLoader>();
    // Waits out a scene change already under way before asking for another.
    if (!game_.RunUntil([&switcher] { return !switcher.IsLoading(); }, 600)) return -1;
    // The container binds the non-const type, hence the cast. The lambda below captures this
    // pointer by value, so it does not depend on this function's locals.
    auto* opponent = const_cast<Config::ContactConfig*>(contact);
    switcher.LoadScene(setting->Scene, [opponent](Engine::Container& c) {
        c.Bind<Config::ContactConfig>().WithId("WAMGameContact").FromInstance(opponent);
    });
    if (!game_.RunUntil([] { return Round() != nullptr; }, 900)) {
        ADD_FAILURE() << "the round did not load";
        return -1;
    }
    WAMGameController* round = Round();
    Engine::Testing::PointerDriver pointer;
    // Tap what comes up; a strike's swing ends before the next, so a helmet's second hit counts.
    for (int frames = 0; frames < 60 * 60 && round->Score() < target && !round->isPaused;) {
        WAMMole* mole = MoleUp();
        Engine::Camera* camera = Engine::Camera::Main();
        // With nothing to tap, one frame is run and charged to the budget, so an empty board
        // cannot hold the loop forever.
        if (!mole || !camera) {
            game_.Frame();
            ++frames;
            continue;
        }
        const Engine::Vector3 at = camera->WorldToScreenPoint(mole->GetGameObject().GetTransform().Position());
        pointer.TapAt({at.x, at.y});
        game_.Frames(15);
        // Each tap is charged 17 of the 3600 frames, which allows at most 212 taps. Falling short
        // of the target is no failure: the round still goes on to its time-out.
        frames += 17;
    }
    // The first time-out offers extra time: declined, the round ends.
    if (!game_.RunUntil([] { return Shown<UI::WhackAMole::UIWAMAddTime>() != nullptr; }, 60 * 60)) {
        ADD_FAILURE() << "no extra-time offer";
        return -1;
    }
    // No frame runs between the wait and this lookup, so the dialog just seen is still there.
    pointer.Tap(Shown<UI::WhackAMole::UIWAMAddTime>()->btnCancel.Get()->GetGameObject());
    if (!game_.RunUntil([] { return Shown<UI::WhackAMole::UIWAMGameOver>() != nullptr; }, 120)) {
        ADD_FAILURE() << "no end of the round";
        return -1;
    }
    // Read before quitting, because the controller goes away with its scene and round must not be
    // used after that.
    const int score = round->Score();
    game_.Seconds(0.5, 1.0 / 60);
    pointer.Tap(Shown<UI::WhackAMole::UIWAMGameOver>()->btnQuit.Get()->GetGameObject());
    if (!game_.RunUntil([] { return Round() == nullptr; }, 600)) {
        ADD_FAILURE() << "the round's scene stayed";
        return -1;
    }
    game_.Frames(5);
    return score;
}

}  // namespace Brevant::Installers::Testing
