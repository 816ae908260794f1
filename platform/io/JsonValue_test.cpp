/*
 * Pins down which texts the parser accepts, which reader takes which value, and the exact wording
 * and path of the errors. Most tests parse a short literal and ask one view for members; the
 * tables pair an input with its expected type, result or message. Full messages are compared in
 * many places, so a change of wording in the parser or in JsonValue shows up here. Other tests
 * cover member order, lifetime, embedded JSON and trees built in code.
 */
#include "platform/io/JsonValue.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

// For texts that are meant to be valid. A failure is recorded and a null value returned, so the
// caller continues and its own checks may fail too.
JsonValue MustParse(std::string_view text) {
    auto parsed = JsonValue::Parse(text);
    EXPECT_TRUE(parsed.Ok()) << parsed.ErrorText();
    return parsed.Ok() ? *parsed : JsonValue();
}

TEST(JsonValueTest, DamagedTextIsAnErrorNotAnException) {
    // Covers cut texts, content after a complete value, comments, number forms that JSON lacks and
    // bad UTF-8. The text with the raw control character passes its length, 11, because a plain C
    // string would end at the zero byte and test a cut text instead. The last entry is well formed
    // but nests 200 deep, above the default limit of 128.
    const std::vector<std::string> damaged = {
        "",
        "   ",
        "{",
        "{\"a\":1,}",
        "[1,2",
        "nul",
        "\"unterminated",
        "{'a':1}",
        "1 2",
        "{} x",
        "// comment\n{}",
        "{\"a\":01}",
        "[NaN]",
        "\xff\xfe{}",
        std::string("{\"a\":\"\xc3\"}"),          // cut UTF-8 sequence
        std::string("{\"a\":\"\xed\xa0\x80\"}"),  // encoded surrogate
        "{\"a\":\"\\ud800\"}",                    // lone surrogate escape
        std::string("{\"a\":\"x\0y\"}", 11),      // raw control character
        std::string(200, '[') + std::string(200, ']'),
    };
    for (const auto& text : damaged) {
        auto parsed = JsonValue::Parse(text);
        EXPECT_FALSE(parsed.Ok()) << "accepted: " << text;
        // EXPECT_FALSE does not leave the loop, so this guard keeps ErrorText from being asked of
        // a successful parse.
        if (!parsed.Ok()) {
            EXPECT_EQ(parsed.ErrorText().substr(0, 5), "JSON ") << parsed.ErrorText();
        }
    }
}

TEST(JsonValueTest, NestingDepthIsLimited) {
    // nested(3) gives "[[[]]]". The innermost empty array counts as a level, so 128 brackets just
    // fit and 129 do not.
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(JsonValue::Parse(nested(128)).Ok());
    auto deep = JsonValue::Parse(nested(129));
    ASSERT_FALSE(deep.Ok());
    EXPECT_EQ(deep.ErrorText(), "JSON nests deeper than 128 levels");
    // Brackets inside strings do not count.
    EXPECT_TRUE(JsonValue::Parse("[\"" + std::string(500, '[') + "\"]").Ok());
    // The brace initializer fills maxDepth because it is the first member of the options; a member
    // placed before it would change what the 4 means. Five levels exceed it by one.
    EXPECT_FALSE(JsonValue::Parse(nested(5), JsonParseOptions{4}).Ok());
}

