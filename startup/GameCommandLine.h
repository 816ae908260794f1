#pragma once

// The game's own developer options, read before the start-up begins (the data folders' and
// the display's options are read by their owners):
//   --cipher-settings FILE  the text cipher's settings file (else PHONESTORY_CIPHER_SETTINGS);
//                           read only when one of the two names a file, so a run without
//                           enciphered content logs nothing about it;
//   --debug-date DATE       the debug clock starts at DATE ("yyyy-MM-dd" or
//                           "yyyy-MM-dd HH:mm:ss", local time) in place of the game clock.
// Both forms "--option VALUE" and "--option=VALUE" are taken; what is consumed leaves `args`.

#include <string>
#include <vector>

#include "platform/core/Result.h"

namespace Brevant::Installers {

struct GameOptions;

// An error for a debug date that is no date. Settings that are named but not usable are one
// error log (naming the setting, never its value) and the game goes on without a cipher.
Engine::Status ApplyGameCommandLine(std::vector<std::string>& args, GameOptions& options);

// Whether the command line or the environment names cipher settings.
bool NamesCipherSettings(const std::vector<std::string>& args);

}  // namespace Brevant::Installers
