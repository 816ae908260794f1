#pragma once

// The messenger's contact tab, the contact card and the about-me tab.
//
// The contact list shows every owned contact not blocked for it (bit 1 of the contact's
// blocked scenarios), in the getter's order, with rows alternating between an even and an odd
// template (index 0, 2, 4 ... even). A row is named after the contact's name, so that guides find
// it; its tap opens the card. The card (also the chat avatar's pop-up) shows name, portrait,
// description, job, birthday, phone and the favour with a good icon at 0 and above, a bad one
// below. The about-me page reads the player's values each time it shows.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "definitions/configs/ContactConfigs.h"
#include "framework/dialogs/UiDialog.h"
#include "framework/images/UIAddressableImage.h"
#include "framework/inventory/ItemsGetter.h"
#include "framework/lists/OsaBaseListView.h"
#include "framework/lists/OsaBaseModel.h"
#include "framework/lists/OsaBaseViewsHolder.h"
#include "framework/lists/OsaListParams.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "ui/shell/PopUi.h"
#include "ui/widgets/ItemWidgets.h"

namespace TK::GameBase {
class IItemGetter;
}
namespace Brevant::BusinessLogic::VornChat::Contact {
class ItemContact;
}
namespace Brevant::BusinessLogic::VornChat::Chat {
class ChatEnvironment;
}
namespace Brevant::BusinessLogic::DateTimeUtils {
class StartDate;
}

namespace Brevant::UI::VornChat::Contact {

using ContactItem = BusinessLogic::VornChat::Contact::ItemContact;

class UIContactModel final : public TK::OsaExtensions::OsaBaseModel {
    ENGINE_TYPE(UIContactModel, TK::OsaExtensions::OsaBaseModel)
public:
    ContactItem* Contact() const { return contact; }
    void SetContact(ContactItem* value) {
        contact = value;
        IsDirty = true;
    }

private:
    ContactItem* contact = nullptr;  // owned by the inventory; the list is rebuilt at each showing
};

class UIContactListItem : public Engine::Component {
    ENGINE_TYPE(UIContactListItem, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIContactListItem>& t) {
        t.Field("addressableImage", &UIContactListItem::addressableImage)
            .Field("txtName", &UIContactListItem::txtName)
            .Field("btnShowDetail", &UIContactListItem::btnShowDetail)
            .Field("uiContactDetail", &UIContactListItem::uiContactDetail);
    }
    Engine::Ref<TK::Addressable::UIAddressableImage> addressableImage;
    Engine::Ref<Engine::Text> txtName;
    Engine::Ref<Engine::Button> btnShowDetail;
    Engine::Ref<MessageBox::PopUi> uiContactDetail;

    void Setup(ContactItem& contact);
    void Cleanup();
    void OnShowDetail();
    std::int32_t ContactId() const { return contactId; }

protected:
    void Start() override;

private:
    std::int32_t contactId = 0;
    ContactItem* contact = nullptr;
};

// Which row template an index takes.
class UIContactListItemFactory : public Engine::Component {
    ENGINE_TYPE(UIContactListItemFactory, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIContactListItemFactory>& t) {
        t.Field("contactListItemOdd", &UIContactListItemFactory::contactListItemOdd)
            .Field("contactListItemEven", &UIContactListItemFactory::contactListItemEven);
    }
    Engine::Ref<Engine::GameObject> contactListItemOdd;   // a template
    Engine::Ref<Engine::GameObject> contactListItemEven;  // a template
    const Engine::GameObject* GetPrefab(int index) const;
};

class UIContactViewsHolder final : public TK::OsaExtensions::OsaBaseViewsHolder {
    ENGINE_TYPE(UIContactViewsHolder, TK::OsaExtensions::OsaBaseViewsHolder)
public:
    void CollectViews() override;
    void UpdateViews(TK::OsaExtensions::OsaBaseModel& model) override;
    bool CanPresentModelType(const Engine::TypeInfo&) const override { return true; }
    void OnBeforeRecycleOrDisable(int newItemIndex) override;
    UIContactListItem* Row() const { return ui.Get(); }
    // The template this holder's row was made from.
    const Engine::GameObject* prefab = nullptr;

private:
    Engine::Ref<UIContactListItem> ui;
};

// Rows come from the factory's template for their index; a row is reused only for an index
// that takes the same template.
class UIContactListView final
    : public TK::OsaExtensions::OsaSimpleListView<UIContactModel, TK::OsaExtensions::OsaSimpleListParams,
                                                  UIContactViewsHolder> {
    ENGINE_TYPE(UIContactListView,
                TK::OsaExtensions::OsaSimpleListView<UIContactModel, TK::OsaExtensions::OsaSimpleListParams,
                                                     UIContactViewsHolder>)
public:
    static void DescribeType(Engine::TypeBuilder<UIContactListView>& t) {
        t.Field("itemFactory", &UIContactListView::itemFactory).Field("uiContactDetail", &UIContactListView::uiContactDetail);
    }
    Engine::Ref<UIContactListItemFactory> itemFactory;  // the authored Prefab when unset
    // Given to rows that bring no card of their own: rows are spawned outside the messenger's
    // container, and its card belongs on the messenger's own dialog layer.
    Engine::Ref<MessageBox::PopUi> uiContactDetail;

protected:
    std::unique_ptr<Engine::ViewsHolder> CreateViewsHolder(int itemIndex) override;
    bool IsRecyclable(Engine::ViewsHolder& vh, int indexOfItemThatWillBecomeVisible, float distance) override;

private:
    const Engine::GameObject* PrefabFor(int index) const;
};

class UIContactList : public Engine::Component {
    ENGINE_TYPE(UIContactList, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIContactList>& t) {
        t.Field("listView", &UIContactList::listView).Field("goEmpty", &UIContactList::goEmpty);
    }
    void Construct(TK::GameBase::ItemsGetter<ContactItem>& contacts) { contactsGetter = &contacts; }

