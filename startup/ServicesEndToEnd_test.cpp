// The services over the sample content, the fixture replies of the mail box and notices and the
// fixture remote configuration: the real archive and analytics files in a temporary folder, the
// debug clock on the stepped frame clock.
// - The notices and the mail box in the real game, by taps through the settings page.
// - Statistics, patches and the network watcher over the project installer's modules: one run
//   buys, finishes S1, applies the patches and saves; a second run over the same folder finds
//   the statistics and coins again and applies only the patch that failed.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/channel/ChannelSettings.h"
#include "definitions/channel/IChannelInfo.h"
#include "definitions/configs/SettingsAssets.h"
#include "framework/inventory/Inventory.h"
#include "framework/items/ItemSignals.h"
#include "framework/persistence/IRequest.h"
#include "logic/commodity/PurchaseHistory.h"
#include "logic/currency/ICurrency.h"
#include "logic/gamestatistics/GameStatSinks.h"
#include "logic/gamestatistics/LocalGameStat.h"
#include "logic/mail/ItemMail.h"
#include "logic/network/NetworkSignals.h"
#include "logic/notice/NoticeGetter.h"
#include "logic/patch/Patches.h"
#include "logic/reddot/IRedDotNode.h"
#include "logic/schedule/IScheduleItem.h"
#include "logic/signals/CurrencySignals.h"
#include "platform/di/SignalBus.h"
#include "platform/net/NetworkReachability.h"
#include "platform/scene/GameObject.h"
#include "startup/GameDefaultSettingInstaller.h"
#include "startup/standins/StandInCloudArchiveApi.h"
#include "startup/standins/StandInMailApi.h"
#include "startup/testing/GameSession.h"
#include "startup/testing/LogLines.h"
#include "startup/testing/ScreenSession.h"
#include "platform/ui/text/Text.h"
#include "ui/mail/UIMailApp.h"

