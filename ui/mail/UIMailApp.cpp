/*
 * Shows the player's mails as a sorted list and keeps it in step with the mail item. Opening the
 * app looks up that item, initializes the list and then refreshes; a refresh deletes expired mails
 * first, then rebuilds the row models, sorts them and hands them to the list. A tapped row calls
 * back through its model to open the detail dialog, and closing that dialog refreshes again.
 * Asynchronous callbacks hold a Ref to the app and do nothing once it is gone. Separately, an
 * initializer fetches all mails shortly after its start.
 */
#include "ui/mail/UIMailApp.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "definitions/defined/Constants.h"
#include "definitions/defined/Mail.h"
#include "definitions/dialogs/IUIDialogLauncher.h"
#include "definitions/dialogs/ITipUi.h"
#include "definitions/interfaces/IMailApi.h"
#include "framework/extensions/GraphicExtensions.h"
#include "framework/helpers/IDateTime.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/logging/TKLog.h"
#include "logic/mail/ItemMail.h"
#include "platform/di/CodedError.h"
#include "platform/di/Container.h"
#include "platform/routines/Wait.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "ui/widgets/WidgetSprites.h"

ENGINE_REGISTER_TYPE(Brevant::UI::MailUtils::UIMailItem);
ENGINE_REGISTER_TYPE(Brevant::UI::MailUtils::UIMailListView);
ENGINE_INJECTABLE(Brevant::UI::MailUtils::UIMailListView);
ENGINE_REGISTER_TYPE(Brevant::UI::MailUtils::UIMailApp);
ENGINE_INJECTABLE(Brevant::UI::MailUtils::UIMailApp);
ENGINE_REGISTER_TYPE(Brevant::UI::MailUtils::MailInitializer);
ENGINE_INJECTABLE(Brevant::UI::MailUtils::MailInitializer);

