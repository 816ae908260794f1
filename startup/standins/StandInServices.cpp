/*
 * Keeps a local account's id and its privacy consent in the preferences; without preferences the
 * id is the fixed default and the consent lasts only as long as the object.
 */
#include "startup/standins/StandInServices.h"

#include "config/RemoteConfig.h"
#include "framework/logging/TKLog.h"
#include "platform/app/Prefs.h"

namespace Brevant::Installers::StandIns {

using TK::TKLog;

std::string StandInUser::Id() const {
    if (!prefs_) return kDefaultId;
    std::string id = prefs_->GetString(kPreference);
    // An empty stored id counts as none, so the default is written back.
    if (id.empty()) {
        id = kDefaultId;
        prefs_->SetString(kPreference, id);
    }
    return id;
}

bool StandInUser::PrivacyAgreed() const {
    return privacyAgreed_ || (prefs_ && prefs_->GetInt(kPrivacyAgreed, 0) != 0);
}

void StandInUser::AgreePrivacy() {
    privacyAgreed_ = true;
    if (prefs_) prefs_->SetInt(kPrivacyAgreed, 1);
}


}  // namespace Brevant::Installers::StandIns
