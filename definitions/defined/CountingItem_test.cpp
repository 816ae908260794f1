#include "definitions/defined/CountingItem.h"

#include <map>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/defined/CountingItemWithWeight.h"
#include "platform/core/testing/LogCapture.h"
#include "platform/di/Container.h"

namespace Brevant::Defined {
namespace {

using TK::GameBase::BaseConfig;

// Keeps the (id, count) pairs in call order, so a test can check the order of grants as well. The
// other overrides do nothing or return empty answers.
class RecordingUpdater final : public TK::GameBase::IItemUpdater {
public:
    std::vector<std::pair<std::int32_t, std::int32_t>> added;
    TK::GameBase::ItemBase* GetItem(std::int32_t) const override { return nullptr; }
    bool HasItem(std::int32_t) const override { return false; }
    std::int32_t ItemCount(std::int32_t) const override { return 0; }
    void AddItem(std::int32_t id, std::int32_t num) override { added.emplace_back(id, num); }
    void UnlockItem(std::int32_t) override {}
    void Acquire(const TK::GameBase::ItemParams*) override {}
    void ConsumeItem(std::int32_t, std::int32_t) override {}
};

BaseConfig Config(std::int32_t id) {
    BaseConfig c;
    c.Id = id;
    c.Name = "c" + std::to_string(id);
    return c;
}

TEST(CountingItemCollectionTest, MergeAddsToTheSameRecordWhileAddAppendsClones) {
    BaseConfig a = Config(108001002), b = Config(108002001);
    CountingItemCollection* collection = CountingItemCollection::Claim();
    collection->Add(&a, 3);
    collection->Add(&b, 1);
    CountingItem* mine = CountingItem::Claim(&a, 2);
    // Record a already has an entry with 3, so this raises it to 5 and the list stays at two.
    collection->MergeOrAdd(*mine);
    ASSERT_EQ(collection->Count(), 2);
    EXPECT_EQ((*collection)[0]->Num, 5);
    EXPECT_EQ((*collection)[1]->Num, 1);
    collection->Add(*mine);
    EXPECT_EQ(collection->Count(), 3);
    EXPECT_NE((*collection)[2], mine);  // a clone: the caller keeps its item
    EXPECT_EQ((*collection)[3], nullptr);
    EXPECT_EQ((*collection)[-1], nullptr);
    EXPECT_EQ(collection->ToString(),
              "[(3)[([108001002/c108001002])x5], [([108002001/c108002001])x1], "
              "[([108001002/c108001002])x2], ]");
    collection->Dispose();
    // Disposing the collection must not touch the caller's item, which is why it still reads 2 and
    // needs its own Dispose.
    EXPECT_EQ(mine->Num, 2);
    mine->Dispose();
}

TEST(CountingItemCollectionTest, ClearedAndDisposedItemsGoBackToTheirPool) {
    BaseConfig a = Config(1);
    CountingItemCollection* collection = CountingItemCollection::Claim();
    collection->Add(&a, 1);
    collection->Add(&a, 2);
    // Taken while two items are claimed, and compared only as a difference, so items left in the
    // pool by other tests don't matter.
    const int pooledBefore = TK::GameBase::ObjectPool<CountingItem>::GetSize();
    collection->Clear();
    EXPECT_EQ(collection->Count(), 0);
    EXPECT_EQ(TK::GameBase::ObjectPool<CountingItem>::GetSize(), pooledBefore + 2);
    collection->Add(&a, 3);
    collection->Dispose();
    EXPECT_EQ(TK::GameBase::ObjectPool<CountingItem>::GetSize(),
              pooledBefore + 2);  // claimed one, returned one
}

TEST(CountingItemCollectionTest, OnlyACollectionFromTheContainerGrants) {
    BaseConfig a = Config(108001002), b = Config(108002001);
    RecordingUpdater updater;
    Engine::Container container;
    container.Bind<TK::GameBase::IItemUpdater>().FromInstance(&updater);
    // The binding is made before Start, and the factory keeps a pointer to the container, which
    // must therefore outlive it.
    container.Start();
    CountingItemCollection::Factory factory(container);

    CountingItemCollection* granted = factory.Create();
    granted->Add(&a, 30);
    granted->Add(&b, 2);
    EXPECT_TRUE(granted->Acquire());
    EXPECT_EQ(updater.added,
              (std::vector<std::pair<std::int32_t, std::int32_t>>{{108001002, 30}, {108002001, 2}}));
    EXPECT_EQ(granted->Count(), 2);  // the collection itself is unchanged
    granted->Dispose();

    // Emptied so that the later check sees only what the second collection grants.
    updater.added.clear();
    CountingItemCollection* loose = CountingItemCollection::Claim();
    loose->itemUpdater = nullptr;
    loose->Add(&a, 30);
    // Has to exist before Acquire runs, as that call writes the error being looked for.
    Engine::Testing::LogCapture log;
    EXPECT_FALSE(loose->Acquire());
    EXPECT_TRUE(updater.added.empty());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "[CountingItemCollection]no item updater"));
    loose->Dispose();
}

