// One-time data patches on live scene objects: which targets a build and channel choose,
// the order of the due patches, the record across two runs, later reports and rollbacks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "definitions/channel/IChannelInfo.h"
#include "definitions/configs/SettingsAssets.h"
#include "logic/patch/Patches.h"
#include "platform/app/testing/EngineTest.h"
#include "platform/scene/GameObject.h"

namespace Brevant::Support::Patch {
namespace {

using Defined::ChannelId;
using Defined::PatchTiming;

// Matches by shared bits with TapTap, so in these tests a Default mask passes and a HuaWei mask
// does not.
class TestChannel final : public Config::IChannelInfo {
    ENGINE_TYPE(TestChannel, Config::IChannelInfo)
public:
    ChannelId id = ChannelId::TapTap;
    std::string GetChannelName() override { return "TapTap"; }
    ChannelId GetChannelId() override { return id; }
    std::string GetVersion() override { return "2.3.1"; }
    bool IsValidChannel(ChannelId mask) override { return Defined::SharesBit(mask, id); }
};

// One list for all test patches, filled in the order they run. Being static it outlives each test,
// which is why SetUp clears it.
std::vector<std::string>& Applied() {
    static std::vector<std::string> applied;
    return applied;
}

// Reports at once with `outcome`, or never while `later` (the test reports).
class TestPatch final : public PatchBase {
    ENGINE_TYPE(TestPatch, PatchBase)
public:
    bool outcome = true;
    bool later = false;
    void Apply() override {
        PatchBase::Apply();
        // Noted before the report, so patches that fail or report later still count as run.
        Applied().push_back(Id);
        if (!later) OnApplied(outcome);
    }
};

// Googletest builds a new fixture for each test, so the record starts empty every time. The
// patches keep pointers to its build, record and channel.
class PatchesTest : public Engine::Testing::EngineTest {
protected:
    PatchesTest() { build.Version = "2.3.1"; }
    TestPatch& Add(const std::string& id, std::vector<PatchBase::TargetInfo> infos,
                   PatchTiming timing = PatchTiming::OnGameSceneLoaded) {
        auto& patch = Engine::GameObject::Create(id).AddComponent<TestPatch>();
        // Passes the dependencies by hand. All patches get the same record, so a mark made in one
        // run is seen in the next.
        patch.Construct(&build, record, channel);
        patch.Id = id;
        patch.Infos = std::move(infos);
        patch.Timing = timing;
        return patch;
    }
    // Keeps the order of the given list, which decides between patches of equal version. The
    // manager applies them by itself at its start, or when a test calls it directly.
    PatchManager& Manager(const std::vector<TestPatch*>& list) {
        auto& manager = Engine::GameObject::Create("Patches").AddComponent<PatchManager>();
        for (TestPatch* p : list) manager.patches.emplace_back(p);
        return manager;
    }
    void SetUp() override {
        EngineTest::SetUp();
        Applied().clear();
    }

