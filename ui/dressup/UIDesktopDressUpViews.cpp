/*
 * Keeps four desktop views showing the saved dress-up record of their kind, and makes a cat jump
 * when it is tapped. Start in the shared template loads the saved record first, then connects two
 * signals: the kind's preview, which passes its record to Load, and the closing of the edit
 * screen, which loads the saved record again. Each view supplies only Load, Saved and
 * FollowPreview. The jump runs from OnClickCat, which switches the button off and pauses the
 * moving images, to OnSequenceComplete, which undoes both; the sequence handle is shared between
 * taps.
 */
#include "ui/dressup/UIDesktopDressUpViews.h"

#include "logic/desktopdressup/DesktopDressUp.h"
#include "logic/signals/DesktopDressUpSignals.h"
#include "logic/signals/RoomSignals.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/scene/AuthoredEvent.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "ui/animation/UIAnimationMoveAndFadeImages.h"
#include "ui/dressup/DressUpViews.h"

namespace Brevant::UI::DressUp {

namespace S = BusinessLogic::Signals;

template <class TConfig>
void UIDesktopDressUpView<TConfig>::Start() {
    // Loaded before the bus is checked, so a view without a bus still shows its saved record and
    // only misses the later updates.
    LoadCurrent();
    if (!bus_) return;
    // FollowPreview dereferences the bus without a check of its own, so it must stay below the
    // return above.
    preview_ = FollowPreview();
    const Engine::Ref<UIDesktopDressUpView> self(this);
    // The callback holds a Ref and looks the view up on each signal, so a signal that arrives
    // after the view is gone does nothing.
    hidden_ = bus_->Connect<S::OnHideEditDesktopDressUpSignal>([self](const S::OnHideEditDesktopDressUpSignal&) {
        if (UIDesktopDressUpView* view = self.Get()) view->LoadCurrent();
    });
}

template <class TConfig>
void UIDesktopDressUpView<TConfig>::LoadCurrent() {
    // The Saved overrides dereference desktop_ directly; this check is what keeps a view that was
    // never constructed with a desktop from reaching them.
    if (desktop_) Load(Saved());
}

// The template's members are defined in this source file, so other files can link only against the
// kinds instantiated here. A view for a further record type needs its own line.
template class UIDesktopDressUpView<Config::DesktopLineConfig>;
template class UIDesktopDressUpView<Config::PortraitConfig>;
template class UIDesktopDressUpView<Config::PortraitBoxConfig>;
template class UIDesktopDressUpView<Config::DesktopBackgroundConfig>;

namespace {

// Load on the view's signal, for as long as the view lives.
template <class Signal, class View, class Get>
Engine::SignalConnection Follow(Engine::SignalBus& bus, View* view, Get get) {
    // The getter picks the record out of the signal, which lets one helper serve signals whose
    // record fields have different names. A null record is passed on as it is; each Load decides
    // what to do with it.
    const Engine::Ref<View> self(view);
    return bus.Connect<Signal>([self, get](const Signal& s) {
        if (View* v = self.Get()) v->Load(get(s));
    });
}

}  // namespace

// ---- line ----

void UIDesktopLine::Load(const Config::DesktopLineConfig* record) {
    // Set before the null check, so after Load(nullptr) Shown() returns null while the text on
    // screen stays as it was. The other views' Load methods follow the same rule.
    shown_ = record;
    if (record) SetText(txtLine, record->Line);
}
const Config::DesktopLineConfig* UIDesktopLine::Saved() const { return desktop_->LoadLine(); }
Engine::SignalConnection UIDesktopLine::FollowPreview() {
    return Follow<S::OnPreviewDesktopLineSignal>(*bus_, this,
                                                  [](const S::OnPreviewDesktopLineSignal& s) { return s.DesktopLineConfig; });
}

// ---- portrait ----

void UIDesktopPortrait::Load(const Config::PortraitConfig* record) {
    shown_ = record;
    if (record) ShowPicture(imgPortrait, record->Portrait, true);
}
const Config::PortraitConfig* UIDesktopPortrait::Saved() const { return desktop_->LoadPortrait(); }
Engine::SignalConnection UIDesktopPortrait::FollowPreview() {
    return Follow<S::OnPreviewDesktopPortraitSignal>(*bus_, this,
                                                      [](const S::OnPreviewDesktopPortraitSignal& s) { return s.PortraitConfig; });
}

// ---- frame ----

void UIDesktopPortraitBox::Load(const Config::PortraitBoxConfig* record) {
    shown_ = record;
    if (record) ShowPicture(imgPortraitBox, record->PortraitBox, true);
}
const Config::PortraitBoxConfig* UIDesktopPortraitBox::Saved() const { return desktop_->LoadPortraitBox(); }
Engine::SignalConnection UIDesktopPortraitBox::FollowPreview() {
    return Follow<S::OnPreviewDesktopPortraitBoxSignal>(
        *bus_, this, [](const S::OnPreviewDesktopPortraitBoxSignal& s) { return s.PortraitBoxConfig; });
}

// ---- cats ----

void UIDesktopCats::Load(const Config::DesktopBackgroundConfig* record) {
    shown_ = record;
    if (!record) return;
    // Each list can hold several images that all get the same picture; an empty list is simply
    // skipped.
    for (const auto& image : imgCat1s) ShowPicture(image, record->Cat1, true);
    for (const auto& image : imgCat2s) ShowPicture(image, record->Cat2, true);
    for (const auto& image : imgCat3s) ShowPicture(image, record->Cat3, true);
}
const Config::DesktopBackgroundConfig* UIDesktopCats::Saved() const { return desktop_->LoadBg(); }
Engine::SignalConnection UIDesktopCats::FollowPreview() {
    return Follow<S::OnPreviewDesktopBackgroundSignal>(
        *bus_, this, [](const S::OnPreviewDesktopBackgroundSignal& s) { return s.DesktopBackgroundConfig; });
}

// ---- the cat's jump ----

void UICatJumpController::DescribeType(Engine::TypeBuilder<UICatJumpController>& t) {
    // The field names are plain strings, separate from the C++ members: renaming a member does not
    // rename its field here.
    t.Field("jumpHeight", &UICatJumpController::jumpHeight)
        .Field("ScaleX", &UICatJumpController::ScaleX)
        .Field("ScaleY", &UICatJumpController::ScaleY)
        .Field("initialXScale", &UICatJumpController::initialXScale)
        .Field("initialYScale", &UICatJumpController::initialYScale)
        .Field("btnCat", &UICatJumpController::btnCat)
        .Field("aniMoveQueue", &UICatJumpController::aniMoveQueue);
}

void UICatJumpController::Start() { recCat_ = Engine::Ref<Engine::RectTransform>(GetGameObject().GetRectTransform()); }

void UICatJumpController::OnClickCat() {
    Engine::RectTransform* cat = recCat_.Get();
    // recCat_ is filled in Start, so a tap handled before that falls back to the object's own
    // transform.
    if (!cat) cat = GetGameObject().GetRectTransform();
    if (!cat) return;
    // With the button off, further taps cannot restart the jump halfway; OnSequenceComplete is the
    // only place here that turns it on again, so the sequence has to reach its end.
    if (Engine::Button* b = btnCat.Get()) b->SetInteractable(false);
    if (auto* queue = aniMoveQueue.Get()) queue->Pause();
    Engine::TweenManager& tweens = Engine::TweenManager::Default();
    const Engine::Ref<Engine::RectTransform> target(cat);
    // Getter and setter both resolve the Ref on every call. Once the transform is gone the getter
    // returns a placeholder value and the setter writes nothing.
    auto position = tweens.Punch([target] { return target.Get() ? target.Get()->LocalPosition() : Engine::Vector3{}; },
                                 [target](Engine::Vector3 v) {
                                     if (Engine::RectTransform* t = target.Get()) t->SetLocalPosition(v);
                                 },
                                 Engine::Vector3{0, jumpHeight, 0}, kJumpSeconds, 1, 0.5f);
    // The punch is an offset from the current scale. With the defaults of -0.1 and 0.15 and a
    // scale of 1, it pulls towards 0.9 wide and 1.15 tall, so the cat stretches as it rises.
    auto squash = tweens.Punch([target] { return target.Get() ? target.Get()->LocalScale() : Engine::Vector3{1, 1, 1}; },
                               [target](Engine::Vector3 v) {
                                   if (Engine::RectTransform* t = target.Get()) t->SetLocalScale(v);
                               },
                               Engine::Vector3{ScaleX, ScaleY, 0}, kJumpSeconds, 1, 0.5f);
    const Engine::Ref<UICatJumpController> self(this);
    // Ends whatever sequence the handle still holds before it is overwritten, so two jumps never
    // drive the same transform through this controller.
    seqJump_.Kill();
    seqJump_ = tweens.Sequence();
    // Join runs the squash alongside the position punch, so the jump lasts 0.3 s and not 0.6 s.
    // Append has to come first to give Join something to run beside.
    seqJump_.Append(position).Join(squash).SetLink(*this).OnComplete([self] {
        if (UICatJumpController* c = self.Get()) c->OnSequenceComplete();
    });
    // Sent as the jump starts, not when it ends, so listeners react to the tap itself.
    if (bus_) bus_->Fire(S::OnClickDesktopCatSignal());
}

void UICatJumpController::OnSequenceComplete() {
    if (auto* queue = aniMoveQueue.Get()) queue->Continue();
    if (Engine::RectTransform* cat = recCat_.Get() ? recCat_.Get() : GetGameObject().GetRectTransform()) {
        const Engine::Vector3 scale = cat->LocalScale();
        // The x and y scale come from the two fields, not from a value read before the jump, so
        // they must match the cat's resting scale or it will snap to another size. The z scale is
        // kept.
        cat->SetLocalScale({initialXScale, initialYScale, scale.z});
    }
    if (Engine::Button* b = btnCat.Get()) b->SetInteractable(true);
}

}  // namespace Brevant::UI::DressUp

