/*
 * Puts the audio object and its controller into the project container. InstallAudioBindings first
 * copies the template into the scene that survives scene switches, then injects the copy, binds
 * each channel found on it and finally binds the controller, which does not depend on a copy
 * having been made.
 */
#include "ui/audio/AudioBindings.h"

#include "framework/logging/TKLog.h"
#include "platform/app/Prefs.h"
#include "platform/content/TemplateLoader.h"
#include "platform/di/Container.h"
#include "platform/scene/SceneManager.h"
#include "ui/audio/AudioChannels.h"
#include "ui/audio/AudioController.h"

namespace Brevant::UI::AudioManager {
namespace {

template <class Channel, class Interface>
void BindChannel(Engine::Container& c, Engine::GameObject& object, const char* name) {
    Channel* channel = object.GetComponentInChildren<Channel>(true);
    // A missing channel leaves just its own interface unbound; the calls for the other channels
    // still run.
    if (!channel) {
        TK::TKLog::LogError("[AudioChannels]音频对象{0}缺少声道{1}", object.GetName(), name);
        return;
    }
    c.Bind<Interface, Channel>().FromInstance(channel).AsCached();
}

// A root of the scene that outlives every scene switch. Made there directly, as the project is
// built before any scene is loaded (and again after the last one was unloaded).
Engine::GameObject* CopyForTheRun(const Engine::GameObject& channelsTemplate) {
    Engine::SceneManager& scenes = Engine::SceneManager::Current();
    Engine::GameObject& holder = Engine::GameObject::Create("AudioHolder", scenes.GetSurvivorScene());
    Engine::GameObject* object = Engine::InstantiateTemplate(channelsTemplate, &holder);
    // The holder's one job is to place the copy in the survivor scene. The copy is detached before
    // the holder is destroyed, or it would go with its parent.
    if (object) object->SetParent(nullptr);
    scenes.DestroyImmediate(holder);
    return object;
}

}  // namespace

Engine::GameObject* InstallAudioBindings(Engine::Container& c, const Engine::GameObject* channelsTemplate) {
    Engine::GameObject* object = channelsTemplate ? CopyForTheRun(*channelsTemplate) : nullptr;
    if (object) {
        // The channels are components of the copy, not made by the container, so they are injected
        // here; AmbientAudioPlayer receives its signal bus through Construct.
        c.InjectGameObject(*object);
        BindChannel<EffectPlayer, IEffectAudioPlayer>(c, *object, "EffectPlayer");
        BindChannel<BackgroundMusicPlayer, IBackgroundMusicPlayer>(c, *object, "BackgroundMusicPlayer");
        BindChannel<AmbientAudioPlayer, IAmbientAudioPlayer>(c, *object, "AmbientAudioPlayer");
        BindChannel<NpcAudioPlayer, INpcAudioPlayer>(c, *object, "NpcAudioPlayer");
    }
    c.BindInterfacesAndSelfTo<AudioController>().AsCached().NonLazy();
    return object;
}

}  // namespace Brevant::UI::AudioManager
