/*
 * Checks the mapping between records and JSON by reading small texts into demo records and
 * comparing fields, error texts and written output exactly. The demo types describe their fields
 * through DescribeType, and the tests reach them through the template overloads, which pick the
 * type to walk. Texts enter through MustParse and output leaves through WriteJson, so the tests
 * also depend on the parser and the writer.
 */
#include "platform/io/JsonRecord.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/io/JsonWriter.h"

namespace RecordDemo {

// The numbers matter as well as the names: a field of this type is written as its number, and a
// map key of this type is written as that number in text.
enum class UnitType : std::int32_t { None = 0, Coins = 1, Batteries = 2 };

struct GroupLink {
    ENGINE_STRUCT(GroupLink)
    std::string Title;
    std::string Link;
    static void DescribeType(Engine::TypeBuilder<GroupLink>& t) {
        t.Field("Title", &GroupLink::Title).Field("Link", &GroupLink::Link);
    }
};

struct Settings {
    ENGINE_STRUCT(Settings)
    bool NoticeEnabled = false;
    bool ReportOnError = true;
    std::string ContactUsDialogType = "builtin";
    std::vector<GroupLink> QqGroupConfigs;
    // Described like the others but flagged NotSaved, so it shows that a described field can stay
    // out of both reading and writing.
    int scratch = 0;
    static void DescribeType(Engine::TypeBuilder<Settings>& t) {
        t.Field("NoticeEnabled", &Settings::NoticeEnabled)
            .Field("ReportOnError", &Settings::ReportOnError)
            .Field("ContactUsDialogType", &Settings::ContactUsDialogType)
            .Field("QqGroupConfigs", &Settings::QqGroupConfigs)
            .Field("scratch", &Settings::scratch, Engine::FieldFlags::NotSaved);
    }
};

// Gathers the widths and map key kinds that have their own range or conversion checks. In the
// error texts the 8-bit field appears as "byte" and the unsigned 64-bit one as "ulong".
struct Numbers {
    ENGINE_STRUCT(Numbers)
    std::uint8_t small = 0;
    std::int32_t count = 0;
    std::int64_t ticks = 0;
    std::uint64_t big = 0;
    float ratio = 0;
    double exact = 0;
    UnitType unit = UnitType::None;
    std::map<int, std::string> byId;
    std::map<std::string, std::vector<int>> byName;
    std::map<UnitType, bool> byUnit;
    static void DescribeType(Engine::TypeBuilder<Numbers>& t) {
        t.Field("small", &Numbers::small)
            .Field("count", &Numbers::count)
            .Field("ticks", &Numbers::ticks)
            .Field("big", &Numbers::big)
            .Field("ratio", &Numbers::ratio)
            .Field("exact", &Numbers::exact)
            .Field("unit", &Numbers::unit)
            .Field("byId", &Numbers::byId)
            .Field("byName", &Numbers::byName)
            .Field("byUnit", &Numbers::byUnit);
    }
};

// Polymorphic on purpose: DynamicRecord applies dynamic_cast<void*> to records with a GetType
// member, and that cast compiles only for a class with a virtual function.
class ItemBase {
    ENGINE_TYPE(ItemBase)
    virtual ~ItemBase() = default;
    int itemid = 0;
    static void DescribeType(Engine::TypeBuilder<ItemBase>& t) { t.Field("itemid", &ItemBase::itemid); }
};

// Describes only its own field; itemid is reached through the base named in ENGINE_TYPE.
class ItemContact : public ItemBase {
    ENGINE_TYPE(ItemContact, ItemBase)
    std::string nick;
    static void DescribeType(Engine::TypeBuilder<ItemContact>& t) { t.Field("nick", &ItemContact::nick); }
};

struct Holder {
    ENGINE_STRUCT(Holder)
    std::unique_ptr<ItemBase> item;
    static void DescribeType(Engine::TypeBuilder<Holder>& t) { t.Field("item", &Holder::item); }
};

}  // namespace RecordDemo

// The entries listed here are the names a JSON string may use for the enum: "Batteries" reads as
// 2, while "Gems" is refused.
ENGINE_ENUM(RecordDemo::UnitType, None, Coins, Batteries);

