#pragma once

// The project installer's authored references (content/settings/ProjectInstallerSetting.json):
// the records it binds under fixed ids. An unset reference binds nothing, and the services that
// ask for it do without.

#include "definitions/configs/InvestigationConfigs.h"
#include "definitions/configs/PhoneConfigs.h"
#include "definitions/configs/ScheduleConfigs.h"
#include "definitions/content/ConfigRef.h"
#include "platform/reflection/Type.h"

namespace Brevant::Config {

class ProjectInstallerSetting {
    ENGINE_TYPE(ProjectInstallerSetting)
public:
    virtual ~ProjectInstallerSetting() = default;
    ConfigRef<AppConfig> memoirConfig;              // "MemoirConfig"
    ConfigRef<ScheduleConfig> finalScheduleConfig;  // "FinalSchedule": the tip once every schedule is done
    // For the day's detectives only.
    DetectiveCapacityRange detectiveMarketCapacityRange;
    std::int32_t detectivePickStep = 3;
    // For the no-lead result only: the share of the fee refunded.
    float investigateFailRefundPercentage = 0.5f;

    static void DescribeType(Engine::TypeBuilder<ProjectInstallerSetting>& t) {
        t.Field("memoirConfig", &ProjectInstallerSetting::memoirConfig)
            .Field("finalScheduleConfig", &ProjectInstallerSetting::finalScheduleConfig)
            .Field("detectiveMarketCapacityRange", &ProjectInstallerSetting::detectiveMarketCapacityRange)
            .Field("detectivePickStep", &ProjectInstallerSetting::detectivePickStep)
            .Field("investigateFailRefundPercentage", &ProjectInstallerSetting::investigateFailRefundPercentage);
    }
};

}  // namespace Brevant::Config
