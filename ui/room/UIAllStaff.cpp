/*
 * Fills a grid dialog with a cell for each contact setting and reports the chosen contact through
 * the signal bus. UIAllStaff::OnWillShow turns the settings into models, each carrying a contact,
 * two sprite keys and a callback into the dialog. The grid's views holder hands a model to the
 * cell's Setup, which decides between locked and unlocked. A tap travels back the same way: the
 * cell runs the callback, and the dialog fires the signal and hides, which empties the grid again.
 */
#include "ui/room/UIAllStaff.h"

#include "framework/extensions/GraphicExtensions.h"
#include "framework/inventory/IItemGetter.h"
#include "logic/chat/ItemAnonymousChat.h"
#include "logic/contact/ItemContact.h"
#include "logic/room/InteractionRoomContactSetting.h"
#include "logic/room/StrokeCat.h"
#include "logic/story/Stories.h"
#include "logic/signals/RoomSignals.h"
#include "platform/di/SignalBus.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/events/Input.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "ui/room/UIInteractionRoom.h"
#include "ui/widgets/WidgetSprites.h"

namespace Brevant::UI::Room {

using BusinessLogic::VornChat::Contact::ItemContact;

// ---- a cell ----

void UIContactsInteractionRoomEntrance::DescribeType(Engine::TypeBuilder<UIContactsInteractionRoomEntrance>& t) {
    t.Field("btn", &UIContactsInteractionRoomEntrance::btn)
        .Field("txtName", &UIContactsInteractionRoomEntrance::txtName)
        .Field("imgIcon", &UIContactsInteractionRoomEntrance::imgIcon)
        .Field("goLocked", &UIContactsInteractionRoomEntrance::goLocked)
        .Field("goUnlocked", &UIContactsInteractionRoomEntrance::goUnlocked)
        .Field("goRedDot", &UIContactsInteractionRoomEntrance::goRedDot)
        .Field("imgQContact", &UIContactsInteractionRoomEntrance::imgQContact);
}

// Keeps plain pointers, so the three getters must outlive the cell. Until this has run items_ is
// null and Setup treats any contact as locked.
void UIContactsInteractionRoomEntrance::Construct(TK::GameBase::IItemGetter& items, StoriesGetter& stories,
                                                  AnonymousChatsGetter& chats) {
    items_ = &items;
    stories_ = &stories;
    chats_ = &chats;
}

void UIContactsInteractionRoomEntrance::Awake() {
    if (Engine::Button* b = btn.Get()) b->onClick.AddListener(this, &UIContactsInteractionRoomEntrance::OnClick);
}

// Looks the key up in this cell's own cache and loads it on the first request only. Entries are
// not removed, so a reused cell that has shown two contacts with four different keys holds four
// sprites.
std::shared_ptr<Engine::Sprite> UIContactsInteractionRoomEntrance::Sprite(const std::string& key) {
    for (const auto& [k, sprite] : sprites_) {
        if (k == key) return sprite;
    }
    sprites_.emplace_back(key, LoadRecordSprite(key));
    return sprites_.back().second;
}

void UIContactsInteractionRoomEntrance::Setup(const Config::ContactConfig* contact, const std::string& spIcon,
                                              const std::string& spContact, SelectCallback onSelect) {
    // A null contact, a missing getter and an absent inventory item all count as not owned. Past
    // the early return below, contact is therefore known to be non-null.
    const bool owned = contact && items_ && items_->GetItem<ItemContact>(contact->Id);
    if (Engine::GameObject* locked = goLocked.Get()) locked->SetActive(!owned);
    if (Engine::GameObject* unlocked = goUnlocked.Get()) unlocked->SetActive(owned);
    if (!owned) {
        // A locked cell keeps nothing from an earlier contact, so a tap does nothing.
        contactConfig_ = nullptr;
        actOnClick_ = nullptr;
        // RefreshRedDot is not reached on this path, so a dot lit for an earlier contact has to be
        // put out here.
        if (Engine::GameObject* dot = goRedDot.Get()) dot->SetActive(false);
        return;
    }
    contactConfig_ = contact;
    actOnClick_ = std::move(onSelect);
    GetGameObject().SetName(contact->Name);
    if (Engine::Text* name = txtName.Get()) name->SetText(contact->Name + "的虚拟空间");
    if (Engine::Image* icon = imgIcon.Get()) TK::Extensions::ImageExtensions::SetSpriteAndFit(*icon, Sprite(spIcon));
    if (Engine::Image* figure = imgQContact.Get())
        TK::Extensions::ImageExtensions::SetSpriteAndFit(*figure, Sprite(spContact));
    // Comes after contactConfig_ is set, because the dot is worked out from that field.
    RefreshRedDot();
}

// Reads the story and chat state at the moment of the call and subscribes to nothing, so a later
// change shows only after another call. With no contact the dot goes dark.
void UIContactsInteractionRoomEntrance::RefreshRedDot() {
    const bool lit = contactConfig_ && items_ && stories_ && chats_ &&
                     (HasUnfinishedStorySchedule(*stories_, *items_, contactConfig_) ||
                      HasDirtyAnonymousChatOf(*chats_, contactConfig_));
    if (Engine::GameObject* dot = goRedDot.Get()) dot->SetActive(lit);
}

void UIContactsInteractionRoomEntrance::OnClick() {
    // Drops the tap while two or more fingers are down, and on a locked cell, where both fields
    // were cleared by Setup.
    if (Engine::Input::TouchCount() >= 2 || !contactConfig_ || !actOnClick_) return;
    // Setup assigns actOnClick_, and replacing a std::function while it is executing would destroy
    // the closure under it. The local copy stays alive until the call returns.
    const SelectCallback callback = actOnClick_;  // the grid may close and rebind this cell
    callback(contactConfig_);
}

// ---- the grid ----

void UIAllStaffViewsHolder::CollectViews() {
    if (Engine::RectTransform* r = Root()) ui = r->GetGameObject().GetComponentInChildren<UIContactsInteractionRoomEntrance>();
}

// The cast relies on the grid being fed ContactIconModel entries only. The model is read as const,
// so its callback is copied into Setup's parameter and the same model can be bound again.
void UIAllStaffViewsHolder::UpdateViews(TK::OsaExtensions::OsaBaseModel& model) {
    const auto& m = static_cast<ContactIconModel&>(model);
    if (UIContactsInteractionRoomEntrance* cell = ui.Get()) cell->Setup(m.ContactConfig, m.SpIcon, m.SpContact, m.ActOnSelectContact);
}

// Gives null both for an index that has no visible holder and for a holder whose root contains no
// cell component.
UIContactsInteractionRoomEntrance* UIAllStaffGrid::VisibleCell(int index) const {
    UIAllStaffViewsHolder* holder = GetCellViewsHolderIfVisible(index);
    return holder ? holder->ui.Get() : nullptr;
}

// ---- the dialog ----

void UIAllStaff::Construct(BusinessLogic::InteractiveRoom::InteractionRoomContactSetting& settings,
                           Engine::SignalBus& bus, BusinessLogic::InteractiveRoom::StrokeCatStateGetter& cat) {
    settings_ = &settings;
    bus_ = &bus;
    cat_ = &cat;
}

void UIAllStaff::Awake() {
    UiDialog::Awake();
    if (Engine::Button* b = btnHide.Get()) b->onClick.AddListener([self = Engine::Ref<UIAllStaff>(this)] {
        if (UIAllStaff* dialog = self.Get()) dialog->Hide();
    });
}

void UIAllStaff::OnWillShow(const std::any& param) {
    UiDialog::OnWillShow(param);
    // Rebuilt from the settings on each show, so a change in the cat's availability is picked up
    // the next time the dialog opens.
    models_.clear();
    if (settings_) {
        const Engine::Ref<UIAllStaff> self(this);
        for (const auto& setting : settings_->ContactSettings()) {
            const Config::ContactConfig* contact = setting.ContactConfig.Get();
            // Without a cat state getter the cat is left out too. A setting whose contact is null
            // is not skipped and ends up as a locked cell.
            if (contact && contact->Id == kCatContactId && !(cat_ && cat_->CanStrokeCat())) continue;
            auto model = std::make_shared<ContactIconModel>();
            model->ContactConfig = contact;
            model->SpIcon = setting.SpEntranceIcon;
            model->SpContact = setting.SpEntranceContact;
            // Captures a Ref and checks it when tapped, since the model and the cell's copy of the
            // callback are held outside the dialog.
            model->ActOnSelectContact = [self](const Config::ContactConfig* chosen) {
                if (UIAllStaff* dialog = self.Get()) dialog->OnSelectContact(chosen);
            };
            models_.push_back(std::move(model));
        }
    }
    if (UIAllStaffGrid* grid = uiAllStaffGrid.Get()) {
        grid->Init();
        grid->RefreshItems(models_);
        // Index 0 exists only when there is at least one model.
        if (!models_.empty()) grid->ScrollTo(0);
    }
}

void UIAllStaff::OnWillHide() {
    // The dialog may hide before the grid was ever initialised; only an initialised grid is
    // emptied.
    if (UIAllStaffGrid* grid = uiAllStaffGrid.Get(); grid && grid->IsInitialized()) grid->RefreshItems({});
    models_.clear();
    UiDialog::OnWillHide();
}

void UIAllStaff::OnSelectContact(const Config::ContactConfig* contact) {
    // The signal goes out before Hide, so the contact is announced while the dialog has not yet
    // begun to close.
    if (bus_) bus_->Fire(BusinessLogic::Signals::OnAllStaffSelectContactSignal(contact));
    Hide();
}

}  // namespace Brevant::UI::Room

ENGINE_REGISTER_TYPE(Brevant::UI::Room::ContactIconModel);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIContactsInteractionRoomEntrance);
ENGINE_INJECTABLE(Brevant::UI::Room::UIContactsInteractionRoomEntrance);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIAllStaffViewsHolder);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIAllStaffGrid);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIAllStaff);
ENGINE_INJECTABLE(Brevant::UI::Room::UIAllStaff);
