/*
 * Shows one timed round at a time: OnWillShow unpacks its argument into target_ and background_,
 * then RefreshUi reads those members to dress the dialog and start the clock. From there two paths
 * run side by side. The Countdown routine writes the timer and ends in Hide, while a button press
 * only starts the animation, whose events call back into OnSlap(int) and OnSlapEffect. handle_
 * ties showing and hiding together: StartTimer and OnWillHide both stop the routine it names, so
 * no old countdown runs into a new showing.
 */
#include "ui/slap/UISlapGame.h"

#include "definitions/configs/EventSettings.h"
#include "framework/logging/TKLog.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationEvents.h"
#include "platform/assets/SpriteAsset.h"
#include "platform/audio/AudioClip.h"
#include "platform/content/AuthoredProperty.h"
#include "platform/routines/Wait.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "ui/audio/AudioInterfaces.h"
#include "ui/widgets/TimeSpanFormatter.h"
#include "ui/widgets/WidgetSprites.h"

ENGINE_REGISTER_TYPE(Brevant::UI::Slap::UISlapGame);
ENGINE_INJECTABLE(Brevant::UI::Slap::UISlapGame);

namespace Brevant::UI::Slap {

namespace {
// The bool exists for its initialiser, which runs the registrations during static initialisation.
const bool kEvents = [] {
    // OnSlap is overloaded, so the cast picks the version that takes the event's frame number;
    // Awake picks the other one for the button.
    Engine::AnimationEvents::Register<UISlapGame>("OnSlap", static_cast<void (UISlapGame::*)(int)>(&UISlapGame::OnSlap));
    Engine::AnimationEvents::Register<UISlapGame>("OnSlapEffect", &UISlapGame::OnSlapEffect);
    return true;
}();

// "hands": a list of sprite keys, frame 0 first.
const bool kAuthored = Engine::RegisterAssetListProperty<UISlapGame, Engine::SpriteAsset>(
    "hands", [](UISlapGame& game, const std::vector<Engine::SpriteAsset*>& assets) {
        // Cleared first, so that applying the property again replaces the frames instead of
        // appending to them.
        game.hands.clear();
        for (Engine::SpriteAsset* asset : assets) game.hands.push_back(asset->GetSprite());
    });

void Show(Engine::Image* image, bool shown) {
    if (image) image->GetGameObject().SetActive(shown);
}
}  // namespace

void UISlapGame::DescribeType(Engine::TypeBuilder<UISlapGame>& t) {
    // A field left out here is not carried along by a copy and needs a line in OnAfterCopy, as
    // hands has.
    t.Field("imgBg", &UISlapGame::imgBg)
        .Field("imgTarget1", &UISlapGame::imgTarget1)
        .Field("imgTarget2", &UISlapGame::imgTarget2)
        .Field("btnSlap", &UISlapGame::btnSlap)
        .Field("imgHand", &UISlapGame::imgHand)
        .Field("txtTimer", &UISlapGame::txtTimer)
        .Field("clrTimerNormal", &UISlapGame::clrTimerNormal)
        .Field("clrTimerWarning", &UISlapGame::clrTimerWarning)
        .Field("anim", &UISlapGame::anim);
}

void UISlapGame::OnAfterCopy(const Engine::Component& source) {
    UiDialog::OnAfterCopy(source);
    // The hands are no described field: a copy takes them here.
    if (const auto* game = dynamic_cast<const UISlapGame*>(&source)) hands = game->hands;
}

void UISlapGame::Awake() {
    UiDialog::Awake();
    if (Engine::Button* b = btnSlap.Get()) b->onClick.AddListener(this, static_cast<void (UISlapGame::*)()>(&UISlapGame::OnSlap));
}

void UISlapGame::OnWillShow(const std::any& param) {
    UiDialog::OnWillShow(param);
    // Both are reset before the argument is read, so one of the wrong shape cannot leave the last
    // showing's contact or background in place.
    background_.reset();
    target_ = Defined::ContactId::Invalid;
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. The two
    // entries are tested separately, so a wrong id still lets the background through; a list of
    // one entry is ignored whole, and entries past the second are not read.
    if (const auto* list = std::any_cast<std::vector<std::any>>(&param); list && list->size() >= 2) {
        if (const auto* id = std::any_cast<Defined::ContactId>(&(*list)[0])) target_ = *id;
        if (const auto* sprite = std::any_cast<std::shared_ptr<Engine::Sprite>>(&(*list)[1])) background_ = *sprite;
    }
    RefreshUi();
}

void UISlapGame::RefreshUi() {
    // An earlier showing may have been hidden in mid-slap, so the hand goes back to frame 0.
    if (Engine::Image* hand = imgHand.Get(); hand && !hands.empty()) hand->SetSprite(hands.front());
    StartTimer();
    SetupTargetImages();
    if (Engine::Image* bg = imgBg.Get()) {
        // Without the scene's picture the dialog's own backdrop shows, not a white sheet.
        bg->SetSprite(background_);
        bg->GetGameObject().SetActive(background_ != nullptr);
    }
    // The first image carries the BeforeSlap face and the second the AfterSlap one; each refresh
    // starts from the face before the slap.
    Show(imgTarget1.Get(), true);
    Show(imgTarget2.Get(), false);
}

void UISlapGame::OnWillHide() {
    if (Engine::Animation* a = anim.Get()) a->Stop();
    // Hidden by someone else: the countdown must not close the dialog a second time.
    StopRoutine(handle_);
    handle_ = {};
    UiDialog::OnWillHide();
}

void UISlapGame::StartTimer() {
    // RefreshUi is public and may run again while the dialog is open. Two live countdowns would
    // both write the timer and both call Hide.
    StopRoutine(handle_);
    handle_ = StartRoutine(Countdown());
}

Engine::Routine UISlapGame::Countdown() {
    Engine::Text* timer = txtTimer.Get();
    if (timer) timer->SetColor(clrTimerNormal);
    // Without settings the count starts at 0. A Duration of 2 shows 2, 1 and 0 a second apart and
    // closes on the fourth pass, three seconds after the start; a negative one closes on the first
    // pass.
    int seconds = slapSettings_ ? slapSettings_->Duration : 0;
    while (true) {
        if (seconds < 0) {
            // Emptied before Hide, so that an OnWillHide reached from there finds no running
            // routine to stop: this coroutine would otherwise be asked to stop itself.
            handle_ = {};
            Hide();
            co_return;
        }
        // Fetched again on each pass, since the text object may have gone during the wait.
        if ((timer = txtTimer.Get())) {
            timer->SetText(FormatTime(seconds));
            if (seconds <= kWarningSeconds) timer->SetColor(clrTimerWarning);
        }
        --seconds;
        co_await Engine::Wait::Seconds(1);
    }
}

void UISlapGame::SetupTargetImages() {
    // No settings and no entry for the contact end the same way, in the error below.
    const Config::SlapSettings::SlapTarget* entry = slapSettings_ ? slapSettings_->FindSlapTarget(target_) : nullptr;
    if (!entry) {
        // The faces of the last showing stay.
        TK::TKLog::LogError("[UISlapGame]no slap pictures for contact {0}", static_cast<std::int32_t>(target_));
        return;
    }
    // A face that content lacks keeps the last one shown rather than a blank sheet.
    const auto place = [this](Engine::Image* image, const std::string& key, Engine::AssetHold& hold) {
        if (!image) return;
        // The load fills a local hold, moved into the member only on success. After a failure the
        // old picture therefore keeps the hold that belongs to it.
        Engine::AssetHold next;
        std::shared_ptr<Engine::Sprite> sprite = LoadRecordSprite(key, &next);
        if (!sprite) {
            TK::TKLog::LogError("[UISlapGame]contact {0}: no picture \"{1}\"", static_cast<std::int32_t>(target_), key);
            return;
        }
        hold = std::move(next);
        image->SetSprite(std::move(sprite));
        image->SetNativeSize();
    };
    place(imgTarget1.Get(), entry->BeforeSlap, before_);
    place(imgTarget2.Get(), entry->AfterSlap, after_);
}

void UISlapGame::OnSlap() {
    Engine::Animation* a = anim.Get();
    if (!a || a->IsPlaying()) return;
    a->Play();
}

void UISlapGame::OnSlap(int n) {
    Engine::Image* hand = imgHand.Get();
    if (!hand) return;
    // The number comes from the animation's event. With three frames 0 to 2 are accepted, while 3
    // logs a warning and leaves the current frame; with no frames every number is refused.
    if (n < 0 || static_cast<std::size_t>(n) >= hands.size()) {
        TK::TKLog::LogWarning("[UISlapGame]no hand frame {0} of {1}", n, hands.size());
        return;
    }
    hand->SetSprite(hands[static_cast<std::size_t>(n)]);
}

void UISlapGame::OnSlapEffect() {
    // Sound is optional: a missing player, missing settings, an empty key or a key without a clip
    // leaves the slap silent.
    if (!effects_ || !slapSettings_ || slapSettings_->Effect.empty()) return;
    if (Engine::AudioClipPtr clip = Engine::AudioClip::Resolve(slapSettings_->Effect)) effects_->Play(clip);
}

// Negative input is clamped to zero, though Countdown leaves its loop before it would pass any.
std::string UISlapGame::FormatTime(int seconds) {
    return TimeSpanFormatter().GetFormattedTimeHMSAutoOmitH(Engine::TimeSpan::FromSeconds(seconds < 0 ? 0.0 : seconds));
}

}  // namespace Brevant::UI::Slap
