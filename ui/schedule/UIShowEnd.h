#pragma once

// The reveal of a newly reached ending, in three parts:
// - Before: the frame animation plays backwards once; then the title fades in (2 s) and out
//   (1 s) after half a second, the tip names the ending, the name fades in while the lines under
//   it grow (2 s), and only then can the ending's scene be played;
// - TreePlaying: the ending's scene (UIEndSceneChat); watching it clears the ending's red dot;
// - After: once that scene closes, the frame animation plays forwards and the after part fades in.
// Continue closes the reveal at any time; Replay replays the schedule the ending belongs to.
// Every showing starts at Before. Shown without an owned ending, it closes at once.

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/dialogs/UiDialog.h"
#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"

namespace Engine {
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
}  // namespace Engine
namespace TK::GameBase {
class IItemGetter;
}
namespace Brevant::BusinessLogic::Ends {
class ItemEnd;
}
namespace Brevant::Defined::Interfaces {
class IUIDialogLauncher;
}
namespace Brevant::UI::MessageBox::TipUi {
class ITipUi;
}
namespace Brevant::UI::AudioManager {
class IEffectAudioPlayer;
}
namespace Brevant::UI {
class UIGifPlayerV2;
}

namespace Brevant::UI::Schedule {

class ScheduleReplayEndPlayer;

// "00": at least two digits.
std::string EndOrderText(std::int32_t order);

class UIShowEnd : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UIShowEnd, TK::GameBase::UiDialog)
public:
    enum class UIState { None = 0, Before = 1, TreePlaying = 2, After = 3 };

    static void DescribeType(Engine::TypeBuilder<UIShowEnd>& t);
    void Construct(Defined::Interfaces::IUIDialogLauncher& dialogLauncher, ScheduleReplayEndPlayer& replayPlayer,
                   MessageBox::TipUi::ITipUi& tipUi, TK::GameBase::IItemGetter& itemGetter,
                   AudioManager::IEffectAudioPlayer* effectPlayer);

    Engine::Ref<Engine::Button> btnPlayTree, btnContinue, btnReplay;
    Engine::Ref<Engine::GameObject> goBefore;
    Engine::Ref<Engine::CanvasGroup> cgBefore;
    Engine::Ref<Engine::GameObject> goAfter, goAfterBG;
    Engine::Ref<Engine::CanvasGroup> cgAfter;
    std::string effectBefore, effectAfter;  // clip keys, may be empty
    Engine::Ref<Engine::Text> txtTitle, txtEndName, txtIndex;
    std::vector<Engine::Ref<Engine::RectTransform>> lines;
    Engine::Ref<UIGifPlayerV2> gifPlayer;
    float afterFadeDt = 0.5f;

    void OnWillShow(const std::any& param) override;
    void OnPlayEndTree();
    void OnReplay();

    UIState State() const { return state; }
    // The shown ending, while it is owned.
    BusinessLogic::Ends::ItemEnd* ItemEnd() const;

protected:
    void Awake() override;
    void Update() override;

private:
    void Enter(UIState next);
    void PlayBeforeAnimation();
    void OnBeforeStart();
    void OnTreePlayingStart();
    void OnAfterStart();
    void OnPlayTitleEffect();
    void PlayEffect(const std::string& clip);

    Defined::Interfaces::IUIDialogLauncher* dialogLauncher = nullptr;
    ScheduleReplayEndPlayer* replayPlayer = nullptr;
    MessageBox::TipUi::ITipUi* tipUi = nullptr;
    TK::GameBase::IItemGetter* itemGetter = nullptr;
    AudioManager::IEffectAudioPlayer* effectPlayer = nullptr;
    std::int32_t endId = 0;
    UIState state = UIState::None;
    bool beforeAnimationPending = false;  // shown before its object was active: starts on the next frame
    Engine::SequenceHandle titleEffect;
    Engine::TweenHandle afterFade;
    Engine::SequenceHandle afterWait;
};

}  // namespace Brevant::UI::Schedule
