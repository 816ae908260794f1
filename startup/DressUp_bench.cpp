// The contact dress-up screen in the headless game over the sample content, at 1080 x 2340 on
// the software renderer, each frame drawn in full:
//   - BM_DressUpFrame: a frame of "UIEditDressUp" on 周明轩's cloth tab;
//   - BM_DressUpOpen/0 and /990: opened by name as the room's entrance opens it, to the end of
//     its first frame (models made and sorted, rows laid out, drawn), with his wardrobe as it
//     is and with 990 cloths, half of them owned; hidden again untimed;
//   - BM_DressUpScrollFrame990: with those, a frame of the list scrolled by a step;
//   - BM_DressUpTabSwitch990: with those, a switch between the cloth and the line tab to the
//     end of the next frame.
// Goals and the last release figures are in README.md's table.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/PhoneConfigs.h"
#include "framework/inventory/IItemUpdater.h"
#include "logic/room/InteractionRoomContactSetting.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "startup/testing/PhoneBenchWorld.h"
#include "ui/dressup/UIEditDressUp.h"
#include "ui/shell/UIDialogLauncher.h"

namespace {

namespace Cfg = Brevant::Config;
using Brevant::UI::DressUp::UIEditDressUp;

constexpr std::int32_t kA = 102001001, kDailyCloth = 129005001, kHello = 129002001;
// Cloth ids keep their family's six-digit prefix: 990 made-up cloths fill every free id.
constexpr std::int32_t kFirstCloth = 129005010, kMostCloths = 990;

struct DressUpWorld : Brevant::Installers::Testing::PhoneBenchWorld {
    Brevant::UI::DialogLauncher::UIDialogLauncher* dialogs = nullptr;

