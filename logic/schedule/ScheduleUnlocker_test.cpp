// The schedule unlocker and the stories over the real request layer, schedule, contact and chat
// items, signals and archive texts; each chat is one line, so delivering it ends the chat.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "definitions/configs/ChatConfigs.h"
#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/ScheduleConfigs.h"
#include "definitions/helpers/ConfigCollection.h"
#include "framework/inventory/IItemUpdater.h"
#include "logic/chat/ItemChat.h"
#include "logic/contact/ItemContact.h"
#include "logic/dialoguetrees/StorylineMarkerRecord.h"
#include "logic/schedule/ItemSchedule.h"
#include "logic/schedule/ScheduleUnlocker.h"
#include "logic/story/Stories.h"
#include "logic/testing/RulesProject.h"
#include "platform/app/testing/EngineTest.h"
#include "platform/core/testing/LogCapture.h"
#include "platform/di/SignalBus.h"
#include "platform/scene/GameObject.h"
#include "platform/dialogue/DialogueTreeLoader.h"

namespace Brevant::BusinessLogic::Schedule {
namespace {

using Defined::ScheduleType;
using Testing::RulesProject;
using Ids = std::vector<std::int32_t>;
namespace Cfg = Brevant::Config;

constexpr const char* kUser = "player_one";
constexpr std::int32_t kA = 102001001, kB = 102001002;

struct Project {
    Engine::Prefs prefs{Testing::UnwrittenPrefsFile()};
    std::unique_ptr<RulesProject> rules;

    explicit Project(const TK::Testing::InMemoryArchive* earlier = nullptr) {
        rules = earlier ? std::make_unique<RulesProject>(prefs, earlier, std::vector<std::string>{kUser})
                        : std::make_unique<RulesProject>(prefs);
        rules->dialogueTrees.Add(Engine::Dialogue::DialogueTreeLoader::LoadText(
                                     R"({"name": "one", "$type": "BrevantDialogueTree", "start": 1,
                                         "nodes": [{"id": 1, "$type": "SayNode", "statement": "在吗？"}]})",
                                     "one.json")
                                     .Value());
        for (std::int32_t id : {kA, kB}) Add<Cfg::ContactConfig>(id);
        // Chats 107001001..4 of A, 107001005 of B; schedule 10900100n opens chat 10700100n.
        for (std::int32_t n = 1; n <= 5; ++n) {
            auto* chat = Add<Cfg::ChatConfig>(107001000 + n);
            chat->Contact.SetTarget(Contact(n == 5 ? kB : kA));
            chat->Dialogue.Name = "one";
            Schedule(109001000 + n, ScheduleType::Normal, 107001000 + n);
        }
    }
    template <class T>
    T* Add(std::int32_t id) {
        auto config = std::make_unique<T>();
        config->Id = id;
        T* raw = config.get();
        rules->configs.AddConfig(std::move(config));
        return raw;
    }
    const Cfg::ContactConfig* Contact(std::int32_t id) { return rules->configs.GetConfig<Cfg::ContactConfig>(id); }
    Cfg::ScheduleConfig* Schedule(std::int32_t id, ScheduleType type, std::int32_t content = 0) {
        auto* config = Add<Cfg::ScheduleConfig>(id);
        config->ScheduleType = type;
        if (content) config->ItemAutoUnlocked.SetTarget(rules->configs.GetBaseConfig(content));
        return config;
    }
    const Cfg::ScheduleConfig* Config(std::int32_t id) { return rules->configs.GetConfig<Cfg::ScheduleConfig>(id); }
    ScheduleUnlocker& Unlocker() { return rules->Resolve<ScheduleUnlocker>(); }
    TK::GameBase::IItemUpdater& Items() { return rules->Resolve<TK::GameBase::IItemUpdater>(); }
    void Offer(std::int32_t schedule) { Unlocker().TryToUnlock(Config(schedule)); }
    bool Owned(std::int32_t id) { return Items().HasItem(id); }
    // The chat's one line delivered: it ends, and needs no more processing.
    void End(std::int32_t chat) { Items().GetItem<VornChat::Chat::ItemChat>(chat)->OnMessageSentToPlayer(1); }
    Ids Waiting(std::int32_t contact) {
        auto& lists = Unlocker().ContactSchedule();
        auto it = lists.find(contact);
        return it == lists.end() ? Ids{} : it->second;
    }
};

