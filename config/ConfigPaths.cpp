/*
 * Turns a relative path from configuration data into checked pieces and joins them under a folder.
 * SplitConfigPath does all the refusing, and ConfigLocalPath appends just what it returned, so a
 * refused path never reaches the join. EventPageFileName puts a name built from an id through the
 * same name check.
 */
#include "config/ConfigPaths.h"

#include "platform/io/SafeFileName.h"

namespace Brevant::Config {

Engine::Result<std::vector<std::string>> SplitConfigPath(std::string_view relativePath) {
    auto refuse = [relativePath](std::string_view why) {
        return Engine::Error("config path '" + std::string(relativePath) + "' " + std::string(why));
    };
    if (relativePath.empty()) return refuse("is empty");
    if (relativePath.front() == '/') return refuse("is absolute");
    if (relativePath.find('\\') != std::string_view::npos) return refuse("contains a backslash");
    std::vector<std::string> pieces;
    std::size_t pos = 0;
    while (true) {
        std::size_t end = relativePath.find('/', pos);
        // In "events/1.json" the first '/' is at 6, giving "events" and pos 7; the next search
        // finds none and takes the rest.
        std::string_view piece =
            relativePath.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        if (piece.empty()) return refuse("has an empty piece");
        if (Engine::SaveDataStatus check = Engine::CheckSafeFileName(piece); !check) {
            return refuse("is refused: " + check.Message());
        }
        pieces.emplace_back(piece);
        if (end == std::string_view::npos) break;
        // After a trailing '/' pos equals the length, which substr still accepts, so "a/" gives an
        // empty piece and is refused.
        pos = end + 1;
    }
    return pieces;
}

Engine::Result<std::filesystem::path> ConfigLocalPath(const std::filesystem::path& folder,
                                                      std::string_view relativePath) {
    ENGINE_TRY(std::vector<std::string> pieces, SplitConfigPath(relativePath));
    std::filesystem::path path = folder;
    for (const std::string& piece : pieces) path /= piece;
    return path;
}

Engine::Result<std::string> EventPageFileName(std::int32_t marketingEventId) {
    std::string name = std::to_string(marketingEventId) + ".json";
    if (Engine::SaveDataStatus check = Engine::CheckSafeFileName(name); !check)
        return Engine::Error(check.Message());
    return name;
}

}  // namespace Brevant::Config
