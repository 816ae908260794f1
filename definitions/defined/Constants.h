#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "platform/core/Result.h"

// Ids and keys used across the game (no namespace, as everywhere in the game's code).
struct Constants {
    static constexpr std::int32_t SettingAppId = 101001009;
    static constexpr std::int32_t WeatherAppId = 101001011;
    static constexpr std::int32_t ShopAppId = 101001014;
    static constexpr std::int32_t TreasureAppId = 101001015;
    static constexpr std::int32_t InteractionRoomAppId = 101001016;
    static constexpr std::int32_t InteractRoomAppId = 101001016;
    static constexpr std::int32_t MailAppId = 101001017;
    static constexpr std::int32_t BatterySmithAppId = 101001018;
    static constexpr std::int32_t QuizAppId = 101001019;
    static constexpr std::int32_t GCoinId = 108001002;
    static constexpr std::int32_t HpId = 108002001;
    static constexpr std::int32_t ContactDuomiId = 102001008;
    static constexpr std::int32_t BatterySmithLifetimeVipId = 135001001;
    static constexpr std::int32_t BatterySmithPeriodVipId = 135001002;
    static constexpr std::int32_t AdsStartId = 911001000;

    static constexpr const char* TotalScheduleCountKey = "TotalScheduleCount";
    static constexpr const char* GCoinCountKey = "GCoinCount";
    static constexpr const char* HpCountKey = "HpCount";
    static constexpr const char* UnlockScheduleCountKey = "UnlockScheduleCount";
    static constexpr const char* ModTsKey = "ModTs";
    static constexpr const char* QuizProgressKey = "QuizProgress";

    // The stored copies of the two remote configuration files, in the persistent folder.
    static std::filesystem::path RemoteConfigLocalPath();
    static std::filesystem::path RemoteConfigCommonLocalPath();
    // A downloaded file's place in the persistent folder. The relative path comes from a
    // download, so only plain relative paths are taken: an absolute path, "." or "..",
    // an empty component or a backslash is an Error.
    static Engine::Result<std::filesystem::path> ConfigLocalPath(std::string_view relativePath);
};
