// The mail app and the notices over the game's project container and the stand-ins of the
// publisher's mail box and notices (fixture replies, scripted answers, answers a frame later);
// the notice dialogs in the real game.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/RemoteConfig.h"
#include "definitions/defined/Constants.h"
#include "definitions/defined/CountingItem.h"
#include "framework/items/ItemSignals.h"
#include "platform/di/SignalBus.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/testing/ManualDateTime.h"
#include "logic/mail/ItemMail.h"
#include "logic/notice/NoticeCaller.h"
#include "logic/notice/NoticeGetter.h"
#include "logic/reddot/IRedDotNode.h"
#include "platform/app/testing/EngineTest.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/text/Text.h"
#include "startup/standins/StandInMailApi.h"
#include "startup/testing/GameProject.h"
#include "startup/testing/LogLines.h"
#include "startup/testing/SceneFixture.h"
#include "startup/testing/ScreenSession.h"

namespace Brevant::Installers {
namespace {

using BusinessLogic::MailUtils::ItemMail;
using Defined::Mail;
using Defined::Notice;
using StandIns::ScriptedAnswer;

// The tests pass this one id both to the scene login and to the login signal, so the two steps
// speak of the same player.
constexpr const char* kUser = "player_one";
const std::filesystem::path kFixtures = Testing::ContentFolder() / "testdata" / "remote";

// The far default expiry keeps a mail out of the expiry rule, so a test that passes no date
// exercises only the read, rewards and claimed flags.
std::shared_ptr<Mail> MakeMail(std::int32_t id, bool read, bool rewards, bool claimed,
                               Engine::DateTime expiry = Engine::DateTime(2099, 1, 1, 0, 0, 0, 0)) {
    auto mail = std::make_shared<Mail>();
    mail->Id = id;
    mail->HasRead = read;
    mail->HasClaimed = claimed;
    if (rewards) mail->Rewards.push_back(Defined::CountingItem::Claim());  // only whether there are any matters
    mail->ExpireDate = expiry;
    return mail;
}

// Keeps the list's order, so comparing with an expected vector checks the sequence as well as
// which mails are left.
std::vector<std::int32_t> Ids(const ItemMail::MailList& mails) {
    std::vector<std::int32_t> ids;
    for (const auto& mail : mails) ids.push_back(mail->Id);
    return ids;
}

class MailAndNoticesTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        prefs_ = std::make_unique<Engine::Prefs>(std::filesystem::temp_directory_path() /
                                                 "startup-mail-tests-prefs-never-written.json");
        project_ = std::make_unique<Testing::GameProject>(*prefs_);
        project_->AddConfig(Constants::MailAppId, "邮件");
        project_->AddConfig(Constants::GCoinId, "金币");
        MailApi().SetFolder(kFixtures);
        NoticeApi().SetFolder(kFixtures);
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the app shuts down while the container still
        // exists, then the container goes, and the base class comes last.
        App().Shutdown();
        project_.reset();
        EngineTest::TearDown();
    }
    StandIns::StandInMailApi& MailApi() { return project_->Resolve<StandIns::StandInMailApi>(); }
    StandIns::StandInNoticeApi& NoticeApi() { return project_->Resolve<StandIns::StandInNoticeApi>(); }
    // Tests check the result for null before use, since the app exists only once the login signal
    // has granted it.
    ItemMail* MailApp() {
        return project_->Resolve<TK::GameBase::IItemGetter>().GetItem<ItemMail>(Constants::MailAppId);
    }
    bool Lit(std::int32_t redDot) { return project_->Resolve<BusinessLogic::RedDot::IRedDotNode>(redDot).Get(); }
    // Logs in (the mail app is granted at the login signal) and lets the first fetch answer.
    ItemMail* LoginWithMailApp() {
        project_->LoginOnGameScene(kUser);
        project_->Resolve<Engine::SignalBus>().Fire(Tovarek::Signal::OnUserLoginSignal{kUser});
        // An answer comes a frame after its request, so two frames are enough for it to arrive and
        // be handled. The other waits after a service call use the same number.
        Frames(2);
        return MailApp();
    }

