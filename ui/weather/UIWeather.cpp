/*
 * Shows the current weather by switching on the child whose type matches the record and filling in
 * its texts. The controller draws once at Start from the weather app item and again for each
 * switch notification, both through RefreshWeatherUI. The sunny and overcast children run endless
 * tweens that start in OnEnable and are killed in OnDisable, so a hidden child animates nothing.
 * Each keeps its tween handles in a list for that purpose.
 */
#include "ui/weather/UIWeather.h"

#include "definitions/configs/PhoneConfigs.h"
#include "definitions/defined/BrevantNotifyKeys.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/logging/TKLog.h"
#include "framework/notifications/Notification.h"
#include "logic/app/ItemWeatherApp.h"
#include "logic/notificationagents/NotificationAgents.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTweens.h"
#include "platform/ui/text/Text.h"

ENGINE_REGISTER_TYPE(Brevant::UI::Weather::UIWeather);
ENGINE_REGISTER_TYPE(Brevant::UI::Weather::UISunny);
ENGINE_REGISTER_TYPE(Brevant::UI::Weather::UIOvercast);
ENGINE_REGISTER_TYPE(Brevant::UI::Weather::UIWeatherController);
ENGINE_INJECTABLE(Brevant::UI::Weather::UIWeatherController);

namespace Brevant::UI::Weather {

namespace {
void Write(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (Engine::Text* t = text.Get()) t->SetText(value);
}
// Clearing matters as much as killing: without it the list would grow by one set of dead handles
// each time a child is enabled.
void KillAll(std::vector<Engine::TweenHandle>& tweens) {
    for (Engine::TweenHandle& tween : tweens) tween.Kill();
    tweens.clear();
}
}  // namespace

// ---- one weather ----

void UIWeather::DescribeType(Engine::TypeBuilder<UIWeather>& t) {
    t.Field("type", &UIWeather::type)
        .Field("TxtDegreeCentigrade", &UIWeather::TxtDegreeCentigrade)
        .Field("Location", &UIWeather::Location)
        .Field("DetailedLocation", &UIWeather::DetailedLocation);
}

void UIWeather::SetUp(const Config::WeatherConfig& config) {
    Write(TxtDegreeCentigrade, config.DegreeCentigrade);
    Write(Location, config.Location);
    Write(DetailedLocation, config.DetailedLocation);
}

void UISunny::DescribeType(Engine::TypeBuilder<UISunny>& t) {
    t.Field("imgCloud1", &UISunny::imgCloud1).Field("imgCloud2", &UISunny::imgCloud2).Field("imgCloud3", &UISunny::imgCloud3);
}

void UISunny::OnEnable() {
    UIWeather::OnEnable();
    // Leftover fades go first, so two tweens never drive the same cloud's alpha.
    KillAll(fades_);
    const std::array<Engine::Image*, 3> clouds{imgCloud1.Get(), imgCloud2.Get(), imgCloud3.Get()};
    for (std::size_t i = 0; i < clouds.size(); ++i) {
        Engine::Image* cloud = clouds[i];
        if (!cloud) continue;
        // Only the alpha is replaced, so the authored tint survives. It is set before the fade is
        // made because the fade is given only its end value, 1. Cloud 1 therefore goes from 0.2 to
        // 1 in 3 s and back in another 3 s, a 6 s cycle.
        Engine::Color colour = cloud->GetColor();
        colour.a = kStartAlpha[i];
        cloud->SetColor(colour);
        fades_.push_back(Engine::UiTween::Fade(*cloud, 1, kSeconds[i]).SetLoops(-1, Engine::LoopType::Yoyo));
    }
}

void UISunny::OnDisable() {
    KillAll(fades_);
    UIWeather::OnDisable();
}

void UIOvercast::DescribeType(Engine::TypeBuilder<UIOvercast>& t) {
    t.Field("trsCloud1", &UIOvercast::trsCloud1)
        .Field("trsCloud2", &UIOvercast::trsCloud2)
        .Field("trsCloud3", &UIOvercast::trsCloud3)
        .Field("trsCloud4", &UIOvercast::trsCloud4)
        .Field("trsCloud5", &UIOvercast::trsCloud5);
}

std::array<Engine::Transform*, 5> UIOvercast::Clouds() const {
    return {trsCloud1.Get(), trsCloud2.Get(), trsCloud3.Get(), trsCloud4.Get(), trsCloud5.Get()};
}

// Records the resting places before this class moves anything. OnEnable aims from them and
// OnDisable returns to them, so reading them while a tween runs would shift the clouds for good.
void UIOvercast::Awake() {
    UIWeather::Awake();
    const auto clouds = Clouds();
    for (std::size_t i = 0; i < clouds.size(); ++i) {
        if (clouds[i]) cloudLocalPosition_[i] = clouds[i]->LocalPosition();
    }
}

void UIOvercast::OnEnable() {
    UIWeather::OnEnable();
    KillAll(moves_);
    const auto clouds = Clouds();
    for (std::size_t i = 0; i < clouds.size(); ++i) {
        if (!clouds[i]) continue;
        // The target is measured from the stored place, not the current one, so repeated showings
        // do not add up. With a resting y of 100, cloud 2 (rise -9) sinks to 91 in 8 s and then
        // climbs back.
        Engine::Vector3 to = cloudLocalPosition_[i];
        to.y += kRise[i];
        moves_.push_back(Engine::UiTween::LocalMoveTo(*clouds[i], to, kSeconds[i]).SetLoops(-1, Engine::LoopType::Yoyo));
    }
}

// The tweens are killed before the places are restored, since a live tween could move a cloud
// again. The next OnEnable then starts its moves from rest, as LocalMoveTo is given only the
// destination.
void UIOvercast::OnDisable() {
    KillAll(moves_);
    const auto clouds = Clouds();
    for (std::size_t i = 0; i < clouds.size(); ++i) {
        if (clouds[i]) clouds[i]->SetLocalPosition(cloudLocalPosition_[i]);
    }
    UIWeather::OnDisable();
}

// ---- the controller ----

void UIWeatherController::DescribeType(Engine::TypeBuilder<UIWeatherController>& t) {
    t.Field("weathers", &UIWeatherController::weathers).Field("notificationAgent", &UIWeatherController::notificationAgent);
}

void UIWeatherController::Start() {
    if (Support::Notification::SingleNotificationAgent* agent = notificationAgent.Get()) {
        agent->RegisterNotification(Defined::BrevantNotifyKeys::EvtOnSwitchWeather,
                                    TK::Notification::NotificationCallback(this, &UIWeatherController::OnNotificationArrived));
    }
    InitializeCurrentWeather();
}

void UIWeatherController::InitializeCurrentWeather() {
    // Without an injected item source nothing is drawn here, but switch notifications can still
    // refresh the widget.
    if (!itemUpdater_) return;
    auto* app = itemUpdater_->GetOrAddItem<BusinessLogic::App::ItemWeatherApp>(kWeatherAppId);
    // Without a current weather the children stay as they were made.
    if (const Config::WeatherConfig* current = app ? app->CurrentWeatherConfig() : nullptr) RefreshWeatherUI(*current);
}

void UIWeatherController::OnNotificationArrived(const TK::Notification::Notification& notification) {
    // A notification that carries no weather record is ignored, and the present picture stays.
    if (const auto* weather = notification.Data.As<const Config::WeatherConfig>()) RefreshWeatherUI(*weather);
}

void UIWeatherController::RefreshWeatherUI(const Config::WeatherConfig& config) {
    bool shown = false;
    // The loop does not stop at the first match, because the children after it must still be
    // switched off. Empty references are skipped, and several children of the same type would all
    // show.
    for (const Engine::Ref<UIWeather>& ref : weathers) {
        UIWeather* weather = ref.Get();
        if (!weather) continue;
        const bool match = weather->Type() == config.Type;
        weather->GetGameObject().SetActive(match);
        if (match) {
            weather->SetUp(config);
            shown = true;
        }
    }
    // With no matching child every picture has just been hidden, so the widget is blank and the
    // log names the record and type to look up.
    if (!shown) {
        TK::TKLog::LogError("[UIWeatherController]weather {0}: the widget has no picture for its type {1}", config.Id,
                            static_cast<std::int32_t>(config.Type));
    }
}

}  // namespace Brevant::UI::Weather
