/*
 * Parses the channel and common configuration files through one shared path and keeps each
 * section's result in its own slot for the getters. Parse turns the text into a JSON root,
 * ParseSections runs the section parsers in a fixed order, and the first error that comes back
 * ends the file with a warning. Section parsers build a local record and move it into the slot as
 * their last step. The injected services supply the build's channel id, the game's version and the
 * lookup of commodity targets.
 */
#include "config/RemoteConfig.h"

#include "config/DottedVersion.h"
#include "framework/config/IConfigGetter.h"
#include "framework/logging/TKLog.h"
#include "platform/io/JsonRecord.h"

namespace Brevant::Config {

namespace {

// The member must be present in the object; a null value counts as present here (the
// format gives null lists a meaning of their own).
Engine::Status RequireMember(const Engine::JsonValue& object, std::string_view name) {
    if (!object.IsObject()) return object.Get(name).GetError();
    // The raw object is asked because Find treats a null member like a missing one, and here the
    // two must differ.
    if (!object.Raw().contains(name)) {
        // An object with the path "A" reports "A.UnitConfigs"; an empty path gives the bare member
        // name.
        std::string path =
            object.Path().empty() ? std::string(name) : object.Path() + "." + std::string(name);
        return Engine::Error("JSON member \"" + path + "\" is missing");
    }
    return {};
}

// The member's array, or nothing for null and non-array values.
std::optional<Engine::JsonValue> FindArray(const Engine::JsonValue& object, std::string_view name) {
    std::optional<Engine::JsonValue> value = object.Find(name);
    if (!value || !value->IsArray()) return std::nullopt;
    return value;
}

}  // namespace

// The three services are kept by reference, so they must outlive this object.
RemoteConfig::RemoteConfig(IChannelInfo& channelInfo, const TK::Interface::IConfigGetter& configGetter,
                           const Defined::Interfaces::IGameVersion& gameVersion)
    : channelInfo_(channelInfo), configGetter_(configGetter), gameVersion_(gameVersion) {}

void RemoteConfig::Initialize(std::string_view json) {
    Parse(json, false);
}

void RemoteConfig::InitializeCommon(std::string_view json) {
    Parse(json, true);
}

void RemoteConfig::Parse(std::string_view json, bool common) {
    if (json.empty()) return;
    Engine::Status status = [&]() -> Engine::Status {
        ENGINE_TRY(Engine::JsonValue root, Engine::JsonValue::Parse(json));
        return ParseSections(root, common);
    }();
    if (!status) {
        TK::TKLog::LogWarning("RemoteConfig initialize failed: {0}", std::string(status.ErrorText()));
        return;
    }
    // Reached only when no section returned an error. The flag is never cleared, so after one good
    // channel file a later failing one leaves it set, with the earlier commodity map still in
    // service.
    if (!common) hasInitialized_ = true;
}

// The order decides what survives a failure: an error in "AppUpdate" keeps the ads and settings
// just read, but the commodity, gift and crazy ads sections of that file are not looked at.
Engine::Status RemoteConfig::ParseSections(const Engine::JsonValue& root, bool common) {
    ENGINE_TRY_STATUS(ParseAds(root, "AdsConfigs", adsChannelConfig_));
    ENGINE_TRY_STATUS(ParseAds(root, "AdsConfigsPlanB", adsPlanBChannelConfig_));
    ENGINE_TRY_STATUS(ParseSettings(root));
    ENGINE_TRY_STATUS(ParseAppUpdate(root));
    ENGINE_TRY_STATUS(ParseExtendedCommodities(root));
    ParseGiftCommodity(root);
    // A "CrazyAds" section in the channel file is ignored.
    if (common) ENGINE_TRY_STATUS(ParseCrazyAds(root));
    return {};
}

// Serves both ads sections; the caller picks the member name and the slot to fill. A missing
// section leaves the slot as it was.
Engine::Status RemoteConfig::ParseAds(const Engine::JsonValue& root, std::string_view name,
                                      std::optional<AdsChannelConfig>& slot) {
    std::optional<Engine::JsonValue> section = root.Find(name);
    if (!section) return {};
    AdsChannelConfig config;
    ENGINE_TRY(config.AppId, section->GetString("AppId"));
    ENGINE_TRY(config.AppName, section->GetString("AppName"));
    // The build's own channel, never the file's.
    config.channelId = channelInfo_.GetChannelId();
    // A missing "UnitConfigs" fails the file, while a null or non-array one is accepted and gives
    // a config without units.
    ENGINE_TRY_STATUS(RequireMember(*section, "UnitConfigs"));
    if (std::optional<Engine::JsonValue> units = FindArray(*section, "UnitConfigs")) {
        for (Engine::JsonValue unit : units->Elements()) {
            Defined::Ads::AdsUnitConfig u;
            ENGINE_TRY(u.Cd, unit.GetInt32("Cd"));
            ENGINE_TRY(std::int32_t type, unit.GetInt32("UnitType"));
            u.UnitType = static_cast<Defined::AdsUnitType>(type);
            ENGINE_TRY(u.UnitId, unit.GetString("UnitId"));
            config.UnitConfigs.push_back(std::move(u));
        }
    }
    slot = std::move(config);
    return {};
}

Engine::Status RemoteConfig::ParseSettings(const Engine::JsonValue& root) {
    std::optional<Engine::JsonValue> section = root.Find("Settings");
    if (!section) return {};
    RemoteSettingConfig settings;
    ENGINE_TRY_STATUS(Engine::JsonToRecord(*section, settings));
    // Moved only after the whole record was read, so a failure above leaves the earlier settings
    // in service.
    settingConfig_ = std::move(settings);
    return {};
}

Engine::Status RemoteConfig::ParseAppUpdate(const Engine::JsonValue& root) {
    std::optional<Engine::JsonValue> section = root.Find("AppUpdate");
    if (!section) return {};
    ENGINE_TRY(bool enabled, section->GetBool("Enabled"));
    // Returning before the other members are read means a disabled section needs nothing but
    // "Enabled".
    if (!enabled) return {};
    ENGINE_TRY(std::string latestText, section->GetString("LatestVersion"));
    Engine::Result<int> order = gameVersion_.CompareTo(latestText);
    if (!order) return Engine::Error("AppUpdate.LatestVersion: " + std::string(order.ErrorText()));
    // CompareTo gives the game's side: game 1.0.3 against "1.0.3" is 0 and stops here, against
    // "1.0.4" it is -1 and goes on. The texts below are therefore required only for a newer
    // version.
    if (order.Value() >= 0) return {};
    AppUpdateConfig config;
    ENGINE_TRY(config.Title, section->GetString("Title"));
    ENGINE_TRY(config.Content, section->GetString("Content"));
    ENGINE_TRY(config.Url, section->GetString("Url"));
    ENGINE_TRY(config.ForceUpdate, section->GetBool("Force"));
    appUpdateConfig_ = std::move(config);
    return {};
}

Engine::Status RemoteConfig::ParseExtendedCommodities(const Engine::JsonValue& root) {
    // Not guarded: a file without this section fails here.
    ENGINE_TRY_STATUS(RequireMember(root, "ExtendedCommodities"));
    std::optional<Engine::JsonValue> section = FindArray(root, "ExtendedCommodities");
    // The member is present but null or no array: this counts as success and leaves the map in
    // service unchanged.
    if (!section) return {};
    // Filled aside and swapped in only once the whole array was read.
    std::unordered_map<std::int32_t, std::vector<CountingItemWithWeight>> map;
    for (Engine::JsonValue element : section->Elements()) {
        ENGINE_TRY(std::int32_t key, element.GetInt32("ItemId"));
        ENGINE_TRY_STATUS(RequireMember(element, "PurchasedItems"));
        // A null or non-array list adds nothing: no entry, so a later element may still name the id.
        std::optional<Engine::JsonValue> purchased = FindArray(element, "PurchasedItems");
        if (!purchased) continue;
        std::vector<CountingItemWithWeight> list;
        for (Engine::JsonValue item : purchased->Elements()) {
            ENGINE_TRY(std::int32_t targetId, item.GetInt32("TargetId"));
            const TK::GameBase::BaseConfig* target = configGetter_.GetBaseConfig(targetId);
            // An unknown target costs only this item. The test comes before "Weights" is looked
            // at, so such an item may even lack that member.
            if (!target) {
                TK::TKLog::LogWarning("[RemoteConfig/ExtendedCommodity]未找到配置:targetId=" +
                                      std::to_string(targetId) + " - " + std::to_string(key));
                continue;
            }
            // Missing and null differ again: without the member the whole file fails, with a null
            // or non-array value only this item is dropped.
            ENGINE_TRY_STATUS(RequireMember(item, "Weights"));
            std::optional<Engine::JsonValue> weights = FindArray(item, "Weights");
            if (!weights) {
                TK::TKLog::LogWarning("[RemoteConfig/ExtendedCommodity]Weights is null / not array:itemId=" +
                                      std::to_string(key));
                continue;
            }
            CountingItemWithWeight entry;
            entry.Target.SetTarget(target);
            for (Engine::JsonValue w : weights->Elements()) {
                RangeWeight weight;
                ENGINE_TRY(weight.Range.x, w.GetInt32("RangeMin"));
                ENGINE_TRY(weight.Range.y, w.GetInt32("RangeMax"));
                ENGINE_TRY(weight.Weight, w.GetInt32("Weight"));
                entry.Weights.push_back(weight);
            }
            list.push_back(std::move(entry));
        }
        // emplace does not overwrite, so a second list for the same id is noticed here and the
        // whole new map is discarded. An element whose items were all skipped still gets an entry,
        // with an empty list.
        if (!map.emplace(key, std::move(list)).second) {
            return Engine::Error("ExtendedCommodities: ItemId " + std::to_string(key) + " is listed twice");
        }
    }
    map_ = std::move(map);
    return {};
}

// Returns nothing because its errors are handled inside; after a failure the earlier gift config
// stays, as the slot is written last.
void RemoteConfig::ParseGiftCommodity(const Engine::JsonValue& root) {
    std::optional<Engine::JsonValue> section = root.Find("GiftCommodity");
    if (!section) return;
    Engine::Status status = [&]() -> Engine::Status {
        GiftCommodityRemoteConfig config;
        ENGINE_TRY(config.Enabled, section->GetBool("Enabled"));
        ENGINE_TRY(Engine::JsonValue ids, section->GetArray("HideIds"));
        for (Engine::JsonValue id : ids.Elements()) {
            ENGINE_TRY(std::int32_t value, id.AsInt32());
            config.HideIds.push_back(value);
        }
        giftCommodityRemoteConfig_ = std::move(config);
        return {};
    }();
    // This section's failure is no file failure (no warning) and does not end the file.
    if (!status) TK::TKLog::LogInfo("[RemoteConfig]GiftCommodity skipped: " + std::string(status.ErrorText()));
}

Engine::Status RemoteConfig::ParseCrazyAds(const Engine::JsonValue& root) {
    std::optional<Engine::JsonValue> section = root.Find("CrazyAds");
    if (!section) return {};
    CrazyAdsConfig config;
    // Unlike the days below, these two members are required, and an error in either ends the file.
    ENGINE_TRY(config.Enabled, section->GetBool("Enabled"));
    ENGINE_TRY(config.Prob, section->GetInt32("Prob"));
    // The days are optional: what was read before a bad or missing list stays.
    Engine::Status days = [&]() -> Engine::Status {
        ENGINE_TRY(Engine::JsonValue list, section->GetArray("CrazyDays"));
        for (Engine::JsonValue day : list.Elements()) {
            ENGINE_TRY(std::int32_t value, day.AsInt32());
            config.CrazyDays.push_back(value);
        }
        return {};
    }();
    (void)days;
    crazyAdsConfig_ = std::move(config);
    return {};
}

bool RemoteConfig::TryGetSettingConfig(const RemoteSettingConfig*& settings) const {
    // The out parameter is written in both cases, so it is null whenever the result is false.
    settings = GetSettingConfig();
    return settings != nullptr;
}

bool RemoteConfig::TryGetExtendedCommodityConfig(std::int32_t commodityId,
                                                 const std::vector<CountingItemWithWeight>*& items) const {
    // Cleared first, so each false return leaves the caller with null and not an old pointer.
    items = nullptr;
    // The map alone is not enough: a common file can fill it while no channel file has succeeded,
    // and its lists are withheld until one has.
    if (!hasInitialized_) return false;
    auto it = map_.find(commodityId);
    if (it == map_.end()) return false;
    // Points into map_, so the list must not be kept across a later Initialize or
    // InitializeCommon, which may replace the map.
    items = &it->second;
    return true;
}

}  // namespace Brevant::Config