    // With `cloths` > 0 his wardrobe is one of his lines and expressions and that many cloths,
    // half of them owned (the others not for sale), not in id order.
    explicit DressUpWorld(int cloths) : PhoneBenchWorld(2) {
        if (!Opened()) return;
        // His defaults owned, as after the story's opening.
        for (std::int32_t id : {kDailyCloth, kHello}) game->Resolve<TK::GameBase::IItemUpdater>().AddItem(id, 1);
        game->Seconds(1);
        if (cloths > 0) {
            auto& configs = game->Configs();
            auto& room = game->Resolve<Brevant::BusinessLogic::InteractiveRoom::InteractionRoomContactSetting>();
            Brevant::BusinessLogic::InteractiveRoom::InteractionRoomContactSetting::ContactSetting* setting = nullptr;
            for (auto& entry : room.contactSettings) {
                if (entry.ContactConfig.Get() && entry.ContactConfig.Get()->Id == kA) setting = &entry;
            }
            const Cfg::DressUpConfig* his = setting ? setting->DressUpConfig.Get() : nullptr;
            if (!his) return;
            auto wardrobe = std::make_unique<Cfg::DressUpConfig>();
            wardrobe->Id = 125001300;
            wardrobe->DefaultBackground = his->DefaultBackground;
            wardrobe->DefaultLine = his->DefaultLine;
            wardrobe->DefaultExpression = his->DefaultExpression;
            wardrobe->Lines = his->Lines;
            wardrobe->Expressions = his->Expressions;
            const char* pictures[] = {"room/cloth_duomi", "portraits/linyu_daily", "portraits/liweiya_daily"};
            for (int i = 0; i < cloths; ++i) {
                auto cloth = std::make_unique<Cfg::ClothConfig>();
                cloth->Id = kFirstCloth + i;
                cloth->Name = "衣服" + std::to_string(i);
                cloth->PortraitRef = pictures[i % 3];
                cloth->Order = (i * 7919) % cloths;
                if (i % 2) {
                    cloth->CanNotPurchased = true;
                    cloth->CanNotPurchasedShortDesc = "活动获得";
                    cloth->CanNotPurchasedDesc = "在活动中获得。";
                }
                if (i == 0) wardrobe->DefaultCloth.SetTarget(cloth.get());
                wardrobe->Cloths.emplace_back().SetTarget(cloth.get());
                configs.AddConfig(std::move(cloth));
            }
            setting->DressUpConfig.SetTarget(wardrobe.get());
            configs.AddConfig(std::move(wardrobe));
            auto& items = game->Resolve<TK::GameBase::IItemUpdater>();
            for (int i = 0; i < cloths; i += 2) items.AddItem(kFirstCloth + i, 1);
            game->Seconds(1);
        }
        dialogs = Engine::SceneManager::Current().FindObjectOfType<Brevant::UI::DialogLauncher::UIDialogLauncher>();
    }
    void Draw() {
        frame.Clear({0, 0, 0, 255});
        game->Frame();
        renderer.Render(frame);
        benchmark::DoNotOptimize(frame.GetPixel(540, 1170));
    }
    UIEditDressUp* Open() {
        const Cfg::ContactConfig* whom = game->Configs().GetConfig<Cfg::ContactConfig>(kA);
        dialogs->Prepare(Brevant::Defined::UiDialogType("UIEditDressUp")).SetArguments({std::any(whom)}).Launch();
        Draw();
        Engine::GameObject* shown = Engine::GameObject::Find("UIEditDressUp");
        return shown && shown->ActiveInHierarchy() ? shown->GetComponent<UIEditDressUp>() : nullptr;
    }
    void Close() {
        dialogs->Hide(Brevant::Defined::UiDialogType("UIEditDressUp"));
        game->Seconds(1);
    }
};

void BM_DressUpFrame(benchmark::State& state) {
    DressUpWorld world(0);
    if (!world.dialogs || !world.Open()) return state.SkipWithError("the dress-up screen did not open");
    world.game->Seconds(1);
    for (auto _ : state) world.Draw();
}
BENCHMARK(BM_DressUpFrame)->Unit(benchmark::kMillisecond);

void BM_DressUpOpen(benchmark::State& state) {
    DressUpWorld world(static_cast<int>(state.range(0)));
    if (!world.dialogs) return state.SkipWithError("the game did not open");
    std::size_t rows = 0;
    for (auto _ : state) {
        UIEditDressUp* screen = world.Open();
        state.PauseTiming();
        if (!screen) return state.SkipWithError("the dress-up screen did not open");
        rows = screen->Models().size();
        world.Close();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_DressUpOpen)->Arg(0)->Arg(kMostCloths)->Unit(benchmark::kMillisecond);

void BM_DressUpScrollFrame990(benchmark::State& state) {
    DressUpWorld world(kMostCloths);
    UIEditDressUp* screen = world.dialogs ? world.Open() : nullptr;
    auto* scroll = screen && screen->uiDressUpListView.Get()
                       ? screen->uiDressUpListView.Get()->GetGameObject().GetComponent<Engine::ScrollRect>()
                       : nullptr;
    if (!scroll) return state.SkipWithError("no list");
    world.game->Seconds(1);
    float position = 1;
    for (auto _ : state) {
        position -= 0.002f;
        if (position < 0) position = 1;
        scroll->SetVerticalNormalizedPosition(position);
        world.Draw();
    }
}
BENCHMARK(BM_DressUpScrollFrame990)->Unit(benchmark::kMillisecond);

void BM_DressUpTabSwitch990(benchmark::State& state) {
    DressUpWorld world(kMostCloths);
    UIEditDressUp* screen = world.dialogs ? world.Open() : nullptr;
    if (!screen) return state.SkipWithError("the dress-up screen did not open");
    world.game->Seconds(1);
    bool cloth = false;
    for (auto _ : state) {
        screen->OnSelectDressUpType(cloth ? Brevant::Defined::DressUpType::Cloth : Brevant::Defined::DressUpType::Line);
        cloth = !cloth;
        world.Draw();
    }
}
BENCHMARK(BM_DressUpTabSwitch990)->Unit(benchmark::kMillisecond);

}  // namespace
