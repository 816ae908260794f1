// Every template under content/ui/ at the three phone sizes (and the play command's window),
// through the house layout rules
// (ui/style/testing/LayoutCheck.h): a screen passes by being there. Each is laid out as a
// dialog on a full-screen dialog root of a 1080-unit-wide canvas, with a notch of 132 units
// at the top and 48 at the bottom, as the game shows it; its components are not injected.

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "definitions/content/ContentLoader.h"
#include "definitions/content/RecordResolver.h"
#include "framework/config/ConfigContainer.h"
#include "framework/safearea/TKNotchFit.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/testing/LogCapture.h"
#include "platform/content/TemplateLoader.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/testing/UiTestScene.h"
#include "platform/ui/text/SystemFonts.h"
#include "platform/ui/text/Text.h"
#include "ui/style/testing/LayoutCheck.h"

namespace Brevant::UI::Style::Testing {
namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(GAME_SOURCE_DIR) / "content";

class LayoutCheckTest : public Engine::Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        previousFont_ = Engine::Text::SetDefaultFont(Engine::SystemFonts::SharedUiFont());
        // Templates name records ({"record": id}): the sample's, as the game resolves them.
        Content::SettingsStore settings;
        ASSERT_FALSE(Content::ContentLoader::LoadDirectory(kContent, configs_, settings).HasErrors());
        getter_ = std::make_unique<TK::GameBase::ConfigGetter>(configs_);
        previousResolver_ = Engine::SetRecordResolver(Content::MakeRecordResolver(*getter_));
        db_ = std::make_unique<Engine::AssetDatabase>(App().Loop(), Engine::AssetDatabaseOptions{.contentRoot = kContent});
        ASSERT_TRUE(db_->LoadCatalogue().Ok());
        TheCanvas().GetGameObject().GetComponent<Engine::CanvasScaler>()->referenceResolution = {1080, 2340};
    }
    void TearDown() override {
        App().GetScreen().ClearSafeArea();
        TK::NotchFit::TKNotchFit::SetPlatform(nullptr);
        db_.reset();
        Engine::SetRecordResolver(std::move(previousResolver_));
        Engine::Text::SetDefaultFont(std::move(previousFont_));
        UiTest::TearDown();
    }
    // The screen at that size, with the phone's insets (pixels scale with the width).
    Engine::ScreenRect SetScreen(int width, int height) {
        App().GetScreen().SetSize(width, height);
        const float unit = static_cast<float>(width) / 1080.0f;
        const Engine::ScreenRect safe{0, 48 * unit, static_cast<float>(width), height - (132 + 48) * unit};
        App().GetScreen().SetSafeArea(safe);
        TK::NotchFit::TKNotchFit::SetPlatform(nullptr);
        TK::NotchFit::TKNotchFit::Init();
        TheCanvas().UpdatePlacement();
        return safe;
    }

    TK::GameBase::ConfigContainer configs_;
    std::unique_ptr<TK::GameBase::ConfigGetter> getter_;
    Engine::RecordResolver previousResolver_;
    std::unique_ptr<Engine::AssetDatabase> db_;
    std::shared_ptr<Engine::Font> previousFont_;
};

// The catalogued templates whose file lies under ui/. The developer tools' templates (ui/debug/)
// name classes of a higher layer, absent here: that layer's tests check them the same way.
std::vector<std::string> ScreenTemplates(const Engine::AssetCatalogue& catalogue) {
    std::vector<std::string> keys;
    for (const auto& entry : catalogue.Entries()) {
        if (entry.type == "Template" && entry.file.starts_with("ui/") && !entry.file.starts_with("ui/debug/"))
            keys.push_back(entry.address.empty() ? entry.key : entry.address);
    }
    return keys;
}

