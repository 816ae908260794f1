// The scene installers' edge cases, each over a scene context built under the project container.

#include "startup/installers/SceneInstallers.h"

#include <gtest/gtest.h>

#include "framework/dialogs/UiManager.h"
#include "logic/keyvalue/ValueContracts.h"
#include "platform/di/Container.h"
#include "platform/di/ContainerContext.h"
#include "platform/scene/GameObject.h"
#include "platform/spawn/SpawnPool.h"
#include "startup/testing/SceneFixture.h"

namespace Brevant::Installers {
namespace {

class SceneInstallersTest : public Testing::SceneFixture {
protected:
    // A scene context carrying the installer T, under the project container.
    template <class T>
    Engine::Container& Context(Engine::GameObject*& root, T*& installer) {
        root = &Engine::GameObject::Create("SceneContext");
        root->SetActive(false);
        auto& context = root->AddComponent<Engine::ContainerContext>();
        installer = &root->AddComponent<T>();
        Engine::GameObject& ui = Engine::GameObject::Create("UiManager", *root);
        // Filled before Build, since the installer reads its Refs while it binds. The other Refs
        // stay empty, so these tests also take the branches that pass over an absent scene object.
        installer->uiManager = &ui.AddComponent<TK::GameBase::UiManager>();
        return context.Build(project_->composition.GetContainer());
    }
};

TEST_F(SceneInstallersTest, TheStartScenesDialogManagerIsTheSameUnderBothNames) {
    Engine::GameObject* root = nullptr;
    PreloadSceneInstaller* installer = nullptr;
    Engine::Container& c = Context(root, installer);
    EXPECT_EQ(&c.Resolve<TK::GameBase::UiManager>(), &c.Resolve<TK::GameBase::UiManager>("UiManagerDialogPopup"));
    // Rules out that both names agree on some other manager, such as one from the project
    // container.
    EXPECT_EQ(&c.Resolve<TK::GameBase::UiManager>(), installer->uiManager.Get());
    Engine::Destroy(*root);
    Frame();
}

TEST_F(SceneInstallersTest, ClueSwitchesStartEmptyAtEveryLoadAndHooksGoWithTheScene) {
    using Setter = BusinessLogic::Storage::IKeyValueSetter<std::int64_t, bool>;
    using Getter = BusinessLogic::Storage::IKeyValueGetter<std::int64_t, bool>;
    // One pass could not show a leak: the second looks for the switch that the first set to true.
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        Engine::GameObject* root = nullptr;
        GameSceneInstaller* installer = nullptr;
        Engine::Container& c = Context(root, installer);
        // The hooks are set when the container starts, not when it is built.
        c.Start();
        EXPECT_FALSE(c.Resolve<Getter>("UIClueEnabler").Get(6000000000001, false));
        c.Resolve<Setter>("UIClueEnabler").Set(6000000000001, true);
        // While the scene lives, the spawn pools copy through its container.
        auto hook = Engine::SpawnPool::SetGlobalMakeHook({});
        // The setter returns the hook it replaces, so the test reads the current one by swapping
        // in an empty one, then puts it back to leave the scene as it was.
        EXPECT_TRUE(static_cast<bool>(hook));
        Engine::SpawnPool::SetGlobalMakeHook(std::move(hook));
        Engine::DestroyImmediate(*root);
        Frame();
        auto after = Engine::SpawnPool::SetGlobalMakeHook({});
        // Empty again because none was set before the scene; a hook left behind would show here.
        EXPECT_FALSE(static_cast<bool>(after));
    }
}

}  // namespace
}  // namespace Brevant::Installers
