#pragma once

// The weather app remembers the current weather: the switch-weather command publishes
// EvtOnSwitchWeather (20020) with a WeatherConfig, and the app keeps it by config id across
// restarts (data that is not a weather config clears it). Its pick only subscribes: no pick
// time, no dirty mark, no picked notification or signal.
//
// The subscription belongs to the item: made at pick or load (one listing), dropped when the
// item is disposed (removed, replaced by a reload, or the inventory ending).

#include <memory>

#include "definitions/configs/PhoneConfigs.h"
#include "definitions/helpers/SerializableConfig.h"
#include "logic/app/ItemApp.h"

namespace TK::Notification {
class IReceiveNotification;
class Notification;
}  // namespace TK::Notification

namespace Brevant::BusinessLogic::App {

class ItemWeatherApp : public ItemApp {
    ENGINE_TYPE(ItemWeatherApp, ItemApp)
public:
    ItemWeatherApp() = default;
    explicit ItemWeatherApp(std::int32_t itemId) : ItemApp(itemId) {}

    void Construct(TK::Notification::IReceiveNotification* notificationReceiver,
                   Config::SerializableConfigFactory* configFactory);

    // None without a holder or when the saved id has no record.
    const Config::WeatherConfig* CurrentWeatherConfig() const;
    // Makes the holder when there is none (also for none).
    void SetCurrentWeatherConfig(const Config::WeatherConfig* config);

    void OnPicked() override;
    void OnLoaded() override;
    void OnWillInject(Engine::Container& container) override;
    void OnNotificationArrived(const TK::Notification::Notification& notification);

    static void DescribeType(Engine::TypeBuilder<ItemWeatherApp>& t) {
        t.Field("weatherConfigHolder", &ItemWeatherApp::weatherConfigHolder);
    }

protected:
    void DisposeAssets() override;

private:
    void SubscribeWeather();

    std::unique_ptr<Config::SerializableConfig<Config::WeatherConfig>> weatherConfigHolder;
    TK::Notification::IReceiveNotification* notificationReceiver = nullptr;
    Config::SerializableConfigFactory* configFactory = nullptr;
    TK::Notification::IReceiveNotification* subscribedTo = nullptr;
};

}  // namespace Brevant::BusinessLogic::App
