/*
 * Brings the game up in one pass through Start and takes it down in the destructor in a fixed
 * order. Start fills projectSettings_, mostly with raw pointers to members of this object, and
 * builds the project container from it; the scene loading that follows relies on that container. A
 * step that fails returns its error at once and leaves what was already made to the destructor.
 * The login signal travels from the container's bus to the callback given to OnLogin.
 */
#include "startup/GameStartup.h"

#include <algorithm>

#include "definitions/channel/AdsConfig.h"
#include "definitions/configs/ProjectInstallerSetting.h"
#include "definitions/configs/SettingsAssets.h"
#include "definitions/content/ConfigRef.h"
#include "definitions/unlockgraph/UnlockScheduleNodeGraph.h"
#include "framework/items/ItemSignals.h"
#include "framework/logging/TKLog.h"
#include "platform/app/Application.h"
#include "platform/app/DataFolders.h"
#include "platform/app/TweenDriver.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/SceneFileLoader.h"
#include "platform/di/SignalBus.h"
#include "platform/dialogue/DialogueTreeLibrary.h"
#include "platform/graph/NodeGraphLoader.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/text/SystemFonts.h"
#include "platform/ui/text/Text.h"
#include "startup/scenes/SceneContainers.h"

namespace Brevant::Installers {

namespace {
constexpr const char* kAudioChannelsTemplate = "ui/audio/AudioChannels";
}  // namespace

// The application is kept by reference, so it must outlive this object: the destructor still
// unloads its scenes.
GameStartup::GameStartup(Engine::Application& app, GameOptions options) : app_(app), options_(std::move(options)) {}

GameStartup::~GameStartup() {
    // The handler captures this and the bus comes from the project container, so the connection
    // goes before either is taken apart.
    loginConnection_ = {};
    // Start can fail before the font is swapped. The flag records the swap, since a null previous
    // font could not tell "none before" from "never swapped".
    if (fontSet_) Engine::Text::SetDefaultFont(std::move(previousDefaultFont_));
    // The scenes' objects were injected from the project container and reach its services as
    // they end: they go first. Normally Application::Shutdown has ended them already; not when
    // the application outlives this game (its shutdown runs once, so a second game started on
    // it is only ended here).
    app_.Scenes().UnloadAll();
    // What holds content goes before the project.
    tweenDriver_.reset();
    // Built on the project container, so it goes before composition_; likewise scenes_ was given a
    // raw pointer to assets_ and goes before it.
    sceneContainers_.reset();
    scenes_.reset();
    assets_.reset();
    composition_.reset();
    // The container was given raw pointers to these graphs through projectSettings_, so their
    // owners are released after composition_.
    graphs_.clear();
    // Last: sources stop their voices through it as their objects end.
    audio_.reset();
}

// Stops at the first file that fails. A loaded graph is entered twice: as a typed raw pointer for
// the project's settings and as the shared pointer in graphs_ that keeps it alive.
Engine::Status GameStartup::LoadGraphs() {
    const std::filesystem::path folder = options_.contentRoot / "graphs";
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // With the error code passed, a missing folder gives an empty range instead of an exception:
    // no graphs, and the start goes on.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // Directory order is unspecified, so sorting fixes it. The order is by text, not number:
    // "10.json" comes before "2.json".
    std::sort(files.begin(), files.end());
    Content::EnsureContentReaders();  // node fields name records by id
    for (const auto& file : files) {
        auto loaded = Engine::Graph::NodeGraphLoader::LoadFile(file.string());
        if (!loaded) return Engine::Error("[GameStartup]graph: " + std::string(loaded.ErrorText()));
        // The cast gives null for a graph of another kind, which fails the start like a file that
        // does not load.
        auto* graph = dynamic_cast<Config::UnlockScheduleGraph::UnlockScheduleNodeGraph*>(loaded.Value().get());
        if (!graph) return Engine::Error("[GameStartup]graph " + file.filename().string() + " is no unlock graph");
        projectSettings_.unlockScheduleNodeGraphs.push_back(graph);
        graphs_.push_back(loaded.Value());
    }
    return {};
}

Engine::Status GameStartup::CheckContentRoot(const std::filesystem::path& contentRoot) {
    // Without it nothing can load; say which option points the game at its content.
    std::error_code ec;
    // The error code overload returns false for a path that cannot be examined, so that case gets
    // the same message instead of an exception.
    if (!std::filesystem::is_regular_file(contentRoot / "catalogue.json", ec)) {
        return Engine::Error("no game content in " + contentRoot.string() +
                             " (it has no catalogue.json): name the game's content folder with --data-dir DIR");
    }
    return {};
}

// Project() dereferences composition_, so it may be used only once this has got past building the
// container. OnLogin can be called beforehand.
Engine::Status GameStartup::Start() {
    ENGINE_TRY_STATUS(CheckContentRoot(options_.contentRoot));
    report_ = Content::ContentLoader::LoadDirectory(options_.contentRoot, configs_, settings_);
    // Logs errors as well as lesser problems, so the full list is out before the check below stops
    // the start.
    for (const auto& problem : report_.problems) TK::TKLog::LogWarning("[GameStartup]content: {0}", problem.ToString());
    if (report_.HasErrors()) return Engine::Error("[GameStartup]the content has errors; see the lines above");

    dialogueTrees_ = std::make_unique<Engine::Dialogue::DialogueTreeLibrary>();
    // Dialogue problems are logged without stopping the start, unlike a graph that does not load.
    for (const std::string& error : dialogueTrees_->LoadFolder((options_.contentRoot / "dialogue").string()))
        TK::TKLog::LogWarning("[GameStartup]dialogue: {0}", error);
    projectSettings_.dialogueTrees = dialogueTrees_.get();
    ENGINE_TRY_STATUS(LoadGraphs());
    // Without this asset the three fields keep their defaults and the start continues.
    if (const auto* installer = settings_.Get<Config::ProjectInstallerSetting>()) {
        projectSettings_.memoirConfig = installer->memoirConfig.Get();
        projectSettings_.finalScheduleConfig = installer->finalScheduleConfig.Get();
        projectSettings_.installerSetting = installer;
    }
    projectSettings_.configContainer = &configs_;
    projectSettings_.settingsAssets = &settings_;
    projectSettings_.buildInfo = settings_.Get<Config::BuildInfo>();
    auto* channel = const_cast<Config::ChannelSettings*>(settings_.Get<Config::ChannelSettings>());
    // The fallback is a member, so the pointer stays good for as long as this object lives.
    projectSettings_.channelSettings = channel ? channel : &defaultChannel_;
    projectSettings_.adsConfig = settings_.Get<Config::AdsConfig>();
    projectSettings_.archive = options_.archive;
    projectSettings_.debugDate = options_.debugDate;
    projectSettings_.prefs = options_.prefs;
    projectSettings_.online = options_.online;
    projectSettings_.remoteConfigFolder = options_.remoteConfigFolder.empty()
                                              ? options_.contentRoot / "testdata" / "remote"
                                              : options_.remoteConfigFolder;
    projectSettings_.pressStartAutomatically = options_.pressStartAutomatically;
    projectSettings_.analyticsFolder = Engine::DataFolders::PersistentDataPath();
    audio_ = std::make_unique<Engine::AudioSystem>(app_, Engine::AudioSystemOptions{.backend = options_.audioBackend});
    assets_ = std::make_unique<Engine::AssetDatabase>(app_.Loop(), Engine::AssetDatabaseOptions{.contentRoot = options_.contentRoot});
    // A failure is held back here and returned further down, after the container, font and tween
    // driver are set up.
    const Engine::Status catalogue = assets_->LoadCatalogue();
    // The audio object is copied once by the project installer; the template is not needed after.
    Engine::AssetHold audioChannels;
    // A template that cannot be acquired leaves audioChannels null and logs an error; the start
    // goes on.
    if (catalogue) {
        auto held = assets_->Acquire(kAudioChannelsTemplate, Engine::TypeOf<Engine::GameObject>());
        if (held) {
            audioChannels = std::move(*held);
            projectSettings_.audioChannels = dynamic_cast<Engine::GameObject*>(audioChannels.Get());
        } else {
            TK::TKLog::LogError("[GameStartup]{0}", std::string(held.ErrorText()));
        }
    }
    const GameDefaultSetting* tunables = settings_.Get<GameDefaultSetting>();
    composition_ = std::make_unique<ProjectComposition>(projectSettings_, tunables ? *tunables : defaultTunables_);
    composition_->Run();
    // The hold on the template ends with this function while projectSettings_ lives on, so the
    // pointer is cleared before it can dangle.
    projectSettings_.audioChannels = nullptr;

    Engine::SignalBus& bus = Project().Resolve<Engine::SignalBus>();
    loginConnection_ = bus.Connect<Tovarek::Signal::OnUserLoginSignal>([this](const Tovarek::Signal::OnUserLoginSignal& s) {
        // The exchange empties onLogin_ before the call: of two login signals the second finds
        // nothing to call, and a callback may register a new one without it being wiped.
        if (auto callback = std::exchange(onLogin_, {})) callback(s.UserId);
    });

    uiFont_ = Engine::SystemFonts::SharedUiFont();
    previousDefaultFont_ = Engine::Text::SetDefaultFont(uiFont_);
    fontSet_ = true;
    tweenDriver_ = std::make_unique<Engine::TweenDriver>(app_.Loop(), app_.GetTime(), Engine::TweenManager::Default());
    ENGINE_TRY_STATUS(catalogue);
    scenes_ = std::make_unique<Engine::SceneFileLoader>(app_.Loop(), app_.Scenes(), assets_.get(),
                                                        Engine::SceneFileLoaderOptions{.contentRoot = options_.contentRoot});
    ENGINE_TRY_STATUS(scenes_->LoadBuildList());
    const std::vector<std::string> build = scenes_->GetScenesInBuild();
    // Also guards build.front() below, which needs a non-empty list.
    if (build.empty()) return Engine::Error("[GameStartup]the build lists no scene");
    // Must exist before the first scene is requested, so that scene's loading finds the hook in
    // place.
    sceneContainers_ = std::make_unique<SceneContainers>(Project());
    // The load finishes as the application steps its frames, so success here means the scene was
    // requested, not that it is showing.
    scenes_->LoadSceneAsync(build.front());
    return {};
}

}  // namespace Brevant::Installers
