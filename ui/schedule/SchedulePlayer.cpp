/*
 * Plays a schedule by sorting it into one of three paths: a scene dialogue, a special chat room,
 * or a page handed to the url launcher. Play makes the schedule current, checks what the path
 * needs, charges if it is unchecked, and only then marks it and opens a dialog through the shared
 * Open helper. The different-view dialog skips all of that but the tree check. Construct must run
 * first, since the services are kept as plain pointers and used without a null test, except for
 * the tree library.
 */
#include "ui/schedule/SchedulePlayer.h"

#include <any>
#include <string>
#include <utility>
#include <vector>

#include "definitions/configs/ChatConfigs.h"
#include "definitions/configs/ScheduleConfigs.h"
#include "definitions/dialogs/IAppLauncher.h"
#include "definitions/dialogs/IUIDialogLauncher.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/logging/TKLog.h"
#include "logic/chat/ItemRoomChat.h"
#include "logic/currency/ICurrency.h"
#include "logic/env/IGameEnv.h"
#include "logic/schedule/ItemSchedule.h"
#include "logic/signals/ScheduleSignals.h"
#include "platform/di/SignalBus.h"
#include "platform/dialogue/DialogueTreeLibrary.h"

namespace Brevant::UI::Schedule {

using BusinessLogic::Schedule::ItemSchedule;

ENGINE_REGISTER_TYPE(SchedulePlayer);

namespace {
// Launches a dialog with one argument. The receiver must any_cast to exactly the type stored by
// the caller, here an ItemSpecialChat pointer or a dialogue tree reference. Arguments and callback
// are set before Launch; an empty callback is not registered, as calling it would throw.
void Open(Defined::Interfaces::IUIDialogLauncher& launcher, const char* dialog, std::any argument,
          std::function<void()> actOnFinish) {
    std::vector<std::any> arguments;
    arguments.push_back(std::move(argument));
    auto& setting = launcher.Prepare(Defined::UiDialogType(dialog));
    setting.SetArguments(std::move(arguments));
    if (actOnFinish) setting.AddQuitCallback(std::move(actOnFinish));
    setting.Launch();
}
}  // namespace

// Nothing is owned here: the services must outlive the player.
void SchedulePlayer::Construct(Engine::SignalBus& bus, Defined::Interfaces::IUIDialogLauncher& launcher,
                               BusinessLogic::Currency::ICurrencyConsumer& consumer,
                               BusinessLogic::App::IUrlLauncher& urls, TK::GameBase::IItemGetter& items,
                               BusinessLogic::Env::IGameEnv& env, Engine::Dialogue::DialogueTreeLibrary* library) {
    signalBus = &bus;
    dialogLauncher = &launcher;
    currencyConsumer = &consumer;
    urlLauncher = &urls;
    itemGetter = &items;
    gameEnv = &env;
    trees = library;
}

bool SchedulePlayer::TreeLoaded(const ItemSchedule& schedule, const std::string& tree) const {
    // Without a library every tree passes, even an empty name; with one, an empty name fails
    // without a lookup.
    if (!trees || (!tree.empty() && trees->Find(tree))) return true;
    TK::TKLog::LogError("[SchedulePlayer]行程{0}的对话树[{1}]不存在，不打开也不扣费", schedule.ShortDesc(), tree);
    return false;
}

void SchedulePlayer::Play(ItemSchedule& schedule, std::function<void()> actOnFinish) {
    const Config::ScheduleConfig* config = schedule.Config();
    if (!config) {
        TK::TKLog::LogError("[SchedulePlayer]行程{0}没有配置", schedule.ItemId());
        return;
    }
    // Done before any check, so a refused or unpaid play still leaves this schedule current. Only
    // a schedule without config leaves the old one in place.
    gameEnv->SetCurrentSchedule(&schedule);
    if (config->IsSceneChatType()) {
        if (!TreeLoaded(schedule, config->Dialogue.Name)) return;
        // The `&&` stops at a checked schedule, so playing it again never reaches the currency
        // service.
        if (!schedule.HasChecked() && !currencyConsumer->TryToConsume(&config->Hp, std::to_string(config->Id), true))
            return;
        PlayBySceneChat(schedule, std::move(actOnFinish));
        return;
    }
    // A page target is neither charged nor checked, and the callback is not passed on.
    if (config->JumpTarget != Defined::JumpTarget::SpecialChatRoom) {
        urlLauncher->Launch(config->JumpTarget);
        return;
    }
    PlaySpecialChat(schedule, std::move(actOnFinish));
}

void SchedulePlayer::PlaySpecialChat(ItemSchedule& schedule, std::function<void()> actOnFinish) {
    const Config::ScheduleConfig* config = schedule.Config();
    // dynamic_cast turns a null pointer into null, so no content and content of another type end
    // in the same error.
    const auto* special = dynamic_cast<const Config::SpecialChatConfig*>(config->ItemAutoUnlocked.Get());
    if (!special) {
        TK::TKLog::LogError("[SchedulePlayer]行程{0}跳转到特殊雀信，但它解锁的不是特殊雀信", schedule.ShortDesc());
        return;
    }
    auto* chat = itemGetter->GetItem<BusinessLogic::VornChat::SpecialChat::ItemSpecialChat>(special->Id);
    if (!chat) {
        TK::TKLog::LogError("[SchedulePlayer]行程{0}的特殊雀信{1}尚未拥有", schedule.ShortDesc(), special->Id);
        return;
    }
    // The price and the reason are the chat's, not the schedule's own Hp and id.
    if (!schedule.HasChecked() && !currencyConsumer->TryToConsume(&special->Hp, std::to_string(special->Id), true))
        return;
    if (!schedule.HasChecked()) schedule.OnChecked();
    Open(*dialogLauncher, "UISpecialChatRoom", chat, std::move(actOnFinish));
}

void SchedulePlayer::PlayBySceneChat(ItemSchedule& schedule, std::function<void()> actOnFinish) {
    const Config::ScheduleConfig* config = schedule.Config();
    if (!config) return;
    // Read before OnChecked changes the answer; afterwards the signal would report every play as a
    // repeat. The charge is made in Play, so calling this method directly costs nothing.
    const bool isFirstTime = !schedule.HasChecked();
    if (isFirstTime) schedule.OnChecked();
    signalBus->Fire(BusinessLogic::Signals::OnPlayScheduleDialogueSignal(config, isFirstTime));
    Open(*dialogLauncher, "UIScheduleSceneChat", config->Dialogue, std::move(actOnFinish));
}

void SchedulePlayer::PlayDifferentViewDialog(ItemSchedule& schedule, std::function<void()> actOnFinish) {
    const Config::ScheduleConfig* config = schedule.Config();
    // The config test comes first because the tree name is read through it.
    if (!config || !TreeLoaded(schedule, config->DifferentViewDialogue.Name)) return;
    Open(*dialogLauncher, "UIDifferentViewSceneChat", config->DifferentViewDialogue, std::move(actOnFinish));
}

}  // namespace Brevant::UI::Schedule
