/*
 * Everything here turns on one shared ChunjieSettings: the download fills it, the entrance asks it
 * about the period and the channel, and the blessings screen takes its dates and its goal from it.
 * The components do not call one another; each opens the next screen by dialog name or app id
 * through a launcher. Services arrive through Construct and are kept as raw pointers, tested for
 * null before use, so a missing one ends the step quietly. Owned items decide the rest: the room's
 * item opens the chats and the sign-in, and the reward's own item marks it as claimed.
 */
#include "ui/events/UIChunjieEvent.h"

#include <string>

#include "config/ChunjieSettings.h"
#include "config/SeasonalEventDates.h"
#include "definitions/channel/ChannelId.h"
#include "definitions/channel/IChannelInfo.h"
#include "definitions/defined/Constants.h"
#include "definitions/defined/Enums.h"
#include "definitions/defined/Signals.h"
#include "definitions/dialogs/IAppLauncher.h"
#include "definitions/dialogs/ITipUi.h"
#include "definitions/dialogs/IUIDialogLauncher.h"
#include "framework/dialogs/UiManager.h"
#include "framework/helpers/IDateTime.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/logging/TKLog.h"
#include "logic/room/SignInDesk.h"
#include "online/remoterequest/ICloudArchiveApi.h"
#include "platform/core/Format.h"
#include "platform/di/CodedError.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "ui/widgets/ItemWidgets.h"

ENGINE_REGISTER_TYPE(Brevant::UI::Events::InitializeChunjieSettings);
ENGINE_INJECTABLE(Brevant::UI::Events::InitializeChunjieSettings);
ENGINE_REGISTER_TYPE(Brevant::UI::Events::UIChunjieEventSwitch);
ENGINE_INJECTABLE(Brevant::UI::Events::UIChunjieEventSwitch);
ENGINE_REGISTER_TYPE(Brevant::UI::Events::UIChunjieEventLauncher);
ENGINE_INJECTABLE(Brevant::UI::Events::UIChunjieEventLauncher);
ENGINE_REGISTER_TYPE(Brevant::UI::Events::UIChunjieEvent);
ENGINE_INJECTABLE(Brevant::UI::Events::UIChunjieEvent);
ENGINE_REGISTER_TYPE(Brevant::UI::Events::UIChunjieSignInEvent);
ENGINE_INJECTABLE(Brevant::UI::Events::UIChunjieSignInEvent);

