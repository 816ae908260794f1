#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "definitions/channel/ChannelId.h"
#include "definitions/channel/IChannelInfo.h"
#include "platform/core/Result.h"
#include "platform/device/JavaClass.h"
#include "platform/reflection/Type.h"

namespace Brevant::Config {

// One channel entry of the build.
struct ChannelConfig {
    ENGINE_STRUCT(ChannelConfig)
    Defined::PlatformType Platform = Defined::PlatformType::Android;
    Defined::ChannelId Id = Defined::ChannelId::Default;  // one bit
    std::string Name;                                     // a ChannelName value
    std::string Note;
    std::string Identifier;
    std::string Version;
    std::int32_t Build = 0;

    // "[ChannelConfig Platform / Name / Identifier / Note / Version(Build)]"
    std::string ToString() const;

    static void DescribeType(Engine::TypeBuilder<ChannelConfig>& t) {
        t.Field("Platform", &ChannelConfig::Platform)
            .Field("Id", &ChannelConfig::Id)
            .Field("Name", &ChannelConfig::Name)
            .Field("Note", &ChannelConfig::Note)
            .Field("Identifier", &ChannelConfig::Identifier)
            .Field("Version", &ChannelConfig::Version)
            .Field("Build", &ChannelConfig::Build);
    }
};

// The build's channel entries and which one is active. For the publisher's own channel
// ("Orvel") the real channel comes from the native channel-info class
// (com.tovarek.brevant.helper.ChannelInfoGetter; desktop stand-in ChannelInfoGetterStandIn),
// and only a name of ChannelName is taken from it.
class ChannelSettings : public IChannelInfo {
    ENGINE_TYPE(ChannelSettings, IChannelInfo)
public:
    static constexpr const char* kChannelInfoGetterClass = "com.tovarek.brevant.helper.ChannelInfoGetter";

    std::vector<ChannelConfig> Configs;
    std::int32_t activeIdx = 0;
    std::string activeChannelName;                               // editor label
    Defined::ChannelId channelId = Defined::ChannelId::Default;  // editor choice

    // Start-up check: an activeIdx outside Configs is a broken build.
    Engine::Status Validate() const;
    // The active entry, or null when activeIdx is outside Configs (logged).
    const ChannelConfig* ActiveConfig() const;

    // Empty text, 0 and empty text when the active entry is missing (see Validate).
    std::string GetChannelName() override;
    Defined::ChannelId GetChannelId() override;
    std::string GetVersion() override;
    bool IsValidChannel(Defined::ChannelId mask) override;

    // Editor: selects the first entry whose Id equals channelId.
    void SetChannelDebug();

    // Build steps: copy the channel's own files from <data>/../OtherResources/Channels/<Name>
    // into the data folder, or delete them again. Targets keep their place relative to the
    // channel's folder and must stay inside the data folder.
    Engine::Status Prepare(std::int32_t index, const std::filesystem::path& dataFolder) const;
    Engine::Status Clean(std::int32_t index, const std::filesystem::path& dataFolder) const;

    static void DescribeType(Engine::TypeBuilder<ChannelSettings>& t) {
        t.Field("Configs", &ChannelSettings::Configs)
            .Field("activeIdx", &ChannelSettings::activeIdx)
            .Field("activeChannelName", &ChannelSettings::activeChannelName)
            .Field("channelId", &ChannelSettings::channelId);
    }

private:
    bool IsPublisherChannel(const ChannelConfig& active) const;
    Engine::JavaClass& ChannelInfoGetter();
    Engine::Status Walk(std::int32_t index, const std::filesystem::path& dataFolder, bool copy) const;

    std::optional<Engine::JavaClass> channelInfoGetter;
};

}  // namespace Brevant::Config
