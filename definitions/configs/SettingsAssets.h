#pragma once

// Singleton settings assets (content/settings/<Class>.json), one per project.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/collections/Collections.h"
#include "platform/reflection/Type.h"

namespace Brevant::Config {

// A pair of floats authored as {"x": .., "y": ..}.
struct FloatPair {
    ENGINE_STRUCT(FloatPair)
    float x = 0;
    float y = 0;
    static void DescribeType(Engine::TypeBuilder<FloatPair>& t) { t.Field("x", &FloatPair::x).Field("y", &FloatPair::y); }
};

// A pair of integers authored as {"x": .., "y": ..}.
struct IntPair {
    ENGINE_STRUCT(IntPair)
    std::int32_t x = 0;
    std::int32_t y = 0;
    static void DescribeType(Engine::TypeBuilder<IntPair>& t) { t.Field("x", &IntPair::x).Field("y", &IntPair::y); }
};

// Time scales of scene dialogues.
class ScheduleSettings {
    ENGINE_TYPE(ScheduleSettings)
    virtual ~ScheduleSettings() = default;
    std::int32_t SkipTimeScale = 10;  // while a scene dialogue is skipped
    float AutoPlayTimeScale = 1;      // in auto-play
    static void DescribeType(Engine::TypeBuilder<ScheduleSettings>& t) {
        t.Field("SkipTimeScale", &ScheduleSettings::SkipTimeScale)
            .Field("AutoPlayTimeScale", &ScheduleSettings::AutoPlayTimeScale);
    }
};

// The splash pictures in order.
class FlashImageSetting {
    ENGINE_TYPE(FlashImageSetting)
    struct ImageSetting {
        ENGINE_STRUCT(ImageSetting)
        std::string Sprite;
        float Duration = 0;  // seconds
        static void DescribeType(Engine::TypeBuilder<ImageSetting>& t) {
            t.Field("Sprite", &ImageSetting::Sprite).Field("Duration", &ImageSetting::Duration);
        }
    };
    virtual ~FlashImageSetting() = default;
    std::vector<ImageSetting> Settings;
    TK::GameBase::ListFastEnumerator<ImageSetting> GetEnumerator() const {
        return TK::GameBase::ListFastEnumerator<ImageSetting>(Settings);
    }
    static void DescribeType(Engine::TypeBuilder<FlashImageSetting>& t) {
        t.Field("Settings", &FlashImageSetting::Settings);
    }
};

// Written at build time; Version is the game version channel settings and patches compare with.
class BuildInfo {
    ENGINE_TYPE(BuildInfo)
    virtual ~BuildInfo() = default;
    std::string LastBuildTime;
    std::string ScriptingBackend;
    std::string BundleVersion;
    std::string Version;
    // The label-event analytics key of this build: 24 lowercase hexadecimal characters.
    std::string LabelAnalyticsAppKey;
    static void DescribeType(Engine::TypeBuilder<BuildInfo>& t) {
        t.Field("LastBuildTime", &BuildInfo::LastBuildTime)
            .Field("ScriptingBackend", &BuildInfo::ScriptingBackend)
            .Field("BundleVersion", &BuildInfo::BundleVersion)
            .Field("Version", &BuildInfo::Version)
            .Field("LabelAnalyticsAppKey", &BuildInfo::LabelAnalyticsAppKey);
    }
};

// Shop ordering; bound for the project, read by no service at present.
class CommodityOrderSetting {
    ENGINE_TYPE(CommodityOrderSetting)
    virtual ~CommodityOrderSetting() = default;
    FloatPair pendingDuration;
    std::int32_t inventoryCelling = 1;
    // Between x and y, both included.
    float GetRandomPendingDuration() const;
    std::int32_t InventoryCelling() const { return inventoryCelling; }
    static void DescribeType(Engine::TypeBuilder<CommodityOrderSetting>& t) {
        t.Field("pendingDuration", &CommodityOrderSetting::pendingDuration)
            .Field("inventoryCelling", &CommodityOrderSetting::inventoryCelling);
    }
};

}  // namespace Brevant::Config
