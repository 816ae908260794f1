/*
 * Runs the save library from its public calls down to the bytes on disk. Most values go through
 * SaveDataFile::Save, which changes the document in memory, then Write, and come back through a
 * SaveDataDocument opened from the folder. Tests of bad input take good saved text, edit it and
 * load the result, so they depend on the exact spelling of the stored form. The fixture gives each
 * test an empty folder of its own, and the types declared first add unbounded nesting, a scene
 * reference and an item class without a description.
 */
#include "platform/io/SaveData.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/io/AtomicFile.h"
#include "platform/io/SaveDataCodec.h"
#include "platform/io/testing/SaveDataTestTypes.h"

namespace SaveDataTest {

// A polymorphic class with data, listed as the first base of UndescribedItem. On the common ABIs
// this puts the StoredItem part at a nonzero offset, so a pointer to the whole object and a
// pointer to its StoredItem part are different addresses.
struct Tagged {
    virtual ~Tagged() = default;
    int tag = 0;
};
// Inherits StoredItem's description and gives none of its own, so what the object reports about
// itself does not match its real class or layout.
class UndescribedItem : public Tagged, public StoredItem {};

// A class whose items point at further items: nesting without a bound.
class ChainLink {
    ENGINE_TYPE(ChainLink)
    virtual ~ChainLink() = default;
    // Null ends the chain. Each link owns the next one, so destroying the head directly would
    // recurse once per link; Unchain takes long chains apart first.
    std::unique_ptr<ChainLink> next;
    static void DescribeType(Engine::TypeBuilder<ChainLink>& t) { t.Field("next", &ChainLink::next); }
};

// Nests through a map instead of a pointer. One link costs three levels of JSON (the array of
// pairs, the pair, the object) where a ChainLink costs one, so the two reach the nesting bound in
// different ways.
class BranchLink {
    ENGINE_TYPE(BranchLink)
    virtual ~BranchLink() = default;
    std::map<int, std::unique_ptr<BranchLink>> children;
    static void DescribeType(Engine::TypeBuilder<BranchLink>& t) { t.Field("children", &BranchLink::children); }
};

class SceneNode : public Engine::Object {
    ENGINE_TYPE(SceneNode)
};

struct WithSceneRef {
    ENGINE_STRUCT(WithSceneRef)
    int kept = 0;
    Engine::Ref<SceneNode> target;
    static void DescribeType(Engine::TypeBuilder<WithSceneRef>& t) {
        // The reference is described like any other field. Its absence from the saved text is
        // therefore decided by the save walk and is not a gap in this description.
        t.Field("kept", &WithSceneRef::kept).Field("target", &WithSceneRef::target);
    }
};

}  // namespace SaveDataTest

ENGINE_ENUM(SaveDataTest::Grade, None, Rare, Cursed);
// An object behind an owning pointer is stored under its class name and rebuilt through the
// registry, so saving a chain would fail as not registered without these two lines. WithSceneRef
// is saved by value and needs no such line.
ENGINE_REGISTER_TYPE(SaveDataTest::ChainLink);
ENGINE_REGISTER_TYPE(SaveDataTest::BranchLink);

