#pragma once

// The scene installers, on each scene's context object; everything a scene container does
// not bind is resolved from the project container.
//
// PreloadSceneInstaller (start scene), in order: the log line "Install PreloadScene
// bindings."; the dialog launcher as IUIDialogLauncher with the scene's launch queue and
// setting factories; with the project's online services, LoginProcessor; uiManager under
// "UiManagerDialogPopup" and as the plain UiManager; the dialog factory; the queued tip
// service as ITipUi (the start scene has no immediate one); NoticeCaller.
//
// GameSceneInstaller (game scene), in order: the app launcher as IAppLauncher, IUrlLauncher
// and IAppKiller; uiManager (the default dialog manager) and the scene-dialogue manager under
// "sceneChatUiManager"; the dialog factory; the dialog launcher as IUIDialogLauncher with the
// scene's launch queue and setting factories; the queued tip service as ITipUi and the
// immediate one under "tipUiImmediate"; the tip theme; the guides' highlight mask; "UIClueEnabler", a fresh key-value map
// per load, and beside it "UICamera", the camera the clue texts convert taps through (bound only
// when the scene names one: an overlay canvas converts without); the schedule switches with their
// stored flags; the schedule player and replay player; the schedule tip's cool-down and timer;
// the different-view switch; the notice caller; the spawn-pool
// hooks last.

#include "platform/core/Ref.h"
#include <functional>

#include "platform/core/Quaternion.h"
#include "platform/core/Math.h"
#include "platform/di/ComponentInstaller.h"
#include "platform/ui/Camera.h"
#include "platform/di/Disposable.h"
#include "platform/di/Initializable.h"
#include "framework/dialogs/UiManager.h"
#include "ui/guides/HighlightMask.h"
#include "ui/shell/TipUi.h"
#include "ui/shell/UIAppLauncher.h"
#include "ui/shell/UIDialogLauncher.h"
#include "ui/shop/UIInAppPurchase.h"
#include "ui/whackamole/WAMGame.h"
#include "platform/spawn/SpawnPool.h"


