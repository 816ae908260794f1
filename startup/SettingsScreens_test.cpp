// The settings app, its service page, the notices, the cloud screens and the help tip in the real
// game (the offline composition over the sample content and the fixture remote settings),
// reached by taps through the real input and drawn at 1080 x 2340.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/inventory/User.h"
#include "framework/widgets/ToggleBase.h"
#include "logic/keyvalue/ValueContracts.h"
#include "platform/di/ContainerContext.h"
#include "startup/installers/SceneInstallers.h"
#include "framework/persistence/IArchive.h"
#include "logic/notice/NoticeGetter.h"
#include "online/remoterequest/ICloudArchiveApi.h"
#include "platform/app/DataFolders.h"
#include "platform/app/Prefs.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/device/Clipboard.h"
#include "platform/device/UrlOpener.h"
#include "platform/device/testing/TempFolder.h"
#include "platform/di/CodedError.h"
#include "platform/io/SaveData.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Slider.h"
#include "startup/testing/LogLines.h"
#include "startup/testing/SceneFixture.h"
#include "startup/testing/ScreenSession.h"
#include "ui/audio/AudioController.h"
#include "ui/cloud/CloudArchive.h"
#include "ui/help/UIShowHelpTip.h"
#include "ui/settings/UISettingApp.h"
#include "ui/settings/UISettingLists.h"

