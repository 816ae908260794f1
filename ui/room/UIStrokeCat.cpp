/*
 * Turns a tap on the cat into a purr, a spoken line and, when the sign-in is accepted, coins.
 * UIStrokeCat gets its services by injection and hooks its button in Awake, where it also hands
 * the configured default line to UICatLine for that component's Start to write. From then on the
 * line manages its own visibility through a CanvasGroup's alpha and one routine handle.
 */
#include "ui/room/UIStrokeCat.h"

#include "framework/logging/TKLog.h"
#include "logic/currency/ICurrency.h"
#include "logic/room/SignInDesk.h"
#include "logic/room/StrokeCat.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Random.h"
#include "platform/di/Container.h"
#include "platform/routines/Routine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "ui/audio/AudioInterfaces.h"

namespace Brevant::UI::Room {

namespace {

// Takes a Ref because the line may be destroyed during the wait; Get then gives null and nothing
// is touched.
Engine::Routine HideAfter(Engine::Ref<UICatLine> line, float seconds) {
    co_await Engine::Wait::Seconds(seconds);
    if (UICatLine* shown = line.Get()) {
        if (auto* group = shown->GetComponent<Engine::CanvasGroup>()) group->SetAlpha(0);
    }
}

}  // namespace

void UICatLine::Start() {
    if (Engine::Text* text = txtLine.Get()) text->SetText(strDefaultLine);
}

void UICatLine::SetAlpha(float alpha) {
    auto* group = GetComponent<Engine::CanvasGroup>();
    if (!group) group = &GetGameObject().AddComponent<Engine::CanvasGroup>();
    group->SetAlpha(alpha);
}

void UICatLine::Show(const std::string& line) {
    if (Engine::Text* text = txtLine.Get()) text->SetText(line);
    SetAlpha(1);
    handle_.Stop();  // a touch in a row starts the wait again
    handle_ = StartRoutine(HideAfter(Engine::Ref<UICatLine>(this), duration));
}

// The group is added by the first SetAlpha at the latest, so a line without one has not been
// dimmed yet and counts as shown.
bool UICatLine::IsShown() const {
    const auto* group = GetComponent<Engine::CanvasGroup>();
    return !group || group->Alpha() > 0;
}

void UIStrokeCat::Awake() {
    if (UICatLine* line = uiCatLine.Get(); line && config_) line->Setup(config_->StrDefaultLine);
    if (Engine::Button* button = btnClick.Get()) button->onClick.AddListener(this, &UIStrokeCat::OnClick);
}

// Playing effects stop first, so quick taps restart the sound instead of layering it. This happens
// even when no sound is configured.
void UIStrokeCat::Purr() {
    if (!effects_ || !config_) return;
    effects_->StopAll();
    if (config_->SFX.empty()) return;
    if (Engine::AudioClipPtr clip = Engine::AudioClip::Resolve(config_->SFX)) effects_->Play(clip);
    else TK::TKLog::LogError("[UIStrokeCat]没有找到音频{0}", config_->SFX);
}

void UIStrokeCat::OnClick() {
    if (!config_ || !desk_ || !state_) return;
    Engine::Random& random = Engine::Random::Global();
    UICatLine* line = uiCatLine.Get();
    // The season first: outside it no day is recorded.
    if (state_->CanStrokeCat() && desk_->TryToSignIn()) {
        Purr();
        if (acquirer_) acquirer_->Acquire(config_->currencyConfig.Get(), config_->DrawCoins(random));
        // If no line can be drawn, Show still runs with an empty text.
        if (line) line->Show(config_->GetRandomFirstStrokeLine(random).value_or(std::string()));
        return;
    }
    Purr();
    if (line) line->Show(config_->GetRandomNotFirstStrokeLine(random).value_or(std::string()));
}

}  // namespace Brevant::UI::Room

ENGINE_REGISTER_TYPE(Brevant::UI::Room::UICatLine);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIStrokeCat);
ENGINE_INJECTABLE(Brevant::UI::Room::UIStrokeCat);
