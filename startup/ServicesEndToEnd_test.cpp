// Mail, notices, statistics, patches and the network watcher over the project installer's
// modules and the sample content, with the fixture replies of the mail box and notices and the
// fixture remote configuration: the real archive and analytics files in a temporary folder, the
// debug clock on the stepped frame clock. One run logs in, reads and deletes mails, shows the
// notices, buys, finishes S1, applies the patches and saves; a second run over the same folder
// finds the statistics and coins again and applies only the patch that failed.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/RemoteConfig.h"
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
#include "logic/notice/NoticeCaller.h"
#include "logic/notice/NoticeGetter.h"
#include "logic/patch/Patches.h"
#include "logic/reddot/IRedDotNode.h"
#include "logic/schedule/IScheduleItem.h"
#include "logic/testing/ScriptedDialogueScreen.h"
#include "platform/di/SignalBus.h"
#include "platform/net/NetworkReachability.h"
#include "platform/scene/GameObject.h"
#include "startup/GameDefaultSettingInstaller.h"
#include "startup/standins/StandInCloudArchiveApi.h"
#include "startup/standins/StandInMailApi.h"
#include "startup/testing/GameSession.h"
#include "startup/testing/LogLines.h"

namespace Brevant::Installers {
namespace {

namespace BL = Brevant::BusinessLogic;
using Lines = std::vector<std::string>;
using Defined::NetworkState;

constexpr const char* kUser = "services";
constexpr std::int32_t kCoins = 108001002, kCoinBag = 116005001, kS1 = 109001001, kMailApp = 101001017;

std::vector<std::int32_t> MailIds(const BL::MailUtils::ItemMail& app) {
    std::vector<std::int32_t> ids;
    for (const auto& mail : app.Mails()) ids.push_back(mail->Id);
    return ids;
}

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

BL::MailUtils::ItemMail* MailApp(Testing::GameSession& run) {
    return run.Inventory().GetItem<BL::MailUtils::ItemMail>(kMailApp);
}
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

class ServicesEndToEndTest : public Testing::GameSessionTest {
protected:
    std::size_t Count(std::string_view part) const { return Testing::CountLines(log_, part); }
};

TEST_F(ServicesEndToEndTest, MailNoticesStatisticsPatchesAndTheNetworkOverTheGame) {
    Engine::ScopedNetworkReachability reachability(Engine::NetworkReachability::LocalNetwork);
    std::int32_t coinsSaved = 0;
    {
        Testing::GameSession& run = Open(Services());
        Network network(run.Bus());
        run.EnterGame();
        run.Login();
        run.Frames(2);

        // The mail app is granted at login and its fetch fills the four fixture mails.
        BL::MailUtils::ItemMail* app = MailApp(run);
        ASSERT_NE(app, nullptr);
        EXPECT_EQ(MailIds(*app), (std::vector<std::int32_t>{1, 2, 3, 4}));
        EXPECT_TRUE(Lit(run, 902001023));
        EXPECT_TRUE(Lit(run, 902001017));
        app->DeleteReadMails();
        run.Frames(2);
        EXPECT_EQ(MailIds(*app), (std::vector<std::int32_t>{1, 2, 4})) << "only the read mail without rewards";
        app->DeleteExpiredMails();
        run.Frames(2);
        EXPECT_EQ(MailIds(*app), (std::vector<std::int32_t>{1, 2}));
        run.Resolve<StandIns::StandInMailApi>().Script(StandIns::ScriptedAnswer::Rejecting(500, "服务器繁忙"));
        auto refused = app->QueryAllMails();
        run.Frames(2);
        EXPECT_TRUE(refused.IsRejected());
        EXPECT_EQ(MailIds(*app), (std::vector<std::int32_t>{1, 2}));

        // The notices over the fake launcher: 7, 3, then the expired 9, each after the last closed.
        BL::Testing::FakeDialogLauncher launcher;
        auto& remote = run.Resolve<Config::RemoteConfig>();
        BL::NoticeUtils::NoticeCaller caller;
        caller.Construct(&launcher, run.Resolve<BL::NoticeUtils::NoticeGetter>(), remote);
        caller.Initialize();
        run.Frames(2);
        std::vector<std::int32_t> shown;
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(launcher.launches.size(), static_cast<std::size_t>(i + 1));
            shown.push_back(std::any_cast<Defined::Notice>(launcher.launches.back().argument).Order);
            launcher.Hide(Defined::UiDialogType::UINotice);
        }
        EXPECT_EQ(shown, (std::vector<std::int32_t>{7, 3, 9}));
        remote.Initialize(R"({"ExtendedCommodities": [], "Settings": {"NoticeEnabled": false}})");
        launcher.launches.clear();
        EXPECT_FALSE(caller.TryToShow());
        EXPECT_TRUE(launcher.launches.empty());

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
