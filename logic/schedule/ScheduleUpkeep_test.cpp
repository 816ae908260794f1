// Schedule upkeep over the rules' real container, inventory, notifications, red dots, record and
// archive texts, with the engine's frame loop for the backup's frame wait.

#include "logic/schedule/ScheduleUpkeep.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "definitions/configs/ScheduleConfigs.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/inventory/IItemUpdater.h"
#include "logic/dialoguetrees/FinishedDialogueTreeRecord.h"
#include "logic/reddot/IRedDotNode.h"
#include "logic/schedule/ItemSchedule.h"
#include "logic/testing/RulesProject.h"
#include "platform/app/testing/EngineTest.h"
#include "platform/dialogue/DialogueTree.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace Brevant::BusinessLogic::Schedule {
namespace {

using Defined::JumpTarget;
using Defined::ScheduleState;
using Defined::ScheduleType;
using Testing::RulesProject;
namespace Cfg = Brevant::Config;

constexpr const char* kUser = "player_one";

// A rules project with four schedules and one memory, logged in and ready for use. The preferences
// are declared before the rules that are built on them, so they are also destroyed after them.
struct Project {
    Engine::Prefs prefs{Testing::UnwrittenPrefsFile()};
    std::unique_ptr<RulesProject> rules;
    explicit Project(const TK::Testing::InMemoryArchive* earlier = nullptr) {
        // Configs and bindings go in through this callback so that they are in place by the login
        // at the end of the constructor.
        auto prepare = [](RulesProject& r) {
            auto add = [&r](std::int32_t id, ScheduleType type, JumpTarget target, std::string name,
                            std::string tree) -> Cfg::ScheduleConfig* {
                auto config = std::make_unique<Cfg::ScheduleConfig>();
                config->Id = id;
                config->Name = std::move(name);
                config->ScheduleType = type;
                config->JumpTarget = target;
                config->Dialogue.Name = std::move(tree);
                Cfg::ScheduleConfig* raw = config.get();
                r.configs.AddConfig(std::move(config));
                return raw;
            };
            auto memory = std::make_unique<Cfg::MemoryConfig>();
            memory->Id = 114001001;
            memory->Dialogue.Name = "memory_m1";
            r.configs.AddConfig(std::move(memory));
            // The slash in the name is deliberate: it cannot stand in a file name as it is, so the
            // backup test also covers a name the archive has to change.
            add(109001001, ScheduleType::Normal, JumpTarget::DialogueTree, "抉择/结局", "scene_a");
            add(109001002, ScheduleType::Story, JumpTarget::DialogueTree, "二", "scene_b");
            // Its own tree name is empty, so a name found for this schedule can only come from the
            // linked memory.
            Cfg::ScheduleConfig* s3 = add(109001003, ScheduleType::Story, JumpTarget::MemoirZhoumingxuan, "三", "");
            // The chat schedule does name a tree, which shows that the type decides and not
            // whether the field is filled.
            add(109001004, ScheduleType::Normal, JumpTarget::Chat, "四", "scene_d");
            // The memory has to be in the collection before this lookup, which is why it is added
            // ahead of the schedules.
            s3->ItemAutoUnlocked.SetTarget(r.configs.GetBaseConfig(114001001));
            InstallScheduleUpkeepBindings(r.container);
            InstallScheduleSwitchBindings(r.container);
        };
        // With an earlier archive the user's saved text is loaded, as after a restart; without one
        // the user starts as a new player.
        rules = earlier ? std::make_unique<RulesProject>(prefs, earlier, std::vector<std::string>{kUser}, prepare)
                        : std::make_unique<RulesProject>(prefs, nullptr, std::vector<std::string>{}, prepare);
        rules->LoginOnGameScene(kUser);
    }
    // Adds the item through the updater and returns the inventory's own object, so tests change
    // the same schedule the services see.
    ItemSchedule* Add(std::int32_t id) {
        rules->Resolve<TK::GameBase::IItemUpdater>().AddItem(id, 1);
        return rules->Resolve<TK::GameBase::IItemGetter>().GetItem<ItemSchedule>(id);
    }
    DialogueTrees::FinishedDialogueTreeRecord& Record() {
        return rules->Resolve<DialogueTrees::FinishedDialogueTreeRecord>();
    }
    // The upkeep code asks the record by tree name, so an otherwise empty tree with its name set
    // is enough to leave a mark.
    void Mark(const std::string& tree) {
        Engine::Dialogue::DialogueTree t;
        t.SetName(tree);
        Record().MarkDialogueTreeFinish(t);
    }
    // Every red dot node is bound under its own numeric id, the same ids the components ask for in
    // Construct.
    RedDot::IRedDotNode& Node(std::int32_t id) { return rules->Resolve<RedDot::IRedDotNode>(Engine::BindingId(id)); }
};

class ScheduleUpkeepTest : public Engine::Testing::EngineTest {};

// Checks both sides of the one-frame delay, and that blocking a schedule makes no backup while
// finishing it afterwards does.
TEST_F(ScheduleUpkeepTest, EachEntryIntoFinishedGivesOneBackupAFrameLater) {
    Project p;
    auto& archive = p.rules->archive;
    ItemSchedule* direct = p.Add(109001001);
    ItemSchedule* blocked = p.Add(109001002);
    Frame();
    direct->Finish();
    // Named "<id>_<Name>"; the archive makes the name safe for a file.
    EXPECT_EQ(BackupOnScheduleFinished::BackupName(*direct), "109001001_抉择/结局");
    // The routine has been started but is still waiting for the next frame, so nothing may be
    // saved yet.
    EXPECT_FALSE(archive.ArchiveExists("109001001_抉择/结局"));
    Frame();
    EXPECT_TRUE(archive.ArchiveExists("109001001_抉择/结局"));

    blocked->BlockByEnd(nullptr);
    // Two frames are more than the one a backup needs, so its absence shows that none was started
    // and not that it is late.
    Frames(2);
    EXPECT_FALSE(archive.ArchiveExists("109001002_二"));
    // The replay that avoids every ending finishes it: a backup too.
    blocked->Finish();
    Frame();
    EXPECT_TRUE(archive.ArchiveExists("109001002_二"));
}

// Runs each state and type through a single repair, then repairs several schedules with one call.
TEST_F(ScheduleUpkeepTest, TryToFixRemovesAStaleMarkOfAnUnfinishedSceneOrMemoryOnly) {
    struct Case {
        std::int32_t schedule;
        std::string tree;
        ScheduleState state;
        bool fixed;
    };
    const std::vector<Case> cases = {
        {109001001, "scene_a", ScheduleState::Ongoing, true},
        {109001003, "memory_m1", ScheduleState::Ongoing, true},
        {109001001, "scene_a", ScheduleState::Finished, false},
        {109001001, "scene_a", ScheduleState::EndBlocked, false},
        {109001004, "scene_d", ScheduleState::Ongoing, false},  // a chat schedule has no scene
    };
    // Each case gets its own project, since 109001001 appears three times and a state or mark left
    // by one case would change the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.schedule);
        Project p;
        ItemSchedule* schedule = p.Add(c.schedule);
        if (c.state == ScheduleState::Finished) schedule->Finish();
        if (c.state == ScheduleState::EndBlocked) schedule->BlockByEnd(nullptr);
        p.Mark(c.tree);
        auto& fix = p.rules->Resolve<FixUnFinishedSchedule>();
        EXPECT_EQ(fix.TryToFix(*schedule), c.fixed);
        // The mark must be gone exactly when the repair reports success; a refused repair has to
        // leave it in the record.
        EXPECT_EQ(p.Record().HasDialogueTreeFinished(std::string_view(c.tree)), !c.fixed);
        // False in every case: either the first call removed the mark, or the reason for refusing
        // still holds.
        EXPECT_FALSE(fix.TryToFix(*schedule));
    }
    // Both schedules are unfinished and both trees are marked, so an empty record shows that the
    // walk went past the first one it repaired.
    Project p;
    p.Add(109001001);
    p.Add(109001002);
    p.Mark("scene_a");
    p.Mark("scene_b");
    p.rules->Resolve<FixUnFinishedSchedule>().TryToFixAll();
    EXPECT_TRUE(p.Record().FinishedDialogueTreeList().empty());
}

