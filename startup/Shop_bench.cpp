// The shop app in the headless game over the sample content, at 1080 x 2340 on the software
// renderer:
//   - BM_ShopFrame: a frame of the booster tab after its purchase (sold-out mark, unlimited
//     battery view), drawn in full;
//   - BM_ShopOpen: the shop launched through the app launcher to the end of the first frame
//     that shows it (closed again between runs, untimed);
//   - BM_ShopModels500 / BM_ShopOpen500 / BM_ShopScrollFrame500: with 500 commodities on the
//     gift tab: the models built and sorted; the opening to its first frame; a frame of the
//     grid scrolling by 37 px, drawn;
//   - BM_ShopPurchase: one purchase through the purchase entry, from the card's buy action to
//     its callback (the coins put back between runs, untimed).
// Goals and the last release figures are in README.md's table.

#include <cstdint>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "definitions/configs/CommodityConfigs.h"
#include "definitions/helpers/ConfigCollection.h"
#include "framework/inventory/IItemGetter.h"
#include "platform/di/Container.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "startup/testing/PhoneBenchWorld.h"
#include "ui/shell/UIAppLauncher.h"
#include "ui/shop/UIInAppPurchase.h"
#include "ui/shop/UIShop.h"

namespace {

using Brevant::Installers::Testing::PhoneBenchWorld;

constexpr std::int32_t kShopApp = 101001014, kCoins = 108001002, kOneBattery = 116005002;
constexpr const char* kShopPath = "SceneContext/Canvas/UiManagerApps/DialogRoot/UIShop";

struct ShopWorld {
    PhoneBenchWorld world{1};
    Brevant::UI::AppLauncher::UIAppLauncher* apps = nullptr;