namespace Brevant::UI::Events {

using Defined::TipUiType;
using TK::GameBase::UiManager;

namespace {
constexpr const char* kRoomLocked = "渣堆尚未解锁，请先体验主线";
}  // namespace

// ---- the download ----

void InitializeChunjieSettings::Construct(Support::RemoteRequest::ICloudArchiveApi& api, Config::ChunjieSettings& settings,
                                          Engine::SignalBus& bus, TK::Date::IDateTime& dateTime) {
    // Only addresses are stored, here and in the other Construct methods, so the services must
    // outlive the component.
    api_ = &api;
    settings_ = &settings;
    bus_ = &bus;
    dateTime_ = &dateTime;
}

// A clock that is already calibrated leads to one immediate download and no subscription.
// Otherwise nothing is requested until the calibration signal arrives.
void InitializeChunjieSettings::Start() {
    if (dateTime_ && dateTime_->HasCalibrated()) {
        DownloadConfig();
        return;
    }
    if (!bus_) return;
    // Kept: every later calibration downloads again.
    const Engine::Ref<InitializeChunjieSettings> self(this);
    // The handler holds a Ref and resolves it when the signal fires, because the component may
    // have been destroyed by then.
    calibrated_ = bus_->Connect<Defined::Signals::OnTimeCalibratedSignal>([self](const auto&) {
        if (InitializeChunjieSettings* init = self.Get()) init->DownloadConfig();
    });
}

// The file name is a local copy captured by value, since both callbacks may run after this method
// has returned. The success callback resolves the component again before it writes the settings;
// the failure callback uses only the name, so it still logs when the component is gone.
void InitializeChunjieSettings::DownloadConfig() {
    if (!api_ || !settings_) return;
    const std::string file(Config::ChunjieSettings::FileName);
    const Engine::Ref<InitializeChunjieSettings> self(this);
    api_->DownloadConfig(file).Done(
        [self](const std::string& text) {
            if (InitializeChunjieSettings* init = self.Get(); init && init->settings_) init->settings_->Initialize(text);
        },
        [file](const std::exception_ptr& error) {
            // A code of -1 in this warning means that the error carried none.
            TK::TKLog::LogWarning("[InitializeChunjieSettings]{0} was not downloaded: {1} {2}", file,
                                  Engine::ErrorCode(error).value_or(-1), Engine::ErrorMessage(error));
        });
}

// ---- the entrance ----

void UIChunjieEventSwitch::DescribeType(Engine::TypeBuilder<UIChunjieEventSwitch>& t) {
    t.Field("goRoot", &UIChunjieEventSwitch::goRoot);
}

void UIChunjieEventSwitch::Construct(Config::ChunjieSettings& settings, TK::Date::IDateTime& dateTime,
                                     Config::IChannelInfo& channel) {
    settings_ = &settings;
    dateTime_ = &dateTime;
    channel_ = &channel;
}

// Asks about the current moment, not the current day, and answers false while the settings or the
// clock are not injected.
bool UIChunjieEventSwitch::IsOngoing() const {
    return settings_ && dateTime_ && settings_->IsRunning(dateTime_->Now());
}

// The settings know channels by name, so the channel's id is converted before the lookup.
bool UIChunjieEventSwitch::ChannelEnabled() const {
    return settings_ && channel_ && settings_->IsShownOnChannel(Defined::ChannelIdName(channel_->GetChannelId()));
}

// Period and channel must both agree. The answer comes from what the settings hold at this moment,
// and a false one also switches off a root that was left active in the scene.
void UIChunjieEventSwitch::Start() {
    if (Engine::GameObject* root = goRoot.Get()) root->SetActive(IsOngoing() && ChannelEnabled());
}

void UIChunjieEventLauncher::DescribeType(Engine::TypeBuilder<UIChunjieEventLauncher>& t) {
    t.Field("btn", &UIChunjieEventLauncher::btn);
}

void UIChunjieEventLauncher::Awake() {
    if (Engine::Button* b = btn.Get()) b->onClick.AddListener(this, &UIChunjieEventLauncher::OnClick);
}

void UIChunjieEventLauncher::OnClick() {
    if (launcher_) launcher_->Launch("UIChunjieEvent");
}

// ---- the hub ----
// Each way out hides the hub: it fades beneath the screen it opened.

void UIChunjieEvent::DescribeType(Engine::TypeBuilder<UIChunjieEvent>& t) {
    t.Field("btnOpenSignInApp", &UIChunjieEvent::btnOpenSignInApp)
        .Field("btnHideAndSeek", &UIChunjieEvent::btnHideAndSeek)
        .Field("btnRedPacket", &UIChunjieEvent::btnRedPacket)
        .Field("btnOpenAnonymousChat", &UIChunjieEvent::btnOpenAnonymousChat)
        .Field("btnOpenShop", &UIChunjieEvent::btnOpenShop)
        .Field("anonymousChatEventConfig", &UIChunjieEvent::anonymousChatEventConfig);
}

void UIChunjieEvent::Construct(BusinessLogic::App::IAppLauncher& apps, TK::GameBase::IItemGetter& items,
                               MessageBox::TipUi::ITipUi& tips, Defined::Interfaces::IUIDialogLauncher& launcher) {
    apps_ = &apps;
    items_ = &items;
    tips_ = &tips;
    launcher_ = &launcher;
}

// A button that is not assigned is skipped, so a layout may leave out some of the ways out.
void UIChunjieEvent::Awake() {
    if (Engine::Button* b = btnOpenSignInApp.Get()) b->onClick.AddListener(this, &UIChunjieEvent::OpenSignInApp);
    if (Engine::Button* b = btnHideAndSeek.Get()) b->onClick.AddListener(this, &UIChunjieEvent::OpenHideAndSeek);
    if (Engine::Button* b = btnRedPacket.Get()) b->onClick.AddListener(this, &UIChunjieEvent::OnOpenRedPacket);
    if (Engine::Button* b = btnOpenAnonymousChat.Get()) b->onClick.AddListener(this, &UIChunjieEvent::OnOpenAnonymousChat);
    if (Engine::Button* b = btnOpenShop.Get()) b->onClick.AddListener(this, &UIChunjieEvent::OnOpenShop);
}

// The launcher is tested before anything else, so the hub stays open when there is nothing to
// launch with. The show option is passed as a plain integer, hence the cast.
void UIChunjieEvent::OpenHideAndSeek() {
    if (!launcher_) return;
    launcher_->Prepare(Defined::UiDialogType("UIHideAndSeekEvent")).SetShowOption(static_cast<std::int32_t>(UiManager::ShowModalOption::BlackCurtain)).Launch();
    Hide();
}

void UIChunjieEvent::OnOpenRedPacket() {
    if (!launcher_) return;
    launcher_->Prepare(Defined::UiDialogType("UIChunjieFireHelp")).SetShowOption(static_cast<std::int32_t>(UiManager::ShowModalOption::HideEnabled)).Launch();
    Hide();
}

void UIChunjieEvent::OnOpenAnonymousChat() {
    // A missing inventory counts as a locked room. This test precedes the one for the page, so a
    // player without the room gets the tip and no error is logged.
    if (!items_ || !items_->HasItem(::Constants::InteractionRoomAppId)) {
        if (tips_) tips_->Show(kRoomLocked, TipUiType::Normal);
        return;
    }
    const Config::MarketingEventConfig* page = anonymousChatEventConfig.Get();
    if (!page) {
        TK::TKLog::LogError("[UIChunjieEvent]no marketing record for the anonymous chats");
        return;
    }
    if (!launcher_) return;
    // The argument is a pointer to const inside std::any; the receiver has to cast to exactly that
    // pointer type, or the cast fails.
    launcher_->Prepare(Defined::UiDialogType("UIMarketingEvent")).SetArguments({std::any(page)}).Launch();
    Hide();
}

// The shop is an app, not a dialog, so it goes through the app launcher by id. The tab travels as
// its enum type, and the reader must ask std::any for that same type.
void UIChunjieEvent::OnOpenShop() {
    if (!apps_) return;
    apps_->Prepare(::Constants::ShopAppId).SetArguments({std::any(Defined::ShopTabType::GoldenFinger)}).Launch();
    Hide();
}

// Opens even while the room is locked: progress can be viewed without it, and OnSignIn makes the
// test when the player wants to go there.
void UIChunjieEvent::OpenSignInApp() {
    if (!launcher_) return;
    launcher_->Launch("UIChunjieSignInEvent");
    Hide();
}

// ---- the blessings ----

void UIChunjieSignInEvent::DescribeType(Engine::TypeBuilder<UIChunjieSignInEvent>& t) {
    t.Field("btnSignIn", &UIChunjieSignInEvent::btnSignIn)
        .Field("btnClaim", &UIChunjieSignInEvent::btnClaim)
        .Field("goClaimed", &UIChunjieSignInEvent::goClaimed)
        .Field("uiProgressBar", &UIChunjieSignInEvent::uiProgressBar)
        .Field("txtTip", &UIChunjieSignInEvent::txtTip)
        .Field("txtStat", &UIChunjieSignInEvent::txtStat)
        .Field("duomiConfig", &UIChunjieSignInEvent::duomiConfig)
        .Field("rewardConfig", &UIChunjieSignInEvent::rewardConfig);
}

void UIChunjieSignInEvent::Construct(BusinessLogic::App::IAppLauncher& apps, BusinessLogic::InteractiveRoom::SignInDesk& desk,
                                     Config::ChunjieSettings& settings, TK::GameBase::IItemUpdater& items,
                                     TK::Date::IDateTime& dateTime, MessageBox::TipUi::ITipUi& tips) {
    apps_ = &apps;
    desk_ = &desk;
    settings_ = &settings;
    items_ = &items;
    dateTime_ = &dateTime;
    tips_ = &tips;
}

void UIChunjieSignInEvent::Awake() {
    if (Engine::Button* b = btnSignIn.Get()) b->onClick.AddListener(this, &UIChunjieSignInEvent::OnSignIn);
    if (Engine::Button* b = btnClaim.Get()) b->onClick.AddListener(this, &UIChunjieSignInEvent::OnClaim);
}

// The count and the tip are worked out at each showing, because the day may have changed or a
// sign-in may have been added since the last one.
void UIChunjieSignInEvent::OnWillShow(const std::any& param) {
    UiDialog::OnWillShow(param);
    RefreshUi();
}

// The start day counts and the end day does not. With a period from 1 to 4 February, sign-ins on
// 31 January, 1, 3 and 4 February give 2. The order of the list does not matter, an entry listed
// twice counts twice, and an empty list gives 0.
std::int32_t UIChunjieSignInEvent::CountSignIns(const std::vector<std::string>& dates, Engine::DateTime start,
                                                Engine::DateTime end) {
    std::int32_t count = 0;
    for (const std::string& text : dates) {
        const Engine::DateTime day = Config::ReadEventDate(text);
        if (start <= day && day < end) ++count;
    }
    return count;
}

// Rebuilds the whole screen from the settings, the desk and the inventory, keeping only count_ for
// Count(). It can therefore be called again after any change, as OnClaim does.
void UIChunjieSignInEvent::RefreshUi() {
    if (!settings_ || !desk_ || !dateTime_) return;
    const Engine::DateTime start = Config::ReadEventDate(settings_->StartDate);
    const Engine::DateTime end = Config::ReadEventDate(settings_->EndDate);
    const std::vector<std::string>& dates = desk_->SignInDates();
    count_ = CountSignIns(dates, start, end);
    const Engine::DateTime today = dateTime_->Today();
    // Takes the final entry as the latest sign-in, so the desk's list must run from old to new.
    // With no entries the minimum date stands in, which is earlier than today and so reads as not
    // yet signed in.
    const Engine::DateTime last = dates.empty() ? Engine::DateTime::MinValue() : Config::ReadEventDate(dates.back());
    const std::int32_t goal = settings_->SignInDays;

    // A sign-in today wins whatever the period or goal. The reminder needs an open period and an
    // unmet goal: with a goal of 5, a count of 2, the last sign-in yesterday and today inside the
    // period, it shows; with a count of 5 the tip stays blank.
    std::string tip;
    if (last == today) {
        tip = "今日已接受祝福";
    } else if (count_ < goal && last < today && start <= today && today < end) {
        tip = "今日未接受祝福";
    }
    // Set even when blank, so that a tip from an earlier refresh does not linger.
    if (Engine::Text* text = txtTip.Get()) text->SetText(tip);
    if (UIProgressBar* bar = uiProgressBar.Get()) {
        bar->SetMaxValue(goal);
        bar->SetValue(count_);
    }
    if (Engine::Text* text = txtStat.Get())
        text->SetText(Engine::Format("已祝福\n<size=36><color=#CE3841><i>{0}</i></color></size>次", count_));

    // A goal of 0 never counts as reached; otherwise a count of 0 would satisfy it and offer the
    // reward without a single sign-in.
    const bool reached = goal > 0 && count_ >= goal;
    const TK::GameBase::BaseConfig* reward = rewardConfig.Get();
    const bool owned = reward && items_ && items_->HasItem(reward->Id);
    // The button needs the reward not to be owned and the claimed mark needs it owned, so the two
    // never show together. Without a reward record both stay hidden.
    if (Engine::Button* b = btnClaim.Get()) b->GetGameObject().SetActive(reached && reward && !owned);
    if (Engine::GameObject* go = goClaimed.Get()) go->SetActive(reached && owned);
}

// The sign-in itself is not recorded here: this only leads to the room, with the cat's record as
// argument. A locked room or a missing record leaves the screen open.
void UIChunjieSignInEvent::OnSignIn() {
    if (!items_ || !items_->HasItem(::Constants::InteractionRoomAppId)) {
        if (tips_) tips_->Show(kRoomLocked, TipUiType::Normal);
        return;
    }
    const Config::ContactConfig* cat = duomiConfig.Get();
    if (!cat) {
        TK::TKLog::LogError("[UIChunjieSignInEvent]no cat record to sign in with");
        return;
    }
    if (apps_) apps_->Prepare(::Constants::InteractionRoomAppId).SetArguments({std::any(cat)}).Launch();
    HideDirectly();
}

// The goal is not tested again; the method relies on RefreshUi showing the button only once it is
// reached. The refresh afterwards reads ownership anew, which swaps the button for the claimed
// mark.
void UIChunjieSignInEvent::OnClaim() {
    const TK::GameBase::BaseConfig* reward = rewardConfig.Get();
    if (reward && items_) items_->UnlockItem(reward->Id);
    RefreshUi();
}

}  // namespace Brevant::UI::Events