namespace Brevant::Installers::Testing {
namespace {

// Plays the settings page as a player would: a test opens a game session, finds scene objects by
// path, taps them, lets game time run and then reads back labels, active flags, dialog stacks,
// prefs and log lines. Objects on the page are reached through a shared path prefix, while dialogs
// and tips sit under managers of their own and are identified by whatever is on top. The steps
// inside a test build on each other, so a dialog has to be closed before the next entry is tapped.
// The cloud test swaps in an in-memory cloud halfway, and the help tip test works on a screen of
// its own instead of the settings page.
constexpr std::int32_t kSettingsApp = 101001009;
// Ends in a slash because Page() appends the rest as it is: "Audio/Music/Slider" becomes
// ".../SafeArea/Audio/Music/Slider".
const std::string kPage = "UiManagerApps/DialogRoot/UISettingApp/SafeArea/";

// A cloud that answers at once: a stored copy, nothing, or a failure.
class FakeCloud final : public Support::RemoteRequest::ICloudArchiveApi {
public:
    // What the next download hands out. Tests also write it directly to plant a copy that was
    // never uploaded.
    std::string stored;
    // Read at each archive call, so a test can flip it in the middle of a session.
    bool fail = false;
    // Keeps each successful upload in order, so the first one can still be put back after `stored`
    // has been overwritten.
    std::vector<std::string> uploads;
    // A failing upload returns before anything is recorded, leaving both `uploads` and `stored` as
    // they were.
    Engine::Promise<void> UploadArchive(const std::string& text) override {
        if (fail) return Engine::Promise<void>::Rejected(std::make_exception_ptr(Engine::CodedError(500, "忙")));
        uploads.push_back(text);
        stored = text;
        return Engine::Promise<void>::Resolved();
    }
    // The promise is settled before it is returned, so callers wait only for the screen to react
    // and not for a network.
    Engine::Promise<std::string> DownloadArchive() override {
        if (fail) return Engine::Promise<std::string>::Rejected(std::make_exception_ptr(Engine::CodedError(500, "忙")));
        return Engine::Promise<std::string>::Resolved(stored);
    }
    // The configuration calls succeed even while `fail` is set; only the two archive calls are
    // steered by the tests.
    Engine::Promise<void> DownloadConfiguration() override { return Engine::Promise<void>::Resolved(); }
    Engine::Promise<void> DownloadCommonConfiguration() override { return Engine::Promise<void>::Resolved(); }
    Engine::Promise<std::string> DownloadConfig(const std::string&) override {
        return Engine::Promise<std::string>::Resolved(std::string());
    }
};

// The lookups for tips, dialogs and labels return a string even when the object is absent, so a
// missing screen shows up as a readable mismatch instead of a null access.
class SettingsScreensTest : public ScreenTest {
protected:
    // The URL opener is shared, so its list is emptied here; the tests compare the complete list
    // of opened links and would otherwise see earlier ones. Opening is checked with EXPECT because
    // gtest's ASSERT macros need a void function. The half second lets the app come up before the
    // first tap.
    GameSession& OpenSettings() {
        GameSession& game = OpenGame();
        EXPECT_TRUE(game.Opened());
        Engine::UrlOpener::Shared().ClearRequests();
        Apps().Launch(kSettingsApp);
        game.Seconds(0.5);
        return game;
    }
    Engine::GameObject* Page(const std::string& path) { return Find(kPage + path); }
    // Empty both when no tip is up and when the top one has no Content child. Tips stay up for a
    // while, so let an older one leave before reading the next.
    std::string TopTip() {
        auto* top = Manager("UiManagerTips").TopDialog();
        Engine::GameObject* content = top ? top->GetGameObject().FindChild("Content") : nullptr;
        return content ? content->GetComponent<Engine::Text>()->GetText() : std::string();
    }
    // Gives the object's name, which comes from the template and can differ from the dialog type
    // used to launch it.
    std::string TopDialog() {
        auto* top = Manager("UiManagerDefault").TopDialog();
        return top ? top->GetGameObject().GetName() : std::string();
    }
    static std::string TextOf(const Engine::GameObject* go) {
        return go ? go->GetComponent<Engine::Text>()->GetText() : std::string("<none>");
    }
};

// The schedule tips' two switches: on for a new player; a tap turns one off, in the game's
// switch and after a restart, and leaves the other alone.
TEST_F(SettingsScreensTest, TheScheduleTipSwitchesReadOnForANewPlayerAndKeepAChoice) {
    // Reads the widget on the page; tipsOn below reads the stored value, so the two together show
    // that the switch and the game agree.
    auto isOn = [this](const char* row) {
        return Page(std::string("Audio/") + row + "/Switch")->GetComponent<TK::UI::Toggle::ToggleBase>()->IsOn();
    };
    // Both getters are resolved from the container beside the scene's installer. Without an
    // installer or a context the answer is false, which fails the EXPECT_TRUE around it.
    auto tipsOn = [](Defined::ScheduleNotificationState normal, Defined::StoryScheduleNotificationState story) {
        auto* installer = Engine::FindObjectOfType<GameSceneInstaller>();
        auto* context = installer ? installer->GetGameObject().GetComponent<Engine::ContainerContext>() : nullptr;
        if (!context) return false;
        Engine::Container& scene = *context->GetContainer();
        return scene.Resolve<BusinessLogic::Storage::IGetValue<Defined::ScheduleNotificationState>>().Get() == normal &&
               scene.Resolve<BusinessLogic::Storage::IGetValue<Defined::StoryScheduleNotificationState>>().Get() == story;
    };
    {
        // The block ends the use of this session's reference before Close() below.
        GameSession& game = OpenSettings();
        EXPECT_TRUE(isOn("ScheduleTips"));
        EXPECT_TRUE(isOn("StoryScheduleTips"));
        Tap(Page("Audio/ScheduleTips/Switch"));
        game.Frames(2);
        EXPECT_FALSE(isOn("ScheduleTips"));
        EXPECT_TRUE(tipsOn(Defined::ScheduleNotificationState::Off, Defined::StoryScheduleNotificationState::On));
        Screenshot("schedule-tip-switches");
    }
    // Closing and opening again stands for a restart: the second page can show the switch off only
    // if the first session stored the choice.
    Close();
    OpenSettings();
    EXPECT_FALSE(isOn("ScheduleTips"));
    EXPECT_TRUE(isOn("StoryScheduleTips"));
    EXPECT_TRUE(tipsOn(Defined::ScheduleNotificationState::Off, Defined::StoryScheduleNotificationState::On));
}

TEST_F(SettingsScreensTest, ThePageFollowsTheRemoteSettingsAndTheAudioSwitches) {
    GameSession& game = OpenSettings();
    // Every entry of the fixture's settings but the redeem code.
    struct Entry {
        const char* name;
        bool shown;
    } entries[] = {{"OneKeyFix", true}, {"Notice", true}, {"ExchangeCdKey", false}, {"Unregister", true},
                   {"ContactUs", true}, {"UserAgreement", true}, {"PrivacyPolicy", true}, {"Staff", true}};
    // The row's name is streamed so that a failure tells which entry is wrong.
    for (const Entry& e : entries) EXPECT_EQ(Page(std::string("Entries/") + e.name)->ActiveSelf(), e.shown) << e.name;
    Screenshot("settings");

    // Music off: muted and stored, its slider locked at its value; on again.
    auto* slider = Page("Audio/Music/Slider")->GetComponent<Engine::Slider>();
    // A value other than 0, so a mute that worked by zeroing the slider or the volume would be
    // caught by the 0.4 checks below.
    slider->SetValue(0.4f);
    Tap(Page("Audio/Music/Switch"));
    game.Frames(2);
    auto& audio = game.Resolve<UI::AudioManager::IAudioController>();
    EXPECT_TRUE(audio.IsMusicMuted());
    // The default of 0 makes a key that was never written fail here as well.
    EXPECT_EQ(game.Resolve<Engine::Prefs>().GetInt(UI::AudioManager::AudioController::kMusicMuteState, 0), 1);
    EXPECT_FALSE(slider->IsInteractable());
    EXPECT_FLOAT_EQ(slider->Value(), 0.4f);
    EXPECT_FLOAT_EQ(audio.MusicVolume(), 0.4f);
    Tap(Page("Audio/Music/Switch"));
    game.Frames(2);
    EXPECT_FALSE(audio.IsMusicMuted());
    EXPECT_TRUE(slider->IsInteractable());
    EXPECT_FLOAT_EQ(slider->Value(), 0.4f);

    // The links of the remote settings open through the URL opener.
    Tap(Page("Entries/UserAgreement"));
    Tap(Page("Entries/PrivacyPolicy"));
    // The whole list is compared, so each tap must open exactly one link, in tap order.
    EXPECT_EQ(Engine::UrlOpener::Shared().OpenedUrls(),
              (std::vector<std::string>{"https://example.com/agreement", "https://example.com/privacy"}));

    // One-key repair: its tip.
    Tap(Page("Entries/OneKeyFix"));
    game.Frames(3);
    EXPECT_EQ(TopTip(), "尝试修复，如有问题请加群联系客服");

    // The player's id, shown and copied with its tip.
    const std::string id = game.Resolve<Defined::Interfaces::IUser>().Id();
    EXPECT_EQ(TextOf(Page("UserId/Id")), id);
    // Gives the repair tip time to disappear, so that TopTip() below reads the copy's tip.
    game.Seconds(3);
    Tap(Page("UserId/Copy"));
    game.Frames(3);
    EXPECT_EQ(game.Resolve<Engine::IClipboard>().GetText(), id);
    EXPECT_EQ(TopTip(), "您的ID已复制到剪贴板！");
}

// One session walks through all the dialogs. The part that requests quitting comes last, after a
// check that nothing before it did so.
TEST_F(SettingsScreensTest, NoticesServiceStaffAndTheBoxes) {
    GameSession& game = OpenSettings();
    // 公告: the fixture's notices (fetched as the start screen's login fetches them), one dialog
    // after another, each closed by its button.
    game.Resolve<BusinessLogic::NoticeUtils::NoticeGetter>().Fetch();
    game.Frames(2);
    Tap(Page("Entries/Notice"));
    std::vector<std::string> shown;
    for (int i = 0; i < 3; ++i) {
        // Covers the closing of the previous notice and the entrance of the next one.
        game.Seconds(1);
        // Stops the test at the first missing notice, before the lookups and the tap below rely on
        // it.
        ASSERT_EQ(TopDialog(), "UINotice") << i;
        shown.push_back(TextOf(Find("UiManagerDefault/DialogRoot/UINotice/Scroll/Viewport/Content/Text")));
        if (i == 0) Screenshot("notice");
        Tap(Find("UiManagerDefault/DialogRoot/UINotice/Confirm"));
    }
    game.Seconds(1);  // the curtain's fade-out
    // Order counts: 7, 3, 9 is the order of display, not a sorted one, and the notice marked as
    // expired is still shown, last.
    EXPECT_EQ(shown, (std::vector<std::string>{"七号公告", "三号公告", "九号公告（已过期）"}));
    EXPECT_EQ(Manager("UiManagerDefault").GetModalCount(), 0);

    // 联系我们: the service page with the remote groups; a tap opens the group's link.
    Tap(Page("Entries/ContactUs"));
    game.Seconds(1);
    ASSERT_EQ(TopDialog(), "UIService");
    EXPECT_EQ(TextOf(Find("UiManagerDefault/DialogRoot/UIService/Groups/Group1/Label")), "一群");
    EXPECT_EQ(TextOf(Find("UiManagerDefault/DialogRoot/UIService/Groups/Group2/Label")), "二群");
    Screenshot("service");
    Tap(Find("UiManagerDefault/DialogRoot/UIService/Groups/Group2"));
    Tap(Find("UiManagerDefault/DialogRoot/UIService/Groups/Weibo"));
    // Holding just these two also shows that opening the service page itself requested no link.
    EXPECT_EQ(Engine::UrlOpener::Shared().OpenedUrls(),
              (std::vector<std::string>{"https://example.com/group/2", "https://weibo.example.com/phone-story"}));

    // A remote link that is not a web address opens nothing.
    auto* group = Find("UiManagerDefault/DialogRoot/UIService/Groups/Group1")->GetComponent<UI::Settings::UIBtnOpenLink>();
    // Replaces the label and link on the live button, so the same tap as a player's now meets a
    // "javascript:" address.
    group->Setup("坏链接", "javascript:alert(1)");
    Tap(Find("UiManagerDefault/DialogRoot/UIService/Groups/Group1"));
    // Still the two links from before; the refused one is logged as a warning and not added.
    EXPECT_EQ(Engine::UrlOpener::Shared().OpenedUrls().size(), 2u);
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Warning, "[Settings]the group link is not opened"));
    Tap(Find("UiManagerDefault/DialogRoot/UIService/Close"));
    game.Seconds(1);

