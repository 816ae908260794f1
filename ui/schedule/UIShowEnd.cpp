/*
 * Runs the reveal dialog of one ending as a small state machine. OnWillShow keeps only the
 * ending's id, fills in the name and number, and enters Before; later steps look the ending up
 * again by that id. Tween sequences time the steps inside a state, while the play button starts
 * TreePlaying and the quit callback of the launched dialog starts After. Callbacks fetch the
 * dialog through a Ref, and those that move the reveal on also check the state, so one left over
 * from another phase does nothing. Construct has to supply the services before a showing, since
 * ItemEnd finds nothing without the item getter.
 */
#include "ui/schedule/UIShowEnd.h"

#include <algorithm>

#include "definitions/configs/ScheduleConfigs.h"
#include "definitions/dialogs/ITipUi.h"
#include "definitions/dialogs/IUIDialogLauncher.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/logging/TKLog.h"
#include "logic/ends/ItemEnd.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Format.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "ui/audio/AudioInterfaces.h"
#include "ui/effects/UIGifPlayerV2.h"
#include "ui/schedule/ScheduleReplayEndPlayer.h"

ENGINE_REGISTER_TYPE(Brevant::UI::Schedule::UIShowEnd);
ENGINE_INJECTABLE(Brevant::UI::Schedule::UIShowEnd);

namespace Brevant::UI::Schedule {

using BusinessLogic::Ends::ItemEnd;

// 7 gives "07", 12 gives "12" and 123 stays "123".
std::string EndOrderText(std::int32_t order) { return Engine::Format("{0:D2}", order); }

namespace {
// An unset reference is skipped, so a layout may leave out parts without each caller having to
// check.
void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(active);
}
void SetInteractable(const Engine::Ref<Engine::Button>& button, bool value) {
    if (Engine::Button* b = button.Get()) b->SetInteractable(value);
}
}  // namespace

void UIShowEnd::DescribeType(Engine::TypeBuilder<UIShowEnd>& t) {
    t.Field("btnPlayTree", &UIShowEnd::btnPlayTree)
        .Field("btnContinue", &UIShowEnd::btnContinue)
        .Field("btnReplay", &UIShowEnd::btnReplay)
        .Field("goBefore", &UIShowEnd::goBefore)
        .Field("cgBefore", &UIShowEnd::cgBefore)
        .Field("goAfter", &UIShowEnd::goAfter)
        .Field("goAfterBG", &UIShowEnd::goAfterBG)
        .Field("cgAfter", &UIShowEnd::cgAfter)
        .Field("effectBefore", &UIShowEnd::effectBefore)
        .Field("effectAfter", &UIShowEnd::effectAfter)
        .Field("txtTitle", &UIShowEnd::txtTitle)
        .Field("txtEndName", &UIShowEnd::txtEndName)
        .Field("txtIndex", &UIShowEnd::txtIndex)
        .Field("lines", &UIShowEnd::lines)
        .Field("gifPlayer", &UIShowEnd::gifPlayer)
        .Field("afterFadeDt", &UIShowEnd::afterFadeDt);
}

// The services are borrowed, not owned. Only the effect player may be null, and the reveal then
// runs without sound.
void UIShowEnd::Construct(Defined::Interfaces::IUIDialogLauncher& launcher, ScheduleReplayEndPlayer& replay,
                          MessageBox::TipUi::ITipUi& tips, TK::GameBase::IItemGetter& items,
                          AudioManager::IEffectAudioPlayer* effects) {
    dialogLauncher = &launcher;
    replayPlayer = &replay;
    tipUi = &tips;
    itemGetter = &items;
    effectPlayer = effects;
}

void UIShowEnd::Awake() {
    UiDialog::Awake();
    if (Engine::Button* b = btnPlayTree.Get()) b->onClick.AddListener(this, &UIShowEnd::OnPlayEndTree);
    if (Engine::Button* b = btnContinue.Get()) {
        const Engine::Ref<UIShowEnd> self(this);
        b->onClick.AddListener([self] {
            if (UIShowEnd* dialog = self.Get()) dialog->Hide();
        });
    }
    if (Engine::Button* b = btnReplay.Get()) b->onClick.AddListener(this, &UIShowEnd::OnReplay);
}

// Looked up on each call instead of keeping the pointer from OnWillShow. The result can be null at
// any time, so callers check it; id 0 means that no ending is shown.
ItemEnd* UIShowEnd::ItemEnd() const {
    return itemGetter && endId ? itemGetter->GetItem<BusinessLogic::Ends::ItemEnd>(endId) : nullptr;
}

