/*
 * Drives the loading percentage from a routine that advances frame by frame, and fills the menu's
 * labels. LoadScene starts the routine, which raises OnProgressChanged through
 * UpdateLoadingProgress; a label's SetValue can be attached to that event by name. The new scene
 * is held back until the count has reached 100. The version label is written once, in Start, from
 * what Construct stored.
 */
#include "startup/begingame/StartMenu.h"

#include <cmath>

#include "definitions/channel/ChannelSettings.h"
#include "definitions/configs/SettingsAssets.h"
#include "platform/di/Container.h"
#include "platform/content/SceneFileLoader.h"
#include "platform/content/SceneOperation.h"
#include "platform/core/Format.h"
#include "platform/core/Random.h"
#include "platform/routines/Wait.h"
#include "platform/ui/text/Text.h"

namespace Brevant::UI::StartMenu {

void SceneLoader::LoadScene(std::string sceneName) { StartRoutine(Loading(Engine::Ref<SceneLoader>(this), std::move(sceneName))); }

void SceneLoader::UpdateLoadingProgress(int value) {
    Engine::InvokeAuthoredEvent(OnProgressChanged, static_cast<float>(value));
}

// Static and given a Ref, because the loader may be destroyed between two frames; each report
// looks it up again and is skipped when it is gone.
Engine::Routine SceneLoader::Loading(Engine::Ref<SceneLoader> self, std::string sceneName) {
    int displayed = 0;
    if (auto* s = self.Get()) s->UpdateLoadingProgress(displayed);
    co_await Engine::Wait::NextFrame();
    Engine::SceneOperation op = Engine::SceneFileLoader::Current().LoadSceneAsync(
        sceneName, {.mode = Engine::LoadSceneMode::Single, .allowSceneActivation = false});
    while (op.Progress() < 0.9f && !op.IsDone()) {
        // A progress of 0.45 gives a target of 45. The inner loop walks up to it before the
        // progress is read again, so the count may lag behind the load.
        const int target = static_cast<int>(op.Progress() * 100);
        while (displayed < target) {
            ++displayed;
            if (auto* s = self.Get()) s->UpdateLoadingProgress(displayed);
            co_await Engine::Wait::NextFrame();
        }
        co_await Engine::Wait::NextFrame();
    }
    while (displayed < 100) {
        // Below 90 the largest step is 3, so 89 leads to 92 at most, and single steps then meet
        // 100 exactly. The clamp keeps that end value even if the steps are made larger.
        displayed += displayed >= 90 ? 1 : Engine::Random::Global().Range(1, 4);
        if (displayed > 100) displayed = 100;
        if (auto* s = self.Get()) s->UpdateLoadingProgress(displayed);
        co_await Engine::Wait::NextFrame();
    }
    // Comes after the wait that follows the last report, so 100 stays up for a frame before the
    // scene changes.
    op.SetAllowSceneActivation(true);
}

void UIIntProgressText::SetValue(float value) {
    if (Engine::Text* text = txtProgress.Get()) {
        text->SetText(Engine::Format(format, static_cast<long long>(std::trunc(value))));
    }
}

}  // namespace Brevant::UI::StartMenu

namespace Brevant::UI::Version {

void UIVersionInfo::Start() {
    if (Engine::Text* t = txtBuildVersion.Get()) t->SetText(buildInfo_ ? buildInfo_->BundleVersion : std::string());
    if (Engine::Text* t = txtBuildTime.Get()) t->SetText(buildInfo_ ? buildInfo_->LastBuildTime : std::string());
    if (Engine::Text* t = txtChannelInfo.Get()) {
        // Without channel settings only the suffix is shown.
        t->SetText((channelSettings_ ? channelSettings_->GetChannelName() : std::string()) + "(正式包)");
    }
}

}  // namespace Brevant::UI::Version

ENGINE_REGISTER_TYPE(Brevant::UI::StartMenu::SceneLoader);
ENGINE_REGISTER_TYPE(Brevant::UI::StartMenu::UIIntProgressText);
ENGINE_REGISTER_TYPE(Brevant::UI::Version::UIVersionInfo);
ENGINE_INJECTABLE(Brevant::UI::Version::UIVersionInfo);

namespace {
const bool kInvokables = [] {
    using namespace Brevant::UI::StartMenu;
    // Authored events look these methods up by name, so the strings must match the scene data.
    Engine::RegisterInvokable<SceneLoader>("LoadScene", &SceneLoader::LoadScene);
    Engine::RegisterInvokable<UIIntProgressText>("SetValue", &UIIntProgressText::SetValue);
    return true;
}();
}  // namespace
