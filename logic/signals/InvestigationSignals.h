#pragma once

// Signals of the rules, story and shell: investigation.
// One class per event, its members the payload in order, given to the constructor. The bus
// hands every listener the same const instance, so listeners never change a payload; one
// that keeps a payload copies it.

#include "platform/reflection/Type.h"

namespace Brevant::Config {
class LeadConfig;
}  // namespace Brevant::Config

namespace Brevant::BusinessLogic::Signals {

struct OnInvestigationFinishedSignal {
    ENGINE_STRUCT(OnInvestigationFinishedSignal)
};

struct OnLeadFinishedSignal {
    ENGINE_STRUCT(OnLeadFinishedSignal)
    explicit OnLeadFinishedSignal(const Brevant::Config::LeadConfig* leadConfig = {})
        : LeadConfig(leadConfig) {}
    const Brevant::Config::LeadConfig* LeadConfig = nullptr;
};

struct OnReviewInvestigationResultSignal {
    ENGINE_STRUCT(OnReviewInvestigationResultSignal)
    explicit OnReviewInvestigationResultSignal(const Brevant::Config::LeadConfig* config = {})
        : Config(config) {}
    const Brevant::Config::LeadConfig* Config = nullptr;
};

}  // namespace Brevant::BusinessLogic::Signals
