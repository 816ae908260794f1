// The plain app over the real request layer and archive texts: granted, saved and loaded back
// as itself, with its record and its text form.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "definitions/configs/PhoneConfigs.h"
#include "framework/inventory/IItemGetter.h"
#include "logic/app/ItemApp.h"
#include "logic/testing/ItemClassStandIns.h"
#include "logic/testing/RulesProject.h"

namespace Brevant::BusinessLogic::App {
namespace {

constexpr const char* kUser = "player_one";
constexpr std::int32_t kApp = 101001019;

// The smallest content that can hold a plain app: one AppConfig record and a logged-in user,
// started either fresh or from an earlier archive.
struct Project {
    Engine::Prefs prefs{Testing::UnwrittenPrefsFile()};
    std::unique_ptr<Testing::RulesProject> rules;
    explicit Project(const TK::Testing::InMemoryArchive* earlier = nullptr) {
        rules = earlier ? std::make_unique<Testing::RulesProject>(prefs, earlier, std::vector<std::string>{kUser})
                        : std::make_unique<Testing::RulesProject>(prefs);
        auto config = std::make_unique<Config::AppConfig>();
        config->Id = kApp;
        config->Name = "小测验";
        // Ownership moves to the configs here and leaves the local pointer null, so the fields are
        // filled in first.
        rules->configs.AddConfig(std::move(config));
        rules->LoginOnGameScene(kUser);
    }
    ItemApp* App() { return rules->Resolve<TK::GameBase::IItemGetter>().GetItem<ItemApp>(kApp); }
};

TEST(ItemAppTest, APlainAppIsGrantedSavedAndLoadedAsItself) {
    TK::Testing::InMemoryArchive device;
    {
        Project first;
        first.rules->Request().AcquireItem(kApp, 1);
        ItemApp* app = first.App();
        ASSERT_NE(app, nullptr);
        EXPECT_EQ(app->GetType().Name(), "ItemApp");
        ASSERT_NE(app->Config(), nullptr);
        EXPECT_EQ(app->Config()->Id, kApp);
        // The inner bracket is the item base's text and the outer one is added by ItemApp, so the
        // name appears twice.
        EXPECT_EQ(app->ToString(), "[ItemApp [ItemApp itemId=101001019,num=1,state=Default,name=小测验]]");
        first.rules->Request().Save([] {});
        device.SetText(kUser, first.rules->archive.Text(kUser));
    }
    Project second(&device);
    ItemApp* app = second.App();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->Num(), 1);
    // Nothing cleared the unread mark in the first run, so the app must still be unread after
    // loading.
    EXPECT_TRUE(app->IsDirty());
    EXPECT_NE(app->configGetter, nullptr);
}

TEST(ItemAppTest, TheAppsWithBehaviourOfTheirOwnArePlainAppsToo) {
    // Must come before the loop, which finds types by name and stops at the first one not
    // registered.
    Testing::RegisterItemClassStandIns();
    for (const char* name : {"ItemSetting", "ItemWeatherApp", "ItemShop", "ItemTreasure", "ItemInteractionRoom",
                             "ItemMail", "BatterySmith"}) {
        const Engine::TypeInfo* type = Engine::TypeRegistry::Find(name);
        ASSERT_NE(type, nullptr) << name;
        // Checks the registered parent chain, not an instance, so no item has to be created.
        EXPECT_TRUE(type->IsA<ItemApp>()) << name;
    }
}

}  // namespace
}  // namespace Brevant::BusinessLogic::App
