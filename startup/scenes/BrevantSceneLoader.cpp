/*
 * Switches scenes step by step: load an optional transition scene, unload the listed scenes, load
 * the destination, unload the transition scene, then make the destination active. LoadScene stores
 * the request in members and starts LoadSequence as a routine, which waits for each operation and
 * runs UnloadTransition as a second routine near the end. One switch runs at a time, guarded by
 * isLoading_; a failed step goes through Fail, a finished switch through Complete, and both
 * release the guard.
 */
#include "startup/scenes/BrevantSceneLoader.h"

#include <algorithm>
#include <any>

#include "framework/logging/TKLog.h"
#include "platform/content/SceneFileLoader.h"
#include "platform/content/SceneOperation.h"
#include "platform/core/Time.h"
#include "platform/di/ContainerContext.h"
#include "platform/routines/RoutineScheduler.h"
#include "platform/routines/Wait.h"
#include "platform/scene/SceneManager.h"
#include "startup/scenes/SceneExtension.h"

namespace Brevant::BusinessLogic::Scene {

using TK::TKLog;

// An assigned sceneLoader_ wins over the current loader; with neither the result is null, which
// LoadSequence turns into a failure.
Engine::SceneFileLoader* BrevantSceneLoader::Files() const {
    return sceneLoader_ ? sceneLoader_ : Engine::SceneFileLoader::TryCurrent();
}

void BrevantSceneLoader::LoadScene(const std::string& sceneToLoad, ExtraBindings extraBindingsLate,
                                   std::vector<std::string> scenesToUnload, const std::string& loadingSceneName,
                                   float progressBarSpeed) {
    if (isLoading_) {
        TKLog::LogWarning("[SceneLoader]当前正在加载场景，不可同时加载场景:" + sceneToLoad);
        return;
    }
    // Set before the routine starts, so a second LoadScene during the waits is refused and cannot
    // overwrite the members the sequence still reads.
    isLoading_ = true;
    sceneToLoad_ = sceneToLoad;
    scenesToUnload_ = std::move(scenesToUnload);
    sceneToTransition_ = loadingSceneName;
    progressBarSpeed_ = progressBarSpeed;
    Engine::RoutineScheduler::Current().Start(LoadSequence(this, std::move(extraBindingsLate)));
}

// Ends the switch without undoing it: scenes already loaded or unloaded stay so. The sequence must
// stop after this call, since LoadScene accepts a new request from here on.
void BrevantSceneLoader::Fail(const std::string& what, const std::string& scene, const std::string& reason) {
    TKLog::LogError("[SceneLoader]" + what + " " + scene + " failed: " + reason + "; the switch to " + sceneToLoad_ +
                    " ends here");
    isLoading_ = false;
}

void BrevantSceneLoader::Complete() {
    isLoading_ = false;
    // Without a scene manager, or when it does not find the destination, the active scene is left
    // as it was.
    if (Engine::SceneManager* scenes = Engine::SceneManager::TryCurrent()) {
        if (Engine::Scene* destination = scenes->FindScene(sceneToLoad_)) (void)scenes->SetActiveScene(*destination);
    }
}

Engine::Routine BrevantSceneLoader::LoadSequence(BrevantSceneLoader* self, ExtraBindings extra) {
    // Background loading has no priority to raise here: scene files load on the main thread.
    self->loadProgress_ = 0;
    self->interpolatedLoadProgress_ = 0;
    Engine::SceneFileLoader* files = self->Files();
    if (!files) {
        self->Fail("loading", self->sceneToLoad_, "no scene-file loader");
        co_return;
    }
    const std::string transition = self->sceneToTransition_;
    if (!transition.empty()) {
        Engine::SceneOperation op = files->LoadSceneAsync(
            transition, {.mode = Engine::LoadSceneMode::Additive, .context = std::any(Engine::ContainerContext::Bindings{})});
        auto done = [op] { return op.IsDone(); };
        co_await Engine::Wait::Until(done);
        if (op.Status() != Engine::LoadStatus::Succeeded) {
            self->Fail("loading the transition scene", transition, op.ErrorText());
            co_return;
        }
    }
    const std::vector<std::string> unload = self->scenesToUnload_;
    for (const std::string& name : unload) {
        Engine::SceneOperation op = files->UnloadSceneAsync(name);
        auto done = [op] { return op.IsDone(); };
        co_await Engine::Wait::Until(done);
        if (op.Status() != Engine::LoadStatus::Succeeded) {
            self->Fail("unloading", name, op.ErrorText());
            co_return;
        }
    }
    const std::string destination = self->sceneToLoad_;
    // Checked after the unloads, so it sees what they left. If the destination counts as loaded,
    // it is not loaded again and the extra bindings go unused.
    if (!SceneExtension::HasLoadScene(destination)) {
        Engine::SceneOperation op = files->LoadSceneAsync(
            destination, {.mode = Engine::LoadSceneMode::Additive,
                          .context = std::any(Engine::ContainerContext::Bindings(std::move(extra)))});
        // The interpolated progress climbs by at most one step per pass and is capped by the real
        // one: with a fixed delta of 0.02 and a speed of 1.5 the step is 0.03, so a jump to 0.5
        // shows as 0.03, 0.06 and so on.
        const float step = static_cast<float>(Engine::Time::Current().FixedDeltaTime()) * self->progressBarSpeed_;
        while (!op.IsDone()) {
            self->loadProgress_ = op.Progress();
            self->interpolatedLoadProgress_ =
                std::min(self->loadProgress_, self->interpolatedLoadProgress_ + step);
            co_await Engine::Wait::NextFrame();
        }
        if (op.Status() != Engine::LoadStatus::Succeeded) {
            self->Fail("loading", destination, op.ErrorText());
            co_return;
        }
    }
    if (!transition.empty()) {
        // On the real-time segment, so a time scale of 0 does not hold it up.
        bool ok = true;
        Engine::RoutineOptions realtime;
        realtime.segment = Engine::RoutineSegment::Realtime;
        // The flag lives in this routine's frame; the wait below keeps it valid until
        // UnloadTransition has ended.
        const Engine::RoutineHandle unloading =
            Engine::RoutineScheduler::Current().Start(UnloadTransition(self, &ok), realtime);
        auto running = [unloading] { return unloading.IsRunning(); };
        co_await Engine::Wait::While(running);
        // UnloadTransition has already called Fail, so only the return is left.
        if (!ok) co_return;
    }
    self->Complete();
}

Engine::Routine BrevantSceneLoader::UnloadTransition(BrevantSceneLoader* self, bool* ok) {
    co_await Engine::Wait::NextFrame();
    Engine::SceneFileLoader* files = self->Files();
    Engine::SceneOperation op = files->UnloadSceneAsync(self->sceneToTransition_);
    auto done = [op] { return op.IsDone(); };
    co_await Engine::Wait::Until(done);
    if (op.Status() != Engine::LoadStatus::Succeeded) {
        self->Fail("unloading the transition scene", self->sceneToTransition_, op.ErrorText());
        *ok = false;
    }
}

}  // namespace Brevant::BusinessLogic::Scene

ENGINE_REGISTER_TYPE(Brevant::BusinessLogic::Scene::BrevantSceneLoader);