// The expected paths run from the outermost value down to the repeated member. In "list[1].y[1].x"
// the repetition sits in the second entry of y, inside the second entry of list; a root array
// starts the path with its index, with no dot before it.
TEST(JsonValueTest, AMemberWrittenTwiceIsRefusedByItsPath) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"a": 1, "a": 1})", R"(JSON member "a" is written twice)"},
        {R"({"a": {"b": 1, "c": 2, "b": 3}})", R"(JSON member "a.b" is written twice)"},
        {R"({"list": [{"x": 1}, {"y": [0, {"x": 1, "x": 2}]}]})", R"(JSON member "list[1].y[1].x" is written twice)"},
        {R"([{"名字": "一", "名字": "二"}])", R"(JSON member "[0].名字" is written twice)"},
    };
    for (const auto& c : cases) {
        auto parsed = JsonValue::Parse(c.text);
        ASSERT_FALSE(parsed.Ok()) << c.text;
        EXPECT_EQ(parsed.ErrorText(), c.error);
    }
    // The same name in different objects is no repetition.
    EXPECT_TRUE(JsonValue::Parse(R"({"a": {"x": 1}, "b": {"x": 1}, "x": [{"x": 1}, {"x": 2}]})").Ok());

    // Collected instead, the text reads and the last value stands.
    std::vector<std::string> repeated;
    JsonParseOptions options;
    // The options hold a bare pointer, so the vector must live through the parse. Setting it is
    // what switches from refusing a repetition to collecting it.
    options.repeatedMembers = &repeated;
    auto collected = JsonValue::Parse(R"({"r": [{"Id": 1}, {"Id": 2, "Name": "a", "Name": "b"}]})", options);
    ASSERT_TRUE(collected.Ok()) << collected.ErrorText();
    // Name stands twice in the text but gives one path. Id occurs in both entries of r and is not
    // listed, since those are separate objects.
    EXPECT_EQ(repeated, (std::vector<std::string>{"r[1].Name"}));
    EXPECT_EQ(collected->Raw()["r"][1]["Name"], "b");
}

// Objects grow member by member, siblings of one shape and one object of many members alike:
// every member keeps its place and its whole value, and a repetition after the growth is
// still found.
TEST(JsonValueTest, LargeAndSiblingObjectsKeepTheirMembersInOrder) {
    std::string text = "{";
    // Member m0 becomes [0,{"k":0,"list":[{"a":1,"b":2}]}]. The remainder i % 3 adds up to two
    // further {"a":3} entries, so m2 has a list of three and m3 again a list of one.
    for (int i = 0; i < 40; ++i) {
        if (i > 0) text += ',';
        // Lists of one to three entries, so that a list is now longer, now shorter than the last.
        std::string list = R"({"a":1,"b":2})";
        for (int j = 0; j < i % 3; ++j) list += R"(,{"a":3})";
        text += "\"m" + std::to_string(i) + "\":[" + std::to_string(i) + ",{\"k\":" + std::to_string(i) +
                ",\"list\":[" + list + "]}]";
    }
    text += "}";
    // Two siblings with one more and one fewer member than the ones before them.
    const std::string siblings = R"([{"a":1,"b":2,"c":3},{"a":1,"b":2,"c":3},{"a":1,"b":2,"c":3,"d":4},{"a":1}])";
    for (const std::string& t : {text, siblings}) {
        auto parsed = JsonValue::Parse(t);
        ASSERT_TRUE(parsed.Ok()) << parsed.ErrorText();
        // One comparison checks order, names and values together. It works because dump() without
        // arguments writes compact text and the inputs contain no white space.
        EXPECT_EQ(parsed->Raw().dump(), t);
    }
    // Cuts off the closing brace, adds a second m7 and closes the object again. The first m7 lies
    // far back among the 40 members, so the search has to cover more than the latest ones.
    auto repeated = JsonValue::Parse(text.substr(0, text.size() - 1) + R"(,"m7":0})");
    ASSERT_FALSE(repeated.Ok());
    EXPECT_EQ(repeated.ErrorText(), R"(JSON member "m7" is written twice)");
}