namespace Engine {
namespace {

using namespace RecordDemo;

// Uses EXPECT because the ASSERT macros need a function returning void. After a failed parse the
// caller gets a null value and the test runs on.
JsonValue MustParse(std::string_view text) {
    auto parsed = JsonValue::Parse(text);
    EXPECT_TRUE(parsed.Ok()) << parsed.ErrorText();
    return parsed.Ok() ? *parsed : JsonValue();
}

TEST(JsonRecordTest, FillsFieldsByNameKeepingDefaultsAndIgnoringUnknownKeys) {
    JsonValue root =
        MustParse(R"({"Settings":{"NoticeEnabled":true,"Unknown":[1,2],"ContactUsDialogType":null,
        "QqGroupConfigs":[{"Title":"玩家群","Link":"https://a"},{"Link":"https://b","Extra":0}],"scratch":9}})");
    Settings settings;
    // Differs from both the default 0 and the 9 in the text, so the check below can tell an
    // untouched field from one that was reset or read.
    settings.scratch = 5;
    ASSERT_TRUE(JsonToRecord(*root.Find("Settings"), settings).Ok());
    EXPECT_TRUE(settings.NoticeEnabled);
    EXPECT_TRUE(settings.ReportOnError);                 // missing: default kept
    EXPECT_EQ(settings.ContactUsDialogType, "builtin");  // null: default kept
    ASSERT_EQ(settings.QqGroupConfigs.size(), 2u);
    EXPECT_EQ(settings.QqGroupConfigs[0].Title, "玩家群");
    // The second entry has no Title, so it keeps the default of a new GroupLink and takes nothing
    // from the entry before it.
    EXPECT_EQ(settings.QqGroupConfigs[1].Title, "");
    EXPECT_EQ(settings.QqGroupConfigs[1].Link, "https://b");
    EXPECT_EQ(settings.scratch, 5);  // not a saved field

    // A list is replaced, not appended to.
    ASSERT_TRUE(JsonToRecord(MustParse(R"({"QqGroupConfigs":[{"Title":"x"}]})"), settings).Ok());
    // The record held two entries before this second read. The empty Link shows that the old first
    // entry was not reused underneath the new one.
    ASSERT_EQ(settings.QqGroupConfigs.size(), 1u);
    EXPECT_EQ(settings.QqGroupConfigs[0].Link, "");
}

TEST(JsonRecordTest, WrongTypesAndRangesAreErrorsNamingTheMember) {
    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {R"({"S":{"NoticeEnabled":1}})", "JSON \"S.NoticeEnabled\": expected true or false, found number"},
        {R"({"S":{"QqGroupConfigs":[{"Title":"a"},{"Title":7}]}})",
         "JSON \"S.QqGroupConfigs[1].Title\": expected a string, found number"},
        {R"({"S":{"QqGroupConfigs":{"Title":"a"}}})",
         "JSON \"S.QqGroupConfigs\": expected an array, found object"},
        {R"({"S":[]})", "JSON \"S\": expected an object, found array"},
    };
    for (const auto& c : cases) {
        Settings settings;
        // Reading starts at member "S" instead of the root, so the expected texts also check that
        // the object's path and the reader's path are joined, with a dot before a name and none
        // before an index.
        auto status = JsonToRecord(*MustParse(c.json).Find("S"), settings);
        ASSERT_FALSE(status.Ok()) << c.json;
        EXPECT_EQ(status.ErrorText(), c.error);
    }
    // These objects are roots with an empty path, so the message shows the reader's path alone.
    // 256 is one above the byte maximum, and 1e300 is a valid double but far above the largest
    // float, about 3.4e38. 1.5 fails for its kind, not its range.
    const Case numbers[] = {
        {R"({"small":256})", "JSON \"small\": 256 is out of range for byte"},
        {R"({"small":-1})", "JSON \"small\": -1 is out of range for byte"},
        {R"({"count":5000000000})", "JSON \"count\": 5000000000 is out of range for int"},
        {R"({"count":1.5})", "JSON \"count\": expected a whole number, found number"},
        {R"({"count":"5"})", "JSON \"count\": expected a whole number, found string"},
        {R"({"big":-5})", "JSON \"big\": -5 is out of range for ulong"},
        {R"({"ratio":1e300})", "JSON \"ratio\": 1e+300 is out of range for a float"},
        {R"({"unit":"Gems"})", "JSON \"unit\": \"Gems\" names no UnitType value"},
        {R"({"byId":{"x1":"a"}})", "JSON \"byId.x1\": key \"x1\" is no int"},
    };
    for (const auto& c : numbers) {
        Numbers n;
        auto status = JsonToRecord(MustParse(c.json), n);
        ASSERT_FALSE(status.Ok()) << c.json;
        EXPECT_EQ(status.ErrorText(), c.error);
    }
}

