/*
 * Fills the contact rows, the contact card and the about-me page from contact items and their
 * configs. UIContactList turns the getter's items into models and hands them to UIContactListView,
 * whose holders pass a model's contact to the row's Setup. A tap on a row sends that same contact
 * pointer to the card inside a std::any. Rows and models keep plain pointers and own no contact,
 * so a row is cleaned up before it is recycled. Texts and pictures go through the helpers below,
 * which skip an unset reference.
 */
#include "ui/vornchat/Contact.h"

#include "platform/core/Format.h"

#include "framework/inventory/IItemGetter.h"
#include "framework/logging/TKLog.h"
#include "logic/chat/ChatSessionBase.h"
#include "logic/clock/StartDate.h"
#include "logic/contact/ItemContact.h"
#include "platform/assets/AssetReference.h"
#include "platform/scene/GameObject.h"

namespace Brevant::UI::VornChat::Contact {

namespace {

void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (Engine::Text* t = text.Get()) t->SetText(value);
}

// An empty key unloads rather than returning early, so a reused row or card does not keep the
// picture of the contact it showed before.
void Load(const Engine::Ref<TK::Addressable::UIAddressableImage>& image, const std::string& key) {
    TK::Addressable::UIAddressableImage* target = image.Get();
    if (!target) return;
    if (key.empty()) {
        target->Unload();
        return;
    }
    target->LoadAsync(Engine::AssetReference(key), true);
}

void Unload(const Engine::Ref<TK::Addressable::UIAddressableImage>& image) {
    if (auto* target = image.Get()) target->Unload();
}

}  // namespace

// ---- a row ----

void UIContactListItem::Start() {
    if (Engine::Button* button = btnShowDetail.Get()) {
        button->onClick.AddListenerOnce(this, &UIContactListItem::OnShowDetail);
    }
}

// Keeps the address of the item for a later tap, so the item must stay alive until Cleanup or the
// next Setup.
void UIContactListItem::Setup(ContactItem& item) {
    contact = &item;
    contactId = item.ItemId();
    const Config::ContactConfig* config = item.Config();
    // Without a config the name is empty: the text is blanked, while the game object keeps the
    // name it had.
    const std::string name = config ? config->Name : std::string();
    SetText(txtName, name);
    // Guides find a contact's row by its name.
    if (!name.empty()) GetGameObject().SetName(name);
    Load(addressableImage, item.GetAvatarRef());
}

// After this a tap does nothing until the next Setup, because OnShowDetail tests the contact. The
// id is left as it was, so ContactId() still gives the last contact.
void UIContactListItem::Cleanup() {
    Unload(addressableImage);
    contact = nullptr;
}

void UIContactListItem::OnShowDetail() {
    MessageBox::PopUi* pop = uiContactDetail.Get();
    if (!pop || !contact) return;
    // The std::any holds a non-const ContactItem*. The card's OnWillShow looks for exactly this
    // pointer type or its const form, so wrapping another type here would end in its error branch.
    pop->Show(std::any(contact));
}

const Engine::GameObject* UIContactListItemFactory::GetPrefab(int index) const {
    // The remainder decides: index 4 gives 0 and takes the even template, index 7 gives 1 and
    // takes the odd one. The result is null when that template is unset, which PrefabFor handles.
    return index % 2 < 1 ? contactListItemEven.Get() : contactListItemOdd.Get();
}

// ---- holder and view ----

void UIContactViewsHolder::CollectViews() {
    OsaBaseViewsHolder::CollectViews();
    if (Engine::RectTransform* r = Root()) {
        // The row component may sit on a child of the template's root, hence the search through
        // the children. If none is found, ui stays empty and the other methods skip the row.
        ui = Engine::Ref<UIContactListItem>(r->GetGameObject().GetComponentInChildren<UIContactListItem>());
    }
}

void UIContactViewsHolder::UpdateViews(TK::OsaExtensions::OsaBaseModel& model) {
    OsaBaseViewsHolder::UpdateViews(model);
    // The cast is unchecked and CanPresentModelType accepts every type, so this holder relies on
    // the list being fed UIContactModel objects only, as RefreshList does.
    auto& m = static_cast<UIContactModel&>(model);
    if (UIContactListItem* row = ui.Get(); row && m.Contact()) row->Setup(*m.Contact());
}

void UIContactViewsHolder::OnBeforeRecycleOrDisable(int newItemIndex) {
    if (UIContactListItem* row = ui.Get()) row->Cleanup();
    OsaBaseViewsHolder::OnBeforeRecycleOrDisable(newItemIndex);
}