TEST(JsonValueTest, ValuesAreReadOnlyAsTheTypeTheyHold) {
    JsonValue root = MustParse(R"({"str":"5","i32":5,"i64":5000000000,"frac":1.5,"whole":1.0,
        "yes":true,"nul":null,"arr":[],"obj":{}})");
    // Unscoped, so the names serve directly as array indexes, and Count gives the array size. The
    // order must match both the columns of `accepted` and the initializers of `got`.
    enum Reader { Bool, Int32, Int64, Integer, Double, String, Array, Object, Count };
    struct Case {
        const char* member;
        bool accepted[Count];  // Bool Int32 Int64 Integer Double String Array Object
    };
    // Each row lists the readers that may succeed. The string "5" is no number, and 1.0 is no
    // integer although its value is whole. No integer reader but GetInteger takes both i32 and
    // i64, while GetDouble takes every number in the table. The null member fails everywhere, just
    // like the absent one.
    const Case cases[] = {
        {"str", {false, false, false, false, false, true, false, false}},
        {"i32", {false, true, false, true, true, false, false, false}},
        {"i64", {false, false, true, true, true, false, false, false}},
        {"frac", {false, false, false, false, true, false, false, false}},
        {"whole", {false, false, false, false, true, false, false, false}},
        {"yes", {true, false, false, false, false, false, false, false}},
        {"nul", {false, false, false, false, false, false, false, false}},
        {"arr", {false, false, false, false, false, false, true, false}},
        {"obj", {false, false, false, false, false, false, false, true}},
        {"absent", {false, false, false, false, false, false, false, false}},
    };
    for (const auto& c : cases) {
        const bool got[Count] = {root.GetBool(c.member).Ok(),   root.GetInt32(c.member).Ok(),
                                 root.GetInt64(c.member).Ok(),  root.GetInteger(c.member).Ok(),
                                 root.GetDouble(c.member).Ok(), root.GetString(c.member).Ok(),
                                 root.GetArray(c.member).Ok(),  root.GetObject(c.member).Ok()};
        for (int r = 0; r < Count; ++r) EXPECT_EQ(got[r], c.accepted[r]) << c.member << " reader " << r;
    }
    // The table checks only success or failure; these lines check the values that come back.
    EXPECT_EQ(*root.GetString("str"), "5");
    EXPECT_EQ(*root.GetInt32("i32"), 5);
    EXPECT_EQ(*root.GetInt64("i64"), 5000000000);
    EXPECT_EQ(*root.GetInteger("i32"), 5);
    EXPECT_DOUBLE_EQ(*root.GetDouble("frac"), 1.5);
    EXPECT_TRUE(*root.GetBool("yes"));
}

TEST(JsonValueTest, IntegersAreToldApartByRange) {
    struct Case {
        const char* text;
        JsonType type;
    };
    // The first four rows stand on both sides of the 32-bit limits, the next two on the 64-bit
    // ones. 9223372036854775808 would fit an unsigned 64-bit integer but not a signed one, so it
    // is a Number. 1e2 and 0.0 are whole in value, yet their exponent or fraction makes them
    // Numbers too.
    const Case cases[] = {
        {"2147483647", JsonType::Int32},
        {"-2147483648", JsonType::Int32},
        {"2147483648", JsonType::Int64},
        {"-2147483649", JsonType::Int64},
        {"9223372036854775807", JsonType::Int64},
        {"-9223372036854775808", JsonType::Int64},
        {"9223372036854775808", JsonType::Number},
        {"18446744073709551616", JsonType::Number},
        {"0", JsonType::Int32},
        {"-0", JsonType::Int32},
        {"1e2", JsonType::Number},
        {"0.0", JsonType::Number},
    };
    for (const auto& c : cases) {
        JsonValue v = MustParse(c.text);
        EXPECT_EQ(v.Type(), c.type) << c.text;
    }
    EXPECT_EQ(*MustParse("-2147483648").AsInt32(), INT32_MIN);
    EXPECT_EQ(*MustParse("9223372036854775807").AsInt64(), INT64_MAX);
    EXPECT_EQ(*MustParse("-9223372036854775808").AsInteger(), INT64_MIN);
    // One above INT64_MAX must be refused; a plain cast would turn it into a negative number.
    EXPECT_FALSE(MustParse("9223372036854775808").AsInteger().Ok());
}

