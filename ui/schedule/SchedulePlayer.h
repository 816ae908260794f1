#pragma once

// The one way a schedule is played, for every caller (rows, the different-view button, the
// guides): it makes the schedule the current one, charges its price once while it is unchecked,
// and opens its scene dialogue, its special chat room or the app page it points to.
//
// What it needs is checked before anything is charged: a scene schedule whose tree is not loaded
// and a special-chat schedule whose content is no special chat, or one not owned, log one error
// naming the schedule, and nothing is charged, checked or opened. A failed charge (the currency
// service has shown the shortage) opens nothing and leaves the schedule unchecked.

#include <functional>
#include <string>

#include "definitions/dialogs/IAppLauncher.h"
#include "definitions/dialogs/IUIDialogLauncher.h"
#include "framework/inventory/IItemGetter.h"
#include "logic/currency/ICurrency.h"
#include "logic/env/IGameEnv.h"
#include "platform/di/SignalBus.h"
#include "platform/dialogue/DialogueTreeLibrary.h"
#include "platform/reflection/Type.h"

namespace Brevant::BusinessLogic::Schedule {
class ItemSchedule;
}

namespace Brevant::UI::Schedule {

class SchedulePlayer {
    ENGINE_TYPE(SchedulePlayer)
public:
    virtual ~SchedulePlayer() = default;
    // The tree library is optional: without it trees are not checked before the charge.
    void Construct(Engine::SignalBus& signalBus, Defined::Interfaces::IUIDialogLauncher& dialogLauncher,
                   BusinessLogic::Currency::ICurrencyConsumer& currencyConsumer,
                   BusinessLogic::App::IUrlLauncher& urlLauncher, TK::GameBase::IItemGetter& itemGetter,
                   BusinessLogic::Env::IGameEnv& gameEnv, Engine::Dialogue::DialogueTreeLibrary* trees);

    void Play(BusinessLogic::Schedule::ItemSchedule& schedule, std::function<void()> actOnFinish = {});
    void PlayBySceneChat(BusinessLogic::Schedule::ItemSchedule& schedule, std::function<void()> actOnFinish);
    // No charge, no check, no signal; the current schedule stays.
    void PlayDifferentViewDialog(BusinessLogic::Schedule::ItemSchedule& schedule, std::function<void()> actOnFinish);

private:
    bool TreeLoaded(const BusinessLogic::Schedule::ItemSchedule& schedule, const std::string& tree) const;
    void PlaySpecialChat(BusinessLogic::Schedule::ItemSchedule& schedule, std::function<void()> actOnFinish);

    Engine::SignalBus* signalBus = nullptr;
    Defined::Interfaces::IUIDialogLauncher* dialogLauncher = nullptr;
    BusinessLogic::Currency::ICurrencyConsumer* currencyConsumer = nullptr;
    BusinessLogic::App::IUrlLauncher* urlLauncher = nullptr;
    TK::GameBase::IItemGetter* itemGetter = nullptr;
    BusinessLogic::Env::IGameEnv* gameEnv = nullptr;
    Engine::Dialogue::DialogueTreeLibrary* trees = nullptr;
};

}  // namespace Brevant::UI::Schedule