TEST(CountingItemWithWeightTest, WeightedDrawsFollowTheWeightsAndTheEdgeCasesAreSound) {
    // Config before :: names the namespace, although a function Config is also in scope: lookup
    // there skips functions.
    Config::CountingItemWithWeight item;
    Engine::Random random(20240125);
    EXPECT_EQ(item.Num(random), 0);

    item.Weights = {{10, 20, 70}, {20, 50, 30}};
    int low = 0;
    const int draws = 4000;
    for (int i = 0; i < draws; ++i) {
        const int n = item.Num(random);
        ASSERT_GE(n, 10);
        ASSERT_LT(n, 50);
        // The two ranges meet at 20 without overlapping, so a value below 20 can only come from
        // the first.
        low += n < 20 ? 1 : 0;
    }
    // The expected share is 70 / (70 + 30). Over 4000 draws the standard deviation is about 0.007,
    // so 0.05 leaves ample room.
    EXPECT_NEAR(low / double(draws), 0.7, 0.05);

    struct Case {
        std::vector<Config::RangeWeight> weights;
        std::vector<int> allowed;
    };
    // Ranges are kept to a single possible value, such as {1, 2} giving only 1, so the drawn value
    // shows which entry was picked. In the fourth case the total is -5 + 2 = -3, which leads to
    // the uniform pick.
    const std::vector<Case> cases = {
        {{{5, 5, 1}}, {5}},                 // an empty range gives its x
        {{{9, 3, 1}}, {9}},                 // also a reversed one
        {{{1, 1, 0}, {2, 2, 0}}, {1, 2}},   // zero total: uniform over the entries
        {{{1, 2, -5}, {7, 7, 2}}, {1, 7}},  // negative total too
        {{{3, 3, 0}, {4, 5, 10}}, {4}},     // a zero weight is never chosen otherwise
    };
    for (const Case& c : cases) {
        item.Weights = c.weights;
        std::map<int, int> seen;
        for (int i = 0; i < 200; ++i) ++seen[item.Num(random)];
        for (const auto& [value, count] : seen) {
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), value), c.allowed.end()) << value;
        }
        // Together with the check above, this demands that every allowed value turned up. With two
        // equally likely entries, 200 draws practically cannot miss one.
        EXPECT_EQ(seen.size(), c.allowed.size());
    }
    item.Weights = {{10, 20, 70}};
    BaseConfig target = Config(108002001);
    // Without a target the text would start with NULL instead of the record.
    item.Target.SetTarget(&target);
    EXPECT_EQ(item.ToString(), "[[108002001/c108002001] / [[(10, 20) / 70]]]");
}

}  // namespace
}  // namespace Brevant::Defined
