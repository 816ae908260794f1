// Timeline cards, lists and pop-ups in the real game, headless at 1080 x 2340 on the stepped game
// clock, over posts and replies a test adds to the sample content: the tab lists visible posts
// newest first and a place lists every post there; a card without picture or location hides
// them; a reply shows once and only on its post; each reply kind takes its template; the reply
// pop-up builds its options in order and takes no two-finger tap; enabling the tab opens one
// find-clues pop-up; the unread flags of invisible posts are cleared; a tap just after a reply's
// coloured header finds its clue; following a publisher hides the button on all its cards;
// missing content or templates are named and store nothing.

#include <algorithm>
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/configs/ChatConfigs.h"
#include "definitions/configs/TimelineConfigs.h"
#include "framework/dialogs/UiDialog.h"
#include "framework/inventory/ItemsGetter.h"
#include "platform/core/TimeSpan.h"
#include "logic/contact/ItemContact.h"
#include "logic/keyvalue/ValueContracts.h"
#include "logic/reddot/IRedDotNode.h"
#include "logic/signals/MessengerSignals.h"
#include "logic/timeline/ItemTimeline.h"
#include "logic/timeline/ReplyItems.h"
#include "logic/timeline/ReplyMessenger.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/dialogue/DialogueTreeLibrary.h"
#include "platform/dialogue/DialogueTreeLoader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/events/Input.h"
#include "platform/ui/events/testing/PointerDriver.h"
#include "platform/ui/text/Text.h"
#include "startup/testing/MessengerDriver.h"
#include "startup/testing/ScreenSession.h"
#include "ui/clue/ClueWidgets.h"
#include "ui/vornchat/Timeline.h"
#include "ui/vornchat/TimelineChoices.h"
#include "ui/vornchat/TimelineList.h"
#include "ui/vornchat/TimelineReplies.h"

