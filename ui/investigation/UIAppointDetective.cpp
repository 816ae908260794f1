/*
 * Runs the dialog that hires a detective: OnWillShow finds the owned detective behind the config
 * it is given, sorts the contacts, and spawns a portrait for each into one of two rows. A
 * portrait's toggle reports through callbacks to OnSelect and OnDeselect, which keep target_ and
 * steer the eye. OnConfirmToPay reads target_ and detective_, takes the fee and only then begins
 * the investigation. Clear empties the portraits, their positions and the target, and runs both
 * before a new filling and after hiding. PupilPoint and LayOutTargetRows hold the arithmetic apart
 * from any component, so it can be tested without a screen.
 */
#include "ui/investigation/UIAppointDetective.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/InvestigationConfigs.h"
#include "definitions/defined/Enums.h"
#include "definitions/dialogs/ITipUi.h"
#include "framework/extensions/GeometryExtensions.h"
#include "framework/images/UIAddressableImage.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/logging/TKLog.h"
#include "logic/contact/ItemContact.h"
#include "logic/currency/ICurrency.h"
#include "logic/detective/ItemDetective.h"
#include "logic/detective/LeadGetters.h"
#include "logic/signals/CurrencySignals.h"
#include "platform/assets/AssetReference.h"
#include "platform/core/Format.h"
#include "platform/di/SignalBus.h"
#include "platform/scene/AuthoredEvent.h"
#include "platform/scene/GameObject.h"
#include "platform/spawn/SpawnPool.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectOffset.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Toggle.h"
#include "platform/ui/widgets/ToggleGroup.h"
#include "platform/routines/Wait.h"
#include "ui/investigation/DetectivePicture.h"
#include "ui/animation/UIAnimation.h"
#include "ui/shop/UIPriceInfo.h"

ENGINE_REGISTER_TYPE(Brevant::UI::Investigation::UIEye);
ENGINE_REGISTER_TYPE(Brevant::UI::Investigation::UIInvestigationTarget);
ENGINE_INJECTABLE(Brevant::UI::Investigation::UIInvestigationTarget);
ENGINE_REGISTER_TYPE(Brevant::UI::Investigation::UIAppointDetective);
ENGINE_INJECTABLE(Brevant::UI::Investigation::UIAppointDetective);

namespace {
// The lambda runs during static initialisation, and the bool exists only to give it a place to
// run.
const bool kInvokables = [] {
    using Brevant::UI::Investigation::UIAppointDetective;
    // The string is the name the method is registered under, separate from the C++ name, so
    // renaming the method alone leaves the registered name as it was.
    Engine::RegisterInvokable<UIAppointDetective>("OnConfirmToPay", &UIAppointDetective::OnConfirmToPay);
    return true;
}();

// Drops z, as the eye's geometry is flat. A missing transform counts as the point 0,0 instead of
// stopping the look.
Engine::Vector2 Local2(const Engine::Transform* t) {
    if (!t) return {};
    const Engine::Vector3 p = t->LocalPosition();
    return {p.x, p.y};
}
}  // namespace

