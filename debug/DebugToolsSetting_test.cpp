// The testers' way in read from its developer setting: the access code and the reserved reward
// id come from the asset with the values the game ships to testers; without the asset (or with
// an empty code) the code is off and no id is reserved.

#include "debug/DebugToolsSetting.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "debug/DebugConsole.h"
#include "definitions/content/ContentLoader.h"
#include "framework/config/ConfigContainer.h"
#include "logic/customreward/CustomRewardBindings.h"
#include "logic/customreward/CustomRewardExchanger.h"
#include "platform/device/testing/TempFolder.h"
#include "platform/di/Container.h"

namespace Brevant::UI::Debugging {
namespace {

namespace fs = std::filesystem;

// A content root with the sample's records and settings folders empty and, when given, the
// developer setting's text.
Content::ContentReport LoadRoot(const fs::path& root, const std::string& developerSetting, Content::SettingsStore& store,
                                TK::GameBase::ConfigContainer& configs) {
    fs::create_directories(root / "records");
    fs::create_directories(root / "settings");
    if (!developerSetting.empty()) {
        fs::create_directories(root / "developer");
        std::ofstream(root / "developer" / "DebugToolsSetting.json") << developerSetting;
    }
    return Content::ContentLoader::LoadDirectory(root, configs, store);
}

TEST(DebugToolsSettingTest, TheGamesContentCarriesTheTestersValues) {
    Content::SettingsStore store;
    TK::GameBase::ConfigContainer configs;
    const Content::ContentReport report =
        Content::ContentLoader::LoadDirectory(fs::path(GAME_SOURCE_DIR) / "content", configs, store);
    ASSERT_FALSE(report.HasErrors());
    const DebugToolsSetting* setting = store.Get<DebugToolsSetting>();
    ASSERT_NE(setting, nullptr) << "content/developer/DebugToolsSetting.json";
    EXPECT_EQ(setting->DebugConsoleId, 583027469);
    EXPECT_EQ(setting->DebugAccessCode, "kjfmzqt");
}

TEST(DebugToolsSettingTest, TheAccessCodeAndTheReservedIdComeOnlyFromTheSetting) {
    struct Case {
        const char* what;
        std::string file;  // empty: no asset
        std::int32_t reserved;
        bool codeOpens;
    };
    const Case cases[] = {
        {"the setting", R"({"class": "DebugToolsSetting", "settings": {"DebugConsoleId": 777, "DebugAccessCode": "Sesame"}})",
         777, true},
        {"no setting", "", 0, false},
        {"an empty code", R"({"class": "DebugToolsSetting", "settings": {"DebugConsoleId": 777, "DebugAccessCode": ""}})", 777,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Testing::TempFolder root;
        Content::SettingsStore store;
        TK::GameBase::ConfigContainer configs;
        ASSERT_FALSE(LoadRoot(root.Path(), c.file, store, configs).HasErrors());
        Engine::Container container;
        InstallDebugConsoleBindings(container, &store);
        BusinessLogic::InstallCustomRewardBindings(container);
        container.Start();
        EXPECT_EQ(container.Resolve<std::int32_t>("DebugConsoleId"), c.reserved);
        const DebugConsole& console = container.Resolve<DebugConsole>();
        for (const char* typed : {"sesame", "SESAME", "Sesame"}) EXPECT_EQ(console.IsAccessCode(typed), c.codeOpens) << typed;
        for (const char* other : {"", "sesam", "sesame ", "kjfmzqt"}) EXPECT_FALSE(console.IsAccessCode(other)) << other;
        // No built-in id: the testers' old one is reserved only when the setting names it.
        EXPECT_FALSE(container.Resolve<BusinessLogic::CustomReward::CustomRewardExchanger>().TryToExchange(583027469, 1));
        EXPECT_FALSE(console.IsOn());
    }
}

}  // namespace
}  // namespace Brevant::UI::Debugging