TEST(JsonRecordTest, NumbersEnumsAndMapsRoundTrip) {
    Numbers n;
    // 18446744073709551615 does not fit a signed 64-bit integer, yet the unsigned field must take
    // it exactly. The ratio arrives as an integer, and the unit by name.
    ASSERT_TRUE(JsonToRecord(MustParse(R"({"small":255,"count":-7,"ticks":5,"big":18446744073709551615,
        "ratio":2,"exact":0.25,"unit":"Batteries","byId":{"-3":"minus","12":"twelve"},
        "byName":{"b":[1,2],"a":[]},"byUnit":{"1":true}})"),
                             n)
                    .Ok());
    EXPECT_EQ(n.small, 255);
    EXPECT_EQ(n.count, -7);
    EXPECT_EQ(n.ticks, 5);  // a 64-bit field takes a small number too
    EXPECT_EQ(n.big, UINT64_MAX);
    EXPECT_FLOAT_EQ(n.ratio, 2.0f);
    EXPECT_EQ(n.unit, UnitType::Batteries);
    EXPECT_EQ(n.byId.at(-3), "minus");
    EXPECT_EQ(n.byName.at("b"), (std::vector<int>{1, 2}));
    EXPECT_TRUE(n.byUnit.at(UnitType::Coins));

    // Widened to double, 0.1f is about 0.100000001, so the plain 0.1 expected below shows that a
    // float is written in its short form. Reading that text must still give the same float.
    n.ratio = 0.1f;
    n.ticks = 638400000000000000;
    auto json = RecordToJson(n);
    ASSERT_TRUE(json.Ok()) << json.ErrorText();
    auto text = WriteJson(*json);
    ASSERT_TRUE(text.Ok());
    // Fields follow their declaration order, but map entries follow the std::map order: byName was
    // read as b, a and comes out as a, b. The unit that was read by name is written as 2.
    EXPECT_EQ(*text,
              R"({"small":255,"count":-7,"ticks":638400000000000000,"big":18446744073709551615,"ratio":0.1,)"
              R"("exact":0.25,"unit":2,"byId":{"-3":"minus","12":"twelve"},"byName":{"a":[],"b":[1,2]},)"
              R"("byUnit":{"1":true}})");
    Numbers back;
    ASSERT_TRUE(JsonToRecord(MustParse(*text), back).Ok());
    EXPECT_EQ(back.ticks, n.ticks);
    EXPECT_EQ(back.ratio, 0.1f);
    EXPECT_EQ(back.byName, n.byName);
}

TEST(JsonRecordTest, UsesTheDynamicTypeAndWritesBaseFieldsFirst) {
    ItemContact contact;
    // Only the static type changes here. If the walk used ItemBase, "nick" would count as an
    // unknown member and the name would stay empty.
    ItemBase& asBase = contact;
    ASSERT_TRUE(JsonToRecord(MustParse(R"({"nick":"小白","itemid":101001001})"), asBase).Ok());
    EXPECT_EQ(contact.itemid, 101001001);
    EXPECT_EQ(contact.nick, "小白");
    auto json = RecordToJson(asBase);
    ASSERT_TRUE(json.Ok());
    EXPECT_EQ(*WriteJson(*json), R"({"itemid":101001001,"nick":"\u5c0f\u767d"})");

    Settings settings;
    // A value other than the default, so its absence below is due to the flag. The other fields
    // are written even at their defaults, and the empty list as [].
    settings.scratch = 3;
    EXPECT_EQ(
        *WriteJson(*RecordToJson(settings)),
        R"({"NoticeEnabled":false,"ReportOnError":true,"ContactUsDialogType":"builtin","QqGroupConfigs":[]})");
}

TEST(JsonRecordTest, OwnedPointersAreLeftToTheSaveLibrary) {
    Holder holder;
    // The pointer is filled with a derived object, yet the message names ItemBase, the pointer's
    // declared type.
    holder.item = std::make_unique<ItemContact>();
    EXPECT_EQ(RecordToJson(holder).ErrorText(),
              "\"item\": owned pointer (ItemBase) fields are not mapped to JSON");
    EXPECT_EQ(JsonToRecord(MustParse(R"({"item":{}})"), holder).ErrorText(),
              "JSON \"item\": owned pointer (ItemBase) fields are not mapped to JSON");
    // An absent member is not read, so it is no error.
    EXPECT_TRUE(JsonToRecord(MustParse("{}"), holder).Ok());
}

}  // namespace
}  // namespace Engine
