/*
 * Tells the container how to supply the investigation's factories, record container and getters,
 * each as a single shared instance.
 */
#include "logic/detective/InvestigationBindings.h"

#include "framework/config/IConfigGetter.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/inventory/IItemListGetter.h"
#include "logic/detective/DailyDetectivesGenerator.h"
#include "logic/detective/InvestigationRecord.h"
#include "logic/detective/LeadGetters.h"
#include "logic/detective/LeadPack.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic::Detective {

void InstallInvestigationBindings(Engine::Container& c) {
    c.Bind<Contact::LeadPack::Factory>().AsSingle();
    c.Bind<InvestigationRecord::Factory>().AsSingle();
    // Only the factory is shared. Its Create makes a new generator for each call, so a day's
    // stored list is not carried from one generator to the next.
    c.Bind<DailyDetectivesGenerator::Factory>().AsSingle();
    c.Bind<InvestigationRecordContainer>().AsSingle();
    // Bound under the interface, so the implementation can be exchanged here without changing
    // those who ask for it.
    c.Bind<IContactLeadGetter>().To<ContactLeadGetter>().AsSingle();
    c.Bind<IInvestigateContactGetter>().To<InvestigateContactGetter>().AsSingle();
}

}  // namespace Brevant::BusinessLogic::Detective
