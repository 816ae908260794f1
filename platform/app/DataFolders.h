#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The two data folders of the game:
// - persistent: writable, per user (saves, preferences, error logs); default
//   $XDG_DATA_HOME/<game>, else ~/.local/share/<game>;
// - data: read-only shipped content; default the nearest "content" folder found
//   upwards from the executable, else ./content.
// Both can be set on the command line (--persistent-dir DIR, --data-dir DIR) and by tests.
// Main thread only.
class DataFolders {
public:
    static constexpr const char* kDefaultGameName = "PhoneStory";

    static std::filesystem::path PersistentDataPath();
    static std::filesystem::path DataPath();

    static void SetPersistentDataPath(std::filesystem::path path);
    static void SetDataPath(std::filesystem::path path);
    static void SetGameName(std::string name);
    // Back to the defaults.
    static void Reset();

    // Creates the persistent folder when missing and tries a write in it. False, with the
    // folder and why in `error` ("... is a file, not a folder", "... lies under a file (...)",
    // "... cannot be written: ..."), when the game cannot keep anything there.
    [[nodiscard]] static bool EnsurePersistentDataPath(std::string* error = nullptr);

    struct CommandLine {
        bool ok = true;
        std::string error;
        std::vector<std::string> rest;  // arguments not consumed, in order (argv[0] excluded)
    };
    // Consumes "--persistent-dir DIR", "--persistent-dir=DIR", "--data-dir DIR" and
    // "--data-dir=DIR"; an option without a value is an error and changes nothing.
    static CommandLine ApplyCommandLine(int argc, const char* const* argv);

    static std::filesystem::path DefaultPersistentDataPath(std::string_view gameName);
    static std::filesystem::path DefaultDataPath();
    // The nearest "content" folder in `from` or one of its ancestors (a few levels up).
    static std::optional<std::filesystem::path> FindContentFolderAbove(std::filesystem::path from);
};

}  // namespace Engine
