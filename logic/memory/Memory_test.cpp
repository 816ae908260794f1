// Memories and illustrations over the rules' real container, inventory, red dots, notifications,
// signals and archive texts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "definitions/configs/IllustrationConfig.h"
#include "definitions/configs/PhoneConfigs.h"
#include "definitions/configs/ScheduleConfigs.h"
#include "definitions/defined/BrevantNotifyKeys.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/notifications/NotificationCenter.h"
#include "logic/memory/ItemIllustration.h"
#include "logic/memory/ItemMemory.h"
#include "logic/reddot/IRedDotNode.h"
#include "logic/signals/ScheduleSignals.h"
#include "logic/signals/ShareAndGameSignals.h"
#include "logic/testing/RulesProject.h"
#include "platform/core/testing/LogCapture.h"
#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic::Memory {
namespace {

using Illustration::ItemIllustration;
using Testing::RulesProject;
namespace Cfg = Brevant::Config;

// The single account: it logs in on every project and names the archive text that tests read and
// rewrite.
constexpr const char* kUser = "player_one";
constexpr std::int32_t kMemoir = 101001009, kMemory1 = 114001001, kMemory2 = 114001002;
constexpr std::int32_t kMainCard = 121001001, kRoomCard = 121001002;

// One logged-in player over the real rules, with heard collecting signals and notices in the order
// they arrive. Members are destroyed in reverse order, so the connections go while rules still
// exists, and prefs outlives the rules built on it.
struct Project {
    Engine::Prefs prefs{Testing::UnwrittenPrefsFile()};
    std::unique_ptr<RulesProject> rules;
    std::vector<std::string> heard;
    std::vector<Engine::SignalConnection> connections;

