#include "platform/di/Container.h"
#include "startup/modules/ProjectModules.h"

namespace Brevant::Installers::Modules {

// EffectPlayer, BackgroundMusicPlayer, AmbientAudioPlayer (interfaces, instance, cached);
// NpcAudioPlayer (interfaces, instance); AudioController (interfaces, cached, eager).
void Module02Audio(Engine::Container&, ProjectSettings&) {}

}  // namespace Brevant::Installers::Modules
