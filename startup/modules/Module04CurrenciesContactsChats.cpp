#include <memory>

#include "definitions/configs/ProjectInstallerSetting.h"
#include "logic/chat/MessengerBindings.h"
#include "logic/currency/CurrencyBindings.h"
#include "logic/detective/DailyDetectivesGenerator.h"
#include "logic/detective/InvestigationBindings.h"
#include "logic/timeline/TimelineBindings.h"
#include "platform/di/Container.h"
#include "platform/dialogue/DialogueTreeLibrary.h"
#include "startup/ProjectSettings.h"
#include "startup/modules/ProjectModules.h"
#include "ui/investigation/UIInvestigationResultNoLead.h"

namespace Brevant::Installers::Modules {

void Module04CurrenciesContactsChats(Engine::Container& c, ProjectSettings& s) {
    // CurrencyOperator, CurrencyQuery; "HpConfig", "CoinConfig", "PeepConfig".
    BusinessLogic::InstallCurrencyBindings(c);
    if (s.configContainer) BusinessLogic::BindCurrencyConfigs(c, *s.configContainer);
    // The contact and chat factories and messengers, with the loaded dialogue trees.
    if (s.dialogueTrees) {
        c.Bind<Engine::Dialogue::DialogueTreeLibrary>().FromInstance(s.dialogueTrees);
    } else {
        c.Bind<Engine::Dialogue::DialogueTreeLibrary>().FromInstance(std::make_unique<Engine::Dialogue::DialogueTreeLibrary>());
    }
    BusinessLogic::VornChat::InstallMessengerBindings(c);
    // The reply delay calculator and the player-reply factory of the timeline.
    BusinessLogic::VornChat::Timeline::InstallTimelineBindings(c);
    // Then the daily reset flag "DailyDetectiveAnimation"; the investigation factories and getters.
    BusinessLogic::Detective::InstallInvestigationBindings(c);
    if (const Config::ProjectInstallerSetting* installer = s.installerSetting) {
        using Generator = BusinessLogic::Detective::DailyDetectivesGenerator;
        c.BindValue(installer->detectiveMarketCapacityRange).WithId(Generator::kCapacityRangeId).WhenInjectedInto<Generator>();
        c.BindValue(installer->detectivePickStep).WithId(Generator::kPickStepId).WhenInjectedInto<Generator>();
        using NoLead = UI::Investigation::UIInvestigationResultNoLead;
        c.BindValue(installer->investigateFailRefundPercentage).WithId(NoLead::kRefundPercentageId).WhenInjectedInto<NoLead>();
    }
}

}  // namespace Brevant::Installers::Modules
