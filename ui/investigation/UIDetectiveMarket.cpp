/*
 * Shows the day's idle detectives as pages of cards and lets the player move between them.
 * OnWillShow creates a generator and initialises the page view; once that is ready the cards are
 * built, and a sweep from the last page to the first plays if it is still due. Page changes,
 * whether from the snapper or from a finished scroll, come back through PageChanged and update the
 * two arrow buttons. EndInit closes the opening on every path and tells the listeners. OnDisable
 * drops the generator, and its absence marks the market as closed for later notifications.
 */
#include "ui/investigation/UIDetectiveMarket.h"

#include <string>

#include "definitions/configs/InvestigationConfigs.h"
#include "definitions/defined/BrevantNotifyKeys.h"
#include "definitions/defined/Enums.h"
#include "definitions/dialogs/ITipUi.h"
#include "framework/images/UIAddressableImage.h"
#include "framework/logging/TKLog.h"
#include "framework/notifications/Notification.h"
#include "logic/detective/ItemDetective.h"
#include "logic/detective/LeadGetters.h"
#include "logic/keyvalue/ValueContracts.h"
#include "logic/notificationagents/NotificationAgents.h"
#include "platform/assets/AssetReference.h"
#include "platform/lists/Snapper.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/AuthoredEvent.h"
#include "platform/ui/text/Text.h"
#include "ui/investigation/DetectivePicture.h"
#include "ui/shell/PopUi.h"
#include "ui/shop/UIPriceInfo.h"

ENGINE_REGISTER_TYPE(Brevant::UI::Investigation::UIDetectiveModel);
ENGINE_REGISTER_TYPE(Brevant::UI::Investigation::UIDetectiveMarketItem);
ENGINE_INJECTABLE(Brevant::UI::Investigation::UIDetectiveMarketItem);
ENGINE_REGISTER_TYPE(Brevant::UI::Investigation::UIDetectivePageView);
ENGINE_INJECTABLE(Brevant::UI::Investigation::UIDetectivePageView);
ENGINE_REGISTER_TYPE(Brevant::UI::Investigation::UIDetectiveMarket);
ENGINE_INJECTABLE(Brevant::UI::Investigation::UIDetectiveMarket);

namespace {
const bool kInvokables = [] {
    using Brevant::UI::Investigation::UIDetectiveMarket;
    using Brevant::UI::Investigation::UIDetectiveMarketItem;
    // These names are registered apart from the C++ ones, so renaming a method alone does not
    // change the name it is reached by.
    Engine::RegisterInvokable<UIDetectiveMarketItem>("OnClick", &UIDetectiveMarketItem::OnClick);
    Engine::RegisterInvokable<UIDetectiveMarket>("OnSwitchToPreviousPage", &UIDetectiveMarket::OnSwitchToPreviousPage);
    Engine::RegisterInvokable<UIDetectiveMarket>("OnSwitchToNextPage", &UIDetectiveMarket::OnSwitchToNextPage);
    return true;
}();
}  // namespace

