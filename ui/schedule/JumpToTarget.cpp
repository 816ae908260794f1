/*
 * Hands the component's jump target to the injected launcher, and registers the type and its
 * "Jump" method under the name a layout event uses.
 */
#include "ui/schedule/JumpToTarget.h"

#include "definitions/dialogs/IAppLauncher.h"
#include "framework/logging/TKLog.h"
#include "platform/di/Container.h"
#include "platform/scene/AuthoredEvent.h"

namespace Brevant::UI::Schedule {

void JumpToTarget::Jump() {
    // The launcher is an optional injection, so it may be null here.
    if (!urlLauncher) {
        TK::TKLog::LogError(this, "[JumpToTarget]没有链接启动器");
        return;
    }
    urlLauncher->Launch(jumpTarget);
}

}  // namespace Brevant::UI::Schedule

ENGINE_REGISTER_TYPE(Brevant::UI::Schedule::JumpToTarget);
ENGINE_INJECTABLE(Brevant::UI::Schedule::JumpToTarget);

namespace {
// The constant exists for its initializer, which registers the method during static
// initialization.
const bool kInvokables = [] {
    Engine::RegisterInvokable<Brevant::UI::Schedule::JumpToTarget>("Jump", &Brevant::UI::Schedule::JumpToTarget::Jump);
    return true;
}();
}  // namespace
