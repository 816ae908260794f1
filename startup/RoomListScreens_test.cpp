// The room's lists in the real game, on the debug clock at 2024-01-26 10:00 with the story past
// S2 (the room granted, 莉薇娅's story and S8 open, 周明轩's anonymous chat unread), reached and
// used by taps only (Engine::Testing::PointerDriver) over the real templates and services at
// 1080 x 2340: 莉薇娅's story list folded and unfolded, the all-staff grid switching the room to
// 周明轩, his voice line and anonymous chat; then the tables of the lists' rules and what
// missing content leaves out.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/configs/ChatConfigs.h"
#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/RoomConfigs.h"
#include "definitions/configs/ScheduleConfigs.h"
#include "framework/config/IConfigGetter.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/inventory/IItemRemover.h"
#include "framework/inventory/IItemUpdater.h"
#include "logic/chat/ItemAnonymousChat.h"
#include "logic/room/InteractionRoomContactSetting.h"
#include "logic/room/StrokeCat.h"
#include "logic/schedule/ItemSchedule.h"
#include "logic/schedule/ScheduleUnlocker.h"
#include "logic/story/Stories.h"
#include "platform/render/testing/PixelCheck.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Toggle.h"
#include "startup/testing/MessengerDriver.h"
#include "startup/testing/ScreenSession.h"
#include "startup/testing/StoryPlayer.h"
#include "ui/room/UIAllStaff.h"
#include "ui/room/UIAnonymousChatList.h"
#include "ui/room/UIContactEntrances.h"
#include "ui/room/UIInteractionRoomContact.h"
#include "ui/room/UIRecordedUtterance.h"
#include "ui/room/UIStoryList.h"
#include "ui/shell/TipUi.h"
#include "ui/schedule/UIScheduleRows.h"

