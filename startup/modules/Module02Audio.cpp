#include "platform/di/Container.h"
#include "startup/ProjectSettings.h"
#include "startup/modules/ProjectModules.h"
#include "ui/audio/AudioBindings.h"

namespace Brevant::Installers::Modules {

// EffectPlayer, BackgroundMusicPlayer, AmbientAudioPlayer (interfaces, instance, cached);
// NpcAudioPlayer (interfaces, instance); AudioController (interfaces, cached, eager).
void Module02Audio(Engine::Container& c, ProjectSettings& s) { UI::AudioManager::InstallAudioBindings(c, s.audioChannels); }

}  // namespace Brevant::Installers::Modules