TEST(JsonValueTest, ErrorsNameTheMemberPath) {
    JsonValue root = MustParse(R"({"body":{"notices":[{"startTime":1700000000000},{"startTime":0,"x":null}]},
        "list":[1,"two"]})");
    // The Result of GetObject is a temporary that ends with this statement. The array view stays
    // usable because it shares ownership of the document.
    auto notices = root.GetObject("body")->GetArray("notices");
    ASSERT_TRUE(notices.Ok());
    // 1700000000000 needs more than 32 bits, so GetInt64 takes it. The 0 in the next entry fits 32
    // bits and is the first failure in the table below.
    EXPECT_TRUE(notices->At(0)->GetInt64("startTime").Ok());

    struct Case {
        Result<std::int64_t> result;
        const char* text;
    };
    // A null member (x) and an absent one (endTime) give the same kind of message. Asking the
    // array for a member has its own wording, which names both the array and the member sought.
    const Case cases[] = {
        {notices->At(1)->GetInt64("startTime"),
         "JSON \"body.notices[1].startTime\": expected 64-bit integer, found 32-bit integer"},
        {notices->At(1)->GetInteger("endTime"), "JSON member \"body.notices[1].endTime\" is missing"},
        {notices->At(1)->GetInteger("x"), "JSON member \"body.notices[1].x\" is missing"},
        {root.GetArray("list")->At(1)->AsInteger(), "JSON \"list[1]\": expected integer, found string"},
        {root.GetArray("list")->GetInteger("a"), "JSON \"list\" is array, not an object (looking up \"a\")"},
        {root.GetInteger("list"), "JSON \"list\": expected integer, found array"},
    };
    for (const auto& c : cases) {
        ASSERT_FALSE(c.result.Ok()) << c.text;
        EXPECT_EQ(c.result.ErrorText(), c.text);
    }
    // The list has two entries, so 2 is the first index past its end.
    auto outOfRange = root.GetArray("list")->At(2);
    ASSERT_FALSE(outOfRange.Ok());
    EXPECT_EQ(outOfRange.ErrorText(), "JSON \"list\": index 2 is out of range (size 2)");
    // The root's path is empty, and the message shows "(root)" in its place.
    EXPECT_EQ(MustParse("[]").AsObject().ErrorText(), "JSON \"(root)\": expected object, found array");
}

TEST(JsonValueTest, NullMemberReadsAsAbsentButNullElementIsNoValue) {
    JsonValue root = MustParse(R"({"gone":null,"here":0,"arr":[null]})");
    EXPECT_FALSE(root.Has("gone"));
    EXPECT_FALSE(root.Find("gone").has_value());
    EXPECT_EQ(root.Get("gone").ErrorText(), "JSON member \"gone\" is missing");
    EXPECT_TRUE(root.Has("here"));
    // Null counts as absent only in lookups by name. An element is found by position, so At
    // returns the null, and the failure comes later, when a reader asks for a type.
    auto element = root.GetArray("arr")->At(0);
    ASSERT_TRUE(element.Ok());
    EXPECT_TRUE(element->IsNull());
    EXPECT_EQ(element->AsString().ErrorText(), "JSON \"arr[0]\": expected string, found null");
}

TEST(JsonValueTest, GuardedLookupSkipsMissingNullAndNonObjectSections) {
    JsonValue root = MustParse(R"({"Settings":{"NoticeEnabled":true},"Null":null,"Text":"x"})");
    EXPECT_TRUE(root.Find("Settings").has_value());
    EXPECT_FALSE(root.Find("AppUpdate").has_value());
    EXPECT_FALSE(root.Find("Null").has_value());
    // Text exists, so the first Find holds a value and may be dereferenced. The second one then
    // looks inside a string and answers nothing instead of failing.
    EXPECT_FALSE(root.Find("Text")->Find("Enabled").has_value());
    EXPECT_FALSE(MustParse("[1]").Find("Settings").has_value());
    EXPECT_FALSE(MustParse("\"str\"").Find("Settings").has_value());
    EXPECT_FALSE(JsonValue().Find("x").has_value());
}

