#pragma once

// The statics through which code that cannot be injected reaches the project's services:
// Global::ConfigGetter (config holders), NotificationCenter::Instance(), the engine's log
// sink (TKLog writes through it) and the record resolver of authored fields. They are set
// here and nowhere else, from the project container: when the container finishes
// installing, before any scene object wakes, and put back as they were when it ends, so a
// second container in the same process (tests, a rebuilt game scene) never reaches the
// first one's services.
//
// The composition installs it before everything else (it is disposed after the rest):
//   project.AddInstaller(serviceStatics);   // a ServiceStaticsInstaller
// and binds what it publishes: IConfigGetter, NotificationCenter, and optionally an
// Engine::LogSink value (without one the sink is left as it is).

#include "framework/config/IConfigGetter.h"
#include "framework/notifications/NotificationCenter.h"
#include "platform/content/ContentValueReader.h"
#include "platform/core/EngineLog.h"
#include "platform/di/Disposable.h"
#include "platform/di/Installer.h"
#include "platform/reflection/Type.h"

namespace Brevant::Configs::Helpers {

class ServiceStatics final : public Engine::IDisposable {
    ENGINE_TYPE(ServiceStatics, Engine::IDisposable)
    ServiceStatics() = default;
    ServiceStatics(const ServiceStatics&) = delete;
    ServiceStatics& operator=(const ServiceStatics&) = delete;
    ~ServiceStatics() override { Dispose(); }

    // Sets the statics to these services (null: none; an absent sink leaves the sink as it
    // is). A binder that finds another one's statics still set logs an error and takes
    // them over.
    void Construct(TK::Interface::IConfigGetter* configGetter,
                   TK::Notification::NotificationCenter* notifications, Engine::LogSink* logSink);
    // Puts back what the statics held before; idempotent.
    void Dispose() override;

    bool IsActive() const { return active_ == this; }

private:
    struct Saved {
        TK::Interface::IConfigGetter* configGetter = nullptr;
        TK::Notification::NotificationCenter* notifications = nullptr;
        bool setSink = false;
        Engine::LogSink sink;
        Engine::RecordResolver resolver;
    };

    inline static ServiceStatics* active_ = nullptr;
    Saved before_;
};

// Binds the binder and has it made as soon as installation ends.
class ServiceStaticsInstaller final : public Engine::Installer {
public:
    void InstallBindings() override;
};

}  // namespace Brevant::Configs::Helpers