namespace Brevant::UI::Investigation {

using BusinessLogic::Detective::ItemDetective;
using BusinessLogic::Detective::ItemLead;

// With the origin at 0,300 and the left point at -132,0, a target at -300,-900 sends the line
// through x = -75 at height 0, so the pupil goes to -75,0. A target at 600,-900 would cross at x =
// 150, beyond the right point at 132; the expected result there is about 117.86, still on the
// segment.
Engine::Vector2 PupilPoint(Engine::Vector2 p, Engine::Vector2 origin, Engine::Vector2 left, Engine::Vector2 middle,
                           Engine::Vector2 right) {
    // A target exactly above or below the middle takes the right side. The choice makes no
    // difference to the result there when the origin is in line with the middle, as the crossing
    // is then the middle itself.
    const Engine::Vector2 side = p.x < middle.x ? left : right;
    return TK::Extensions::LineExtension::Inter(p, origin, side, middle);
}

// Five contacts give rows of 4 and 1, with edges 36 and 100 when the two distances passed are 100
// and 36. Seven give 4 and 3 with 36 for both.
TargetRows LayOutTargetRows(int contacts, int oneContact, int moreContacts) {
    TargetRows rows;
    // The clamp also turns a negative count into an empty row. What goes beyond four is left to
    // the second row, which has no upper limit here: nine contacts give 4 and 5.
    rows.first = std::clamp(contacts, 0, UIAppointDetective::kRowCapacity);
    rows.second = std::max(0, contacts - UIAppointDetective::kRowCapacity);
    // One contact in all: the first row is a row of one.
    rows.firstEdge = contacts == 1 ? oneContact : moreContacts;
    // Each row is judged by itself here, so a lone fifth portrait gets the wide distance although
    // there are five contacts. An empty second row gets the other distance, which the dialog does
    // not apply.
    rows.secondEdge = rows.second == 1 ? oneContact : moreContacts;
    return rows;
}

// ---- the eye ----

void UIEye::DescribeType(Engine::TypeBuilder<UIEye>& t) {
    t.Field("uiTwinkleStars", &UIEye::uiTwinkleStars)
        .Field("uiEyeBallTurnAround", &UIEye::uiEyeBallTurnAround)
        .Field("uiChangeGradient", &UIEye::uiChangeGradient)
        .Field("goMask", &UIEye::goMask)
        .Field("rectEyeball", &UIEye::rectEyeball)
        .Field("eyeballMoveToTargetDuration", &UIEye::eyeballMoveToTargetDuration)
        .Field("transformOrigin", &UIEye::transformOrigin)
        .Field("transformLeft", &UIEye::transformLeft)
        .Field("transformMiddle", &UIEye::transformMiddle)
        .Field("transformRight", &UIEye::transformRight);
}

// Idle state: all three animations run and the mask is off. Since the turning animation starts
// here, whoever enables the eye to make it look somewhere has to call LookAt afterwards.
void UIEye::OnEnable() {
    for (auto* animation : {uiEyeBallTurnAround.Get(), uiTwinkleStars.Get(), uiChangeGradient.Get()}) {
        if (animation) animation->StartAnimation(this, {});
    }
    if (Engine::GameObject* mask = goMask.Get()) mask->SetActive(false);
}

void UIEye::OnDisable() {
    for (auto* animation : {uiEyeBallTurnAround.Get(), uiTwinkleStars.Get(), uiChangeGradient.Get()}) {
        if (animation) animation->StopAnimation({});
    }
    // The mask comes back as the counterpart of OnEnable, and the pupil's tween is killed so that
    // it does not go on moving a disabled eye.
    if (Engine::GameObject* mask = goMask.Get()) mask->SetActive(true);
    moveTweenHandle_.Kill();
}

// The earlier move and the turning animation are both ended first, so that neither competes with
// the new tween for the pupil. Choosing another contact in the middle of a move therefore starts
// from wherever the pupil is now.
void UIEye::LookAt(const Engine::Transform& target) {
    moveTweenHandle_.Kill();
    if (auto* turning = uiEyeBallTurnAround.Get()) turning->StopAnimation({});
    const Engine::Vector3 world = target.Position();
    // The target is brought into the eye's own space, while the four reference points are read as
    // local positions. The two agree only while those points, and the pupil that is moved, are
    // placed directly under the eye's transform.
    const Engine::Vector3 local = GetGameObject().GetTransform().InverseTransformPoint(world);
    lookTarget_ = PupilPoint({local.x, local.y}, Local2(transformOrigin.Get()), Local2(transformLeft.Get()),
                             Local2(transformMiddle.Get()), Local2(transformRight.Get()));
    if (Engine::RectTransform* pupil = rectEyeball.Get()) {
        // The tween library's default ease.
        moveTweenHandle_ = Engine::UiTween::LocalMoveTo(*pupil, {lookTarget_.x, lookTarget_.y, 0}, eyeballMoveToTargetDuration)
                               .SetLink(*this);
    }
}

// Goes back to the idle turning after a look. If the turning already runs nothing is touched;
// otherwise the look's tween is killed before the animation takes over.
void UIEye::TurnAround() {
    UIAnimation::UIAnimation* turning = uiEyeBallTurnAround.Get();
    if (!turning || turning->IsRunning()) return;
    moveTweenHandle_.Kill();
    turning->StartAnimation(this, {});
}

// ---- one contact ----

void UIInvestigationTarget::DescribeType(Engine::TypeBuilder<UIInvestigationTarget>& t) {
    t.Field("toggleSelect", &UIInvestigationTarget::toggleSelect)
        .Field("imgAvatar", &UIInvestigationTarget::imgAvatar)
        .Field("addressableImage", &UIInvestigationTarget::addressableImage)
        .Field("goAvatarBg", &UIInvestigationTarget::goAvatarBg)
        .Field("transAvatarRoot", &UIInvestigationTarget::transAvatarRoot)
        .Field("transOnSelected", &UIInvestigationTarget::transOnSelected)
        .Field("transOnDeSelected", &UIInvestigationTarget::transOnDeSelected)
        .Field("goUnselectedBg", &UIInvestigationTarget::goUnselectedBg)
        .Field("txtName", &UIInvestigationTarget::txtName)
        .Field("selected", &UIInvestigationTarget::selected)
        .Field("unselected", &UIInvestigationTarget::unselected);
}

// The listener is added once per instance, not in Setup, because a pooled portrait goes through
// Setup many times and would otherwise answer a single tap several times.
void UIInvestigationTarget::Awake() {
    if (Engine::Toggle* toggle = toggleSelect.Get()) toggle->onValueChanged.AddListener(this, &UIInvestigationTarget::OnValueChanged);
}

// Prepares a fresh or reused portrait, so every visible part is written again. A contact without a
// config gets an empty name and counts as having no lead.
void UIInvestigationTarget::Setup(ItemContact* contact, Engine::ToggleGroup* group, Callback onSelect, Callback onDeselect) {
    contact_ = contact;
    onSelect_ = std::move(onSelect);
    onDeselect_ = std::move(onDeselect);
    const Config::ContactConfig* config = contact ? contact->Config() : nullptr;
    const std::string name = config ? config->Name : std::string();
    GetGameObject().SetName(name);
    if (auto* image = addressableImage.Get(); image && contact) image->LoadAsync(Engine::AssetReference(contact->GetAvatarRef()), false);
    if (Engine::Text* text = txtName.Get()) text->SetText(name);
    hasLead_ = leadGetter_ && config && leadGetter_->HasLead(config);
    if (Engine::Toggle* toggle = toggleSelect.Get()) {
        // Switched off without notifying, so that preparing the portrait does not call the
        // callbacks just stored.
        toggle->SetIsOnWithoutNotify(false);
        // Only contacts with a lead join the group. A tap on one without a lead thus leaves the
        // present choice of the group alone, even though its toggle is on for a frame.
        toggle->SetGroup(hasLead_ ? group : nullptr);
    }
    const float alpha = hasLead_ ? 1.0f : kNoneLeadAlphaValue;
    if (Engine::Image* avatar = imgAvatar.Get()) avatar->SetAlpha(alpha);
    if (Engine::Text* text = txtName.Get()) text->SetAlpha(alpha);
    // The look sets the name's colour but keeps its alpha, so the dimming to 0.6 for a contact
    // without a lead survives this call and later ones.
    OnDeselected();
}

// Without a lead a tap only shows the tip and is taken back on the next frame; the callbacks are
// not reached, so the dialog's target stays as it is. With a lead the dialog is told first and the
// portrait changes its look after that.
void UIInvestigationTarget::OnValueChanged(bool isOn) {
    if (!hasLead_) {
        if (isOn) {
            if (tipUi_) tipUi_->Show(kNoLead, Defined::TipUiType::Warning);
            StartRoutine(SwitchOffNextFrame(Engine::Ref<UIInvestigationTarget>(this)));
        }
        return;
    }
    if (isOn) {
        if (onSelect_) onSelect_(contact_);
        OnSelected();
    } else {
        if (onDeselect_) onDeselect_(contact_);
        OnDeselected();
    }
}

// Static, with the reference taken by value: the coroutine keeps its own copy, and the portrait
// may be gone by the time it resumes. That is why the reference is looked up again after the wait.
Engine::Routine UIInvestigationTarget::SwitchOffNextFrame(Engine::Ref<UIInvestigationTarget> self) {
    co_await Engine::Wait::NextFrame();
    UIInvestigationTarget* target = self.Get();
    if (!target) co_return;
    // The off that follows does nothing more: a contact without a lead has no selection.
    if (Engine::Toggle* toggle = target->toggleSelect.Get()) toggle->SetIsOn(false);
}

void UIInvestigationTarget::OnSelected() {
    // The marker's world position is copied, so the avatar and the marker need not share a parent.
    if (Engine::Transform* root = transAvatarRoot.Get(); root && transOnSelected.Get()) root->SetPosition(transOnSelected.Get()->Position());
    if (Engine::Text* text = txtName.Get()) text->SetColor(selected.WithAlpha(text->GetColor().a));
    if (Engine::GameObject* bg = goAvatarBg.Get()) bg->SetActive(true);
    if (Engine::GameObject* bg = goUnselectedBg.Get()) bg->SetActive(false);
}

void UIInvestigationTarget::OnDeselected() {
    if (Engine::Transform* root = transAvatarRoot.Get(); root && transOnDeSelected.Get()) root->SetPosition(transOnDeSelected.Get()->Position());
    if (Engine::Text* text = txtName.Get()) text->SetColor(unselected.WithAlpha(text->GetColor().a));
    if (Engine::GameObject* bg = goAvatarBg.Get()) bg->SetActive(false);
    if (Engine::GameObject* bg = goUnselectedBg.Get()) bg->SetActive(true);
}

// Undoes Setup before the pool reuses the object. The toggle goes off without notifying, so the
// look has to be reset by hand, and dropping the callbacks keeps a pooled portrait from reaching
// the dialog.
void UIInvestigationTarget::Despawned() {
    if (Engine::Toggle* toggle = toggleSelect.Get()) {
        toggle->SetGroup(nullptr);
        toggle->SetIsOnWithoutNotify(false);
    }
    OnDeselected();
    if (auto* image = addressableImage.Get()) image->Unload();
    contact_ = nullptr;
    onSelect_ = {};
    onDeselect_ = {};
}

// ---- the dialog ----

void UIAppointDetective::DescribeType(Engine::TypeBuilder<UIAppointDetective>& t) {
    t.Field("uiShowPortrait", &UIAppointDetective::uiShowPortrait)
        .Field("contactPortraitHorizontalLayoutGroupFirst", &UIAppointDetective::contactPortraitHorizontalLayoutGroupFirst)
        .Field("contactPortraitHorizontalLayoutGroupSecond", &UIAppointDetective::contactPortraitHorizontalLayoutGroupSecond)
        .Field("addressableImage", &UIAppointDetective::addressableImage)
        .Field("price", &UIAppointDetective::price)
        .Field("txtDuration", &UIAppointDetective::txtDuration)
        .Field("trsRootFirst", &UIAppointDetective::trsRootFirst)
        .Field("trsRootSecond", &UIAppointDetective::trsRootSecond)
        .Field("pfbInvestigationTarget", &UIAppointDetective::pfbInvestigationTarget)
        .Field("pool", &UIAppointDetective::pool)
        .Field("uiEye", &UIAppointDetective::uiEye)
        .Field("toggleGroup", &UIAppointDetective::toggleGroup)
        .Field("portraitDistanceFromEdgeOnOneContact", &UIAppointDetective::portraitDistanceFromEdgeOnOneContact)
        .Field("portraitDistanceFromEdgeOnMoreThanOneContact", &UIAppointDetective::portraitDistanceFromEdgeOnMoreThanOneContact);
}

// Rebuilds the dialog from nothing on each showing. The clearing comes before the parameter is
// examined, so a showing that fails has no portraits or target left over from the last one.
void UIAppointDetective::OnWillShow(const std::any& param) {
    UiDialog::OnWillShow(param);
    Clear();
    // The pointer form of any_cast gives null on a mismatch instead of throwing. The type has to
    // match exactly: the caller must pass a pointer to const, as a plain DetectiveConfig pointer
    // would not be recognised.
    const Config::DetectiveConfig* const* given = std::any_cast<const Config::DetectiveConfig*>(&param);
    const Config::DetectiveConfig* config = given ? *given : nullptr;
    detective_ = config && itemGetter_ ? itemGetter_->GetItem<ItemDetective>(config->Id) : nullptr;
    if (!config || !detective_) {
        TK::TKLog::LogError(this, "[UIAppointDetective]no owned detective for {0}", config ? config->Id : 0);
        return;
    }
    LoadDetectivePicture(addressableImage.Get(), *config, config->PortraitRef, pictureFailed_);
    if (Shop::UIPriceInfo* label = price.Get()) label->Setup(config->InvestigationFees);
    if (Engine::Text* text = txtDuration.Get()) text->SetText(std::to_string(config->InvestigationDuration) + "分钟");

    std::vector<ItemContact*> contacts;
    if (contactGetter_) contactGetter_->GetAvailableContacts(contacts);
    // A contact without a lead gets stamp 0, which puts it behind those with a positive time.
    const auto stamp = [this](const ItemContact* contact) -> std::int64_t {
        const ItemLead* lead = leadGetter_ ? leadGetter_->GetLatestLead(contact->Config()) : nullptr;
        return lead ? lead->PickedTimeStamp() : 0;
    };
    // The stable sort keeps contacts with equal stamps, such as all those at 0, in the order the
    // getter gave them. Stamps 50, 0, 90, 0 become 90, 50, 0, 0.
    std::stable_sort(contacts.begin(), contacts.end(), [&](const ItemContact* a, const ItemContact* b) { return stamp(a) > stamp(b); });

    const int count = static_cast<int>(contacts.size());
    const TargetRows rows = LayOutTargetRows(count, portraitDistanceFromEdgeOnOneContact, portraitDistanceFromEdgeOnMoreThanOneContact);
    if (Engine::Transform* second = trsRootSecond.Get()) second->GetGameObject().SetActive(rows.second > 0);
    const Engine::GameObject* prefab = pfbInvestigationTarget.Get();
    Engine::SpawnPool* spawner = pool.Get();
    if (!prefab || !spawner) {
        TK::TKLog::LogError(this, "[UIAppointDetective]no target template or pool in the template");
    } else {
        // The callbacks hold a reference instead of this, so a toggle that fires after the dialog
        // is gone finds nothing and does nothing.
        const Engine::Ref<UIAppointDetective> self(this);
        for (int i = 0; i < count; ++i) {
            // Indexes 0 to 3 go to the first row and the rest to the second, the same split as in
            // LayOutTargetRows. The two must change together, or the edges would be set for a
            // different number of portraits.
            Engine::Transform* parent = (i < kRowCapacity ? trsRootFirst : trsRootSecond).Get();
            Engine::GameObject* copy = parent ? spawner->Spawn(*prefab, &parent->GetGameObject()) : nullptr;
            UIInvestigationTarget* target = copy ? copy->GetComponent<UIInvestigationTarget>() : nullptr;
            // A contact whose portrait could not be made is passed over, and the others are still
            // shown.
            if (!target) continue;
            target->Setup(
                contacts[std::size_t(i)], toggleGroup.Get(),
                [self](ItemContact* c) {
                    if (UIAppointDetective* d = self.Get()) d->OnSelect(c);
                },
                [self](ItemContact* c) {
                    if (UIAppointDetective* d = self.Get()) d->OnDeselect(c);
                });
            spawned_.emplace_back(target);
            // Kept by item id so that OnSelect can find where the eye should look. It is the
            // portrait's own root, not the avatar root that shifts with the selection.
            contactPositions_[contacts[std::size_t(i)]->ItemId()] = Engine::Ref<Engine::Transform>(&copy->GetTransform());
        }
    }
    // Reads the padding, changes left and right, and writes it back, so the row's authored top and
    // bottom stay.
    const auto edges = [](Engine::HorizontalLayoutGroup* row, int distance) {
        if (!row) return;
        Engine::RectOffset padding = row->Padding();
        padding.left = distance;
        padding.right = distance;
        row->SetPadding(padding);
    };
    edges(contactPortraitHorizontalLayoutGroupFirst.Get(), rows.firstEdge);
    if (rows.second > 0) edges(contactPortraitHorizontalLayoutGroupSecond.Get(), rows.secondEdge);
    if (auto* opening = uiShowPortrait.Get()) opening->StartAnimation(this, {});
}

// The opening animation is stopped before the base class begins to hide the dialog, so the two do
// not run together.
void UIAppointDetective::OnWillHide() {
    if (auto* opening = uiShowPortrait.Get(); opening && opening->IsRunning()) opening->StopAnimation({});
    UiDialog::OnWillHide();
}

// The picture and the portraits are released only now, so they stay visible while the dialog is
// closing.
void UIAppointDetective::OnDidHide() {
    if (auto* image = addressableImage.Get()) image->Unload();
    Clear();
    UiDialog::OnDidHide();
}

// The portraits must reset themselves before the pool takes all of them back, as the list that
// reaches them is emptied in between. The detective is not touched; OnWillShow replaces it.
void UIAppointDetective::Clear() {
    contactPositions_.clear();
    target_ = nullptr;
    for (const auto& ref : spawned_) {
        if (UIInvestigationTarget* target = ref.Get()) target->Despawned();
    }
    spawned_.clear();
    if (Engine::SpawnPool* spawner = pool.Get()) spawner->DespawnAll();
    if (Engine::ToggleGroup* group = toggleGroup.Get()) group->SetAllTogglesOff(false);
}

std::vector<UIInvestigationTarget*> UIAppointDetective::Targets() const {
    std::vector<UIInvestigationTarget*> out;
    for (const auto& ref : spawned_) {
        if (UIInvestigationTarget* target = ref.Get()) out.push_back(target);
    }
    return out;
}

// Null for a contact that is not shown, and also when its portrait no longer exists.
const Engine::Transform* UIAppointDetective::PortraitOf(std::int32_t contactId) const {
    const auto it = contactPositions_.find(contactId);
    return it == contactPositions_.end() ? nullptr : it->second.Get();
}

// The target is stored before anything visual, so the choice counts even when there is no eye or
// no portrait to look at.
void UIAppointDetective::OnSelect(ItemContact* contact) {
    target_ = contact;
    UIEye* eye = uiEye.Get();
    if (auto* opening = uiShowPortrait.Get(); opening && opening->IsRunning()) opening->StopAnimation({});
    if (!eye || !contact) return;
    // Activation comes before LookAt, since enabling the eye starts its turning and LookAt stops
    // it. The other way round, the turning would start over the look.
    eye->GetGameObject().SetActive(true);
    if (const Engine::Transform* portrait = PortraitOf(contact->ItemId())) eye->LookAt(*portrait);
}

void UIAppointDetective::OnDeselect(ItemContact* contact) {
    // Only the current target can be cleared. When the choice moves from A to B and A's off
    // arrives after B's on, the ids differ, so B stays chosen and the eye keeps looking at it.
    if (!contact || !target_ || target_->ItemId() != contact->ItemId()) return;
    target_ = nullptr;
    if (UIEye* eye = uiEye.Get()) eye->TurnAround();
}

// The order is what protects the fee: target and config are checked before anything is taken, and
// a payment that fails, or a missing consumer, ends here with the dialog still open.
void UIAppointDetective::OnConfirmToPay() {
    if (!target_) {
        if (tipUi_) tipUi_->Show(kNotSelectTarget, Defined::TipUiType::Warning);
        return;
    }
    const Config::DetectiveConfig* config = detective_ ? detective_->Config() : nullptr;
    if (!config) return;
    if (!consumer_ || !consumer_->TryToConsume(&config->InvestigationFees, std::to_string(config->Id), true)) return;
    if (signalBus_) {
        signalBus_->Fire(BusinessLogic::Signals::OnBuyItemByCoinSignal(&config->InvestigationFees, "AppointDetective", config->Name, 1));
    }
    const Config::ContactConfig* contact = target_->Config();
    const std::string name = contact ? contact->Name : std::string();
    detective_->BeginToInvestigate(target_->ItemId());
    if (tipUi_) tipUi_->Show(Engine::Format(kStartInvestigationFormat, name), Defined::TipUiType::Normal);
    // Hiding comes last, because OnDidHide clears target_, which the lines above still need.
    Hide();
}

}  // namespace Brevant::UI::Investigation