namespace Brevant::Installers {

class PreloadSceneInstaller : public Engine::ComponentInstaller {
    ENGINE_TYPE(PreloadSceneInstaller, Engine::ComponentInstaller)
public:
    Engine::Ref<TK::GameBase::UiManager> uiManager;
    Engine::Ref<UI::DialogLauncher::UIDialogLauncher> dialogLauncher;
    Engine::Ref<UI::MessageBox::TipUi::QueuedTipUi> tipUi;
    static void DescribeType(Engine::TypeBuilder<PreloadSceneInstaller>& t) {
        t.Field("uiManager", &PreloadSceneInstaller::uiManager)
            .Field("dialogLauncher", &PreloadSceneInstaller::dialogLauncher)
            .Field("tipUi", &PreloadSceneInstaller::tipUi);
    }
    void InstallBindings() override;
};

class GameSceneInstaller : public Engine::ComponentInstaller {
    ENGINE_TYPE(GameSceneInstaller, Engine::ComponentInstaller)
public:
    Engine::Ref<TK::GameBase::UiManager> uiManager;
    Engine::Ref<TK::GameBase::UiManager> sceneChatUiManager;
    Engine::Ref<UI::AppLauncher::UIAppLauncher> appLauncher;
    Engine::Ref<UI::DialogLauncher::UIDialogLauncher> dialogLauncher;
    Engine::Ref<UI::MessageBox::TipUi::QueuedTipUi> tipUi;
    Engine::Ref<UI::MessageBox::TipUi::TipUiImmediate> tipUiImmediate;
    Engine::Ref<UI::Shop::UIInAppPurchase> inAppPurchase;
    Engine::Ref<Engine::Camera> uiCamera;  // none for an overlay canvas
    Engine::Ref<UI::Guide::HighlightMask> highlightMask;  // the guides' one mask
    float scheduleTipCd = 30;
    static void DescribeType(Engine::TypeBuilder<GameSceneInstaller>& t) {
        t.Field("uiManager", &GameSceneInstaller::uiManager)
            .Field("sceneChatUiManager", &GameSceneInstaller::sceneChatUiManager)
            .Field("appLauncher", &GameSceneInstaller::appLauncher)
            .Field("dialogLauncher", &GameSceneInstaller::dialogLauncher)
            .Field("tipUi", &GameSceneInstaller::tipUi)
            .Field("tipUiImmediate", &GameSceneInstaller::tipUiImmediate)
            .Field("inAppPurchase", &GameSceneInstaller::inAppPurchase)
            .Field("uiCamera", &GameSceneInstaller::uiCamera)
            .Field("highlightMask", &GameSceneInstaller::highlightMask)
            .Field("scheduleTipCd", &GameSceneInstaller::scheduleTipCd);
    }
    void InstallBindings() override;
};

// The spawn-pool library's process-wide hooks while a game scene's container lives: copies
// are made through that container (so they are injected) and destroyed plainly. Set when the
// container starts, put back as they were when it ends, so a rebuilt game scene never leaves
// hooks into a container that is gone.
class SpawnPoolHooks final : public Engine::IInitializable, public Engine::IDisposable {
    ENGINE_TYPE(SpawnPoolHooks, Engine::IInitializable, Engine::IDisposable)
public:
    void Construct(Engine::Container& container) { container_ = &container; }
    void Initialize() override;
    void Dispose() override;
    ~SpawnPoolHooks() override { Dispose(); }

private:
    Engine::Container* container_ = nullptr;
    bool set_ = false;
    std::function<Engine::GameObject*(const Engine::GameObject&, Engine::Vector3, Engine::Quaternion)> previousMake_;
    std::function<void(Engine::GameObject&)> previousDestroy_;
};

}  // namespace Brevant::Installers


namespace Brevant::Installers {

// WAMGameSceneInstaller (whack-a-mole scene), in order: the scene's own dialog manager (also
// under "UiManagerDialogPopup") and dialog factory; its dialog launcher as IUIDialogLauncher
// with its launch queue and setting factories; its tips as ITipUi; the controller; the mole
// pool under "MoleSpawnPool" and the effect pool under "EffectSpawnPool", each making its
// copies through this container (a mole needs what only this scene binds); the live moles under
// "SpawnedMoles"; the way back over the game's scene loader.
class WAMGameSceneInstaller : public Engine::ComponentInstaller {
    ENGINE_TYPE(WAMGameSceneInstaller, Engine::ComponentInstaller)
public:
    Engine::Ref<TK::GameBase::UiManager> uiManager;
    Engine::Ref<UI::DialogLauncher::UIDialogLauncher> dialogLauncher;
    Engine::Ref<UI::MessageBox::TipUi::QueuedTipUi> tipUi;
    Engine::Ref<Brevant::UI::WhackAMole::WAMGameController> controller;
    Engine::Ref<Engine::SpawnPool> molePool;
    Engine::Ref<Engine::SpawnPool> effectPool;
    Engine::Ref<Brevant::UI::WhackAMole::WAMSpawnedMoles> spawnedMoles;
    static void DescribeType(Engine::TypeBuilder<WAMGameSceneInstaller>& t) {
        t.Field("uiManager", &WAMGameSceneInstaller::uiManager)
            .Field("dialogLauncher", &WAMGameSceneInstaller::dialogLauncher)
            .Field("tipUi", &WAMGameSceneInstaller::tipUi)
            .Field("controller", &WAMGameSceneInstaller::controller)
            .Field("molePool", &WAMGameSceneInstaller::molePool)
            .Field("effectPool", &WAMGameSceneInstaller::effectPool)
            .Field("spawnedMoles", &WAMGameSceneInstaller::spawnedMoles);
    }
    void InstallBindings() override;
};

}  // namespace Brevant::Installers
