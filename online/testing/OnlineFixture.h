/*
 * Runs client requests against a publisher service in the same process, so tests see its real
 * answers. The constructor starts the server and then builds the client from the addresses the
 * server reports. Answers come back through `queue`, which moves only when the test drains it,
 * usually with Settle on one promise. The two functions at the end turn a settled rejection into a
 * value to compare.
 */
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "framework/testing/ManualDateTime.h"
#include "online/channel/OnHalvoLoginSignal.h"
#include "online/channel/SessionData.h"
#include "online/remoterequest/RequestApi.h"
#include "online/remoterequest/ServerConfig.h"
#include "online/server/PublisherServer.h"
#include "platform/app/Prefs.h"
#include "platform/device/PrefsKeyValueStore.h"
#include "platform/device/SecretStore.h"
#include "platform/device/testing/TempFolder.h"
#include "platform/di/MainThreadQueue.h"
#include "platform/di/SignalBus.h"

namespace Brevant::Support::Testing {

// The real local publisher service in process over a temporary folder, and the client's whole
// chain over it: preferences and secret store on disk, session, endpoint set, REST client.
class OnlineFixture : public ::testing::Test {
protected:
    OnlineFixture() {
        // The server has to come first, because MakeClient reads its addresses and secret.
        StartServer();
        // Declared before any client exists that could fire it; Silent allows a login in a test
        // that has no subscriber.
        bus.DeclareSignal<Channel::Signals::OnHalvoLoginSignal>(Engine::MissingSubscriber::Silent);
        MakeClient();
    }

    // A void method of its own because GoogleTest's ASSERT macros return from the enclosing
    // function, which a constructor does not permit.
    void StartServer() {
        Publisher::PublisherServerOptions options;
        options.Folder = folder.Path() / "service";
        auto started = Publisher::PublisherServer::Start(options);
        ASSERT_TRUE(started) << started.ErrorText();
        server = std::move(started).Value();
    }

    RemoteRequest::OnlineSettings Settings() const {
        RemoteRequest::OnlineSettings settings;
        // Account and holiday come as ready base addresses; the other endpoints are the one origin
        // followed by a path prefix, so all of them reach the same server.
        settings.Account = server->AccountBase();
        settings.Holiday = server->HolidayBase();
        const std::string origin = server->Origin();
        settings.AntiAddiction = origin + Publisher::Layout::kAntiAddictionPrefix;
        settings.RealName = origin + Publisher::Layout::kRealNamePrefix;
        settings.Archive = origin + Publisher::Layout::kArchivePrefix;
        settings.Redeem = origin + Publisher::Layout::kRedeemPrefix;
        settings.Mail = origin + Publisher::Layout::kMailPrefix;
        settings.Notice = origin + Publisher::Layout::kNoticePrefix;
        settings.Configuration = origin + Publisher::Layout::kConfigurationPrefix;
        settings.ClientSecret = server->Settings().ClientSecret;
        settings.CaFile = server->CaFile();
        settings.RequestTimeout = std::chrono::milliseconds(3000);
        return settings;
    }

    void MakeClient() {
        // The old client refers to *config, so it must go before the next line replaces that
        // object. Session, bus and stores are kept, so a rebuilt client continues with the same
        // login state.
        api.reset();
        config = std::make_unique<RemoteRequest::ServerConfigProd>(Settings());
        api = std::make_unique<RemoteRequest::RequestApi>(*config, bus, session, queue,
                                                          RemoteRequest::PublisherHttpOptions(config->Settings()));
    }

    // Runs the main-thread queue until the promise settles (bounded).
    template <class T>
    void Settle(const Engine::Promise<T>& promise) {
        // Sleeps only when nothing was drained. With an idle queue the bound is at least 20
        // seconds, well above the 3-second request timeout, so a request that times out rejects
        // before the loop gives up.
        for (int i = 0; i < 20000 && promise.IsPending(); ++i) {
            if (queue.Drain() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(promise.IsPending());
    }

    // Asks for a code and registers `phone`; the platform id.
    std::string RegisterAccount(const std::string& phone, const std::string& password = "secret-pass-1") {
        // The code request comes first, as in the real flow; the development code then takes the
        // place of one the player would type in.
        auto code = api->PhoneVerify(phone);
        Settle(code);
        auto registered = api->RegisterByPhone(phone, password, server->Settings().DevelopmentCode);
        Settle(registered);
        std::string id;
        // Relies on Then calling back at once for a settled promise. The id stays empty if the
        // registration was rejected.
        registered.Then([&](const std::string& value) { id = value; });
        return id;
    }

    // Declared first because the server, preferences and secrets live below it: it is ready for
    // their initialisers and is destroyed after them.
    Engine::Testing::TempFolder folder;
    std::unique_ptr<Publisher::PublisherServer> server;
    Engine::MainThreadQueue queue;
    Engine::Prefs prefs{folder.Path() / "prefs.json"};
    Engine::PrefsKeyValueStore store{prefs};
    Engine::SecretStore secrets{folder.Path() / "secrets"};
    TK::Testing::ManualDateTime clock;
    Engine::SignalBus bus;
    Channel::SessionData session{store, secrets, clock, "0123456789abcdef0123456789abcdef"};
    // Declared before `api`, which refers to it and is therefore destroyed first.
    std::unique_ptr<RemoteRequest::ServerConfigProd> config;
    std::unique_ptr<RemoteRequest::RequestApi> api;
};

// The code of a rejection, or 0 when it resolved.
template <class T>
int RejectionCode(const Engine::Promise<T>& promise) {
    // Call it on a settled promise, as a pending one also gives 0. A rejection that carries no
    // code gives -99999, which keeps it apart from success.
    int code = 0;
    promise.Catch([&](const std::exception_ptr& error) { code = Engine::ErrorCode(error).value_or(-99999); });
    return code;
}
template <class T>
std::string RejectionMessage(const Engine::Promise<T>& promise) {
    // Empty when the promise resolved, so an empty text alone does not prove a rejection.
    std::string message;
    promise.Catch([&](const std::exception_ptr& error) { message = Engine::ErrorMessage(error); });
    return message;
}

}  // namespace Brevant::Support::Testing
