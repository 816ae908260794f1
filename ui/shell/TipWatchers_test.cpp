/*
 * Runs the watchers against a recording tip interface and a fake dialog launcher. The fixture
 * binds these, a signal bus and a notification centre into a container, and Make builds, authors,
 * injects and then activates an object carrying one watcher. Tests either publish through the
 * centre or the bus, which also covers registration and unpacking, or call a watcher's public
 * method directly to check its conditions alone. Outcomes are read from tips.shown and
 * launcher.launches.
 */
#include "ui/shell/TipWatchers.h"

#include <any>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/defined/BrevantNotifyKeys.h"
#include "definitions/dialogs/ITipUi.h"
#include "framework/notifications/NotificationCenter.h"
#include "framework/params/Params.h"
#include "logic/currency/CurrencySignals.h"
#include "logic/notificationagents/NotificationAgents.h"
#include "logic/signals/CurrencySignals.h"
#include "logic/testing/ScriptedDialogueScreen.h"
#include "platform/app/testing/EngineTest.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Brevant::UI::TipWatchers {
namespace {

using Defined::ContactPropertyType;
using Defined::TipUiType;

// One recorded Show call. The defaulted comparison lets whole vectors be compared, so a wrong
// text, type, order or number of tips fails a single check.
struct ShownTip {
    std::string text;
    TipUiType type;
    bool operator==(const ShownTip&) const = default;
};

class RecordingTips final : public MessageBox::TipUi::ITipUi {
public:
    void Show(std::string_view message, TipUiType type, std::function<void()> onHidden) override {
        // The message is only a view, so its text is copied to remain readable after the call
        // returns.
        shown.push_back({std::string(message), type});
        // The tip counts as hidden at once, so a caller that passes a callback is not left
        // waiting.
        if (onHidden) onHidden();
    }
    std::vector<ShownTip> shown;
};

class TipWatcherTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Signals are declared before Make enables a watcher, because OnEnable is where the
        // watchers connect to them.
        bus.DeclareSignal<BusinessLogic::Currency::OnCurrencyNumChangedSignal>();
        bus.DeclareSignal<BusinessLogic::Signals::OnGiftCommodityPurchasedSignal>();
        bus.DeclareSignal<BusinessLogic::Signals::OnInfiniteHpPurchasedSignal>();
        // The container is given the addresses of fixture members, so the tests inspect the same
        // objects that the watchers use.
        container.Bind<Engine::SignalBus>().FromInstance(&bus);
        container.Bind<MessageBox::TipUi::ITipUi>().FromInstance(&tips);
        container.Bind<Defined::Interfaces::IUIDialogLauncher>().FromInstance(&launcher);
        // Bound under its receiving interface, while the tests keep the concrete centre to publish
        // on.
        container.Bind<TK::Notification::IReceiveNotification>().FromInstance(&centre);
        container.Start();
        // This is a PlayerConfig and contact is a plain ContactConfig, which is the difference the
        // property watcher's dynamic_cast looks for.
        player.Id = 102003001;
        player.Name = "我";
        contact.Id = 102001001;
        contact.Name = "林雨";
        coins.Id = 108001002;
        coins.Name = "金币";
    }
    void TearDown() override {
        // The objects must go while the fixture's members still exist: their watchers hold
        // connections to bus and raw pointers to tips and launcher, and those members are
        // destroyed only after TearDown.
        for (Engine::GameObject* go : made) Engine::DestroyImmediate(*go);
        EngineTest::TearDown();
    }
    // An injected object with the agent (for the notification watchers) and the watcher.
    template <class W>
    W& Make(bool withAgent, const std::function<void(W&)>& author = {}) {
        Engine::GameObject& go = Engine::GameObject::Create("Watcher");
        made.push_back(&go);
        // The object stays inactive until it is authored and injected, so that Awake and OnEnable
        // run with everything in place. Otherwise Awake would build its map from an empty
        // propertyTipUiTypes, and OnEnable would find no bus and return without connecting.
        go.SetActive(false);
        // The agent sits on the same object because the tests leave notificationAgent unset and
        // rely on AgentOf finding it there.
        if (withAgent) go.AddComponent<Support::Notification::NotificationAgent>();
        W& watcher = go.AddComponent<W>();
        if (author) author(watcher);
        container.InjectGameObject(go);
        go.SetActive(true);
        return watcher;
    }
    void PublishPropertyChange(const Config::ContactConfig* who, ContactPropertyType type, std::int32_t change) {
        // The static type of who matters: &player is converted to const ContactConfig* by the
        // parameter, so the packed types equal those OnNotification asks for.
        TK::GameBase::ScopedParams tip(TK::GameBase::ParamsFactory::Create(who, type, change));
        centre.Publish(Defined::BrevantNotifyKeys::EvtOnContactPropertyChangedTip, tip.get());
    }

    Engine::SignalBus bus;
    RecordingTips tips;
    BusinessLogic::Testing::FakeDialogLauncher launcher;
    TK::Notification::NotificationCenter centre;
    Engine::Container container;
    // Pointers to what Make created, kept only so that TearDown can destroy them.
    std::vector<Engine::GameObject*> made;
    Config::PlayerConfig player;
    Config::ContactConfig contact;
    Config::CurrencyConfig coins;
};