namespace Brevant::Installers::Testing {
namespace {

namespace BL = BusinessLogic;
using BL::VornChat::Timeline::ItemTimeline;
using UI::VornChat::Timeline::UITimeline;
using Lines = std::vector<std::string>;

// The records behind these ids are not created in the tests. Contact() and AddPost() look them up
// with GetConfig, so the sample content has to hold them before a post or reply can point at them.
constexpr std::int32_t kA = 102001001, kB = 102001002, kPlayer = 102003001, kCafe = 104005001;
// Ids the tests register themselves, so the content must not use them yet: AddPost expects
// AddConfig to return true. kHiddenEntry is the post inside the channel set and kHidden is the
// set's own id. The set is what gets picked, so the lists report kHidden.
constexpr std::int32_t kOlder = 104001091, kNewer = 104001092, kHiddenEntry = 104001093, kHidden = 104008091;
// Key under which the container resolves the unread node. That node holds one flag per post id.
constexpr std::int32_t kUnread = 902001011;

// Returns the first active and enabled component of the type in the current scene. Null means none
// is showing, which is how the tests check that a dialog did not open or has closed. A hidden
// dialog that is kept in the scene is skipped.
template <class T>
T* ShownOf() {
    for (T* t : Engine::SceneManager::Current().FindObjectsOfType<T>()) {
        if (t->IsActiveAndEnabled()) return t;
    }
    return nullptr;
}

// The active children's names, in order.
Lines ActiveChildren(const Engine::GameObject* root) {
    // A null root gives an empty list, the same result as a root with no active child. Inactive
    // children are left out, so views that are kept but not in use do not count.
    Lines names;
    for (std::size_t i = 0; root && i < root->ChildCount(); ++i) {
        if (root->GetChild(i).ActiveSelf()) names.push_back(root->GetChild(i).GetName());
    }
    return names;
}

// The helpers share one order: fill a config, hand it to the game's config store, then acquire its
// id so that the inventory holds an item for it. They return a plain pointer to the stored config,
// which tests pass on to signals and records; the caller does not own it.
class TimelineCardsTest : public ScreenTest {
protected:
    const Config::ContactConfig* Contact(GameSession& game, std::int32_t id) {
        return game.Configs().GetConfig<Config::ContactConfig>(id);
    }
    // A post of the test's own (no reply tree: its replies are done at once); `clue` makes its
    // text a clue to find. Picked unless `pick` is false.
    const Config::TimelineConfig* AddPost(GameSession& game, std::int32_t id, std::int32_t publisher,
                                          std::int32_t location, std::int64_t clue = 0, bool pick = true,
                                          const std::function<void(Config::TimelineConfig&)>& edit = {}) {
        auto config = std::make_unique<Config::TimelineConfig>();
        config->Id = id;
        config->Name = "post " + std::to_string(id);
        config->Publisher.SetTarget(Contact(game, publisher));
        // One argument drives both the flag and the id. With clue 0 the text is not a clue and its
        // Id keeps its default; any other value sets IsClue and becomes the clue's id, under which
        // it is looked up later.
        config->Text.IsClue = clue != 0;
        if (clue) config->Text.Id = clue;
        config->Text.Text = "雨伞落在了店里。";
        config->Text.Indices = {{0, 2}};
        if (location) config->Location.SetTarget(game.Configs().GetConfig<Config::LocationConfig>(location));
        if (clue) {
            // The entry in Clues is built from Text as it stands here, so the flag, id, text and
            // indices must be set first. The tip is then put on this entry alone, and a change
            // that `edit` makes to Text afterwards does not go through this step.
            auto word = std::make_unique<Config::TextClue>(config->Text);
            word->TipAfterUnlock = "雨伞";
            config->Clues.push_back(std::move(word));
        }
        // Runs after all the defaults and before the config is registered, so a test can override
        // any field above and the game never sees the values it replaced.
        if (edit) edit(*config);
        // The pointer is taken before the move, because `config` is null afterwards. Moving a
        // unique_ptr hands over the object without changing its address.
        const Config::TimelineConfig* added = config.get();
        EXPECT_TRUE(game.Configs().AddConfig(std::move(config)));
        // The config must be registered first, as the item is made from its id. Picking is also
        // what starts a post's replies: a missing reply tree is already logged once this call has
        // returned. With `pick` false only the config exists and the inventory gets no item of its
        // own for it.
        if (pick) game.Request().AcquireItem(id, 1);
        return added;
    }
    template <class C>
    const C* AddReply(GameSession& game, std::unique_ptr<C> config, std::int32_t id, std::int32_t sender,
                      std::int32_t receiver) {
        // Id, name, sender and receiver are overwritten here, so the caller fills only what
        // belongs to the reply's kind, and does so before the call because the config is moved in.
        // Nothing here ties the reply to a post; that link comes from a signal or from a reply
        // tree.
        config->Id = id;
        config->Name = "reply " + std::to_string(id);
        config->Sender.SetTarget(Contact(game, sender));
        config->Receiver.SetTarget(Contact(game, receiver));
        const C* added = config.get();
        EXPECT_TRUE(game.Configs().AddConfig(std::move(config)));
        game.Request().AcquireItem(id, 1);
        return added;
    }
    std::vector<ItemTimeline*>& Posts(GameSession& game) {
        // The getter's own list is returned by reference, not a copy, so a loop over it sees the
        // order the game holds at that moment.
        return game.Resolve<TK::GameBase::ItemsGetter<ItemTimeline>>().Get();
    }
    BL::RedDot::IRedDotNode& Unread(GameSession& game) { return game.Resolve<BL::RedDot::IRedDotNode>(kUnread); }
    void ShowTab(GameSession& game, const char* tab) {
        // The tab name is the last part of the object's path, such as "Contact" or "Timeline". The
        // half second after the tap gives the switch time to finish before the next step.
        Tap(Find(std::string("UiManagerApps/DialogRoot/UIVornChat/SafeArea/Tabs/") + tab));
        game.Seconds(0.5);
    }
};

TEST_F(TimelineCardsTest, TheTabListsVisiblePostsNewestFirstAndAPlaceListsEveryPostThere) {
    GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    AddPost(game, kOlder, kA, kCafe);
    // The game clock moves on between the picks so that their times differ and "newest first" has
    // a single answer: kNewer, then kOlder.
    game.Pass(Engine::TimeSpan::FromMinutes(1));
    const Config::TimelineConfig* newer = AddPost(game, kNewer, kB, 0);
    // Invisible in every build: no entry meets the channel; its fallback is at the same place.
    AddPost(game, kHiddenEntry, kB, kCafe, 0, false);
    {
        auto set = std::make_unique<Config::TimelineChannelSetConfig>();
        set->Id = kHidden;
        set->Name = "hidden";
        set->FallbackConfig.SetTarget(game.Configs().GetConfig<Config::TimelineConfig>(kHiddenEntry));
        ASSERT_TRUE(game.Configs().AddConfig(std::move(set)));
        // The item is acquired under the set's id, while its content comes from the fallback post.
        // That is why kHidden, not kHiddenEntry, is expected in the place's list further down.
        game.Request().AcquireItem(kHidden, 1);
    }
    auto* hidden = game.Inventory().GetItem<ItemTimeline>(kHidden);
    ASSERT_TRUE(hidden && !hidden->Visible());

    // The red-dot reset: the invisible post's stale unread flag goes, the visible ones stay.
    Unread(game).Set(kHidden, true);
    // The second argument of Get is the value for an id with no entry, so with false a true result
    // proves a stored flag. Only kHidden's flag was set by hand; the visible posts got theirs when
    // they were picked.
    ASSERT_TRUE(Unread(game).Get(kNewer, false));
    {
        // The component sits on a bare object of its own. It is injected before any frame runs, so
        // its dependencies are there when it does its work in the two frames that follow. The
        // object is destroyed at once afterwards, and the rest of the test runs without it.
        Engine::GameObject& holder = Engine::GameObject::Create("RedDotReset");
        holder.AddComponent<UI::VornChat::Timeline::ResetInvisibleTimeLineRedDot>();
        game.Project().InjectGameObject(holder);
        game.Frames(2);
        EXPECT_FALSE(Unread(game).Get(kHidden, false));
        EXPECT_TRUE(Unread(game).Get(kOlder, false));
        EXPECT_TRUE(Unread(game).Get(kNewer, false));
        Engine::DestroyImmediate(holder);
    }

    // The tab: newest pick first, the invisible post left out (on the list and on the screen).
    MessengerDriver messenger(game);
    ASSERT_TRUE(messenger.OpenTimeline());
    auto* list = ShownOf<UI::VornChat::Timeline::UITimelineList>();
    ASSERT_NE(list, nullptr);
    std::vector<std::int32_t> listed;
    // A model without a post is listed as 0, so it shows up as a difference in the comparison
    // below instead of crashing the test.
    for (const auto& model : list->Models()) listed.push_back(model->Post ? model->Post->ItemId() : 0);
    EXPECT_EQ(listed, (std::vector<std::int32_t>{kNewer, kOlder}));
    UITimeline* top = messenger.PostCard(kNewer);
    UITimeline* below = messenger.PostCard(kOlder);
    ASSERT_TRUE(top && below);
    // CentreOf measures y from the top of the screen, so the smaller value is the higher card. The
    // model list was checked just above; this checks that the cards are laid out in the same
    // order.
    EXPECT_LT(CentreOf(top->GetGameObject()).y, CentreOf(below->GetGameObject()).y);
    EXPECT_EQ(messenger.PostCard(kHidden), nullptr);

    // A card without picture or location hides both; its location does nothing.
    struct Case {
        std::int32_t post;
        bool location;
    };
    // kNewer was added with location 0 and kOlder with kCafe, so only the second card may show its
    // location. Neither has a picture, a reply or a question for the player.
    for (const Case& c : {Case{kNewer, false}, Case{kOlder, true}}) {
        SCOPED_TRACE(c.post);
        UITimeline* card = messenger.PostCard(c.post);
        ASSERT_NE(card, nullptr);
        EXPECT_FALSE(card->imageClue.Get()->GetGameObject().ActiveSelf());
        EXPECT_EQ(card->goLocation.Get()->ActiveSelf(), c.location);
        EXPECT_FALSE(card->trsReplyRoot.Get()->ActiveSelf()) << "no reply yet";
        EXPECT_FALSE(card->btnReply.Get()->GetGameObject().ActiveSelf());
    }
    // The handler is called directly because the location object on this card is inactive, so
    // there is nothing on screen to tap.
    messenger.PostCard(kNewer)->OnClickLocation();
    game.Seconds(1);
    EXPECT_EQ(ShownOf<UI::VornChat::Timeline::UITimelineOfSameLocation>(), nullptr);

    // The place: every post there, the invisible one too, newest first.
    Tap(messenger.PostCard(kOlder)->goLocation.Get());
    game.Seconds(1);
    auto* place = ShownOf<UI::VornChat::Timeline::UITimelineOfSameLocation>();
    ASSERT_NE(place, nullptr);
    ASSERT_NE(place->txtLocationName.Get(), nullptr);
    EXPECT_EQ(place->txtLocationName.Get()->GetText(), "街角咖啡店");
    std::vector<std::int32_t> there;
    for (const ItemTimeline* post : place->Timelines()) there.push_back(post->ItemId());
    // kHidden was picked a minute after kOlder, so it comes first. kNewer is missing because it
    // has no location.
    EXPECT_EQ(there, (std::vector<std::int32_t>{kHidden, kOlder}));
    // Each card object is named after its post's id, so one comparison checks both the order and
    // that no extra card is active.
    EXPECT_EQ(ActiveChildren(place->trsTimelineRoot.Get()), (Lines{std::to_string(kHidden), std::to_string(kOlder)}));
    place->Hide(std::any());
    game.Seconds(1);

    // A reply shows once, only on its own post's card, and shows the reply root.
    auto text = std::make_unique<Config::ReplyTextConfig>();
    text->Comment.Text = "我也看到了。";
    const auto* reply = AddReply(game, std::move(text), 104003091, kA, kB);
    // The same signal is fired twice on purpose: a card that added a view per signal would list
    // the name two times. The signal carries the post's config as well as the reply's, which lets
    // the other card tell that the reply is not its own.
    for (int i = 0; i < 2; ++i) game.Bus().Fire(BL::Signals::OnTimelineNewReplyArrivedSignal(newer, reply));
    game.Frames(2);
    EXPECT_EQ(ActiveChildren(messenger.PostCard(kNewer)->trsReplyRoot.Get()), (Lines{"UITimelineReply_104003091"}));
    EXPECT_TRUE(messenger.PostCard(kNewer)->trsReplyRoot.Get()->ActiveSelf());
    EXPECT_TRUE(ActiveChildren(messenger.PostCard(kOlder)->trsReplyRoot.Get()).empty()) << "another post's reply";
}

TEST_F(TimelineCardsTest, EachReplyKindTakesItsTemplate) {
    GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    AddPost(game, kOlder, kA, 0);
    // Text and picture replies each come once plain and once with IsClue set, since that flag
    // decides between two templates of the same kind. The choice reply is the fifth case.
    auto plainText = std::make_unique<Config::ReplyTextConfig>();
    plainText->Comment.Text = "路过。";
    auto clueText = std::make_unique<Config::ReplyTextConfig>();
    clueText->Comment.IsClue = true;
    clueText->Comment.Text = "伞是蓝色的。";
    clueText->Comment.Indices = {{0, 1}};
    auto plainPicture = std::make_unique<Config::ReplyImageConfig>();
    plainPicture->Pic.ImageRef = "timeline/umbrella";
    auto cluePicture = std::make_unique<Config::ReplyImageConfig>();
    cluePicture->Pic.IsClue = true;
    cluePicture->Pic.ImageRef = "timeline/umbrella";
    auto choice = std::make_unique<Config::ReplyChoiceConfig>();
    choice->Options = {"好", "不好"};
    AddReply(game, std::move(plainText), 104003091, kA, kB);
    AddReply(game, std::move(clueText), 104003092, kA, kB);
    AddReply(game, std::move(plainPicture), 104004091, kA, kB);
    AddReply(game, std::move(cluePicture), 104004092, kA, kB);
    AddReply(game, std::move(choice), 104002091, kPlayer, kA);

    MessengerDriver messenger(game);
    ASSERT_TRUE(messenger.OpenTimeline());
    UITimeline* card = messenger.PostCard(kOlder);
    ASSERT_NE(card, nullptr);
    const auto* factory = card->uiReplyFactory.Get();
    ASSERT_NE(factory, nullptr);
    struct Case {
        std::int32_t reply;
        const Engine::GameObject* template_;
    };
    // Four of the replies have a template each, and the choice shares the plain text one:
    // 104002091 and 104003091 both expect pfbTimelineTextReply.
    const Case cases[] = {
        {104003091, factory->pfbTimelineTextReply.Get()},     {104003092, factory->pfbTimelineTextClueReply.Get()},
        {104004091, factory->pfbTimelineImageReply.Get()},    {104004092, factory->pfbTimelineImageClueReply.Get()},
        {104002091, factory->pfbTimelineTextReply.Get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        const auto* item = game.Inventory().GetItem<BL::VornChat::Timeline::Reply::ItemReply>(c.reply);
        ASSERT_NE(item, nullptr);
        // Checked before the comparison, because a template that is not set would equal a null
        // result from GetPrefab and the case would pass without proving anything.
        ASSERT_NE(c.template_, nullptr);
        EXPECT_EQ(factory->GetPrefab(*item), c.template_);
    }
}

TEST_F(TimelineCardsTest, TheReplyPopUpBuildsItsOptionsInOrderAndTakesNoTwoFingerTap) {
    GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    AddPost(game, kOlder, kA, 0);
    auto three = std::make_unique<Config::ReplyChoiceConfig>();
    three->Options = {"好", "不好", "再说"};
    auto two = std::make_unique<Config::ReplyChoiceConfig>();
    two->Options = {"去", "不去"};
    const auto* threeOptions = AddReply(game, std::move(three), 104002091, kPlayer, kA);
    const auto* twoOptions = AddReply(game, std::move(two), 104002092, kPlayer, kA);

    MessengerDriver messenger(game);
    ASSERT_TRUE(messenger.OpenTimeline());
    UITimeline* card = messenger.PostCard(kOlder);
    ASSERT_NE(card, nullptr);
    auto& records = game.Resolve<BL::VornChat::Timeline::PlayerReply::Factory>();
    std::vector<int> chosen;
    // Makes a record whose callback notes the index of the option picked, shows the card's pop-up
    // with it, and lets a second pass in steps of a sixtieth. It returns the pop-up that is then
    // on screen, or null. `chosen` is never cleared, so it gathers the answers of both pop-ups in
    // order. The record travels in a std::any, so whoever unpacks it must ask for exactly this
    // pointer type.
    auto open = [&](const Config::ReplyChoiceConfig* config) {
        auto* record = records.Create(config, [&](const Config::ReplyChoiceConfig*, std::int32_t i) { chosen.push_back(i); });
        card->uiTimelineReplyChoice.Get()->Show(std::any(record), {});
        game.Seconds(1, 1.0 / 60);
        return ShownOf<UI::VornChat::Timeline::Reply::UITimelineReplyChoice>();
    };
    // The shown option views, top first.
    auto options = [](UI::VornChat::Timeline::Reply::UITimelineReplyChoice& pop) {
        // Children that are inactive or have no option component are skipped, as the parent may
        // hold spare views. The rest are sorted by their place on screen, so the tests check the
        // order a player sees and not the order of the children.
        std::vector<UI::VornChat::Timeline::Reply::UITimelineReplyOption*> views;
        Engine::GameObject* parent = pop.transOptionParent.Get();
        for (std::size_t i = 0; parent && i < parent->ChildCount(); ++i) {
            Engine::GameObject& view = parent->GetChild(i);
            auto* option = view.GetComponent<UI::VornChat::Timeline::Reply::UITimelineReplyOption>();
            if (view.ActiveSelf() && option) views.push_back(option);
        }
        std::stable_sort(views.begin(), views.end(), [](auto* x, auto* y) {
            return CentreOf(x->GetGameObject()).y < CentreOf(y->GetGameObject()).y;
        });
        return views;
    };
    auto labels = [&](UI::VornChat::Timeline::Reply::UITimelineReplyChoice& pop) {
        Lines texts;
        for (auto* option : options(pop)) texts.push_back(option->txtOption.Get()->GetText());
        return texts;
    };

    auto* pop = open(threeOptions);
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(labels(*pop), (Lines{"好", "不好", "再说"}));
    ASSERT_EQ(options(*pop).size(), 3u);
    Engine::GameObject* third = &options(*pop)[2]->GetGameObject();
    // A second finger on the title: the tap on the option is ignored.
    const Engine::Vector2 title = Engine::Testing::PointerDriver::ScreenCenterOf(*pop->GetGameObject().FindChild("Title"));
    // The extra finger has its own pointer id, 1, and one frame passes so that the input sees it
    // held before the option is tapped. It stays down through the whole tap.
    Engine::Input::InjectPointerDown(1, title);
    game.Frames(1);
    Tap(third);
    game.Seconds(1, 1.0 / 60);
    // The finger has to be lifted before the next try, or that tap would count as a two-finger one
    // and be ignored as well.
    Engine::Input::InjectPointerUp(1, title);
    game.Frames(2);
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(ShownOf<UI::VornChat::Timeline::Reply::UITimelineReplyChoice>(), pop);
    // One finger: the third option passes 2 and the pop-up closes.
    Tap(third);
    game.Seconds(1, 1.0 / 60);
    // Indices count from 0, so the third option gives 2. The single entry also shows that the
    // ignored tap did not arrive late.
    EXPECT_EQ(chosen, (std::vector<int>{2}));
    EXPECT_EQ(ShownOf<UI::VornChat::Timeline::Reply::UITimelineReplyChoice>(), nullptr);

    // Opened again for another choice: only its own options, from the pool.
    pop = open(twoOptions);
    ASSERT_NE(pop, nullptr);
    // The pop-up had three options before and has two now. If the third view stayed active, its
    // old label "再说" would appear here as an extra entry.
    EXPECT_EQ(labels(*pop), (Lines{"去", "不去"}));
    ASSERT_FALSE(options(*pop).empty());
    Tap(&options(*pop)[0]->GetGameObject());
    game.Seconds(1, 1.0 / 60);
    EXPECT_EQ(chosen, (std::vector<int>{2, 0}));
}

TEST_F(TimelineCardsTest, EnablingTheTabOpensOneFindCluesPopUpForTheFirstPostWithCluesLeft) {
    GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    // Both posts get a clue, with different ids, so that one still has clues left when the pop-up
    // for the other is closed. Neither has a reply tree, so their replies count as finished.
    AddPost(game, kOlder, kA, 0, 638200000000000191);
    game.Pass(Engine::TimeSpan::FromMinutes(1));
    AddPost(game, kNewer, kB, 0, 638200000000000192);
    // The first in the shared list's order at each enable.
    auto firstWithCluesLeft = [&] {
        for (ItemTimeline* post : Posts(game)) {
            if (post->Visible() && post->RepliesFinished() && !post->AllCluesAreFound()) return post->ItemId();
        }
        return 0;
    };
    MessengerDriver messenger(game);
    for (int enable = 0; enable < 2; ++enable) {
        SCOPED_TRACE(enable);
        const std::int32_t expected = firstWithCluesLeft();
        ASSERT_NE(expected, 0);
        // The first enable comes from opening the messenger on the tab. For the second, the test
        // leaves for the contacts and comes back, which disables the tab and enables it again.
        if (enable == 0) {
            ASSERT_TRUE(messenger.OpenTimeline());
        } else {
            ShowTab(game, "Contact");
            ShowTab(game, "Timeline");
        }
        game.Seconds(1);
        auto* pop = ShownOf<UI::VornChat::Timeline::UIFindCluesInTimeline>();
        ASSERT_NE(pop, nullptr);
        ASSERT_NE(pop->Post(), nullptr);
        EXPECT_EQ(pop->Post()->ItemId(), expected);
        // Closed unfinished: no second pop-up follows.
        pop->Hide(std::any());
        // Both posts still have their clue unfound here, so a tab that moved on to the next post
        // would have opened another pop-up within these two seconds.
        game.Seconds(2);
        EXPECT_EQ(ShownOf<UI::VornChat::Timeline::UIFindCluesInTimeline>(), nullptr);
    }
}

TEST_F(TimelineCardsTest, APostWithMissingContentSaysWhatIsMissingAndStoresNothing) {
    GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    // Its reply tree is not loaded: it is not done, so no find-clues pop-up opens for its clue.
    AddPost(game, kOlder, kA, 0, 638200000000000193, true,
            [](Config::TimelineConfig& post) { post.ReplyTree.Name = "reply_absent"; });
    // Its picture is not in the content; its publisher and its place have no record.
    const Config::TimelineConfig* odd = AddPost(game, kNewer, kB, 0, 0, true, [](Config::TimelineConfig& post) {
        post.Pic.Id = 638200000000000194;
        post.Pic.ImageRef = "timeline/absent";
        // AddPost has already pointed the publisher at a real contact. The reference is emptied
        // first, so that what remains is an id with no record behind it. The location needs no
        // such step, because it was never set.
        post.Publisher = {};
        post.Publisher.Id = 102001098;
        post.Location.Id = 104005098;
    });
    auto* post = game.Inventory().GetItem<ItemTimeline>(kOlder);
    ASSERT_NE(post, nullptr);
    // Checked before the messenger is opened: the error comes from picking the post, not from
    // drawing its card.
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "[ReplyMessenger]回复树reply_absent没有加载"));
    EXPECT_FALSE(post->RepliesFinished());

