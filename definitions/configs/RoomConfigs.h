#pragma once

// The interaction room's props and flowers, what unlocks recorded voice lines, and which
// commodity sells which dress-up item.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "definitions/configs/CommodityConfig.h"
#include "definitions/configs/CommodityConfigs.h"
#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/PhoneConfigs.h"
#include "definitions/configs/ScheduleConfigs.h"
#include "definitions/content/ConfigRef.h"
#include "definitions/defined/Enums.h"
#include "definitions/payment/PriceInfo.h"
#include "framework/config/BaseConfig.h"
#include "platform/reflection/Type.h"

namespace Brevant::Config {

// A prop of the interaction room; buying its commodity unlocks it.
class PropConfig : public TK::GameBase::BaseConfig {
    ENGINE_TYPE(PropConfig, TK::GameBase::BaseConfig)
    ConfigRef<UnlockItemCommodityConfig> UnlockCommodity;
    std::string StrDesc;
    std::int32_t Order = 0;
    PriceInfo UsePrice;  // one use
    static void DescribeType(Engine::TypeBuilder<PropConfig>& t) {
        t.Field("UnlockCommodity", &PropConfig::UnlockCommodity)
            .Field("StrDesc", &PropConfig::StrDesc)
            .Field("Order", &PropConfig::Order)
            .Field("UsePrice", &PropConfig::UsePrice);
    }
};

// A prop used to vent on a contact; each use plays one of its scenes at random.
class VentPropConfig : public PropConfig {
    ENGINE_TYPE(VentPropConfig, PropConfig)
    std::vector<Content::DialogueTreeRef> DialogueTrees;
    std::int32_t InteractionPointNum = 0;  // added to the contact per use
    ConfigRef<ContactConfig> BelongContact;
    Defined::VentPropType VentPropType = Defined::VentPropType::Beat;
    bool IsAutoUnlock = false;
    // A uniformly random entry; none without entries.
    Content::DialogueTreeRef GetRandomDialogueTree() const;
    static void DescribeType(Engine::TypeBuilder<VentPropConfig>& t) {
        t.Field("DialogueTrees", &VentPropConfig::DialogueTrees)
            .Field("InteractionPointNum", &VentPropConfig::InteractionPointNum)
            .Field("BelongContact", &VentPropConfig::BelongContact)
            .Field("VentPropType", &VentPropConfig::VentPropType)
            .Field("IsAutoUnlock", &VentPropConfig::IsAutoUnlock);
    }
};

class FlowerConfig : public TK::GameBase::BaseConfig {
    ENGINE_TYPE(FlowerConfig, TK::GameBase::BaseConfig)
    PriceInfo Price;  // of sending it
    std::string SFX;  // audio clip played when it is sent
    static void DescribeType(Engine::TypeBuilder<FlowerConfig>& t) {
        t.Field("Price", &FlowerConfig::Price).Field("SFX", &FlowerConfig::SFX);
    }
};

// A dictionary keyed by records, authored as a serialisable dictionary's parallel lists
// {"keys": [ids], "values": [...]}. Look-ups go by record identity, the first pair wins; the maps
// are small and read rarely, so a walk beats keeping a second index in step.
template <class K, class V>
struct RecordKeyedMap {
    ENGINE_STRUCT(RecordKeyedMap)
    std::vector<ConfigRef<K>> keys;
    std::vector<V> values;

    const V* Find(const K* key) const {
        if (!key) return nullptr;
        const std::size_t n = std::min(keys.size(), values.size());
        for (std::size_t i = 0; i < n; ++i)
            if (keys[i].Get() == key) return &values[i];
        return nullptr;
    }
    static void DescribeType(Engine::TypeBuilder<RecordKeyedMap>& t) {
        t.Field("keys", &RecordKeyedMap::keys).Field("values", &RecordKeyedMap::values);
    }
};

// Settings asset: what unlocks recorded voice lines.
class RecordUtteranceUnlockMapConfig {
    ENGINE_TYPE(RecordUtteranceUnlockMapConfig)
    struct RecordedUtteranceConfigList {
        ENGINE_STRUCT(RecordedUtteranceConfigList)
        std::vector<ConfigRef<RecordedUtteranceConfig>> RecordedUtteranceConfigs;
        static void DescribeType(Engine::TypeBuilder<RecordedUtteranceConfigList>& t) {
            t.Field("RecordedUtteranceConfigs", &RecordedUtteranceConfigList::RecordedUtteranceConfigs);
        }
    };
    virtual ~RecordUtteranceUnlockMapConfig() = default;
    RecordKeyedMap<ScheduleConfig, RecordedUtteranceConfigList> ScheduleRecordedUtteranceMap;
    RecordKeyedMap<ClothConfig, ConfigRef<RecordedUtteranceConfig>> ClothRecordedUtteranceMap;
    RecordKeyedMap<LineConfig, ConfigRef<RecordedUtteranceConfig>> LineRecordedUtteranceMap;

    // Listed under any schedule (a walk over every entry).
    bool IsUnlockBySchedule(const RecordedUtteranceConfig* line) const;
    bool TryGetRecordedUtteranceUnlockByCloth(const ClothConfig* cloth,
                                              const RecordedUtteranceConfig*& out) const;
    bool TryGetRecordedUtteranceUnlockByLine(const LineConfig* line,
                                             const RecordedUtteranceConfig*& out) const;

    static void DescribeType(Engine::TypeBuilder<RecordUtteranceUnlockMapConfig>& t) {
        t.Field("ScheduleRecordedUtteranceMap", &RecordUtteranceUnlockMapConfig::ScheduleRecordedUtteranceMap)
            .Field("ClothRecordedUtteranceMap", &RecordUtteranceUnlockMapConfig::ClothRecordedUtteranceMap)
            .Field("LineRecordedUtteranceMap", &RecordUtteranceUnlockMapConfig::LineRecordedUtteranceMap);
    }
};

// Settings asset: which commodity sells which dress-up item.
class DressUpUnlockMapConfig {
    ENGINE_TYPE(DressUpUnlockMapConfig)
    struct UnlockMap {
        ENGINE_STRUCT(UnlockMap)
        ConfigRef<DressUpItemConfig> ItemConfig;
        ConfigRef<Config::CommodityConfig> CommodityConfig;
        static void DescribeType(Engine::TypeBuilder<UnlockMap>& t) {
            t.Field("ItemConfig", &UnlockMap::ItemConfig)
                .Field("CommodityConfig", &UnlockMap::CommodityConfig);
        }
    };
    virtual ~DressUpUnlockMapConfig() = default;
    std::vector<UnlockMap> map;
    // The commodity of the first entry for the item; false with none.
    bool Find(const DressUpItemConfig* item, const CommodityConfig*& commodity) const;
    static void DescribeType(Engine::TypeBuilder<DressUpUnlockMapConfig>& t) {
        t.Field("map", &DressUpUnlockMapConfig::map);
    }
};

}  // namespace Brevant::Config