namespace Brevant::Installers {
namespace {

namespace BL = Brevant::BusinessLogic;
using Lines = std::vector<std::string>;
using Defined::NetworkState;

constexpr const char* kUser = "services";
constexpr std::int32_t kCoins = 108001002, kCoinBag = 116005001, kS1 = 109001001, kMailApp = 101001017,
                        kSettingsApp = 101001009;
const std::string kEntries = "UiManagerApps/DialogRoot/UISettingApp/SafeArea/Entries/";

std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A patch of the test: grants coins when asked, reports at once, a frame later, or failure.
class ServicePatch final : public Support::Patch::PatchBase {
    ENGINE_TYPE(ServicePatch, Support::Patch::PatchBase)
public:
    enum class Report { Now, NextFrame, Failure };
    Report report = Report::Now;
    std::int32_t coins = 0;
    TK::Interface::IRequest* request = nullptr;
    void Apply() override {
        PatchBase::Apply();
        if (coins > 0) request->AcquireItem(kCoins, coins);
        if (report == Report::NextFrame) {
            waiting = true;
            return;
        }
        OnApplied(report == Report::Now);
    }
    void Update() override {
        if (waiting && ++frames >= 2) {
            waiting = false;
            OnApplied(true);
        }
    }

private:
    bool waiting = false;
    int frames = 0;
};

// The sample content and the sample's first-login list with 10 batteries added, the game's
// composition with the sample's build and channel, the analytics files in the folder.
Testing::GameSessionOptions Services() {
    Testing::GameSessionOptions options;
    options.startUp = Testing::GameSessionOptions::StartUp::Project;
    options.userId = kUser;
    options.debugDate = "2026-07-15 09:30:00";
    options.sampleFirstLoginCommands = true;
    options.prepare = [](TK::GameBase::ConfigContainer& configs, GameDefaultSetting& defaults, Engine::DateTime) {
        BL::Condition::UnionCommandConfig batteries;
        batteries.CommandType = Defined::CommandType::AcquireItem;
        batteries.Target.SetTarget(configs.GetBaseConfig(108002001));
        batteries.Num = 10;
        defaults.firstLoginCommands.push_back(batteries);
    };
    return options;
}

// The network states told, in order.
struct Network {
    std::vector<NetworkState> states;
    Engine::SignalConnection connection;
    explicit Network(Engine::SignalBus& bus)
        : connection(bus.Connect<BL::Network::OnNetworkStateChangedSignal>(
              [this](const BL::Network::OnNetworkStateChangedSignal& s) { states.push_back(s.State); })) {}
};

bool Lit(Testing::GameSession& run, std::int32_t redDot) { return run.Resolve<BL::RedDot::IRedDotNode>(redDot).Get(); }

// The game scene's four patches: ANY with 10 coins; this build's version now, a frame later,
// failing; another channel's.
Support::Patch::PatchManager& Patches(Testing::GameSession& run) {
    auto& root = Engine::GameObject::Create("Patches");
    auto& manager = root.AddComponent<Support::Patch::PatchManager>();
    const Defined::ChannelId own = run.Resolve<Config::IChannelInfo>().GetChannelId();
    const Defined::ChannelId other =
        Defined::SharesBit(own, Defined::ChannelId::HuaWei) ? Defined::ChannelId::TapTap : Defined::ChannelId::HuaWei;
    const std::string version = run.SettingsAssets().Get<Config::BuildInfo>()->Version;
    struct Made {
        const char* id;
        std::string version;
        Defined::ChannelId channel;
        ServicePatch::Report report;
        std::int32_t coins;
    } made[] = {{"p-late", version, Defined::ChannelId::Default, ServicePatch::Report::NextFrame, 0},
                {"p-fail", version, Defined::ChannelId::Default, ServicePatch::Report::Failure, 0},
                {"p-any", "ANY", Defined::ChannelId::Default, ServicePatch::Report::Now, 10},
                {"p-elsewhere", "ANY", other, ServicePatch::Report::Now, 1000}};
    for (const Made& m : made) {
        auto& patch = Engine::GameObject::Create(m.id, root).AddComponent<ServicePatch>();
        run.Project().Inject(static_cast<Support::Patch::PatchBase&>(patch));
        patch.Id = m.id;
        patch.Infos = {{m.version, m.channel}};
        patch.Timing = Defined::PatchTiming::OnGameSceneLoaded;
        patch.report = m.report;
        patch.coins = m.coins;
        patch.request = &run.Request();
        manager.patches.emplace_back(&patch);
    }
    return manager;
}

class ServicesEndToEndTest : public Testing::ScreenTest {
protected:
    std::size_t Count(std::string_view part) const { return Testing::CountLines(log_, part); }
    std::string TopDialog(const char* manager = "UiManagerDefault") {
        auto* top = Manager(manager).TopDialog();
        return top ? top->GetGameObject().GetName() : std::string();
    }
    std::string TopTip() {
        auto* top = Manager("UiManagerTips").TopDialog();
        Engine::GameObject* content = top ? top->GetGameObject().FindChild("Content") : nullptr;
        return content ? content->GetComponent<Engine::Text>()->GetText() : std::string();
    }
    std::string TextOf(std::string_view path) {
        Engine::GameObject* go = Find(path);
        return go ? go->GetComponent<Engine::Text>()->GetText() : std::string("<none>");
    }
    UI::MailUtils::UIMailApp& MailScreen() {
        return *Find("UiManagerApps/DialogRoot/UIMailApp")->GetComponent<UI::MailUtils::UIMailApp>();
    }
    std::vector<std::int32_t> ListedIds() {
        std::vector<std::int32_t> ids;
        for (const auto& model : MailScreen().Models()) ids.push_back(model->Mail->Id);
        return ids;
    }
    Engine::GameObject* Row(int index) {
        auto* vh = MailScreen().uiMailListView.Get()->GetItemViewsHolderIfVisible(index);
        return vh && vh->Root() ? &vh->Root()->GetGameObject() : nullptr;
    }
};

// The player's way through the settings page: 公告 shows the fixture notices one dialog after
// another; 邮件 opens the mail box, whose rewards are claimed and whose read mails are deleted
// by taps; a refused fetch keeps the list.
TEST_F(ServicesEndToEndTest, NoticesAndMailThroughTheSettingsPage) {
    Testing::GameSession& run = OpenGame();
    ASSERT_TRUE(run.Opened());
    run.Seconds(1);  // the scene's first mail fetch
    auto* item = run.Inventory().GetItem<BL::MailUtils::ItemMail>(kMailApp);
    ASSERT_NE(item, nullptr) << "the mail app is granted at login";
    EXPECT_EQ(item->Mails().size(), 4u);
    EXPECT_TRUE(Lit(run, 902001023));
    EXPECT_TRUE(Lit(run, 902001017));
    Apps().Launch(kSettingsApp);
    run.Seconds(1);

    run.Resolve<BL::NoticeUtils::NoticeGetter>().Fetch();
    run.Frames(2);
    Tap(Find(kEntries + "Notice"));
    std::vector<std::string> shown;
    for (int i = 0; i < 3; ++i) {
        run.Seconds(1);
        ASSERT_EQ(TopDialog(), "UINotice") << i;
        shown.push_back(TextOf("UiManagerDefault/DialogRoot/UINotice/Scroll/Viewport/Content/Text"));
        Tap(Find("UiManagerDefault/DialogRoot/UINotice/Confirm"));
    }
    run.Seconds(1);
    EXPECT_EQ(shown, (std::vector<std::string>{"七号公告", "三号公告", "九号公告（已过期）"}));
    EXPECT_EQ(Manager("UiManagerDefault").GetModalCount(), 0);

    // 邮件: the expired mail is gone at the opening, the unread one first.
    Tap(Find(kEntries + "Mail"));
    run.Seconds(1);
    ASSERT_EQ(TopDialog("UiManagerApps"), "UIMailApp");
    EXPECT_EQ(ListedIds(), (std::vector<std::int32_t>{1, 2, 3}));
    std::vector<BL::Signals::OnAcquireCurrencySignal> gained;
    auto listening = run.Bus().Connect<BL::Signals::OnAcquireCurrencySignal>(
        [&](const BL::Signals::OnAcquireCurrencySignal& s) { gained.push_back(s); });
    const std::int32_t coins = run.Count(kCoins);
    Tap(Row(1));
    run.Seconds(1);
    Tap(Find("UiManagerDefault/DialogRoot/UIMailDetailHasRewards/Buttons/Claim"));
    run.Seconds(1);
    EXPECT_EQ(run.Count(kCoins), coins + 5);
    ASSERT_EQ(gained.size(), 1u);
    EXPECT_EQ(gained[0].Reason, "mail");
    ASSERT_EQ(TopDialog(), "UICommonAcquireItem");
    Tap(Find("UiManagerDefault/DialogRoot/UICommonAcquireItem/Card/Confirm"));
    run.Seconds(1);
    Tap(Find("UiManagerDefault/DialogRoot/UIMailDetailHasRewards/Close"));
    run.Seconds(1);

    // 删除已读: the two read mails go, the unread one stays.
    Tap(Find("UiManagerApps/DialogRoot/UIMailApp/SafeArea/Buttons/DeleteRead"));
    run.Seconds(1);
    EXPECT_EQ(TopTip(), "删除成功");
    EXPECT_EQ(ListedIds(), (std::vector<std::int32_t>{1}));

    // A refused fetch: its tip, the list kept.
    run.Seconds(3);
    run.Resolve<StandIns::StandInMailApi>().Script(StandIns::ScriptedAnswer::Rejecting(500, "服务器繁忙"));
    Tap(Find("UiManagerApps/DialogRoot/UIMailApp/SafeArea/Buttons/Fetch"));
    run.Seconds(1);
    EXPECT_EQ(TopTip(), "查询邮件失败:\n服务器繁忙");
    EXPECT_EQ(ListedIds(), (std::vector<std::int32_t>{1}));
    EXPECT_EQ(item->Mails().size(), 1u);
}

TEST_F(ServicesEndToEndTest, StatisticsPatchesAndTheNetworkOverTheGame) {
    Engine::ScopedNetworkReachability reachability(Engine::NetworkReachability::LocalNetwork);
    std::int32_t coinsSaved = 0;
    {
        Testing::GameSession& run = Open(Services());
        Network network(run.Bus());
        run.EnterGame();
        run.Login();
        run.Frames(2);

        // A purchase and S1's finish reach both analytics files and the local record.
        ASSERT_TRUE(run.Buy(kCoinBag, 2));
        if (!run.Inventory().HasItem(kS1)) run.Request().AcquireItem(kS1, 1);
        run.Inventory().GetItem<BL::Schedule::IScheduleItem>(kS1)->Finish();
        for (const char* file : {"analytics-label.jsonl", "analytics-design.jsonl"}) {
            const std::string text = FileText(Folder() / file);
            EXPECT_NE(text.find("BuyCommodity"), std::string::npos) << file;
            EXPECT_NE(text.find("FinishSchedule"), std::string::npos) << file;
        }
        auto& local = run.Resolve<BL::GameStatistics::LocalGameStat>();
        EXPECT_EQ(local.ScheduleFinishedCount, 1);
        EXPECT_GE(local.FirstPurchasedCommodityTimeStamp, 0);
        auto has = [](const std::vector<std::string>& lines, std::string_view part) {
            for (const auto& line : lines)
                if (line.find(part) != std::string::npos) return true;
            return false;
        };
        EXPECT_TRUE(has(local.coinAdd, "|600|r_116005001")) << local.coinAdd.size();
        EXPECT_TRUE(has(local.hpAdd, "|r_116005001"));
        EXPECT_FALSE(local.hpSub.empty());
        EXPECT_EQ(local.TotalRecharge, 0.0);

        // The patches: ANY first, the two that report success recorded, one failure logged.
        const std::int32_t coinsBefore = run.Count(kCoins);
        Patches(run);
        run.Frames(4);
        EXPECT_EQ(run.Count(kCoins), coinsBefore + 10);
        EXPECT_EQ(Count("[Patch]补丁应用失败"), 1u);
        EXPECT_EQ(Count("[Patch]补丁应用成功"), 2u);
        const std::vector<std::size_t> at =
            Testing::FirstLineOf(log_, {"[Patch]应用补丁:[Patch p-any", "[Patch]应用补丁:[Patch p-late",
                                        "[Patch]应用补丁:[Patch p-fail"});
        EXPECT_LT(at[0], at[1]);
        EXPECT_LT(at[1], at[2]) << "equal versions keep their list order";
        EXPECT_EQ(Count("[Patch]应用补丁:[Patch p-elsewhere"), 0u);

        // The network: the first reading, then mobile data and back.
        run.Frames(70);
        Engine::SetNetworkReachability(Engine::NetworkReachability::Carrier);
        run.Frames(70);
        Engine::SetNetworkReachability(Engine::NetworkReachability::LocalNetwork);
        run.Frames(70);
        EXPECT_EQ(network.states, (std::vector<NetworkState>{NetworkState::WifiNetwork, NetworkState::MobileNetwork,
                                                           NetworkState::WifiNetwork}));

        coinsSaved = run.Count(kCoins);
        run.Request().Save();
        Engine::DestroyImmediate(*Engine::GameObject::Find("Patches"));
    }

    // Again over the same folder.
    Testing::GameSession& run = Open(Services());
    run.EnterGame();
    run.Login();
    run.Frames(2);
    EXPECT_EQ(run.Count(kCoins), coinsSaved);
    auto& local = run.Resolve<BL::GameStatistics::LocalGameStat>();
    EXPECT_EQ(local.ScheduleFinishedCount, 1);
    EXPECT_GE(local.FirstPurchasedCommodityTimeStamp, 0);
    EXPECT_FALSE(local.coinAdd.empty());
    const std::size_t failuresBefore = Count("[Patch]补丁应用失败");
    Patches(run);
    run.Frames(4);
    EXPECT_EQ(Count("[Patch]当前补丁已打过，忽略:[Patch p-"), 2u);
    EXPECT_EQ(Count("[Patch]补丁应用失败"), failuresBefore + 1) << "the failing patch runs again";
    EXPECT_EQ(run.Count(kCoins), coinsSaved) << "the applied coin patch does not run twice";
    Engine::DestroyImmediate(*Engine::GameObject::Find("Patches"));
}

}  // namespace
}  // namespace Brevant::Installers
