/*
 * Turns a path written in content into a filesystem path under a root, or into an error that says
 * why it was refused. CheckContentPath judges the text alone and touches no disk;
 * ResolveContentPath runs it first, then resolves symbolic links in both the root and the joined
 * path and compares the two.
 */
#include "platform/assets/ContentPath.h"

#include <string>
#include <system_error>

namespace Engine {

namespace {

Error Refused(std::string_view path, std::string_view why) {
    return Error("path \"" + std::string(path) + "\" is refused: " + std::string(why));
}

// Compares whole path components, not characters, so /data/content2 is not within /data/content.
// Equal paths count as within.
bool IsWithin(const std::filesystem::path& inner, const std::filesystem::path& outer) {
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
        if (o->empty() && std::next(o) == outer.end()) break;  // a trailing separator
        if (i == inner.end() || *i != *o) return false;
    }
    return true;
}

}  // namespace

Status CheckContentPath(std::string_view relative) {
    if (relative.empty()) return Refused(relative, "it is empty");
    for (const char c : relative) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) return Refused(relative, "it holds a control character");
        if (c == '\\') return Refused(relative, "it holds a backslash (use '/')");
        if (c == ':')
            return Refused(relative, "it holds ':' (URL schemes and drive letters are not allowed)");
    }
    if (relative.front() == '/') return Refused(relative, "it is absolute");
    std::string_view rest = relative;
    while (true) {
        const std::size_t slash = rest.find('/');
        // Without a further slash, find gives npos and substr takes all that is left. A text such
        // as "a/" leaves an empty last segment and is refused.
        const std::string_view segment = rest.substr(0, slash);
        if (segment.empty()) return Refused(relative, "it has an empty segment");
        if (segment == "." || segment == "..") return Refused(relative, "it has a \".\" or \"..\" segment");
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    return {};
}

Result<std::filesystem::path> ResolveContentPath(const std::filesystem::path& root,
                                                 std::string_view relative) {
    ENGINE_TRY_STATUS(CheckContentPath(relative));
    const std::filesystem::path joined = root / std::filesystem::path(std::string(relative));
    std::error_code ec;
    const std::filesystem::path realRoot = std::filesystem::weakly_canonical(root, ec);
    if (ec) return Error("content root \"" + root.string() + "\" cannot be resolved: " + ec.message());
    // weakly_canonical follows links in the part that exists and accepts a missing tail, so a file
    // that is not there can still be resolved.
    const std::filesystem::path real = std::filesystem::weakly_canonical(joined, ec);
    if (ec) return Error("path \"" + std::string(relative) + "\" cannot be resolved: " + ec.message());
    if (!IsWithin(real, realRoot)) return Refused(relative, "it leads outside the content folder");
    return joined;
}

}  // namespace Engine
