#pragma once

// The two detail screens of a mail (the argument: the mail, a shared pointer) and the reward
// cell of the one with rewards.
//
// Claiming marks the mail claimed at the service first and grants only once that succeeded;
// the claim button takes no second tap while the request is open, so the rewards are granted
// once. Rewards are server data: one whose record is missing, or whose count is not above 0,
// is left out with a warning. A dress-up item the player owns already is not granted again: its
// name + "已获得！" shows instead. Coins and batteries announce themselves with source "mail".

#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/dialogs/UiDialog.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class ScrollRect;
class SignalBus;
class SpawnPool;
class Text;
}  // namespace Engine
namespace TK::GameBase {
class IItemGetter;
class IItemUpdater;
}  // namespace TK::GameBase
namespace TK::Interface {
class IConfigGetter;
}
namespace Brevant::Config {
class DressUpItemConfig;
}
namespace Brevant::Defined {
class CountingItem;
class Mail;
}  // namespace Brevant::Defined
namespace Brevant::Defined::Interfaces {
class IMailApi;
}
namespace Brevant::UI::MessageBox::TipUi {
class ITipUi;
}
namespace Brevant::BusinessLogic::MailUtils {
class ItemMail;
}

namespace Brevant::UI::DressUp {
class UIDressUpItemIcon;
}

namespace Brevant::UI::MailUtils {

// month + "月" + day + "日", without leading zeros.
std::string SendDateText(const Defined::Mail& mail);

class UIMailDetail : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UIMailDetail, TK::GameBase::UiDialog)
public:
    static void DescribeType(Engine::TypeBuilder<UIMailDetail>& t);
    void Construct(MessageBox::TipUi::ITipUi& tipUi_, TK::GameBase::IItemGetter& itemGetter_) {
        tipUi = &tipUi_;
        itemGetter = &itemGetter_;
    }

    // ---- authored ----
    Engine::Ref<Engine::Text> txtTitle;
    Engine::Ref<Engine::Text> txtContent;
    Engine::Ref<Engine::Button> btnDelete;
    Engine::Ref<Engine::Button> btnHide;
    Engine::Ref<Engine::Text> txtSendDate;
    Engine::Ref<Engine::ScrollRect> scrollRect;
    Engine::Ref<Engine::Text> txtSender;

    void OnWillShow(const std::any& param) override;
    void OnWillHide() override;
    void Delete();

    const std::shared_ptr<Defined::Mail>& Mail() const { return mail; }

protected:
    void Awake() override;
    // The texts of the mail; false without a mail.
    bool ShowMail(const std::any& param);
    // A failed delete's tip.
    virtual void TipException(const std::exception_ptr& error);

    std::shared_ptr<Defined::Mail> mail;
    BusinessLogic::MailUtils::ItemMail* itemMail = nullptr;
    MessageBox::TipUi::ITipUi* tipUi = nullptr;
    TK::GameBase::IItemGetter* itemGetter = nullptr;
};

class UIMailReward : public Engine::Component {
    ENGINE_TYPE(UIMailReward, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIMailReward>& t);

    Engine::Ref<Engine::Image> imgIcon;
    Engine::Ref<Engine::Text> txtNum;
    Engine::Ref<Engine::GameObject> goHasClaimed;
    Engine::Ref<DressUp::UIDressUpItemIcon> uiDressUpItemIcon;

    void Setup(const Defined::CountingItem& reward, bool claimed);
};

class UIMailDetailHasRewards : public UIMailDetail {
    ENGINE_TYPE(UIMailDetailHasRewards, UIMailDetail)
public:
    static void DescribeType(Engine::TypeBuilder<UIMailDetailHasRewards>& t);
    void Construct(Defined::Interfaces::IMailApi& mailApi_, MessageBox::TipUi::ITipUi& tipUi_,
                   TK::GameBase::IItemUpdater& itemUpdater_, TK::Interface::IConfigGetter& configGetter_);

    // ---- authored ----
    Engine::Ref<Engine::Button> btnClaimRewards;
    Engine::Ref<Engine::SpawnPool> spawnPool;
    Engine::Ref<Engine::GameObject> pfbReward;  // a template
    Engine::Ref<Engine::GameObject> rewardsRoot;

    void OnWillShow(const std::any& param) override;
    void RefreshRewardState(bool claimed);
    void ClaimRewards();
    bool IsDressUpItem(std::int32_t itemId) const;

    bool Claiming() const { return claiming; }

protected:
    void Awake() override;
    void TipException(const std::exception_ptr& error) override;

private:
    void Grant();

    Defined::Interfaces::IMailApi* mailApi = nullptr;
    TK::GameBase::IItemUpdater* itemUpdater = nullptr;
    TK::Interface::IConfigGetter* configGetter = nullptr;
    bool claiming = false;
};

}  // namespace Brevant::UI::MailUtils
