#pragma once

// The pass phrase and salt of the text cipher. They are settings of the build, shared with
// the publisher's tooling that enciphers the configuration files and with every build that
// reads archives uploaded by an earlier one, so they never appear in code, logs, archives or
// preferences: they come from a settings file. The game ships its own in the content folder
// (kDefaultFile), read when neither the command line (--cipher-settings FILE) nor the
// environment (PHONESTORY_CIPHER_SETTINGS) names another.
//
// File (JSON, UTF-8):
//   {"passPhrase": "<20 printable ASCII characters>", "salt": "<8 bytes as 16 hex digits>"}
//
// A missing or malformed file is one error log naming the setting (never its value); the
// cipher then has no defaults: reads give their default, enciphering is refused.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"
#include "platform/io/TextCipher.h"

namespace Brevant::Business::Safety {

class CipherSettings {
public:
    static constexpr std::string_view kOption = "--cipher-settings";
    static constexpr const char* kEnvironment = "PHONESTORY_CIPHER_SETTINGS";
    static constexpr std::size_t kPassPhraseLength = 20;
    static constexpr std::size_t kSaltLength = 8;
    // The game's own settings, under its content folder.
    static constexpr const char* kDefaultFile = "cipher/CipherSettings.json";

    // Checks and reads a settings text; the error names the member at fault, not its value.
    static Engine::Result<Engine::TextCipherSettings> Parse(std::string_view json);
    static Engine::Result<Engine::TextCipherSettings> ReadFile(const std::filesystem::path& path);

    // Consumes "--cipher-settings FILE" / "--cipher-settings=FILE" from `args` (in place);
    // without the option, the environment names the file, and without either `defaultFile`
    // (none given: nothing). Installs the settings read, or logs one error and installs none.
    // False when the file was not usable, or when nothing names one.
    static bool ApplyCommandLine(std::vector<std::string>& args, const std::filesystem::path& defaultFile = {});

    // The process's defaults, used whenever a caller passes no pass phrase and salt.
    static void Install(const Engine::TextCipherSettings& settings);
    static void Clear();
    static bool IsInstalled();
    // The cipher made from the installed defaults, or null.
    static const Engine::TextCipher* Default();
    // The installed defaults themselves (for a call that overrides only one of them), or null.
    static const Engine::TextCipherSettings* DefaultSettings();
};

}  // namespace Brevant::Business::Safety
