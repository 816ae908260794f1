// The apps with behaviour of their own, over the real request layer, red dots and archive:
// unread marks, the shop's always-on-sale commodities, the weather app's memory and its
// subscription, and the messenger's look.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "definitions/configs/PhoneConfigs.h"
#include "definitions/configs/ShopCommodityConfig.h"
#include "definitions/defined/BrevantNotifyKeys.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/items/ItemSignals.h"
#include "logic/app/ItemSetting.h"
#include "logic/app/ItemShop.h"
#include "logic/app/ItemTreasure.h"
#include "logic/app/ItemWeatherApp.h"
#include "logic/app/VornChatAppTheme.h"
#include "logic/reddot/IRedDotNode.h"
#include "logic/signals/ShellSignals.h"
#include "logic/testing/RulesProject.h"
#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic::App {
namespace {

namespace Cfg = Brevant::Config;
using Testing::RulesProject;

constexpr const char* kUser = "player_one";
constexpr std::int32_t kSetting = 101001009;
constexpr std::int32_t kWeatherApp = 101001011;
constexpr std::int32_t kShop = 101001014;
constexpr std::int32_t kTreasure = 101001015;
constexpr std::int32_t kRain = 119001001;
constexpr std::int32_t kSun = 119001002;

template <class T>
T* Add(RulesProject& project, std::int32_t id) {
    return project.AddRecord<T>(id);
}

// One run of the game with its content and a logged-in user. Two of these in a row, joined by a
// saved archive text, stand for a restart. Members are destroyed in reverse order, so prefs, which
// rules is built on, is still there while rules goes away.
struct Project {
    Engine::Prefs prefs{Testing::UnwrittenPrefsFile()};
    std::unique_ptr<RulesProject> rules;
    // `commodities`: (id, always on sale) in the content of this run.
    explicit Project(const TK::Testing::InMemoryArchive* earlier = nullptr,
                     std::vector<std::pair<std::int32_t, bool>> commodities = {{116001001, false},
                                                                              {116001002, true}}) {
        rules = earlier ? std::make_unique<RulesProject>(prefs, earlier, std::vector<std::string>{kUser})
                        : std::make_unique<RulesProject>(prefs);
        // All records are added before the login at the end, so items loaded for the user find
        // their configs, and the shop finds its commodities.
        for (std::int32_t id : {kSetting, kWeatherApp, kShop, kTreasure}) Add<Cfg::AppConfig>(*rules, id);
        // Only rain gets a Location. The restart test reads it back to show that the reloaded app
        // reaches the whole record, not just an id.
        Add<Cfg::WeatherConfig>(*rules, kRain)->Location = "雨城";
        Add<Cfg::WeatherConfig>(*rules, kSun);
        for (auto [id, auto_] : commodities) Add<Cfg::ShopCommodityConfig>(*rules, id)->IsAutoUnlocked = auto_;
        rules->LoginOnGameScene(kUser);
    }
    // Gives null for an item the user does not own, which the tests use to check absence.
    template <class T = TK::GameBase::ItemBase>
    T* Item(std::int32_t id) {
        return rules->Resolve<TK::GameBase::IItemGetter>().GetItem<T>(id);
    }
    // Nodes are bound by number, so the id that an app class names in its Construct picks the same
    // node here. The key is the app's item id.
    bool Lit(std::int32_t node, std::int32_t key) { return rules->Resolve<RedDot::IRedDotNode>(node).Get(key, false); }
    // Copies the user's text out of this run's archive, so it outlives the project and can start
    // the next one. The text is read straight after Save without waiting for the callback, so the
    // save must be complete when the call returns.
    void SaveTo(TK::Testing::InMemoryArchive& device) {
        rules->Request().Save([] {});
        device.SetText(kUser, rules->archive.Text(kUser));
    }
    std::size_t WeatherListings() { return rules->notifications.SubscriberCount(Defined::BrevantNotifyKeys::EvtOnSwitchWeather); }
};

TEST(AppsTest, UnreadMarksLightTheirAppsRedDot) {
    Project project;
    int notDirty = 0;
    auto connection = project.rules->Resolve<Engine::SignalBus>().Connect<Signals::OnSettingAppNotDirtySignal>(
        [&](const Signals::OnSettingAppNotDirtySignal&) { ++notDirty; });
    struct Case {
        std::int32_t app;
        std::int32_t node;
    };
    // Each app is paired with the node its own Construct asks for. A newly acquired app is already
    // unread, so its dot must be lit before the test sets anything.
    for (Case c : {Case{kSetting, 902001017}, Case{kShop, 902001014}, Case{kTreasure, 902001016}}) {
        SCOPED_TRACE(c.app);
        project.rules->Request().AcquireItem(c.app, 1);
        TK::GameBase::ItemBase* app = project.Item(c.app);
        ASSERT_NE(app, nullptr);
        EXPECT_TRUE(app->IsDirty());
        EXPECT_TRUE(project.Lit(c.node, c.app));
        app->SetIsDirty(false);
        // Repeats the value on purpose. The settings app returns early here, so its signal is not
        // fired a second time; the shop and treasure apps just write false to their nodes again.
        app->SetIsDirty(false);
        EXPECT_FALSE(project.Lit(c.node, c.app));
        app->SetIsDirty(true);
        EXPECT_TRUE(project.Lit(c.node, c.app));
    }
    // Only the settings app tells the shell, and only when its mark really went out.
    EXPECT_EQ(notDirty, 1);
}

TEST(AppsTest, TheShopOwnsEveryAlwaysOnSaleCommodityAlsoOnesAddedByAnUpdate) {
    TK::Testing::InMemoryArchive device;
    {
        Project first;
        first.rules->Request().AcquireItem(116001002, 3);  // owned already: left as it is
        // Getting the shop runs its commodity pass. 116001002 is flagged but already owned, so its
        // count stays 3; 116001001 is not flagged, so it stays unowned.
        first.rules->Request().AcquireItem(kShop, 1);
        EXPECT_EQ(first.Item(116001002)->Num(), 3);
        EXPECT_EQ(first.Item(116001001), nullptr);
        // Removed after the shop's pass, so the saved text holds the shop without this commodity
        // and only the pass at the next load can bring it back.
        first.rules->Request().RemoveItem(116001002);
        first.SaveTo(device);
    }
    // The next version puts 116001001 on sale for good too; the one removed comes back as well.
    Project second(&device, {{116001001, true}, {116001002, true}});
    ASSERT_NE(second.Item<ItemShop>(kShop), nullptr);
    for (std::int32_t id : {116001001, 116001002}) {
        ASSERT_NE(second.Item(id), nullptr) << id;
        // A count of 1 is what the shop's pass adds; the 3 owned in the first run must not return.
        EXPECT_EQ(second.Item(id)->Num(), 1) << id;
    }
}

TEST(AppsTest, TheWeatherAppFollowsTheSwitchAndRemembersItAcrossARestart) {
    TK::Testing::InMemoryArchive device;
    {
        Project first;
        int picked = 0;
        auto connection = first.rules->Resolve<Engine::SignalBus>().Connect<Tovarek::Signal::OnItemPickedSignal>(
            [&](const Tovarek::Signal::OnItemPickedSignal& s) { picked += s.Item->ItemId() == kWeatherApp; });
        first.rules->Request().AcquireItem(kWeatherApp, 1);
        auto* app = first.Item<ItemWeatherApp>(kWeatherApp);
        ASSERT_NE(app, nullptr);
        // The weather app is expected to arrive quietly: no pick signal, no unread mark, a pick
        // time of 0 and no weather until the first switch.
        EXPECT_EQ(picked, 0);
        EXPECT_FALSE(app->IsDirty());
        EXPECT_EQ(app->PickedTimeStamp(), 0);
        EXPECT_EQ(app->CurrentWeatherConfig(), nullptr);

        const auto* rain = first.rules->configs.GetConfig<Cfg::WeatherConfig>(kRain);
        const auto* sun = first.rules->configs.GetConfig<Cfg::WeatherConfig>(kSun);
        // A valid record of the wrong type, to be published under the weather key.
        const auto* notWeather = first.rules->configs.GetConfig<Cfg::AppConfig>(kShop);
        struct Step {
            TK::Notification::NotificationData data;
            const Cfg::WeatherConfig* expected;
        };
        // The order matters. The wrong type comes first and must leave the weather null, sun sets
        // one, null then clears it, and rain comes last so that it is the weather being saved.
        for (const Step& step : {Step{notWeather, nullptr}, Step{sun, sun}, Step{nullptr, nullptr}, Step{rain, rain}}) {
            first.rules->notifications.Publish(Defined::BrevantNotifyKeys::EvtOnSwitchWeather, step.data);
            EXPECT_EQ(app->CurrentWeatherConfig(), step.expected);
        }
        first.SaveTo(device);
    }
    // The first project and its configs are gone by now, so the weather found below must come from
    // the saved text and this run's own records.
    Project second(&device);
    auto* app = second.Item<ItemWeatherApp>(kWeatherApp);
    ASSERT_NE(app, nullptr);
    // An assert, because the next line dereferences the result.
    ASSERT_NE(app->CurrentWeatherConfig(), nullptr);
    EXPECT_EQ(app->CurrentWeatherConfig()->Location, "雨城");
    // Loading must subscribe exactly once: with 0 the app would miss the switch below, with 2 it
    // would handle each switch twice.
    EXPECT_EQ(second.WeatherListings(), 1u);
    // Sun differs from the remembered rain, so seeing it afterwards proves that the loaded app
    // still listens.
    second.rules->notifications.Publish(Defined::BrevantNotifyKeys::EvtOnSwitchWeather,
                                        second.rules->configs.GetConfig<Cfg::WeatherConfig>(kSun));
    EXPECT_EQ(app->CurrentWeatherConfig()->Id, kSun);
}

// The app's subscription ends with the item: a reload replaces it by one new listing, a
// removal leaves none, and a switch afterwards reaches nothing that is gone.
TEST(AppsTest, TheWeatherSubscriptionEndsWithTheItem) {
    Project project;
    project.rules->Request().AcquireItem(kWeatherApp, 1);
    EXPECT_EQ(project.WeatherListings(), 1u);
    // Saved first, so that the reload has the weather app to bring back.
    project.rules->Request().Save([] {});
    project.rules->Request().Reload();
    ASSERT_NE(project.Item<ItemWeatherApp>(kWeatherApp), nullptr);
    EXPECT_EQ(project.WeatherListings(), 1u);
    project.rules->Request().RemoveItem(kWeatherApp);
    EXPECT_EQ(project.WeatherListings(), 0u);
    // No expectation follows: the point is that publishing after the removal gets through without
    // calling into the removed item.
    project.rules->notifications.Publish(Defined::BrevantNotifyKeys::EvtOnSwitchWeather,
                                         project.rules->configs.GetConfig<Cfg::WeatherConfig>(kRain));
}

TEST(AppsTest, TheMessengerLookCallsItsSubscribersOnlyForAChange) {
    Theme::VornChatAppTheme theme;
    std::vector<Defined::VornChatTheme> heard;
    auto id = theme.Subscribe([&](Defined::VornChatTheme t) { heard.push_back(t); });
    // The theme starts as Normal, so the first set changes nothing. Anonymous is a change, its
    // repeat is not, and the return to Normal is one: four sets, two calls.
    for (auto t : {Defined::VornChatTheme::Normal, Defined::VornChatTheme::Anonymous, Defined::VornChatTheme::Anonymous,
                   Defined::VornChatTheme::Normal})
        theme.Set(t);
    EXPECT_EQ(heard, (std::vector{Defined::VornChatTheme::Anonymous, Defined::VornChatTheme::Normal}));
    EXPECT_TRUE(theme.Unsubscribe(id));
    // Without subscribers the theme still changes: Get returns the new value while the list of
    // heard themes stays at 2.
    theme.Set(Defined::VornChatTheme::Anonymous);
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(theme.Get(), Defined::VornChatTheme::Anonymous);
}

}  // namespace
}  // namespace Brevant::BusinessLogic::App