    // The staff page.
    Tap(Page("Entries/Staff"));
    game.Seconds(1);
    EXPECT_EQ(TopDialog(), "UIStaff");
    Tap(Find("UiManagerDefault/DialogRoot/UIStaff/Confirm"));
    game.Seconds(1);

    // The redeem entry (hidden by the fixture's settings) opens its dialog.
    auto& app = *Find("UiManagerApps/DialogRoot/UISettingApp")->GetComponent<UI::Settings::UISettingApp>();
    // Called on the component because the entry is inactive and cannot be tapped.
    app.OnExchangeRewards();
    game.Seconds(1);
    EXPECT_EQ(TopDialog(), "UIExchangeRewards");
    Launcher().Hide(Defined::UiDialogType::UIExchangeRewards);
    game.Seconds(1);

    // A dialog without a template: the launcher's one warning naming it, nothing opens, the
    // page goes on.
    Launcher().Launch(Defined::UiDialogType::UIRechargeAcquiredGift);
    game.Seconds(1);
    EXPECT_EQ(CountLines(log_, "[IUIDialogLauncher]未找到[UiDialogTypeDefined.UIRechargeAcquiredGift]对应的prefab"), 1u);
    EXPECT_EQ(Manager("UiManagerDefault").GetModalCount(), 0);