namespace Brevant::UI::Investigation {

using BusinessLogic::Detective::ItemDetective;

// ---- the card ----

void UIDetectiveMarketItem::DescribeType(Engine::TypeBuilder<UIDetectiveMarketItem>& t) {
    t.Field("addressableImage", &UIDetectiveMarketItem::addressableImage)
        .Field("txtName", &UIDetectiveMarketItem::txtName)
        .Field("txtDesc", &UIDetectiveMarketItem::txtDesc)
        .Field("txtDuration", &UIDetectiveMarketItem::txtDuration)
        .Field("priceInfo", &UIDetectiveMarketItem::priceInfo)
        .Field("uiDetectiveDetail", &UIDetectiveMarketItem::uiDetectiveDetail);
}

// Called through the view holder whenever its card is given a model, so one card serves different
// detectives over time. The detective is stored for OnClick, which reads its config again at the
// moment of the click.
void UIDetectiveMarketItem::Setup(ItemDetective* detective) {
    detective_ = detective;
    const Config::DetectiveConfig* config = detective ? detective->Config() : nullptr;
    if (!config) return;
    LoadDetectivePicture(addressableImage.Get(), *config, config->PortraitRef, pictureFailed_);
    if (Engine::Text* text = txtName.Get()) text->SetText(config->Name);
    if (Engine::Text* text = txtDesc.Get()) text->SetText(config->Description);
    if (Engine::Text* text = txtDuration.Get()) text->SetText(std::to_string(config->InvestigationDuration) + "分钟");
    if (Shop::UIPriceInfo* price = priceInfo.Get()) price->Setup(config->InvestigationFees);
}

void UIDetectiveMarketItem::OnClick() {
    // Asked on each click, since the contacts that can be investigated may change while the card
    // is shown. Without any, the tip appears instead of a dialog with nobody to choose.
    if (contactGetter_ && !contactGetter_->HasAvailableContacts()) {
        if (tipUi_) tipUi_->Show(kNoTarget, Defined::TipUiType::Warning);
        return;
    }
    const Config::DetectiveConfig* config = detective_ ? detective_->Config() : nullptr;
    if (!config) return;
    // The parameter holds a pointer to const DetectiveConfig, which is exactly the type
    // UIAppointDetective::OnWillShow casts to. Changing the type on one side only would make that
    // cast give null.
    if (MessageBox::PopUi* pop = uiDetectiveDetail.Get()) pop->Show(std::any(config));
}

// Lets the portrait go with the card; the next Setup loads one again.
void UIDetectiveMarketItem::OnDisable() {
    if (auto* image = addressableImage.Get()) image->Unload();
}

// ---- the page view ----

void UIDetectiveViewHolder::CollectViews() {
    OsaBaseViewsHolder::CollectViews();
    // Looked up once when the holder collects its views, so later updates go straight to the card.
    if (Engine::RectTransform* root = Root()) item = root->GetGameObject().GetComponent<UIDetectiveMarketItem>();
}

void UIDetectiveViewHolder::UpdateViews(TK::OsaExtensions::OsaBaseModel& model) {
    OsaBaseViewsHolder::UpdateViews(model);
    // The unchecked cast relies on the list holding nothing but UIDetectiveModel, which is what
    // UIDetectiveMarket::RefreshUi puts in.
    if (UIDetectiveMarketItem* card = item.Get()) card->Setup(static_cast<UIDetectiveModel&>(model).Detective());
}

void UIDetectivePageView::Start() {
    OsaSimpleListView::Start();
    // The snapper is optional. Without one, the current page follows only the scrolls started
    // through ScrollToPage.
    if (auto* snapper = GetGameObject().GetComponent<Engine::Snapper>()) {
        focus_ = snapper->ItemFocused.Connect(this, &UIDetectivePageView::OnCurrentPageIndexChanged);
    }
}

// The index is stored before the event goes out, because the market's listener asks the view at
// once whether it stands on the first or last page.
void UIDetectivePageView::OnCurrentPageIndexChanged(int index) {
    currentPageIndex_ = index;
    PageChanged.Invoke();
}

// The current page changes when the scroll finishes, not when it starts, so the arrows keep their
// state on the way unless the snapper reports a page in between.
void UIDetectivePageView::ScrollToPage(int index, float duration, std::function<void()> onFinish) {
    const Engine::Ref<UIDetectivePageView> self(this);
    Engine::ListAdapter::SmoothScrollTo(
        index, duration, 0.5f, 0.5f, {},
        [self, index, onFinish = std::move(onFinish)] {
            // The page is updated before the caller's callback, which can therefore rely on it.
            // The callback itself runs even if the view is gone, so its owner has to check its own
            // life, as the market does.
            if (UIDetectivePageView* view = self.Get()) view->OnCurrentPageIndexChanged(index);
            if (onFinish) onFinish();
        },
        true);
}

void UIDetectivePageView::ScrollToPreviousPage() {
    if (currentPageIndex_ > 0) ScrollToPage(currentPageIndex_ - 1, kPageScrollDuration, {});
}

void UIDetectivePageView::ScrollToNextPage() {
    if (!IsCurrentPageIsTheLast()) ScrollToPage(currentPageIndex_ + 1, kPageScrollDuration, {});
}

// Jumps to the last page and scrolls back to the first. With three cards it starts at index 2 and
// ends at index 0.
void UIDetectivePageView::PlayPreviewEffect(float duration, std::function<void()> onFinished) {
    const int count = GetItemsCount();
    if (count == 0) {
        // With no pages there is no scroll whose end could be awaited, so the callback is called
        // here; a caller that waits for it would otherwise never go on.
        if (onFinished) onFinished();
        return;
    }
    ScrollTo(count - 1, 0.5f, 0.5f);
    // Set by hand and without the event, so the index matches the jump while the arrows wait for
    // the end of the scroll to page 0.
    currentPageIndex_ = count - 1;
    ScrollToPage(0, duration, std::move(onFinished));
}

// ---- the market ----

void UIDetectiveMarket::DescribeType(Engine::TypeBuilder<UIDetectiveMarket>& t) {
    t.Field("pageView", &UIDetectiveMarket::pageView)
        .Field("previewEffectDuration", &UIDetectiveMarket::previewEffectDuration)
        .Field("goCurtain", &UIDetectiveMarket::goCurtain)
        .Field("goPreviousPageButton", &UIDetectiveMarket::goPreviousPageButton)
        .Field("goNextPageButton", &UIDetectiveMarket::goNextPageButton)
        .Field("receiver", &UIDetectiveMarket::receiver);
}

void UIDetectiveMarket::Construct(BusinessLogic::Detective::DailyDetectivesGenerator::Factory* factory, Flag getValue,
                                  SetFlag setValue) {
    factory_ = factory;
    getValue_ = getValue.Get();
    setValue_ = setValue.Get();
}

UIDetectiveMarket::~UIDetectiveMarket() = default;

const std::vector<ItemDetective*>& UIDetectiveMarket::DailyDetectives() const {
    // Static because a reference is returned, which must outlive the call even when there is no
    // generator. A reference to the generator's own list should not be kept beyond OnDisable,
    // which resets the generator.
    static const std::vector<ItemDetective*> kNone;
    return generator_ ? generator_->DailyDetectives() : kNone;
}

void UIDetectiveMarket::Start() {
    Support::Notification::NotificationAgent* agent = receiver.Get();
    // The authored receiver comes first, then an agent on the market's own object. With neither,
    // the cards are not refreshed when a detective's state changes.
    if (!agent) agent = GetGameObject().GetComponent<Support::Notification::NotificationAgent>();
    if (agent) {
        agent->RegisterNotification(Defined::BrevantNotifyKeys::EvtOnDetectiveStateChanged,
                                    TK::Notification::NotificationCallback(this, &UIDetectiveMarket::OnDetectiveStateChanged));
    }
}

void UIDetectiveMarket::OnWillShow(const std::any& param) {
    UIApp::OnWillShow(param);
    hasInit_ = false;
    // A fresh generator on each opening; the list then stays as computed while the market is open.
    generator_ = factory_ ? factory_->Create() : nullptr;
    UIDetectivePageView* view = pageView.Get();
    if (!view) {
        TK::TKLog::LogError(this, "[UIDetectiveMarket]no page view in the template");
        // The opening is ended here as well, so whoever waits for OnInitEnd is told even without a
        // page view.
        EndInit();
        return;
    }
    // Connected before Initialize, so that a page change during the initialisation already reaches
    // the arrows.
    pageChanged_ = view->PageChanged.Connect(this, &UIDetectiveMarket::OnRefreshScrollButton);
    // The callback may come after the market has gone, hence the reference. RefreshUi must run
    // first, as the preview looks at the models it fills.
    view->Initialize([self = Engine::Ref<UIDetectiveMarket>(this)] {
        UIDetectiveMarket* market = self.Get();
        if (!market) return;
        market->RefreshUi();
        market->TryToPlayPreviewEffect();
    });
    OnRefreshScrollButton();
}

void UIDetectiveMarket::OnDisable() {
    hasInit_ = false;
    // With the generator gone, OnDetectiveStateChanged ignores what arrives until the next
    // opening. The registration from Start is not removed here, so this check is what keeps a
    // closed market from rebuilding its list.
    generator_.reset();
    pageChanged_.Disconnect();
    if (UIDetectivePageView* view = pageView.Get()) view->CancelSmoothScroll();
    // Usually OnPreviewEnd takes the curtain away. It is done here too, so that closing in the
    // middle of the sweep does not leave it up for the next opening.
    if (Engine::GameObject* curtain = goCurtain.Get()) curtain->SetActive(false);
}

// Builds the whole list again instead of editing it. Detectives that are not idle are left out: of
// three for the day with one at work, two cards remain.
void UIDetectiveMarket::RefreshUi() {
    models_.clear();
    for (ItemDetective* detective : DailyDetectives()) {
        if (!detective || detective->DetectiveState() != Defined::DetectiveState::Idle) continue;
        auto model = std::make_shared<UIDetectiveModel>();
        model->SetDetective(detective);
        models_.push_back(std::move(model));
    }
    if (UIDetectivePageView* view = pageView.Get()) view->RefreshItems(models_);
    // The number of pages may have changed although the current page did not, so no PageChanged
    // can be counted on to update the arrows.
    OnRefreshScrollButton();
}

void UIDetectiveMarket::OnDetectiveStateChanged(const TK::Notification::Notification&) {
    if (generator_) RefreshUi();
}

// Either starts the sweep and leaves the end of the opening to OnPreviewEnd, or ends it at once. A
// flag already set, or a missing getter, view or card, leads to the second way.
void UIDetectiveMarket::TryToPlayPreviewEffect() {
    UIDetectivePageView* view = pageView.Get();
    // Nothing to sweep over: the day's preview stays due.
    if (getValue_ && !getValue_->Get() && view && !models_.empty()) {
        if (Engine::GameObject* curtain = goCurtain.Get()) curtain->SetActive(true);
        view->PlayPreviewEffect(previewEffectDuration, [self = Engine::Ref<UIDetectiveMarket>(this)] {
            if (UIDetectiveMarket* market = self.Get()) market->OnPreviewEnd();
        });
        return;
    }
    EndInit();
}

void UIDetectiveMarket::OnPreviewEnd() {
    // The flag is set at the end of the sweep, not at its start, so it records a preview that was
    // played through.
    if (setValue_) setValue_->Set(true);
    EndInit();
    if (Engine::GameObject* curtain = goCurtain.Get()) curtain->SetActive(false);
}

// Ends the opening for all three ways into it: no page view, no sweep due, and a finished sweep.
// The state and the arrows are settled before the event, so a listener finds the market ready.
void UIDetectiveMarket::EndInit() {
    hasInit_ = true;
    OnRefreshScrollButton();
    OnInitEnd.Invoke();
}

void UIDetectiveMarket::OnRefreshScrollButton() {
    const UIDetectivePageView* view = pageView.Get();
    // Without a view both answers are taken as true, which hides both arrows, as there is nothing
    // to scroll.
    const bool first = !view || view->IsCurrentPageIsTheFirst();
    const bool last = !view || view->IsCurrentPageIsTheLast();
    if (Engine::GameObject* button = goPreviousPageButton.Get()) button->SetActive(!first);
    if (Engine::GameObject* button = goNextPageButton.Get()) button->SetActive(!last);
}

// The view itself checks for the end of the list, so a press on the first page does nothing. The
// arrows follow when the scroll reports its page.
void UIDetectiveMarket::OnSwitchToPreviousPage() {
    if (UIDetectivePageView* view = pageView.Get()) view->ScrollToPreviousPage();
}

void UIDetectiveMarket::OnSwitchToNextPage() {
    if (UIDetectivePageView* view = pageView.Get()) view->ScrollToNextPage();
}

}  // namespace Brevant::UI::Investigation