// Falls back to the authored Prefab in two cases: no factory is set, or the factory has no
// template for this index. The result can still be null, so CreateViewsHolder checks it.
const Engine::GameObject* UIContactListView::PrefabFor(int index) const {
    if (const UIContactListItemFactory* factory = itemFactory.Get()) {
        if (const Engine::GameObject* prefab = factory->GetPrefab(index)) return prefab;
    }
    return Params().Prefab.Get();
}

std::unique_ptr<Engine::ViewsHolder> UIContactListView::CreateViewsHolder(int itemIndex) {
    auto vh = std::make_unique<UIContactViewsHolder>();
    vh->InstantiateDelegate = TK::OsaExtensions::SpawnFrom(Params().Pool);
    const Engine::GameObject* prefab = PrefabFor(itemIndex);
    Engine::RectTransform* content = Params().content.Get();
    // Recorded for IsRecyclable, which compares it with the template that a new index needs.
    vh->prefab = prefab;
    if (!prefab || !content) {
        TK::TKLog::LogError(this, "[UIContactListView]No row template or content; the row stays empty");
        // Init, which otherwise receives the index, is skipped on this path, so the index is set
        // by hand and a holder is still returned instead of null.
        vh->ItemIndex = itemIndex;
        return vh;
    }
    vh->Init(*prefab, *content, itemIndex, true, true);
    // A card already set on the row's template wins; the view's card only fills the gap.
    if (UIContactListItem* row = vh->Row(); row && !row->uiContactDetail.Get()) row->uiContactDetail = uiContactDetail;
    return vh;
}

// The base class's refusal stands; the template test only narrows its yes. With two different
// templates, a row made for index 4 can serve index 10 but not index 7, which would otherwise
// appear with the even look.
bool UIContactListView::IsRecyclable(Engine::ViewsHolder& vh, int indexOfItemThatWillBecomeVisible, float distance) {
    if (!OsaSimpleListView::IsRecyclable(vh, indexOfItemThatWillBecomeVisible, distance)) return false;
    return static_cast<UIContactViewsHolder&>(vh).prefab == PrefabFor(indexOfItemThatWillBecomeVisible);
}

// ---- the list ----

void UIContactList::OnEnable() {
    UIContactListView* list = listView.Get();
    if (!list) return;
    // The callback may run later than this call, so it holds a Ref and tests it instead of
    // capturing the bare pointer.
    list->Initialize([self = Engine::Ref<UIContactList>(this)] {
        if (UIContactList* l = self.Get()) l->RefreshList();
    });
}

void UIContactList::RefreshList() {
    models.clear();
    if (contactsGetter) {
        for (ContactItem* contact : contactsGetter->Get()) {
            // The null test must come first, since the other two use the pointer. Contacts without
            // a config are left out because a row takes its name from there.
            if (!contact || !contact->Config() || contact->IsBlockedFor(Defined::ContactBlockedScenario::ContactList)) continue;
            auto model = std::make_shared<UIContactModel>();
            model->SetContact(contact);
            models.push_back(std::move(model));
        }
    }
    // Runs even when no list view is set. A missing getter also leaves the models empty and so
    // shows this object.
    if (Engine::GameObject* empty = goEmpty.Get()) empty->SetActive(models.empty());
    if (UIContactListView* list = listView.Get()) {
        list->RefreshItems(UIContactListView::ModelList(models.begin(), models.end()), false, false);
    }
}

// ---- the card ----

void UIContactDetail::DescribeType(Engine::TypeBuilder<UIContactDetail>& t) {
    t.Field("txtName", &UIContactDetail::txtName)
        .Field("imgPortrait", &UIContactDetail::imgPortrait)
        .Field("txtDesc", &UIContactDetail::txtDesc)
        .Field("txtFavour", &UIContactDetail::txtFavour)
        .Field("imgFavor", &UIContactDetail::imgFavor)
        .Field("spFavorGood", &UIContactDetail::spFavorGood)
        .Field("spFavorBad", &UIContactDetail::spFavorBad)
        .Field("txtJobTitle", &UIContactDetail::txtJobTitle)
        .Field("txtAge", &UIContactDetail::txtAge)
        .Field("txtPhoneNumber", &UIContactDetail::txtPhoneNumber);
}

