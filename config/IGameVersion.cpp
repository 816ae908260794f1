/*
 * Compares the game's own version with another text by parsing both; its own is parsed first, so
 * if both are bad the error names the game's.
 */
#include "config/IGameVersion.h"

#include "config/DottedVersion.h"
#include "platform/core/Format.h"

namespace Brevant::Defined::Interfaces {

Engine::Result<int> IGameVersion::CompareTo(std::string_view other) const {
    const std::string own = Version();
    std::optional<Config::DottedVersion> mine = Config::DottedVersion::Parse(own);
    if (!mine) return Engine::Error("the game's version '" + own + "' is not a version number");
    std::optional<Config::DottedVersion> theirs = Config::DottedVersion::Parse(other);
    if (!theirs) return Engine::Error(Engine::Format("'{0}' is not a version number", other));
    const auto order = *mine <=> *theirs;
    // Own "1.2.0" against "1.10" is decided by 2 < 10 and gives -1.
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

}  // namespace Brevant::Defined::Interfaces