    MessengerDriver messenger(game);
    ASSERT_TRUE(messenger.OpenTimeline());
    game.Seconds(1);
    // The post is visible and its clue is unfound, so the unfinished replies are the one condition
    // that keeps the pop-up away.
    EXPECT_EQ(ShownOf<UI::VornChat::Timeline::UIFindCluesInTimeline>(), nullptr);
    UITimeline* treelessCard = messenger.PostCard(kOlder);
    UITimeline* oddCard = messenger.PostCard(kNewer);
    ASSERT_TRUE(treelessCard && oddCard) << "both cards show";
    EXPECT_FALSE(treelessCard->btnReply.Get()->GetGameObject().ActiveSelf());
    EXPECT_TRUE(ActiveChildren(treelessCard->trsReplyRoot.Get()).empty());
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "[UIImageClue]线索[id=638200000000000194]的图片timeline/absent没有找到"));
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "[UITimeLine]雀圈104001092的发布者102001098没有记录"));
    // With no publisher record the card still shows, but with an empty name and no follow button,
    // as there is no contact to follow.
    EXPECT_EQ(oddCard->txtName.Get()->GetText(), "");
    EXPECT_FALSE(oddCard->followButton.Get()->GetGameObject().ActiveSelf());
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "[UITimeLine]雀圈104001092的地点104005098没有记录"));
    EXPECT_FALSE(oddCard->goLocation.Get()->ActiveSelf());

    // A reply whose template is missing: its error, no view, the card's other replies kept.
    auto text = std::make_unique<Config::ReplyTextConfig>();
    text->Comment.Text = "路过。";
    const auto* reply = AddReply(game, std::move(text), 104003091, kA, kB);
    auto* factory = oddCard->uiReplyFactory.Get();
    // A copy of the reference is kept so that the template can be put back. The two frames after
    // the signal are when the card asks the factory for a view, so the template must stay empty
    // until they have passed.
    const Engine::Ref<Engine::GameObject> kept = factory->pfbTimelineTextReply;
    factory->pfbTimelineTextReply = {};
    game.Bus().Fire(BL::Signals::OnTimelineNewReplyArrivedSignal(odd, reply));
    game.Frames(2);
    factory->pfbTimelineTextReply = kept;
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "[UITimelineReplyFactory]回复104003091没有模板"));
    EXPECT_TRUE(ActiveChildren(oddCard->trsReplyRoot.Get()).empty());
    // The reply root is shown only when there is a view to put in it; a reply that failed to get
    // one must not switch it on.
    EXPECT_FALSE(oddCard->trsReplyRoot.Get()->ActiveSelf()) << "no empty panel";
    // Nothing was stored on the way: no like, no follow.
    for (ItemTimeline* shown : {post, game.Inventory().GetItem<ItemTimeline>(kNewer)}) EXPECT_FALSE(shown->PlayerLike);
}