void UIContactDetail::OnWillShow(const std::any& param) {
    UiDialog::OnWillShow(param);
    const ContactItem* contact = nullptr;
    // any_cast matches the exact type, so ContactItem* and const ContactItem* need a test each. A
    // null pointer of either type ends in the same error as a wrong argument.
    if (const auto* p = std::any_cast<ContactItem*>(&param)) contact = *p;
    if (const auto* p = std::any_cast<const ContactItem*>(&param)) contact = *p;
    if (!contact || !contact->Config()) {
        TK::TKLog::LogError("[UIContactDetail]没有可显示的联系人");
        return;
    }
    Setup(*contact);
}

// The config is dereferenced without a test: callers must make sure it is there, as OnWillShow
// does.
void UIContactDetail::Setup(const ContactItem& contact) {
    const Config::ContactConfig& config = *contact.Config();
    SetText(txtName, config.Name);
    SetText(txtDesc, config.Description);
    SetText(txtJobTitle, config.JobTitle);
    SetText(txtAge, config.Birthday);
    SetText(txtPhoneNumber, config.PhoneNo);
    Load(imgPortrait, config.ContactDetailPortraitRef);
    const std::int32_t favour = contact.QueryPropertyValue(Defined::ContactPropertyType::FavorToQNT);
    SetText(txtFavour, std::to_string(favour));
    // Zero counts as good: 0 and 12 take spFavorGood, -1 takes spFavorBad. These images serve only
    // as sources, and their sprite is set on imgFavor.
    const Engine::Image* source = favour < 0 ? spFavorBad.Get() : spFavorGood.Get();
    if (Engine::Image* icon = imgFavor.Get(); icon && source) {
        icon->SetSprite(source->GetSprite());
        // Fits the icon to the sprite just set; otherwise it would keep the size it had for the
        // other picture.
        icon->SetNativeSize();
    }
}

void UIContactDetail::OnDidHide() {
    Unload(imgPortrait);
    UiDialog::OnDidHide();
}

// ---- property bars and about me ----

void UIContactProperty::Setup(const std::string& propertyName, std::int32_t value) {
    SetText(txtName, propertyName);
    if (hasBar) {
        if (UIProgressBar* b = bar.Get()) b->SetValue(value);
    }
    if (hasTxtValue) SetText(txtValue, std::to_string(value));
}

// Month and day are padded to two digits and the year is not, so month 4 and day 9 come out as 04
// and 09.
std::string UIAboutMe::FormatStartDate(int year, int month, int day) {
    return Engine::Format("{0}/{1:D2}/{2:D2}", year, month, day);
}

void UIAboutMe::Start() {
    const Config::PlayerConfig* config = player ? player->Player() : nullptr;
    if (config) {
        Load(imgPortrait, config->AboutMePortraitRef);
        if (txtMyName.Get()) SetText(txtMyName, config->Name);
    }
    if (startDate) {
        const Engine::DateTime date = startDate->Get();
        SetText(txtStartDate, FormatStartDate(date.Year(), date.Month(), date.Day()));
    }
}

// The player is looked up as a contact item under the player config's id. When the player, the
// getter or that item is missing, the bars still get their names but show 0. An entry without a
// property config or a bar is skipped.
void UIAboutMe::RefreshPropertyBars() {
    const Config::PlayerConfig* config = player ? player->Player() : nullptr;
    const ContactItem* me = config && itemGetter ? itemGetter->GetItem<ContactItem>(config->Id) : nullptr;
    for (const PropertyBar& row : propertyBarList) {
        const Config::ContactPropertyConfig* property = row.PropertyConfig.Get();
        UIContactProperty* bar = row.Bar.Get();
        if (!property || !bar) continue;
        bar->Setup(property->Name, me ? me->QueryPropertyValue(property->PropertyType) : 0);
    }
}

void UIAboutMe::OnDestroy() { Unload(imgPortrait); }

}  // namespace Brevant::UI::VornChat::Contact

namespace VCC = Brevant::UI::VornChat::Contact;
ENGINE_REGISTER_TYPE(VCC::UIContactModel);
ENGINE_REGISTER_TYPE(VCC::UIContactListItem);
ENGINE_REGISTER_TYPE(VCC::UIContactListItemFactory);
ENGINE_REGISTER_TYPE(VCC::UIContactListView);
ENGINE_REGISTER_TYPE(VCC::UIContactList);
// The two types marked injectable here are the ones with a Construct method, through which they
// get their getters.
ENGINE_INJECTABLE(VCC::UIContactList);
ENGINE_REGISTER_TYPE(VCC::UIContactDetail);
ENGINE_REGISTER_TYPE(VCC::UIContactProperty);
ENGINE_REGISTER_TYPE(VCC::UIAboutMe);
ENGINE_INJECTABLE(VCC::UIAboutMe);
