/*
 * Fills a mail's texts from the shared pointer it is opened with, deletes the mail on request, and
 * for a mail with rewards claims and grants them. ShowMail sets the current mail for both screens;
 * Delete and ClaimRewards do nothing without one. Claiming runs from ClaimRewards through the
 * service's answer to Grant and then RefreshRewardState, which rebuilds the cells and swaps the
 * claim button for the delete button. The callbacks of remote calls hold a Ref and look the dialog
 * up again, since it may be gone when the answer comes.
 */
#include "ui/mail/UIMailDetail.h"

#include <utility>

#include "definitions/configs/PhoneConfigs.h"
#include "definitions/defined/Constants.h"
#include "definitions/defined/CountingItem.h"
#include "definitions/defined/Mail.h"
#include "definitions/dialogs/ITipUi.h"
#include "definitions/interfaces/IMailApi.h"
#include "framework/config/IConfigGetter.h"
#include "framework/extensions/GraphicExtensions.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/logging/TKLog.h"
#include "logic/mail/ItemMail.h"
#include "logic/signals/CurrencySignals.h"
#include "platform/di/CodedError.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/scene/GameObject.h"
#include "platform/spawn/SpawnPool.h"
#include "platform/ui/Image.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "ui/dressup/UIUnlockDressUpItem.h"
#include "ui/widgets/WidgetSprites.h"

ENGINE_REGISTER_TYPE(Brevant::UI::MailUtils::UIMailDetail);
ENGINE_INJECTABLE(Brevant::UI::MailUtils::UIMailDetail);
ENGINE_REGISTER_TYPE(Brevant::UI::MailUtils::UIMailReward);
ENGINE_REGISTER_TYPE(Brevant::UI::MailUtils::UIMailDetailHasRewards);
ENGINE_INJECTABLE(Brevant::UI::MailUtils::UIMailDetailHasRewards);

