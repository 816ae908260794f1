/*
 * Holds a weather config in a holder that is made on first use, and follows the switch-weather
 * notification to keep it current. Picking and loading both lead to SubscribeWeather; an arriving
 * notification runs through OnNotificationArrived into SetCurrentWeatherConfig; DisposeAssets ends
 * the subscription. Construct has to supply the receiver before a pick or load, or the item logs
 * an error and stays unsubscribed.
 */
#include "logic/app/ItemWeatherApp.h"

#include "definitions/defined/BrevantNotifyKeys.h"
#include "framework/logging/TKLog.h"
#include "framework/notifications/NotificationCenter.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic::App {

ENGINE_REGISTER_TYPE(ItemWeatherApp);
ENGINE_INJECTABLE(ItemWeatherApp);
ENGINE_REGISTER_TYPE(Brevant::Config::SerializableConfig<Brevant::Config::WeatherConfig>);
ENGINE_INJECTABLE(Brevant::Config::SerializableConfig<Brevant::Config::WeatherConfig>);

using TK::Notification::IReceiveNotification;
using TK::Notification::NotificationCallback;

namespace {
// Subscribe and Unsubscribe both build their callback here, from the same app and method, so that
// the two calls name the same listener.
NotificationCallback WeatherCallback(ItemWeatherApp* app) {
    return NotificationCallback(app, &ItemWeatherApp::OnNotificationArrived);
}
}  // namespace

void ItemWeatherApp::Construct(IReceiveNotification* receiver, Config::SerializableConfigFactory* factory) {
    notificationReceiver = receiver;
    configFactory = factory;
}

const Config::WeatherConfig* ItemWeatherApp::CurrentWeatherConfig() const {
    return weatherConfigHolder ? weatherConfigHolder->Value() : nullptr;
}

void ItemWeatherApp::SetCurrentWeatherConfig(const Config::WeatherConfig* config) {
    if (!weatherConfigHolder) {
        weatherConfigHolder = configFactory ? configFactory->Create<Config::WeatherConfig>()
                                            : std::make_unique<Config::SerializableConfig<Config::WeatherConfig>>();
    }
    weatherConfigHolder->SetValue(config);
}

void ItemWeatherApp::OnPicked() {
    // Not the base step: the weather app never shows an unread mark.
    SubscribeWeather();
}

void ItemWeatherApp::OnLoaded() {
    ItemApp::OnLoaded();
    SubscribeWeather();
}

void ItemWeatherApp::OnWillInject(Engine::Container& container) {
    ItemApp::OnWillInject(container);
    // Without a holder there is nothing to inject; one made later by SetCurrentWeatherConfig does
    // not pass through here.
    if (weatherConfigHolder) container.Inject(*weatherConfigHolder);
}

void ItemWeatherApp::OnNotificationArrived(const TK::Notification::Notification& notification) {
    SetCurrentWeatherConfig(notification.Data.As<const Config::WeatherConfig>());
}

void ItemWeatherApp::SubscribeWeather() {
    if (!notificationReceiver) {
        TK::TKLog::LogError("[ItemWeatherApp]no notification receiver was injected; {0} does not follow the weather",
                            ItemId());
        return;
    }
    // Construct can be called again with another receiver. The old subscription is dropped first,
    // so that one receiver at most calls this item. With the same receiver the unique-only flag
    // below keeps a repeated pick or load to one listing.
    if (subscribedTo && subscribedTo != notificationReceiver)
        subscribedTo->Unsubscribe(Defined::BrevantNotifyKeys::EvtOnSwitchWeather, WeatherCallback(this));
    notificationReceiver->Subscribe(Defined::BrevantNotifyKeys::EvtOnSwitchWeather, WeatherCallback(this),
                                    IReceiveNotification::CallbackOccurrence::CE_UNIQUE_ONLY);
    subscribedTo = notificationReceiver;
}

void ItemWeatherApp::DisposeAssets() {
    // Goes by subscribedTo, not notificationReceiver, which Construct may have changed since the
    // subscription was made. The callback holds a plain pointer to this item.
    if (subscribedTo) subscribedTo->Unsubscribe(Defined::BrevantNotifyKeys::EvtOnSwitchWeather, WeatherCallback(this));
    subscribedTo = nullptr;
    ItemApp::DisposeAssets();
}

}  // namespace Brevant::BusinessLogic::App
