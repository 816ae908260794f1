/*
 * Builds a running project container over in-memory parts, all within the constructor's
 * initializer list. Defaults fills the config container and the tunables, Settings gathers
 * pointers to the members, and Started runs the composition and hands back its notification
 * center. The members' declaration order in the class sets this sequence, so moving one there
 * changes what is ready when the next is built.
 */
#include "startup/testing/GameProject.h"

#include "logic/testing/ItemClassStandIns.h"
#include "startup/testing/GameSession.h"

namespace Brevant::Installers::Testing {

namespace {
GameDefaultSetting Defaults(std::size_t firstLoginCommands, TK::GameBase::ConfigContainer& configs,
                            const GameProject::Prepare& prepare) {
    GameDefaultSetting defaults;
    defaults.firstLoginCommands.resize(firstLoginCommands);
    // Runs after the resize, so `prepare` sees the default-made commands and may replace them.
    if (prepare) prepare(configs, defaults);
    return defaults;
}
ProjectSettings Settings(TK::GameBase::ConfigContainer& configs, TK::Interface::IArchive& archive,
                         Engine::Prefs& prefs, Engine::Dialogue::DialogueTreeLibrary& trees) {
    trees.LoadFolder(GAME_SOURCE_DIR "/content/dialogue");
    ProjectSettings settings;
    settings.dialogueTrees = &trees;
    settings.configContainer = &configs;
    settings.archive = &archive;
    settings.prefs = &prefs;
    return settings;
}
TK::Notification::NotificationCenter& Started(ProjectComposition& composition) {
    BusinessLogic::Testing::RegisterItemClassStandIns();
    composition.Run();
    return composition.GetContainer().Resolve<TK::Notification::NotificationCenter>();
}
}  // namespace

GameProject::GameProject(Engine::Prefs& prefs, const TK::Testing::InMemoryArchive* earlierRun,
                         const std::vector<std::string>& users, std::size_t firstLoginCommands,
                         const Prepare& prepare)
    : defaults(Defaults(firstLoginCommands, configs, prepare)),
      settings(Settings(configs, archive, prefs, dialogueTrees)),
      composition(settings, defaults),
      notifications(Started(composition)) {
    // Copied once the composition has run but before any login, so a later LoginOnGameScene finds
    // the earlier texts. With no `users`, nothing is copied.
    if (earlierRun) {
        for (const std::string& user : users) archive.SetText(user, earlierRun->Text(user));
    }
}

void GameProject::AddConfig(std::int32_t id, std::string name) {
    auto config = std::make_unique<TK::GameBase::BaseConfig>();
    config->Id = id;
    config->Name = std::move(name);
    configs.AddConfig(std::move(config));
}

// The Testing:: prefix reaches the free function; the bare name would find this method instead.
void GameProject::LoginOnGameScene(const std::string& userId) { Testing::LoginOnGameScene(composition.GetContainer(), userId); }

}  // namespace Brevant::Installers::Testing
