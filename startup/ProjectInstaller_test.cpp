// The project container as the game builds it: the signal declarations, the bindings the
// other subsystems rely on, the initialise order, and two containers built one after the
// other.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "online/ads/AdsController.h"

#include "definitions/defined/RedDotId.h"
#include "definitions/defined/Signals.h"
#include "definitions/helpers/ConfigHolder.h"
#include "framework/config/IConfigGetter.h"
#include "framework/items/ItemSignals.h"
#include "framework/notifications/NotificationCenter.h"
#include "logic/archive/ArchiveInitializer.h"
#include "logic/chat/ChatMessenger.h"
#include "logic/reddot/IRedDotNode.h"
#include "logic/signals/ShellSignals.h"
#include "logic/timeline/ReplyMessenger.h"
#include "platform/content/ContentValueReader.h"
#include "platform/core/testing/LogCapture.h"
#include "platform/di/Initializable.h"
#include "platform/di/SignalBus.h"
#include "startup/ProjectInitializeOrder.h"
#include "startup/SignalInstaller.h"
#include "logic/ends/EndSignals.h"
#include "startup/standins/PlaceholderSignals.h"
#include "ui/audio/AudioSignals.h"
#include "startup/standins/StandInServices.h"
#include "startup/testing/GameProject.h"
#include "startup/testing/LogLines.h"
#include "ui/shell/DialogLauncherSignals.h"

