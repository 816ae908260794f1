#pragma once

#include <string>
#include <utility>

#include "config/IGameVersion.h"

namespace Brevant::BusinessLogic::Version {

// The application's version as this build reports it; compared through IGameVersion, so a
// text that is no version number is an error for the caller (the remote configuration
// fails that file), never a crash.
class GameVersion final : public Defined::Interfaces::IGameVersion {
    ENGINE_TYPE(GameVersion, Defined::Interfaces::IGameVersion)
    GameVersion();
    // A given version text (tests, tools).
    explicit GameVersion(std::string version) : version_(std::move(version)) {}

    std::string Version() const override { return version_; }

private:
    std::string version_;
};

}  // namespace Brevant::BusinessLogic::Version