TEST_F(TimelineCardsTest, FollowingFromOneCardHidesTheButtonOnEveryCardOfThatPublisher) {
    GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    constexpr std::int32_t kByA = 104001094;
    AddPost(game, kOlder, kB, 0);
    AddPost(game, kNewer, kB, 0);
    AddPost(game, kByA, kA, 0);
    MessengerDriver messenger(game);
    ASSERT_TRUE(messenger.OpenTimeline());
    // A card that cannot be found also gives false. The check that all three buttons show at the
    // start is therefore needed: after it, false can be read as a button that went away.
    auto followShown = [&](std::int32_t post) {
        UITimeline* card = messenger.PostCard(post);
        return card && card->followButton.Get() && card->followButton.Get()->GetGameObject().ActiveSelf();
    };
    for (std::int32_t post : {kOlder, kNewer, kByA}) EXPECT_TRUE(followShown(post)) << post;

    Tap(&messenger.PostCard(kNewer)->followButton.Get()->btnFollowAnonymously.Get()->GetGameObject());
    game.Seconds(1);
    // The follow is stored on the publisher's contact item and not on the post. This is why one
    // tap changes both of kB's cards and leaves the card by kA alone.
    EXPECT_TRUE(game.Inventory().GetItem<BL::VornChat::Contact::ItemContact>(kB)->IsFollowingAnonymously);
    EXPECT_FALSE(game.Inventory().GetItem<BL::VornChat::Contact::ItemContact>(kA)->IsFollowingAnonymously);
    EXPECT_FALSE(followShown(kNewer));
    EXPECT_FALSE(followShown(kOlder)) << "the publisher's other card";
    EXPECT_TRUE(followShown(kByA)) << "another publisher's card";
}

