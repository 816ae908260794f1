/*
 * Fills three small dialogs from a config record handed over as the launch argument. Each show
 * passes the argument through RecordOf, which accepts two pointer forms and yields a typed record
 * or null, and Setup runs only on a typed one. The shared helpers skip a widget reference that is
 * not set, so a layout may leave widgets out. Pictures are loaded in Setup and released in
 * OnDidHide, while the shop button is set anew on each Setup.
 */
#include "ui/scenechat/UISceneChatIntros.h"

#include <string>
#include <utility>

#include "definitions/configs/CurrencyConfigs.h"
#include "framework/logging/TKLog.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

ENGINE_REGISTER_TYPE(Brevant::UI::SceneChat::UIShowFileImage);
ENGINE_REGISTER_TYPE(Brevant::UI::SceneChat::UIFileItemIntro);
ENGINE_REGISTER_TYPE(Brevant::UI::SceneChat::UIContactIntro);

namespace Brevant::UI::SceneChat {

namespace {

// The launch argument as a record of the class wanted; null (with its error) otherwise.
template <class T>
const T* RecordOf(const std::any& param, const char* dialog) {
    // std::any_cast matches the stored type exactly, so both pointer forms are tried: a pointer to
    // the base record and a pointer to T itself. A non-const T* matches neither and ends in the
    // error below.
    const TK::GameBase::BaseConfig* record = nullptr;
    if (const auto* base = std::any_cast<const TK::GameBase::BaseConfig*>(&param)) record = *base;
    if (const auto* exact = std::any_cast<const T*>(&param)) record = *exact;
    // dynamic_cast gives null for a null pointer as well as for another class, so this one check
    // covers an empty argument, a null record and a wrong record. For example, a base pointer to a
    // ContactConfig gives null when T is FileItemConfig.
    const T* typed = dynamic_cast<const T*>(record);
    if (!typed) TK::TKLog::LogError("[{0}]没有可显示的档案", dialog);
    return typed;
}

void SetText(const Engine::Ref<Engine::Text>& text, std::string value) {
    if (Engine::Text* t = text.Get()) t->SetText(std::move(value));
}

void Load(const Engine::Ref<TK::Addressable::UIAddressableImage>& image, const std::string& key) {
    TK::Addressable::UIAddressableImage* target = image.Get();
    if (!target) return;
    // An empty key still has to act on the widget: without the unload, a picture from an earlier
    // Setup would stay on it.
    if (key.empty()) {
        target->Unload();
        return;
    }
    target->LoadAsync(Engine::AssetReference(key), true);
}

void Unload(const Engine::Ref<TK::Addressable::UIAddressableImage>& image) {
    if (TK::Addressable::UIAddressableImage* target = image.Get()) target->Unload();
}

// Shown only when the commodity has a shopping link to open.
void SetupShopLink(const Engine::Ref<Shop::UIJumpToRealShop>& widget, const Config::ShopCommodityConfig* commodity) {
    Shop::UIJumpToRealShop* shop = widget.Get();
    if (!shop) return;
    // The commodity is tested first because a record may have none. A commodity without a link is
    // treated the same way: Setup gets null, which replaces an earlier commodity, and the button
    // hides.
    const bool linked = commodity && commodity->JumpToShoppingLinkConfig.Get();
    shop->Setup(linked ? commodity : nullptr);
    linked ? shop->Show() : shop->Hide();
}

}  // namespace

// ---- the image file ----

void UIShowFileImage::DescribeType(Engine::TypeBuilder<UIShowFileImage>& t) {
    t.Field("addressableImage", &UIShowFileImage::addressableImage)
        .Field("uiJumpToRealShop", &UIShowFileImage::uiJumpToRealShop)
        .Field("imgBorder", &UIShowFileImage::imgBorder)
        .Field("layoutGroup", &UIShowFileImage::layoutGroup);
}

void UIShowFileImage::OnWillShow(const std::any& param) {
    UiDialog::OnWillShow(param);
    if (const auto* config = RecordOf<Config::FileImageConfig>(param, "UIShowFileImage")) Setup(*config);
}

// Sets the border and the layout group in both cases, framed or not, so showing a second file on
// the same dialog does not inherit the first one's frame.
void UIShowFileImage::Setup(const Config::FileImageConfig& config) {
    Load(addressableImage, config.ImageRef);
    const bool framed = config.ShowInBorder;
    if (Engine::Image* border = imgBorder.Get()) border->SetEnabled(framed);
    if (Engine::HorizontalOrVerticalLayoutGroup* group = layoutGroup.Get()) {
        group->SetEnabled(framed);
        if (framed) group->SetChildAlignment(Engine::TextAnchor::LowerCenter);
    }
    // With the layout group switched off above, the picture is placed by hand. Both anchors at
    // (0.5, 0.5) meet in the parent's centre, the pivot is the picture's own centre and the offset
    // is zero, so the two centres coincide.
    if (!framed) {
        if (auto* picture = addressableImage.Get() ? addressableImage.Get()->GetGameObject().GetComponent<Engine::RectTransform>() : nullptr) {
            picture->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            picture->SetPivot({0.5f, 0.5f});
            picture->SetAnchoredPosition({0, 0});
        }
    }
    SetupShopLink(uiJumpToRealShop, config.CommodityConfig.Get());
}

// The picture is released here and not in a will-hide step, so it is still there while the dialog
// closes.
void UIShowFileImage::OnDidHide() {
    Unload(addressableImage);
    UiDialog::OnDidHide();
}

// ---- the file item ----

void UIFileItemIntro::DescribeType(Engine::TypeBuilder<UIFileItemIntro>& t) {
    t.Field("txtName", &UIFileItemIntro::txtName)
        .Field("addressableImage", &UIFileItemIntro::addressableImage)
        .Field("txtDescription", &UIFileItemIntro::txtDescription)
        .Field("uiJumpToRealShop", &UIFileItemIntro::uiJumpToRealShop);
}

void UIFileItemIntro::OnWillShow(const std::any& param) {
    UiDialog::OnWillShow(param);
    if (const auto* config = RecordOf<Config::FileItemConfig>(param, "UIFileItemIntro")) Setup(*config);
}

void UIFileItemIntro::Setup(const Config::FileItemConfig& config) {
    SetText(txtName, config.Name);
    Load(addressableImage, config.ImageRef);
    SetText(txtDescription, config.Description);
    SetupShopLink(uiJumpToRealShop, config.CommodityConfig.Get());
}

void UIFileItemIntro::OnDidHide() {
    Unload(addressableImage);
    UiDialog::OnDidHide();
}

// ---- the contact ----

void UIContactIntro::DescribeType(Engine::TypeBuilder<UIContactIntro>& t) {
    t.Field("txtName", &UIContactIntro::txtName)
        .Field("imgAvatar", &UIContactIntro::imgAvatar)
        .Field("txtAge", &UIContactIntro::txtAge)
        .Field("txtJob", &UIContactIntro::txtJob)
        .Field("txtPhoneNo", &UIContactIntro::txtPhoneNo)
        .Field("txtDesc", &UIContactIntro::txtDesc);
}

void UIContactIntro::OnWillShow(const std::any& param) {
    UiDialog::OnWillShow(param);
    if (const auto* config = RecordOf<Config::ContactConfig>(param, "UIContactIntro")) Setup(*config);
}

// Every text is written even when the record's string is empty, which clears what an earlier
// contact left. txtAge shows the Birthday string as it stands; no age is worked out from it.
void UIContactIntro::Setup(const Config::ContactConfig& config) {
    SetText(txtName, config.Name);
    SetText(txtAge, config.Birthday);
    SetText(txtDesc, config.Description);
    SetText(txtJob, config.JobTitle);
    SetText(txtPhoneNo, config.PhoneNo);
    Load(imgAvatar, config.PortraitRef);
}

void UIContactIntro::OnDidHide() {
    Unload(imgAvatar);
    UiDialog::OnDidHide();
}

}  // namespace Brevant::UI::SceneChat