    // 注销账号: no account service offline, so the failure's tip; nothing quits.
    Tap(Page("Entries/Unregister"));
    game.Seconds(1);
    ASSERT_EQ(TopDialog(), "UIConfirmToUnregister");
    Tap(Find("UiManagerDefault/DialogRoot/UIConfirmToUnregister/Buttons/Confirm"));
    game.Frames(3);
    // rfind with position 0 can match only at the start, so this is a prefix test: 0 on a match,
    // npos otherwise. The error text after the line break is left open.
    EXPECT_EQ(TopTip().rfind("注销失败，请重试:\n", 0), 0u) << TopTip();
    EXPECT_FALSE(game.App().IsQuitRequested());

    // 退出游戏: 确定 quits.
    game.Seconds(1);
    Tap(Page("Entries/Quit"));
    game.Seconds(1);
    ASSERT_EQ(TopDialog(), "UIQuitGameTip");
    Tap(Find("UiManagerDefault/DialogRoot/UIQuitGameTip/Buttons/Confirm"));
    // The flag was still false after the failed unregistering, so it is this confirm that sets it.
    EXPECT_TRUE(game.App().IsQuitRequested());
}

// Goes from the offline cloud to the fake one and then through each kind of stored copy: none, the
// player's own, a foreign one, the own one again, and a failing download.
TEST_F(SettingsScreensTest, TheCloudScreensUploadCompareAndReplace) {
    GameSession& game = OpenSettings();
    auto& archive = game.Resolve<TK::Interface::IArchive>();
    const std::filesystem::path folder = UI::CloudArchive::ArchiveFolder(&archive);
    // The temporary file of a downloaded copy. Its presence is followed through the test: absent
    // with nothing stored, there while the summary is shown, gone after closing or replacing.
    const std::filesystem::path copy = folder / UI::CloudArchive::kCloudArchivePath;

    // Offline the cloud fails: the upload dialog says so, its 确定 only warns, cancel closes.
    Tap(Page("Entries/Upload"));
    game.Seconds(1);
    ASSERT_EQ(TopDialog(), "UIUploadArchive");
    const std::string dialog = "UiManagerDefault/DialogRoot/UIUploadArchive/";
    EXPECT_EQ(TextOf(Find(dialog + "TipCloud")), UI::CloudArchive::kDownloadFailed);
    Tap(Find(dialog + "Buttons/Confirm"));
    game.Frames(3);
    EXPECT_EQ(TopTip(), UI::CloudArchive::kDownloadFailed);
    EXPECT_EQ(TopDialog(), "UIUploadArchive") << "the dialog stays";
    EXPECT_TRUE(Find(dialog + "Columns/Local/Has")->ActiveSelf()) << "the local save's summary";
    Tap(Find(dialog + "Buttons/Cancel"));
    game.Seconds(1);

    // Over a cloud of the test's: nothing stored, then the upload, then the comparison.
    FakeCloud cloud;
    auto& panel = *Page("CloudArchive")->GetComponent<UI::CloudArchive::UICloudArchive>();
    // Constructs the existing panel a second time, which points it at the fake cloud without
    // reopening the page.
    panel.Construct(game.Resolve<Defined::Interfaces::IUser>(), archive, cloud);
    // The cancelled dialog is parked here and used again by the next launch. The first phase
    // therefore has to open and close it once, or there would be no instance to rewire.
    auto* upload = Find("UiManagerDefault/InactiveDialogs/UIUploadArchive");
    ASSERT_NE(upload, nullptr) << "the recycled dialog";
    // Must get the same cloud as the panel, since the download below expects the copy uploaded
    // through this dialog.
    upload->GetComponent<UI::CloudArchive::UIUploadArchive>()->Construct(archive, cloud, game.Request(),
                                                                          Tips());
    Tap(Page("Entries/Download"));
    game.Frames(2);
    EXPECT_TRUE(Page("CloudArchive/Card/None")->ActiveSelf());
    Tap(Page("CloudArchive/Card/Buttons/Confirm"));
    game.Frames(2);
    EXPECT_FALSE(Page("CloudArchive")->ActiveSelf()) << "no copy: 确定 closes";
    EXPECT_FALSE(std::filesystem::exists(copy));

    Tap(Page("Entries/Upload"));
    game.Seconds(1);
    EXPECT_EQ(TextOf(Find(dialog + "TipCloud")), "确认上传并覆盖云存档吗？点击确认云存档<color=#759cd9>将被覆盖</color>");
    EXPECT_TRUE(Find(dialog + "Columns/Cloud/None")->ActiveSelf());
    Screenshot("upload");
    Tap(Find(dialog + "Buttons/Confirm"));
    game.Seconds(1);
    ASSERT_EQ(cloud.uploads.size(), 1u);
    // The save is exported again after the upload, so the comparison also relies on it not having
    // changed meanwhile.
    EXPECT_EQ(cloud.uploads[0], archive.Export());
    EXPECT_EQ(TopTip(), "上传云存档成功");

    // The copy downloaded: its summary; closing removes the temporary file.
    Tap(Page("Entries/Download"));
    game.Frames(2);
    EXPECT_TRUE(Page("CloudArchive/Card/Has")->ActiveSelf());
    EXPECT_TRUE(std::filesystem::exists(copy));
    // The summary comes from the copy but must equal the live count, because that copy was
    // uploaded from this very save.
    EXPECT_EQ(TextOf(Page("CloudArchive/Card/Has/GCoin")), std::to_string(game.Count(108001002)));
    Tap(Page("CloudArchive/Card/Buttons/Close"));
    game.Frames(2);
    EXPECT_FALSE(std::filesystem::exists(copy));

    // A copy that is no save of this game replaces nothing.
    cloud.stored = R"({"saveData":1,"keys":{"HpCount":{"type":"int","value":1},"GCoinCount":{"type":"int","value":2},)"
                   R"("UnlockScheduleCount":{"type":"int","value":3},"TotalScheduleCount":{"type":"int","value":4},)"
                   R"("ModTs":{"type":"long","value":638400000000000000}}})";
    // Compared after the attempt: had even one key been taken over, such as the copy's GCoinCount
    // of 2, the exported text would differ.
    const std::string before = archive.Export();
    Tap(Page("Entries/Download"));
    game.Frames(2);
    Tap(Page("CloudArchive/Card/Buttons/Confirm"));
    game.Frames(2);
    EXPECT_EQ(TextOf(Page("CloudArchive/Card/Tip")), UI::CloudArchive::kDownloadFailed);
    EXPECT_EQ(archive.Export(), before);
    // A refused copy must leave saving on; only a completed replacement turns it off, as checked
    // further down.
    EXPECT_TRUE(archive.IsEnabled());
    // The first confirm tried to replace the save and left the failure on the card; this second
    // one dismisses it, so the next download starts from a closed panel.
    Tap(Page("CloudArchive/Card/Buttons/Confirm"));
    game.Frames(2);

    // The player's own upload comes back: it replaces the save, saving stops, the quit box opens.
    cloud.stored = cloud.uploads[0];
    Tap(Page("Entries/Download"));
    game.Frames(2);
    Tap(Page("CloudArchive/Card/Buttons/Confirm"));
    // A full second instead of two frames, because a dialog has to make its entrance.
    game.Seconds(1);
    // With saving off, the session still running cannot write its own state over the save just put
    // in place.
    EXPECT_FALSE(archive.IsEnabled());
    EXPECT_EQ(TopDialog(), "UIQuitGameTip");
    EXPECT_FALSE(std::filesystem::exists(copy));

    // A failing cloud: the panel says so and its 确定 closes it.
    Tap(Find("UiManagerDefault/DialogRoot/UIQuitGameTip/Buttons/Cancel"));
    game.Seconds(1);
    // Set only now, with the quit box cancelled, so that the page underneath can be tapped again.
    cloud.fail = true;
    Tap(Page("Entries/Download"));
    game.Frames(2);
    EXPECT_EQ(TextOf(Page("CloudArchive/Card/Tip")), UI::CloudArchive::kDownloadFailed);
    Tap(Page("CloudArchive/Card/Buttons/Confirm"));
    game.Frames(2);
    EXPECT_FALSE(Page("CloudArchive")->ActiveSelf());
}

