#pragma once

// The three small dialogs that a dialogue opens above its scene (and the review list opens
// again): an image file's picture, a file item's card and a contact's profile. Each takes its
// record as the one argument (a record pointer of its class), fills its widgets as it is about
// to show and lets its picture go once it has hidden. A record of another class, or none, shows
// the dialog empty with one error naming the dialog.
//
// The image and the file item offer the shop-link button when their commodity has a shopping
// link (a tap opens it in the system browser); otherwise the button is hidden.

#include <any>

#include "definitions/configs/CommodityConfigs.h"
#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/ShopCommodityConfig.h"
#include "framework/dialogs/UiDialog.h"
#include "framework/images/UIAddressableImage.h"
#include "platform/core/Ref.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "ui/shop/UIJumpToRealShop.h"

namespace Brevant::UI::SceneChat {

class UIShowFileImage : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UIShowFileImage, TK::GameBase::UiDialog)
public:
    static void DescribeType(Engine::TypeBuilder<UIShowFileImage>& t);

    Engine::Ref<TK::Addressable::UIAddressableImage> addressableImage;
    Engine::Ref<Shop::UIJumpToRealShop> uiJumpToRealShop;
    Engine::Ref<Engine::Image> imgBorder;
    Engine::Ref<Engine::HorizontalOrVerticalLayoutGroup> layoutGroup;

    void OnWillShow(const std::any& param) override;
    void OnDidHide() override;
    // In its border: framed, the picture at the bottom centre; else centred with no frame.
    void Setup(const Config::FileImageConfig& config);
};

class UIFileItemIntro : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UIFileItemIntro, TK::GameBase::UiDialog)
public:
    static void DescribeType(Engine::TypeBuilder<UIFileItemIntro>& t);

    Engine::Ref<Engine::Text> txtName;
    Engine::Ref<TK::Addressable::UIAddressableImage> addressableImage;
    Engine::Ref<Engine::Text> txtDescription;
    Engine::Ref<Shop::UIJumpToRealShop> uiJumpToRealShop;

    void OnWillShow(const std::any& param) override;
    void OnDidHide() override;
    void Setup(const Config::FileItemConfig& config);
};

class UIContactIntro : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UIContactIntro, TK::GameBase::UiDialog)
public:
    static void DescribeType(Engine::TypeBuilder<UIContactIntro>& t);

    Engine::Ref<Engine::Text> txtName;
    Engine::Ref<TK::Addressable::UIAddressableImage> imgAvatar;
    Engine::Ref<Engine::Text> txtAge;
    Engine::Ref<Engine::Text> txtJob;
    Engine::Ref<Engine::Text> txtPhoneNo;
    Engine::Ref<Engine::Text> txtDesc;

    void OnWillShow(const std::any& param) override;
    void OnDidHide() override;
    void Setup(const Config::ContactConfig& config);
};

}  // namespace Brevant::UI::SceneChat
