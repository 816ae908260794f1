#pragma once

// One run of the game as far as the rules are concerned: the project container filled in the
// project installer's order, with the framework's bindings written out here and the rules'
// own bindings and signal lists coming from the install functions of logic/. The archive
// keeps the device's archive texts in memory; the preferences are never written to disk.
// Swapping this helper for the project installer gives the real composition.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "definitions/condition/TkCommand.h"
#include "definitions/configs/EventSettings.h"
#include "framework/config/ConfigContainer.h"
#include "framework/helpers/DiceRoller.h"
#include "framework/inventory/Inventory.h"
#include "framework/notifications/NotificationCenter.h"
#include "framework/persistence/IRequest.h"
#include "framework/persistence/PersistInventory.h"
#include "framework/testing/InMemoryArchive.h"
#include "framework/testing/ManualDateTime.h"
#include "logic/testing/RecordingCommandExecutor.h"
#include "logic/testing/ScriptedDialogueScreen.h"
#include "platform/app/Prefs.h"
#include "platform/dialogue/DialogueTreeLibrary.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic::Testing {

// Preferences in a file nobody writes (Save is never called).
inline std::filesystem::path UnwrittenPrefsFile() {
    return std::filesystem::temp_directory_path() / "rules-tests-prefs-never-written.json";
}

// The signal installer's lists as far as the rules reach: the item model's signals, then the
// rules' seven lists.
void DeclareRulesSignals(Engine::SignalBus& bus);

class RulesProject {
public:
    // `earlierRun`: the device's archive texts from an earlier run, for the given user ids.
    // `prepare` runs before anything is bound (content into `configs`, `firstLoginCommands`).
    explicit RulesProject(Engine::Prefs& prefs, const TK::Testing::InMemoryArchive* earlierRun = nullptr,
                          const std::vector<std::string>& users = {},
                          const std::function<void(RulesProject&)>& prepare = {});

    // A BaseConfig record for the id (items without a record are dropped by a load).
    void AddConfig(std::int32_t id, std::string name = {});

    // The game scene's login step: FastLogin, then on success the first-login commands and the
    // unlock watcher.
    void LoginOnGameScene(const std::string& userId);

    template <class T>
    T& Resolve(const Engine::BindingId& id = {}) {
        return container.Resolve<T>(id);
    }
    TK::Interface::IRequest& Request() { return container.Resolve<TK::Interface::IRequest>(); }
    TK::GameBase::Inventory& Inventory() { return container.Resolve<TK::GameBase::Inventory>(); }

    TK::Testing::InMemoryArchive archive;
    TK::GameBase::ConfigContainer configs;
    // A record made in code, added to `configs` before the container starts.
    template <class T>
    T* AddRecord(std::int32_t id, std::string name = {}) {
        auto config = std::make_unique<T>();
        config->Id = id;
        config->Name = std::move(name);
        T* raw = config.get();
        configs.AddConfig(std::move(config));
        return raw;
    }
    TK::Notification::NotificationCenter notifications;
    TK::Testing::ManualDateTime clock;
    // Two records of no command type: each logs the command factory's error.
    std::vector<Condition::UnionCommandConfig> firstLoginCommands =
        std::vector<Condition::UnionCommandConfig>(2);
    RecordingCommandExecutorFactory commandFactory;
    // Draws of the rules (the battery smith's speed-ups), seeded.
    Engine::Random random{20240502};
    TK::GameBase::DiceRoller dice{random};
    // The season battery packs' settings (none unless `prepare` sets them).
    Config::Season::SeasonHpPackConfig* seasonHpPacks = nullptr;
    // The hide-and-seek and firecracker settings (empty ones unless `prepare` sets them).
    const Config::HideAndSeekSettings* hideAndSeekSettings = nullptr;
    const Config::ChunjieFireSettings* chunjieFireSettings = nullptr;
    // The phone shell's launcher, as the dialogue nodes see it.
    FakeDialogLauncher dialogLauncher;
    // The trees the chats play (fill it in `prepare`).
    Engine::Dialogue::DialogueTreeLibrary dialogueTrees;
    Engine::Container container;
};

}  // namespace Brevant::BusinessLogic::Testing