    Engine::Ref<UIContactListView> listView;
    Engine::Ref<Engine::GameObject> goEmpty;  // "暂无联系人", shown without rows

    void RefreshList();
    const std::vector<std::shared_ptr<UIContactModel>>& Models() const { return models; }

protected:
    void OnEnable() override;

private:
    TK::GameBase::ItemsGetter<ContactItem>* contactsGetter = nullptr;
    std::vector<std::shared_ptr<UIContactModel>> models;
};

class UIContactDetail : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UIContactDetail, TK::GameBase::UiDialog)
public:
    static void DescribeType(Engine::TypeBuilder<UIContactDetail>& t);

    Engine::Ref<Engine::Text> txtName;
    Engine::Ref<TK::Addressable::UIAddressableImage> imgPortrait;
    Engine::Ref<Engine::Text> txtDesc;
    Engine::Ref<Engine::Text> txtFavour;
    Engine::Ref<Engine::Image> imgFavor;
    // Hidden images of the template holding the two favour pictures.
    Engine::Ref<Engine::Image> spFavorGood;
    Engine::Ref<Engine::Image> spFavorBad;
    Engine::Ref<Engine::Text> txtJobTitle;
    Engine::Ref<Engine::Text> txtAge;
    Engine::Ref<Engine::Text> txtPhoneNumber;

    // The argument is the contact item (ItemContact*); anything else shows nothing, with an error.
    void OnWillShow(const std::any& param) override;
    void OnDidHide() override;
    void Setup(const ContactItem& contact);
};

// One property bar: the name, and a bar and / or the value as a whole number.
class UIContactProperty : public Engine::Component {
    ENGINE_TYPE(UIContactProperty, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIContactProperty>& t) {
        t.Field("hasBar", &UIContactProperty::hasBar)
            .Field("hasTxtValue", &UIContactProperty::hasTxtValue)
            .Field("txtName", &UIContactProperty::txtName)
            .Field("bar", &UIContactProperty::bar)
            .Field("txtValue", &UIContactProperty::txtValue);
    }
    bool hasBar = true;
    bool hasTxtValue = true;
    Engine::Ref<Engine::Text> txtName;
    Engine::Ref<UIProgressBar> bar;
    Engine::Ref<Engine::Text> txtValue;

    void Setup(const std::string& propertyName, std::int32_t value);
};

class UIAboutMe : public Engine::Component {
    ENGINE_TYPE(UIAboutMe, Engine::Component)
public:
    struct PropertyBar {
        ENGINE_STRUCT(PropertyBar)
        Config::ConfigRef<Config::ContactPropertyConfig> PropertyConfig;
        Engine::Ref<UIContactProperty> Bar;
        static void DescribeType(Engine::TypeBuilder<PropertyBar>& t) {
            t.Field("Config", &PropertyBar::PropertyConfig).Field("UIContactProperty", &PropertyBar::Bar);
        }
    };
    static void DescribeType(Engine::TypeBuilder<UIAboutMe>& t) {
        t.Field("imgPortrait", &UIAboutMe::imgPortrait)
            .Field("propertyBarList", &UIAboutMe::propertyBarList)
            .Field("txtMyName", &UIAboutMe::txtMyName)
            .Field("txtStartDate", &UIAboutMe::txtStartDate);
    }
    void Construct(BusinessLogic::VornChat::Chat::ChatEnvironment& environment, TK::GameBase::IItemGetter& items,
                   BusinessLogic::DateTimeUtils::StartDate& date) {
        player = &environment;
        itemGetter = &items;
        startDate = &date;
    }

    Engine::Ref<TK::Addressable::UIAddressableImage> imgPortrait;
    std::vector<PropertyBar> propertyBarList;
    Engine::Ref<Engine::Text> txtMyName;  // may be unset
    Engine::Ref<Engine::Text> txtStartDate;

    void RefreshPropertyBars();
    // "{0}/{1:D2}/{2:D2}".
    static std::string FormatStartDate(int year, int month, int day);

protected:
    void Start() override;
    void OnEnable() override { RefreshPropertyBars(); }
    void OnDestroy() override;

private:
    BusinessLogic::VornChat::Chat::ChatEnvironment* player = nullptr;
    TK::GameBase::IItemGetter* itemGetter = nullptr;
    BusinessLogic::DateTimeUtils::StartDate* startDate = nullptr;
};

}  // namespace Brevant::UI::VornChat::Contact