namespace Brevant::Installers::Testing {
namespace {

using Engine::Testing::PixelIs;
using Ids = std::vector<std::int32_t>;
using BusinessLogic::Schedule::ItemSchedule;
using BusinessLogic::VornChat::AnonymousChat::ItemAnonymousChat;
namespace Room = UI::Room;

// GrantRoom finishes kS1 and then kS2 a minute apart, so kS2 carries the later finish time; the
// sorting test further down rests on that.
constexpr std::int32_t kS1 = 109001001, kS2 = 109001002, kS8 = 109001008;
constexpr std::int32_t kA = 102001001, kB = 102001002, kCat = 102001008, kStory = 122001001, kChat = 107003001,
                       kOtherChat = 107003002, kGoodnight = 130001001;
// Both paths end in a slash, so a test appends a child's name directly: kRoomPath plus "Next" is
// the arrow to the next contact. View() hands kViewPath to Find as it stands, trailing slash
// included.
constexpr const char* kRoomPath = "UiManagerApps/DialogRoot/UIInteractionRoom/SafeArea/";
constexpr const char* kViewPath = "UiManagerApps/DialogRoot/UIInteractionRoom/SafeArea/Contact/";

// The usual order in a test is GrantRoom, then OpenRoom from the desktop, then Open on an entrance
// of the contact shown. Records and settings are edited between the first two steps or while the
// list is closed, because a list is built from them when it opens.
class RoomListScreensTest : public ScreenTest {
protected:
    // Returns a session whose desktop is free for taps: both schedules finished, the gift pack
    // claimed, its pop-ups closed and the tips gone. A reference must be returned, so GoogleTest's
    // ASSERT macros, which need a void function, cannot stand here; failures are recorded with
    // EXPECT and the setup runs on.
    GameSession& GrantRoom(const std::string& date = "2024-01-26 10:00:00") {
        GameSessionOptions options;
        options.debugDate = date;
        GameSession& game = OpenGame(options);
        EXPECT_TRUE(game.Opened());
        for (std::int32_t schedule : {kS1, kS2}) {
            Finish(game, schedule);
            // Keeps the finish times of S1 and S2 apart. Finished at the same moment, they would
            // give the newest-first order nothing to sort by.
            game.Pass(Engine::TimeSpan::FromMinutes(1));
        }
        // S1's finish offers the newbie gift pack; its coins and batteries each pop up.
        StoryPlayer story(game);
        EXPECT_TRUE(story.ClaimGiftPack());
        story.CloseGainPopUps();
        // The coins' and batteries' tips across the top take taps while they show.
        auto* tips = Engine::FindObjectOfType<UI::MessageBox::TipUi::QueuedTipUi>();
        // The null check comes first because the lambda reads through tips. The bound of 1200
        // makes a queue that stays busy fail here, not hang the run.
        EXPECT_TRUE(tips && game.RunUntil([tips] { return !tips->IsBusy(); }, 1200));
        game.Seconds(1);
        return game;
    }
    // A void method of its own so that ASSERT_TRUE can be used. The assertion leaves only this
    // method: GrantRoom goes on with its next step after a failure.
    void Finish(GameSession& game, std::int32_t schedule) { ASSERT_TRUE(game.FinishSchedule(schedule)) << schedule; }
    // Casts the const away from the loaded record itself, not from a copy, so an edit is what the
    // game reads from then on. The id must have a record, since the callers write through the
    // result without a check.
    template <class T>
    T* Mutable(GameSession& game, std::int32_t id) {
        return const_cast<T*>(game.Resolve<TK::Interface::IConfigGetter>().GetConfig<T>(id));
    }
    // Takes a path from the scene's root and lets the game run after the tap. The default of half
    // a second serves changes within a screen; the callers pass 1 where a dialog opens or closes.
    // A missing target ends only this helper, and the test itself continues.
    void TapIn(GameSession& game, const std::string& path, double seconds = 0.5) {
        Engine::GameObject* target = Find(path);
        ASSERT_NE(target, nullptr) << path;
        Tap(target);
        game.Seconds(seconds);
    }
    // The same with a path relative to the dialog's own object. The dialog is read without a
    // check, so callers assert it is not null first.
    void TapIn(GameSession& game, Engine::Component* dialog, const std::string& path, double seconds = 0.5) {
        Engine::GameObject* target = dialog->GetGameObject().FindByPath(path);
        ASSERT_NE(target, nullptr) << path;
        Tap(target);
        game.Seconds(seconds);
    }
    // Needs the desktop uncovered, which GrantRoom has seen to. The room then shows 周明轩 first; one
    // tap on Next brings 莉薇娅.
    void OpenRoom(GameSession& game) {
        TapIn(game, "UiManagerApps/DialogRoot/Desktop/SafeArea/Icons/互动室", 1);
    }
    // Looked up anew at each call. The result of Find is used without a check, so the room must
    // have been opened before.
    Room::UIInteractionRoomContact& View() { return *Find(kViewPath)->GetComponent<Room::UIInteractionRoomContact>(); }
    std::string Shown() { return View().Contact() ? View().Contact()->Name : "none"; }
    // The shown contact's entrance of that template, or null.
    Engine::GameObject* Entrance(const std::string& name) {
        for (const auto& ref : View().uiContactEntrances.Get()->SpawnObjects()) {
            Engine::GameObject* go = ref.Get();
            // Matches the start of the name, so anything may follow it, and the first hit wins:
            // asking for "EntranceWhackAMole" would also accept "EntranceWhackAMoleLWY". Names
            // with "Point" are the separators between the entrances and are passed over.
            if (go && go->GetName().rfind(name, 0) == 0 && go->GetName().find("Point") == std::string::npos) return go;
        }
        return nullptr;
    }
    // False stands for three cases: no such entrance, an entrance without a RedDot child, and a
    // dot that is hidden itself or through a parent.
    bool DotOn(const std::string& entrance) {
        Engine::GameObject* go = Entrance(entrance);
        Engine::GameObject* dot = go ? go->FindChild("RedDot") : nullptr;
        return dot && dot->ActiveInHierarchy();
    }
    // Taps the entrance and gives back the dialog's component, or null when the dialog is not
    // showing a second later. Some tests expect that null, to prove a list stays shut; a missing
    // entrance therefore records a failure of its own, so that it cannot pass for a refusal.
    template <class T>
    T* Open(GameSession& game, const std::string& entrance, const char* dialog) {
        Engine::GameObject* go = Entrance(entrance);
        if (!go) {
            ADD_FAILURE() << "no " << entrance;
            return nullptr;
        }
        Tap(go);
        game.Seconds(1);
        Engine::GameObject* shown = Engine::GameObject::Find(dialog);
        // Finding the object is not enough: a dialog closed earlier in the test can still exist
        // while inactive, and it must not count as opened.
        return shown && shown->ActiveInHierarchy() ? shown->GetComponent<T>() : nullptr;
    }
    std::vector<std::string> TopTip() {
        std::vector<std::string> texts;
        // Without a dialog on the tips' manager the result is empty, so TipSays is false and no
        // test reads through null.
        if (auto* top = Manager("UiManagerTips").TopDialog()) {
            for (const Engine::Text* text : top->GetGameObject().GetComponentsInChildren<Engine::Text>())
                if (!text->GetText().empty()) texts.push_back(text->GetText());
        }
        return texts;
    }
    bool TipSays(const std::string& line) {
        const auto texts = TopTip();
        // Compares whole texts. A tip that merely contains the line does not count.
        return std::find(texts.begin(), texts.end(), line) != texts.end();
    }
    // The flat rows of the story list: story ids for story rows, schedule ids for schedule rows.
    static Ids Rows(const Room::UIStoryListView& view) {
        Ids ids;
        // Order is kept, and a model that is neither kind adds nothing. An unfolded story with S8
        // reads {122001001, 109001008}, a folded one {122001001}.
        for (const auto& model : view.Items()) {
            if (const auto* story = dynamic_cast<const Room::UIStoryModel*>(model.get())) ids.push_back(story->StoryId);
            else if (const auto* row = dynamic_cast<const Room::UIStoryScheduleModel*>(model.get())) ids.push_back(row->ScheduleId);
        }
        return ids;
    }
    // The index must be that of a story row, because the cast is read through without a check. The
    // tests pass 0, where the single story stands whether folded or not.
    static Room::UIStoryModel& StoryAt(Room::UIStoryListView& view, int index) {
        return *dynamic_cast<Room::UIStoryModel*>(view.Items()[std::size_t(index)].get());
    }
    static Ids ChatIds(const Room::UIAnonymousChatList& list) {
        Ids ids;
        // The sign carries the group: a finished chat is listed as a negative id. 107003001
        // becomes -107003001 once it is played, so one comparison checks both the order and the
        // group.
        for (const auto& m : list.Models()) ids.push_back(m->ChatId * (m->CachedType().IsA<Room::UIFinishedAnonymousChatModel>() ? -1 : 1));
        return ids;
    }
    // Null when the player does not have the chat; the callers use it only for chats they know to
    // be owned.
    ItemAnonymousChat* Chat(GameSession& game, std::int32_t id) {
        return game.Resolve<TK::GameBase::IItemGetter>().GetItem<ItemAnonymousChat>(id);
    }
};

// The walk through the lists, after the vent (played by the room's own screen test).
TEST_F(RoomListScreensTest, StoryListAllStaffVoiceLineAndAnonymousChatByTaps) {
    GameSession& game = GrantRoom();
    auto& items = game.Resolve<TK::GameBase::IItemGetter>();
    // Asserted before the next line reads the schedule's state through the same lookup.
    ASSERT_NE(items.GetItem<ItemSchedule>(kS8), nullptr) << "the story opens S8";
    EXPECT_EQ(items.GetItem<ItemSchedule>(kS8)->ScheduleState(), Defined::ScheduleState::Ongoing);
    OpenRoom(game);
    TapIn(game, std::string(kRoomPath) + "Next");
    ASSERT_EQ(Shown(), "莉薇娅");

    // The story entrance, lit while S8 is ongoing: the list with the story and two values.
    EXPECT_TRUE(DotOn("EntranceStory"));
    auto* stories = Open<Room::UIStoryList>(game, "EntranceStory", "UIStoryList");
    ASSERT_NE(stories, nullptr);
    Room::UIStoryListView& view = *stories->uiStoryListView.Get();
    EXPECT_EQ(stories->txtContactName.Get()->GetText(), "莉薇娅");
    EXPECT_EQ(stories->ContactProperties().size(), 2u) << "周明轩 and 莉薇娅";
    EXPECT_EQ(Rows(view), (Ids{kStory}));
    // The pointer is kept across unfolding and folding, so the later checks of the mark and the
    // colour look at the same row object as this one.
    Engine::GameObject* storyRow = view.VisibleRow(0);
    ASSERT_NE(storyRow, nullptr);
    EXPECT_EQ(storyRow->FindChild("Row")->FindChild("New")->ActiveSelf(), true) << "new story";
    Screenshot("story-folded");

    // PixelAt reads what was drawn last, so the state under test has to be drawn first. The offset
    // moves the sample off the row's centre onto its plain background.
    Draw();
    const Engine::Color32 folded = PixelAt(CentreOf(*storyRow) + Engine::Vector2{-300, 60});
    EXPECT_TRUE(PixelIs(folded, {0xFF, 0xFF, 0xFF, 255})) << "the folded story row's white background";
    Tap(storyRow->FindChild("Row"));
    game.Seconds(0.5);
    EXPECT_EQ(Rows(view), (Ids{kStory, kS8})) << "its owned schedule unfolds";
    EXPECT_TRUE(StoryAt(view, 0).Expanded);
    // The mark goes with the first tap on the story, not with the opening of the list, where it
    // was still on.
    EXPECT_FALSE(storyRow->FindChild("Row")->FindChild("New")->ActiveSelf()) << "seen";
    Engine::GameObject* scheduleRow = view.VisibleRow(1);
    ASSERT_NE(scheduleRow, nullptr);
    // Compared with the record's name and not with a literal, so rewording the schedule does not
    // break this check.
    EXPECT_EQ(scheduleRow->GetComponent<UI::Schedule::UIStoryScheduleListItem>()->txtName.Get()->GetText(),
              game.Resolve<TK::Interface::IConfigGetter>().GetConfig<Config::ScheduleConfig>(kS8)->Name);
    Draw();
    const Engine::Color32 unfolded = PixelAt(CentreOf(*storyRow) + Engine::Vector2{-300, 60});
    // Same spot as the folded sample. White would give 255 > 255 + 8, which is false, so the check
    // fails if the background stayed as it was.
    EXPECT_GT(int(unfolded.b), int(unfolded.r) + 8) << "the unfolded story row's blue background";
    Screenshot("story-unfolded");
    Tap(storyRow->FindChild("Row"));
    game.Seconds(0.5);
    EXPECT_EQ(Rows(view), (Ids{kStory})) << "folded";
    TapIn(game, stories, "SafeArea/Close", 1);
    EXPECT_FALSE(stories->GetGameObject().ActiveInHierarchy());

    // The all-staff grid: choosing 周明轩 closes it and the room shows him.
    TapIn(game, std::string(kRoomPath) + "AllStaff", 1);
    // Kept as an object so that the grid can still be asked, after the choice, whether it has
    // closed.
    Engine::GameObject* gridObject = Engine::GameObject::Find("UIAllStaff");
    ASSERT_NE(gridObject, nullptr);
    auto* grid = gridObject->GetComponent<Room::UIAllStaff>();
    // 周明轩, 莉薇娅 and the cat, whose season covers the debug date. Asserting the count first backs
    // the cell indexes 0 and 1 used below.
    ASSERT_EQ(grid->Models().size(), 3u);
    Room::UIContactsInteractionRoomEntrance* cellA = grid->uiAllStaffGrid.Get()->VisibleCell(0);
    ASSERT_NE(cellA, nullptr);
    EXPECT_EQ(cellA->txtName.Get()->GetText(), "周明轩的虚拟空间");
    EXPECT_TRUE(cellA->goRedDot.Get()->ActiveSelf()) << "his anonymous chat is unread";
    EXPECT_TRUE(grid->uiAllStaffGrid.Get()->VisibleCell(1)->goRedDot.Get()->ActiveSelf()) << "S8 is ongoing";
    Screenshot("all-staff");
    Tap(&cellA->GetGameObject());
    game.Seconds(1);
    EXPECT_FALSE(gridObject->ActiveInHierarchy());
    EXPECT_EQ(Shown(), "周明轩");

    // The voice line: main-line tab, played (count 2), the special tab refused.
    auto* voice = Open<Room::UIRecordedUtteranceList>(game, "EntranceRecordUtterance", "UIRecordedUtteranceList");
    ASSERT_NE(voice, nullptr);
    EXPECT_TRUE(voice->mainLineToggle.Get()->IsOn());
    Room::UIRecordedUtterance* line = voice->uiRecordedUtteranceListView.Get()->VisibleRow(0);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Line()->Id, kGoodnight);
    Tap(&line->GetGameObject());
    game.Seconds(0.5);
    // The line came with S2's finish at a count of 1, and playing it added one.
    EXPECT_EQ(game.Count(kGoodnight), 2);
    EXPECT_TRUE(voice->GetGameObject().FindByPath("SafeArea/Bubble")->ActiveSelf());
    TapIn(game, voice, "SafeArea/Special");
    EXPECT_TRUE(TipSays("购买渣堆部分服装或台词时，可解锁特别语录"));
    TapIn(game, voice, "SafeArea/Close", 1);

