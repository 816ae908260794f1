// Which commodities each shop tab lists, and in which order, over the rules' project container.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/RemoteConfig.h"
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

Ids IdsOf(const CommodityModels& models) {
    Ids ids;
    for (const auto& model : models) ids.push_back(model->CommodityConfig->Id);
    return ids;
}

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
    remote.Initialize(R"({"ExtendedCommodities": [], "GiftCommodity": {"Enabled": true, "HideIds": [116001005]}})");

    struct Case {
        const char* what;
        const Cfg::RemoteConfig* remote;
        Ids booster, gift;
    };
    const Case cases[] = {
        {"without a remote list", nullptr, {116001002, 116001001}, {116001008, 116001007, 116001005}},
        {"with its hidden ids", &remote, {116001002, 116001001}, {116001008, 116001007}},
    };
    auto& factory = run.Resolve<Cfg::Helper::ConfigCollectionFactory>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShopModels models;
        models.gift.push_back(std::make_shared<UICommodityModel>());  // an earlier showing's, cleared
        BuildShopModels(factory, run.Resolve<TK::GameBase::IItemGetter>(), c.remote, models);
        EXPECT_EQ(IdsOf(models.goldenFinger), c.booster);
        EXPECT_EQ(IdsOf(models.gift), c.gift);
    }
}

}  // namespace
}  // namespace Brevant::UI::Shop