TEST_F(TimelineCardsTest, AMissingCardOrReplyPopUpTemplateIsNamedAndNothingOpensOrIsStored) {
    GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    // A choice the player is asked for: in the post's reply tree, not yet answered.
    constexpr std::int32_t kChoice = 104002091;
    {
        // AddReply is not used here because it would also acquire the reply, and a reply the
        // inventory holds counts as sent. This one has to stay unanswered, so only its config is
        // registered.
        auto choice = std::make_unique<Config::ReplyChoiceConfig>();
        choice->Id = kChoice;
        choice->Name = "reply choice";
        choice->Options = {"好", "不好"};
        choice->Sender.SetTarget(Contact(game, kPlayer));
        choice->Receiver.SetTarget(Contact(game, kA));
        ASSERT_TRUE(game.Configs().AddConfig(std::move(choice)));
    }
    // The tree is a single node: the start, 1, names the choice by its id and has no connections.
    // The number in the text must stay equal to kChoice, as nothing else links the two.
    auto tree = Engine::Dialogue::DialogueTreeLoader::LoadText(
        R"({"name": "test_reply_choice", "$type": "BrevantDialogueTree", "start": 1, "nodes": [)"
        R"({"id": 1, "$type": "TimelineReply", "ReplyConfig": 104002091, "connections": []}]})",
        "test_reply_choice.json");
    ASSERT_TRUE(tree);
    // The library has to know the tree before the post is picked, because picking looks it up by
    // the name in ReplyTree. Add returns its complaints, so an empty result means the tree was
    // accepted.
    ASSERT_TRUE(game.Resolve<Engine::Dialogue::DialogueTreeLibrary>().Add(tree.Value()).empty());
    AddPost(game, kOlder, kA, kCafe, 0, true,
            [](Config::TimelineConfig& post) { post.ReplyTree.Name = "test_reply_choice"; });

    MessengerDriver messenger(game);
    ASSERT_TRUE(messenger.OpenTimeline());
    UITimeline* card = messenger.PostCard(kOlder);
    ASSERT_NE(card, nullptr);
    // The place's dialog, shown once and kept for the next show.
    Tap(card->goLocation.Get());
    game.Seconds(1);
    auto* place = ShownOf<UI::VornChat::Timeline::UITimelineOfSameLocation>();
    ASSERT_NE(place, nullptr);
    place->Hide(std::any());
    game.Seconds(1);
    ASSERT_TRUE(card->btnReply.Get()->GetGameObject().ActiveSelf());

    // Each case fills exactly one of the two template pointers and leaves the other null. They
    // point at the live fields, so the loop can empty a template and put it back in place.
    struct Case {
        const char* name;
        Engine::Ref<Engine::GameObject>* cardTemplate;
        Engine::Ref<UI::MessageBox::PopUi>* popUpTemplate;
        Engine::GameObject* tapped;
        const char* error;
        std::function<bool()> opened;  // with the template back, the same tap opens it
    };
    // The two cases need different proofs of opening. The place's dialog appears even without its
    // card template, so its list is checked for cards; the reply pop-up does not appear at all, so
    // its presence is enough.
    const Case cases[] = {
        {"card", &place->itemPrefab, nullptr, card->goLocation.Get(),
         "[UITimelineOfSameLocation]没有雀圈卡片的模板itemPrefab",
         [&] { return !ActiveChildren(place->trsTimelineRoot.Get()).empty(); }},
        {"reply pop-up", nullptr, &card->uiTimelineReplyChoice, &card->btnReply.Get()->GetGameObject(),
         "[UITimeLine]雀圈104001091没有回复的弹窗uiTimelineReplyChoice",
         [&] { return ShownOf<UI::VornChat::Timeline::Reply::UITimelineReplyChoice>() != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Engine::Ref<Engine::GameObject> keptCard = c.cardTemplate ? *c.cardTemplate : Engine::Ref<Engine::GameObject>{};
        const Engine::Ref<UI::MessageBox::PopUi> keptPopUp = c.popUpTemplate ? *c.popUpTemplate : Engine::Ref<UI::MessageBox::PopUi>{};
        if (c.cardTemplate) *c.cardTemplate = {};
        if (c.popUpTemplate) *c.popUpTemplate = {};
        Tap(c.tapped);
        game.Seconds(1);
        if (c.cardTemplate) {
            ASSERT_EQ(ShownOf<UI::VornChat::Timeline::UITimelineOfSameLocation>(), place) << "the kept dialog";
        }
        EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, c.error));
        EXPECT_FALSE(c.opened());
        // The place's dialog is open even though it has no cards. It is closed before the template
        // returns, so that the second tap shows it afresh and builds its list again.
        if (auto* shown = ShownOf<UI::VornChat::Timeline::UITimelineOfSameLocation>()) shown->Hide(std::any());
        game.Seconds(1);
        if (c.cardTemplate) *c.cardTemplate = keptCard;
        if (c.popUpTemplate) *c.popUpTemplate = keptPopUp;
        // Nothing stored, nothing lost: no like, follow or answer, and the choice is still asked for.
        EXPECT_FALSE(game.Inventory().GetItem<ItemTimeline>(kOlder)->PlayerLike);
        EXPECT_FALSE(game.Inventory().GetItem<BL::VornChat::Contact::ItemContact>(kA)->IsFollowingAnonymously);
        // The inventory gets an item for the choice only once it is answered, so a null item means
        // that the question is still waiting.
        EXPECT_FALSE(game.Inventory().GetItem<BL::VornChat::Timeline::Reply::ItemReply>(kChoice));
        Tap(c.tapped);
        game.Seconds(1);
        EXPECT_TRUE(c.opened());
        if (auto* shown = ShownOf<UI::VornChat::Timeline::UITimelineOfSameLocation>()) shown->Hide(std::any());
        // Whatever the second tap opened is closed again, so the next case starts with the card
        // uncovered.
        if (auto* shown = ShownOf<UI::VornChat::Timeline::Reply::UITimelineReplyChoice>()) shown->Hide(std::any());
        game.Seconds(1);
    }
}

