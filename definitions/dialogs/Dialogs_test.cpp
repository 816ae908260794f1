#include <any>
#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_set>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/defined/RecordUrl.h"
#include "definitions/dialogs/DialogEnums.h"
#include "definitions/dialogs/HelpTip.h"
#include "definitions/dialogs/IUIDialogLauncher.h"
#include "definitions/dialogs/LaunchUiDialogAtInspector.h"
#include "definitions/dialogs/UIStringType.h"
#include "definitions/dialogs/UiDialogMappings.h"
#include "definitions/dialogs/UiDialogType.h"
#include "platform/app/DataFolders.h"
#include "platform/app/testing/EngineTest.h"
#include "definitions/dialogs/Uri.h"
#include "platform/scene/AuthoredEvent.h"
#include "platform/di/Container.h"
#include "platform/scene/GameObject.h"

namespace Brevant::Defined {
namespace {

TEST(UiDialogTypeTest, NamesCompareOrdinallyAndConvertFromText) {
    EXPECT_EQ(UiDialogType::FromString(std::nullopt), UiDialogType::NotSpecified);
    EXPECT_EQ(UiDialogType::FromString(""), UiDialogType::NotSpecified);
    EXPECT_EQ(UiDialogType::FromString("UINotice"), UiDialogType::UINotice);
    EXPECT_NE(UiDialogType::FromString("uinotice"), UiDialogType::UINotice);
    EXPECT_EQ(UiDialogType::FromString("Unmapped").Name(), "Unmapped");
    EXPECT_EQ(UiDialogType::UIShowEnd.ToString(), "UiDialogTypeDefined.UIShowEnd");
    // No name at all differs from the empty name.
    EXPECT_EQ(UiDialogType(), UiDialogType());
    EXPECT_NE(UiDialogType(), UiDialogType(""));
    // The cast selects the const char* constructor, which turns null into a present but empty
    // name, so this value differs from a default one.
    EXPECT_EQ(UiDialogType(static_cast<const char*>(nullptr)), UiDialogType(""));
    EXPECT_EQ(UiDialogType().Hash(), 0u);

    const auto& all = UiDialogType::DefinedTypes();
    // Tied to the name list in UiDialogType.h: adding or removing a name there means changing this
    // count, and a new last name changes the back() check below.
    ASSERT_EQ(all.size(), 99u);
    EXPECT_EQ(all.front(), UiDialogType::NotSpecified);
    EXPECT_EQ(all.back().Name(), "UILoadingInvestigationResult");
    // Goes through the std::hash specialization and operator==; a name listed twice would leave
    // the set smaller than the list.
    std::unordered_set<UiDialogType> unique(all.begin(), all.end());
    EXPECT_EQ(unique.size(), all.size());
}

TEST(UiDialogTypeTest, LaunchArgumentsMappingsAndLevels) {
    EXPECT_FALSE(Interfaces::LaunchArgument({}).has_value());
    EXPECT_EQ(std::any_cast<int>(Interfaces::LaunchArgument({std::any(5)})), 5);
    // Two arguments arrive as one any holding the vector. any_cast needs that exact type and
    // throws on a mismatch, so a dialog must know which shape its launch sends.
    auto both = std::any_cast<std::vector<std::any>>(Interfaces::LaunchArgument({std::any(1), std::any(2)}));
    EXPECT_EQ(both.size(), 2u);

    Config::UiDialogMappings mappings;
    // The same name twice with different templates: Find returns the first match, so the order in
    // the asset decides.
    mappings.mappings = {{"UINotice", "ui/NoticeA"}, {"UINotice", "ui/NoticeB"}};
    ASSERT_NE(mappings.Find(UiDialogType::UINotice), nullptr);
    EXPECT_EQ(*mappings.Find(UiDialogType::UINotice), "ui/NoticeA");
    EXPECT_EQ(mappings.Find(UiDialogType::UIBill), nullptr);

    EXPECT_FALSE(UsesPopupManager(UiDialogDisplayLevel::Desktop));
    EXPECT_TRUE(UsesPopupManager(UiDialogDisplayLevel::AboveSceneChat));
    // A raw 7 is checked besides the named levels; it uses the popup manager too.
    EXPECT_TRUE(UsesPopupManager(static_cast<UiDialogDisplayLevel>(7)));
    EXPECT_EQ(sizeof(UiDialogDisplayLevel), 2u);
    EXPECT_EQ(static_cast<int>(TipUiType::EndUnlocked), 24);
    EXPECT_EQ(static_cast<int>(TipUiTheme::SceneChat), 1);
}

// Records what was prepared and how it was shown.
class RecordingLauncher : public Interfaces::IUIDialogLauncher, public Interfaces::IUIDialogLaunchSetting {
    ENGINE_TYPE(RecordingLauncher, Interfaces::IUIDialogLauncher, Interfaces::IUIDialogLaunchSetting)
public:
    // Delegates to Prepare, so a direct launch is recorded like a prepared one.
    void Launch(const UiDialogType& type) override { Prepare(type).Launch(); }
    // Returns the recorder itself as the setting, so the chained SetShowOption and Launch calls
    // land in the same object.
    Interfaces::IUIDialogLaunchSetting& Prepare(const UiDialogType& type) override {
        prepared.push_back(type);
        return *this;
    }
    // There is no message-box setting to return a reference to, so an unexpected call ends the
    // test run at once.
    Interfaces::IUIMessageBoxLaunchSetting& PrepareMessageBox(const UiDialogType&) override { std::abort(); }
    void Hide(const UiDialogType&) override {}
    IUIDialogLaunchSetting& SetArguments(std::vector<std::any>) override { return *this; }
    IUIDialogLaunchSetting& AddQuitCallback(std::function<void()>) override { return *this; }
    // Appends instead of overwriting, which keeps the flags of successive launches apart and in
    // call order.
    IUIDialogLaunchSetting& SetShowOption(std::int32_t option) override {
        options.push_back(option);
        return *this;
    }
    IUIDialogLaunchSetting& SetDisplayLevel(UiDialogDisplayLevel) override { return *this; }
    IUIDialogLaunchSetting& Enqueue() override { return *this; }
    IUIDialogLaunchSetting& Launch() override {
        ++launches;
        return *this;
    }
    std::vector<UiDialogType> prepared;
    std::vector<std::int32_t> options;
    int launches = 0;
};

// Adds nothing of its own; log_, which the test reads, comes from the base fixture.
class LaunchAtInspectorTest : public Engine::Testing::EngineTest {};

// The component is made from a template, injected by its scene's container and launched by an
// authored event (a button's onClick).
TEST_F(LaunchAtInspectorTest, AnAuthoredEventOpensTheChosenDialogWithItsFlags) {
    using Option = LaunchUiDialogAtInspector::ShowModalOption;
    auto& inspector = Engine::GameObject::Create("Notice").AddComponent<LaunchUiDialogAtInspector>();
    Engine::AuthoredCall call;
    call.target = Engine::Ref<Engine::Object>(&inspector);
    // The method is found by this text, so it must match the name registered in
    // LaunchUiDialogAtInspector.cpp.
    call.method = "Launch";

    // Not injected: nothing opens, and the log says what is missing.
    inspector.uiDialogType = "UINotice";
    // Launch returns nothing and reports a missing launcher only to the log, so the call itself
    // still counts as successful.
    EXPECT_TRUE(Engine::InvokeAuthoredCall(call).Ok());
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "no dialog launcher"));

