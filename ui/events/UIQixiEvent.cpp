/*
 * Downloads the event's settings, decides whether the entrance shows, and opens the hub and the
 * marketing pages behind it. The downloader and the entrance never call each other: one fills a
 * shared QixiSettings object, the other reads it. Dialogs are launched by name, and the hub hands
 * a marketing page its record as a raw pointer inside a std::any. The page shows the record's own
 * content first and lets a later download replace the description, so a reply has to be matched
 * with the showing that asked for it.
 */
#include "ui/events/UIQixiEvent.h"

#include <optional>
#include <utility>

#include "config/QixiSettings.h"
#include "definitions/channel/ChannelId.h"
#include "definitions/channel/IChannelInfo.h"
#include "definitions/defined/Signals.h"
#include "definitions/dialogs/IAppLauncher.h"
#include "definitions/dialogs/IUIDialogLauncher.h"
#include "framework/helpers/IDateTime.h"
#include "framework/logging/TKLog.h"
#include "online/remoterequest/ICloudArchiveApi.h"
#include "platform/di/CodedError.h"
#include "platform/di/SignalBus.h"
#include "platform/io/JsonValue.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "ui/widgets/WidgetSprites.h"

ENGINE_REGISTER_TYPE(Brevant::UI::Events::InitializeQixiSettings);
ENGINE_INJECTABLE(Brevant::UI::Events::InitializeQixiSettings);
ENGINE_REGISTER_TYPE(Brevant::UI::Events::UIQixiEntrance);
ENGINE_INJECTABLE(Brevant::UI::Events::UIQixiEntrance);
ENGINE_REGISTER_TYPE(Brevant::UI::Events::UIQixiEvent);
ENGINE_INJECTABLE(Brevant::UI::Events::UIQixiEvent);
ENGINE_REGISTER_TYPE(Brevant::UI::Events::UIMarketingEvent);
ENGINE_INJECTABLE(Brevant::UI::Events::UIMarketingEvent);

