#pragma once

// The mail app (101001017): the mail box of the mail app item as a recycling list, unread mails
// first, then by expiry; a tap opens the mail's detail (UIMailDetail, or UIMailDetailHasRewards
// for a mail with rewards), after which the list is built again. Every rebuild first deletes the
// mails that have expired; a failed remote call shows its warning tip and keeps the list.
//
// Rows are copies the list makes, which no container sees: the list hands each row the game
// clock it counts the remaining days by.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/lists/OsaBaseListView.h"
#include "framework/lists/OsaBaseModel.h"
#include "framework/lists/OsaBaseViewsHolder.h"
#include "framework/lists/OsaListParams.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "ui/shell/UIApp.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace Engine
namespace TK::Date {
class IDateTime;
}
namespace TK::GameBase {
class IItemGetter;
}
namespace Brevant::Defined {
class Mail;
}
namespace Brevant::Defined::Interfaces {
class IMailApi;
class IUIDialogLauncher;
}  // namespace Brevant::Defined::Interfaces
namespace Brevant::UI::MessageBox::TipUi {
class ITipUi;
}
namespace Brevant::BusinessLogic::MailUtils {
class ItemMail;
}

namespace Brevant::UI::MailUtils {

using MailPtr = std::shared_ptr<Defined::Mail>;

// "剩余" + whole days from today's date to the expiry (rounded down, never below 0) + "天".
std::string RemainDaysText(const Defined::Mail& mail, const TK::Date::IDateTime& clock);

struct UIMailModel : TK::OsaExtensions::OsaBaseModel {
    ENGINE_TYPE(UIMailModel, TK::OsaExtensions::OsaBaseModel)
    MailPtr Mail;
    std::function<void(const MailPtr&)> OnShowDetail;
};

// One row: its background and icon by the mail's state, the days left, title and sender.
class UIMailItem : public Engine::Component {
    ENGINE_TYPE(UIMailItem, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIMailItem>& t);

    // ---- authored ----
    Engine::Ref<Engine::Image> imgBg;
    std::string spNotReadBg, spHasReadBg;  // pictures by asset key
    Engine::Ref<Engine::Image> imgIcon;
    std::string spNotReadIcon, spHasReadIcon, spNotClaimIcon;
    Engine::Ref<Engine::Text> txtRemainDay;
    Engine::Ref<Engine::Text> txtTitle;
    Engine::Ref<Engine::Button> btn;
    Engine::Ref<Engine::Text> txtSender;

    // Handed by the list (rows are copies no container sees).
    const TK::Date::IDateTime* dateTime = nullptr;

    void SetUp(const MailPtr& mail, std::function<void(const MailPtr&)> onShowDetail);
    void OnClick();

    const MailPtr& Mail() const { return mail_; }

protected:
    void Awake() override;

private:
    std::shared_ptr<Engine::Sprite> Sprite(const std::string& key);

    MailPtr mail_;
    std::function<void(const MailPtr&)> onShowDetail_;
    std::vector<std::pair<std::string, std::shared_ptr<Engine::Sprite>>> sprites_;
};

class UIMailViewsHolder : public TK::OsaExtensions::OsaBaseViewsHolder {
    ENGINE_TYPE(UIMailViewsHolder, TK::OsaExtensions::OsaBaseViewsHolder)
public:
    void CollectViews() override;
    void UpdateViews(TK::OsaExtensions::OsaBaseModel& model) override;
    bool CanPresentModelType(const Engine::TypeInfo& modelType) const override { return modelType.IsA<UIMailModel>(); }

    Engine::Ref<UIMailItem> item;
};

class UIMailListView
    : public TK::OsaExtensions::OsaSimpleListView<UIMailModel, TK::OsaExtensions::OsaSimpleListParams, UIMailViewsHolder> {
    ENGINE_TYPE(UIMailListView,
                TK::OsaExtensions::OsaSimpleListView<UIMailModel, TK::OsaExtensions::OsaSimpleListParams, UIMailViewsHolder>)
public:
    const TK::Date::IDateTime* dateTime = nullptr;

protected:
    std::unique_ptr<Engine::ViewsHolder> CreateViewsHolder(int itemIndex) override;
};

class UIMailApp : public App::UIApp {
    ENGINE_TYPE(UIMailApp, App::UIApp)
public:
    static void DescribeType(Engine::TypeBuilder<UIMailApp>& t);
    void Construct(MessageBox::TipUi::ITipUi& tipUi, TK::GameBase::IItemGetter& itemGetter,
                   Defined::Interfaces::IUIDialogLauncher& launcher, Defined::Interfaces::IMailApi& mailApi,
                   TK::Date::IDateTime& dateTime);

    // ---- authored ----
    Engine::Ref<UIMailListView> uiMailListView;
    Engine::Ref<Engine::Button> btnHide;
    Engine::Ref<Engine::Button> btnDeleteMailHasRead;
    Engine::Ref<Engine::Button> btnQueryNewMails;
    // The empty state's line, shown while the list holds no mail (may be absent).
    Engine::Ref<Engine::GameObject> goEmpty;

    void OnWillShow(const std::any& param) override;
    void OnWillHide() override;

    void RefreshUi();
    void OnShowDetail(const MailPtr& mail);
    // Unread first; equal read states by expiry, earliest first.
    static bool SortMails(const UIMailModel& a, const UIMailModel& b);
    void OnQueryNewMails();
    void OnNewMailsFetched(std::size_t count);
    void DeleteMailHasRead();
    void ClearModels();

    const std::vector<std::shared_ptr<UIMailModel>>& Models() const { return models; }
    bool QueryNewMailEnabled() const { return queryNewMailEnabled; }

protected:
    void Awake() override;

private:
    void Warn(const std::string& prefix, const std::exception_ptr& error);

    std::vector<std::shared_ptr<UIMailModel>> models;
    BusinessLogic::MailUtils::ItemMail* itemMail = nullptr;
    bool queryNewMailEnabled = true;
    MessageBox::TipUi::ITipUi* tipUi = nullptr;
    TK::GameBase::IItemGetter* itemGetter = nullptr;
    Defined::Interfaces::IUIDialogLauncher* launcher = nullptr;
    Defined::Interfaces::IMailApi* mailApi = nullptr;
    TK::Date::IDateTime* dateTime = nullptr;
};

// Fetches the whole mail box half a second after the game scene starts, when the player owns the
// mail app.
class MailInitializer : public Engine::Component {
    ENGINE_TYPE(MailInitializer, Engine::Component)
public:
    void Construct(TK::GameBase::IItemGetter& itemGetter) { itemGetter_ = &itemGetter; }

protected:
    void Start() override;

private:
    TK::GameBase::IItemGetter* itemGetter_ = nullptr;
};

}  // namespace Brevant::UI::MailUtils