namespace Brevant::Installers {
namespace {

using Testing::GameProject;

std::filesystem::path PrefsFile() {
    return std::filesystem::temp_directory_path() / "startup-tests-prefs-never-written.json";
}

TEST(SignalInstallerTest, DeclaresTheGamesSignalsWithTheirOptions) {
    Engine::SignalBus bus;
    DeclareGameSignals(bus);
    EXPECT_EQ(bus.DeclaredCount(Engine::MissingSubscriber::Warn), 86u);
    EXPECT_EQ(bus.DeclaredCount(Engine::MissingSubscriber::Silent), 34u);
    // The ones the start-up and the scene switch fire, and placeholders of owners to come.
    EXPECT_TRUE(bus.IsDeclared<Defined::Signals::OnGameQuitSignal>());
    EXPECT_TRUE(bus.IsDeclared<Defined::Signals::OnGameFocusChangedSignal>());
    EXPECT_TRUE(bus.IsDeclared<Tovarek::Signal::OnUserLoginSignal>());
    EXPECT_TRUE(bus.IsDeclared<BusinessLogic::Signals::OnSceneSwitchedSignal>());
    EXPECT_TRUE(bus.IsDeclared<UI::AudioManager::OnPlayAmbientAudioSignal>());

    // Only a default signal fired to nobody is warned about.
    struct Case {
        const char* name;
        void (*fire)(Engine::SignalBus&);
        bool warned;
    };
    const Case cases[] = {
        {"OnItemNumChangedSignal", [](Engine::SignalBus& b) { b.Fire(Tovarek::Signal::OnItemNumChangedSignal{}); },
         false},
        {"OnShowEndSignal", [](Engine::SignalBus& b) { b.Fire(BusinessLogic::Ends::OnShowEndSignal()); }, false},
        {"OnGameQuitSignal", [](Engine::SignalBus& b) { b.Fire(Defined::Signals::OnGameQuitSignal{}); }, true},
        {"OnHideUiDialogSignal", [](Engine::SignalBus& b) { b.Fire(UI::DialogLauncher::OnHideUiDialogSignal{}); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Testing::LogCapture log;
        c.fire(bus);
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), c.warned ? 1u : 0u);
    }
}

TEST(ProjectInstallerTest, BindsTheServicesOtherSubsystemsRelyOn) {
    Engine::Prefs prefs(PrefsFile());
    GameProject run(prefs);
    Engine::Container& c = run.composition.GetContainer();
    // The signal bus first; the time installer's signal too.
    EXPECT_TRUE(c.Resolve<Engine::SignalBus>().IsDeclared<Defined::Signals::OnTimeCalibratedSignal>());
    // The config getter is published as soon as the container is built, before any scene.
    EXPECT_EQ(Configs::Helpers::Global::ConfigGetter, &c.Resolve<TK::Interface::IConfigGetter>());
    EXPECT_EQ(&TK::Notification::NotificationCenter::Instance(), &run.notifications);
    // The red-dot tree: 902001003 has no node.
    EXPECT_TRUE(c.HasBinding<BusinessLogic::RedDot::IRedDotNode>(Defined::RedDotId::VornChat));
    EXPECT_FALSE(c.HasBinding<BusinessLogic::RedDot::IRedDotNode>(Defined::RedDotId::Contact));
    // Without an ads configuration the channel's entry is nothing, and the controller says so once.
    Engine::Testing::LogCapture log;
    auto& ads = c.Resolve<Support::Ads::AdsController>();
    ads.Initialize();
    ads.Initialize();
    EXPECT_EQ(ads.ActiveConfig(), nullptr);
    EXPECT_EQ(ads.PlayerCount(), 0u);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
    // The tunables by id.
    EXPECT_EQ(c.Resolve<std::int32_t>("MessagePreviewLength"), 20);
    EXPECT_FLOAT_EQ(c.Resolve<float>("ScrollDuration"), 0.51f);
    // The delay calculators, each made in a child container that keeps its settings inside.
    const auto& chat = c.Resolve<BusinessLogic::VornChat::Chat::NodeDelayCalculator>();
    EXPECT_EQ((std::vector<float>{chat.textSpeed, chat.textTimeMin, chat.textTimeMax, chat.imageDelay}),
              (std::vector<float>{2.0f, 0.2f, 2.0f, 2.0f}));
    const auto& reply = c.Resolve<BusinessLogic::VornChat::Timeline::ReplyForest::ReplyDelayCalculator>();
    EXPECT_EQ((std::vector<float>{reply.replyTimeMin, reply.replyTimeMax}), (std::vector<float>{1.0f, 5.0f}));
    for (const char* id : {"textSpeed", "textTimeMin", "textTimeMax", "imageDelay", "replyTimeMin", "replyTimeMax"})
        EXPECT_FALSE(c.HasBinding<float>(id)) << id;
}

TEST(ProjectInstallerTest, InitialisesThePresentServicesInTheirOrder) {
    Engine::Prefs prefs(PrefsFile());
    GameProject run(prefs);
    std::vector<std::string> initialised;
    for (Engine::IInitializable* service : run.composition.GetContainer().ResolveAll<Engine::IInitializable>()) {
        initialised.emplace_back(service->GetType().Name());
    }
    std::vector<std::string> expected;
    for (std::string_view name : kInitializeOrder) {
        for (const std::string& present : initialised) {
            if (present == name) expected.emplace_back(name);
        }
    }
    EXPECT_EQ(initialised, expected);
}

TEST(ProjectInstallerTest, NothingOfAnEndedProjectIsReachableFromTheNext) {
    Engine::Prefs prefs(PrefsFile());
    constexpr std::int32_t kOnlyInFirst = 102001001;
    constexpr std::int32_t kOnlyInSecond = 102001002;
    const TK::Interface::IConfigGetter* firstGetter = nullptr;
    int firstHeard = 0;
    {
        GameProject first(prefs);
        first.AddConfig(kOnlyInFirst);
        firstGetter = &first.Resolve<TK::Interface::IConfigGetter>();
        (void)first.Resolve<Engine::SignalBus>().Subscribe<Tovarek::Signal::OnUserLoginSignal>([&] { ++firstHeard; });
    }
    EXPECT_EQ(Configs::Helpers::Global::ConfigGetter, nullptr);

    GameProject second(prefs);
    second.AddConfig(kOnlyInSecond);
    const TK::Interface::IConfigGetter& getter = second.Resolve<TK::Interface::IConfigGetter>();
    EXPECT_NE(&getter, firstGetter);
    EXPECT_EQ(Configs::Helpers::Global::ConfigGetter, &getter);
    EXPECT_EQ(&TK::Notification::NotificationCenter::Instance(), &second.notifications);
    // Records named by content resolve against the second project only.
    Engine::RecordResolver resolver = Engine::SetRecordResolver({});
    Engine::SetRecordResolver(resolver);
    ASSERT_TRUE(resolver);
    std::int32_t field = 0;
    EXPECT_TRUE(resolver(kOnlyInSecond, Engine::TypeOf<std::int32_t>(), &field).Ok());
    EXPECT_FALSE(resolver(kOnlyInFirst, Engine::TypeOf<std::int32_t>(), &field).Ok());
    // Its bus is its own.
    second.Resolve<Engine::SignalBus>().Fire(Tovarek::Signal::OnUserLoginSignal{"x"});
    EXPECT_EQ(firstHeard, 0);
    // And so is its first-login state: a user of the first run is new to the second.
    second.LoginOnGameScene("player1");
    EXPECT_TRUE(second.Resolve<BusinessLogic::Archive::ArchiveInitializer>().HasRun());
}

}  // namespace
}  // namespace Brevant::Installers