    // The anonymous chat: one ongoing row; begin reads it and plays its room to the end.
    EXPECT_TRUE(DotOn("EntranceAnonymousChat"));
    auto* chats = Open<Room::UIAnonymousChatList>(game, "EntranceAnonymousChat", "UIAnonymousChatList");
    ASSERT_NE(chats, nullptr);
    EXPECT_EQ(ChatIds(*chats), (Ids{kChat}));
    Room::UIAnonymousChatRow* row = chats->uiAnonymousChatListView.Get()->VisibleRow(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->txtName.Get()->GetText(), "匿名的留言");
    EXPECT_EQ(row->txtUnlockDescription.Get()->GetText(), "完成日程「初次相遇」后解锁");
    Screenshot("anonymous-ongoing");
    Tap(row->btnBeginChat.Get() ? &row->btnBeginChat.Get()->GetGameObject() : nullptr);
    game.Seconds(1);
    // Checked before the chat is played, to show that beginning it is what clears the unread flag
    // and not finishing it.
    EXPECT_FALSE(Chat(game, kChat)->IsDirty()) << "read at once";
    ASSERT_TRUE(StoryPlayer(game).PlayAnonymousChat());
    game.Seconds(1);
    EXPECT_TRUE(Chat(game, kChat)->HasFinished());
    // The list stayed open under the chat's room, so the same component is read again and must
    // have replaced its models by itself.
    EXPECT_EQ(ChatIds(*chats), (Ids{-kChat})) << "rebuilt when its room closed: in the finished group";
    Screenshot("anonymous-finished");
    TapIn(game, chats, "SafeArea/Close", 1);
    EXPECT_FALSE(DotOn("EntranceAnonymousChat"));
    // S8 opens a target the story row prices as free, which the row reports.
    for (const auto& line : log_.Lines()) {
        // Lines with this tag are passed over whatever their level; an error from another source
        // fails the test and prints its message.
        if (line.message.find("[UIStoryScheduleListItem]") == std::string::npos) {
            EXPECT_NE(line.level, Engine::LogLevel::Error) << line.message;
        }
    }
}

// Unfolding 3, 10, 14 and 20 schedules: the rows each step inserts; folding takes them out the
// same way; a tap while rows go in is ignored; a story without owned schedules only flips.
TEST_F(RoomListScreensTest, StoriesUnfoldInChunksIgnoreTapsMeanwhileAndAnEmptyStoryOnlyFlips) {
    // steps holds the number of rows added by each insertion in order, so its sum equals
    // schedules: seven steps of 2 make 14.
    struct Case {
        int schedules;
        std::vector<int> steps;
    };
    // The expected steps agree with a seventh of the count, rounded down, but at least 1: 3 / 7
    // gives 0 and becomes 1, 10 / 7 gives 1, 14 / 7 and 20 / 7 give 2. The ChunkOf(100) check
    // after the loop fits too, with 14.
    const Case cases[] = {{3, {1, 1, 1}}, {10, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}, {14, {2, 2, 2, 2, 2, 2, 2}},
                          {20, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2}}};
    GameSession& game = GrantRoom();
    auto* story = Mutable<Config::StoryConfig>(game, kStory);
    const auto* s8 = game.Resolve<TK::Interface::IConfigGetter>().GetConfig<Config::ScheduleConfig>(kS8);
    OpenRoom(game);
    TapIn(game, std::string(kRoomPath) + "Next");
    for (const Case& c : cases) {
        // The same owned schedule listed n times gives n rows.
        story->Schedules.assign(std::size_t(c.schedules), {});
        for (auto& ref : story->Schedules) ref.SetTarget(s8);
        auto* list = Open<Room::UIStoryList>(game, "EntranceStory", "UIStoryList");
        ASSERT_NE(list, nullptr) << c.schedules;
        Room::UIStoryListView& view = *list->uiStoryListView.Get();
        Engine::GameObject* row = view.VisibleRow(0)->FindChild("Row");
        // Taken before the tap. The list holds the story row alone here, so the first growth is
        // measured from 1.
        std::size_t last = view.Items().size();
        Tap(row);
        std::vector<int> steps;
        bool tappedMeanwhile = false;
        // The tap itself may not have started the animation yet, so the loop also waits while no
        // step has been seen. Frame 0 is examined without advancing the game, which catches rows
        // added by the tap itself. After 600 frames the loop gives up, and the comparison of steps
        // reports what is missing.
        for (int frame = 0; frame < 600 && (view.BusyWithAnimation() || steps.empty()); ++frame) {
            if (frame > 0) game.Frames(1);
            if (view.Items().size() != last) {
                // A step is the growth since the last change: for 3 schedules the sizes 1, 2, 3, 4
                // give {1, 1, 1}. Two insertions within one frame would count as a single larger
                // step, so the game is advanced one frame at a time.
                steps.push_back(int(view.Items().size() - last));
                last = view.Items().size();
                // One extra tap, sent right after the first rows appear and only if more are to
                // come. With the animation over, the same tap would fold the story.
                if (!tappedMeanwhile && view.BusyWithAnimation()) {
                    Tap(row);
                    tappedMeanwhile = true;
                }
            }
        }
        EXPECT_EQ(steps, c.steps) << c.schedules << " rows";
        // Had the second tap been taken, the mark would have flipped back to false.
        EXPECT_TRUE(StoryAt(view, 0).Expanded) << "the tap while inserting did nothing";
        EXPECT_EQ(view.Items().size(), std::size_t(c.schedules + 1));
        Tap(row);
        // Folding also goes step by step, so the longest case of 20 rows needs time to finish.
        game.Seconds(3);
        EXPECT_EQ(view.Items().size(), 1u) << "folded back";
        EXPECT_FALSE(view.BusyWithAnimation());
        // Closing matters for the next round: the list reads the edited record when it is opened
        // again.
        TapIn(game, list, "SafeArea/Close", 1);
    }
    EXPECT_EQ(Room::UIStoryListView::ChunkOf(100), 14);