namespace {
// The initialiser runs during static initialisation, before any tap, and registers the handler
// under a text name. Whatever looks it up by that name depends on the exact string.
const bool kInvokables = [] {
    using Brevant::UI::DressUp::UICatJumpController;
    Engine::RegisterInvokable<UICatJumpController>("OnClickCat", &UICatJumpController::OnClickCat);
    return true;
}();
}  // namespace

// These lines stand outside the namespaces, so the types are written with their full names. Each
// component has both a type and an injection line.
ENGINE_REGISTER_TYPE(Brevant::UI::DressUp::UIDesktopLine);
ENGINE_INJECTABLE(Brevant::UI::DressUp::UIDesktopLine);
ENGINE_REGISTER_TYPE(Brevant::UI::DressUp::UIDesktopPortrait);
ENGINE_INJECTABLE(Brevant::UI::DressUp::UIDesktopPortrait);
ENGINE_REGISTER_TYPE(Brevant::UI::DressUp::UIDesktopPortraitBox);
ENGINE_INJECTABLE(Brevant::UI::DressUp::UIDesktopPortraitBox);
ENGINE_REGISTER_TYPE(Brevant::UI::DressUp::UIDesktopCats);
ENGINE_INJECTABLE(Brevant::UI::DressUp::UIDesktopCats);
ENGINE_REGISTER_TYPE(Brevant::UI::DressUp::UICatJumpController);
ENGINE_INJECTABLE(Brevant::UI::DressUp::UICatJumpController);
