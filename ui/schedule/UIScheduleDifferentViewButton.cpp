/*
 * Drives the block in a schedule row that offers the same schedule from another contact's side.
 * Setup keeps just the schedule's id; RefreshUi and OnClick look the item up again through the
 * item getter, so no item pointer is held between calls. Construct has to run before Setup, since
 * without an item getter the lookup gives null and the block is hidden. A tap ends either in a tip
 * or in the player, whose callback leads back to RefreshUi.
 */
#include "ui/schedule/UIScheduleDifferentViewButton.h"

#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/ScheduleConfigs.h"
#include "definitions/dialogs/ITipUi.h"
#include "framework/images/UIAddressableImage.h"
#include "framework/inventory/IItemGetter.h"
#include "logic/schedule/ItemSchedule.h"
#include "logic/season/Seasons.h"
#include "platform/core/Format.h"
#include "platform/ui/events/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "ui/schedule/SchedulePlayer.h"

ENGINE_REGISTER_TYPE(Brevant::UI::Schedule::UIScheduleDifferentViewButton);
ENGINE_INJECTABLE(Brevant::UI::Schedule::UIScheduleDifferentViewButton);

namespace Brevant::UI::Schedule {

using BusinessLogic::Schedule::ItemSchedule;

void UIScheduleDifferentViewButton::DescribeType(Engine::TypeBuilder<UIScheduleDifferentViewButton>& t) {
    t.Field("goView", &UIScheduleDifferentViewButton::goView)
        .Field("btnSceneChat", &UIScheduleDifferentViewButton::btnSceneChat)
        .Field("strContactNameFormat", &UIScheduleDifferentViewButton::strContactNameFormat)
        .Field("txtContactName", &UIScheduleDifferentViewButton::txtContactName)
        .Field("goNew", &UIScheduleDifferentViewButton::goNew)
        .Field("imgAvatar", &UIScheduleDifferentViewButton::imgAvatar);
}

void UIScheduleDifferentViewButton::Construct(SchedulePlayer& schedulePlayer, TK::GameBase::IItemGetter& items,
                                              MessageBox::TipUi::ITipUi& tips) {
    player = &schedulePlayer;
    itemGetter = &items;
    tipUi = &tips;
}

void UIScheduleDifferentViewButton::Awake() {
    if (Engine::Button* button = btnSceneChat.Get()) button->onClick.AddListener(this, &UIScheduleDifferentViewButton::OnClick);
}

// Id 0 means that Setup has not run yet and gives null without a lookup, so callers check the
// result each time.
ItemSchedule* UIScheduleDifferentViewButton::Schedule() const {
    return itemGetter && scheduleId ? itemGetter->GetItem<ItemSchedule>(scheduleId) : nullptr;
}

void UIScheduleDifferentViewButton::Setup(ItemSchedule& itemSchedule) {
    scheduleId = itemSchedule.ItemId();
    RefreshUi();
}

void UIScheduleDifferentViewButton::RefreshUi() {
    ItemSchedule* schedule = Schedule();
    const Config::ScheduleConfig* config = schedule ? schedule->Config() : nullptr;
    Engine::GameObject* view = goView.Get();
    // A missing item, a missing config and a schedule with no second view all end here with the
    // block hidden, before the contact is read.
    if (!config || !config->HasDifferentView()) {
        if (view) view->SetActive(false);
        return;
    }
    if (view) view->SetActive(true);
    const Config::ContactConfig* contact = config->DifferentViewContact.Get();
    if (Engine::Text* name = txtContactName.Get()) name->SetText(Engine::Format(strContactNameFormat, contact->Name));
    if (Engine::GameObject* mark = goNew.Get()) mark->SetActive(!schedule->HasCheckDifferentViewDialog());
    TK::Addressable::UIAddressableImage* avatar = imgAvatar.Get();
    // RefreshUi runs repeatedly on one row, so the portrait is loaded when its reference differs
    // from the last one requested. Two refreshes for the same contact load it once.
    if (avatar && !contact->PortraitRef.empty() && avatarShown != contact->PortraitRef) {
        avatarShown = contact->PortraitRef;
        avatar->LoadAsync(Engine::AssetReference(contact->PortraitRef), true);
    }
}

void UIScheduleDifferentViewButton::OnClick() {
    if (Engine::Input::TouchCount() > 1) return;
    ItemSchedule* schedule = Schedule();
    if (!schedule || !player) return;
    // A schedule with no season, or one that is not an ItemSeason, counts as unfinished and gets
    // the tip.
    const auto* season = dynamic_cast<const BusinessLogic::Season::ItemSeason*>(schedule->BelongSeason());
    if (!season || !season->HasFinished()) {
        if (tipUi) tipUi->Show(SpoilerTip, Defined::TipUiType::Normal);
        return;
    }
    // The row can be destroyed while the dialogue runs, so the callback holds a Ref and checks it
    // instead of capturing this.
    const Engine::Ref<UIScheduleDifferentViewButton> self(this);
    player->PlayDifferentViewDialog(*schedule, [self] {
        if (UIScheduleDifferentViewButton* button = self.Get()) button->RefreshUi();
    });
    // Setting the flag does not redraw anything here; the mark changes at the next RefreshUi,
    // normally the one in the callback above.
    schedule->SetHasCheckDifferentViewDialog(true);
}

}  // namespace Brevant::UI::Schedule
