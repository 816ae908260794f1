#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "config/AppUpdateConfig.h"
#include "config/GiftCommodityRemoteConfig.h"
#include "config/IGameVersion.h"
#include "config/RemoteSettingConfig.h"
#include "definitions/channel/AdsChannelConfig.h"
#include "definitions/channel/IChannelInfo.h"
#include "definitions/defined/CountingItemWithWeight.h"
#include "platform/core/Result.h"
#include "platform/io/JsonValue.h"

namespace TK::Interface {
class IConfigGetter;
}

namespace Brevant::Config {

// The operator's remote configuration: the channel file ("RemoteConfig.json") and the common
// file ("RemoteConfigCommon.json"), parsed in that order at start-up, so every section the
// common file carries replaces the channel file's result whole.
//
// Rules:
// - every getter answers nothing until its section has been parsed; the extended-commodity
//   lists only once a channel file was parsed to its end (HasInitialized);
// - a missing or null section is skipped, except "ExtendedCommodities", whose absence fails;
// - a missing or mistyped member inside a section ends the parse of that file with the warning
//   "RemoteConfig initialize failed: {0}"; sections parsed before it keep their results;
// - a section is read into a fresh record and replaces the one in service only once it was read
//   whole, so a failure half-way never leaves a half-filled record in service;
// - an extended commodity whose "PurchasedItems" is null or no array adds nothing (no entry,
//   so a later element may still name its id).
// Fixtures of both files are in content/testdata/remote/.
// Main thread only; nothing is saved.
class RemoteConfig {
public:
    using AdsChannelConfig = Defined::Ads::AdsChannelConfig;
    using CrazyAdsConfig = Defined::Ads::CrazyAdsConfig;

    RemoteConfig(IChannelInfo& channelInfo, const TK::Interface::IConfigGetter& configGetter,
                 const Defined::Interfaces::IGameVersion& gameVersion);

    // The channel file's text; empty text does nothing.
    void Initialize(std::string_view json);
    // The common file's text; empty text does nothing. Never sets HasInitialized.
    void InitializeCommon(std::string_view json);

    bool HasInitialized() const { return hasInitialized_; }

    const AdsChannelConfig* GetAdsConfig() const { return Get(adsChannelConfig_); }
    const AdsChannelConfig* GetAdsPlanBConfig() const { return Get(adsPlanBChannelConfig_); }
    const RemoteSettingConfig* GetSettingConfig() const { return Get(settingConfig_); }
    bool TryGetSettingConfig(const RemoteSettingConfig*& settings) const;
    // Only an enabled update naming a newer version than the game's.
    const AppUpdateConfig* GetAppUpdateConfig() const { return Get(appUpdateConfig_); }
    const GiftCommodityRemoteConfig* GetGiftCommodityRemoteConfig() const {
        return Get(giftCommodityRemoteConfig_);
    }
    const CrazyAdsConfig* GetCrazyAdsConfig() const { return Get(crazyAdsConfig_); }
    // True with the commodity's list only after a whole channel file and when the id is mapped.
    bool TryGetExtendedCommodityConfig(std::int32_t commodityId,
                                       const std::vector<CountingItemWithWeight>*& items) const;

private:
    template <class T>
    static const T* Get(const std::optional<T>& slot) {
        return slot ? &*slot : nullptr;
    }

    void Parse(std::string_view json, bool common);
    Engine::Status ParseSections(const Engine::JsonValue& root, bool common);
    Engine::Status ParseAds(const Engine::JsonValue& root, std::string_view name,
                            std::optional<AdsChannelConfig>& slot);
    Engine::Status ParseSettings(const Engine::JsonValue& root);
    Engine::Status ParseAppUpdate(const Engine::JsonValue& root);
    Engine::Status ParseExtendedCommodities(const Engine::JsonValue& root);
    void ParseGiftCommodity(const Engine::JsonValue& root);
    Engine::Status ParseCrazyAds(const Engine::JsonValue& root);

    IChannelInfo& channelInfo_;
    const TK::Interface::IConfigGetter& configGetter_;
    const Defined::Interfaces::IGameVersion& gameVersion_;

    bool hasInitialized_ = false;
    std::optional<AdsChannelConfig> adsChannelConfig_;
    std::optional<AdsChannelConfig> adsPlanBChannelConfig_;
    std::optional<RemoteSettingConfig> settingConfig_;
    std::optional<AppUpdateConfig> appUpdateConfig_;
    std::optional<GiftCommodityRemoteConfig> giftCommodityRemoteConfig_;
    std::optional<CrazyAdsConfig> crazyAdsConfig_;
    std::unordered_map<std::int32_t, std::vector<CountingItemWithWeight>> map_;
};

}  // namespace Brevant::Config