// Sets flags and dots that contradict each other, runs the components by hand, and checks that the
// schedules' states win.
TEST_F(ScheduleUpkeepTest, TheSceneComponentsRealignTheScheduleRedDots) {
    Project p;
    ItemSchedule* normalDone = p.Add(109001001);
    ItemSchedule* storyOpen = p.Add(109001002);
    ItemSchedule* storyDone = p.Add(109001003);
    normalDone->Finish();
    storyDone->Finish();
    // The flags are raised after Finish to give finished schedules that are still dirty, the case
    // that Fix clears.
    normalDone->SetIsDirty(true);
    storyDone->SetIsDirty(true);
    auto& story = p.Node(902001022);
    auto& room = p.Node(902001018);
    auto& mainline = p.Node(902001006);
    // Out of line as a damaged save or an older version leaves them.
    story.Set(109001002, false);
    story.Set(109001003, true);
    mainline.Set(109001002, true);
    mainline.Set(109001001, true);
    // The room's entry for the story node is set to off while an open story schedule is dirty, so
    // Fix has to work out the stories first and then carry the result here.
    room.Set(902001022, false);

    Engine::GameObject& object = Engine::GameObject::Create("Fix");
    auto& fix = object.AddComponent<FixStoryRedDot>();
    // Injecting supplies the nodes and the getter; before that Fix would return at once, as its
    // pointers are null.
    p.rules->container.Inject(fix);
    fix.Fix();
    EXPECT_FALSE(normalDone->IsDirty());
    EXPECT_FALSE(storyDone->IsDirty());
    // Only finished schedules lose their flag. The open one stays dirty, and its dot, set to off
    // above, must come on to match.
    EXPECT_TRUE(storyOpen->IsDirty());
    EXPECT_TRUE(story.Get(109001002, false));
    EXPECT_FALSE(story.Get(109001003, false));
    // Compared with the story node's total state, which the still open story schedule keeps lit.
    EXPECT_EQ(room.Get(902001022, false), story.Get());

    auto& reset = object.AddComponent<ResetStoryScheduleOnMainLineRedDot>();
    p.rules->container.Inject(reset);
    reset.Reset();
    EXPECT_FALSE(mainline.Get(109001002, false));
    // The components hold pointers to nodes and a getter owned by the project, so the object is
    // destroyed while the project still exists.
    Engine::DestroyImmediate(object);
}

