#pragma once

// Where the local publisher service keeps things and where it answers; shared by the service
// and the game side that starts it (header only: the game links none of the service).

namespace Publisher::Layout {

inline constexpr const char* kAccountPrefix = "/account";
inline constexpr const char* kHolidayPrefix = "/holiday-calendar";
// In the service's folder.
inline constexpr const char* kSettingsFile = "settings.json";
inline constexpr const char* kCertificateFolder = "pki";
inline constexpr const char* kCaFile = "ca.pem";  // in kCertificateFolder
inline constexpr const char* kDatabaseFile = "publisher.sqlite3";

}  // namespace Publisher::Layout