    // No owned schedule: the mark flips both ways, no row comes or goes.
    const auto* unowned = game.Resolve<TK::Interface::IConfigGetter>().GetConfig<Config::ScheduleConfig>(109001007);
    story->Schedules.assign(1, {});
    // Replaces the twenty references of the last case. The schedule has a record, but the player
    // does not own it.
    story->Schedules[0].SetTarget(unowned);
    auto* list = Open<Room::UIStoryList>(game, "EntranceStory", "UIStoryList");
    ASSERT_NE(list, nullptr);
    Room::UIStoryListView& view = *list->uiStoryListView.Get();
    // Two taps in a row: the first sets the mark, the second clears it, and the list keeps its
    // single row both times.
    for (bool expanded : {true, false}) {
        Tap(view.VisibleRow(0)->FindChild("Row"));
        game.Seconds(0.5);
        EXPECT_EQ(StoryAt(view, 0).Expanded, expanded);
        EXPECT_EQ(view.Items().size(), 1u);
        EXPECT_EQ(view.VisibleRow(0)->FindChild("Row")->FindChild("Expand")->ActiveSelf(), expanded);
    }
}

// Schedules list ongoing first, then finished by finish time, newest first; a finish while rows
// go in rebuilds the list folded and nothing of the old build is inserted afterwards; a related
// contact not owned gets no value widget; a contact without a story gets the tip.
TEST_F(RoomListScreensTest, ScheduleOrderARebuildMidInsertionAndTheEntranceTip) {
    GameSession& game = GrantRoom();
    auto* story = Mutable<Config::StoryConfig>(game, kStory);
    auto& configs = game.Resolve<TK::Interface::IConfigGetter>();
    story->Schedules.clear();
    // Listed as S1, S8, S2 on purpose. The expected S8, S2, S1 is neither this order nor its
    // reverse, so it can come only from the sorting.
    for (std::int32_t id : {kS1, kS8, kS2}) story->Schedules.emplace_back().SetTarget(configs.GetConfig<Config::ScheduleConfig>(id));
    auto& settings = const_cast<BusinessLogic::InteractiveRoom::InteractionRoomContactSetting&>(
        game.Resolve<BusinessLogic::InteractiveRoom::InteractionRoomContactSetting>());
    for (auto& setting : settings.contactSettings) {
        // Gives 莉薇娅 a third related contact. An entry without a contact record is passed over
        // before its id is read.
        if (setting.ContactConfig.Get() && setting.ContactConfig.Get()->Id == kB)
            setting.RelatedContactConfigs.emplace_back().SetTarget(configs.GetConfig<Config::ContactConfig>(102001099));
    }
    // Takes that contact away from the player, so the list has a related contact that is
    // configured but not owned.
    game.Resolve<TK::GameBase::IItemRemover>().RemoveItem(102001099);
    game.Frames(1);
    OpenRoom(game);
    TapIn(game, std::string(kRoomPath) + "Next");
    auto* list = Open<Room::UIStoryList>(game, "EntranceStory", "UIStoryList");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->ContactProperties().size(), 2u) << "the contact not owned has none";
    Room::UIStoryListView& view = *list->uiStoryListView.Get();
    Tap(view.VisibleRow(0)->FindChild("Row"));
    game.Seconds(1);
    // S8 is still ongoing and leads. S2 was finished a minute after S1 in GrantRoom, so it comes
    // before it.
    EXPECT_EQ(Rows(view), (Ids{kStory, kS8, kS2, kS1})) << "ongoing, then the latest finish";
    Tap(view.VisibleRow(0)->FindChild("Row"));
    // Lets the folding end. A tap during the animation would be ignored, and the unfolding below
    // would not start.
    game.Seconds(1);

    // Unfold, and finish S8 while its rows go in.
    Tap(view.VisibleRow(0)->FindChild("Row"));
    game.Frames(1);
    // Without rows still on their way the finish below would test nothing, so the test stops here.
    ASSERT_TRUE(view.BusyWithAnimation());
    // Finished directly on the item, and no frame runs before the next checks: the rebuild and the
    // end of the animation have to happen within this call.
    game.Resolve<TK::GameBase::IItemGetter>().GetItem<ItemSchedule>(kS8)->Finish();
    EXPECT_FALSE(view.BusyWithAnimation());
    EXPECT_EQ(Rows(view), (Ids{kStory})) << "rebuilt folded";
    EXPECT_TRUE(view.Items()[0]->CachedType().IsA<Room::UIFinishedStoryModel>()) << "every schedule finished";
    // Time enough for a leftover insertion to show itself; one would add rows behind the single
    // story.
    game.Seconds(1);
    EXPECT_EQ(Rows(view), (Ids{kStory})) << "no row of the old build comes after";
    TapIn(game, list, "SafeArea/Close", 1);
    EXPECT_FALSE(DotOn("EntranceStory")) << "nothing left to play";

    // The story belongs to someone else now: the tip, and the list stays shut.
    story->BelongContact.SetTarget(configs.GetConfig<Config::ContactConfig>(kA));
    // Open records a failure if the entrance itself is gone, so null here means that the tap was
    // answered and the list refused.
    EXPECT_EQ(Open<Room::UIStoryList>(game, "EntranceStory", "UIStoryList"), nullptr);
    EXPECT_TRUE(TipSays("特殊故事可通过主线行程解锁"));
}

