/*
 * Fills the dependency containers of the start, game and whack-a-mole scenes and leads the
 * spawning of copies through them. Each InstallBindings takes the objects placed in the scene from
 * the installer's Refs and binds them as instances; an empty Ref is passed over, so that scene
 * simply adds no such binding. Services without a scene object are bound by type or made on the
 * spot. Pooled copies reach a container by two routes: process-wide hooks that SpawnPoolHooks sets
 * and puts back for the game scene, and hooks on the two pools themselves for whack-a-mole.
 */
#include "startup/installers/SceneInstallers.h"

#include <memory>

#include "definitions/defined/StoreKey.h"
#include "framework/dialogs/UiDialog.h"
#include "framework/dialogs/UiManager.h"
#include "framework/logging/TKLog.h"
#include "logic/app/VornChatAppTheme.h"
#include "logic/keyvalue/KeyValueMap.h"
#include "logic/mail/MailBindings.h"
#include "logic/schedule/ScheduleUpkeep.h"
#include "online/channel/SessionData.h"
#include "online/install/OnlineInstallers.h"
#include "online/remoterequest/IUserApi.h"
#include "platform/di/Container.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/spawn/SpawnPool.h"
#include "ui/schedule/ScheduleDifferentViewSwitch.h"
#include "ui/schedule/SchedulePlayer.h"
#include "ui/schedule/ScheduleReplayEndPlayer.h"
#include "ui/shell/TipUiTheme.h"
#include "ui/vornchat/ChatWindow.h"
#include "definitions/configs/ContactConfigs.h"
#include "definitions/dialogs/IUIDialogLauncher.h"
#include "logic/effect/ClickEffectSwitch.h"
#include "ui/audio/AudioInterfaces.h"
#include "ui/widgets/ItemWidgets.h"
#include "startup/scenes/BrevantSceneLoader.h"
#if GAME_DEVELOPER_BUILD
#include "debug/DebugConsole.h"
#endif

