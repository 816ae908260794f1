#pragma once

// How the online services enter the containers. The project installer calls these at their
// steps: module 11 step 5 (the minors' service), module 12 (the channel installer's session,
// endpoints, REST client and signal), module 14 (the share bridge; the time installer is
// TimeUtilsInstaller.h); the start scene's installer calls InstallLoginProcessor at its step 2.

#include <filesystem>
#include <functional>
#include <string>

#include "online/remoterequest/OnlineSettings.h"

namespace Engine {
class Container;
class IKeyValueStore;
class MainThreadQueue;
class RoutineScheduler;
class SecretStore;
}  // namespace Engine

namespace Brevant::Support::Install {

// What the online services take from the game's surroundings; it must outlive the container.
struct OnlineEnvironment {
    RemoteRequest::OnlineSettings Settings;
    // A malformed settings file: every call rejects -1 unsent (the error was logged once).
    bool SettingsValid = true;
    Engine::IKeyValueStore* Prefs = nullptr;     // required
    Engine::SecretStore* Secrets = nullptr;      // null: the shared store
    Engine::MainThreadQueue* Queue = nullptr;    // required: replies arrive through it
    Engine::RoutineScheduler* Scheduler = nullptr;  // null: the running application's
    // The engine's unscaled real time in seconds; empty: the running application's clock.
    std::function<double()> UnscaledSeconds;
    std::string DeviceId;  // empty: the install's identifier from the preferences
    // Where configuration files are stored; empty: the persistent data folder.
    std::filesystem::path PersistentFolder;
};

// Module 11, step 5.
void InstallAntiAddictionService(Engine::Container& container);
// Module 11, after the minors' service: the ID number check (IIdCardVerify), with or without
// online surroundings.
void InstallIdCardVerify(Engine::Container& container);
// Module 12: SessionData (itself and IUser), ServerConfigProd (IServerConfig), RequestApi
// (itself, IUserApi, IServerTimeApi, IAntiAddictionApi, ICloudArchiveApi, IExchangeRewardApi;
// joined to the channel info and the remote configuration once everything is made),
// OnHalvoLoginSignal, OnUnderAgeSignal, OnCheckRealNameFailedSignal.
void InstallChannelServices(Engine::Container& container, OnlineEnvironment& environment);
// Module 14: the share bridge.
void InstallShareApi(Engine::Container& container);
// The start scene, step 2: LoginProcessor (ILoginProcessor, IUserApiListener, initializable).
// `quit` ends the game; empty: the application's quit request.
void InstallLoginProcessor(Engine::Container& container, OnlineEnvironment& environment,
                           std::function<void()> quit = {});

}  // namespace Brevant::Support::Install
