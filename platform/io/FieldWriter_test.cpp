// The writer's two forms come from one walk: the text written as it goes must be the tree it
// builds, dumped. (Saves use the text; the kept save in KeptSave_test guards that form.)

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "platform/io/FieldWriter.h"
#include "platform/io/testing/SaveDataTestTypes.h"

namespace Engine {
namespace {

using namespace SaveDataTest;

// Covers all of ASCII, with NUL, the quote, the backslash and DEL, then characters of two, three
// and four bytes, which have to come through unescaped.
std::string EveryEscape() {
    std::string s;
    for (int c = 0; c < 0x80; ++c) s += static_cast<char>(c);
    return s + "存档 😀 \xc2\xa0";
}

// Gathers values where the two sinks could drift apart: integer limits, a negative zero, numbers
// that are not finite, empty lists, escapes in keys as well as values, and null and filled
// pointers.
AllKinds Tricky() {
    AllKinds in;
    in.flag = true;
    in.i64 = std::numeric_limits<std::int64_t>::min();
    in.u64 = std::numeric_limits<std::uint64_t>::max();
    in.f32 = -0.0f;
    in.f64 = std::numeric_limits<double>::quiet_NaN();
    in.text = EveryEscape();
    in.grade = Grade::Cursed;
    in.grid = {{"a", ""}, {}, {"\"\\"}};
    in.byInt = {{-3, "y"}, {102001001, "\n"}};
    in.byLong = {{std::numeric_limits<std::int64_t>::min(), true}};
    in.byName = {{EveryEscape(), {1e-7f, 3.4028235e38f}}};
    // Infinity takes the path for numbers that are not finite; a third has no short exact decimal,
    // so it tests FloatForJson's rounding.
    in.maybePoint = std::make_unique<Point>(Point{std::numeric_limits<float>::infinity(), 1.0f / 3.0f});
    auto contact = std::make_unique<StoredContact>();
    contact->nick = "小白";
    contact->propertyDeltas = {{1, -4}};
    in.item = std::move(contact);
    in.items.push_back(nullptr);
    in.items.push_back(std::make_unique<StoredCurrency>());
    in.ordered["zeta"] = std::make_unique<StoredSchedule>();
    return in;
}

TEST(FieldWriterTest, TheTextWrittenAsItWalksIsTheTreeDumped) {
    const AllKinds value = Tricky();
    // The policies differ in their map form, so both branches of Walk::Map are run.
    for (const FieldPolicy& policy : {FieldPolicy::Save(), FieldPolicy::Authored()}) {
        SCOPED_TRACE(policy.maps == FieldPolicy::MapForm::Pairs ? "maps as pairs" : "maps as objects");
        FieldWriter writer(policy);
        Json tree;
        ASSERT_TRUE(writer.Write(TypeOf<AllKinds>(), &value, tree)) << writer.Error().Text();
        // Text already in the string shows that WriteText appends rather than replaces.
        std::string text = "prefix ";
        ASSERT_TRUE(writer.WriteText(TypeOf<AllKinds>(), &value, text)) << writer.Error().Text();
        // Comparing text rather than parsed trees makes number format, escapes and member order
        // count too.
        EXPECT_EQ(text, "prefix " + tree.dump());
    }
}

TEST(FieldWriterTest, TextThatIsNotUtf8IsRefusedWhereverItIs) {
    AllKinds inValue;
    // The byte 0xff cannot occur in UTF-8; 0xc3 below opens a two-byte sequence that is not
    // completed.
    inValue.grid = {{"ok", "bad \xff"}};
    AllKinds inKey;
    inKey.byName = {{"bad \xc3", {}}};
    struct Case {
        const AllKinds* value;
        // The bad key is reported by its entry's index, since its text could not be shown.
        std::string path;
    } cases[] = {{&inValue, "grid[0][1]"}, {&inKey, "byName[0]"}};
    const FieldPolicy policy = FieldPolicy::Authored();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        FieldWriter writer(policy);
        std::string text = "kept";
        EXPECT_FALSE(writer.WriteText(TypeOf<AllKinds>(), c.value, text));
        EXPECT_EQ(text, "kept") << "a failed write leaves the text as it was";
        EXPECT_EQ(writer.Error().path, c.path);
        Json tree;
        // A fresh writer, so the tree form has to find the bad text by itself.
        EXPECT_FALSE(FieldWriter(policy).Write(TypeOf<AllKinds>(), c.value, tree));
    }
}

}  // namespace
}  // namespace Engine
