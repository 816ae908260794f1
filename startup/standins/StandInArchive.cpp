/*
 * Models a save archive with a set of created names, a current name, an enabled flag and a save
 * counter. A load checks the name, makes it current, enables saving and then calls the registered
 * clients; a save calls the same clients in order of registration and counts the pass. Clients
 * have to register before a pass to take part in it, since a late one is not caught up.
 */
#include "startup/standins/StandInArchive.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "framework/logging/TKLog.h"
#include "framework/persistence/IPersistable.h"

namespace Brevant::Installers::StandIns {

bool IsPlainArchiveName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '-';
        if (!plain) return false;
    }
    std::string upper(name);
    // Case is ignored, so "con" is refused like "CON"; only whole names match, so "console"
    // passes.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    static constexpr std::array<std::string_view, 4> kDevices = {"CON", "PRN", "AUX", "NUL"};
    if (std::find(kDevices.begin(), kDevices.end(), upper) != kDevices.end()) return false;
    // "com1" has four characters and ends in a digit, so it is refused; "COM10" has five and
    // passes.
    const bool numbered = upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) &&
                          upper[3] >= '0' && upper[3] <= '9';
    return !numbered;
}

bool StandInArchive::Accept(const std::string& name) const {
    if (IsPlainArchiveName(name)) return true;
    TK::TKLog::LogError("[StandInArchive]refused the archive name \"{0}\": only letters, digits, '_' and '-', "
                        "at most 64",
                        name);
    return false;
}

void StandInArchive::CreateAndLoad(const std::string& name) {
    if (!Accept(name)) return;
    // Recorded before the load pass, so a client asking ArchiveExists during it already gets true.
    created_.insert(name);
    Load(name);
}

void StandInArchive::Register(TK::Interface::IArchiveClient& client) {
    // Clients are compared by address, so registering twice still gives one call per pass. The
    // pointer is not owned: the client must outlive the passes.
    if (std::find(clients_.begin(), clients_.end(), &client) == clients_.end()) clients_.push_back(&client);
}

void StandInArchive::Load(const std::string& name) {
    if (!Accept(name)) return;
    // Name and flag are set before the clients run, so they see the new archive as current and
    // enabled.
    current_ = name;
    enabled_ = true;
    for (TK::Interface::IArchiveClient* client : clients_) client->OnArchiveWillLoad(*this);
}

void StandInArchive::Save() {
    if (!enabled_) {
        TK::TKLog::LogWarning("[StandInArchive] is disabled, cannot save.");
        return;
    }
    for (TK::Interface::IArchiveClient* client : clients_) client->OnArchiveWillSave(*this);
    ++saves_;
    TK::TKLog::LogInfo("[StandInArchive]Save {0}", saves_);
}

}  // namespace Brevant::Installers::StandIns

ENGINE_REGISTER_TYPE(Brevant::Installers::StandIns::StandInArchive);
