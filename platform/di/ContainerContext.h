#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/di/ComponentInstaller.h"
#include "platform/di/Container.h"
#include "platform/scene/Component.h"

namespace Engine {

// The container of a scene, or of a screen template's copy: a component on the object
// whose tree it serves. Built with a parent container (the project's for a scene, the
// injecting one for a screen), it installs, in this order: the caller's extra bindings,
// the installers added from code (settings installers), then the component installers
// listed in `installers` (none listed: those on this object, in component order). Then it
// injects every component of this object's tree (inactive ones too) from its container;
// a nested context takes its own subtree. Owns the container; a context found again
// (a pooled copy injected once more) re-injects its tree with the same container.
class ContainerContext : public Component {
    ENGINE_TYPE(ContainerContext, Component)
public:
    using Bindings = std::function<void(Container&)>;

    // Editor-set: component installers on objects of this tree, in install order.
    std::vector<Ref<ComponentInstaller>> installers;
    static void DescribeType(TypeBuilder<ContainerContext>& t) {
        t.Field("installers", &ContainerContext::installers);
    }

    // Not owned; installed before the listed ones. Only before Build.
    void AddInstaller(Installer& installer) { added_.push_back(&installer); }

    // Builds, installs and injects, without starting (the scene loader starts the
    // container once the objects are awake).
    Container& Build(Container& parent, const Bindings& extraBindings = {});
    // Build, then Start.
    Container& Run(Container& parent, const Bindings& extraBindings = {});

    // Null before Build.
    Container* GetContainer() const { return container_.get(); }

private:
    std::unique_ptr<Container> container_;
    std::vector<Installer*> added_;
};

}  // namespace Engine