TEST_F(TipWatcherTest, PropertyChangesBecomeTheSignedChangeOrTheFavourMessage) {
    Make<ContactPropertyTipWatcher>(true, [](ContactPropertyTipWatcher& w) {
        w.propertyTipUiTypes = {{ContactPropertyType::Confidence, TipUiType::PlayerConfidenceChanged},
                                {ContactPropertyType::Tolerance, TipUiType::PlayerToleranceChanged}};
    });
    struct Case {
        const char* what;
        const Config::ContactConfig* who;
        ContactPropertyType type;
        std::int32_t change;
        ShownTip shown;
    };
    // The first three rows take the player's number path, and the 0 row shows that an unchanged
    // value is not filtered out. The others take the favour message, down to the last row, where
    // the type has no target name and the text reads 林雨对的.
    const Case cases[] = {
        {"the player's confidence up", &player, ContactPropertyType::Confidence, 2, {"+2", TipUiType::PlayerConfidenceChanged}},
        {"the player's tolerance down", &player, ContactPropertyType::Tolerance, -1, {"-1", TipUiType::PlayerToleranceChanged}},
        {"no change", &player, ContactPropertyType::Confidence, 0, {"0", TipUiType::PlayerConfidenceChanged}},
        {"a contact's favour to the player", &contact, ContactPropertyType::FavorToQNT, 5,
         {"林雨对你的<color=#E0607E>好感</color>发生了变化", TipUiType::ContactPropertyChanged}},
        {"a contact's favour to another", &contact, ContactPropertyType::FavorToXJ, -3,
         {"林雨对小霁的<color=#E0607E>好感</color>发生了变化", TipUiType::ContactPropertyChanged}},
        {"the player's own favour type", &player, ContactPropertyType::FavorToZMX, 1,
         {"我对周明轩的<color=#E0607E>好感</color>发生了变化", TipUiType::ContactPropertyChanged}},
        {"a contact's confidence", &contact, ContactPropertyType::Confidence, 2,
         {"林雨对的<color=#E0607E>好感</color>发生了变化", TipUiType::ContactPropertyChanged}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing per case makes the comparison below demand exactly one tip from each change.
        tips.shown.clear();
        PublishPropertyChange(c.who, c.type, c.change);
        EXPECT_EQ(tips.shown, std::vector<ShownTip>{c.shown});
    }
    // A change without a contact shows nothing.
    tips.shown.clear();
    // The null still travels as a const ContactConfig*, so the payload type matches and it is the
    // contact test that stops it.
    PublishPropertyChange(nullptr, ContactPropertyType::FavorToQNT, 1);
    EXPECT_TRUE(tips.shown.empty());
}

TEST_F(TipWatcherTest, TheAgentTakesThePropertyWatcherOffWhileDisabled) {
    ContactPropertyTipWatcher& watcher = Make<ContactPropertyTipWatcher>(true);
    // Switching off the object disables the agent on it too; the watcher has no OnDisable of its
    // own.
    watcher.GetGameObject().SetActive(false);
    PublishPropertyChange(&contact, ContactPropertyType::FavorToQNT, 1);
    EXPECT_TRUE(tips.shown.empty());
    watcher.GetGameObject().SetActive(true);
    PublishPropertyChange(&contact, ContactPropertyType::FavorToQNT, 1);
    // Exactly one tip means the callback is back, is not registered twice, and the change
    // published while disabled was not delivered late.
    EXPECT_EQ(tips.shown.size(), 1u);
}

TEST_F(TipWatcherTest, OnlyRisesOfTheWatchedCurrencyShowTheirNumber) {
    CurrencyIncreasedTipWatcher& watcher = Make<CurrencyIncreasedTipWatcher>(true, [&](CurrencyIncreasedTipWatcher& w) {
        w.currencyConfig = Content::ConfigRef<Config::CurrencyConfig>(&coins);
        w.increasedType = TipUiType::CoinIncreased;
    });
    watcher.OnChanged(108001002, 5);
    watcher.OnChanged(108001002, -5);  // a decrease
    watcher.OnChanged(108001002, 0);
    // Also a rise, so only the differing currency id can reject it.
    watcher.OnChanged(108002001, 3);  // batteries
    EXPECT_EQ(tips.shown, (std::vector<ShownTip>{{"5", TipUiType::CoinIncreased}}));
}

TEST_F(TipWatcherTest, RisesQueueTheAcquirePopUpWithTheAmountGainedWhileEnabled) {
    CurrencyIncreasedWatcher& watcher = Make<CurrencyIncreasedWatcher>(false);
    // The balance does rise here, so nothing but the missing item can stop the pop-up.
    bus.Fire(BusinessLogic::Currency::OnCurrencyNumChangedSignal(100, 110, nullptr));  // no item: nothing
    watcher.OnChanged(108001002, 100, 110);
    watcher.OnChanged(108001002, 110, 100);  // a decrease: nothing
    watcher.OnChanged(108001002, 100, 100);
    watcher.OnChanged(108002001, 1, 4);
    // The first is shown, the second waits for it to close.
    ASSERT_EQ(launcher.launches.size(), 1u);
    launcher.Hide(Defined::UiDialogType::UICommonAcquireCurrency);
    ASSERT_EQ(launcher.launches.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(launcher.launches[i].name, "UICommonAcquireCurrency");
    // The pointer form of any_cast gives null for any other type, and the assertion below turns
    // that into a failure before either result is dereferenced.
    const auto* first = std::any_cast<Config::ItemDataV2>(&launcher.launches[0].argument);
    const auto* second = std::any_cast<Config::ItemDataV2>(&launcher.launches[1].argument);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->Config.Id(), 108001002);
    EXPECT_EQ(first->Num, 10);
    // That the second pop-up is for this id shows the falling and equal calls in between queued
    // nothing.
    EXPECT_EQ(second->Config.Id(), 108002001);
    EXPECT_EQ(second->Num, 3);
}

TEST_F(TipWatcherTest, TheTiredTipComesWithTheTenthAdOfTheDay) {
    Config::ExtendedCommodityConfig ads;
    ads.Id = 116006002;
    Config::ExtendedCommodityConfig other;
    other.Id = 116006001;
    AdsExchangeHpTipWatcher& watcher = Make<AdsExchangeHpTipWatcher>(false, [&](AdsExchangeHpTipWatcher& w) {
        w.adsCommodityConfig = Content::ConfigRef<Config::ExtendedCommodityConfig>(&ads);
    });
    // 9 is the highest count that stays silent; the other commodity at 10 then shows that the
    // count alone is not enough.
    watcher.OnPurchased(&ads, 9);
    EXPECT_TRUE(tips.shown.empty());
    watcher.OnPurchased(&other, 10);
    EXPECT_TRUE(tips.shown.empty());
    watcher.OnPurchased(&ads, 10);
    watcher.OnPurchased(&ads, 11);
    // The constructor makes two equal entries, one for the count of 10 and one for 11.
    EXPECT_EQ(tips.shown, (std::vector<ShownTip>(2, {"今日已经累了，明日奖励会更多!", TipUiType::Normal})));
}

TEST_F(TipWatcherTest, PurchasesOfGiftsAndUnlimitedBatteriesShowShopTipsWhileEnabled) {
    Config::GiftCommodityConfig gift;
    gift.Id = 116004001;
    gift.Name = "生日礼包";
    gift.ContactConfig = Content::ConfigRef<Config::ContactConfig>(&contact);
    Config::InfiniteHpCommodityConfig infinite;
    infinite.Id = 116002001;
    infinite.Name = "无限电池";
    GiftCommodityPurchasedWatcher& gifts = Make<GiftCommodityPurchasedWatcher>(false);
    Make<InfiniteHpPurchasedWatcher>(false, [&](InfiniteHpPurchasedWatcher& w) {
        w.infiniteHpCommodityConfig = Content::ConfigRef<Config::InfiniteHpCommodityConfig>(&infinite);
    });
    // Fired through the bus rather than called directly, so the connections made in OnEnable are
    // tested as well.
    bus.Fire(BusinessLogic::Signals::OnGiftCommodityPurchasedSignal(&gift));
    bus.Fire(BusinessLogic::Signals::OnInfiniteHpPurchasedSignal{});
    // Deactivating runs OnDisable, which resets listening_; the repeated gift signal below must
    // therefore add no third tip.
    gifts.GetGameObject().SetActive(false);
    bus.Fire(BusinessLogic::Signals::OnGiftCommodityPurchasedSignal(&gift));
    EXPECT_EQ(tips.shown, (std::vector<ShownTip>{{"生日礼包正在配送给林雨，请耐心等待！", TipUiType::Shop},
                                                 {"恭喜获得无限电池，任意操作将不再消耗小电池！", TipUiType::Shop}}));
}

}  // namespace
}  // namespace Brevant::UI::TipWatchers