TEST_F(LayoutCheckTest, EveryScreenTemplateKeepsTheHouseLayoutAtEachPhoneSize) {
    const std::vector<std::string> keys = ScreenTemplates(db_->Catalogue());
    ASSERT_FALSE(keys.empty());
    // A template that loads with errors (a field it does not have, a path to nothing) fails too.
    Engine::Testing::LogCapture log;
    struct Size {
        int width, height;
    };
    // The three phones, and the desktop window of the play command.
    for (const Size size : {Size{1080, 2340}, Size{720, 1560}, Size{1080, 1920}, Size{405, 720}}) {
        const Engine::ScreenRect safe = SetScreen(size.width, size.height);
        for (const std::string& key : keys) {
            SCOPED_TRACE(key + " at " + std::to_string(size.width) + "x" + std::to_string(size.height));
            auto hold = db_->Acquire(key, Engine::TypeOf<Engine::GameObject>());
            ASSERT_TRUE(hold.Ok()) << hold.ErrorText();
            // Not every template under ui/ is drawn: the audio object is a plain project object.
            if (dynamic_cast<Engine::GameObject*>(hold->Get())->GetRectTransform() == nullptr) continue;
            Engine::RectTransform& dialogRoot = Make("DialogRoot");
            dialogRoot.SetAnchors({0, 0}, {1, 1});
            dialogRoot.SetOffsetMin({0, 0});
            dialogRoot.SetOffsetMax({0, 0});
            Engine::GameObject* screen =
                Engine::InstantiateTemplate(*dynamic_cast<Engine::GameObject*>(hold->Get()), &dialogRoot.GetGameObject());
            ASSERT_NE(screen, nullptr);
            UpdateUi();
            Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*screen->GetRectTransform());
            UpdateUi();
            const auto problems = CheckLayout(*screen, safe);
            EXPECT_TRUE(problems.empty()) << Describe(problems);
            Engine::DestroyImmediate(dialogRoot.GetGameObject());
        }
    }
    for (const auto& line : log.Lines()) {
        EXPECT_NE(line.level, Engine::LogLevel::Error) << line.message;
    }
}

// Every template file under content/ui/ is catalogued, so the check above sees it.
TEST_F(LayoutCheckTest, EveryTemplateFileUnderUiIsCatalogued) {
    std::set<std::string> catalogued;
    for (const auto& entry : db_->Catalogue().Entries()) catalogued.insert(entry.file);
    for (const auto& entry : fs::recursive_directory_iterator(kContent / "ui")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        if (text.str().find("\"template\": 1") == std::string::npos) continue;
        const std::string file = fs::relative(entry.path(), kContent).generic_string();
        EXPECT_TRUE(catalogued.contains(file)) << file << " is a template the catalogue lacks";
    }
}

// The rules catch what they are for.
TEST_F(LayoutCheckTest, TheRulesFindTightTextsSmallOrCloseButtonsAndTheNotch) {
    const Engine::ScreenRect safe = SetScreen(1080, 2340);
    struct Case {
        const char* name;
        std::function<void(Engine::RectTransform&)> build;
        const char* rule;  // null: passes
    };
    const auto button = [this](Engine::RectTransform& parent, const char* name, Engine::Vector2 size, Engine::Vector2 at) {
        Engine::RectTransform& b = Make(name, size, &parent);
        b.SetAnchoredPosition(at);
        b.GetGameObject().AddComponent<Engine::Image>();
        b.GetGameObject().AddComponent<Engine::Button>();
    };
    const auto text = [this](Engine::RectTransform& parent, const char* content, Engine::Vector2 size, Engine::Vector2 at) {
        Engine::RectTransform& t = Make("Label", size, &parent);
        t.SetAnchoredPosition(at);
        auto& label = t.GetGameObject().AddComponent<Engine::Text>();
        label.SetFontSize(42);
        label.SetText(content);
    };
    const std::vector<Case> cases = {
        {"a fitting screen", [&](auto& r) { button(r, "Ok", {360, 132}, {0, 0}); text(r, "好的", {600, 70}, {0, 300}); }, nullptr},
        {"a small button", [&](auto& r) { button(r, "Tiny", {100, 132}, {0, 0}); }, "under 132"},
        {"two buttons 12 apart", [&](auto& r) { button(r, "A", {200, 132}, {-106, 0}); button(r, "B", {200, 132}, {106, 0}); }, "units from"},
        {"a text too long for its box", [&](auto& r) { text(r, "这一行字太长了，放不进这么小的框里，只能换行再换行", {300, 60}, {0, 0}); }, "text needs"},
        {"a button under the notch", [&](auto& r) { button(r, "Top", {200, 132}, {0, 1150}); }, "outside the safe area"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::RectTransform& root = Make("Screen", {1080, 2340});
        c.build(root);
        UpdateUi();
        const auto problems = CheckLayout(root.GetGameObject(), safe);
        if (!c.rule) {
            EXPECT_TRUE(problems.empty()) << Describe(problems);
        } else {
            EXPECT_NE(Describe(problems).find(c.rule), std::string::npos) << Describe(problems);
        }
        Engine::DestroyImmediate(root.GetGameObject());
    }
}

}  // namespace
}  // namespace Brevant::UI::Style::Testing
