#pragma once

// The testers' statistics dialog (developer builds): the local play counters as plain lines,
// filled each time the dialog is about to show (they do not follow changes while it stays
// open). Its watcher in the game scene opens it on OnShowGameStatUiSignal while enabled.
// Nothing here changes a statistic.

#include <any>
#include <string>

#include "framework/dialogs/UiDialog.h"
#include "logic/signals/ShellSignals.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "ui/shell/UiTemplates.h"

namespace Engine {
class SignalBus;
class Text;
}  // namespace Engine
namespace Brevant::BusinessLogic::GameStatistics {
class LocalGameStat;
}
namespace Brevant::UI::MessageBox {
class PopUiDialog;
}

namespace Brevant::UI::GameStat {

class UIGameStat : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UIGameStat, TK::GameBase::UiDialog)
public:
    static void DescribeType(Engine::TypeBuilder<UIGameStat>& t);
    void Construct(BusinessLogic::GameStatistics::LocalGameStat& stat) { localGameStat = &stat; }

    // ---- authored ----
    Engine::Ref<Engine::Text> txtScheduleFinishedCount;
    Engine::Ref<Engine::Text> txtMemoryFinishCount;
    Engine::Ref<Engine::Text> txtTimeLineFinishCount;
    Engine::Ref<Engine::Text> txtInvestigationFinishCount;
    Engine::Ref<Engine::Text> txtMaxCoinCountHasEverOwned;
    Engine::Ref<Engine::Text> txtMaxHpCountHasEverOwned;
    Engine::Ref<Engine::Text> txtConsumeCoinCount;
    Engine::Ref<Engine::Text> txtConsumeHpCount;
    Engine::Ref<Engine::Text> txtClickDesktopCatCount;
    Engine::Ref<Engine::Text> txtIs811FirstTestPlayer;

    // The parameter is not used.
    void OnWillShow(const std::any& param) override;

private:
    BusinessLogic::GameStatistics::LocalGameStat* localGameStat = nullptr;
};

class UIGameStatWatcher : public Engine::Component {
    ENGINE_TYPE(UIGameStatWatcher, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIGameStatWatcher>& t);
    void Construct(Engine::SignalBus& bus) { signalBus = &bus; }

    // ---- authored ----
    // Its pop-up shows the dialog made from the template named here, loaded at the first show:
    // a missing template is then one error naming it and nothing shows, while the other
    // developer tools of the scene go on.
    Engine::Ref<MessageBox::PopUiDialog> uiGameStat;
    std::string uiGameStatTemplate = "ui/debug/UIGameStat";

    void ShowGameStat(const BusinessLogic::Signals::OnShowGameStatUiSignal& signal);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::SignalBus* signalBus = nullptr;
    Shell::UiTemplates templates_;
};

}  // namespace Brevant::UI::GameStat
