#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"

namespace Brevant::Config {

// Names of the stored remote configuration files in the persistent folder.
inline constexpr std::string_view kRemoteConfigFileName = "RemoteConfig.json";
inline constexpr std::string_view kRemoteConfigCommonFileName = "RemoteConfigCommon.json";

// A relative configuration path ("Chunjie.json", "events/139001001.json") split into its
// pieces. The path comes from outside data, so it must stay inside the folder it is joined
// to: absolute paths, "..", empty pieces (also a trailing '/'), backslashes and any piece
// that is not a safe file name are refused.
Engine::Result<std::vector<std::string>> SplitConfigPath(std::string_view relativePath);

// `folder` joined with the checked pieces of `relativePath`.
Engine::Result<std::filesystem::path> ConfigLocalPath(const std::filesystem::path& folder,
                                                      std::string_view relativePath);

// "{id}.json", the event page file of a marketing event, checked like any other name.
Engine::Result<std::string> EventPageFileName(std::int32_t marketingEventId);

}  // namespace Brevant::Config
