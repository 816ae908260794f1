/*
 * Shows the player's locally kept statistics in a dialog that opens on a signal. The watcher
 * listens for that signal while it is enabled, makes sure its popup has a prefab, then shows the
 * popup. The dialog copies the counters into its text fields just before it appears, so the
 * figures are a snapshot and do not follow later changes while it stays open.
 */
#include "debug/GameStat.h"

#include <cstdint>
#include <fmt/format.h>
#include <string>

#include "framework/logging/TKLog.h"
#include "logic/gamestatistics/LocalGameStat.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/text/Text.h"
#include "ui/shell/PopUi.h"

ENGINE_REGISTER_TYPE(Brevant::UI::GameStat::UIGameStat);
ENGINE_INJECTABLE(Brevant::UI::GameStat::UIGameStat);
ENGINE_REGISTER_TYPE(Brevant::UI::GameStat::UIGameStatWatcher);
ENGINE_INJECTABLE(Brevant::UI::GameStat::UIGameStatWatcher);

namespace Brevant::UI::GameStat {

namespace {

// Writes "label: value", so a label of "A" with 3 gives "A: 3". A reference that yields no text is
// skipped, which lets a layout leave out some of the lines.
void Write(const Engine::Ref<Engine::Text>& text, const char* label, std::int32_t value) {
    if (Engine::Text* t = text.Get()) t->SetText(fmt::format("{}: {}", label, value));
}

}  // namespace

void UIGameStat::DescribeType(Engine::TypeBuilder<UIGameStat>& t) {
    t.Field("txtScheduleFinishedCount", &UIGameStat::txtScheduleFinishedCount)
        .Field("txtMemoryFinishCount", &UIGameStat::txtMemoryFinishCount)
        .Field("txtTimeLineFinishCount", &UIGameStat::txtTimeLineFinishCount)
        .Field("txtInvestigationFinishCount", &UIGameStat::txtInvestigationFinishCount)
        .Field("txtMaxCoinCountHasEverOwned", &UIGameStat::txtMaxCoinCountHasEverOwned)
        .Field("txtMaxHpCountHasEverOwned", &UIGameStat::txtMaxHpCountHasEverOwned)
        .Field("txtConsumeCoinCount", &UIGameStat::txtConsumeCoinCount)
        .Field("txtConsumeHpCount", &UIGameStat::txtConsumeHpCount)
        .Field("txtClickDesktopCatCount", &UIGameStat::txtClickDesktopCatCount)
        .Field("txtIs811FirstTestPlayer", &UIGameStat::txtIs811FirstTestPlayer);
}

// The base class handles the parameter first. Without statistics the method stops there and the
// texts keep whatever they already held.
void UIGameStat::OnWillShow(const std::any& param) {
    UiDialog::OnWillShow(param);
    const BusinessLogic::GameStatistics::LocalGameStat* stat = localGameStat;
    if (!stat) return;
    Write(txtScheduleFinishedCount, "行程完成次数", stat->ScheduleFinishedCount);
    Write(txtMemoryFinishCount, "回忆完成次数", stat->MemoryFinishCount);
    Write(txtTimeLineFinishCount, "雀圈完成次数", stat->TimeLineFinishCount);
    Write(txtInvestigationFinishCount, "侦查完成次数(查看完线索计数)", stat->InvestigationFinishCount);
    Write(txtMaxCoinCountHasEverOwned, "拥有过的最大货币数", stat->MaxCoinCountHasEverOwned);
    Write(txtMaxHpCountHasEverOwned, "拥有过的最大小电池数", stat->MaxHpCountHasEverOwned);
    Write(txtConsumeCoinCount, "消耗g元数", stat->ConsumeCoinCount);
    Write(txtConsumeHpCount, "消耗小电池数", stat->ConsumeHpCount);
    Write(txtClickDesktopCatCount, "点击主界面猫次数", stat->ClickDesktopCatCount);
    // Built by hand because Write takes an integer and would print this flag as 1 or 0.
    if (Engine::Text* t = txtIs811FirstTestPlayer.Get())
        t->SetText(std::string("是否是第一批测试玩家: ") + (stat->Is811FirstTestPlayer ? "True" : "False"));
}

void UIGameStatWatcher::DescribeType(Engine::TypeBuilder<UIGameStatWatcher>& t) {
    t.Field("uiGameStat", &UIGameStatWatcher::uiGameStat).Field("uiGameStatTemplate", &UIGameStatWatcher::uiGameStatTemplate);
}

void UIGameStatWatcher::OnEnable() {
    if (signalBus)
        signalBus->SubscribeUnique<BusinessLogic::Signals::OnShowGameStatUiSignal>(this, &UIGameStatWatcher::ShowGameStat);
}

// Must name the same object and method as OnEnable, or the subscription would outlive the enabled
// state.
void UIGameStatWatcher::OnDisable() {
    if (signalBus)
        signalBus->TryUnsubscribe<BusinessLogic::Signals::OnShowGameStatUiSignal>(this, &UIGameStatWatcher::ShowGameStat);
}

void UIGameStatWatcher::ShowGameStat(const BusinessLogic::Signals::OnShowGameStatUiSignal&) {
    MessageBox::PopUiDialog* pop = uiGameStat.Get();
    if (!pop) return;
    // A prefab already on the popup wins; the template is looked up only when there is none.
    if (!pop->uiPrefab.Get()) {
        auto prototype = templates_.Get(uiGameStatTemplate);
        if (!prototype) {
            // Returning here keeps the popup from being shown without a prefab. The slot stays
            // empty, so the next signal tries the lookup again.
            TK::TKLog::LogError("[UIGameStatWatcher]{0}", std::string(prototype.ErrorText()));
            return;
        }
        // Kept on the popup, so later signals skip the lookup while the prefab remains valid.
        pop->uiPrefab = *prototype;
    }
    pop->Show();
}

}  // namespace Brevant::UI::GameStat
