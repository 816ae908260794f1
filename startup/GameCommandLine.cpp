/*
 * Takes the game's developer options out of the argument list and claims the persistent folder,
 * handing each failure back as an error value for the caller to report. Every option is parsed by
 * its owner, CipherSettings or DebugDateTime, which also removes what it used. The folder claim
 * returns the lock itself, so the caller has to hold the result for as long as the game runs.
 */
#include "startup/GameCommandLine.h"

#include "logic/cipher/CipherSettings.h"
#include "logic/clock/DebugDateTime.h"
#include "platform/app/DataFolders.h"
#include "startup/GameStartup.h"

namespace Brevant::Installers {

using Business::Safety::CipherSettings;
using BusinessLogic::DateTimeUtils::DebugDateTime;

Engine::Status ApplyGameCommandLine(std::vector<std::string>& args, GameOptions& options) {
    const std::filesystem::path content =
        options.contentRoot.empty() ? Engine::DataFolders::DataPath() : options.contentRoot;
    (void)CipherSettings::ApplyCommandLine(args, content / CipherSettings::kDefaultFile);
    // An absent option leaves the date as it was. A refused one returns before options.debugDate
    // is written, though its words have already left args.
    if (std::optional<std::string> date = DebugDateTime::ApplyCommandLine(args)) {
        if (!DebugDateTime::ParseDate(*date)) {
            return Engine::Error("--debug-date needs a date (yyyy-MM-dd or \"yyyy-MM-dd HH:mm:ss\"), not '" + *date +
                                 "'");
        }
        options.debugDate = *date;
    }
    return {};
}

Engine::Result<Engine::FolderLock> ClaimPersistentFolder() {
    std::string error;
    if (!Engine::DataFolders::EnsurePersistentDataPath(&error)) {
        return Engine::Error(error + "; name another one with --persistent-dir DIR");
    }
    auto lock = Engine::FolderLock::Acquire(Engine::DataFolders::PersistentDataPath());
    if (!lock) {
        return Engine::Error(std::string(lock.ErrorText()) +
                             ": quit it first, or name another folder with --persistent-dir DIR");
    }
    return lock;
}

}  // namespace Brevant::Installers