// Covers the default for a key that was never written, the calls to subscribers, and a saved value
// read by a second project.
TEST_F(ScheduleUpkeepTest, SwitchesReadOnForANewPlayerAndKeepOffAfterARestart) {
    TK::Testing::InMemoryArchive device;
    {
        Project p;
        auto& normal = p.rules->Resolve<ScheduleNotificationSwitch>();
        // Resolved through the interface and not the class, so the test also covers the interface
        // binding.
        auto& storySwitch = p.rules->Resolve<Storage::IGetValue<Defined::StoryScheduleNotificationState>>();
        EXPECT_EQ(normal.Get(), Defined::ScheduleNotificationState::On);
        EXPECT_EQ(storySwitch.Get(), Defined::StoryScheduleNotificationState::On);
        std::vector<Defined::ScheduleNotificationState> heard;
        normal.Subscribe([&](Defined::ScheduleNotificationState s) { heard.push_back(s); });
        normal.Set(Defined::ScheduleNotificationState::Off);
        normal.Set(Defined::ScheduleNotificationState::Off);
        // Setting Off twice is heard twice, because Set calls its subscribers without comparing
        // the new state with the old one.
        EXPECT_EQ(heard.size(), 2u);
        p.rules->Request().Save([] {});
        // The saved text is copied out because this project and its archive end with the block;
        // the next project loads from the copy.
        device.SetText(kUser, p.rules->archive.Text(kUser));
    }
    Project again(&device);
    EXPECT_EQ(again.rules->Resolve<ScheduleNotificationSwitch>().Get(), Defined::ScheduleNotificationState::Off);
    // The story switch was never set, so it still reads On, which also shows that the two keys do
    // not share a value.
    EXPECT_EQ(again.rules->Resolve<StoryScheduleNotificationSwitch>().Get(), Defined::StoryScheduleNotificationState::On);
}

}  // namespace
}  // namespace Brevant::BusinessLogic::Schedule