void UIShowEnd::OnWillShow(const std::any& param) {
    UiDialog::OnWillShow(param);
    // The pointer form of any_cast gives null instead of throwing when the parameter is empty or
    // of another type. The match is exact: a const ItemEnd* would also count as no ending.
    BusinessLogic::Ends::ItemEnd* const* end = std::any_cast<BusinessLogic::Ends::ItemEnd*>(&param);
    const Config::EndConfig* config = end && *end ? (*end)->Config() : nullptr;
    if (!config) {
        TK::TKLog::LogError("[UIShowEnd]没有要展示的结局");
        // Drops the id of an earlier showing, so that the play and replay buttons cannot act on
        // that ending.
        endId = 0;
        HideDirectly();
        return;
    }
    endId = config->Id;
    if (Engine::Text* name = txtEndName.Get()) name->SetText(config->Name);
    if (Engine::Text* index = txtIndex.Get()) index->SetText(EndOrderText(config->Order));
    state = UIState::None;
    Enter(UIState::Before);
}

void UIShowEnd::Enter(UIState next) {
    // Set before the start handler runs, so that anything the handler triggers already sees the
    // new state.
    state = next;
    switch (next) {
        case UIState::Before: OnBeforeStart(); break;
        case UIState::TreePlaying: OnTreePlayingStart(); break;
        case UIState::After: OnAfterStart(); break;
        case UIState::None: break;
    }
}

void UIShowEnd::PlayEffect(const std::string& clip) {
    if (effectPlayer && !clip.empty()) effectPlayer->Play(Engine::AudioClip::Resolve(clip));
}

void UIShowEnd::OnBeforeStart() {
    // The dialog can be shown again while tweens of the last showing still run. The fade is killed
    // apart from the wait because the wait's callback creates it as a tween of its own.
    titleEffect.Kill();
    afterWait.Kill();
    afterFade.Kill();
    SetActive(goAfter, false);
    SetActive(goBefore, false);
    if (Engine::CanvasGroup* group = cgBefore.Get()) group->SetAlpha(0);
    SetInteractable(btnPlayTree, false);
    PlayEffect(effectBefore);
    // On the next frame: the showing may still move the dialog, which would stop a play begun now.
    beforeAnimationPending = true;
}

void UIShowEnd::Update() {
    if (beforeAnimationPending && state == UIState::Before) PlayBeforeAnimation();
}

namespace {
// How long one pass of the frame animation lasts (its fade-in and its frames).
float PassSeconds(const UIGifPlayerV2* gif) {
    // With no player or no frames the pass takes 0 seconds and the next step follows without a
    // wait. Otherwise 48 frames at 24 per second with a 0.5 s fade take 0.5 + 48 / 24 = 2.5 s; a
    // frame rate of 0 or less counts as 24.
    if (!gif || gif->sprites.empty()) return 0;
    return gif->dtFade + static_cast<float>(gif->sprites.size()) / static_cast<float>(gif->frameRate > 0 ? gif->frameRate : 24);
}
}  // namespace

void UIShowEnd::PlayBeforeAnimation() {
    beforeAnimationPending = false;
    UIGifPlayerV2* gif = gifPlayer.Get();
    if (gif && !gif->sprites.empty() && gif->GetGameObject().ActiveInHierarchy()) gif->PlayReverse(nullptr, 1);
    // Timed here rather than by the play's promise, which stays pending when the play is cut.
    const Engine::Ref<UIShowEnd> self(this);
    // titleEffect holds this wait first and the title sequence after it, so the one Kill in
    // OnBeforeStart stops whichever is running.
    titleEffect = Engine::TweenManager::Default().Sequence();
    titleEffect.AppendInterval(PassSeconds(gif)).AppendCallback([self] {
        UIShowEnd* dialog = self.Get();
        if (dialog && dialog->state == UIState::Before) dialog->OnPlayTitleEffect();
    });
    titleEffect.SetLink(*this);
}