namespace Brevant::UI::Events {

void WarnDownloadFailed(const char* who, const std::string& file, const std::exception_ptr& error) {
    // An error may carry no numeric code; a "-" then takes its place, so the message stays the
    // fourth field of the line.
    const std::optional<int> code = Engine::ErrorCode(error);
    TK::TKLog::LogWarning("[{0}]{1} download failed: {2} {3}", who, file, code ? std::to_string(*code) : std::string("-"),
                          Engine::ErrorMessage(error));
}

// ---- the settings download ----

void InitializeQixiSettings::Start() {
    // A clock that is already calibrated starts the download at once and returns before the
    // subscription below is made. The signal is listened to just on the other path.
    if (dateTime_ && dateTime_->HasCalibrated()) {
        DownloadQixiConfig();
        return;
    }
    // Each later calibration downloads again.
    if (bus_)
        calibrated_ = bus_->Connect<Defined::Signals::OnTimeCalibratedSignal>([this](const Defined::Signals::OnTimeCalibratedSignal&) { DownloadQixiConfig(); });
}

void InitializeQixiSettings::DownloadQixiConfig() {
    if (!api_ || !settings_) return;
    const std::string file(Config::QixiSettings::FileName);
    // The settings outlive the scene; a reply after it still fills them.
    Config::QixiSettings* settings = settings_;
    // The callbacks capture the settings pointer and a copy of the file name but not `this`, so a
    // reply that comes after the component is gone does not touch it.
    api_->DownloadConfig(file)
        .Then([settings](const std::string& text) { settings->Initialize(text); })
        .Catch([file](const std::exception_ptr& error) { WarnDownloadFailed("InitializeQixiSettings", file, error); });
}

// ---- the entrance ----

void UIQixiEntrance::DescribeType(Engine::TypeBuilder<UIQixiEntrance>& t) {
    t.Field("goRoot", &UIQixiEntrance::goRoot).Field("btn", &UIQixiEntrance::btn);
}

void UIQixiEntrance::Awake() {
    if (Engine::Button* b = btn.Get()) b->onClick.AddListener(this, &UIQixiEntrance::OnClick);
}

void UIQixiEntrance::Start() {
    // The root is set both ways, so its authored active state does not matter once Start has run.
    if (Engine::GameObject* root = goRoot.Get()) root->SetActive(IsOngoing() && ChannelEnabled());
}

// Without settings or a clock the event counts as not running, which keeps the entrance hidden.
bool UIQixiEntrance::IsOngoing() const {
    return settings_ && dateTime_ && settings_->IsRunning(dateTime_->Now());
}

// The two missing cases differ: no settings means hidden, while no channel info means no channel
// can be excluded and the answer is true.
bool UIQixiEntrance::ChannelEnabled() const {
    if (!settings_) return false;
    return !channel_ || settings_->IsShownOnChannel(Defined::ChannelIdName(channel_->GetChannelId()));
}

void UIQixiEntrance::OnClick() {
    if (!launcher_) return;
    launcher_->Prepare(Defined::UiDialogType("UIQixiEvent")).SetShowOption(kBlackCurtain).Launch();
}

// ---- the hub ----

void UIQixiEvent::DescribeType(Engine::TypeBuilder<UIQixiEvent>& t) {
    t.Field("btnHideAndSeek", &UIQixiEvent::btnHideAndSeek)
        .Field("btnOpenQuizApp", &UIQixiEvent::btnOpenQuizApp)
        .Field("btnOpenAnonymousChat", &UIQixiEvent::btnOpenAnonymousChat)
        .Field("btnOpenShop", &UIQixiEvent::btnOpenShop)
        .Field("btnOpenMarketing", &UIQixiEvent::btnOpenMarketing)
        .Field("anonymousChatEventConfig", &UIQixiEvent::anonymousChatEventConfig)
        .Field("marketingEventConfig", &UIQixiEvent::marketingEventConfig);
}

void UIQixiEvent::Awake() {
    UiDialog::Awake();
    if (Engine::Button* b = btnHideAndSeek.Get()) b->onClick.AddListener(this, &UIQixiEvent::OpenHideAndSeek);
    if (Engine::Button* b = btnOpenQuizApp.Get()) b->onClick.AddListener(this, &UIQixiEvent::OpenQuizApp);
    if (Engine::Button* b = btnOpenAnonymousChat.Get()) b->onClick.AddListener(this, &UIQixiEvent::OnOpenAnonymousChat);
    if (Engine::Button* b = btnOpenShop.Get()) b->onClick.AddListener(this, &UIQixiEvent::OnOpenShop);
    if (Engine::Button* b = btnOpenMarketing.Get()) b->onClick.AddListener(this, &UIQixiEvent::OnOpenMarketing);
}

// The hub fades out as the next screen comes in.
void UIQixiEvent::OpenHideAndSeek() {
    // Hide comes before the launcher test here and in the quiz, chat and shop handlers, so the hub
    // closes whether or not something opens.
    Hide();
    if (launcher_)
        launcher_->Prepare(Defined::UiDialogType("UIHideAndSeekEvent")).SetShowOption(UIQixiEntrance::kBlackCurtain).Launch();
}

void UIQixiEvent::OpenQuizApp() {
    Hide();
    if (apps_) apps_->Launch(kQuizApp);
}

void UIQixiEvent::OnOpenAnonymousChat() {
    Hide();
    OpenMarketing(anonymousChatEventConfig);
}

void UIQixiEvent::OnOpenShop() {
    Hide();
    if (apps_) apps_->Launch(kShopApp);
}

// The one handler that does not call Hide: the hub stays as it is while the page opens.
void UIQixiEvent::OnOpenMarketing() { OpenMarketing(marketingEventConfig); }

void UIQixiEvent::OpenMarketing(const Content::ConfigRef<Config::MarketingEventConfig>& record) {
    const Config::MarketingEventConfig* config = record.Get();
    if (!config) {
        TK::TKLog::LogError("[UIQixiEvent]no marketing record");
        return;
    }
    // std::any keeps the exact type it is given. UIMarketingEvent::OnWillShow casts to a pointer
    // to const MarketingEventConfig, so passing a non-const pointer or the record itself would
    // make that cast fail.
    if (launcher_) launcher_->Prepare(Defined::UiDialogType("UIMarketingEvent")).SetArguments({std::any(config)}).Launch();
}

// ---- a marketing page ----

void UIMarketingEvent::DescribeType(Engine::TypeBuilder<UIMarketingEvent>& t) {
    t.Field("btn", &UIMarketingEvent::btn).Field("txtDesc", &UIMarketingEvent::txtDesc).Field("img", &UIMarketingEvent::img);
}

void UIMarketingEvent::Awake() {
    UiDialog::Awake();
    if (Engine::Button* b = btn.Get()) b->onClick.AddListener(this, &UIMarketingEvent::OnClick);
}

void UIMarketingEvent::OnWillShow(const std::any& param) {
    UiDialog::OnWillShow(param);
    // Counted before the early returns below, so even a showing without a record makes replies to
    // earlier showings stale.
    ++showing_;
    // Cleared first because a failed cast leaves it untouched; OnClick would otherwise launch the
    // app of the previous record.
    config_ = nullptr;
    // The pointer form of any_cast yields null instead of throwing. It points at the stored
    // pointer, hence the dereference, and that stored pointer may be null too.
    if (const auto* record = std::any_cast<const Config::MarketingEventConfig*>(&param)) config_ = *record;
    if (!config_) {
        TK::TKLog::LogError("[UIMarketingEvent]opened without a marketing record");
        if (Engine::Text* desc = txtDesc.Get()) desc->SetText("");
        return;
    }
    if (Engine::Text* desc = txtDesc.Get()) desc->SetText(config_->Description);
    if (Engine::Image* picture = img.Get()) {
        // The load fills a separate hold, so picture_ keeps the earlier picture's hold until a new
        // sprite is really there. If none loads, the image object is hidden and picture_ stays
        // unchanged.
        Engine::AssetHold next;
        std::shared_ptr<Engine::Sprite> sprite = LoadRecordSprite(config_->Image, &next);
        picture->GetGameObject().SetActive(sprite != nullptr);
        if (sprite) {
            picture_ = std::move(next);
            picture->SetSprite(std::move(sprite));
            picture->SetNativeSize();
        }
    }
    if (!api_) return;
    const std::string file = std::to_string(config_->Id) + ".json";
    // The page may be destroyed before the reply; the Ref is resolved inside the callback and
    // gives null in that case.
    const Engine::Ref<UIMarketingEvent> self(this);
    const std::uint64_t showing = showing_;
    api_->DownloadConfig(file)
        .Then([self, showing](const std::string& text) {
            UIMarketingEvent* page = self.Get();
            // Example: record A opens as showing 1, then record B as showing 2. A's late reply
            // still carries 1, no longer equals showing_, and is dropped instead of overwriting
            // B's text.
            if (page && page->showing_ == showing) page->OnConfigDownloaded(text);
        })
        .Catch([file](const std::exception_ptr& error) { WarnDownloadFailed("UIMarketingEvent", file, error); });
}

void UIMarketingEvent::OnConfigDownloaded(const std::string& text) {
    Engine::Result<Engine::JsonValue> root = Engine::JsonValue::Parse(text);
    if (!root) return;
    Engine::Result<std::string> description = root->GetString("Description");
    if (!description) return;
    if (Engine::Text* desc = txtDesc.Get()) desc->SetText(*description);
}

// A page without a record ignores taps. The launch here goes by the app's record, where the hub
// launches by numeric id.
void UIMarketingEvent::OnClick() {
    if (!config_ || !apps_) return;
    const Config::AppConfig* app = config_->TargetApp.Get();
    if (!app) {
        TK::TKLog::LogError("[UIMarketingEvent]{0} has no target app", config_->ShortDesc());
        return;
    }
    apps_->Launch(*app);
}

}  // namespace Brevant::UI::Events