TEST_F(TimelineCardsTest, ATapOnTheFirstClueCharacterAfterAColouredHeaderFindsTheRepliesClue) {
    GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    constexpr std::int64_t kWord = 638200000000000195;
    auto comment = std::make_unique<Config::ReplyTextConfig>();
    comment->Comment.IsClue = true;
    comment->Comment.Id = kWord;
    comment->Comment.Text = "伞是蓝色的。";
    comment->Comment.Indices = {{0, 1}};
    comment->Comment.TipAfterUnlock = "蓝色的伞";
    const auto* reply = AddReply(game, std::move(comment), 104003093, kA, kB);  // owned: sent at the check
    auto tree = Engine::Dialogue::DialogueTreeLoader::LoadText(
        R"({"name": "test_reply_clue", "$type": "BrevantDialogueTree", "start": 1, "nodes": [)"
        R"({"id": 1, "$type": "TimelineReply", "ReplyConfig": 104003093, "connections": []}]})",
        "test_reply_clue.json");
    ASSERT_TRUE(tree);
    ASSERT_TRUE(game.Resolve<Engine::Dialogue::DialogueTreeLibrary>().Add(tree.Value()).empty());
    AddPost(game, kOlder, kB, 0, 0, true, [&](Config::TimelineConfig& post) {
        post.ReplyTree.Name = "test_reply_clue";
        // The clue is built from the reply's comment and so carries the same id, kWord. The post's
        // own text is no clue here, as AddPost was given 0; the post therefore has clues left
        // exactly until the word in the reply is found.
        post.Clues.push_back(std::make_unique<Config::TextClue>(reply->Comment));
    });

    // The replies are done and the word is not found: the tab opens the find-clues pop-up.
    MessengerDriver messenger(game);
    ASSERT_TRUE(messenger.OpenTimeline());
    game.Seconds(1, 1.0 / 60);
    auto* pop = ShownOf<UI::VornChat::Timeline::UIFindCluesInTimeline>();
    ASSERT_NE(pop, nullptr);
    // A clue reply's view is named after the clue's id, here 638200000000000195, while a plain
    // text reply is named UITimelineReply_ plus the reply's id.
    Engine::GameObject* view = pop->uiTimeline.Get()->trsReplyRoot.Get()->FindChild(std::to_string(kWord));
    ASSERT_NE(view, nullptr) << "the clue reply is named after its clue";
    auto* clueReply = view->GetComponent<UI::VornChat::Timeline::Reply::UITimelineTextClueReply>();
    ASSERT_NE(clueReply, nullptr);
    UI::Clue::UITextClue& widget = *clueReply->textClue.Get();
    // OffsetIndex is where the comment starts within the shown text, after the coloured header. It
    // must be above 0 for there to be a header, and for the index one before it to exist. If it
    // were 4, character 3 would be the colon and character 4 the first one of the comment, where
    // the clue's range begins.
    ASSERT_GT(clueReply->OffsetIndex(), 0);
    using ClueStore = BL::Storage::IKeyValueMap<std::int64_t, bool>;
    const auto tapCharacter = [&](int index) {
        const Engine::Vector2 at = MessengerDriver::CharacterPoint(widget, index);
        // CharacterPoint counts y from the top, so it is turned over for the tap: on a screen 2340
        // high, a point 600 from the top is 1740 from the bottom.
        TapAt({at.x, kHeight - at.y});  // the pointer's pixels count from the bottom
        game.Seconds(1.25, 1.0 / 60);
    };
    // The header's colon does nothing; the first character after it unlocks the word.
    tapCharacter(clueReply->OffsetIndex() - 1);
    // The header is tapped first because the flag stays set once the word is unlocked. In the
    // other order, a header that wrongly reacted would go unnoticed.
    EXPECT_FALSE(game.Resolve<ClueStore>().Get(kWord, false));
    tapCharacter(clueReply->OffsetIndex());
    EXPECT_TRUE(game.Resolve<ClueStore>().Get(kWord, false));
}

}  // namespace
}  // namespace Brevant::Installers::Testing