namespace Brevant::UI::MailUtils {

using Defined::TipUiType;
using MailItem = BusinessLogic::MailUtils::ItemMail;

std::string SendDateText(const Defined::Mail& mail) {
    return std::to_string(mail.StartDate.Month()) + "月" + std::to_string(mail.StartDate.Day()) + "日";
}

namespace {
// Adds a tap handler that reaches the dialog through a Ref, so a tap after the dialog is gone does
// nothing. A button left unset is skipped.
void Wire(const Engine::Ref<Engine::Button>& button, Engine::Ref<UIMailDetail> self, void (UIMailDetail::*action)()) {
    if (Engine::Button* b = button.Get()) {
        b->onClick.AddListener([self, action] {
            if (UIMailDetail* dialog = self.Get()) (dialog->*action)();
        });
    }
}
void SetText(const Engine::Ref<Engine::Text>& label, const std::string& text) {
    if (Engine::Text* t = label.Get()) t->SetText(text);
}
}  // namespace

// ---- without rewards ----

void UIMailDetail::DescribeType(Engine::TypeBuilder<UIMailDetail>& t) {
    t.Field("txtTitle", &UIMailDetail::txtTitle)
        .Field("txtContent", &UIMailDetail::txtContent)
        .Field("btnDelete", &UIMailDetail::btnDelete)
        .Field("btnHide", &UIMailDetail::btnHide)
        .Field("txtSendDate", &UIMailDetail::txtSendDate)
        .Field("scrollRect", &UIMailDetail::scrollRect)
        .Field("txtSender", &UIMailDetail::txtSender);
}

void UIMailDetail::Awake() {
    UiDialog::Awake();
    const Engine::Ref<UIMailDetail> self(this);
    Wire(btnDelete, self, &UIMailDetail::Delete);
    Wire(btnHide, self, static_cast<void (UIMailDetail::*)()>(&UiDialog::Hide));
}

// Sets itemMail and mail before touching a label, since Delete and ClaimRewards rely on them. A
// missing itemGetter leaves itemMail null, and Delete then returns at once.
bool UIMailDetail::ShowMail(const std::any& param) {
    itemMail = itemGetter ? itemGetter->GetItem<MailItem>(Constants::MailAppId) : nullptr;
    // The pointer form of any_cast gives null on another type instead of throwing, and the type
    // must match exactly: a bare Mail* or a shared_ptr to const Mail counts as no mail.
    const auto* shown = std::any_cast<std::shared_ptr<Defined::Mail>>(&param);
    mail = shown ? *shown : nullptr;
    // mail is already null here, so a tap on delete or claim can't act on the mail shown before.
    if (!mail) {
        TK::TKLog::LogWarning("[UIMailDetail]opened without a mail");
        return false;
    }
    SetText(txtTitle, mail->Title);
    SetText(txtContent, mail->Content);
    SetText(txtSendDate, SendDateText(*mail));
    SetText(txtSender, mail->Sender);
    return true;
}

void UIMailDetail::OnWillShow(const std::any& param) {
    UiDialog::OnWillShow(param);
    ShowMail(param);
}

void UIMailDetail::OnWillHide() {
    // Put back to 1 on closing, so the next mail doesn't open at the place where this one was
    // left.
    if (Engine::ScrollRect* scroll = scrollRect.Get()) scroll->SetVerticalNormalizedPosition(1);
    UiDialog::OnWillHide();
}

void UIMailDetail::Delete() {
    if (!mail || !itemMail) return;
    const Engine::Ref<UIMailDetail> self(this);
    itemMail->Delete(mail).Done(
        [self] {
            if (UIMailDetail* dialog = self.Get()) dialog->Hide();
        },
        [self](const std::exception_ptr& error) {
            if (UIMailDetail* dialog = self.Get()) dialog->TipException(error);
        });
}

void UIMailDetail::TipException(const std::exception_ptr& error) {
    if (tipUi) tipUi->Show(Engine::ErrorMessage(error), TipUiType::Warning);
}

// ---- the reward cell ----

void UIMailReward::DescribeType(Engine::TypeBuilder<UIMailReward>& t) {
    t.Field("imgIcon", &UIMailReward::imgIcon)
        .Field("txtNum", &UIMailReward::txtNum)
        .Field("goHasClaimed", &UIMailReward::goHasClaimed)
        .Field("uiDressUpItemIcon", &UIMailReward::uiDressUpItemIcon);
}

// Cells come from a pool and may have shown another reward, so each branch sets both the plain
// icon and the dress-up icon. A count of 3 reads "x3".
void UIMailReward::Setup(const Defined::CountingItem& reward, bool claimed) {
    SetText(txtNum, "x" + std::to_string(reward.Num));
    if (Engine::GameObject* mark = goHasClaimed.Get()) mark->SetActive(claimed);
    const TK::GameBase::BaseConfig* config = reward.Item.Get();
    Engine::Image* icon = imgIcon.Get();
    DressUp::UIDressUpItemIcon* dressUp = uiDressUpItemIcon.Get();
    // A dynamic_cast of null is null, so a reward without a record falls through to the last
    // branch. Dress-up items must be tested first, as they are BaseConfig too and would otherwise
    // take the plain icon.
    if (const auto* item = dynamic_cast<const Config::DressUpItemConfig*>(config)) {
        if (icon) icon->GetGameObject().SetActive(false);
        if (dressUp) dressUp->Setup(item);
    } else if (config) {
        if (icon) {
            icon->GetGameObject().SetActive(true);
            TK::Extensions::ImageExtensions::SetSpriteAndFit(*icon, LoadRecordSprite(config->Image));
        }
        if (dressUp) dressUp->Hide();
    } else {
        if (icon) icon->GetGameObject().SetActive(false);
        if (dressUp) dressUp->Hide();
        SetText(txtNum, "NULL物品");
    }
}

// ---- with rewards ----

void UIMailDetailHasRewards::DescribeType(Engine::TypeBuilder<UIMailDetailHasRewards>& t) {
    t.Field("btnClaimRewards", &UIMailDetailHasRewards::btnClaimRewards)
        .Field("spawnPool", &UIMailDetailHasRewards::spawnPool)
        .Field("pfbReward", &UIMailDetailHasRewards::pfbReward)
        .Field("rewardsRoot", &UIMailDetailHasRewards::rewardsRoot);
}

void UIMailDetailHasRewards::Construct(Defined::Interfaces::IMailApi& mailApi_, MessageBox::TipUi::ITipUi& tipUi_,
                                       TK::GameBase::IItemUpdater& itemUpdater_,
                                       TK::Interface::IConfigGetter& configGetter_) {
    // The base's Construct isn't called here, so tipUi and itemGetter are filled by hand; the
    // updater serves as the getter with which ShowMail finds the mail item.
    mailApi = &mailApi_;
    tipUi = &tipUi_;
    itemUpdater = &itemUpdater_;
    itemGetter = &itemUpdater_;
    configGetter = &configGetter_;
}

void UIMailDetailHasRewards::Awake() {
    UIMailDetail::Awake();
    if (Engine::Button* b = btnClaimRewards.Get()) {
        b->onClick.AddListener([self = Engine::Ref<UIMailDetailHasRewards>(this)] {
            if (UIMailDetailHasRewards* dialog = self.Get()) dialog->ClaimRewards();
        });
    }
}

// Calls UiDialog directly and skips UIMailDetail::OnWillShow, which drops ShowMail's result: the
// mail must be known to exist before HasClaimed is read.
void UIMailDetailHasRewards::OnWillShow(const std::any& param) {
    UiDialog::OnWillShow(param);
    claiming = false;
    if (Engine::Button* b = btnClaimRewards.Get()) b->SetInteractable(true);
    if (ShowMail(param)) RefreshRewardState(mail->HasClaimed);
}

// Rebuilds the cells from nothing, so repeated calls don't pile them up. Without a pool, root or
// template no cell appears, yet the buttons are still switched: an unclaimed mail offers claim and
// hides delete, a claimed one the reverse.
void UIMailDetailHasRewards::RefreshRewardState(bool claimed) {
    Engine::SpawnPool* pool = spawnPool.Get();
    if (pool) pool->DespawnAll();
    Engine::GameObject* root = rewardsRoot.Get();
    const Engine::GameObject* prefab = pfbReward.Get();
    if (mail && pool && root && prefab) {
        for (const Defined::CountingItem* reward : mail->Rewards) {
            if (!reward) continue;
            Engine::GameObject* cell = pool->Spawn(*prefab, root);
            if (!cell) continue;
            // A cell taken again from the pool may stand anywhere under the root; moving it last
            // keeps the order of mail->Rewards.
            cell->SetAsLastSibling();
            if (UIMailReward* view = cell->GetComponent<UIMailReward>()) view->Setup(*reward, claimed);
        }
    }
    if (Engine::Button* b = btnDelete.Get()) b->GetGameObject().SetActive(claimed);
    if (Engine::Button* b = btnClaimRewards.Get()) b->GetGameObject().SetActive(!claimed);
}

bool UIMailDetailHasRewards::IsDressUpItem(std::int32_t itemId) const {
    return configGetter && configGetter->GetConfig<Config::DressUpItemConfig>(itemId) != nullptr;
}

void UIMailDetailHasRewards::ClaimRewards() {
    if (!mail || !mailApi || claiming) return;
    // Set before the request goes out: the callbacks clear the flag, and if one ran at once,
    // setting it afterwards would leave it stuck.
    claiming = true;
    if (Engine::Button* b = btnClaimRewards.Get()) b->SetInteractable(false);
    const Engine::Ref<UIMailDetailHasRewards> self(this);
    mailApi->MarkMailAsClaimed(mail).Done(
        [self] {
            if (UIMailDetailHasRewards* dialog = self.Get()) dialog->Grant();
        },
        [self](const std::exception_ptr& error) {
            UIMailDetailHasRewards* dialog = self.Get();
            if (!dialog) return;
            dialog->claiming = false;
            if (Engine::Button* b = dialog->btnClaimRewards.Get()) b->SetInteractable(true);
            if (dialog->tipUi) dialog->tipUi->Show("领取失败:\n" + Engine::ErrorMessage(error), TipUiType::Warning);
        });
}

// Runs from the success callback of ClaimRewards. Rewards are handled one by one, so a skipped one
// doesn't stop the rest: with a missing record, a count of 0 and 5 coins, the coins are still
// added.
void UIMailDetailHasRewards::Grant() {
    claiming = false;
    if (Engine::Button* b = btnClaimRewards.Get()) b->SetInteractable(true);
    for (const Defined::CountingItem* reward : mail->Rewards) {
        const TK::GameBase::BaseConfig* config = reward ? reward->Item.Get() : nullptr;
        if (!config) {
            TK::TKLog::LogWarning("[UIMailDetailHasRewards]mail {0}: a reward without a record is skipped", mail->Id);
            continue;
        }
        const std::int32_t id = config->Id;
        if (reward->Num <= 0) {
            TK::TKLog::LogWarning("[UIMailDetailHasRewards]mail {0}: reward {1} x{2} is not above 0, skipped", mail->Id,
                                  id, reward->Num);
            continue;
        }
        if (IsDressUpItem(id) && itemUpdater && itemUpdater->HasItem(id)) {
            if (tipUi) tipUi->Show(config->Name + "已获得！", TipUiType::Normal);
            continue;
        }
        if (itemUpdater) itemUpdater->AddItem(id, reward->Num);
        // Fired after AddItem with the same count, so a listener hears of an amount already handed
        // to the inventory.
        if ((id == Constants::GCoinId || id == Constants::HpId) && signalBus) {
            signalBus->Fire(BusinessLogic::Signals::OnAcquireCurrencySignal(reward->Num, id, "mail"));
        }
    }
    // Passes true and not mail->HasClaimed, so the screen shows the claimed state whether or not
    // the request updated this mail object.
    RefreshRewardState(true);
}

void UIMailDetailHasRewards::TipException(const std::exception_ptr& error) {
    if (tipUi) tipUi->Show("领取失败:\n" + Engine::ErrorMessage(error), TipUiType::Warning);
}

}  // namespace Brevant::UI::MailUtils
