#include "startup/standins/StandInServices.h"

#include <memory>

#include "config/RemoteConfig.h"
#include "framework/inventory/Inventory.h"
#include "framework/logging/TKLog.h"
#include "framework/persistence/IArchive.h"
#include "framework/persistence/PersistInventory.h"
#include "framework/persistence/PersistableAdaptor.h"
#include "logic/keyvalue/KeyValueMap.h"
#include "logic/reddot/RedDotFacade.h"
#include "platform/app/Prefs.h"

namespace Brevant::Installers::StandIns {

using TK::TKLog;

void StandInArchiveInitializer::Construct(
    TK::Interface::IArchive& archive, TK::Interface::PersistInventory& registry,
    TK::GameBase::Inventory& inventory, BusinessLogic::Storage::IKeyValueMap<std::int32_t, bool>& intFlags,
    BusinessLogic::Storage::IKeyValueMap<std::int64_t, bool>& longFlags,
    Engine::Id<BusinessLogic::Storage::IKeyValueGetter<std::string, bool>&, "KvStrBool"> stringFlags,
    BusinessLogic::RedDot::RedDotFacade& redDots) {
    archive_ = &archive;
    registry_ = &registry;
    inventory_ = &inventory;
    intFlags_ = &intFlags;
    longFlags_ = &longFlags;
    stringFlags_ = &stringFlags.value;
    redDots_ = &redDots;
}

namespace {
template <class K>
void AddMap(TK::Interface::PersistInventory& registry,
            BusinessLogic::Storage::IKeyValueGetter<K, bool>& map) {
    registry.Add(std::make_unique<TK::Interface::PersistableAdaptor>(
        dynamic_cast<BusinessLogic::Storage::KeyValueMap<K, bool>&>(map)));
}
}  // namespace

void StandInArchiveInitializer::Run() {
    ++runs_;
    TKLog::LogInfo("[StandInArchiveInitializer]Run");
    if (runs_ > 1) return;  // registered once per run
    registry_->Add(*inventory_);
    AddMap<std::int32_t>(*registry_, *intFlags_);
    AddMap<std::int64_t>(*registry_, *longFlags_);
    AddMap<std::string>(*registry_, *stringFlags_);
    registry_->Add(*redDots_);
    archive_->Register(*registry_);
}

void StandInStartDate::InitializeIfNecessary() {
    if (!set_) {
        value_ = clock_->Now();
        set_ = true;
    }
    TKLog::LogInfo("[StandInStartDate]InitializeIfNecessary {0:yyyy-MM-dd HH:mm:ss}", value_);
}

std::string StandInUser::Id() const {
    if (!prefs_) return kDefaultId;
    std::string id = prefs_->GetString(kPreference);
    if (id.empty()) {
        id = kDefaultId;
        prefs_->SetString(kPreference, id);
    }
    return id;
}

void StandInGameStatGA::Initialize() {
    TKLog::LogInfo("[StandInGameStatGA]Initialize");
}
void StandInGameStatUMeng::Initialize() {
    TKLog::LogInfo("[StandInGameStatUMeng]Initialize");
}

void StandInAdsController::Initialize() {
    const Defined::Ads::AdsChannelConfig* remote = remoteConfig_ ? remoteConfig_->GetAdsConfig() : nullptr;
    active_ = remote ? remote : buildConfig_;
    if (!active_ && !warned_) {
        warned_ = true;
        TKLog::LogWarning("[StandInAdsController]no ads configuration for this channel; ads are disabled");
    }
    TKLog::LogInfo("[StandInAdsController]Initialize");
}

}  // namespace Brevant::Installers::StandIns
