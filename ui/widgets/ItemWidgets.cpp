/*
 * Fills item, contact and progress widgets from configuration records and inventory values. The
 * item widgets turn an id or an argument into a record and write its picture and texts, while the
 * contact widget remembers an id, reads the value from the inventory and listens for property
 * signals between OnEnable and OnDisable. The injected getters and the signal bus may be null, and
 * a widget reference that is not set is skipped, so a template can leave parts out. Setup,
 * RefreshUi and Fit act when called.
 */
#include "ui/widgets/ItemWidgets.h"

#include <string>

#include "definitions/configs/CommodityConfigs.h"
#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/PhoneConfigs.h"
#include "framework/config/IConfigGetter.h"
#include "framework/extensions/GraphicExtensions.h"
#include "framework/images/UIAddressableImageV1.h"
#include "framework/inventory/IItemGetter.h"
#include "logic/contact/ItemContact.h"
#include "logic/signals/MessengerSignals.h"
#include "platform/assets/AssetReference.h"
#include "platform/core/Format.h"
#include "platform/di/Container.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Slider.h"
#include "ui/widgets/WidgetSprites.h"

ENGINE_REGISTER_TYPE(Brevant::UI::UIItemWithNum);
ENGINE_INJECTABLE(Brevant::UI::UIItemWithNum);
ENGINE_REGISTER_TYPE(Brevant::UI::UICommonAcquireItem);
ENGINE_INJECTABLE(Brevant::UI::UICommonAcquireItem);
ENGINE_REGISTER_TYPE(Brevant::UI::UIContactPropertyDynamic);
ENGINE_INJECTABLE(Brevant::UI::UIContactPropertyDynamic);
// The last two types take nothing from the container: they have no Construct, so they are
// registered but not marked injectable.
ENGINE_REGISTER_TYPE(Brevant::UI::UIImageWidthFitter);
ENGINE_REGISTER_TYPE(Brevant::UI::UIProgressBar);

