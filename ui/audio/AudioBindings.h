#pragma once

namespace Engine {
class Container;
class GameObject;
}  // namespace Engine

namespace Brevant::UI::AudioManager {

// The audio of the whole run, into the project container: a copy of the audio object's template
// (the four channels on their sources; kept across scenes) with EffectPlayer,
// BackgroundMusicPlayer and AmbientAudioPlayer bound cached under their interfaces and classes,
// NpcAudioPlayer likewise, then AudioController under its interfaces, made when the container
// starts so that its Initialize applies the stored settings before the first screen. Without a
// template (a project container of tests without content) the channels are not bound and the
// controller keeps the settings alone. A template that lacks a channel is logged, naming it.
// Returns the copy (null without one).
Engine::GameObject* InstallAudioBindings(Engine::Container& container, const Engine::GameObject* channelsTemplate);

}  // namespace Brevant::UI::AudioManager
