#pragma once

namespace Engine {
class Container;
}

namespace Brevant::BusinessLogic::Detective {

// The investigation's project singletons: the lead-pack and record factories, the record
// container (persisted as "InvestigationRecordContainer"), the contact lead getter and the
// investigable-contact getter under their interfaces.
void InstallInvestigationBindings(Engine::Container& container);

}  // namespace Brevant::BusinessLogic::Detective
