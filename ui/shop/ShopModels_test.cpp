// Which commodities each shop tab lists, and in which order, over the rules' project container;
// the unlock announcements that wait for a scene dialogue to close.

#include <functional>
#include <memory>
#include <string_view>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/RemoteConfig.h"
#include "definitions/defined/BrevantNotifyKeys.h"
#include "definitions/dialogs/ITipUi.h"
#include "logic/notificationagents/NotificationAgents.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/testing/UiTestScene.h"
#include "config/testing/RemoteConfigFakes.h"
#include "definitions/configs/CommodityConfigs.h"
#include "definitions/helpers/ConfigCollection.h"
#include "framework/inventory/IItemGetter.h"
#include "logic/testing/EconomyRecords.h"
#include "logic/testing/RulesProject.h"
#include "ui/shop/UIShop.h"

namespace Brevant::UI::Shop {
namespace {

using Defined::PaymentType;
using Ids = std::vector<std::int32_t>;
namespace Cfg = Brevant::Config;

// One shop commodity plus whether the shopper owns it. All but `owned` are written to the config
// record; `owned` decides if the item is acquired after login.
struct Record {
    std::int32_t id;
    bool booster, showInShop, owned;
    PaymentType payment;
    std::int32_t order;
};

// Every way in and out of a tab, one record each.
const Record kRecords[] = {
    {116001001, true, true, true, PaymentType::GCoin, 5},
    {116001002, true, true, true, PaymentType::GCoin, 1},          // before the one above
    {116001003, true, true, false, PaymentType::GCoin, 0},         // not owned
    {116001004, false, false, true, PaymentType::GCoin, 0},        // not on sale
    {116001005, false, true, true, PaymentType::GCoin, 3},         // hidden by the remote list
    {116001006, false, true, true, PaymentType::NotSpecified, 0},  // no price the shop takes
    {116001007, false, true, true, PaymentType::Hp, 2},
    {116001008, false, true, true, PaymentType::Ads, 1},
};

// Reduces a tab to config ids in listing order, so one EXPECT_EQ checks both membership and order.
// Every model must carry a CommodityConfig, as it is dereferenced untested.
Ids IdsOf(const CommodityModels& models) {
    Ids ids;
    for (const auto& model : models) ids.push_back(model->CommodityConfig->Id);
    return ids;
}

// The booster flag picks the tab, and Order sorts within it. Booster: 116001002 (order 1) precedes
// 116001001 (order 5), and the unowned 116001003 drops out. Gift: Ads 1, Hp 2, GCoin 3 give
// 116001008, 116001007, 116001005. The records that must drop out for ownership, sale or payment
// have order 0, so a missing filter would put them at the front of their tab.
TEST(ShopModelsTest, EachTabByOwnershipSaleHiddenIdsPaymentAndOrder) {
    Engine::Prefs prefs{BusinessLogic::Testing::UnwrittenPrefsFile()};
    BusinessLogic::Testing::RulesProject run(prefs, nullptr, {}, [](BusinessLogic::Testing::RulesProject& r) {
        BusinessLogic::Testing::AddCurrencies(r.configs);
        for (const Record& record : kRecords) {
            auto* config = r.AddRecord<Cfg::ShopCommodityConfig>(record.id);
            config->IsGoldenFingerCommodity = record.booster;
            config->ShowInShop = record.showInShop;
            config->Payment.PaymentType = record.payment;
            config->Order = record.order;
        }
    });
    run.LoginOnGameScene("shopper");
    for (const Record& record : kRecords) {
        if (record.owned) run.Request().AcquireItem(record.id, 1);
    }
    Cfg::Testing::FakeChannelInfo channel;
    Cfg::Testing::FakeConfigGetter records;
    Cfg::Testing::FakeGameVersion version;
    Cfg::RemoteConfig remote{channel, records, version};
    // Hides one id that otherwise passes each filter, so the two cases below differ in that id
    // alone.
    remote.Initialize(R"({"ExtendedCommodities": [], "GiftCommodity": {"Enabled": true, "HideIds": [116001005]}})");

    struct Case {
        const char* what;
        const Cfg::RemoteConfig* remote;
        // Expected ids in display order.
        Ids booster, gift;
    };
    const Case cases[] = {
        {"without a remote list", nullptr, {116001002, 116001001}, {116001008, 116001007, 116001005}},
        {"with its hidden ids", &remote, {116001002, 116001001}, {116001008, 116001007}},
    };
    auto& factory = run.Resolve<Cfg::Helper::ConfigCollectionFactory>();
    // Both cases use the same container, items and factory; the remote pointer is the one input
    // that changes, and null means no hidden ids.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShopModels models;
        models.gift.push_back(std::make_shared<UICommodityModel>());  // an earlier showing's, cleared
        BuildShopModels(factory, run.Resolve<TK::GameBase::IItemGetter>(), c.remote, models);
        EXPECT_EQ(IdsOf(models.goldenFinger), c.booster);
        EXPECT_EQ(IdsOf(models.gift), c.gift);
    }
}

// Stands in for the tip UI and keeps what was shown. The type goes into the text, so one string
// comparison covers message and type.
class RecordingTips final : public MessageBox::TipUi::ITipUi {
public:
    void Show(std::string_view message, Defined::TipUiType type, std::function<void()> onHidden) override {
        shown.push_back(std::string(message) + (type == Defined::TipUiType::OrderArrived ? " (arrived)" : " (?)"));
        // Reports the tip as hidden before Show returns, so a caller that waits for this before
        // its next tip can run through its queue within one Publish. The message is stored first,
        // which keeps nested calls in order. Calling an empty std::function would throw, hence the
        // test.
        if (onHidden) onHidden();
    }
    std::vector<std::string> shown;
};

class UnlockWatcherTest : public Engine::Testing::UiTest {};

// Published as 3, 2, 1, 4, the texts are 礼物到了, an empty one, 画册到了 and 盲盒到了. Three tips must follow
// in that order, which differs from id order, so sorting by id would fail.
TEST_F(UnlockWatcherTest, UnlocksDuringADialogueAreTippedInOrderWhenItCloses) {
    Engine::Prefs prefs{BusinessLogic::Testing::UnwrittenPrefsFile()};
    // Declared before `run`, so it is destroyed after the container that holds its address.
    RecordingTips tips;
    BusinessLogic::Testing::RulesProject run(prefs, nullptr, {}, [&tips](BusinessLogic::Testing::RulesProject& r) {
        BusinessLogic::Testing::AddCurrencies(r.configs);
        const char* texts[] = {"画册到了", "", "礼物到了", "盲盒到了"};
        for (int i = 0; i < 4; ++i) r.AddRecord<Cfg::ShopCommodityConfig>(116001001 + i)->UnlockedDescription = texts[i];
        r.container.Bind<MessageBox::TipUi::ITipUi>().FromInstance(&tips);
    });
    run.LoginOnGameScene("shopper");
    Engine::GameObject& go = Engine::GameObject::Create("ShopUnlocks");
    // Inactive until InjectGameObject has run, so activation comes after the injected fields are
    // set.
    go.SetActive(false);
    go.AddComponent<Support::Notification::NotificationAgent>();
    go.AddComponent<UnlockShopCommodityWatcher>();
    run.container.InjectGameObject(go);
    go.SetActive(true);
    Frame(0.1);
    for (std::int32_t id : {116001003, 116001002, 116001001, 116001004}) {
        run.notifications.Publish(Defined::BrevantNotifyKeys::EvtOnUnlockedShopCommodity,
                                  run.configs.GetConfig<Cfg::ShopCommodityConfig>(id));
    }
    EXPECT_TRUE(tips.shown.empty()) << "nothing while the dialogue plays";
    run.notifications.Publish(Defined::BrevantNotifyKeys::EvtOnSceneChatHidden, nullptr);
    EXPECT_EQ(tips.shown, (std::vector<std::string>{"礼物到了 (arrived)", "画册到了 (arrived)", "盲盒到了 (arrived)"}))
        << "in unlock order; an empty text gives none";
    // A second close finds the queue emptied by the first: the count stays at 3.
    run.notifications.Publish(Defined::BrevantNotifyKeys::EvtOnSceneChatHidden, nullptr);
    EXPECT_EQ(tips.shown.size(), 3u) << "each once";
    // Destroyed here, while the container and `tips` it was injected from still exist.
    Engine::DestroyImmediate(go);
}

}  // namespace
}  // namespace Brevant::UI::Shop
