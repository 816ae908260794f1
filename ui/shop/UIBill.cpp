/*
 * Runs two dialogs whose content arrives through the untyped show parameter. The poster takes a
 * pointer to a bill record, loads its image when shown, unloads it once hidden, and opens the
 * record's URL on a press if the record allows it. The double-reward dialog takes a list of two
 * item collections, fills a row of authored slots from each, then rebuilds the layout. A separate
 * helper sorts bill records.
 */
#include "ui/shop/UIBill.h"

#include <algorithm>
#include <string>

#include "definitions/configs/PhoneConfigs.h"
#include "definitions/defined/CountingItem.h"
#include "definitions/defined/RecordUrl.h"
#include "framework/images/UIAddressableImage.h"
#include "framework/logging/TKLog.h"
#include "platform/assets/AssetReference.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "ui/widgets/WidgetSprites.h"

ENGINE_REGISTER_TYPE(Brevant::UI::Shop::UIBill);
ENGINE_REGISTER_TYPE(Brevant::UI::Shop::ShowBillOnStart);
ENGINE_REGISTER_TYPE(Brevant::UI::Shop::UIDoubleRewardItem);
ENGINE_REGISTER_TYPE(Brevant::UI::Shop::UIDoubleReward812);

namespace Brevant::UI::Shop {

using TK::TKLog;

// ---- the poster ----

void UIBill::DescribeType(Engine::TypeBuilder<UIBill>& t) {
    t.Field("imgBill", &UIBill::imgBill).Field("btnJump", &UIBill::btnJump);
}

void UIBill::Awake() {
    UiDialog::Awake();
    if (Engine::Button* b = btnJump.Get()) b->onClick.AddListener(this, &UIBill::Jump);
}

void UIBill::OnWillShow(const std::any& param) {
    UiDialog::OnWillShow(param);
    // The cast matches the exact type only: a record passed by value, or a pointer to non-const,
    // counts as no record.
    const auto* bill = std::any_cast<const Config::BillConfig*>(&param);
    // Overwritten on every show, so a failed show also clears the previous record and Jump then
    // does nothing.
    billConfig_ = bill ? *bill : nullptr;
    if (!billConfig_) {
        // Nothing to show: the dialog goes again at once.
        TKLog::LogError("[UIBill]shown without a bill record");
        HideDirectly();
        return;
    }
    TK::Addressable::UIAddressableImage* image = imgBill.Get();
    if (!image) return;
    if (Engine::Image* target = image->Target()) target->SetAlphaHitTestMinimumThreshold(kAlphaHitThreshold);
    image->LoadAsync(Engine::AssetReference(billConfig_->ImageRef), true);
}

void UIBill::OnDidHide() {
    // Unloading waits until the dialog has hidden, so the poster stays visible while it closes.
    if (TK::Addressable::UIAddressableImage* image = imgBill.Get()) image->Unload();
    UiDialog::OnDidHide();
}

void UIBill::Jump() {
    if (!billConfig_ || !billConfig_->CanJump) return;
    // A failed open is only logged; the dialog stays up.
    if (Engine::Status opened = Defined::OpenRecordUrl(billConfig_->Url); !opened) {
        TKLog::LogWarning("[UIBill]bill {0}: {1}", billConfig_->Id, opened.ErrorText());
    }
}

void ShowBillOnStart::SortBill(std::vector<const Config::BillConfig*>& bills) {
    // Ascending by Order, and stable: orders 2, 1, 2 become 1, then the two 2s as they came. The
    // comparison dereferences both pointers, so the list must hold no nulls.
    std::stable_sort(bills.begin(), bills.end(),
                     [](const Config::BillConfig* a, const Config::BillConfig* b) { return a->Order < b->Order; });
}

// ---- the double reward ----

void UIDoubleRewardItem::DescribeType(Engine::TypeBuilder<UIDoubleRewardItem>& t) {
    t.Field("imgIcon", &UIDoubleRewardItem::imgIcon).Field("txtNum", &UIDoubleRewardItem::txtNum);
}

void UIDoubleRewardItem::Setup(const Defined::CountingItem& item) {
    const TK::GameBase::BaseConfig* config = item.Item.Get();
    if (Engine::Image* icon = imgIcon.Get()) {
        // An item whose config doesn't resolve clears the icon but still shows its number.
        icon->SetSprite(config ? LoadRecordSprite(config->Image, &hold_) : nullptr);
        // Must follow SetSprite, because the native size comes from the current sprite.
        icon->SetNativeSize();
    }
    if (Engine::Text* text = txtNum.Get()) text->SetText(std::to_string(item.Num));
    if (Engine::RectTransform* rect = GetGameObject().GetRectTransform()) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void UIDoubleReward812::DescribeType(Engine::TypeBuilder<UIDoubleReward812>& t) {
    t.Field("foundItems", &UIDoubleReward812::foundItems).Field("grantedItems", &UIDoubleReward812::grantedItems);
}

void UIDoubleReward812::Fill(const std::vector<Engine::Ref<UIDoubleRewardItem>>& row,
                             const Defined::CountingItemCollection* items) {
    // Every slot is hidden first, so a shorter list, or none at all, leaves nothing behind from an
    // earlier show.
    for (const auto& slot : row) {
        if (UIDoubleRewardItem* s = slot.Get()) s->GetGameObject().SetActive(false);
    }
    const std::int32_t count = items ? items->Count() : 0;
    for (std::int32_t i = 0; i < count; ++i) {
        // Five items for three slots fill slots 0 to 2; at index 3 the warning is logged once and
        // the loop ends.
        if (static_cast<std::size_t>(i) >= row.size()) {
            TKLog::LogWarning("[UIDoubleReward812]{0} items for {1} slots: the rest are left out", count, row.size());
            break;
        }
        UIDoubleRewardItem* slot = row[static_cast<std::size_t>(i)].Get();
        const Defined::CountingItem* item = (*items)[i];
        // Item i belongs to slot i, so a gap on either side is skipped without moving later items
        // up.
        if (!slot || !item) continue;
        slot->GetGameObject().SetActive(true);
        slot->Setup(*item);
    }
}

void UIDoubleReward812::OnWillShow(const std::any& param) {
    UiDialog::OnWillShow(param);
    const Defined::CountingItemCollection* found = nullptr;
    const Defined::CountingItemCollection* granted = nullptr;
    // Entry 0 is the found collection and entry 1 the granted one. Each is cast on its own, so a
    // wrong type empties only its own row.
    if (const auto* list = std::any_cast<std::vector<std::any>>(&param); list && list->size() >= 2) {
        if (const auto* f = std::any_cast<const Defined::CountingItemCollection*>(&(*list)[0])) found = *f;
        if (const auto* g = std::any_cast<const Defined::CountingItemCollection*>(&(*list)[1])) granted = *g;
    }
    Fill(foundItems, found);
    Fill(grantedItems, granted);
    // Runs after both rows are filled, because the sizes depend on which slots are active and what
    // they hold. Each fitter is off while its own rect is rebuilt, then enabled again.
    for (Engine::ContentSizeFitter* fitter : GetGameObject().GetComponentsInChildren<Engine::ContentSizeFitter>()) {
        fitter->SetEnabled(false);
        if (Engine::RectTransform* rect = fitter->GetGameObject().GetRectTransform()) {
            Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
        }
        fitter->SetEnabled(true);
    }
}

}  // namespace Brevant::UI::Shop