    // Declared before project_, which is built on a reference to it, so that it is destroyed after
    // the container.
    std::unique_ptr<Engine::Prefs> prefs_;
    std::unique_ptr<Testing::GameProject> project_;
};

TEST_F(MailAndNoticesTest, TheLoginGrantsTheMailAppWhoseFetchFillsTheListAndLightsTheRedDot) {
    ItemMail* app = LoginWithMailApp();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(Ids(app->Mails()), (std::vector<std::int32_t>{1, 2, 3, 4}));
    EXPECT_TRUE(app->IsDirty());
    EXPECT_TRUE(Lit(902001023));
    // A second login finds the app: no second fetch.
    project_->Resolve<Engine::SignalBus>().Fire(Tovarek::Signal::OnUserLoginSignal{kUser});
    // The count runs from the creation of the container, so 1 is the login's own fetch.
    EXPECT_EQ(MailApi().Calls(), 1);
}

TEST_F(MailAndNoticesTest, AFailedFirstFetchIsLoggedWithCodeAndMessageAndLeavesTheList) {
    // Scripted before the login because the first fetch is sent during it. The script serves that
    // one request; the query further down gets the fixture's four mails again.
    MailApi().Script(ScriptedAnswer::Rejecting(503, "维护中"));
    ItemMail* app = LoginWithMailApp();
    ASSERT_NE(app, nullptr);
    EXPECT_TRUE(app->Mails().empty());
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Warning, "[ItemMail]拉取邮件失败: code 503, 维护中"));

    // The later calls hand the failure to their caller and keep the list.
    ASSERT_TRUE(app->QueryAllMails().IsPending());
    Frames(2);
    EXPECT_EQ(app->Mails().size(), 4u);
    // Each answer is scripted just before the call that takes it, so one pair of frames settles
    // both: the first delete is rejected, the second stays pending. The fixture must hold a mail
    // that each rule matches, because a delete with nothing to remove resolves without asking the
    // service.
    MailApi().Script(ScriptedAnswer::Rejecting(500, "x"));
    auto rejected = app->DeleteReadMails();
    MailApi().Script(ScriptedAnswer::Silent());
    auto silent = app->DeleteExpiredMails();
    Frames(2);
    EXPECT_TRUE(rejected.IsRejected());
    EXPECT_TRUE(silent.IsPending());
    EXPECT_EQ(app->Mails().size(), 4u);
}