    // `extra` more coin commodities for the gift tab, owned.
    explicit ShopWorld(int extra = 0) {
        if (!world.Opened()) return;
        auto& game = *world.game;
        auto& configs = game.Configs();
        const auto* coin = configs.GetConfig<Brevant::Config::CurrencyConfig>(kCoins);
        for (int i = 0; i < extra; ++i) {
            auto record = std::make_unique<Brevant::Config::AddCurrencyCommodityConfig>();
            record->Id = 116005100 + i;
            record->Name = "礼物" + std::to_string(i);
            record->Description = "一份小礼物。";
            record->ShowInShop = true;
            record->Order = (i * 7919) % 1000;  // not in id order, so the sort works
            record->Payment.PaymentType = Brevant::Defined::PaymentType::GCoin;
            record->Payment.GCoinInfo = std::make_unique<Brevant::BusinessLogic::Payment::PaymentCurrency>(coin, 10);
            configs.AddConfig(std::move(record));
        }
        configs.Initialize();
        for (std::int32_t id : {kShopApp, 116002001, 116004001, 116005001, 116006001}) game.Request().AcquireItem(id, 1);
        for (int i = 0; i < extra; ++i) game.Request().AcquireItem(116005100 + i, 1);
        game.Seconds(4);
        apps = Engine::SceneManager::Current().FindObjectOfType<Brevant::UI::AppLauncher::UIAppLauncher>();
    }
    Brevant::UI::Shop::UIShop* Open() {
        if (!apps) return nullptr;
        apps->Launch(kShopApp);
        world.game->Seconds(1);
        Engine::GameObject* go = Engine::GameObject::Find(kShopPath);
        return go ? go->GetComponent<Brevant::UI::Shop::UIShop>() : nullptr;
    }
    // Drawn in full: a cleared target is painted whole.
    void Frame() {
        world.frame.Clear({0, 0, 0, 255});
        world.game->Frame();
        world.Draw();
        benchmark::DoNotOptimize(world.frame.GetPixel(540, 1170));
    }
    void Refill() {
        world.game->Request().RemoveItem(kCoins);
        world.game->Request().AcquireItem(kCoins, 1000000);
    }
};

void BM_ShopFrame(benchmark::State& state) {
    ShopWorld world;
    Brevant::UI::Shop::UIShop* shop = world.Open();
    if (!shop) return state.SkipWithError("the shop did not open");
    auto* entry = Engine::SceneManager::Current().FindObjectOfType<Brevant::UI::Shop::UIInAppPurchase>();
    if (entry) entry->TryToPurchase(world.world.game->Configs().GetConfig<Brevant::Config::CommodityConfig>(116002001), {}, false);
    world.world.game->Seconds(8);
    for (auto _ : state) world.Frame();
}
BENCHMARK(BM_ShopFrame)->Unit(benchmark::kMillisecond);

void OpenShop(benchmark::State& state, int extra) {
    ShopWorld world(extra);
    if (!world.apps) return state.SkipWithError("the game did not open");
    for (auto _ : state) {
        world.apps->Launch(kShopApp);
        world.Frame();
        state.PauseTiming();
        Engine::GameObject* app = Engine::GameObject::Find(kShopPath);
        if (!app || !app->ActiveInHierarchy()) return state.SkipWithError("the shop did not show");
        world.apps->KillAll();
        world.world.game->Seconds(1);
        state.ResumeTiming();
    }
}
void BM_ShopOpen(benchmark::State& state) { OpenShop(state, 0); }
void BM_ShopOpen500(benchmark::State& state) { OpenShop(state, 496); }
BENCHMARK(BM_ShopOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShopOpen500)->Unit(benchmark::kMillisecond);

void BM_ShopModels500(benchmark::State& state) {
    ShopWorld world(496);
    if (!world.apps) return state.SkipWithError("the game did not open");
    auto& project = world.world.game->Project();
    auto& factory = project.Resolve<Brevant::Config::Helper::ConfigCollectionFactory>();
    auto& items = project.Resolve<TK::GameBase::IItemGetter>();
    Brevant::UI::Shop::ShopModels models;
    for (auto _ : state) {
        Brevant::UI::Shop::BuildShopModels(factory, items, nullptr, models);
        benchmark::DoNotOptimize(models.gift.data());
    }
    if (models.gift.size() != 499) state.SkipWithError("not 499 gift models");
}
BENCHMARK(BM_ShopModels500)->Unit(benchmark::kMicrosecond);

void BM_ShopScrollFrame500(benchmark::State& state) {
    ShopWorld world(496);
    Brevant::UI::Shop::UIShop* shop = world.Open();
    if (!shop) return state.SkipWithError("the shop did not open");
    shop->OnShowCommodityOfGivenType(false);
    world.world.game->Seconds(1);
    Engine::GameObject* content = Engine::GameObject::Find(std::string(kShopPath) + "/SafeArea/Gifts/Viewport/Content");
    if (!content) return state.SkipWithError("no grid content");
    Engine::RectTransform& rect = *content->GetRectTransform();
    const float range = rect.Size().y - 2000;
    if (range < 10000) return state.SkipWithError("the grid is not 500 cards long");
    float y = 0;
    for (auto _ : state) {
        y += 37;
        if (y > range) y = 0;
        rect.SetAnchoredPosition({0, y});
        world.Frame();
    }
}
BENCHMARK(BM_ShopScrollFrame500)->Unit(benchmark::kMillisecond);

void BM_ShopPurchase(benchmark::State& state) {
    ShopWorld world;
    if (!world.Open()) return state.SkipWithError("the shop did not open");
    auto* entry = Engine::SceneManager::Current().FindObjectOfType<Brevant::UI::Shop::UIInAppPurchase>();
    const auto* battery = world.world.game->Configs().GetConfig<Brevant::Config::CommodityConfig>(kOneBattery);
    if (!entry || !battery) return state.SkipWithError("no purchase entry");
    world.Refill();
    int answered = 0;
    for (auto _ : state) {
        entry->TryToPurchase(battery, [&answered](const Brevant::Config::CommodityConfig*, std::int32_t) { ++answered; }, false);
        state.PauseTiming();
        if (state.iterations() % 1000 == 999) world.Refill();
        state.ResumeTiming();
    }
    if (answered != static_cast<int>(state.iterations())) state.SkipWithError("a purchase was not answered");
}
BENCHMARK(BM_ShopPurchase)->Unit(benchmark::kMicrosecond);

}  // namespace