TEST(ScheduleUnlockerTest, ChatSchedulesOfABusyContactWaitAndUnlockOneAtEachChatEnd) {
    Project p;
    p.rules->LoginOnGameScene(kUser);
    p.Offer(109001001);
    EXPECT_TRUE(p.Owned(109001001));  // A was free: unlocked, its chat picked
    EXPECT_TRUE(p.Owned(107001001));
    p.Offer(109001002);
    p.Offer(109001003);
    p.Offer(109001002);  // already waiting: ignored
    p.Offer(109001005);  // B is free
    EXPECT_EQ(p.Waiting(kA), (Ids{109001002, 109001003}));
    EXPECT_TRUE(p.Owned(109001005));
    EXPECT_TRUE(p.Unlocker().HasScheduleUnlockOrWaitingForUnlock(109001003));
    EXPECT_FALSE(p.Unlocker().HasScheduleUnlockOrWaitingForUnlock(109001004));

    p.End(107001005);  // B's chat ending unlocks nothing of A
    EXPECT_EQ(p.Waiting(kA), (Ids{109001002, 109001003}));
    p.End(107001001);
    EXPECT_TRUE(p.Owned(109001002));
    EXPECT_FALSE(p.Owned(109001003));
    p.End(107001002);
    EXPECT_TRUE(p.Owned(109001003));
    EXPECT_EQ(p.Waiting(kA), Ids{});
}

TEST(ScheduleUnlockerTest, StoriesNonChatsAndUnmetContactsAreUnlockedAtOnce) {
    Project p;
    p.rules->LoginOnGameScene(kUser);
    p.Offer(109001001);  // A busy from now on
    auto* story = p.Schedule(109001010, ScheduleType::Story, 107001002);
    (void)story;
    p.Schedule(109001011, ScheduleType::Normal);  // opens nothing
    p.Offer(109001010);
    p.Offer(109001011);
    EXPECT_TRUE(p.Owned(109001010));
    EXPECT_TRUE(p.Owned(109001011));
    // A gift chat waits in its gift target's list, not in the list of its chat's contact.
    auto* gift = p.Schedule(109001012, ScheduleType::Gift);
    gift->GiftTarget.SetTarget(p.Contact(kA));
    gift->Chat1.SetTarget(p.rules->configs.GetConfig<Cfg::ChatConfig>(107001005));
    p.Offer(109001012);
    EXPECT_EQ(p.Waiting(kA), (Ids{109001012}));
    // B never met: added, and its chat schedule unlocked at once.
    ASSERT_FALSE(p.Owned(kB));
    p.Offer(109001005);
    EXPECT_TRUE(p.Owned(kB));
    EXPECT_TRUE(p.Owned(109001005));
}

TEST(ScheduleUnlockerTest, WaitListsAreCleanedAtLoadAndAFreeContactGetsOneSchedule) {
    TK::Testing::InMemoryArchive device;
    {
        Project p;
        p.rules->LoginOnGameScene(kUser);
        p.Offer(109001001);
        p.Offer(109001002);
        p.End(107001001);  // unlocks 109001002
        p.End(107001002);  // A free, nothing waiting
        // A list an older or damaged archive may hold.
        p.Unlocker().ContactSchedule()[kA] = {109001004, 109001002, 109001004, 109009999, 109001001};
        p.rules->Request().Save([] {});
        device.SetText(kUser, p.rules->archive.Text(kUser));
    }
    Project p(&device);
    Engine::Testing::LogCapture log;
    p.rules->LoginOnGameScene(kUser);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "names 109009999, which is no schedule; dropped"));
    // The second 4 and the owned 2 and 1 go, 9999 is no schedule: [4], unlocked at once since A has
    // no chat in progress.
    EXPECT_TRUE(p.Owned(109001004));
    EXPECT_EQ(p.Waiting(kA), Ids{});
}