namespace Brevant::UI::MailUtils {

using Defined::TipUiType;

// Whole days, rounded down: 2.9 days left shows 2, and anything under one day shows 0. Half a day
// past expiry floors to -1 and is raised to 0.
std::string RemainDaysText(const Defined::Mail& mail, const TK::Date::IDateTime& clock) {
    // A mail whose delete failed stays listed past its expiry: it shows 0, not a negative count.
    const double days = std::floor((mail.ExpireDate - clock.Today()).TotalDays());
    return "剩余" + std::to_string(static_cast<long long>(std::max(0.0, days))) + "天";
}

// ---- row ----

void UIMailItem::DescribeType(Engine::TypeBuilder<UIMailItem>& t) {
    t.Field("imgBg", &UIMailItem::imgBg)
        .Field("spNotReadBg", &UIMailItem::spNotReadBg)
        .Field("spHasReadBg", &UIMailItem::spHasReadBg)
        .Field("imgIcon", &UIMailItem::imgIcon)
        .Field("spNotReadIcon", &UIMailItem::spNotReadIcon)
        .Field("spHasReadIcon", &UIMailItem::spHasReadIcon)
        .Field("spNotClaimIcon", &UIMailItem::spNotClaimIcon)
        .Field("txtRemainDay", &UIMailItem::txtRemainDay)
        .Field("txtTitle", &UIMailItem::txtTitle)
        .Field("btn", &UIMailItem::btn)
        .Field("txtSender", &UIMailItem::txtSender);
}

// The listener is added once and bound to the row, not to a mail. SetUp can therefore give the row
// another mail, and OnClick uses whichever one it holds at the time of the tap.
void UIMailItem::Awake() {
    if (Engine::Button* button = btn.Get()) button->onClick.AddListener(this, &UIMailItem::OnClick);
}

// Loads each key once per row and keeps the result, so setting the row up again for another mail
// does not reload. The linear scan stays short because SetUp asks for at most five different keys.
std::shared_ptr<Engine::Sprite> UIMailItem::Sprite(const std::string& key) {
    for (const auto& [k, sprite] : sprites_) {
        if (k == key) return sprite;
    }
    sprites_.emplace_back(key, LoadRecordSprite(key));
    return sprites_.back().second;
}

void UIMailItem::SetUp(const MailPtr& mail, std::function<void(const MailPtr&)> onShowDetail) {
    // Stored before the null check, so a row given no mail also drops its old one and a tap on it
    // does nothing. The visuals are left as they were.
    mail_ = mail;
    onShowDetail_ = std::move(onShowDetail);
    if (!mail) return;
    // The background follows HasRead alone. A read mail with an unclaimed gift therefore has the
    // read background together with the claim icon.
    if (Engine::Image* bg = imgBg.Get()) bg->SetSprite(Sprite(mail->HasRead ? spHasReadBg : spNotReadBg));
    if (Engine::Image* icon = imgIcon.Get()) {
        // With rewards only the claim counts: a read mail keeps its gift until claimed.
        const std::string& key = mail->RewardsAttached() ? (mail->HasClaimed ? spHasReadIcon : spNotClaimIcon)
                                                         : (mail->HasRead ? spHasReadIcon : spNotReadIcon);
        TK::Extensions::ImageExtensions::SetSpriteAndFit(*icon, Sprite(key));
    }
    if (Engine::Text* label = txtRemainDay.Get(); label && dateTime) label->SetText(RemainDaysText(*mail, *dateTime));
    if (Engine::Text* label = txtTitle.Get()) label->SetText(mail->Title);
    if (Engine::Text* label = txtSender.Get()) label->SetText(mail->Sender);
}

void UIMailItem::OnClick() {
    if (onShowDetail_ && mail_) onShowDetail_(mail_);
}

// ---- list ----

void UIMailViewsHolder::CollectViews() {
    OsaBaseViewsHolder::CollectViews();
    // A row object without a UIMailItem leaves the reference empty; UpdateViews and
    // CreateViewsHolder both check for that and skip the row.
    if (Engine::RectTransform* root = Root()) item = root->GetGameObject().GetComponent<UIMailItem>();
}

void UIMailViewsHolder::UpdateViews(TK::OsaExtensions::OsaBaseModel& model) {
    OsaBaseViewsHolder::UpdateViews(model);
    // An unchecked cast: the list must be fed UIMailModel objects only, as RefreshUi does.
    auto& row = static_cast<UIMailModel&>(model);
    if (UIMailItem* view = item.Get()) view->SetUp(row.Mail, row.OnShowDetail);
}

std::unique_ptr<Engine::ViewsHolder> UIMailListView::CreateViewsHolder(int itemIndex) {
    std::unique_ptr<Engine::ViewsHolder> vh = OsaSimpleListView::CreateViewsHolder(itemIndex);
    // The clock is copied into the row when the row is created, so the list must have its own
    // clock before then. Without one, the row leaves its remaining-days label untouched.
    if (UIMailItem* view = static_cast<UIMailViewsHolder&>(*vh).item.Get()) view->dateTime = dateTime;
    return vh;
}

// ---- the app ----

void UIMailApp::DescribeType(Engine::TypeBuilder<UIMailApp>& t) {
    t.Field("uiMailListView", &UIMailApp::uiMailListView)
        .Field("btnHide", &UIMailApp::btnHide)
        .Field("btnDeleteMailHasRead", &UIMailApp::btnDeleteMailHasRead)
        .Field("btnQueryNewMails", &UIMailApp::btnQueryNewMails)
        .Field("goEmpty", &UIMailApp::goEmpty);
}

// Only addresses are kept, so the injected services must outlive the app.
void UIMailApp::Construct(MessageBox::TipUi::ITipUi& tipUi_, TK::GameBase::IItemGetter& itemGetter_,
                          Defined::Interfaces::IUIDialogLauncher& launcher_, Defined::Interfaces::IMailApi& mailApi_,
                          TK::Date::IDateTime& dateTime_) {
    tipUi = &tipUi_;
    itemGetter = &itemGetter_;
    launcher = &launcher_;
    mailApi = &mailApi_;
    dateTime = &dateTime_;
}

void UIMailApp::Awake() {
    UIApp::Awake();
    const Engine::Ref<UIMailApp> self(this);
    auto wire = [&](const Engine::Ref<Engine::Button>& button, void (UIMailApp::*action)()) {
        if (Engine::Button* b = button.Get()) {
            // The handler outlives this call, so it copies the Ref and the method pointer instead
            // of capturing the local references.
            b->onClick.AddListener([self, action] {
                if (UIMailApp* app = self.Get()) (app->*action)();
            });
        }
    };
    wire(btnHide, &UIMailApp::Quit);
    wire(btnDeleteMailHasRead, &UIMailApp::DeleteMailHasRead);
    wire(btnQueryNewMails, &UIMailApp::OnQueryNewMails);
}

void UIMailApp::OnWillShow(const std::any& param) {
    UIApp::OnWillShow(param);
    // Looked up again on every show, so an item gained or lost since the last one is noticed. A
    // null item is allowed: the refresh then shows the empty state.
    itemMail = itemGetter ? itemGetter->GetItem<BusinessLogic::MailUtils::ItemMail>(Constants::MailAppId) : nullptr;
    if (!itemMail) TK::TKLog::LogWarning("[UIMailApp]the player has no mail app item; the list stays empty");
    UIMailListView* list = uiMailListView.Get();
    if (!list) {
        TK::TKLog::LogError(this, "[UIMailApp]no mail list in the template");
        return;
    }
    // Set before Initialize because rows copy the clock when they are created.
    list->dateTime = dateTime;
    // The first refresh waits for the list's callback, so items are not pushed into a list that is
    // still initializing.
    list->Initialize([self = Engine::Ref<UIMailApp>(this)] {
        if (UIMailApp* app = self.Get()) app->RefreshUi();
    });
}

void UIMailApp::OnWillHide() {
    // Nothing is lost by clearing: the models are only views of the item's mails, and the next
    // show builds them again.
    ClearModels();
    if (itemMail) itemMail->CheckDirtyState();
    UIApp::OnWillHide();
}

// The error text is appended directly, so the prefix has to end with its own separator, such as a
// colon or a line break.
void UIMailApp::Warn(const std::string& prefix, const std::exception_ptr& error) {
    if (tipUi) tipUi->Show(prefix + Engine::ErrorMessage(error), TipUiType::Warning);
}

void UIMailApp::RefreshUi() {
    // Captures nothing and takes the app as a parameter, so it can be copied into the completion
    // callback below and run after this method has returned.
    auto show = [](UIMailApp& app) {
        app.ClearModels();
        if (app.itemMail) {
            const Engine::Ref<UIMailApp> self(&app);
            for (const MailPtr& mail : app.itemMail->Mails()) {
                auto model = std::make_shared<UIMailModel>();
                model->Mail = mail;
                // The model holds a Ref and not the app itself, so a row tapped after the app is
                // gone does nothing.
                model->OnShowDetail = [self](const MailPtr& m) {
                    if (UIMailApp* a = self.Get()) a->OnShowDetail(m);
                };
                app.models.push_back(std::move(model));
            }
        }
        // Stable, so mails that compare equal keep the order in which the item lists them.
        std::stable_sort(app.models.begin(), app.models.end(),
                         [](const auto& a, const auto& b) { return SortMails(*a, *b); });
        if (UIMailListView* list = app.uiMailListView.Get()) list->RefreshItems(app.models);
        if (Engine::GameObject* empty = app.goEmpty.Get()) empty->SetActive(app.models.empty());
    };
    if (!itemMail) {
        show(*this);
        return;
    }
    const Engine::Ref<UIMailApp> self(this);
    // The rows are rebuilt only after the delete succeeds, so the list is read without the mails
    // it removed. On failure the rows stay as they are and a warning is shown.
    itemMail->DeleteExpiredMails().Done(
        [self, show] {
            if (UIMailApp* app = self.Get()) show(*app);
        },
        [self](const std::exception_ptr& error) {
            if (UIMailApp* app = self.Get()) app->Warn("删除过期邮件失败...请尝试重启拉取:", error);
        });
}

// Unread before read, then the earlier expiry first. An unread mail expiring on day 9, a read one
// on day 2 and an unread one on day 3 come out as day 3, day 9, day 2. Both models must hold a
// mail. Equal mails return false both ways, as the sort requires.
bool UIMailApp::SortMails(const UIMailModel& a, const UIMailModel& b) {
    if (a.Mail->HasRead != b.Mail->HasRead) return !a.Mail->HasRead;
    return a.Mail->ExpireDate < b.Mail->ExpireDate;
}

void UIMailApp::OnShowDetail(const MailPtr& mail) {
    if (!mail || !launcher) return;
    // Not awaited: the service marks the mail read when it accepts.
    if (!mail->HasRead && mailApi) mailApi->MarkMailAsRead(mail).Done([] {}, [](const std::exception_ptr& error) {
        // Only logged, because the detail dialog opens whether or not the marking succeeds.
        TK::TKLog::LogWarning("[UIMailApp]marking a mail read failed: {0}", Engine::ErrorMessage(error));
    });
    const Engine::Ref<UIMailApp> self(this);
    // Chosen by whether rewards are attached, not by whether they were claimed, so a mail whose
    // gift is already taken still opens the rewards dialog.
    launcher->Prepare(mail->RewardsAttached() ? Defined::UiDialogType::UIMailDetailHasRewards
                                              : Defined::UiDialogType::UIMailDetail)
        .SetArguments({std::any(mail)})
        .AddQuitCallback([self] {
            if (UIMailApp* app = self.Get()) app->RefreshUi();
        })
        .Launch();
}

void UIMailApp::OnQueryNewMails() {
    // The flag is false from the moment a query is sent until its answer arrives; further taps in
    // between only get a notice.
    if (!queryNewMailEnabled) {
        if (tipUi) tipUi->Show("正在查询新邮件，请稍候……", TipUiType::Normal);
        return;
    }
    // Checked before the flag is lowered; with no query sent, nothing would ever raise it again.
    if (!itemMail) return;
    // Lowered before the call, so that a query completing at once can still raise it. Lowering it
    // afterwards would overwrite that and block later queries.
    queryNewMailEnabled = false;
    const Engine::Ref<UIMailApp> self(this);
    itemMail->QueryNewMails().Done(
        [self](const BusinessLogic::MailUtils::ItemMail::MailList& fetched) {
            if (UIMailApp* app = self.Get()) app->OnNewMailsFetched(fetched.size());
        },
        [self](const std::exception_ptr& error) {
            UIMailApp* app = self.Get();
            if (!app) return;
            app->queryNewMailEnabled = true;
            app->Warn("查询邮件失败:\n", error);
        });
}

// With nothing new the list is left alone and only the notice appears. The flag is raised on both
// paths, without waiting for the delete that RefreshUi starts.
void UIMailApp::OnNewMailsFetched(std::size_t count) {
    if (count == 0) {
        if (tipUi) tipUi->Show("没有收取到新邮件", TipUiType::Normal);
    } else {
        if (tipUi) tipUi->Show("收到" + std::to_string(count) + "封新邮件", TipUiType::Normal);
        RefreshUi();
    }
    queryNewMailEnabled = true;
}

void UIMailApp::DeleteMailHasRead() {
    if (!itemMail) return;
    const Engine::Ref<UIMailApp> self(this);
    // The rows change only on success, through a full refresh that also removes expired mails. On
    // failure the list is untouched and the error is shown.
    itemMail->DeleteReadMails().Done(
        [self] {
            UIMailApp* app = self.Get();
            if (!app) return;
            if (app->tipUi) app->tipUi->Show("删除成功", TipUiType::Normal);
            app->RefreshUi();
        },
        [self](const std::exception_ptr& error) {
            if (UIMailApp* app = self.Get()) app->Warn("删除邮件失败:\n", error);
        });
}

void UIMailApp::ClearModels() { models.clear(); }

// ---- the scene's first fetch ----

namespace {
// The owner is checked after the wait, before the raw getter is used, so a scene left within the
// half second fetches nothing. The item is looked up again because it may have changed during the
// wait. The fetched list is ignored here, and a failure is only logged, with no retry.
Engine::Routine FetchLater(Engine::Ref<MailInitializer> owner, TK::GameBase::IItemGetter* getter) {
    co_await Engine::Wait::Seconds(0.5);
    if (!owner.Get()) co_return;
    auto* item = getter->GetItem<BusinessLogic::MailUtils::ItemMail>(Constants::MailAppId);
    if (!item) co_return;
    item->QueryAllMails().Done([](const auto&) {}, [](const std::exception_ptr& error) {
        TK::TKLog::LogWarning("[MailInitializer]拉取邮件失败: {0}", Engine::ErrorMessage(error));
    });
}
}  // namespace

// A player without the mail item starts no routine, and the check is not repeated later by this
// object.
void MailInitializer::Start() {
    if (!itemGetter_ || !itemGetter_->GetItem<BusinessLogic::MailUtils::ItemMail>(Constants::MailAppId)) return;
    StartRoutine(FetchLater(Engine::Ref<MailInitializer>(this), itemGetter_));
}

}  // namespace Brevant::UI::MailUtils
