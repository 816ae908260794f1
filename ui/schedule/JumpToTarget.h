#pragma once

// A button that opens the in-game link of its target ("Jump", bound in the layout).

#include "definitions/defined/Enums.h"
#include "platform/di/Container.h"
#include "platform/scene/Component.h"

namespace Brevant::BusinessLogic::App {
class IUrlLauncher;
}

namespace Brevant::UI::Schedule {

class JumpToTarget : public Engine::Component {
    ENGINE_TYPE(JumpToTarget, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<JumpToTarget>& t) { t.Field("jumpTarget", &JumpToTarget::jumpTarget); }
    static void InjectFields(Engine::FieldInjection<JumpToTarget>& f) { f.Optional(&JumpToTarget::urlLauncher); }

    Defined::JumpTarget jumpTarget = Defined::JumpTarget::Chat;
    BusinessLogic::App::IUrlLauncher* urlLauncher = nullptr;

    void Jump();
};

}  // namespace Brevant::UI::Schedule