TEST(JsonValueTest, JsonInsideAStringIsParsedOnDemand) {
    // The backslashes belong to the JSON, not to C++: once read, props holds the text
    // [{"propId":"101001001","count":2},{"propId":"7"}]. In it propId is still a string, while
    // count is an integer.
    JsonValue mail = MustParse(R"({"props":"[{\"propId\":\"101001001\",\"count\":2},{\"propId\":\"7\"}]",
        "broken":"[{","number":5,"empty":""})");
    auto props = mail.GetEmbedded("props");
    ASSERT_TRUE(props.Ok()) << props.ErrorText();
    ASSERT_EQ(props->Size(), 2u);
    EXPECT_EQ(*props->At(0)->GetString("propId"), "101001001");
    EXPECT_EQ(*props->At(0)->GetInt32("count"), 2);
    // Paths continue from the member that held the text.
    EXPECT_EQ(props->At(1)->GetInt32("count").ErrorText(), "JSON member \"props[1].count\" is missing");

    auto broken = mail.GetEmbedded("broken");
    ASSERT_FALSE(broken.Ok());
    // Compares only the first 22 characters: the context naming the outer member and the start of
    // the parser's message. The rest of the parser's wording stays free to change.
    EXPECT_EQ(broken.ErrorText().substr(0, 22), "in \"broken\": JSON pars") << broken.ErrorText();
    // A value that is no string is refused by type before a parse is tried, so this message has no
    // "in ..." context.
    EXPECT_EQ(mail.GetEmbedded("number").ErrorText(),
              "JSON \"number\": expected string holding JSON, found 32-bit integer");
    EXPECT_FALSE(mail.GetEmbedded("empty").Ok());
    EXPECT_FALSE(mail.GetEmbedded("absent").Ok());
}

TEST(JsonValueTest, ElementsAndMembersIterateInFileOrder) {
    JsonValue root = MustParse(R"({"z":1,"a":2,"m":[10,20,30]})");
    std::vector<std::string> names;
    std::vector<std::string> paths;
    for (const auto& [name, value] : root.Members()) {
        // The name is a string_view into the document, so a copy is stored.
        names.emplace_back(name);
        paths.push_back(value.Path());
    }
    // Sorted by name the members would come as a, m, z; the expected z, a, m is the order of the
    // text.
    EXPECT_EQ(names, (std::vector<std::string>{"z", "a", "m"}));
    EXPECT_EQ(paths, (std::vector<std::string>{"z", "a", "m"}));

    std::vector<int> values;
    // The Result holding the array is a temporary that may be gone before the first pass. The loop
    // still works because ElementRange keeps its own copy of the view.
    for (JsonValue e : root.GetArray("m")->Elements()) values.push_back(*e.AsInt32());
    EXPECT_EQ(values, (std::vector<int>{10, 20, 30}));
    EXPECT_EQ((*root.GetArray("m")->At(2)).Path(), "m[2]");

    // Iterating the wrong kind yields nothing instead of failing.
    int count = 0;
    // The root is an object and has no elements, and the array in the next loop has no members, so
    // neither body runs.
    for ([[maybe_unused]] JsonValue e : root.Elements()) ++count;
    for ([[maybe_unused]] const auto& member : root.GetArray("m")->Members()) ++count;
    EXPECT_EQ(count, 0);
    // Size counts the members of an object here, and answers 0 for the plain number below.
    EXPECT_EQ(root.Size(), 3u);
    EXPECT_EQ(root.Find("z")->Size(), 0u);
}

TEST(JsonValueTest, ViewKeepsItsDocumentAlive) {
    JsonValue inner;
    {
        auto parsed = JsonValue::Parse(R"({"a":{"b":["keep me"]}})");
        ASSERT_TRUE(parsed.Ok());
        // The parse result and the views between end with this block. Only `inner` is left to hold
        // the document, which the reads after the block depend on.
        inner = *parsed->GetObject("a")->GetArray("b")->At(0);
    }
    EXPECT_EQ(*inner.AsString(), "keep me");
    EXPECT_EQ(inner.Path(), "a.b[0]");
}

TEST(JsonValueTest, FromJsonWrapsATreeBuiltInCode) {
    Json tree = Json::object();
    // An int set in code is stored as a signed number, while a parsed 10010 would be stored as
    // unsigned. GetInt32 has to accept both forms.
    tree["code"] = 10010;
    tree["data"] = nullptr;
    JsonValue v = JsonValue::FromJson(std::move(tree));
    EXPECT_EQ(*v.GetInt32("code"), 10010);
    // A nullptr put in by code reads as absent, just like a null that came from text.
    EXPECT_FALSE(v.Has("data"));
}

}  // namespace
}  // namespace Engine
