// A save file written by an earlier build and kept as it was. The stored form changes only
// with a new format version, so every build must read this file to the same values and write
// the same values to the same text.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "platform/io/AtomicFile.h"
#include "platform/io/SaveData.h"
#include "platform/io/testing/SaveDataTestTypes.h"

namespace Engine {
namespace {

using namespace SaveDataTest;

const std::filesystem::path kKeptFolder = std::filesystem::path(GAME_SOURCE_DIR) / "platform/io/testing/data";
constexpr std::string_view kKeptName = "every-kind.json";

std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }
std::uint64_t Bits(double d) { return std::bit_cast<std::uint64_t>(d); }

void FillEveryKind(AllKinds& in) {
    in.flag = true;
    in.i8 = -128;
    in.u8 = 255;
    in.i16 = -32768;
    in.u16 = 65535;
    in.i32 = -2147483647 - 1;
    in.u32 = 4294967295u;
    in.i64 = std::numeric_limits<std::int64_t>::min();
    in.u64 = std::numeric_limits<std::uint64_t>::max();
    in.f32 = 0.1f;
    in.f64 = -1e308;
    in.text = "存档 \"引号\"\n\\ \x01 阿May";
    in.grade = Grade::Cursed;
    in.mark = Flag::On;
    in.stamp = Stamp::Top;
    in.numbers = {5, -5, 0};
    in.grid = {{"a"}, {}, {"b", "c"}};
    in.byInt = {{102001001, "x"}, {-3, "y"}};
    in.byLong = {{637'000'000'000'000'000LL, true}, {-1, false}};
    in.byName = {{"home", {1, 2}}};
    in.where = {9.25f, -0.5f};
    in.path = {{1, 1}, {2, 2}};
    in.maybePoint = std::make_unique<Point>(Point{7, 8});
    auto contact = std::make_unique<StoredContact>();
    contact->nick = "小白";
    contact->grade = Grade::Rare;
    contact->propertyDeltas = {{1, -4}, {5, 3}};
    in.item = std::move(contact);
    auto schedule = std::make_unique<StoredSchedule>();
    schedule->state = 2;
    schedule->finishedChats = {107001001, 107001002};
    in.items.push_back(std::move(schedule));
    in.items.push_back(nullptr);
    auto currency = std::make_unique<StoredCurrency>();
    currency->rate = 1.5f;
    in.items.push_back(std::move(currency));
    in.byId[108001002] = std::make_unique<StoredCurrency>();
    in.byId[102001001] = std::make_unique<StoredContact>();
    in.ordered["zeta"] = std::make_unique<StoredItem>();
    in.ordered["alpha"] = std::make_unique<StoredContact>();
}

std::vector<float> EdgeFloats() {
    return {0.1f,
            -0.0f,
            0.0f,
            1.0f / 3.0f,
            3.4028235e38f,
            std::numeric_limits<float>::denorm_min(),
            std::numeric_limits<float>::min(),
            std::numeric_limits<float>::lowest(),
            std::bit_cast<float>(0x15ae43fdu),  // 7.038531e-26f: its shortest decimal, read through a double, misses
            std::numeric_limits<float>::infinity(),
            -std::numeric_limits<float>::infinity(),
            std::numeric_limits<float>::quiet_NaN()};
}

std::vector<double> EdgeDoubles() {
    return {0.1, -0.0, 1e308, std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::lowest(),
            std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
}

// The keys of the kept file, in its order.
SaveDataFile WriteEveryKind() {
    auto opened = SaveDataFile::Open(std::filesystem::temp_directory_path(), "kept-save-never-written");
    EXPECT_TRUE(opened) << opened.Message();
    SaveDataFile file = std::move(opened).Value();
    AllKinds every;
    FillEveryKind(every);
    StoredInventory inventory;
    FillInventory(inventory, 6);
    EXPECT_TRUE(file.Save("Version", std::string("1.0.3")));
    EXPECT_TRUE(file.Save("ModTs", std::int64_t{638'412'345'678'901'234LL}));
    EXPECT_TRUE(file.Save("Grade", Grade::Rare));
    EXPECT_TRUE(file.Save("EveryKind", every));
    EXPECT_TRUE(file.Save("Inventory", inventory));
    EXPECT_TRUE(file.Save("Floats", EdgeFloats()));
    EXPECT_TRUE(file.Save("Doubles", EdgeDoubles()));
    return file;
}

TEST(KeptSave, LoadsEveryValueKindAsWritten) {
    auto document = SaveDataDocument::Open(kKeptFolder, kKeptName);
    ASSERT_TRUE(document) << document.Message();
    EXPECT_EQ(document->Keys(), (std::vector<std::string>{"Version", "ModTs", "Grade", "EveryKind", "Inventory",
                                                          "Floats", "Doubles"}));
    EXPECT_EQ(document->Load<std::string>("Version").ValueOr(""), "1.0.3");
    EXPECT_EQ(document->Load<std::int64_t>("ModTs").ValueOr(0), 638'412'345'678'901'234LL);
    EXPECT_EQ(document->Load<Grade>("Grade").ValueOr(Grade::None), Grade::Rare);
    EXPECT_EQ(document->StoredTypeName("EveryKind"), "AllKinds");

    AllKinds want;
    FillEveryKind(want);
    AllKinds got;
    SaveDataStatus loaded = document->LoadInto("EveryKind", got);
    ASSERT_TRUE(loaded) << loaded.Message();
    EXPECT_TRUE(loaded.Skipped().empty());
    EXPECT_EQ(got.flag, want.flag);
    EXPECT_EQ(got.i8, want.i8);
    EXPECT_EQ(got.u8, want.u8);
    EXPECT_EQ(got.i16, want.i16);
    EXPECT_EQ(got.u16, want.u16);
    EXPECT_EQ(got.i32, want.i32);
    EXPECT_EQ(got.u32, want.u32);
    EXPECT_EQ(got.i64, want.i64);
    EXPECT_EQ(got.u64, want.u64);
    EXPECT_EQ(Bits(got.f32), Bits(want.f32));
    EXPECT_EQ(got.f64, want.f64);
    EXPECT_EQ(got.text, want.text);
    EXPECT_EQ(got.grade, want.grade);
    EXPECT_EQ(got.mark, want.mark);
    EXPECT_EQ(got.stamp, want.stamp);
    EXPECT_EQ(got.numbers, want.numbers);
    EXPECT_EQ(got.grid, want.grid);
    EXPECT_EQ(got.byInt, want.byInt);
    EXPECT_EQ(got.byLong, want.byLong);
    EXPECT_EQ(got.byName, want.byName);
    EXPECT_EQ(got.where, want.where);
    EXPECT_EQ(got.path, want.path);
    ASSERT_NE(got.maybePoint, nullptr);
    EXPECT_EQ(*got.maybePoint, *want.maybePoint);
    auto* contact = dynamic_cast<StoredContact*>(got.item.get());
    ASSERT_NE(contact, nullptr);
    EXPECT_EQ(contact->nick, "小白");
    EXPECT_EQ(contact->grade, Grade::Rare);
    EXPECT_EQ(contact->propertyDeltas, (std::map<int, int>{{1, -4}, {5, 3}}));
    ASSERT_EQ(got.items.size(), 3u);
    auto* schedule = dynamic_cast<StoredSchedule*>(got.items[0].get());
    ASSERT_NE(schedule, nullptr);
    EXPECT_EQ(schedule->state, 2);
    EXPECT_EQ(schedule->finishedChats, (std::vector<int>{107001001, 107001002}));
    EXPECT_EQ(got.items[1], nullptr);
    auto* currency = dynamic_cast<StoredCurrency*>(got.items[2].get());
    ASSERT_NE(currency, nullptr);
    EXPECT_EQ(currency->rate, 1.5f);
    ASSERT_EQ(got.byId.size(), 2u);
    EXPECT_EQ(&got.byId.at(108001002)->GetType(), &TypeOf<StoredCurrency>());
    EXPECT_EQ(&got.byId.at(102001001)->GetType(), &TypeOf<StoredContact>());
    ASSERT_EQ(got.ordered.Count(), 2u);
    EXPECT_EQ(got.ordered.begin()->Key(), "zeta");  // saved order, not sorted
    EXPECT_EQ(&got.ordered.begin()->Value()->GetType(), &TypeOf<StoredItem>());

    StoredInventory inventory;
    ASSERT_TRUE(document->LoadInto("Inventory", inventory));
    StoredInventory wantInventory;
    FillInventory(wantInventory, 6);
    ASSERT_EQ(inventory.dictItems.Count(), wantInventory.dictItems.Count());
    auto w = wantInventory.dictItems.begin();
    for (auto g = inventory.dictItems.begin(); g != inventory.dictItems.end(); ++g, ++w) {
        EXPECT_EQ(g->Key(), w->Key());
        EXPECT_EQ(&g->Value()->GetType(), &w->Value()->GetType());
        EXPECT_EQ(g->Value()->_num, w->Value()->_num);
        EXPECT_EQ(g->Value()->_pickedTimeStamp, w->Value()->_pickedTimeStamp);
    }

    auto floats = document->Load<std::vector<float>>("Floats");
    ASSERT_TRUE(floats) << floats.Message();
    const std::vector<float> wantFloats = EdgeFloats();
    ASSERT_EQ(floats->size(), wantFloats.size());
    for (std::size_t i = 0; i + 1 < wantFloats.size(); ++i) EXPECT_EQ(Bits((*floats)[i]), Bits(wantFloats[i])) << i;
    EXPECT_TRUE(std::isnan(floats->back()));
    auto doubles = document->Load<std::vector<double>>("Doubles");
    ASSERT_TRUE(doubles) << doubles.Message();
    const std::vector<double> wantDoubles = EdgeDoubles();
    ASSERT_EQ(doubles->size(), wantDoubles.size());
    for (std::size_t i = 0; i + 1 < wantDoubles.size(); ++i)
        EXPECT_EQ(Bits((*doubles)[i]), Bits(wantDoubles[i])) << i;
    EXPECT_TRUE(std::isnan(doubles->back()));
}

TEST(KeptSave, SavingTheSameValuesWritesTheSameText) {
    auto kept = ReadWholeFile(kKeptFolder / kKeptName);
    ASSERT_TRUE(kept);
    SaveDataFile file = WriteEveryKind();
    EXPECT_EQ(file.RawText(), *kept);
}

}  // namespace
}  // namespace Engine