// Ongoing chats newest pick first, then finished ones; a chat picked while the room shows lights
// the entrance; a contact without a chat gets the tip; the unlock notice names the topic.
TEST_F(RoomListScreensTest, AnonymousChatsOrderTheRedDotFollowsAPickAndTheUnlockNotice) {
    GameSession& game = GrantRoom();
    auto& configs = game.Resolve<TK::Interface::IConfigGetter>();
    // Aimed at 周明轩 before the chat is picked, so the pick concerns the contact whose room is on
    // screen.
    Mutable<Config::AnonymousChatConfig>(game, kOtherChat)->Contact.SetTarget(configs.GetConfig<Config::ContactConfig>(kA));
    OpenRoom(game);
    ASSERT_EQ(Shown(), "周明轩");
    Chat(game, kChat)->SetIsDirty(false);
    // Setting the same contact again makes the view work out its dots anew. The dot must be off at
    // this point, otherwise the check after the pick would prove nothing.
    View().Setup(View().Contact());
    EXPECT_FALSE(DotOn("EntranceAnonymousChat"));
    game.Resolve<TK::GameBase::IItemUpdater>().AddItem(kOtherChat, 1);
    game.Frames(1);
    EXPECT_TRUE(DotOn("EntranceAnonymousChat")) << "a pick while the room shows";
    auto* chats = Open<Room::UIAnonymousChatList>(game, "EntranceAnonymousChat", "UIAnonymousChatList");
    ASSERT_NE(chats, nullptr);
    // The chat picked last has the higher id, so a list sorted by ascending id would fail here.
    EXPECT_EQ(ChatIds(*chats), (Ids{kOtherChat, kChat})) << "newest pick first";
    Room::UIAnonymousChatRow* newest = chats->uiAnonymousChatListView.Get()->VisibleRow(0);
    ASSERT_NE(newest, nullptr);
    EXPECT_TRUE(newest->GetGameObject().FindChild("New")->ActiveSelf());
    // This chat's unread flag was cleared at the start of the test; the one just picked still has
    // its own.
    EXPECT_FALSE(chats->uiAnonymousChatListView.Get()->VisibleRow(1)->GetGameObject().FindChild("New")->ActiveSelf());
    TapIn(game, chats, "SafeArea/Close", 1);

    // Both chats aimed elsewhere: the tip, and the list stays shut.
    for (std::int32_t id : {kChat, kOtherChat})
        Mutable<Config::AnonymousChatConfig>(game, id)->Contact.SetTarget(configs.GetConfig<Config::ContactConfig>(kB));
    EXPECT_EQ(Open<Room::UIAnonymousChatList>(game, "EntranceAnonymousChat", "UIAnonymousChatList"), nullptr);
    EXPECT_TRUE(TipSays("仔细探索游戏内容，解锁匿聊话题"));

    // Launched directly, since no pick is made here that would bring the notice. The argument
    // travels as std::any, which is read back by its exact type: a pointer to a const record.
    Launcher().Prepare(Defined::UiDialogType::UIUnlockAnonymousChat)
        .SetArguments({std::any(configs.GetConfig<Config::AnonymousChatConfig>(kChat))})
        .Launch();
    game.Seconds(1);
    Engine::GameObject* notice = Engine::GameObject::Find("UIUnlockAnonymousChat");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->GetComponent<Room::UIUnlockAnonymousChat>()->txtName.Get()->GetText(), "【匿名的留言】");
    Screenshot("anonymous-unlock");
    TapIn(game, notice->GetComponent<Room::UIUnlockAnonymousChat>(), "SafeArea/Card/Ok", 1);
    EXPECT_FALSE(notice->ActiveInHierarchy());
}