// The story components live on a scene object, as in the game scene.
class StoryTest : public Engine::Testing::EngineTest {};

TEST_F(StoryTest, StoriesOfferTheirSchedulesAndFinishWithThem) {
    Project p;
    auto* story = p.Add<Cfg::StoryConfig>(122001001);
    p.Schedule(109001020, ScheduleType::Story);
    story->InitSchedules.emplace_back().SetTarget(p.Config(109001020));
    story->Schedules.emplace_back().SetTarget(p.Config(109001020));
    auto* empty = p.Add<Cfg::StoryConfig>(122001002);
    (void)empty;
    auto* later = p.Add<Cfg::StoryConfig>(122001003);
    later->ScheduleUnlockBy.SetTarget(p.Config(109001020));
    auto* alsoLater = p.Add<Cfg::StoryConfig>(122001004);
    alsoLater->ScheduleUnlockBy.SetTarget(p.Config(109001020));
    p.rules->LoginOnGameScene(kUser);

    p.Items().AddItem(122001001, 1);
    EXPECT_TRUE(p.Owned(109001020));  // offered at the story's pick
    auto* item = p.Items().GetItem<Story::ItemStory>(122001001);
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->HasFinished());
    p.Items().AddItem(122001002, 1);
    EXPECT_TRUE(p.Items().GetItem<Story::ItemStory>(122001002)->HasFinished());  // no schedules

    Engine::GameObject& object = Engine::GameObject::Create("Stories");
    auto& unlocker = object.AddComponent<Story::StoryUnlocker>();
    p.rules->container.Inject(unlocker);
    unlocker.Unlock();
    EXPECT_FALSE(p.Owned(122001003));  // its schedule is not finished yet
    p.Items().GetItem<ItemSchedule>(109001020)->Finish();
    EXPECT_TRUE(item->HasFinished());
    EXPECT_TRUE(p.Owned(122001003));  // every story the finished schedule unlocks
    EXPECT_TRUE(p.Owned(122001004));
    unlocker.Stop();
    // At a start with both unlocking schedules finished only the first story comes.
    p.rules->Request().RemoveItem(122001003);
    p.rules->Request().RemoveItem(122001004);
    unlocker.Unlock();
    EXPECT_TRUE(p.Owned(122001003));
    EXPECT_FALSE(p.Owned(122001004));
    unlocker.Stop();

    // The marker story: added once any storyline marker is recorded; none configured adds nothing.
    auto& marked = object.AddComponent<Story::AutoLockStoryHasMark>();
    p.rules->container.Inject(marked);
    marked.story = 122001002;
    p.rules->Request().RemoveItem(122001002);
    marked.Unlock();
    EXPECT_FALSE(p.Owned(122001002));
    p.rules->Resolve<DialogueTrees::StorylineMarkerRecord>().MarkerTypes().push_back(3);
    marked.story = 0;
    marked.Unlock();
    EXPECT_FALSE(p.Owned(122001002));
    marked.story = 122001002;
    marked.Unlock();
    EXPECT_TRUE(p.Owned(122001002));

    Story::SpecialScheduleTipContactCacheQueue queue;
    Engine::Testing::LogCapture log;
    EXPECT_EQ(queue.Dequeue(), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Dequeue on an empty queue"));
    queue.Enqueue(p.Contact(kA));
    EXPECT_EQ(queue.Dequeue(), p.Contact(kA));
}

}  // namespace
}  // namespace Brevant::BusinessLogic::Schedule