namespace Brevant::UI {

using BusinessLogic::VornChat::Contact::ItemContact;

// ---- item with a count ----

void UIItemWithNum::DescribeType(Engine::TypeBuilder<UIItemWithNum>& t) {
    t.Field("imgIcon", &UIItemWithNum::imgIcon)
        .Field("setNativeSize", &UIItemWithNum::setNativeSize)
        .Field("txtNum", &UIItemWithNum::txtNum);
}

// Without a getter the record counts as missing: the icon is cleared and the count is still
// written.
void UIItemWithNum::Setup(std::int32_t itemId, std::int32_t count) {
    Setup(configGetter_ ? configGetter_->GetBaseConfig(itemId) : nullptr, count);
}

void UIItemWithNum::Setup(const TK::GameBase::BaseConfig* config, std::int32_t count) {
    if (Engine::Image* icon = imgIcon.Get()) {
        // Null is assigned on purpose when there is no record, so a widget set up a second time
        // does not keep the previous item's icon.
        icon->SetSprite(config ? LoadRecordSprite(config->Image) : nullptr);
        // Has to follow SetSprite, since the native size comes from the sprite just assigned.
        if (config && setNativeSize) icon->SetNativeSize();
    }
    if (Engine::Text* num = txtNum.Get()) num->SetText(std::to_string(count));
}

// ---- acquire pop-up ----

void UICommonAcquireItem::DescribeType(Engine::TypeBuilder<UICommonAcquireItem>& t) {
    t.Field("imgTarget", &UICommonAcquireItem::imgTarget)
        .Field("txtName", &UICommonAcquireItem::txtName)
        .Field("txtDesc", &UICommonAcquireItem::txtDesc)
        .Field("goNumBg", &UICommonAcquireItem::goNumBg)
        .Field("txtNum", &UICommonAcquireItem::txtNum)
        .Field("txtIcon", &UICommonAcquireItem::txtIcon);
}

// The base class handles the argument first, even when it turns out not to be item data.
void UICommonAcquireItem::OnWillShow(const std::any& param) {
    UiDialog::OnWillShow(param);
    const Config::ItemDataV2* data = nullptr;
    // The pointer form of any_cast gives null on a mismatch instead of throwing. It matches the
    // stored type exactly and adds no const, so a value, a pointer to const and a plain pointer
    // each need their own attempt. For a value, data points into param and is good only during
    // this call.
    if (const auto* value = std::any_cast<Config::ItemDataV2>(&param)) data = value;
    else if (const auto* pointer = std::any_cast<const Config::ItemDataV2*>(&param)) data = *pointer;
    else if (const auto* mutablePointer = std::any_cast<Config::ItemDataV2*>(&param)) data = *mutablePointer;
    // Also reached when the argument holds a null pointer of a matching type.
    if (!data) return;
    RefreshUi(configGetter_ ? configGetter_->GetBaseConfig(data->Config.Id()) : data->Config.Get(), data->Num);
}

void UICommonAcquireItem::RefreshUi(const TK::GameBase::BaseConfig* config, std::int32_t count) {
    const std::shared_ptr<Engine::Sprite> picture = config ? LoadRecordSprite(config->ImageAcquired) : nullptr;
    if (Engine::Image* image = imgTarget.Get()) {
        image->SetSprite(picture);
        if (picture) image->SetNativeSize();
        // Without a picture the text below stands in its place.
        image->SetCull(!picture);
    }
    if (Engine::Text* name = txtName.Get()) name->SetText(config ? config->Name : std::string());
    if (Engine::Text* desc = txtDesc.Get()) desc->SetText(config ? config->DescAcquired : std::string());
    // Written in both cases: with a picture the text becomes empty, which clears what an earlier
    // item left there. Without one, a line record shows its line, a desktop line record its own,
    // and other records their name.
    if (Engine::Text* icon = txtIcon.Get()) {
        std::string shown;
        if (config && !picture) {
            if (const auto* line = dynamic_cast<const Config::LineConfig*>(config)) shown = line->strLine;
            else if (const auto* desktopLine = dynamic_cast<const Config::DesktopLineConfig*>(config)) shown = desktopLine->Line;
            else shown = config->Name;
        }
        icon->SetText(shown);
    }
    // Background and number switch at the same point: count 2 gives an active background and "x2",
    // while 1, 0 or a negative count gives an inactive one and an empty text.
    if (Engine::GameObject* background = goNumBg.Get()) background->SetActive(count > 1);
    if (Engine::Text* num = txtNum.Get()) num->SetText(count >= 2 ? Engine::Format("x{0}", count) : std::string());
}

// ---- a contact's property ----

void UIContactPropertyDynamic::DescribeType(Engine::TypeBuilder<UIContactPropertyDynamic>& t) {
    t.Field("txtProperty", &UIContactPropertyDynamic::txtProperty)
        .Field("showImage", &UIContactPropertyDynamic::showImage)
        .Field("uiAddressableImageV1", &UIContactPropertyDynamic::uiAddressableImageV1)
        .Field("commaSeperated", &UIContactPropertyDynamic::commaSeperated)
        .Field("contactPropertyType", &UIContactPropertyDynamic::contactPropertyType);
}

// An id of 0 means that no contact has been set up, so a refresh before Setup finds nothing.
const ItemContact* UIContactPropertyDynamic::Contact() const {
    return itemGetter_ && contactId_ ? itemGetter_->GetItem<ItemContact>(contactId_) : nullptr;
}

void UIContactPropertyDynamic::Setup(const ItemContact& contact) {
    // Stored before RefreshUI, which looks the contact up by this id and does not use the
    // reference passed in. A contact that the inventory does not hold therefore leaves the text
    // unchanged.
    contactId_ = contact.ItemId();
    if (showImage) {
        if (TK::Addressable::UIAddressableImageV1* image = uiAddressableImageV1.Get()) {
            const Config::ContactConfig* config = contact.Config();
            if (config) image->LoadAsync(Engine::AssetReference(config->PortraitRef), true);
        }
    }
    RefreshUI();
}

void UIContactPropertyDynamic::Setup(const ItemContact& contact, Defined::ContactPropertyType type) {
    // Assigned before the other Setup runs, because the refresh at its end reads the type.
    contactPropertyType = type;
    Setup(contact);
}

void UIContactPropertyDynamic::RefreshUI() {
    Engine::Text* label = txtProperty.Get();
    const ItemContact* contact = Contact();
    // With no contact the old text stays; it is not blanked.
    if (!label || !contact) return;
    const std::int32_t value = contact->QueryPropertyValue(contactPropertyType);
    // For 12345 the grouped form is "12,345" and the plain one "12345".
    label->SetText(commaSeperated ? Engine::Format("{0:N0}", value) : std::to_string(value));
}

void UIContactPropertyDynamic::OnEnable() {
    if (!signalBus_) return;
    const Engine::Ref<UIContactPropertyDynamic> self(this);
    // The handler lives as long as listening_ holds the connection, and it captures a Ref so that
    // a widget that is gone is ignored.
    listening_ = signalBus_->Connect<BusinessLogic::Signals::OnContactPropertyUpdatedSignal>(
        [self](const BusinessLogic::Signals::OnContactPropertyUpdatedSignal& s) {
            UIContactPropertyDynamic* widget = self.Get();
            const ItemContact* contact = widget ? widget->Contact() : nullptr;
            // Contacts are matched by the address of their configuration record. The null test
            // keeps a signal without a record from matching a contact that has none. The changed
            // property is not compared, so a change of another property of the same contact also
            // causes a refresh.
            if (contact && s.ContactConfig && s.ContactConfig == contact->Config()) widget->RefreshUI();
        });
}

void UIContactPropertyDynamic::OnDisable() {
    // Assigning an empty connection drops the held one, which ends the listening.
    listening_ = {};
    if (showImage)
        if (TK::Addressable::UIAddressableImageV1* image = uiAddressableImageV1.Get()) image->Unload();
}

// ---- width fitter ----

void UIImageWidthFitter::DescribeType(Engine::TypeBuilder<UIImageWidthFitter>& t) {
    t.Field("target", &UIImageWidthFitter::target)
        .Field("maxWidth", &UIImageWidthFitter::maxWidth)
        .Field("preserveAspect", &UIImageWidthFitter::preserveAspect);
}

// Replaces any current target, and leaves it empty when this object has no image; Fit then does
// nothing.
void UIImageWidthFitter::AutoSetImage() { target = Engine::Ref<Engine::Image>(GetGameObject().GetComponent<Engine::Image>()); }

void UIImageWidthFitter::Awake() {
    // A target set by the template is kept.
    if (!target.Get()) AutoSetImage();
}

// Nothing here calls Fit on its own: it has to be called after the sprite or maxWidth changes.
void UIImageWidthFitter::Fit() {
    Engine::Image* image = target.Get();
    if (!image) return;
    image->SetPreserveAspect(true);
    TK::Extensions::ImageExtensions::SetMaxWidth(*image, maxWidth, preserveAspect);
}

// ---- progress bar ----

void UIProgressBar::DescribeType(Engine::TypeBuilder<UIProgressBar>& t) { t.Field("slider", &UIProgressBar::slider); }

void UIProgressBar::SetMaxValue(std::int32_t value) {
    // The slider works in floats, which hold whole numbers exactly up to 16,777,216; above that
    // neighbouring values can become equal.
    if (Engine::Slider* s = slider.Get()) s->SetMaxValue(static_cast<float>(value));
}

void UIProgressBar::SetValue(std::int32_t value) {
    if (Engine::Slider* s = slider.Get()) s->SetValue(static_cast<float>(value));
}

}  // namespace Brevant::UI
