/*
 * Gives an object's tree its own child container: installers bind into it, installation is closed,
 * then the tree is injected. Build stops there, so its caller has to call Start; Run does both.
 */
#include "platform/di/ContainerContext.h"

#include "platform/core/EngineLog.h"
#include "platform/scene/GameObject.h"

namespace Engine {

ENGINE_REGISTER_TYPE(ContainerContext);

Container& ContainerContext::Build(Container& parent, const Bindings& extraBindings) {
    // A live container is kept: the parent and extra bindings of this call are ignored and only
    // the injection is repeated. An ended one is replaced below.
    if (container_ && !container_->HasEnded()) {
        container_->InjectGameObject(GetGameObject());
        return *container_;
    }
    container_ = std::make_unique<Container>(&parent);
    Container& c = *container_;
    // Despite the caller's name for them ("late"), extra bindings come first.
    if (extraBindings) extraBindings(c);
    for (Installer* installer : added_) c.Install(*installer);
    std::vector<ComponentInstaller*> listed;
    if (installers.empty()) {
        listed = GetGameObject().GetComponents<ComponentInstaller>();
    } else {
        // A dead reference costs only that one installer; the rest still install in list order.
        for (const Ref<ComponentInstaller>& ref : installers) {
            if (ComponentInstaller* installer = ref.Get()) {
                listed.push_back(installer);
            } else {
                LogError("[ContainerContext]" + GetGameObject().GetFullName() +
                         ": an installer in the list is missing or destroyed; it is skipped");
            }
        }
    }
    for (ComponentInstaller* installer : listed) c.Install(*installer);
    // Injection now, not queued to Start: the objects wake up before the container starts.
    c.FinishInstalling();
    c.InjectGameObject(GetGameObject());
    return c;
}

Container& ContainerContext::Run(Container& parent, const Bindings& extraBindings) {
    Container& c = Build(parent, extraBindings);
    // Build may return a container that an earlier Run already started.
    if (!c.IsStarted()) c.Start();
    return c;
}

}  // namespace Engine