// A mail makes the app dirty when it is unread, or when it has rewards that are not claimed.
// Claimed rewards do not make up for being unread, as the second case shows.
TEST_F(MailAndNoticesTest, TheDirtyRuleFollowsReadRewardsAndClaims) {
    ItemMail* app = LoginWithMailApp();
    ASSERT_NE(app, nullptr);
    struct Case {
        const char* what;
        bool read, rewards, claimed, dirty;
    };
    const Case cases[] = {
        {"unread, no rewards", false, false, false, true},
        {"unread, rewards claimed", false, true, true, true},
        {"read, rewards not claimed", true, true, false, true},
        {"read, rewards claimed", true, true, true, false},
        {"read, no rewards", true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A full fetch replaces the whole list, so each case is judged on its single mail and not
        // on the ones before it.
        app->OnMailsFetched({MakeMail(9, c.read, c.rewards, c.claimed)});
        EXPECT_EQ(app->IsDirty(), c.dirty);
        EXPECT_EQ(Lit(902001023), c.dirty);
    }
    // An empty full fetch turns it off; a fetch of new mails decides by its own size alone.
    app->OnMailsFetched({MakeMail(1, false, false, false)});
    app->OnMailsFetched({});
    EXPECT_FALSE(app->IsDirty());
    app->OnMailsFetched({MakeMail(1, false, false, false)});
    // Mail 1 is still in the list and unread, yet the empty batch clears the flag: this path does
    // not look at the mails already held.
    app->OnNewMailsFetched({});
    EXPECT_FALSE(app->IsDirty());
    EXPECT_EQ(app->Mails().size(), 1u);
    // Mail 2 is read and has no rewards, so the full-fetch rule would call it clean; here a batch
    // of one is enough to set the flag. It is appended after mail 1 instead of replacing it.
    app->OnNewMailsFetched({MakeMail(2, true, false, false)});
    EXPECT_TRUE(app->IsDirty());
    EXPECT_EQ(Ids(app->Mails()), (std::vector<std::int32_t>{1, 2}));
}

TEST_F(MailAndNoticesTest, DeletesRemoveOnlyWhatTheirRuleNamesOnceTheServiceAccepts) {
    ItemMail* app = LoginWithMailApp();
    ASSERT_NE(app, nullptr);
    TK::Testing::ManualDateTime clock(Engine::DateTime(2026, 7, 15, 9, 30, 0, 0));
    // Expiry is measured against the app's clock, so a fixed one makes the exact-moment case
    // repeatable.
    app->dateTime = &clock;
    const Engine::DateTime now = clock.Now();
    app->OnMailsFetched({
        MakeMail(1, false, false, false),                                      // unread
        MakeMail(2, true, true, false),                                        // read, rewards waiting
        MakeMail(3, true, false, false),                                       // read, nothing attached
        MakeMail(4, true, true, true),                                         // read, claimed
        MakeMail(5, false, false, false, now),                                 // expires this moment
        MakeMail(6, false, false, false, now + Engine::TimeSpan::FromSeconds(1)),  // a second later
    });
    auto read = app->DeleteReadMails();
    EXPECT_EQ(app->Mails().size(), 6u) << "nothing goes before the service accepts";
    Frames(2);
    EXPECT_TRUE(read.IsResolved());
    // Mails 3 and 4 go. Mail 2 is read but stays because its rewards are unclaimed, and mail 5
    // stays because this rule ignores expiry.
    EXPECT_EQ(Ids(app->Mails()), (std::vector<std::int32_t>{1, 2, 5, 6}));
    app->DeleteExpiredMails();
    Frames(2);
    // The expiry moment itself counts as expired: mail 5, due exactly now, goes, while mail 6 has
    // one second left and stays.
    EXPECT_EQ(Ids(app->Mails()), (std::vector<std::int32_t>{1, 2, 6}));
    // Nothing to delete is no request.
    const int calls = MailApi().Calls();
    EXPECT_TRUE(app->DeleteExpiredMails().IsResolved());
    EXPECT_EQ(MailApi().Calls(), calls);
    // Deleting a single mail applies neither rule: mail 1 is unread and not expired, and is
    // removed all the same.
    auto one = app->Delete(app->Mails().front());
    Frames(2);
    EXPECT_TRUE(one.IsResolved());
    EXPECT_EQ(Ids(app->Mails()), (std::vector<std::int32_t>{2, 6}));
}

TEST_F(MailAndNoticesTest, TheStandInSkipsUnreadableMailsAndRejectsANonZeroCode) {
    const auto folder = std::filesystem::temp_directory_path() / "startup-mail-tests-fixture";
    std::filesystem::create_directories(folder);
    {
        // Each stream is a temporary that closes at the end of its statement, so both files are
        // complete before the login reads them.
        std::ofstream(folder / "mails.json")
            << R"({"code":0,"body":{"mails":[{"id":1,"title":"a","content":"","sender":"","read":0,"award":0},)"
            << R"({"id":"two"},{"id":3,"title":"c","content":"","sender":"","read":1,"award":1}]}})";
        std::ofstream(folder / "notices.json") << R"({"code":1003,"message":"签名错误","body":null})";
    }
    MailApi().SetFolder(folder);
    NoticeApi().SetFolder(folder);
    ItemMail* app = LoginWithMailApp();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(Ids(app->Mails()), (std::vector<std::int32_t>{1, 3}));
    // The skipped mail leaves no gap, so mail 3 sits at index 1. Its read and award values of 1
    // become HasRead and HasClaimed.
    EXPECT_TRUE(app->Mails()[1]->HasRead && app->Mails()[1]->HasClaimed);
    EXPECT_EQ(Testing::CountLines(log_, "[StandInMailApi]unreadable mail skipped"), 1u);

    // The file itself reads well; it is the non-zero code in the reply that turns into a rejection
    // carrying that code and message.
    auto notices = NoticeApi().QueryNotices();
    bool rejected = false;
    notices.Catch([&](std::exception_ptr error) {
        rejected = Engine::ErrorCode(error) == 1003 && Engine::ErrorMessage(error) == "签名错误";
    });
    Frames(2);
    EXPECT_TRUE(rejected);
    std::filesystem::remove_all(folder);
}

// ---- notices --------------------------------------------------------------------------------

Notice MakeNotice(std::int32_t order, Engine::DateTime begin, Engine::DateTime end) {
    Notice n;
    n.Content = "公告" + std::to_string(order);
    // The order also serves as the notice's identity in the sorting test, so the values there have
    // to be distinct.
    n.Order = order;
    n.BeginDate = begin;
    n.ExpireDate = end;
    return n;
}

TEST_F(MailAndNoticesTest, NoticesAreValidInsideBothBoundsAndSortValidFirstThenByLargerOrder) {
    TK::Testing::ManualDateTime clock(Engine::DateTime(2026, 7, 15, 9, 30, 0, 0));
    const Engine::DateTime now = clock.Now();
    const Engine::TimeSpan tick = Engine::TimeSpan::FromTicks(1);
    BusinessLogic::NoticeUtils::NoticeGetter getter;
    // Built by hand to take the fixed clock. The list is handed to it directly below, so no
    // request is involved.
    getter.Construct(&NoticeApi(), clock);
    struct Case {
        const char* what;
        Engine::DateTime begin, end;
        bool valid;
    };
    // Both bounds are inclusive, and one tick to either side decides: a notice ending exactly now
    // is valid, one that ended a tick earlier is not.
    const Case cases[] = {
        {"begins now", now, now + tick, true},
        {"ends now", now - tick, now, true},
        {"begins a tick later", now + tick, now + tick, false},
        {"ended a tick ago", now - tick, now - tick, false},
    };
    for (const Case& c : cases) EXPECT_EQ(getter.IsValid(MakeNotice(1, c.begin, c.end)), c.valid) << c.what;

    const std::vector<Notice>* list = nullptr;
    // Before the first fetch Get returns false and leaves the caller's pointer as it was.
    EXPECT_FALSE(getter.Get(list));
    EXPECT_EQ(list, nullptr);
    const Engine::DateTime past = now - Engine::TimeSpan::FromDays(1), future = now + Engine::TimeSpan::FromDays(1);
    // Orders 3, 7 and 5 are in their period and come out as 7, 5, 3. Order 9 has expired and order
    // 1 has not begun; both go behind them, again larger first, although 9 is the largest of all.
    getter.OnNoticeListFetched({MakeNotice(9, past, past), MakeNotice(3, past, future), MakeNotice(1, future, future),
                                MakeNotice(7, past, future), MakeNotice(5, past, future)});
    ASSERT_TRUE(getter.Get(list));
    std::vector<std::int32_t> orders;
    for (const Notice& n : *list) orders.push_back(n.Order);
    EXPECT_EQ(orders, (std::vector<std::int32_t>{7, 5, 3, 9, 1}));
}

// The caller over the game scene's own launcher: each notice is a UINotice dialog, closed by a tap.
class NoticeDialogsTest : public Testing::ScreenTest {
protected:
    // An empty name stands for no open dialog, so a missing dialog fails the comparison instead of
    // dereferencing null.
    std::string TopDialog() {
        auto* top = Manager("UiManagerDefault").TopDialog();
        return top ? top->GetGameObject().GetName() : std::string();
    }
    std::string NoticeText() {
        Engine::GameObject* text = Find("UiManagerDefault/DialogRoot/UINotice/Scroll/Viewport/Content/Text");
        return text ? text->GetComponent<Engine::Text>()->GetText() : std::string();
    }
};

TEST_F(NoticeDialogsTest, TheCallerShowsOneNoticeDialogAtATimeEachAfterThePreviousCloses) {
    Testing::GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    game.Seconds(1);
    // The settings and the getter come from the running game, while the caller is built by hand on
    // top of them. The settings changed further down therefore reach it without constructing it
    // again.
    auto& remote = game.Resolve<Config::RemoteConfig>();
    auto& getter = game.Resolve<BusinessLogic::NoticeUtils::NoticeGetter>();
    BusinessLogic::NoticeUtils::NoticeCaller caller;
    caller.Construct(&Launcher(), getter, remote);
    // Needs Construct first. This call alone sets the notices going; TryToShow is not used until
    // later.
    caller.Initialize();
    std::vector<std::string> shown;
    for (int i = 0; i < 3; ++i) {
        game.Seconds(1);
        ASSERT_EQ(TopDialog(), "UINotice") << i;
        EXPECT_EQ(Manager("UiManagerDefault").GetModalCount(), 1) << "one notice at a time";
        shown.push_back(NoticeText());
        // The tap closes the dialog, and the second waited at the top of the next round lets the
        // following notice open.
        Tap(Find("UiManagerDefault/DialogRoot/UINotice/Confirm"));
    }
    game.Seconds(1);
    // Valid first, then by the larger order: 7, 3, then the expired 9.
    EXPECT_EQ(shown, (std::vector<std::string>{"七号公告", "三号公告", "九号公告（已过期）"}));
    EXPECT_EQ(Manager("UiManagerDefault").GetModalCount(), 0);

    // Switched off by the remote settings: nothing, and false for the settings app's tip.
    remote.Initialize(R"({"ExtendedCommodities": [], "Settings": {"NoticeEnabled": false}})");
    EXPECT_FALSE(caller.TryToShow());
    game.Seconds(1);
    EXPECT_EQ(Manager("UiManagerDefault").GetModalCount(), 0);
    remote.Initialize(R"({"ExtendedCommodities": [], "Settings": {"NoticeEnabled": true}})");
    // Showing starts over from the first notice, not from where the earlier round ended.
    EXPECT_TRUE(caller.TryToShow());
    game.Seconds(1);
    EXPECT_EQ(TopDialog(), "UINotice");
    EXPECT_EQ(NoticeText(), "七号公告");
    Tap(Find("UiManagerDefault/DialogRoot/UINotice/Confirm"));
    // Closes the remaining two of the three notices, so that no dialog is left open for the last
    // check.
    for (int i = 0; i < 2; ++i) {
        game.Seconds(1);
        Tap(Find("UiManagerDefault/DialogRoot/UINotice/Confirm"));
    }
    game.Seconds(1);

    // Without a launcher: a warning, nothing shown.
    BusinessLogic::NoticeUtils::NoticeCaller headless;
    // Notices were switched on again above, so the false result comes from the absent launcher and
    // not from the settings.
    headless.Construct(nullptr, getter, remote);
    EXPECT_FALSE(headless.TryToShow());
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Warning, "[NoticeCaller]no dialog launcher"));
}

TEST_F(MailAndNoticesTest, AFailedNoticeFetchKeepsTheListAndDoesNotCallBack) {
    auto& getter = project_->Resolve<BusinessLogic::NoticeUtils::NoticeGetter>();
    int calls = 0;
    getter.Fetch([&] { ++calls; });
    Frames(2);
    EXPECT_EQ(calls, 1);
    // Scripted only after one fetch has succeeded, so there is a list to keep: the callback count
    // stays at 1 and the three fixture notices remain.
    NoticeApi().Script(ScriptedAnswer::Rejecting(502, "网关错误"));
    getter.Fetch([&] { ++calls; });
    Frames(2);
    EXPECT_EQ(calls, 1);
    const std::vector<Notice>* list = nullptr;
    ASSERT_TRUE(getter.Get(list));
    EXPECT_EQ(list->size(), 3u);
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Warning, "code 502, 网关错误"));
}

}  // namespace
}  // namespace Brevant::Installers
