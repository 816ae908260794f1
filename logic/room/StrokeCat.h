#pragma once

// The room's cat: a dated season in which stroking it is the daily sign-in. StrokeCatConfig is
// a settings asset (content/settings/StrokeCatConfig.json); its dates are local date-times
// written "yyyy-MM-dd" or "yyyy-MM-dd HH:mm:ss", an unreadable one is the earliest date-time.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "definitions/configs/CurrencyConfigs.h"
#include "definitions/configs/SettingsAssets.h"
#include "definitions/content/ConfigRef.h"
#include "platform/core/DateTime.h"
#include "platform/reflection/Type.h"

namespace Engine {
class Random;
}
namespace TK::Date {
class IDateTime;
}

namespace Brevant::BusinessLogic::InteractiveRoom {

class StrokeCatConfig {
    ENGINE_TYPE(StrokeCatConfig)
public:
    virtual ~StrokeCatConfig() = default;

    std::string BeginDate;
    std::string EndDate;
    Content::ConfigRef<Config::CurrencyConfig> currencyConfig;
    // x: the lowest amount; y: one above the highest.
    Config::IntPair GCoinRange;
    std::string SFX;
    std::vector<std::string> FirstStrokeLines;
    std::vector<std::string> NotFirstStrokeLines;
    std::string StrDefaultLine;

    Engine::DateTime Begin() const;
    Engine::DateTime End() const;
    // A uniformly random entry; none for an empty list.
    std::optional<std::string> GetRandomFirstStrokeLine(Engine::Random& random) const;
    std::optional<std::string> GetRandomNotFirstStrokeLine(Engine::Random& random) const;
    // An amount in [x, y).
    std::int32_t DrawCoins(Engine::Random& random) const;

    static void DescribeType(Engine::TypeBuilder<StrokeCatConfig>& t) {
        t.Field("BeginDate", &StrokeCatConfig::BeginDate)
            .Field("EndDate", &StrokeCatConfig::EndDate)
            .Field("currencyConfig", &StrokeCatConfig::currencyConfig)
            .Field("GCoinRange", &StrokeCatConfig::GCoinRange)
            .Field("SFX", &StrokeCatConfig::SFX)
            .Field("FirstStrokeLines", &StrokeCatConfig::FirstStrokeLines)
            .Field("NotFirstStrokeLines", &StrokeCatConfig::NotFirstStrokeLines)
            .Field("StrDefaultLine", &StrokeCatConfig::StrDefaultLine);
    }
};

class StrokeCatStateGetter {
    ENGINE_TYPE(StrokeCatStateGetter)
public:
    virtual ~StrokeCatStateGetter() = default;
    void Construct(StrokeCatConfig& config, TK::Date::IDateTime& dateTime) {
        strokeCatConfig = &config;
        dateTime_ = &dateTime;
    }
    // Begin <= now <= End, both ends included.
    bool CanStrokeCat() const;

private:
    StrokeCatConfig* strokeCatConfig = nullptr;
    TK::Date::IDateTime* dateTime_ = nullptr;
};

}  // namespace Brevant::BusinessLogic::InteractiveRoom