// A contact not owned shows locked and cannot be chosen; outside the cat's dates it has no cell.
TEST_F(RoomListScreensTest, AllStaffLocksContactsNotMetAndLeavesTheCatOutOfItsDates) {
    constexpr std::int32_t kStranger = 102001099;  // not met yet
    GameSession& game = GrantRoom();
    game.Resolve<TK::GameBase::IItemRemover>().RemoveItem(kStranger);  // met at the first login
    game.Frames(1);
    // The rest depends on the contact being absent, so the test stops if the removal did not work.
    ASSERT_FALSE(game.Resolve<TK::GameBase::IItemGetter>().HasItem(kStranger));
    auto& configs = game.Resolve<TK::Interface::IConfigGetter>();
    auto& settings = const_cast<BusinessLogic::InteractiveRoom::InteractionRoomContactSetting&>(
        game.Resolve<BusinessLogic::InteractiveRoom::InteractionRoomContactSetting>());
    // Appended last, so its cell is the last one of the grid; the index taken from the number of
    // cells relies on that.
    settings.contactSettings.emplace_back().ContactConfig.SetTarget(configs.GetConfig<Config::ContactConfig>(kStranger));
    auto& cat = const_cast<BusinessLogic::InteractiveRoom::StrokeCatConfig&>(
        game.Resolve<BusinessLogic::InteractiveRoom::StrokeCatConfig>());
    // A copy taken before the loop overwrites the field. The first case writes the configured end
    // back, the second an earlier date.
    const std::string catEnd = cat.EndDate;
    OpenRoom(game);
    struct Case {
        const char* when;
        std::string catEnd;
        Ids cells;
    };
    for (const Case& c : {Case{"within the cat's dates", catEnd, {kA, kB, kCat, kStranger}},
                          Case{"after them", "2024-01-01", {kA, kB, kStranger}}}) {
        // Set while the grid is closed, because the cells are chosen when it opens. The end
        // 2024-01-01 lies before the debug clock's 2024-01-26, so the cat drops out.
        cat.EndDate = c.catEnd;
        TapIn(game, std::string(kRoomPath) + "AllStaff", 1);
        auto* grid = Engine::GameObject::Find("UIAllStaff")->GetComponent<Room::UIAllStaff>();
        Ids cells;
        // An entry without a record reads as 0, so it shows up as a mismatch in the comparison.
        for (const auto& m : grid->Models()) cells.push_back(m->ContactConfig ? m->ContactConfig->Id : 0);
        EXPECT_EQ(cells, c.cells) << c.when;
        // The stranger's cell: index 3 while the cat is listed, index 2 without it.
        Room::UIContactsInteractionRoomEntrance* locked = grid->uiAllStaffGrid.Get()->VisibleCell(int(cells.size()) - 1);
        ASSERT_NE(locked, nullptr) << c.when;
        EXPECT_TRUE(locked->Locked());
        EXPECT_TRUE(locked->goLocked.Get()->ActiveSelf());
        EXPECT_FALSE(locked->goUnlocked.Get()->ActiveSelf());
        if (c.cells.size() == 4) Screenshot("all-staff-locked");
        Tap(&locked->GetGameObject());
        game.Seconds(1);
        EXPECT_TRUE(grid->GetGameObject().ActiveInHierarchy()) << "a locked cell chooses nothing";
        // 周明轩 was shown before the tap, so an unchanged name proves that the locked cell did not
        // switch the room.
        EXPECT_EQ(Shown(), "周明轩");
        TapIn(game, grid, "SafeArea/Close", 1);
    }
}