namespace Brevant::Installers {

void PreloadSceneInstaller::InstallBindings() {
    TK::TKLog::LogInfo("Install PreloadScene bindings.");
    Engine::Container& c = GetContainer();
    // Every dialog of the start scene opens by name through its launcher.
    c.BindInterfacesAndSelfTo<UI::DialogLauncher::UIDialogLaunchQueue>().AsSingle();
    c.Bind<UI::DialogLauncher::UIDialogLaunchSetting::Factory>().AsSingle();
    c.Bind<UI::DialogLauncher::UIMessageBoxLaunchSetting::Factory>().AsSingle();
    if (UI::DialogLauncher::UIDialogLauncher* launcher = dialogLauncher.Get()) {
        c.Bind<Defined::Interfaces::IUIDialogLauncher, UI::DialogLauncher::UIDialogLauncher>().FromInstance(launcher);
    }
    // The login processor, over the online services when the project has them.
    if (auto* online = c.TryResolve<Support::Install::OnlineEnvironment>(); online && online->Queue) {
        // Reached only when the environment exists and carries a Queue; otherwise this installer
        // adds no login processor and the rest of the bindings go on as usual.
        Support::Install::InstallLoginProcessor(c, *online);
    }
    if (TK::GameBase::UiManager* manager = uiManager.Get()) {
        // Both bindings name the same instance, so asking by id and asking plainly lead to one
        // manager and one set of dialogs.
        c.Bind<TK::GameBase::UiManager>().WithId("UiManagerDialogPopup").FromInstance(manager);
        c.Bind<TK::GameBase::UiManager>().FromInstance(manager);
    }
    c.Bind<TK::GameBase::UiManager::IUiDialogFactory>().To<TK::GameBase::UiDialog::Factory>().AsCached();
    if (UI::MessageBox::TipUi::QueuedTipUi* tips = tipUi.Get()) {
        c.Bind<UI::MessageBox::TipUi::ITipUi>().FromInstance(tips);
    }
    BusinessLogic::InstallNoticeCallerBindings(c);
}

void GameSceneInstaller::InstallBindings() {
    Engine::Container& c = GetContainer();
    if (UI::AppLauncher::UIAppLauncher* launcher = appLauncher.Get()) {
        // One component stands behind all four types, so whatever state it holds is shared by
        // callers that know it through different interfaces.
        c.Bind<BusinessLogic::App::IAppLauncher, BusinessLogic::App::IUrlLauncher, BusinessLogic::App::IAppKiller,
               UI::AppLauncher::UIAppLauncher>()
            .FromInstance(launcher);
    }
    if (TK::GameBase::UiManager* manager = uiManager.Get()) c.Bind<TK::GameBase::UiManager>().FromInstance(manager);
    if (TK::GameBase::UiManager* manager = sceneChatUiManager.Get()) {
        // The id keeps this second manager apart from the plain binding above; without it, a
        // request for a UiManager would have two candidates.
        c.Bind<TK::GameBase::UiManager>().WithId("sceneChatUiManager").FromInstance(manager);
    }
    c.Bind<TK::GameBase::UiManager::IUiDialogFactory>().To<TK::GameBase::UiDialog::Factory>().AsCached();
    // Every dialog opens by name through the launcher; queued ones wait in the scene's queue.
    c.BindInterfacesAndSelfTo<UI::DialogLauncher::UIDialogLaunchQueue>().AsSingle();
    c.Bind<UI::DialogLauncher::UIDialogLaunchSetting::Factory>().AsSingle();
    c.Bind<UI::DialogLauncher::UIMessageBoxLaunchSetting::Factory>().AsSingle();
    if (UI::DialogLauncher::UIDialogLauncher* launcher = dialogLauncher.Get()) {
        c.Bind<Defined::Interfaces::IUIDialogLauncher, UI::DialogLauncher::UIDialogLauncher>().FromInstance(launcher);
    }
    if (UI::MessageBox::TipUi::QueuedTipUi* tips = tipUi.Get()) {
        c.Bind<UI::MessageBox::TipUi::ITipUi>().FromInstance(tips);
    }
    if (UI::MessageBox::TipUi::TipUiImmediate* tips = tipUiImmediate.Get()) {
        // Same interface as the queued service, told apart only by the id: a plain request for
        // ITipUi gets the queued one.
        c.Bind<UI::MessageBox::TipUi::ITipUi>().WithId("tipUiImmediate").FromInstance(tips);
    }
    c.BindInterfacesAndSelfTo<UI::MessageBox::TipUi::Theme::TipUiThemeProvider>().AsSingle();
    // Every buy button of the scene buys through its one purchase entry.
    if (UI::Shop::UIInAppPurchase* entry = inAppPurchase.Get()) c.Bind<UI::Shop::UIInAppPurchase>().FromInstance(entry);
    if (UI::Guide::HighlightMask* mask = highlightMask.Get()) c.Bind<UI::Guide::HighlightMask>().FromInstance(mask);
    // The clue-search switches of this scene: empty each time it loads, not persisted.
    using ClueSwitches = BusinessLogic::Storage::KeyValueMap<std::int64_t, bool>;
    // Getter and setter are bound in one statement to one map, so a switch written through the
    // setter is seen through the getter. Two separate bindings with a map each would break that
    // link. The map is created anew each time this method runs and handed over to the container.
    c.Bind<BusinessLogic::Storage::IKeyValueGetter<std::int64_t, bool>,
           BusinessLogic::Storage::IKeyValueSetter<std::int64_t, bool>>()
        .WithId("UIClueEnabler")
        .FromInstance(std::make_unique<ClueSwitches>());
    if (Engine::Camera* camera = uiCamera.Get()) c.Bind<Engine::Camera>().WithId("UICamera").FromInstance(camera);
    BusinessLogic::Schedule::InstallScheduleSwitchBindings(c);
    // Every play and replay of a schedule, whoever asks.
    c.Bind<UI::Schedule::SchedulePlayer>().AsCached();
    c.Bind<UI::Schedule::ScheduleReplayEndPlayer>().AsCached();
    // The messenger's message cells: one model per message kind and side.
    c.Bind<UI::VornChat::Chat::UIChatModelFactory>().AsSingle();
    // The messenger's look, Normal at every load of the scene.
    c.BindInterfacesTo<BusinessLogic::App::Theme::VornChatAppTheme>().AsSingle();
    BusinessLogic::InstallNoticeCallerBindings(c);
    // The schedule tip's cool-down and its timer.
    c.BindValue(scheduleTipCd).WithId("unlockTipCd");
    // The type is spelled out so that the value is bound as a 32-bit integer, not as whatever a
    // bare literal would be.
    c.BindValue(std::int32_t{30002}).WithId("unlockTimerId");
    // The different-view switch: one per load of the scene, Off at each.
    c.BindInterfacesAndSelfTo<UI::Schedule::ScheduleDifferentViewSwitch>().AsSingle();
#if GAME_DEVELOPER_BUILD
    // The testers' tools in the scene: the statistics dialog's watcher, the console's host.
    UI::Debugging::InstallGameSceneDebugTools(c, GetGameObject());
#endif
    // The spawn-pool hooks, last.
    c.BindInterfacesAndSelfTo<SpawnPoolHooks>().AsSingle();
}

// Swaps in hooks that copy through this container and keeps the ones they replace for Dispose. The
// flag makes a second call harmless: it would otherwise save our own hook as the previous one, and
// Dispose would then put back a hook that still points into this container.
void SpawnPoolHooks::Initialize() {
    if (set_) return;
    set_ = true;
    // The hook captures the container's pointer, not this object, so it must be gone before the
    // container is.
    Engine::Container* container = container_;
    previousMake_ = Engine::SpawnPool::SetGlobalMakeHook(
        [container](const Engine::GameObject& prefab, Engine::Vector3 position, Engine::Quaternion rotation) {
            // The template call takes no placement, so position and rotation are set on the
            // finished copy. A null result is passed on to the pool untouched.
            Engine::GameObject* copy = container->InstantiateTemplate(prefab);
            if (copy) {
                copy->GetTransform().SetPosition(position);
                copy->GetTransform().SetRotation(rotation);
            }
            return copy;
        });
    previousDestroy_ = Engine::SpawnPool::SetGlobalDestroyHook([](Engine::GameObject& copy) { Engine::Destroy(copy); });
}

void SpawnPoolHooks::Dispose() {
    // The destructor calls Dispose as well, so after an explicit call it runs twice. The second
    // run must stop here, or it would set the moved-from functions over whatever hooks are in
    // force by then.
    if (!set_) return;
    set_ = false;
    // Putting back works like a stack: hooks set after ours have to be restored before ours,
    // because these calls replace the current ones without looking at them.
    Engine::SpawnPool::SetGlobalMakeHook(std::move(previousMake_));
    Engine::SpawnPool::SetGlobalDestroyHook(std::move(previousDestroy_));
}

}  // namespace Brevant::Installers

