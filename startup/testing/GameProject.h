#pragma once

// The project container built by the game's own composition (service statics, tunables,
// the project installer's 15 modules) over an in-memory archive that keeps each user's
// archive text, preferences that are never written, a config container the test fills, and the
// sample content's dialogue trees.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/config/ConfigContainer.h"
#include "framework/inventory/Inventory.h"
#include "framework/notifications/NotificationCenter.h"
#include "framework/persistence/IRequest.h"
#include "framework/testing/InMemoryArchive.h"
#include "platform/app/Prefs.h"
#include "platform/di/Container.h"
#include "platform/dialogue/DialogueTreeLibrary.h"
#include "startup/ProjectComposition.h"

namespace Brevant::Installers::Testing {

class GameProject {
public:
    // `earlierRun`: the device's archive texts from an earlier run, for the given user ids.
    // `prepare` runs before the composition: content into the config container, tunables.
    using Prepare = std::function<void(TK::GameBase::ConfigContainer&, GameDefaultSetting&)>;
    explicit GameProject(Engine::Prefs& prefs, const TK::Testing::InMemoryArchive* earlierRun = nullptr,
                         const std::vector<std::string>& users = {}, std::size_t firstLoginCommands = 2,
                         const Prepare& prepare = {});

    // A BaseConfig record for the id (items without a record are dropped by a load).
    void AddConfig(std::int32_t id, std::string name = {});

    // The start scene's archive registration, then the game scene's login step: FastLogin,
    // then on success the first-login commands and the unlock watcher.
    void LoginOnGameScene(const std::string& userId);

    template <class T>
    T& Resolve(const Engine::BindingId& id = {}) {
        return composition.GetContainer().Resolve<T>(id);
    }
    TK::Interface::IRequest& Request() { return Resolve<TK::Interface::IRequest>(); }
    TK::GameBase::Inventory& Inventory() { return Resolve<TK::GameBase::Inventory>(); }

    TK::Testing::InMemoryArchive archive;
    TK::GameBase::ConfigContainer configs;
    // The sample content's dialogue trees, which the chats play.
    Engine::Dialogue::DialogueTreeLibrary dialogueTrees;
    GameDefaultSetting defaults;
    ProjectSettings settings;
    ProjectComposition composition;
    TK::Notification::NotificationCenter& notifications;
};

}  // namespace Brevant::Installers::Testing