    // Declared before the container, so it is destroyed after it; the component also keeps a plain
    // pointer to it.
    RecordingLauncher launcher;
    Engine::Container container;
    container.Bind<Interfaces::IUIDialogLauncher>().FromInstance(&launcher);
    container.Start();
    container.InjectGameObject(inspector.GetGameObject());
    // Without the launcher the calls below would only log, so the test stops here if injection
    // failed.
    ASSERT_EQ(inspector.launcher, &launcher);

    inspector.showModalOption = Option::BlackCurtain | Option::HideEnabled;
    EXPECT_TRUE(Engine::InvokeAuthoredCall(call).Ok());
    // An empty name is no reason to skip the launch: it becomes NotSpecified and is still prepared
    // and launched.
    inspector.uiDialogType.clear();
    inspector.showModalOption = Option::BlackCurtain | Option::TransparentBlock;
    EXPECT_TRUE(Engine::InvokeAuthoredCall(call).Ok());

    EXPECT_EQ(launcher.prepared,
              (std::vector<UiDialogType>{UiDialogType::UINotice, UiDialogType::NotSpecified}));
    // BlackCurtain with HideEnabled gives 0x110, and BlackCurtain with TransparentBlock gives
    // 0x1100. The second must equal the launcher interface's default, which is a separate constant
    // and could drift from the enum.
    EXPECT_EQ(launcher.options, (std::vector<std::int32_t>{0x110, Interfaces::kDefaultLaunchShowOption}));
    EXPECT_EQ(launcher.launches, 2);
}

