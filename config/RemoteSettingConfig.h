#pragma once

#include <string>
#include <vector>

#include "platform/reflection/Type.h"

namespace Brevant::Config {

// A player group of the QQ messenger listed by the service screen.
struct QQGroupConfig {
    ENGINE_STRUCT(QQGroupConfig)
    std::string Title;
    // Handed to the platform's URL opener only.
    std::string Link;

    // "[QQGroupConfig:title / link]".
    std::string ToString() const;

    static void DescribeType(Engine::TypeBuilder<QQGroupConfig>& t) {
        t.Field("Title", &QQGroupConfig::Title).Field("Link", &QQGroupConfig::Link);
    }
};

// The "Settings" section, mapped by field name: a key that is missing keeps the default
// (false or empty), so a file carrying only some keys switches every other entry off.
// Empty tip texts mean "keep the built-in text".
struct RemoteSettingConfig {
    ENGINE_STRUCT(RemoteSettingConfig)
    using QQGroupConfig = Config::QQGroupConfig;

    bool NoticeEnabled = false;
    bool ContactUsEnabled = false;
    std::string ContactUsDialogType;
    bool ExchangeCdKeyEnabled = false;
    bool OneKeyFixEnabled = false;
    bool UnregisterEnabled = false;
    bool SignInEnabled = false;
    bool AgreementEnabled = false;
    std::vector<QQGroupConfig> QqGroupConfigs;
    std::string ShopGiftTip;
    std::string ShopGoldenFingerTip;
    std::string UserAgreementLink;
    std::string PrivacyPolicyLink;
    bool ReportOnError = false;
    bool SharingQRCodeVisibility = false;

    static void DescribeType(Engine::TypeBuilder<RemoteSettingConfig>& t) {
        t.Field("NoticeEnabled", &RemoteSettingConfig::NoticeEnabled)
            .Field("ContactUsEnabled", &RemoteSettingConfig::ContactUsEnabled)
            .Field("ContactUsDialogType", &RemoteSettingConfig::ContactUsDialogType)
            .Field("ExchangeCdKeyEnabled", &RemoteSettingConfig::ExchangeCdKeyEnabled)
            .Field("OneKeyFixEnabled", &RemoteSettingConfig::OneKeyFixEnabled)
            .Field("UnregisterEnabled", &RemoteSettingConfig::UnregisterEnabled)
            .Field("SignInEnabled", &RemoteSettingConfig::SignInEnabled)
            .Field("AgreementEnabled", &RemoteSettingConfig::AgreementEnabled)
            .Field("QqGroupConfigs", &RemoteSettingConfig::QqGroupConfigs)
            .Field("ShopGiftTip", &RemoteSettingConfig::ShopGiftTip)
            .Field("ShopGoldenFingerTip", &RemoteSettingConfig::ShopGoldenFingerTip)
            .Field("UserAgreementLink", &RemoteSettingConfig::UserAgreementLink)
            .Field("PrivacyPolicyLink", &RemoteSettingConfig::PrivacyPolicyLink)
            .Field("ReportOnError", &RemoteSettingConfig::ReportOnError)
            .Field("SharingQRCodeVisibility", &RemoteSettingConfig::SharingQRCodeVisibility);
    }
};

}  // namespace Brevant::Config
