#pragma once

// The game's start, from content to the first scene, shared by the executable and its tests:
//   1. the authored records and settings assets are read into the config container, the
//      dialogue trees and the unlock graphs (content/graphs/, every file in name order, each
//      started by the graph controller at the first inventory load);
//   2. the sound (the audio system on the chosen back end) and the asset database are made,
//      and the project container is built (ProjectComposition) over them and started: its
//      audio module copies the audio object's template (ui/audio/AudioChannels);
//   3. the scene-file loader (over content/build.json) and the scene containers' hook are
//      made, and the first scene of the build is loaded.
// From there the scenes drive the run (see startup/begingame/GameEntry.h): the start scene
// plays the splash while the remote configuration is fetched, shows the start menu; its
// start button enters the game and switches, through the transition scene that shows the
// loading percentage, to the game scene.
//
// Ends before the Application: call app.Shutdown() first for the quit callbacks (the save);
// the scenes' objects end before the project container either way.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "definitions/channel/ChannelSettings.h"
#include "definitions/content/ContentLoader.h"
#include "framework/config/ConfigContainer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Result.h"
#include "platform/di/SignalConnection.h"
#include "startup/ProjectComposition.h"

namespace Engine {
class Application;
class Font;
class AssetDatabase;
class Prefs;
class SceneFileLoader;
class TweenDriver;
}  // namespace Engine
namespace Engine::Dialogue {
class DialogueTreeLibrary;
}
namespace Engine::Graph {
class NodeGraph;
}
namespace TK::Interface {
class IArchive;
}

namespace Brevant::Installers {

class SceneContainers;

struct GameOptions {
    // The content folder (records, settings, catalogue, build list, scenes).
    std::filesystem::path contentRoot;
    // Where the stand-in cloud service finds the remote-configuration files; empty:
    // <content>/testdata/remote.
    std::filesystem::path remoteConfigFolder;
    // The login control presses 登录 and 进入游戏 by itself (headless runs).
    bool pressStartAutomatically = false;
    Engine::Prefs* prefs = nullptr;             // null: the shared preferences
    TK::Interface::IArchive* archive = nullptr;  // null: the archive in the persistent folder
    // The debug clock's start date (--debug-date); empty: the game clock as installed.
    std::string debugDate;
    // The online services' surroundings (see online/local/OnlineServicesLauncher.h); null:
    // the local account, and the start button enters the game at once.
    Support::Install::OnlineEnvironment* online = nullptr;
    // Where the sound goes: the silent mixer unless the caller asks for a device (the game's
    // window does, through Auto: see Engine::AudioBackend).
    Engine::AudioBackend audioBackend = Engine::AudioBackend::Headless;
};

class GameStartup {
public:
    GameStartup(Engine::Application& app, GameOptions options);
    ~GameStartup();
    GameStartup(const GameStartup&) = delete;
    GameStartup& operator=(const GameStartup&) = delete;

    // Steps 1 to 3. An error when the content folder is none (CheckContentRoot), the content
    // has errors (a graph that does not load is one) or the build lists no scene.
    Engine::Status Start();
    // An error naming --data-dir when `contentRoot` holds no game content (no catalogue.json).
    static Engine::Status CheckContentRoot(const std::filesystem::path& contentRoot);

    Engine::Container& Project() { return composition_->GetContainer(); }
    const Content::ContentReport& ContentReport() const { return report_; }

    // Called once with the user id when OnUserLoginSignal fires.
    void OnLogin(std::function<void(const std::string&)> callback) { onLogin_ = std::move(callback); }

private:
    Engine::Status LoadGraphs();

    Engine::Application& app_;
    GameOptions options_;
    TK::GameBase::ConfigContainer configs_;
    Content::SettingsStore settings_;
    Content::ContentReport report_;
    Config::ChannelSettings defaultChannel_;
    GameDefaultSetting defaultTunables_;
    ProjectSettings projectSettings_;
    std::unique_ptr<Engine::Dialogue::DialogueTreeLibrary> dialogueTrees_;
    std::vector<std::shared_ptr<Engine::Graph::NodeGraph>> graphs_;
    std::unique_ptr<Engine::AudioSystem> audio_;
    std::unique_ptr<ProjectComposition> composition_;
    std::unique_ptr<Engine::AssetDatabase> assets_;
    std::unique_ptr<Engine::SceneFileLoader> scenes_;
    std::unique_ptr<SceneContainers> sceneContainers_;
    std::unique_ptr<Engine::TweenDriver> tweenDriver_;
    Engine::SignalConnection loginConnection_;
    // The UI font for texts without one, while this game runs; the previous one comes back after.
    std::shared_ptr<Engine::Font> uiFont_;
    std::shared_ptr<Engine::Font> previousDefaultFont_;
    bool fontSet_ = false;
    std::function<void(const std::string&)> onLogin_;
};

}  // namespace Brevant::Installers
