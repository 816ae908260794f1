#pragma once

// Widgets that templates place: an item icon with a count, the dialog that presents one acquired
// item, a live property value of a contact, an image kept within a width, an integer progress bar.

#include <any>
#include <cstdint>
#include <string>

#include "definitions/defined/Enums.h"
#include "framework/dialogs/UiDialog.h"
#include "platform/core/Ref.h"
#include "platform/di/SignalConnection.h"
#include "platform/scene/Component.h"

namespace Engine {
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace Engine
namespace TK::GameBase {
class BaseConfig;
class IItemGetter;
}  // namespace TK::GameBase
namespace TK::Interface {
class IConfigGetter;
}
namespace TK::Addressable {
class UIAddressableImageV1;
}
namespace Brevant::BusinessLogic::VornChat::Contact {
class ItemContact;
}

namespace Brevant::UI {

// An item's picture (its record's Image, at its own size when setNativeSize) and its count.
class UIItemWithNum : public Engine::Component {
    ENGINE_TYPE(UIItemWithNum, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIItemWithNum>& t);
    void Construct(TK::Interface::IConfigGetter* configGetter) { configGetter_ = configGetter; }

    Engine::Ref<Engine::Image> imgIcon;
    bool setNativeSize = true;
    Engine::Ref<Engine::Text> txtNum;

    void Setup(std::int32_t itemId, std::int32_t count);
    // Without a record the icon is cleared; the count is shown in decimal either way.
    void Setup(const TK::GameBase::BaseConfig* config, std::int32_t count);

private:
    TK::Interface::IConfigGetter* configGetter_ = nullptr;
};

// The pop-up presenting one acquired item (launched as UICommonAcquireItem, and as
// UICommonAcquireCurrency for currencies): its argument is a Config::ItemDataV2 (or a pointer
// to one); anything else leaves the dialog as it is.
class UICommonAcquireItem : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UICommonAcquireItem, TK::GameBase::UiDialog)
public:
    static void DescribeType(Engine::TypeBuilder<UICommonAcquireItem>& t);
    // The holder's record is looked up through the injected getter (the static one otherwise).
    void Construct(TK::Interface::IConfigGetter* configGetter) { configGetter_ = configGetter; }

    Engine::Ref<Engine::Image> imgTarget;
    Engine::Ref<Engine::Text> txtName;
    Engine::Ref<Engine::Text> txtDesc;
    Engine::Ref<Engine::GameObject> goNumBg;
    Engine::Ref<Engine::Text> txtNum;
    Engine::Ref<Engine::Text> txtIcon;

    void OnWillShow(const std::any& param) override;
    // The record's ImageAcquired at its own size (or, without one, a text in its place: the line
    // of a line item, else the name), its name and acquired description; "x{count}" on its
    // background for counts of 2 and more, nothing for 1.
    void RefreshUi(const TK::GameBase::BaseConfig* config, std::int32_t count);

private:
    TK::Interface::IConfigGetter* configGetter_ = nullptr;
};

// One property of a contact, kept up to date while enabled: every change of that contact's
// properties refreshes it ("{0:N0}" grouping when commaSeperated). The contact is looked up by
// its id at each refresh, so a reloaded inventory is followed.
class UIContactPropertyDynamic : public Engine::Component {
    ENGINE_TYPE(UIContactPropertyDynamic, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIContactPropertyDynamic>& t);
    void Construct(Engine::SignalBus* signalBus, TK::GameBase::IItemGetter* itemGetter) {
        signalBus_ = signalBus;
        itemGetter_ = itemGetter;
    }

    Engine::Ref<Engine::Text> txtProperty;
    bool showImage = false;
    Engine::Ref<TK::Addressable::UIAddressableImageV1> uiAddressableImageV1;
    bool commaSeperated = false;
    Defined::ContactPropertyType contactPropertyType = Defined::ContactPropertyType::FavorToQNT;

    void Setup(const BusinessLogic::VornChat::Contact::ItemContact& contact);
    void Setup(const BusinessLogic::VornChat::Contact::ItemContact& contact, Defined::ContactPropertyType type);
    void RefreshUI();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    const BusinessLogic::VornChat::Contact::ItemContact* Contact() const;

    Engine::SignalBus* signalBus_ = nullptr;
    TK::GameBase::IItemGetter* itemGetter_ = nullptr;
    std::int32_t contactId_ = 0;
    Engine::SignalConnection listening_;
};

// Keeps `target` within maxWidth (its height following the sprite's aspect with preserveAspect).
// An unset target is the image on the same object.
class UIImageWidthFitter : public Engine::Component {
    ENGINE_TYPE(UIImageWidthFitter, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIImageWidthFitter>& t);

    Engine::Ref<Engine::Image> target;
    float maxWidth = 0;
    bool preserveAspect = true;

    void Fit();
    void AutoSetImage();

protected:
    void Awake() override;
};

class UIProgressBar : public Engine::Component {
    ENGINE_TYPE(UIProgressBar, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIProgressBar>& t);

    Engine::Ref<Engine::Slider> slider;

    void SetMaxValue(std::int32_t value);
    void SetValue(std::int32_t value);
};

}  // namespace Brevant::UI