    // A null earlier gives a device without saved users; otherwise the project starts from that
    // archive, with kUser as its known account.
    explicit Project(const TK::Testing::InMemoryArchive* earlier = nullptr) {
        auto prepare = [](RulesProject& r) {
            auto app = std::make_unique<Cfg::AppConfig>();
            app->Id = kMemoir;
            // The raw pointer is bound before the next line moves the unique_ptr away; moving it
            // leaves the object at the same address, so the binding stays good.
            r.container.Bind<Cfg::AppConfig>().FromInstance(app.get()).WithId("MemoirConfig");
            r.configs.AddConfig(std::move(app));
            for (std::int32_t id : {kMemory1, kMemory2}) {
                auto memory = std::make_unique<Cfg::MemoryConfig>();
                memory->Id = id;
                r.configs.AddConfig(std::move(memory));
            }
            // One card of each type, because the type decides which red dot node carries the
            // card's mark.
            for (auto [id, type] : {std::pair{kMainCard, Defined::IllustrationType::MainLine},
                                    {kRoomCard, Defined::IllustrationType::InteractionRoom}}) {
                auto card = std::make_unique<Cfg::IllustrationConfig>();
                card->Id = id;
                card->IllustrationType = type;
                r.configs.AddConfig(std::move(card));
            }
        };
        rules = earlier ? std::make_unique<RulesProject>(prefs, earlier, std::vector<std::string>{kUser}, prepare)
                        : std::make_unique<RulesProject>(prefs, nullptr, std::vector<std::string>{}, prepare);
        // Login comes before the subscriptions below, so anything announced while the account
        // loads stays out of heard.
        rules->LoginOnGameScene(kUser);
        auto& bus = rules->Resolve<Engine::SignalBus>();
        connections.push_back(bus.Connect<Signals::OnMemoryCheckedSignal>([this] { heard.push_back("checked"); }));
        connections.push_back(bus.Connect<Signals::OnIllustrationPickedSignal>(
            [this](const Signals::OnIllustrationPickedSignal& s) { heard.push_back("card " + std::to_string(s.Illustration->Id)); }));
        connections.push_back(bus.Connect<Signals::OnIllustrationMarkedAsSharedSignal>(
            [this](const Signals::OnIllustrationMarkedAsSharedSignal& s) {
                heard.push_back("shared " + std::to_string(s.Illustration->ItemId()));
            }));
        // These notices go into the same list as the signals, which lets a test check how the two
        // interleave.
        for (std::int32_t key : {Defined::BrevantNotifyKeys::EvtOnItemMemoryPicked, Defined::BrevantNotifyKeys::EvtOnMemoryChecked})
            rules->notifications.Subscribe(key, this, &Project::OnNotice);
    }
    // The same key, object and method triples come off again while rules is still alive; the body
    // of a destructor runs before its members are destroyed.
    ~Project() {
        for (std::int32_t key : {Defined::BrevantNotifyKeys::EvtOnItemMemoryPicked, Defined::BrevantNotifyKeys::EvtOnMemoryChecked})
            rules->notifications.Unsubscribe(key, this, &Project::OnNotice);
    }
    void OnNotice(const TK::Notification::Notification& n) { heard.push_back("notice " + std::to_string(n.Key)); }
    TK::GameBase::IItemGetter& Getter() { return rules->Resolve<TK::GameBase::IItemGetter>(); }
    template <class T>
    T* Grant(std::int32_t id) {
        // Goes through the ordinary request, so everything that follows from picking an item
        // happens too, and then reads the item back from the inventory.
        rules->Request().AcquireItem(id, 1);
        return Getter().GetItem<T>(id);
    }
    RedDot::IRedDotNode& Node(std::int32_t id) { return rules->Resolve<RedDot::IRedDotNode>(Engine::BindingId(id)); }
    // Fires the result of a finished share directly, without any sharing taking place.
    void Share(bool success, std::int32_t id) {
        Signals::OnShareToSocialFinishedSignal s;
        s.Success = success;
        s.IllustrationId = id;
        rules->Resolve<Engine::SignalBus>().Fire(s);
    }
    std::string Saved() {
        // The completion callback is empty and nothing waits for it: the archive text is read as
        // soon as the request returns.
        rules->Request().Save([] {});
        return rules->archive.Text(kUser);
    }
};

TEST(Memories, PickUnlocksTheMemoirOnceAndCheckingClearsTheMarkEveryTime) {
    Project p;
    ItemMemory* first = p.Grant<ItemMemory>(kMemory1);
    ASSERT_NE(first, nullptr);
    // Only a memory was asked for, so this one memoir came from picking it.
    EXPECT_EQ(p.Getter().ItemCount(kMemoir), 1);
    EXPECT_TRUE(p.Node(902001007).Get(kMemory1, false));
    p.Grant<ItemMemory>(kMemory2);
    // The second memory finds the memoir already owned, and the count stays 1 instead of rising to
    // 2.
    EXPECT_EQ(p.Getter().ItemCount(kMemoir), 1);
    EXPECT_FALSE(first->HasChecked());
    // Checked twice on purpose: the state cannot change the second time, yet the notice and the
    // signal are both expected again.
    first->OnChecked();
    first->OnChecked();
    EXPECT_TRUE(first->HasChecked());
    EXPECT_FALSE(p.Node(902001007).Get(kMemory1, false));
    // Marks are kept per item id, so checking the first memory leaves the second one's mark alone.
    EXPECT_TRUE(p.Node(902001007).Get(kMemory2, false));
    // Two picks give 20032 twice; then each of the two checks gives notice 20023 followed by its
    // signal, six entries in all.
    EXPECT_EQ(p.heard, (std::vector<std::string>{"notice 20032", "notice 20032", "notice 20023", "checked",
                                                 "notice 20023", "checked"}));
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(first->ToString().rfind("[ItemMemory ", 0), 0u);
    EXPECT_NE(first->ToString().find("memoryState=Checked]"), std::string::npos);
}

TEST(Memories, ASavedStateOutsideTheEnumLoadsAsUncheckedWithAWarning) {
    // "1" is the control case, a valid saved state; the other two lie outside the enum.
    for (const char* state : {"1", "7", "-1"}) {
        SCOPED_TRACE(state);
        TK::Testing::InMemoryArchive device;
        {
            Project p;
            // Checking before the save makes the text hold state 1, the value that is replaced
            // below.
            p.Grant<ItemMemory>(kMemory1)->OnChecked();
            const std::string text = p.Saved();
            std::string replaced = text;
            if (std::string(state) != "1") {
                const std::string saved = R"("memoryState":1)";  // saves are compact
                const auto at = replaced.find(saved);
                ASSERT_NE(at, std::string::npos) << text;
                // For state "7" the text "memoryState":1 becomes "memoryState":7 and the rest of
                // the save stays as written.
                replaced.replace(at, saved.size(), std::string("\"memoryState\":") + state);
            }
            device.SetText(kUser, replaced);
        }
        // The capture must start before the project is built, since loading happens, and warns,
        // inside the constructor.
        Engine::Testing::LogCapture log;
        Project again(&device);
        auto* memory = again.Getter().GetItem<ItemMemory>(kMemory1);
        ASSERT_NE(memory, nullptr);
        const bool known = std::string(state) == "1";
        EXPECT_EQ(memory->HasChecked(), known);
        // Checked in both directions: the warning must appear for 7 and -1 and must be absent for
        // 1.
        EXPECT_EQ(log.Contains(Engine::LogLevel::Warning, "it loads as Unchecked"), !known);
    }
}

TEST(Illustrations, MarksFollowTheTypeAndASuccessfulShareCountsOnce) {
    Project p;
    ItemIllustration* main = p.Grant<ItemIllustration>(kMainCard);
    ItemIllustration* room = p.Grant<ItemIllustration>(kRoomCard);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(p.Node(902001020).Get(kMainCard, false));
    EXPECT_FALSE(p.Node(902001021).Get(kMainCard, false));
    EXPECT_TRUE(p.Node(902001021).Get(kRoomCard, false));
    // Clears the mark of this card alone; the other card's node is read again below to show that
    // it kept its own.
    main->SetIsDirty(false);
    EXPECT_FALSE(p.Node(902001020).Get(kMainCard, false));
    EXPECT_TRUE(p.Node(902001021).Get(kRoomCard, false));

    // Of these four results, the failed one and the repeated success leave no trace, so heard
    // gains two shared entries, the room card first.
    p.Share(false, kMainCard);
    p.Share(true, kRoomCard);
    p.Share(true, kMainCard);
    p.Share(true, kMainCard);
    EXPECT_TRUE(main->HasShared());
    EXPECT_TRUE(room->HasShared());
    EXPECT_EQ(p.heard, (std::vector<std::string>{"card 121001001", "card 121001002", "shared 121001002",
                                                 "shared 121001001"}));
}

TEST(Illustrations, TheShareSubscriptionComesBackAtLoadAndGoesWithTheItem) {
    TK::Testing::InMemoryArchive device;
    {
        Project p;
        p.Grant<ItemIllustration>(kMainCard);
        // Saved before any share, so the loaded card starts unshared and can still react to one.
        device.SetText(kUser, p.Saved());
    }
    Project again(&device);
    auto* card = again.Getter().GetItem<ItemIllustration>(kMainCard);
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->HasShared());
    // From here card may point to a destroyed item and must not be used again.
    again.rules->Request().RemoveItem(kMainCard);
    // A removed card hears nothing (the item may be gone).
    again.Share(true, kMainCard);
    // Nothing was picked since the login of this project, so even one entry would come from the
    // removed card.
    EXPECT_TRUE(again.heard.empty());
    // Granting the id again gives a card with its own subscription, and the same share now reaches
    // it.
    auto* fresh = again.Grant<ItemIllustration>(kMainCard);
    again.Share(true, kMainCard);
    EXPECT_TRUE(fresh->HasShared());
}

}  // namespace
}  // namespace Brevant::BusinessLogic::Memory
