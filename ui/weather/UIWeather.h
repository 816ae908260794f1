#pragma once

// The desktop's weather widget: the story's current weather (held by the weather app item,
// 101001011) as a temperature, a place and a detailed place over a picture of its type. One
// child per weather type; the one matching the record shows, the others hide. The sunny child's
// clouds fade in and out, the overcast child's bob up and down, each time they are shown. The
// widget follows EvtOnSwitchWeather (20020) while it is enabled.

#include <array>
#include <vector>

#include "definitions/defined/Enums.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/tween/TweenHandle.h"

namespace Engine {
class Image;
class Text;
class Transform;
}  // namespace Engine
namespace TK::GameBase {
class IItemUpdater;
}
namespace TK::Notification {
class Notification;
}
namespace Brevant::Config {
class WeatherConfig;
}
namespace Brevant::Support::Notification {
class SingleNotificationAgent;
}

namespace Brevant::UI::Weather {

class UIWeather : public Engine::Component {
    ENGINE_TYPE(UIWeather, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIWeather>& t);

    // ---- authored ----
    Defined::WeatherType type = Defined::WeatherType::Sunny;
    Engine::Ref<Engine::Text> TxtDegreeCentigrade;
    Engine::Ref<Engine::Text> Location;
    Engine::Ref<Engine::Text> DetailedLocation;

    Defined::WeatherType Type() const { return type; }
    void SetUp(const Config::WeatherConfig& config);
};

// Three clouds, each fading to 1 and back forever from 0.2, 0.3 and 0.4 (3, 4 and 5 s a way).
class UISunny final : public UIWeather {
    ENGINE_TYPE(UISunny, UIWeather)
public:
    static constexpr std::array<float, 3> kStartAlpha{0.2f, 0.3f, 0.4f};
    static constexpr std::array<float, 3> kSeconds{3, 4, 5};

    static void DescribeType(Engine::TypeBuilder<UISunny>& t);

    // ---- authored ----
    Engine::Ref<Engine::Image> imgCloud1;
    Engine::Ref<Engine::Image> imgCloud2;
    Engine::Ref<Engine::Image> imgCloud3;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Engine::TweenHandle> fades_;
};

// Five clouds bobbing between their place and a height above or below it, back at their place
// whenever the child hides.
class UIOvercast final : public UIWeather {
    ENGINE_TYPE(UIOvercast, UIWeather)
public:
    static constexpr std::array<float, 5> kRise{7, -9, 3, -2, 1};
    static constexpr std::array<float, 5> kSeconds{6, 8, 3, 3, 3};

    static void DescribeType(Engine::TypeBuilder<UIOvercast>& t);

    // ---- authored ----
    Engine::Ref<Engine::Transform> trsCloud1;
    Engine::Ref<Engine::Transform> trsCloud2;
    Engine::Ref<Engine::Transform> trsCloud3;
    Engine::Ref<Engine::Transform> trsCloud4;
    Engine::Ref<Engine::Transform> trsCloud5;

    // The places taken when the child was made.
    const std::array<Engine::Vector3, 5>& CloudLocalPositions() const { return cloudLocalPosition_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::array<Engine::Transform*, 5> Clouds() const;
    std::array<Engine::Vector3, 5> cloudLocalPosition_{};
    std::vector<Engine::TweenHandle> moves_;
};

class UIWeatherController final : public Engine::Component {
    ENGINE_TYPE(UIWeatherController, Engine::Component)
public:
    static constexpr std::int32_t kWeatherAppId = 101001011;

    static void DescribeType(Engine::TypeBuilder<UIWeatherController>& t);
    void Construct(TK::GameBase::IItemUpdater* items) { itemUpdater_ = items; }

    // ---- authored ----
    std::vector<Engine::Ref<UIWeather>> weathers;
    Engine::Ref<Support::Notification::SingleNotificationAgent> notificationAgent;

    void InitializeCurrentWeather();
    void OnNotificationArrived(const TK::Notification::Notification& notification);
    void RefreshWeatherUI(const Config::WeatherConfig& config);

protected:
    void Start() override;

private:
    TK::GameBase::IItemUpdater* itemUpdater_ = nullptr;
};

}  // namespace Brevant::UI::Weather
