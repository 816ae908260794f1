#pragma once

// The project installer's editor-set values: authored records and settings assets that the
// composition hands over (content, read and never written), and two seams for a run's
// surroundings. Null entries bind nothing (or the stand-in named beside them).

#include <filesystem>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class Prefs;
}  // namespace Engine
namespace TK::GameBase {
class ConfigContainer;
}
namespace TK::Interface {
class IArchive;
}
namespace Brevant::Config {
class AdsConfig;
class AppConfig;
class ScheduleConfig;
class BuildInfo;
class ChannelSettings;
class ProjectInstallerSetting;
}  // namespace Brevant::Config
namespace Brevant::Support::Install {
struct OnlineEnvironment;
}
namespace Brevant::Content {
class SettingsStore;
}
namespace Engine::Dialogue {
class DialogueTreeLibrary;
}
namespace Brevant::Config::UnlockScheduleGraph {
class UnlockScheduleNodeGraph;
}

namespace Brevant::Installers {

struct ProjectSettings {
    // The config container beside the installer (required).
    TK::GameBase::ConfigContainer* configContainer = nullptr;
    // The settings assets (the splash pictures ...), handed to the scenes' components.
    const Content::SettingsStore* settingsAssets = nullptr;
    const Config::BuildInfo* buildInfo = nullptr;
    // Null: an empty channel list (the Default channel).
    Config::ChannelSettings* channelSettings = nullptr;
    const Config::AdsConfig* adsConfig = nullptr;
    std::vector<Config::UnlockScheduleGraph::UnlockScheduleNodeGraph*> unlockScheduleNodeGraphs;
    // Bound as "MemoirConfig" and "FinalSchedule"; null: not bound.
    const Config::AppConfig* memoirConfig = nullptr;
    const Config::ScheduleConfig* finalScheduleConfig = nullptr;
    // The project installer's authored values (ProjectInstallerSetting); null: the classes' defaults.
    const Config::ProjectInstallerSetting* installerSetting = nullptr;
    // The loaded dialogue trees the chats play; null: none (the container owns an empty library).
    Engine::Dialogue::DialogueTreeLibrary* dialogueTrees = nullptr;

    // The save archive; null: EasySaveArchive over the persistent data folder, owned by the
    // container.
    TK::Interface::IArchive* archive = nullptr;
    // A start date for the debug clock (--debug-date); empty: the game clock as installed.
    std::string debugDate;
    // Preferences; null: the shared store.
    Engine::Prefs* prefs = nullptr;
    // The audio object's template (content/ui/audio/AudioChannels.json), copied once for the
    // whole run; null: no audio channels are bound (the audio controller still keeps the
    // player's settings).
    const Engine::GameObject* audioChannels = nullptr;
    // The online services' surroundings (settings, queue, stores); null: the local account and
    // the device clock stand in (tests of the rules that need no server).
    Support::Install::OnlineEnvironment* online = nullptr;
    // Where the analytics SDKs write their JSON-lines files; empty: they keep events in memory.
    std::filesystem::path analyticsFolder;
    // Where the stand-in cloud service reads the remote-configuration files.
    std::filesystem::path remoteConfigFolder;
    // The login control presses 登录 and 进入游戏 by itself (headless runs).
    bool pressStartAutomatically = false;
};

}  // namespace Brevant::Installers
