#pragma once

// Where the local publisher service keeps things and where it answers; shared by the service
// and the game side that starts it (header only: the game links none of the service).

namespace Publisher::Layout {

inline constexpr const char* kAccountPrefix = "/account";
inline constexpr const char* kHolidayPrefix = "/holiday-calendar";
inline constexpr const char* kAntiAddictionPrefix = "/anti-addiction";
inline constexpr const char* kRealNamePrefix = "/realname";
inline constexpr const char* kArchivePrefix = "/archive";
inline constexpr const char* kRedeemPrefix = "/redeem";
inline constexpr const char* kMailPrefix = "/mail";
inline constexpr const char* kNoticePrefix = "/notice";
inline constexpr const char* kConfigurationPrefix = "/configuration";
// In the service's folder.
inline constexpr const char* kSettingsFile = "settings.json";
inline constexpr const char* kCertificateFolder = "pki";
inline constexpr const char* kCaFile = "ca.pem";  // in kCertificateFolder
inline constexpr const char* kDatabaseFile = "publisher.sqlite3";
// The key of the enciphered identities (mode 0600), beside the database.
inline constexpr const char* kIdentityKeyFile = "identity.key";

}  // namespace Publisher::Layout
