/*
 * Builds paths below the persistent data folder: two fixed file names, and one supplied by the
 * caller. The caller's path goes through whole-string checks first, then is rebuilt piece by
 * piece, so the folder is joined only to components that passed. A refusal returns an Error
 * quoting the path and the reason.
 */
#include "definitions/defined/Constants.h"

#include <string>

#include "platform/app/DataFolders.h"

std::filesystem::path Constants::RemoteConfigLocalPath() {
    return Engine::DataFolders::PersistentDataPath() / "RemoteConfig.json";
}

std::filesystem::path Constants::RemoteConfigCommonLocalPath() {
    return Engine::DataFolders::PersistentDataPath() / "RemoteConfigCommon.json";
}

Engine::Result<std::filesystem::path> Constants::ConfigLocalPath(std::string_view relativePath) {
    auto refuse = [&](std::string_view why) {
        return Engine::Error("config path \"" + std::string(relativePath) +
                             "\" refused: " + std::string(why));
    };
    if (relativePath.empty()) return refuse("empty");
    if (relativePath.find('\\') != std::string_view::npos) return refuse("backslash");
    if (relativePath.find('\0') != std::string_view::npos) return refuse("NUL character");
    if (relativePath.front() == '/') return refuse("absolute path");
    std::filesystem::path relative;
    std::size_t start = 0;
    // The <= gives a trailing slash one more pass: "a/" yields "a", then an empty part at start 2,
    // and is refused. "a/b.json" yields "a" and "b.json".
    while (start <= relativePath.size()) {
        std::size_t end = relativePath.find('/', start);
        if (end == std::string_view::npos) end = relativePath.size();
        std::string_view part = relativePath.substr(start, end - start);
        if (part.empty()) return refuse("empty component");
        if (part == "." || part == "..") return refuse("\".\" or \"..\" component");
        relative /= std::string(part);
        start = end + 1;
    }
    return Engine::DataFolders::PersistentDataPath() / relative;
}