TEST_F(SettingsScreensTest, TheHelpButtonOpensItsTipAFrameLater) {
    GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    // A help button on a test template, over the real launcher.
    Engine::AssetCatalogue catalogue = Engine::AssetDatabase::Current().Catalogue();
    ASSERT_TRUE(catalogue.Add({"test-HelpTipButton", "testdata/ui/HelpTipButton", "Template", "testdata/ui/HelpTipButton.json"}));
    // The catalogue was taken as a copy, so the added template counts only once the copy is set
    // back.
    Engine::AssetDatabase::Current().SetCatalogue(std::move(catalogue));
    // The launcher needs both parts: this row leads from the dialog type to the template path, and
    // the catalogue entry makes that path loadable.
    Launcher().Mappings().mappings.push_back({"TestHelpTipButton", "testdata/ui/HelpTipButton"});
    Launcher().Launch(Defined::UiDialogType("TestHelpTipButton"));
    game.Seconds(1);
    // The path uses the template's object name, HelpTipButton, and not the type TestHelpTipButton
    // it was launched by.
    Engine::GameObject* button = Find("UiManagerDefault/DialogRoot/HelpTipButton/Help");
    ASSERT_NE(button, nullptr);
    auto& help = *button->GetComponent<UI::HelpTips::UIShowHelpTip>();
    Tap(button);
    // No frame may run between the tap and this check, or the load could already be finished.
    EXPECT_TRUE(help.Loading()) << "the file is read on a later frame";
    game.Seconds(1);
    ASSERT_EQ(TopDialog(), "UICommonHelpTip");
    EXPECT_EQ(TextOf(Find("UiManagerDefault/DialogRoot/UICommonHelpTip/Title")), "课堂说明");
    EXPECT_NE(TextOf(Find("UiManagerDefault/DialogRoot/UICommonHelpTip/Content")).find("课堂测验"), std::string::npos);
    Screenshot("help-tip");
    Tap(Find("UiManagerDefault/DialogRoot/UICommonHelpTip/Buttons/Confirm"));
    game.Seconds(1);

    // Damaged files: missing, not JSON, an empty title (the box keeps the template's).
    Engine::Testing::TempFolder data;
    std::filesystem::create_directories(data.Path() / "HelpTips");
    const std::filesystem::path saved = Engine::DataFolders::DataPath();
    // From here on help files are looked up in the temporary folder, so each case decides what is
    // on disk.
    Engine::DataFolders::SetDataPath(data.Path());
    struct Case {
        const char* what;
        const char* file;  // null: no file
        // null: the log is not checked
        const char* logged;
        const char* title;  // null: nothing opens
    } cases[] = {
        {"missing", nullptr, "Not found at ", nullptr},
        {"not JSON", "{\"Title\": ", "cannot be read", nullptr},
        {"empty title", R"({"Title": "", "Content": "只有内容"})", nullptr, "玩法说明"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path file = data.Path() / "HelpTips" / "DetectiveApp.json";
        // Clears what the previous case wrote; removing a file that does not exist is no error, so
        // the first case passes here too.
        std::filesystem::remove(file);
        // The stream is a temporary and closes at the end of the statement, so the text is on disk
        // before Show() asks for it.
        if (c.file) std::ofstream(file) << c.file;
        // A new component for each case, so nothing loaded by an earlier one can answer. It is
        // created outside any container, which is why the launcher is handed over by Construct
        // before Show().
        auto& fresh = Engine::GameObject::Create("Help").AddComponent<UI::HelpTips::UIShowHelpTip>();
        fresh.Construct(Launcher());
        fresh.uiHelpTipType = "DetectiveApp";
        // Marks where this case's log begins; an earlier line with the same text must not count as
        // a match.
        const std::size_t lines = log_.Lines().size();
        fresh.Show();
        game.Seconds(1);
        if (c.logged) {
            bool found = false;
            for (std::size_t i = lines; i < log_.Lines().size(); ++i)
                found = found || log_.Lines()[i].message.find(c.logged) != std::string::npos;
            EXPECT_TRUE(found) << c.logged;
        }
        if (c.title) {
            ASSERT_EQ(TopDialog(), "UICommonHelpTip");
            EXPECT_EQ(TextOf(Find("UiManagerDefault/DialogRoot/UICommonHelpTip/Title")), c.title);
            Tap(Find("UiManagerDefault/DialogRoot/UICommonHelpTip/Buttons/Confirm"));
            game.Seconds(1);
        } else {
            // One and not zero, because the screen with the help button, launched at the start, is
            // still open underneath.
            EXPECT_EQ(Manager("UiManagerDefault").GetModalCount(), 1) << "only the test screen";
        }
        Engine::DestroyImmediate(fresh.GetGameObject());
    }
    // The data path is shared state, so the real folder is put back once the cases are through.
    Engine::DataFolders::SetDataPath(saved);
}

}  // namespace
}  // namespace Brevant::Installers::Testing