class HelpTipTest : public ::testing::Test {
protected:
    // The folder carries the test's name, so tests in this fixture do not share files. Creating
    // HelpTips also creates the root above it.
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("helptips-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(root_ / "HelpTips");
        Engine::DataFolders::SetDataPath(root_);
    }
    // Resets the data path first, so it never points at a folder that is already gone.
    void TearDown() override {
        Engine::DataFolders::Reset();
        std::filesystem::remove_all(root_);
    }
    std::filesystem::path root_;
};

TEST_F(HelpTipTest, OnlyKnownTypesNameAFileAndDamagedFilesAreErrors) {
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // reads it.
    std::ofstream(root_ / "HelpTips" / "QuizApp.json") << R"({"Title": "答题", "Content": "规则"})";
    std::ofstream(root_ / "HelpTips" / "DetectiveApp.json") << R"({"Title": "侦探"})";
    // Lies one level above HelpTips, exactly where "../secret" plus ".json" would lead. The file
    // exists, so a refusal has to come from the name check and not from a failed read.
    std::ofstream(root_ / "secret.json") << R"({"Title": "x", "Content": "y"})";

    auto tip = HelpTip::Load(UIHelpTipType::QuizApp);
    ASSERT_TRUE(tip) << tip.GetError().Message();
    EXPECT_EQ(tip->Title, "答题");
    EXPECT_EQ(UIHelpTipType::QuizApp.ToString(), "UIStringType.QuizApp");

    EXPECT_FALSE(HelpTip::Load(UIHelpTipType::DetectiveApp));  // no "Content"
    EXPECT_FALSE(HelpTip::Load(UIHelpTipType::WamGame));       // no file
    // Matching is exact: a different case or an added extension is refused just like a relative
    // path.
    for (const char* name : {"../secret", "../../etc/passwd", "quizapp", "", "QuizApp.json"})
        EXPECT_FALSE(HelpTip::FilePath(UIStringType(name))) << name;
    EXPECT_EQ(UIStringType::FromString("").Name, "NotSpecified");
}

TEST(RecordUrlTest, RecordUrlsGoThroughTheOpenerWhichTakesOnlyWebAddresses) {
    Engine::UrlOpener opener;
    EXPECT_TRUE(OpenRecordUrl("https://example.com/shop?id=3", opener));
    for (const char* bad : {"javascript:alert(1)", "file:///etc/passwd", "vornchat://chat", "intent://x", ""})
        EXPECT_FALSE(OpenRecordUrl(bad, opener)) << bad;
    // Refused addresses leave no entry, so the list holds the single accepted one.
    EXPECT_EQ(opener.OpenedUrls(), std::vector<std::string>{"https://example.com/shop?id=3"});
}

}  // namespace
}  // namespace Brevant::Defined

namespace Brevant::Defined {
namespace {

// In-game links as the app launcher reads them: scheme and host in lower case, the rest kept.
TEST(UriTest, AbsoluteLinksSplitIntoTheirParts) {
    struct Case {
        const char* text;
        bool ok;
        const char* scheme;
        const char* host;
        const char* path;
        const char* query;
    };
    // In the second row, scheme and host are lowered while "/Today" keeps its case and leading
    // slash; the query loses its "?", and "#top" appears in neither path nor query. Without "//",
    // as in mailto, the rest is path and the host stays empty. The failing rows cover a missing or
    // empty scheme, one starting with a digit, one with an underscore, and a space in the link.
    const Case cases[] = {
        {"vornchat://timeline", true, "vornchat", "timeline", "", ""},
        {"SHOP://Sale/Today?tab=2#top", true, "shop", "sale", "/Today", "tab=2"},
        {"dialogueTree://", true, "dialoguetree", "", "", ""},
        {"memoir://liweiya", true, "memoir", "liweiya", "", ""},
        {"mailto:someone", true, "mailto", "", "someone", ""},
        {"", false, "", "", "", ""},
        {"no scheme", false, "", "", "", ""},
        {"://x", false, "", "", "", ""},
        {"1shop://", false, "", "", "", ""},
        {"sh_op://", false, "", "", "", ""},
        {"shop://a b", false, "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto uri = Uri::Parse(c.text);
        // Stops at the first mismatch, because the checks below dereference the result.
        ASSERT_EQ(uri.has_value(), c.ok);
        if (!c.ok) continue;
        EXPECT_EQ(uri->original, c.text);
        EXPECT_EQ(uri->scheme, c.scheme);
        EXPECT_EQ(uri->host, c.host);
        EXPECT_EQ(uri->path, c.path);
        EXPECT_EQ(uri->query, c.query);
    }
}

}  // namespace
}  // namespace Brevant::Defined
