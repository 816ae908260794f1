#pragma once

// The game's own developer options, read before the start-up begins (the data folders' and
// the display's options are read by their owners):
//   --cipher-settings FILE  the text cipher's settings file (else PHONESTORY_CIPHER_SETTINGS,
//                           else the game's own in its content folder, the options' content
//                           root or Engine::DataFolders::DataPath());
//   --debug-date DATE       the debug clock starts at DATE ("yyyy-MM-dd" or
//                           "yyyy-MM-dd HH:mm:ss", local time) in place of the game clock.
// Both forms "--option VALUE" and "--option=VALUE" are taken; what is consumed leaves `args`.

#include <string>
#include <vector>

#include "platform/app/FolderLock.h"
#include "platform/core/Result.h"

namespace Brevant::Installers {

struct GameOptions;

// An error for a debug date that is no date. Settings that are named but not usable are one
// error log (naming the setting, never its value) and the game goes on without a cipher.
Engine::Status ApplyGameCommandLine(std::vector<std::string>& args, GameOptions& options);

// Before anything starts: the persistent folder (Engine::DataFolders) is made usable and locked
// for this game. A folder the game cannot keep saves in, or one another game runs on, is one
// error line naming the folder, why, and --persistent-dir.
Engine::Result<Engine::FolderLock> ClaimPersistentFolder();

}  // namespace Brevant::Installers