// A story naming a schedule record that does not exist is named once and lists the rest; a
// schedule row whose template is missing is named and left empty while the list goes on.
TEST_F(RoomListScreensTest, AMissingScheduleRecordOrRowTemplateIsNamedAndTheRestListed) {
    GameSession& game = GrantRoom();
    auto* story = Mutable<Config::StoryConfig>(game, kStory);
    // Two references: the first keeps an id without a target, the second points at S8. Only the
    // second can become a row.
    story->Schedules.assign(2, {});
    story->Schedules[0].Id = 109009999;  // no such record
    story->Schedules[1].SetTarget(game.Resolve<TK::Interface::IConfigGetter>().GetConfig<Config::ScheduleConfig>(kS8));
    OpenRoom(game);
    TapIn(game, std::string(kRoomPath) + "Next");
    // Counts error lines containing the text, so that a message repeated with each fold or redraw
    // would be noticed.
    auto errors = [&](const std::string& text) {
        int count = 0;
        for (const auto& line : log_.Lines())
            if (line.level == Engine::LogLevel::Error && line.message.find(text) != std::string::npos) ++count;
        return count;
    };
    auto* list = Open<Room::UIStoryList>(game, "EntranceStory", "UIStoryList");
    ASSERT_NE(list, nullptr);
    Room::UIStoryListView& view = *list->uiStoryListView.Get();
    // Reported as soon as the list is built, before the story is unfolded.
    EXPECT_EQ(errors("[UIStoryListView] 故事122001001的行程109009999不存在"), 1);
    // Cleared after the list has opened and before the unfolding, which is the first time a
    // schedule row is needed.
    view.Params().PfbScheduleOnGoing = {};
    Tap(view.VisibleRow(0)->FindChild("Row"));
    game.Seconds(1);
    // The model is listed even though its row stays empty, so the count of rows and the folding
    // remain right.
    EXPECT_EQ(Rows(view), (Ids{kStory, kS8})) << "the existing schedule still unfolds";
    EXPECT_EQ(errors("[UIStoryListView]没有配置PfbScheduleOnGoing，该行留空"), 1);
    Tap(view.VisibleRow(0)->FindChild("Row"));
    game.Seconds(1);
    EXPECT_EQ(Rows(view), (Ids{kStory})) << "and folds again";
    TapIn(game, list, "SafeArea/Close", 1);
    EXPECT_FALSE(list->GetGameObject().ActiveInHierarchy());
}

}  // namespace
}  // namespace Brevant::Installers::Testing
