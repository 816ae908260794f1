#include "definitions/helpers/ServiceStatics.h"

#include <memory>
#include <utility>

#include "definitions/content/RecordResolver.h"
#include "definitions/helpers/ConfigHolder.h"
#include "framework/logging/TKLog.h"
#include "platform/di/Container.h"

namespace Brevant::Configs::Helpers {

void ServiceStatics::Construct(TK::Interface::IConfigGetter* configGetter,
                               TK::Notification::NotificationCenter* notifications,
                               Engine::LogSink* logSink) {
    if (active_ == this) return;
    Saved replaced;  // what the statics held until now
    replaced.configGetter = std::exchange(Global::ConfigGetter, configGetter);
    replaced.notifications = TK::Notification::NotificationCenter::SetInstance(notifications);
    replaced.resolver = Engine::SetRecordResolver(configGetter ? Content::MakeRecordResolver(*configGetter)
                                                               : Engine::RecordResolver{});
    if (logSink && *logSink) {
        replaced.setSink = true;
        replaced.sink = Engine::SetLogSink(*logSink);
    }
    if (active_) {
        // Two project containers at once: the newer one wins, and what goes back in the end
        // is still what was there before the older one.
        TK::TKLog::LogError("[ServiceStatics]another container's statics were still set; end it first");
        Saved older = std::exchange(active_->before_, {});
        if (!older.setSink) {
            older.setSink = replaced.setSink;
            older.sink = std::move(replaced.sink);
        }
        replaced = std::move(older);
    }
    before_ = std::move(replaced);
    active_ = this;
}

void ServiceStatics::Dispose() {
    if (active_ != this) return;
    active_ = nullptr;
    Saved before = std::exchange(before_, {});
    Global::ConfigGetter = before.configGetter;
    TK::Notification::NotificationCenter::SetInstance(before.notifications);
    Engine::SetRecordResolver(std::move(before.resolver));
    if (before.setSink) Engine::SetLogSink(std::move(before.sink));
}

void ServiceStaticsInstaller::InstallBindings() {
    Engine::Container& container = GetContainer();
    auto statics = std::make_unique<ServiceStatics>();
    ServiceStatics& binder = *statics;
    container.BindInterfacesAndSelfTo<ServiceStatics>().FromInstance(std::move(statics));
    // Queued: runs when installation ends, before the project's scene objects are injected
    // and woken (they may reach the statics from Awake).
    container.Inject(binder);
}

}  // namespace Brevant::Configs::Helpers

ENGINE_REGISTER_TYPE(Brevant::Configs::Helpers::ServiceStatics);
