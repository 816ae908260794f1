#pragma once

#include <string>

#include "definitions/condition/TkCommand.h"
#include "definitions/content/ConfigRef.h"
#include "framework/config/BaseConfig.h"
#include "platform/reflection/Type.h"

namespace Brevant::Config {

// A lead found on a contact.
class LeadConfig : public TK::GameBase::BaseConfig {
    ENGINE_TYPE(LeadConfig, TK::GameBase::BaseConfig)
    bool IsTrueLead = false;
    Content::DialogueTreeRef Dialogue;  // the lead's result scene
    std::vector<BusinessLogic::Condition::UnionCommandConfig> CommandsAfterFinish;
    static void DescribeType(Engine::TypeBuilder<LeadConfig>& t) {
        t.Field("IsTrueLead", &LeadConfig::IsTrueLead)
            .Field("Dialogue", &LeadConfig::Dialogue)
            .Field("CommandsAfterFinish", &LeadConfig::CommandsAfterFinish);
    }
};

}  // namespace Brevant::Config