ENGINE_REGISTER_TYPE(Brevant::Installers::PreloadSceneInstaller);
ENGINE_REGISTER_TYPE(Brevant::Installers::GameSceneInstaller);
ENGINE_REGISTER_TYPE(Brevant::Installers::SpawnPoolHooks);

namespace Brevant::Installers {

namespace {
// The round's way back goes through the one scene loader.
class WAMSceneSwitch final : public UI::WhackAMole::IWAMSceneSwitch {
    ENGINE_TYPE(WAMSceneSwitch, UI::WhackAMole::IWAMSceneSwitch)
public:
    // Has to run before LoadScene, which uses loader_ without a check.
    void Construct(BusinessLogic::Scene::BrevantSceneLoader& loader) { loader_ = &loader; }
    void LoadScene(const std::string& scene, const std::vector<std::string>& scenesToUnload) override {
        // The caller decides only which scene to load and which to unload; the other arguments are
        // the same for every call.
        loader_->LoadScene(scene, {}, scenesToUnload, "", 1);
    }

private:
    BusinessLogic::Scene::BrevantSceneLoader* loader_ = nullptr;
};

// Copies through this scene's container, so they are injected with its bindings.
void MakeThrough(Engine::SpawnPool* pool, Engine::Container& c) {
    // Lets the installer pass an empty Ref's null without testing it first.
    if (!pool) return;
    Engine::Container* container = &c;
    // Set on this pool alone, and the earlier hook is not kept, unlike with the process-wide ones.
    // The raw pointer means that the pool must make no copies once the container has ended.
    pool->SetMakeHook([container](const Engine::GameObject& prefab, Engine::Vector3 position, Engine::Quaternion rotation) {
        Engine::GameObject* copy = container->InstantiateTemplate(prefab);
        if (copy) {
            copy->GetTransform().SetPosition(position);
            copy->GetTransform().SetRotation(rotation);
        }
        return copy;
    });
    pool->SetDestroyHook([](Engine::GameObject& copy) { Engine::Destroy(copy); });
}
}  // namespace

void WAMGameSceneInstaller::InstallBindings() {
    Engine::Container& c = GetContainer();
    if (TK::GameBase::UiManager* manager = uiManager.Get()) {
        c.Bind<TK::GameBase::UiManager>().WithId("UiManagerDialogPopup").FromInstance(manager);
        c.Bind<TK::GameBase::UiManager>().FromInstance(manager);
    }
    c.Bind<TK::GameBase::UiManager::IUiDialogFactory>().To<TK::GameBase::UiDialog::Factory>().AsCached();
    c.BindInterfacesAndSelfTo<UI::DialogLauncher::UIDialogLaunchQueue>().AsSingle();
    c.Bind<UI::DialogLauncher::UIDialogLaunchSetting::Factory>().AsSingle();
    c.Bind<UI::DialogLauncher::UIMessageBoxLaunchSetting::Factory>().AsSingle();
    if (UI::DialogLauncher::UIDialogLauncher* launcher = dialogLauncher.Get()) {
        c.Bind<Defined::Interfaces::IUIDialogLauncher, UI::DialogLauncher::UIDialogLauncher>().FromInstance(launcher);
    }
    if (UI::MessageBox::TipUi::QueuedTipUi* tips = tipUi.Get()) c.Bind<UI::MessageBox::TipUi::ITipUi>().FromInstance(tips);
    if (UI::WhackAMole::WAMGameController* game = controller.Get()) {
        c.Bind<UI::WhackAMole::WAMGameController>().FromInstance(game);
    }
    // Two pools of one type are bound here, so each needs its id to be found.
    if (Engine::SpawnPool* pool = molePool.Get()) c.Bind<Engine::SpawnPool>().WithId("MoleSpawnPool").FromInstance(pool);
    if (Engine::SpawnPool* pool = effectPool.Get()) c.Bind<Engine::SpawnPool>().WithId("EffectSpawnPool").FromInstance(pool);
    // This only stores the hooks. The container is consulted when a copy is made, so the bindings
    // added further down count for the moles too.
    MakeThrough(molePool.Get(), c);
    MakeThrough(effectPool.Get(), c);
    if (UI::WhackAMole::WAMSpawnedMoles* live = spawnedMoles.Get()) {
        c.Bind<UI::WhackAMole::WAMSpawnedMoles>().WithId("SpawnedMoles").FromInstance(live);
    }
    // Users see the interface only; the class itself is local to this file.
    c.Bind<UI::WhackAMole::IWAMSceneSwitch>().To<WAMSceneSwitch>().AsSingle();
}

}  // namespace Brevant::Installers

ENGINE_REGISTER_TYPE(Brevant::Installers::WAMGameSceneInstaller);
// The class sits in an unnamed namespace, so its registration can only be written in this file.
ENGINE_REGISTER_TYPE(Brevant::Installers::WAMSceneSwitch);
