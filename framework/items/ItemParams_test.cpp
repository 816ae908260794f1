/*
 * Exercises the pooled item list, the pooled parameter bundles and the dice roller. The list tests
 * seed entries with AddNoCheck, which leaves repeated ids alone, and then apply one operation and
 * compare the whole content. The pool tests compare raw pointers to see whether an object released
 * earlier is the one handed out next, so the order of Dispose and Create calls matters there.
 */
#include "framework/items/ItemParams.h"

#include <limits>
#include <map>

#include <gtest/gtest.h>

#include "framework/helpers/DiceRoller.h"
#include "framework/params/Params.h"
#include "platform/core/Random.h"

namespace TK::GameBase {
namespace {

// Ties one claimed list to a scope, so it returns to the pool even if the test body leaves early.
// It must not be copied, because each copy would dispose the same object.
struct Claimed {
    ItemParams* p = ItemParams::Create();
    ~Claimed() { p->Dispose(); }
    ItemParams* operator->() const { return p; }
};

TEST(ItemParamsTest, AddMergesEqualIdsIntoDefaultAndAddNoCheckAppends) {
    struct Case {
        const char* what;
        std::vector<ItemData> before;
        ItemData add;
        std::vector<ItemData> after;
    } cases[] = {
        {"merge",
         {{108001002, 5, ItemState::Default}},
         {108001002, 7, ItemState::Default},
         {{108001002, 12, ItemState::Default}}},
        {"state becomes Default",
         {{108002001, 2, ItemState::Default}},
         {108002001, 1, ItemState::Finished},
         {{108002001, 3, ItemState::Default}}},
        {"new id appended as given",
         {{108001002, 2, ItemState::Default}},
         {108002001, 1, ItemState::Finished},
         {{108001002, 2, ItemState::Default}, {108002001, 1, ItemState::Finished}}},
        {"negative and zero counts merge",
         {{108001002, 2, ItemState::Equipped}},
         {108001002, -2, ItemState::Default},
         {{108001002, 0, ItemState::Default}}},
        {"wraps at 32 bits",
         {{1, std::numeric_limits<std::int32_t>::max(), ItemState::Default}},
         {1, 1, ItemState::Default},
         {{1, std::numeric_limits<std::int32_t>::min(), ItemState::Default}}},
    };
    for (const Case& c : cases) {
        Claimed list;
        // Seeding through Add would already merge repeated ids and reset their state, so the
        // starting entries are appended unchecked.
        for (const ItemData& e : c.before) list->AddNoCheck(e.ItemId, e.Num, e.State);
        // For the merge case 5 + 7 gives 12. In the wrap case the largest 32-bit value plus 1
        // becomes the smallest.
        list->Add(c.add.ItemId, c.add.Num, c.add.State);
        EXPECT_EQ(list->Values(), c.after) << c.what;
    }
    Claimed twice;
    twice->AddNoCheck(108001002, 5, ItemState::Default);
    twice->AddNoCheck(108001002, 7, ItemState::Default);
    EXPECT_EQ(twice->Count(), 2);
}

TEST(ItemParamsTest, RemoveIndexerCloneAndText) {
    Claimed list;
    list->AddNoCheck(1, 1, ItemState::Default);
    list->AddNoCheck(2, 2, ItemState::Default);
    list->AddNoCheck(1, 3, ItemState::Default);
    list->Remove(1);  // every entry of the id
    EXPECT_EQ(list->Values(), (std::vector<ItemData>{{2, 2, ItemState::Default}}));
    list->Remove(9);
    EXPECT_EQ(list->Count(), 1);
    // One entry is left, so -1 and 1 are the nearest indices outside the list on either side.
    for (int index : {-1, 1}) EXPECT_EQ((*list.p)[index], ItemData(0, 0, ItemState::NotSpecified));

    list->Add(108001002, 5, ItemState::Default);
    // Each entry is followed by a comma, the last one too, so the text ends in ",]".
    EXPECT_EQ(list->ToString(),
              "[ItemParams Count = 2, Items = [ItemData: ItemId=2, Num=2, State=Default],"
              "[ItemData: ItemId=108001002, Num=5, State=Default],]");
    // The clone is claimed separately and has no scope guard, so it needs its own Dispose at the
    // end.
    ItemParams* copy = list->Clone();
    EXPECT_NE(copy, list.p);
    EXPECT_EQ(copy->Values(), list->Values());
    copy->Sort([](const ItemData& a, const ItemData& b) { return a.ItemId > b.ItemId; });
    EXPECT_EQ((*copy)[0].ItemId, 108001002);
    // Only the entry with Num 5 matches; the one with Num 2 stays.
    list->RemoveAll([](const ItemData& e) { return e.Num > 3; });
    EXPECT_EQ(list->Count(), 1);
    copy->Dispose();
}

TEST(ItemParamsTest, AReturnedListComesBackEmptyAndKeepsItsStorage) {
    ItemParams* a = ItemParams::Create();
    for (int i = 0; i < 20; ++i) a->AddNoCheck(i, i, ItemState::Default);
    // Taken after the last add, since growing the vector could move its storage.
    const ItemData* storage = a->Values().data();
    a->Dispose();
    ItemParams* b = ItemParams::Create();
    EXPECT_EQ(b, a);  // the same object, most recently released
    EXPECT_EQ(b->Count(), 0);
    b->AddNoCheck(1, 1, ItemState::Default);
    EXPECT_EQ(b->Values().data(), storage);  // the list stays with its object
    b->Dispose();
}

TEST(ParamsTest, BundlesComeFromThePoolOfTheirFormAndKeepValuesWhileIdle) {
    auto* triple = ParamsFactory::Create(std::string("contact"), 2, 5);
    EXPECT_EQ(triple->Param1, "contact");
    EXPECT_EQ(triple->Param3, 5);
    triple->Dispose();
    // Reads the object while it is idle: Dispose neither destroys it nor resets its fields.
    EXPECT_EQ(triple->Param2, 2);  // not cleared in the pool
    auto* again = ParamsFactory::Create(std::string("x"), 1, 1);
    EXPECT_EQ(again, triple);
    auto* pair = ParamsFactory::Create(std::string("y"), 1);  // another form, another pool
    // The two pointers have unrelated types, so they are compared as plain addresses.
    EXPECT_NE(static_cast<void*>(pair), static_cast<void*>(again));
    {
        ScopedParams<Params<std::string, int>> scoped(pair);
        EXPECT_EQ(scoped->Param1, "y");
    }
    EXPECT_EQ(ParamsFactory::Create(std::string("z"), 0), pair);  // the scope disposed it
    // Gives back the object claimed inside the expectation above, which is the same one as pair.
    ObjectPool<Params<std::string, int>>::Release(pair);
    again->Dispose();
}

TEST(DiceRollerTest, RangesAndEdges) {
    Engine::Random random(1234);
    DiceRoller dice(random);
    int heads = 0;
    for (int i = 0; i < 2000; ++i) {
        // The upper bound of the integer range is exclusive, so 3 is the only possible result.
        EXPECT_EQ(dice.RollFromRange(3, 4), 3);
        EXPECT_FALSE(dice.Roll01(0.0f));
        heads += dice.RollCoin() ? 1 : 0;
        const float f = dice.RollFromRange(std::pair{2.0f, 3.0f});
        EXPECT_GE(f, 2.0f);
        EXPECT_LE(f, 3.0f);
    }
    // With 2000 flips about 1000 heads are expected and the standard deviation is about 22, so the
    // limits lie more than four deviations away. The fixed seed makes the result repeatable.
    EXPECT_GT(heads, 900);
    EXPECT_LT(heads, 1100);
}

}  // namespace
}  // namespace TK::GameBase