namespace Engine {
namespace {

using namespace SaveDataTest;
namespace fs = std::filesystem;

// Compares floats by pattern, because == takes -0.0f and 0.0f for equal and would hide a lost
// sign.
std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// Changes the first match and leaves later ones alone, so `from` has to be long enough to pick the
// right place. If the text is not there the test fails, which keeps a case from passing on
// unedited text after the stored form changes.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const auto pos = text.find(from);
    EXPECT_NE(pos, std::string::npos) << "fixture text lacks " << from;
    if (pos != std::string::npos) text.replace(pos, from.size(), to);
    return text;
}

// The fixture has the same name as the namespace of the test types. From here on the plain name
// means this class inside Engine, and the types are reached through the using-directive above.
class SaveDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Static, so it counts on across the tests of one process, while the process id keeps
        // parallel runs apart: process 4711 uses savedata_test_4711_0, then savedata_test_4711_1.
        static int counter = 0;
        folder_ = fs::temp_directory_path() /
                  ("savedata_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        // A run that was killed skips TearDown, and process ids are reused. Clearing first matters
        // to tests that expect a name not to exist yet.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // For names that should open: Value() asserts on a failed result, so tests of refused names
    // call SaveDataFile::Open themselves. A name not on disk gives an empty file, and in the
    // default mode changes reach the disk at Write().
    SaveDataFile OpenFile(const std::string& name, SaveDataWriteMode mode = SaveDataWriteMode::OnWrite) {
        auto file = SaveDataFile::Open(folder_, name, mode);
        EXPECT_TRUE(file) << file.Message();
        return std::move(file).Value();
    }

    // Writes the value, opens the file again from disk and reads it back.
    template <class T>
    T ThroughDisk(const T& value) {
        {
            // The file and key are the same on every call, so within one test a later call opens
            // what the earlier one wrote and replaces its value, often with one of another type.
            // The inner block destroys the writer before the file is read again.
            SaveDataFile file = OpenFile("roundtrip");
            EXPECT_TRUE(file.Save("value", value));
            EXPECT_TRUE(file.Write());
        }
        auto reopened = SaveDataDocument::Open(folder_, "roundtrip");
        EXPECT_TRUE(reopened) << reopened.Message();
        auto loaded = reopened->Load<T>("value");
        EXPECT_TRUE(loaded) << loaded.Message();
        // A failed load has been reported by now; the default T lets the test go on to its own
        // comparison. T must therefore be default-constructible.
        return loaded ? std::move(loaded).Value() : T{};
    }

    // Goes around SaveDataDocument, so the text of a damaged file can be compared too. A file that
    // cannot be read gives the same result as an empty one.
    std::string DiskText(const std::string& name) {
        auto text = ReadWholeFile(folder_ / name);
        return text ? *text : std::string();
    }

    fs::path folder_;
};

TEST_F(SaveDataTest, TopLevelValuesOfEachKindRoundTrip) {
    EXPECT_EQ(ThroughDisk(true), true);
    EXPECT_EQ(ThroughDisk(std::numeric_limits<std::int32_t>::min()), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(ThroughDisk(std::numeric_limits<std::int64_t>::min()), std::numeric_limits<std::int64_t>::min());
    // 18446744073709551615 fits neither a signed 64-bit integer nor a double exactly, so the
    // number has to stay unsigned all the way through text and parser.
    EXPECT_EQ(ThroughDisk(std::numeric_limits<std::uint64_t>::max()), std::numeric_limits<std::uint64_t>::max());
    // Above 2^53 a double no longer holds every integer; near 6.4e17 neighbouring doubles are 128
    // apart. A detour through floating point would change the last digits of this value.
    EXPECT_EQ(ThroughDisk(638'412'345'678'901'234LL), 638'412'345'678'901'234LL);
    EXPECT_EQ(ThroughDisk(0.1), 0.1);
    // The smallest positive double, about 4.9e-324. A writer or parser that flushes subnormal
    // numbers to zero fails here.
    EXPECT_EQ(ThroughDisk(std::numeric_limits<double>::denorm_min()), std::numeric_limits<double>::denorm_min());
    // Mixes multi-byte characters with what JSON must escape: quotes, a newline, a backslash and a
    // control character.
    EXPECT_EQ(ThroughDisk(std::string("存档 \"引号\"\n\\ \x01")), "存档 \"引号\"\n\\ \x01");
    EXPECT_EQ(ThroughDisk(Grade::Cursed), Grade::Cursed);
    EXPECT_EQ(ThroughDisk(std::vector<int>{3, 1, 2}), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(ThroughDisk(std::map<int, bool>{{-1, true}, {7, false}}), (std::map<int, bool>{{-1, true}, {7, false}}));
    EXPECT_EQ(ThroughDisk(Point{1.5f, -2}), (Point{1.5f, -2}));
}

// Integers sit at the ends of their ranges, so a field read through too narrow a type or with the
// wrong sign shows up. The containers cover empty and null entries, and items of several classes
// held through base pointers.
TEST_F(SaveDataTest, EveryValueKindInsideARecordRoundTrips) {
    AllKinds in;
    in.flag = true;
    in.i8 = -128;
    in.u8 = 255;
    in.i16 = -32768;
    in.u16 = 65535;
    // Written as a subtraction because 2147483648 does not fit an int: the literal would take a
    // wider type before the minus sign applied.
    in.i32 = -2147483647 - 1;
    in.u32 = 4294967295u;
    in.i64 = std::numeric_limits<std::int64_t>::min();
    in.u64 = std::numeric_limits<std::uint64_t>::max();
    in.f32 = 0.1f;
    in.f64 = -1e308;
    in.text = "你好, 阿May";
    in.grade = Grade::Cursed;
    in.mark = Flag::On;
    in.stamp = Stamp::Top;
    in.numbers = {5, -5, 0};
    // The empty middle list has to come back as a list of its own; dropping it would move {"b",
    // "c"} from index 1+1 to index 1.
    in.grid = {{"a"}, {}, {"b", "c"}};
    // Stored as pairs with numeric keys, [[-3,"y"],[102001001,"x"]], since std::map iterates in
    // key order. The keys need no conversion to strings, as object members would.
    in.byInt = {{102001001, "x"}, {-3, "y"}};
    in.byLong = {{637'000'000'000'000'000LL, true}};
    in.byName = {{"home", {1, 2}}, {"work", {3, 4}}};
    in.where = {9.25f, -0.5f};
    in.path = {{1, 1}, {2, 2}};
    in.maybePoint = std::make_unique<Point>(Point{7, 8});
    auto contact = std::make_unique<StoredContact>();
    contact->nick = "小白";
    contact->grade = Grade::Rare;
    in.item = std::move(contact);
    in.items.push_back(std::make_unique<StoredSchedule>());
    // A null owned pointer is a value like any other and keeps its place, so the list has three
    // entries after the load and the currency stays at index 2.
    in.items.push_back(nullptr);
    in.items.push_back(std::make_unique<StoredCurrency>());
    in.byId[108001002] = std::make_unique<StoredCurrency>();
    in.byId[102001001] = std::make_unique<StoredContact>();
    // Inserted against alphabetical order, so that a map which sorted its keys on the way would be
    // noticed below.
    in.ordered["zeta"] = std::make_unique<StoredItem>();
    in.ordered["alpha"] = std::make_unique<StoredContact>();

    const AllKinds out = ThroughDisk(in);

    EXPECT_EQ(out.flag, in.flag);
    EXPECT_EQ(out.i8, in.i8);
    EXPECT_EQ(out.u8, in.u8);
    EXPECT_EQ(out.i16, in.i16);
    EXPECT_EQ(out.u16, in.u16);
    EXPECT_EQ(out.i32, in.i32);
    EXPECT_EQ(out.u32, in.u32);
    EXPECT_EQ(out.i64, in.i64);
    EXPECT_EQ(out.u64, in.u64);
    EXPECT_EQ(Bits(out.f32), Bits(in.f32));
    EXPECT_EQ(out.f64, in.f64);
    EXPECT_EQ(out.text, in.text);
    EXPECT_EQ(out.grade, in.grade);
    EXPECT_EQ(out.mark, in.mark);
    EXPECT_EQ(out.stamp, in.stamp);
    EXPECT_EQ(out.numbers, in.numbers);
    EXPECT_EQ(out.grid, in.grid);
    EXPECT_EQ(out.byInt, in.byInt);
    EXPECT_EQ(out.byLong, in.byLong);
    EXPECT_EQ(out.byName, in.byName);
    EXPECT_EQ(out.where, in.where);
    EXPECT_EQ(out.path, in.path);
    ASSERT_NE(out.maybePoint, nullptr);
    EXPECT_EQ(*out.maybePoint, *in.maybePoint);
    // The field's static type is a base pointer. The cast succeeds only if the load created the
    // class named in the text, and the nick shows that the derived fields were read as well.
    auto* outContact = dynamic_cast<StoredContact*>(out.item.get());
    ASSERT_NE(outContact, nullptr);
    EXPECT_EQ(outContact->nick, "小白");
    EXPECT_EQ(outContact->grade, Grade::Rare);
    ASSERT_EQ(out.items.size(), 3u);
    // Each described class has one TypeInfo, so comparing addresses compares exact classes; a
    // dynamic_cast would also accept a subclass.
    EXPECT_EQ(&out.items[0]->GetType(), &TypeOf<StoredSchedule>());
    EXPECT_EQ(out.items[1], nullptr);
    EXPECT_EQ(&out.items[2]->GetType(), &TypeOf<StoredCurrency>());
    ASSERT_EQ(out.byId.size(), 2u);
    EXPECT_EQ(&out.byId.at(108001002)->GetType(), &TypeOf<StoredCurrency>());
    EXPECT_EQ(&out.byId.at(102001001)->GetType(), &TypeOf<StoredContact>());
    ASSERT_EQ(out.ordered.Count(), 2u);
    auto entry = out.ordered.begin();
    EXPECT_EQ(entry->Key(), "zeta");  // saved order, not sorted
    EXPECT_EQ(&entry->Value()->GetType(), &TypeOf<StoredItem>());
    ++entry;
    EXPECT_EQ(&entry->Value()->GetType(), &TypeOf<StoredContact>());
}

TEST_F(SaveDataTest, Float32ComesBackBitIdentical) {
    // Holds both zeros, the smallest subnormal and normal values, the largest finite magnitudes,
    // and 1e-38f, which lies just below the normal range starting near 1.18e-38. The infinities
    // travel as strings, because JSON has no number for them.
    const float cases[] = {
        0.1f, 1e-38f, 3.4028235e38f, -0.0f, 0.0f, 1.0f / 3.0f,
        std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::min(),
        std::numeric_limits<float>::lowest(),
        std::bit_cast<float>(0x15ae43fdu),  // 7.038531e-26f: its shortest decimal, read through a double, misses
        std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
    };
    std::vector<float> values(std::begin(cases), std::end(cases));
    // Plus a spread of bit patterns over all exponents.
    std::uint32_t state = 12345;
    for (int i = 0; i < 20000; ++i) {
        // Unsigned arithmetic wraps modulo 2^32, and the fixed start makes a failure repeatable.
        // The multiplier leaves remainder 1 when divided by 4 and the addend is odd, so no state
        // comes back within 2^32 steps and the 20,000 patterns all differ.
        state = state * 1664525u + 1013904223u;
        const float f = std::bit_cast<float>(state);
        // The text keeps that a value is NaN but not which NaN, so a comparison of bits would
        // fail. NaN is checked on its own further down, by kind.
        if (!std::isnan(f)) values.push_back(f);
    }
    const std::vector<float> back = ThroughDisk(values);
    ASSERT_EQ(back.size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(Bits(back[i]), Bits(values[i])) << "float " << values[i] << " at " << i;
    }
    EXPECT_TRUE(std::isnan(ThroughDisk(std::numeric_limits<float>::quiet_NaN())));
    // Short values stay short in the text.
    SaveDataFile file = OpenFile("short");
    ASSERT_TRUE(file.Save("f", 0.1f));
    // As a double, 0.1f is 0.10000000149011612. The writer has to choose digits for the float
    // itself; the closing brace in the pattern shows that nothing follows the 0.1.
    EXPECT_NE(file.RawText().find("\"value\":0.1}"), std::string::npos) << file.RawText();
}

TEST_F(SaveDataTest, MixedClassMapComesBackAsTheirOwnClassesInSavedOrder) {
    StoredInventory inventory;
    FillInventory(inventory, 6);
    // State is not a saved field and is constructed as 1. With 2 here, the loop below can tell a
    // constructed value from one that leaked through the file.
    inventory.dictItems[102001000]->State = 2;
    {
        SaveDataFile file = OpenFile("user-1");
        ASSERT_TRUE(file.Save("Inventory", inventory));
        ASSERT_TRUE(file.Write());
    }
    StoredInventory loaded;
    loaded.dictItems[5] = std::make_unique<StoredItem>();  // a previous run's item: replaced by the load
    auto doc = SaveDataDocument::Open(folder_, "user-1");
    ASSERT_TRUE(doc) << doc.Message();
    SaveDataStatus status = doc->LoadInto("Inventory", loaded);
    ASSERT_TRUE(status) << status.Message();
    EXPECT_TRUE(status.Skipped().empty());

    // Equal counts also show that the old item under key 5 is gone: six items were saved, and a
    // load that merged would give seven.
    ASSERT_EQ(loaded.dictItems.Count(), inventory.dictItems.Count());
    for (const auto& [id, original] : inventory.dictItems) {
        // operator[] adds a missing key, as the assignment to key 5 above relies on, so the counts
        // are compared before this loop could change them.
        const StoredItem* item = loaded.dictItems[id].get();
        ASSERT_NE(item, nullptr) << id;
        EXPECT_EQ(&item->GetType(), &original->GetType()) << id;
        EXPECT_EQ(item->_itemid, id);
        EXPECT_EQ(item->_num, original->_num);
        EXPECT_EQ(item->_isDirty, original->_isDirty);
        EXPECT_EQ(item->_pickedTimeStamp, original->_pickedTimeStamp);
        EXPECT_EQ(item->State, 1) << "a field not saved keeps its constructed value";
    }
    const auto* contact = dynamic_cast<const StoredContact*>(loaded.dictItems[102001000].get());
    ASSERT_NE(contact, nullptr);
    EXPECT_EQ(contact->nick, "联系人0");
    EXPECT_EQ(contact->propertyDeltas, (std::map<int, int>{{1, 0}, {2, 0}, {5, 3}}));
    const auto* schedule = dynamic_cast<const StoredSchedule*>(loaded.dictItems[109001001].get());
    ASSERT_NE(schedule, nullptr);
    EXPECT_EQ(schedule->finishedChats, (std::vector<int>{1, 2, 3}));

    // The map comes back in its own order, not sorted by key: a replaced value keeps its
    // place, a removed and re-added key is last.
    OrderedMap<int, std::unique_ptr<StoredItem>> ordered;
    for (int id : {30, 10, 20, 40}) ordered[id] = std::make_unique<StoredSchedule>();
    ordered[10] = std::make_unique<StoredCurrency>();
    ordered.Remove(30);
    // Step by step: 30,10,20,40 becomes 10,20,40 when 30 is removed and 10,20,40,30 when it is
    // added again. Sorting by key would give 10,20,30,40 instead.
    ordered[30] = std::make_unique<StoredContact>();
    const auto back = ThroughDisk(ordered);
    std::vector<int> order;
    std::vector<const TypeInfo*> classes;
    for (const auto& [id, item] : back) {
        order.push_back(id);
        classes.push_back(&item->GetType());
    }
    EXPECT_EQ(order, (std::vector<int>{10, 20, 40, 30}));
    EXPECT_EQ(classes, (std::vector<const TypeInfo*>{&TypeOf<StoredCurrency>(), &TypeOf<StoredSchedule>(),
                                                     &TypeOf<StoredSchedule>(), &TypeOf<StoredContact>()}));
}

TEST_F(SaveDataTest, LoadIntoChangesOnlyTheSavedFieldsItHolds) {
    SaveDataFile file = OpenFile("user-1");
    StoredContact saved;
    saved._num = 4;
    saved.nick = "旧名";
    saved.State = 3;
    ASSERT_TRUE(file.Save("contact", saved));

    // An older save that lacks a field: the object keeps its value for it.
    auto text = Replace(file.RawText(), "\"nick\":\"旧名\",", "");
    auto older = SaveDataDocument::Parse(text);
    ASSERT_TRUE(older) << older.Message();

    StoredContact target;
    // All three values differ from the saved ones, so each check below tells read from untouched:
    // _num goes from 99 to 4, nick stays because the text lacks it, and State stays 2 although the
    // saved object had 3.
    target._num = 99;
    target.nick = "keep me";
    target.State = 2;
    ASSERT_TRUE(older->LoadInto("contact", target));
    EXPECT_EQ(target._num, 4);
    EXPECT_EQ(target.nick, "keep me");
    EXPECT_EQ(target.State, 2) << "NotSaved field untouched";

    // A missing key is NotFound and changes nothing.
    SaveDataStatus missing = file.LoadInto("nobody", target);
    EXPECT_EQ(missing.Code(), SaveDataErrc::NotFound);
    EXPECT_NE(missing.Message().find("'nobody'"), std::string::npos) << missing.Message();
    EXPECT_EQ(target._num, 4);
    EXPECT_EQ(file.Load<int>("nobody").Code(), SaveDataErrc::NotFound);

    // References to scene objects are neither written nor touched on load.
    WithSceneRef withRef;
    withRef.kept = 5;
    ASSERT_TRUE(file.Save("ref", withRef));
    EXPECT_EQ(file.RawText().find("target"), std::string::npos);
    // Inside a record the reference is passed over and the other fields are stored. On its own it
    // would leave nothing to store, so the save is refused rather than reported as done.
    EXPECT_EQ(file.Save("bare ref", withRef.target).Code(), SaveDataErrc::Unsupported);
}

TEST_F(SaveDataTest, ClassesThroughABaseReferenceUseTheirDynamicClass) {
    SaveDataFile file = OpenFile("user-1");
    StoredContact contact;
    contact._itemid = 102001001;
    contact.nick = "阿May";
    const StoredItem& asItem = contact;
    // Saved through a StoredItem reference, yet recorded under the class of the object itself.
    // Without that, the nick would be lost and the stored type name would be the base's.
    ASSERT_TRUE(file.Save("ItemContact", asItem));
    EXPECT_EQ(file.StoredTypeName("ItemContact"), "StoredContact");

    StoredContact other;
    StoredItem& otherAsItem = other;
    ASSERT_TRUE(file.LoadInto("ItemContact", otherAsItem));
    EXPECT_EQ(other.nick, "阿May");
    EXPECT_EQ(other._itemid, 102001001);

    StoredSchedule schedule;
    StoredItem& scheduleAsItem = schedule;
    // Both classes are items and the reference type fits, but the recorded class is compared with
    // the dynamic class of the target. StoredContact's fields are therefore not read into a
    // StoredSchedule.
    SaveDataStatus wrong = file.LoadInto("ItemContact", scheduleAsItem);
    EXPECT_EQ(wrong.Code(), SaveDataErrc::WrongType);
    EXPECT_NE(wrong.Message().find("holds a 'StoredContact', not a 'StoredSchedule'"), std::string::npos)
        << wrong.Message();
    EXPECT_EQ(file.Load<std::string>("ItemContact").Code(), SaveDataErrc::WrongType);

    // A subclass without its own description reports its base's class; its fields would
    // be read at the wrong place, so it is refused.
    UndescribedItem undescribed;
    const StoredItem& undescribedAsItem = undescribed;
    EXPECT_EQ(file.Save("undescribed", undescribedAsItem).Code(), SaveDataErrc::Unsupported);
    // (Naming the undescribed class itself, LoadInto(key, undescribed), does not compile.)
    AllKinds holder;
    // The same refusal has to hold for an object reached through a pointer, and here the message
    // also gives the field that holds it.
    holder.item = std::make_unique<UndescribedItem>();
    SaveDataStatus held = file.Save("holder", holder);
    EXPECT_EQ(held.Code(), SaveDataErrc::Unsupported);
    EXPECT_NE(held.Message().find("field 'item': the object's class is not described"), std::string::npos)
        << held.Message();
}

TEST_F(SaveDataTest, OnlyRegisteredClassesOfTheRightBaseAreRebuilt) {
    SaveDataFile file = OpenFile("user-1");
    StoredInventory inventory;
    FillInventory(inventory, 3);  // StoredContact 102001000, StoredSchedule 109001001, StoredCurrency 108001002
    ASSERT_TRUE(file.Save("Inventory", inventory));
    AllKinds record;
    record.item = std::make_unique<StoredCurrency>();
    ASSERT_TRUE(file.Save("record", record));
    const std::string text = file.RawText();

    // `from` and `to` carry their JSON quotes, so a replacement matches a whole class name and not
    // a part of a longer one.
    struct Case {
        const char* what;
        std::string from, to;
        SaveDataErrc code;  // for a class outside a collection
    } cases[] = {
        {"unknown class", "\"StoredSchedule\"", "\"GhostSchedule\"", SaveDataErrc::UnknownClass},
        {"registered but not an item", "\"StoredSchedule\"", "\"StoredNote\"", SaveDataErrc::WrongClass},
        {"an item that cannot be created", "\"StoredSchedule\"", "\"AbstractItem\"", SaveDataErrc::WrongClass},
        {"a described class outside the registry", "\"StoredSchedule\"", "\"UnregisteredItem\"",
         SaveDataErrc::UnknownClass},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Inside a map the entry is left out and the rest loads.
        auto doc = SaveDataDocument::Parse(Replace(text, c.from, c.to));
        // Parsing succeeds with any class name; names are looked up when a key is loaded. That is
        // why one bad entry need not cost the other keys.
        ASSERT_TRUE(doc) << doc.Message();
        StoredInventory loaded;
        SaveDataStatus status = doc->LoadInto("Inventory", loaded);
        ASSERT_TRUE(status) << status.Message();
        EXPECT_EQ(loaded.dictItems.Count(), 2u);
        EXPECT_FALSE(loaded.dictItems.ContainsKey(109001001));
        ASSERT_EQ(status.Skipped().size(), 1u);
        EXPECT_NE(status.Skipped()[0].find("key 'Inventory', field 'dictItems[109001001]'"), std::string::npos)
            << status.Skipped()[0];
        // Cuts the quotes off `to`, as the message may quote names differently: "GhostSchedule" is
        // 15 characters with quotes, and substr(1, 13) leaves the bare name.
        EXPECT_NE(status.Skipped()[0].find(c.to.substr(1, c.to.size() - 2)), std::string::npos);

        // Outside a collection it is an error for the key, and the target is unchanged.
        auto recordDoc = SaveDataDocument::Parse(Replace(text, "\"StoredCurrency\",\"_num\":0", c.to + ",\"_num\":0"));
        ASSERT_TRUE(recordDoc) << recordDoc.Message();
        AllKinds target;
        // A marker that must survive: it would be overwritten if the load wrote fields before
        // finding the bad item.
        target.i32 = 77;
        SaveDataStatus refused = recordDoc->LoadInto("record", target);
        EXPECT_EQ(refused.Code(), c.code) << refused.Message();
        EXPECT_NE(refused.Message().find("key 'record', field 'item.$type'"), std::string::npos) << refused.Message();
        EXPECT_EQ(target.i32, 77);
        EXPECT_EQ(target.item, nullptr);
    }
}

TEST_F(SaveDataTest, WrongJsonTypesAreErrorsNamingKeyAndField) {
    SaveDataFile file = OpenFile("user-1");
    StoredInventory inventory;
    FillInventory(inventory, 3);
    ASSERT_TRUE(file.Save("Inventory", inventory));
    AllKinds record;
    ASSERT_TRUE(file.Save("record", record));
    const std::string text = file.RawText();

    // `key` also selects the target type, and `message` is a fragment that must occur in the
    // error. The range cases are well-formed numbers that miss the field's width: 300 is above the
    // 127 of an int8, and 1e39 is above a float's limit of about 3.4e38.
    struct Case {
        std::string from, to;
        const char* key;
        const char* message;
    } cases[] = {
        {"\"_num\":7", "\"_num\":\"seven\"", "Inventory",
         "key 'Inventory', field 'dictItems[109001001]._num': expected a whole number, found string"},
        {"\"_num\":7", "\"_num\":7.5", "Inventory", "field 'dictItems[109001001]._num': expected a whole number"},
        {"\"_isDirty\":true", "\"_isDirty\":1", "Inventory", "._isDirty': expected true or false, found number"},
        {"\"propertyDeltas\":[[1,0]", "\"propertyDeltas\":[[1]", "Inventory",
         "field 'dictItems[102001000].propertyDeltas[0]': expected a [key, value] pair"},
        {"\"propertyDeltas\":[[1,0]", "\"propertyDeltas\":[[\"1\",0]", "Inventory",
         "propertyDeltas[0]': expected a whole number, found string"},
        {"\"finishedChats\":[1,2,3]", "\"finishedChats\":{\"a\":1}", "Inventory",
         "field 'dictItems[109001001].finishedChats': expected an array, found object"},
        {"\"i8\":0", "\"i8\":300", "record", "field 'i8': 300 is out of range"},
        {"\"u32\":0", "\"u32\":-1", "record", "field 'u32': -1 is out of range"},
        {"\"f32\":0.0", "\"f32\":1e39", "record", "field 'f32': 1e+39 is out of range for a float"},
        {"\"f64\":0.0", "\"f64\":\"fast\"", "record", "field 'f64': expected a number, found string"},
        {"\"mark\":0", "\"mark\":256", "record", "field 'mark': 256 is out of range"},
        {"\"grade\":0", "\"grade\":\"Rare\"", "record", "field 'grade': expected a whole number"},
        {"\"where\":{", "\"where\":[{", "record", "field 'where': expected an object, found array"},
        {"\"item\":null", "\"item\":{\"_num\":1}", "record", "field 'item': no \"$type\" member"},
        {"\"item\":null", "\"item\":5", "record", "field 'item': expected an object or null, found number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        std::string broken = Replace(text, c.from, c.to);
        // This case opens an array around the object, so the bracket has to be closed as well.
        // Otherwise the text would already fail in Parse and the type check under test would not
        // run.
        if (c.to == "\"where\":[{") broken = Replace(broken, "\"y\":0.0}", "\"y\":0.0}]");
        auto doc = SaveDataDocument::Parse(broken);
        ASSERT_TRUE(doc) << doc.Message();
        StoredInventory inv;
        // IsDirty and the text below are markers set before the load; together with the empty map
        // they show that a failed load left its target alone.
        inv.IsDirty = true;
        AllKinds rec;
        rec.text = "untouched";
        // Wrapping the key in std::string compares characters; == on two const char* would compare
        // addresses.
        SaveDataStatus status = std::string(c.key) == "Inventory" ? doc->LoadInto(c.key, inv) : doc->LoadInto(c.key, rec);
        EXPECT_FALSE(status);
        EXPECT_NE(status.Message().find(c.message), std::string::npos) << status.Message();
        // The value is checked whole before anything is written.
        EXPECT_TRUE(inv.dictItems.Empty());
        EXPECT_TRUE(inv.IsDirty);
        EXPECT_EQ(rec.text, "untouched");
    }
}

TEST_F(SaveDataTest, DamagedFilesAreErrorsAndStayOnDisk) {
    SaveDataFile good = OpenFile("good");
    ASSERT_TRUE(good.Save("Version", "1.0"));
    const std::string valid = good.RawText();

    // Damaged means the text is not a save file, while Unsupported is kept for a well-formed one
    // with another format number, here 2. The case with 100,000 open brackets would exhaust the
    // stack of a parser that recursed without a bound.
    struct Case {
        const char* what;
        std::string text;
        SaveDataErrc code;
    } cases[] = {
        {"truncated", valid.substr(0, valid.size() / 2), SaveDataErrc::Damaged},
        {"empty", "", SaveDataErrc::Damaged},
        {"garbage", "\x89PNG\r\n\x1a\n garbage", SaveDataErrc::Damaged},
        {"not an object", "[1,2,3]", SaveDataErrc::Damaged},
        {"plain JSON", "{\"Version\":\"1.0\"}", SaveDataErrc::Damaged},
        {"keys not an object", "{\"saveData\":1,\"keys\":[]}", SaveDataErrc::Damaged},
        {"entry without type", "{\"saveData\":1,\"keys\":{\"a\":{\"value\":1}}}", SaveDataErrc::Damaged},
        {"bare entry", "{\"saveData\":1,\"keys\":{\"a\":1}}", SaveDataErrc::Damaged},
        {"invalid UTF-8", "{\"saveData\":1,\"keys\":{\"a\":{\"type\":\"string\",\"value\":\"\xff\"}}}",
         SaveDataErrc::Damaged},
        {"nested too deep", "{\"saveData\":1,\"keys\":{\"a\":{\"type\":\"int\",\"value\":" +
                                   std::string(100000, '[') + std::string(100000, ']') + "}}}",
         SaveDataErrc::Damaged},
        {"newer format", "{\"saveData\":2,\"keys\":{}}", SaveDataErrc::Unsupported},
        // We never write one: which value is meant cannot be told.
        {"member written twice",
         "{\"saveData\":1,\"keys\":{\"a\":{\"type\":\"Point\",\"value\":{\"x\":1,\"x\":2}}}}",
         SaveDataErrc::Damaged},
        {"key written twice",
         "{\"saveData\":1,\"keys\":{\"a\":{\"type\":\"int\",\"value\":1},\"a\":{\"type\":\"int\",\"value\":2}}}",
         SaveDataErrc::Damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written with the plain file function on purpose: WriteRawText checks the text first and
        // would refuse to put these cases on disk.
        ASSERT_TRUE(WriteFileAtomically(folder_ / "user-1", c.text));
        auto file = SaveDataFile::Open(folder_, "user-1");
        EXPECT_EQ(file.Code(), c.code) << file.Message();
        EXPECT_NE(file.Message().find("user-1"), std::string::npos) << file.Message();
        EXPECT_EQ(SaveDataDocument::Open(folder_, "user-1").Code(), c.code);
        EXPECT_EQ(DiskText("user-1"), c.text) << "a damaged file is left as it was";
        // Picks the two duplicate cases by their label, so renaming them would silently drop this
        // check.
        if (std::string_view(c.what).find("twice") != std::string_view::npos) {
            EXPECT_NE(file.Message().find("is written twice"), std::string::npos) << file.Message();
        }

        // Raw text that is not a save file never replaces a good one.
        ASSERT_TRUE(SaveDataFile::WriteRawText(folder_, "good", valid));
        // The text is checked before the target is touched, so the good file has to keep its exact
        // bytes, not merely still open.
        SaveDataStatus refused = SaveDataFile::WriteRawText(folder_, "good", c.text);
        EXPECT_EQ(refused.Code(), c.code);
        EXPECT_EQ(DiskText("good"), valid);
        // A copy checks its source as well; a plain byte copy would replace the good save with the
        // damaged one and report success.
        EXPECT_EQ(SaveDataFile::CopyFile(folder_, "user-1", "good").Code(), c.code);
        EXPECT_EQ(DiskText("good"), valid);
    }
}

TEST_F(SaveDataTest, RawTextIsWhatIsOnDiskAndReadsBack) {
    SaveDataFile file = OpenFile("user-1");
    StoredInventory inventory;
    FillInventory(inventory, 9);
    ASSERT_TRUE(file.Save("ArchiveId", "com.example.phone"));
    ASSERT_TRUE(file.Save("Inventory", inventory));
    ASSERT_TRUE(file.Save("ModTs", std::int64_t{638'400'000'000'000'000}));
    ASSERT_TRUE(file.Write());
    const std::string exported = file.RawText();
    // What RawText() gives in memory must equal the bytes on disk, since an exported text is later
    // written back as a save file.
    EXPECT_EQ(*SaveDataFile::ReadRawText(folder_, "user-1"), exported);

    // The exported text, put under another name (a cloud copy), opens as the same save.
    ASSERT_TRUE(SaveDataFile::WriteRawText(folder_, "CloudArchivePath", exported));
    auto cloud = SaveDataDocument::Open(folder_, "CloudArchivePath");
    ASSERT_TRUE(cloud) << cloud.Message();
    EXPECT_EQ(cloud->Keys(), (std::vector<std::string>{"ArchiveId", "Inventory", "ModTs"}));
    // ValueOr turns a failed load into 0 and so into an ordinary mismatch, where dereferencing the
    // result would hit its assert.
    EXPECT_EQ(cloud->Load<std::int64_t>("ModTs").ValueOr(0), 638'400'000'000'000'000);
    EXPECT_EQ(cloud->Load<int>("ModTs").Code(), SaveDataErrc::WrongType);  // too large for an int
    // Parsing and printing again gives identical text, so member order and the spelling of numbers
    // survive a reopen.
    EXPECT_EQ(cloud->RawText(), exported);
    StoredInventory loaded;
    ASSERT_TRUE(cloud->LoadInto("Inventory", loaded));
    EXPECT_EQ(loaded.dictItems.Count(), 9u);
}

TEST_F(SaveDataTest, KeysKeepTheirPlaceAndChangesStayInMemoryUntilWrite) {
    SaveDataFile file = OpenFile("user-1");
    ASSERT_TRUE(file.Save("b", 1));
    ASSERT_TRUE(file.Save("a", 2));
    // Saving an existing key replaces its value in place, so the order stays b, a; removing and
    // appending would give a, b.
    ASSERT_TRUE(file.Save("b", 3));
    EXPECT_EQ(file.Keys(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(*file.Load<int>("b"), 3);
    EXPECT_FALSE(SaveDataFile::FileExists(folder_, "user-1"));
    ASSERT_TRUE(file.Write());
    // Deletes in memory after the write. The second call finds no key and says so, unlike
    // DeleteFile, which accepts a name that is already gone.
    ASSERT_TRUE(file.DeleteKey("b"));
    EXPECT_EQ(file.DeleteKey("b").Code(), SaveDataErrc::NotFound);
    EXPECT_FALSE(file.HasKey("b"));
    EXPECT_TRUE(SaveDataDocument::Open(folder_, "user-1")->HasKey("b")) << "not written yet";

    // An index file writes every change at once.
    SaveDataFile index = OpenFile("archiveKeys.json", SaveDataWriteMode::Immediately);
    ASSERT_TRUE(index.Save("user-1", true));
    ASSERT_TRUE(index.Save("KCurrentArchive", "user-1"));
    auto onDisk = SaveDataDocument::Open(folder_, "archiveKeys.json");
    ASSERT_TRUE(onDisk) << onDisk.Message();
    EXPECT_EQ(*onDisk->Load<bool>("user-1"), true);
    EXPECT_EQ(*onDisk->Load<std::string>("KCurrentArchive"), "user-1");
    ASSERT_TRUE(index.DeleteKey("user-1"));
    EXPECT_FALSE(SaveDataDocument::Open(folder_, "archiveKeys.json")->HasKey("user-1"));
}

TEST_F(SaveDataTest, ValuesThatCannotBeStoredLeaveTheKeyAsItWas) {
    SaveDataFile file = OpenFile("user-1");
    ASSERT_TRUE(file.Save("record", AllKinds{}));
    const std::string before = file.RawText();

    AllKinds unregistered;
    // Has a description but no place in the registry, so its fields could be written but the
    // object could not be created again. The save refuses it at once instead of leaving that to a
    // later load.
    unregistered.item = std::make_unique<UnregisteredItem>();
    SaveDataStatus s = file.Save("record", unregistered);
    EXPECT_EQ(s.Code(), SaveDataErrc::Unsupported);
    EXPECT_NE(s.Message().find("key 'record', field 'item': class 'UnregisteredItem' is not registered"),
              std::string::npos)
        << s.Message();

    AllKinds badText;
    badText.grid = {{"ok", "\xe4\xbd"}};  // cut in the middle of a character
    s = file.Save("record", badText);
    EXPECT_EQ(s.Code(), SaveDataErrc::WrongType);
    EXPECT_NE(s.Message().find("field 'grid[0][1]': text is not valid UTF-8"), std::string::npos) << s.Message();
    // Keys end up as JSON strings too, so they must pass the same UTF-8 check as values.
    EXPECT_EQ(file.Save("\xff", 1).Code(), SaveDataErrc::WrongType);
    // Covers all three refused saves, including the two that aimed at an existing key: the new
    // value has to be complete before it takes the old one's place.
    EXPECT_EQ(file.RawText(), before);
}

// Builds a chain of `length` links below `head`, through a pointer or through a map.
template <class Link>
void Chain(Link& head, int length) {
    Link* tail = &head;
    for (int i = 0; i < length; ++i) {
        // Chosen at compile time by the member Link has. The other branch is not instantiated, so
        // ChainLink needs no `children` and BranchLink no `next`.
        if constexpr (requires { tail->next; }) {
            tail->next = std::make_unique<Link>();
            tail = tail->next.get();
        } else {
            // Link i is stored under key i, so every map has one entry: key 0 in the head, key 1
            // in its child, and so on.
            tail = (tail->children[i] = std::make_unique<Link>()).get();
        }
    }
}

template <class Link>
int ChainLength(const Link& head) {
    // Counts the links below the head, to match the length given to Chain: a bare head gives 0 and
    // Chain(head, 3) gives 3. The loop has no condition and ends at the first null.
    int length = 0;
    for (const Link* l = &head;; ++length) {
        if constexpr (requires { l->next; }) {
            l = l->next.get();
        } else {
            l = l->children.empty() ? nullptr : l->children.begin()->second.get();
        }
        if (!l) return length;
    }
}

// Takes a chain apart link by link, so that its destructor does not recurse deeply either.
template <class Link>
void Unchain(Link& head) {
    if constexpr (requires { head.next; }) {
        // Each move takes over the following link before the current one is deleted. The deleted
        // link's own pointer is null by then, so its destructor has nothing further to destroy.
        std::unique_ptr<Link> next = std::move(head.next);
        while (next) next = std::move(next->next);
    } else {
        std::vector<std::unique_ptr<Link>> links;
        for (Link* l = &head; l && !l->children.empty();) {
            // The owner has to move out before the map is cleared, or the child and everything
            // below it would be destroyed recursively. The vector then keeps every link alive,
            // each with an empty map, until they are dropped one at a time.
            links.push_back(std::move(l->children.begin()->second));
            l->children.clear();
            l = links.back().get();
        }
        while (!links.empty()) links.pop_back();
    }
}

template <class Link>
void ExpectLongestSavableChainReadsBack(const fs::path& folder) {
    SaveDataFile file = std::move(SaveDataFile::Open(folder, "user-1")).Value();
    int longest = 0;
    // Every length goes to the same key. A refused save leaves the key as it was, so after the
    // break the file still holds the longest chain that was accepted.
    for (int length = 1; length < 400; ++length) {
        Link head;
        Chain(head, length);
        SaveDataStatus s = file.Save("chain", head);
        // Comes before the result is looked at, so the chain is taken apart on the refused path as
        // well.
        Unchain(head);
        if (!s) {
            EXPECT_EQ(s.Code(), SaveDataErrc::Unsupported) << s.Message();
            break;
        }
        longest = length;
    }
    // Bounds the result from both sides. If no length were refused, `longest` would end at 399, so
    // a smaller value proves that the limit was met; more than 50 shows that ordinary nesting
    // fits.
    ASSERT_GT(longest, 50);
    ASSERT_LT(longest, 399) << "deep values are refused";
    ASSERT_TRUE(file.Write());
    auto reopened = SaveDataDocument::Open(folder, "user-1");
    ASSERT_TRUE(reopened) << reopened.Message();
    Link back;
    SaveDataStatus loaded = reopened->LoadInto("chain", back);
    // The bounds of writer and reader have to agree: a chain that Save accepts but Parse or the
    // load refuses would be a file that cannot be read again.
    EXPECT_TRUE(loaded) << loaded.Message();
    EXPECT_EQ(ChainLength(back), longest);
    Unchain(back);
}

TEST_F(SaveDataTest, NestingIsBoundedAndWhateverIsWrittenReadsBack) {
    ExpectLongestSavableChainReadsBack<ChainLink>(folder_);
    // Opens the file left by the call above and replaces its "chain" value with one of another
    // class. A fatal assertion in the first call leaves that helper alone, so this one still runs.
    ExpectLongestSavableChainReadsBack<BranchLink>(folder_);
}

TEST_F(SaveDataTest, FileOperationsCheckNamesAndKeepGoodFiles) {
    EXPECT_FALSE(SaveDataFile::FileExists(folder_, "user-1"));
    EXPECT_TRUE(SaveDataFile::DeleteFile(folder_, "user-1")) << "nothing to delete is fine";
    EXPECT_EQ(SaveDataFile::CopyFile(folder_, "user-1", "backup_1").Code(), SaveDataErrc::NotFound);

    SaveDataFile file = OpenFile("user-1");
    ASSERT_TRUE(file.Save("GCoinCount", 30));
    ASSERT_TRUE(file.Write());
    // Characters outside ASCII are accepted in a file name; the check is about names that could
    // reach another place or hide the file.
    ASSERT_TRUE(SaveDataFile::CopyFile(folder_, "user-1", "backup_109001001_初遇"));
    EXPECT_EQ(*SaveDataDocument::Open(folder_, "backup_109001001_初遇")->Load<int>("GCoinCount"), 30);
    ASSERT_TRUE(SaveDataFile::DeleteFile(folder_, "user-1"));
    EXPECT_FALSE(SaveDataFile::FileExists(folder_, "user-1"));

    // Joining a folder with an absolute path through std::filesystem drops the folder altogether,
    // and "../" climbs out of it, so names are checked before any path is built from them.
    for (const char* bad : {"../user-1", "/etc/passwd", "", ".hidden", "a/b"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(SaveDataFile::Open(folder_, bad).Code(), SaveDataErrc::BadFileName);
        EXPECT_EQ(SaveDataDocument::Open(folder_, bad).Code(), SaveDataErrc::BadFileName);
        EXPECT_EQ(SaveDataFile::WriteRawText(folder_, bad, file.RawText()).Code(), SaveDataErrc::BadFileName);
        EXPECT_EQ(SaveDataFile::ReadRawText(folder_, bad).Code(), SaveDataErrc::BadFileName);
        EXPECT_EQ(SaveDataFile::DeleteFile(folder_, bad).Code(), SaveDataErrc::BadFileName);
        // The source exists and is good, so the refusal can come only from the destination name.
        EXPECT_EQ(SaveDataFile::CopyFile(folder_, "backup_109001001_初遇", bad).Code(), SaveDataErrc::BadFileName);
        EXPECT_FALSE(SaveDataFile::FileExists(folder_, bad));
    }
    // None of the refused calls, the deletions among them, may have touched the good file next to
    // them.
    EXPECT_TRUE(fs::exists(folder_ / "backup_109001001_初遇"));
}

}  // namespace
}  // namespace Engine
