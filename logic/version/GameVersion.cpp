/*
 * Default construction takes GAME_VERSION_TEXT, the build's own version text.
 */
#include "logic/version/GameVersion.h"

namespace Brevant::BusinessLogic::Version {

GameVersion::GameVersion() : version_(GAME_VERSION_TEXT) {}

}  // namespace Brevant::BusinessLogic::Version
