#include "startup/standins/StandInServices.h"

#include "config/RemoteConfig.h"
#include "framework/logging/TKLog.h"
#include "platform/app/Prefs.h"

namespace Brevant::Installers::StandIns {

using TK::TKLog;

std::string StandInUser::Id() const {
    if (!prefs_) return kDefaultId;
    std::string id = prefs_->GetString(kPreference);
    if (id.empty()) {
        id = kDefaultId;
        prefs_->SetString(kPreference, id);
    }
    return id;
}


}  // namespace Brevant::Installers::StandIns