    Config::BuildInfo build;
    PatchRecord record;
    TestChannel channel;
};

TEST_F(PatchesTest, TheBuildsVersionTextAndChannelChooseWhatApplies) {
    struct Case {
        const char* what;
        std::vector<PatchBase::TargetInfo> infos;
        bool applies;
    };
    // All rows run as build 2.3.1 on TapTap. In "another channel first" the HuaWei target is
    // passed over and the second one matches. In "this channel first" the TapTap target is taken
    // at once, its 1.0 fails, and the matching target behind it is not tried.
    const Case cases[] = {
        {"exact version", {{"2.3.1", ChannelId::Default}}, true},
        {"one more part", {{"2.3.1.0", ChannelId::Default}}, false},
        {"another version", {{"2.3.2", ChannelId::Default}}, false},
        {"any version", {{"ANY", ChannelId::TapTap}}, true},
        {"another channel only", {{"ANY", ChannelId::HuaWei}}, false},
        {"another channel first, then every channel", {{"9.9", ChannelId::HuaWei}, {"2.3.1", ChannelId::Default}}, true},
        {"this channel first, a wrong version", {{"1.0", ChannelId::TapTap}, {"2.3.1", ChannelId::Default}}, false},
        {"no target", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestPatch& patch = Add(c.what, c.infos);
        EXPECT_EQ(patch.CanApply(), c.applies);
    }
    EXPECT_EQ(log_.Count(Engine::LogLevel::Warning), 0u) << "a patch that does not apply logs nothing";
    // Version and channel would both match here, so only the timing can keep this patch from
    // running.
    TestPatch& wrongTiming = Add("timing", {{"ANY", ChannelId::Default}}, PatchTiming::NotSpecified);
    Manager({&wrongTiming}).ApplyPatches_OnGameSceneLoaded();
    EXPECT_TRUE(Applied().empty()) << "a patch without its moment never runs";
}

TEST_F(PatchesTest, DuePatchesApplyLowestVersionFirstWithAnyBeforeAll) {
    std::vector<TestPatch*> made;
    // The number after # is the place in the input. It tells the two 1.2 patches apart and shows
    // that #1 stays ahead of #4. Expecting 1.9 before 1.10 checks that the parts compare as
    // numbers, since as text 1.10 would come first.
    for (const char* version : {"1.10", "1.2", "ANY", "1.9", "1.2"})
        made.push_back(&Add(std::string(version) + "#" + std::to_string(made.size()), {{version, ChannelId::Default}}));
    std::vector<PatchBase*> due(made.begin(), made.end());
    PatchManager::SortByVersion(due);
    std::vector<std::string> ids;
    for (PatchBase* p : due) ids.push_back(p->Id);
    EXPECT_EQ(ids, (std::vector<std::string>{"ANY#2", "1.2#1", "1.2#4", "1.9#3", "1.10#0"}));
}

TEST_F(PatchesTest, AnAppliedPatchRunsOnceAFailedOneAgainAndALateReportCounts) {
    TestPatch& any = Add("any", {{"ANY", ChannelId::Default}});
    TestPatch& late = Add("late", {{"2.3.1", ChannelId::Default}});
    late.later = true;
    TestPatch& failing = Add("failing", {{"2.3.1", ChannelId::Default}});
    failing.outcome = false;
    TestPatch& elsewhere = Add("elsewhere", {{"ANY", ChannelId::HuaWei}});
    // The list order differs from the expected one on purpose: "any" moves to the front, "late"
    // and "failing" share 2.3.1 and keep their order, and "elsewhere" drops out for its channel,
    // which leaves the three patches in the log line.
    PatchManager& manager = Manager({&late, &failing, &any, &elsewhere});
    Frame();  // the manager starts
    EXPECT_EQ(Applied(), (std::vector<std::string>{"any", "late", "failing"}));
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Info, "[Patch]Manager::应用[OnGameSceneLoaded]补丁:一共找到3个补丁"));
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Info, "[Patch]应用补丁:[Patch any / [VANY/Default]]"));
    EXPECT_TRUE(record.HasPatched("any"));
    // It has run but not reported, and only a successful report writes the mark.
    EXPECT_FALSE(record.HasPatched("late"));
    late.OnApplied(true);
    EXPECT_TRUE(record.HasPatched("late"));
    EXPECT_FALSE(record.HasPatched("failing"));

    // The next start over the same record.
    Applied().clear();
    manager.ApplyPatches_OnGameSceneLoaded();
    // "any" and "late" are marked by now and "elsewhere" still has no target, so the failed patch
    // is the only one due.
    EXPECT_EQ(Applied(), (std::vector<std::string>{"failing"}));
    std::size_t skipped = 0;
    for (const auto& line : log_.Lines()) skipped += line.message.find("[Patch]当前补丁已打过，忽略:[Patch ") != std::string::npos;
    // One warning each for "any" and "late", both from the second run. "elsewhere" is turned down
    // without a warning.
    EXPECT_EQ(skipped, 2u);
    std::size_t failed = 0;
    for (const auto& line : log_.Lines()) failed += line.message.find("[Patch]补丁应用失败") != std::string::npos;
    // The log covers both runs, and "failing" reported failure once in each.
    EXPECT_EQ(failed, 2u);
}

TEST_F(PatchesTest, ARollbackForgetsOnlyAnAppliedPatchItsUndoAccepts) {
    TestPatch& patch = Add("fix", {{"2.3.1", ChannelId::Default}});
    // Version and channel match, so the refusal comes from the missing mark alone, as the warning
    // confirms.
    EXPECT_FALSE(patch.CanRollback());
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Warning, "[Patch]当前补丁尚未打过，忽略:[Patch fix"));
    record.OnPatch("fix");
    EXPECT_TRUE(patch.CanRollback());
    // TestPatch keeps the default OnWillRollback, which accepts, so the mark is removed.
    EXPECT_TRUE(patch.Rollback());
    EXPECT_FALSE(record.HasPatched("fix"));
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Info, "[Patch]回滚补丁成功:[Patch fix"));
    record.OnRollback("never");  // absent: nothing
}

}  // namespace
}  // namespace Brevant::Support::Patch