void UIShowEnd::OnPlayTitleEffect() {
    SetActive(goBefore, true);
    if (Engine::CanvasGroup* group = cgBefore.Get()) group->SetAlpha(1);
    Engine::Text* title = txtTitle.Get();
    if (title) title->SetAlpha(0);
    Engine::CanvasGroup* nameGroup = nullptr;
    if (Engine::Text* name = txtEndName.Get()) {
        Engine::GameObject& object = name->GetGameObject();
        nameGroup = object.GetComponent<Engine::CanvasGroup>();
        // Added on the first showing only; later showings find the same group again.
        if (!nameGroup) nameGroup = &object.AddComponent<Engine::CanvasGroup>();
        nameGroup->SetAlpha(0);
    }
    for (const auto& line : lines) {
        if (Engine::RectTransform* rect = line.Get()) {
            const Engine::Vector3 scale = rect->LocalScale();
            // Only the width collapses. Height and depth keep their authored scale, here and in
            // the growth back to a width of 1.
            rect->SetLocalScale({0, scale.y, scale.z});
        }
    }
    const Engine::Ref<UIShowEnd> self(this);
    titleEffect = Engine::TweenManager::Default().Sequence();
    titleEffect.AppendInterval(0.5f);
    if (title) {
        titleEffect.Append(Engine::UiTween::Fade(*title, 1, 2)).Append(Engine::UiTween::Fade(*title, 0, 1));
    } else {
        // Stands in for the 2 s and 1 s fades, so that the later steps keep their times without a
        // title.
        titleEffect.AppendInterval(3);
    }
    titleEffect.AppendCallback([self] {
        UIShowEnd* dialog = self.Get();
        BusinessLogic::Ends::ItemEnd* end = dialog ? dialog->ItemEnd() : nullptr;
        if (end && end->Config() && dialog->tipUi)
            dialog->tipUi->Show("结局<color=#6df0ff>" + end->Config()->Name + "</color>", Defined::TipUiType::EndUnlocked);
    });
    // The end of the title part: 0.5 + 2 + 1 = 3.5 s. It must change together with those
    // durations, or the name and lines no longer start as the title has gone.
    const float joinedAt = 3.5f;
    if (nameGroup) titleEffect.Insert(joinedAt, Engine::UiTween::Fade(*nameGroup, 1, 2));
    for (const auto& line : lines) {
        if (Engine::RectTransform* rect = line.Get()) {
            const Engine::Vector3 scale = rect->LocalScale();
            titleEffect.Insert(joinedAt, Engine::UiTween::ScaleTo(*rect, Engine::Vector3{1, scale.y, scale.z}, 2));
        }
    }
    // At 3.5 + 2 = 5.5 s, when the name and lines are complete. OnBeforeStart disabled the button,
    // and nothing else enables it.
    titleEffect.InsertCallback(joinedAt + 2, [self] {
        if (UIShowEnd* dialog = self.Get()) SetInteractable(dialog->btnPlayTree, true);
    });
    titleEffect.SetLink(*this);
}

void UIShowEnd::OnPlayEndTree() {
    BusinessLogic::Ends::ItemEnd* end = ItemEnd();
    if (!end || !end->Config() || !dialogLauncher) return;
    // Comes before the launch, because the quit callback goes on to After only if it finds
    // TreePlaying. A showing that has restarted at Before ignores a late quit.
    Enter(UIState::TreePlaying);
    end->SetIsDirty(false);
    std::vector<std::any> arguments;
    arguments.emplace_back(end->Config()->Tree);
    const Engine::Ref<UIShowEnd> self(this);
    dialogLauncher->Prepare(Defined::UiDialogType("UIEndSceneChat"))
        .SetArguments(std::move(arguments))
        .AddQuitCallback([self] {
            UIShowEnd* dialog = self.Get();
            if (dialog && dialog->state == UIState::TreePlaying) dialog->Enter(UIState::After);
        })
        .Launch();
}

void UIShowEnd::OnTreePlayingStart() { SetInteractable(btnPlayTree, false); }

void UIShowEnd::OnAfterStart() {
    SetActive(goBefore, false);
    SetActive(goAfter, true);
    // Kept hidden until fadeIn runs, so the background does not cover the forward pass of the
    // animation.
    SetActive(goAfterBG, false);
    if (Engine::CanvasGroup* group = cgAfter.Get()) group->SetAlpha(0);
    PlayEffect(effectAfter);
    const Engine::Ref<UIShowEnd> self(this);
    auto fadeIn = [self] {
        UIShowEnd* dialog = self.Get();
        if (!dialog || dialog->state != UIState::After) return;
        SetActive(dialog->goAfterBG, true);
        if (Engine::CanvasGroup* group = dialog->cgAfter.Get())
            dialog->afterFade = Engine::UiTween::Fade(*group, 1, dialog->afterFadeDt).SetLink(*dialog);
    };
    UIGifPlayerV2* gif = gifPlayer.Get();
    if (gif && !gif->sprites.empty() && gif->GetGameObject().ActiveInHierarchy()) gif->Play(nullptr, 1);
    afterWait = Engine::TweenManager::Default().Sequence();
    // The same timing as in Before: the wait covers one pass, then fadeIn checks the state again
    // before it shows anything.
    afterWait.AppendInterval(PassSeconds(gif)).AppendCallback(fadeIn).SetLink(*this);
}

void UIShowEnd::OnReplay() {
    BusinessLogic::Ends::ItemEnd* end = ItemEnd();
    const Config::EndConfig* config = end ? end->Config() : nullptr;
    if (config && replayPlayer) replayPlayer->Replay(config->MasterSchedule.Get<Config::ScheduleConfig>());
    // Hides even when the ending is no longer found, so the button closes the dialog in either
    // case.
    Hide();
}

}  // namespace Brevant::UI::Schedule
