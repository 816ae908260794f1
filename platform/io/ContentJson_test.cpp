/*
 * Reads JSON into a sample class with one field per kind of value and checks both the results and
 * the exact error texts. The described types come first, then the enum and class registrations and
 * a custom record reader, which run as static initialisers before any test. The tests then cover
 * successful reads, a table of refusals with their member paths, and the nesting limit.
 */
#include "platform/io/ContentJson.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Values start at 1, so 3 lies just past the last one and serves as the number that names nothing.
enum class Side : std::int16_t { Left = 1, Right = 2 };

struct Inner {
    ENGINE_STRUCT(Inner)
public:
    std::string text;
    std::vector<int> numbers;
    static void DescribeType(TypeBuilder<Inner>& t) {
        t.Field("text", &Inner::text).Field("numbers", &Inner::numbers);
    }
};

class Shape {
    ENGINE_TYPE(Shape)
public:
    virtual ~Shape() = default;
    int sides = 0;
    static void DescribeType(TypeBuilder<Shape>& t) { t.Field("sides", &Shape::sides); }
};

class Square : public Shape {
    ENGINE_TYPE(Square, Shape)
public:
    float size = 0;
    static void DescribeType(TypeBuilder<Square>& t) { t.Field("size", &Square::size); }
};

// Derives from Shape but is not registered below, so its name in "$type" must be refused although
// the class itself would fit.
struct Unregistered : Shape {
    ENGINE_TYPE(Unregistered, Shape)
};

// Holds a list of its own type, which lets the nesting test build JSON of any depth from a single
// field.
struct Branch {
    ENGINE_STRUCT(Branch)
public:
    std::vector<Branch> children;
    static void DescribeType(TypeBuilder<Branch>& t) { t.Field("children", &Branch::children); }
};

// A reference to a record, authored as its id.
struct RecordRef {
    ENGINE_STRUCT(RecordRef)
public:
    int Id = 0;
    static void DescribeType(TypeBuilder<RecordRef>& t) { t.Field("Id", &RecordRef::Id); }
};

class Sample : public Object {
    ENGINE_TYPE(Sample)
public:
    bool flag = false;
    std::int8_t small = 0;
    std::uint16_t unsignedShort = 0;
    std::int64_t big = 0;
    double ratio = 0;
    Side side = Side::Left;
    std::map<int, std::string> byId;
    std::map<Side, int> bySide;
    Inner inner;
    std::vector<Inner> inners;
    std::unique_ptr<Shape> shape;
    RecordRef record;
    // Described like the others, but a scene-object reference has no JSON form here; naming it is
    // an error.
    Ref<Sample> sceneObject;
    // The non-zero default shows that reading other members leaves this field alone.
    int injected = 7;

    static void DescribeType(TypeBuilder<Sample>& t) {
        t.Field("flag", &Sample::flag)
            .Field("small", &Sample::small)
            .Field("unsignedShort", &Sample::unsignedShort)
            .Field("big", &Sample::big)
            .Field("ratio", &Sample::ratio)
            .Field("side", &Sample::side)
            .Field("byId", &Sample::byId)
            .Field("bySide", &Sample::bySide)
            .Field("inner", &Sample::inner)
            .Field("inners", &Sample::inners)
            .Field("shape", &Sample::shape)
            .Field("record", &Sample::record)
            .Field("sceneObject", &Sample::sceneObject)
            .Field("injected", &Sample::injected, FieldFlags::NotSaved);
    }
};

}  // namespace
}  // namespace Engine

// Stands at global scope with a qualified name, which is why the namespaces are closed above and
// opened again below.
ENGINE_ENUM(Engine::Side, Left, Right);

namespace Engine {
namespace {

// Makes the classes findable by the name in "$type". Sample is registered too, so it can serve as
// a known class that is not a Shape.
ENGINE_REGISTER_TYPE(Shape);
ENGINE_REGISTER_TYPE(Square);
ENGINE_REGISTER_TYPE(Sample);

// Initialising this constant runs the registration before main; the returned true only gives it a
// value.
[[maybe_unused]] const bool kRecordReader = [] {
    ContentJson::RegisterValueReader(TypeOf<RecordRef>(),
                                     [](const Json& json, void* value, std::string_view path) {
                                         // The hook replaces the usual object form of RecordRef,
                                         // so a bare integer is accepted and a string is refused
                                         // with the hook's own text.
                                         if (!json.is_number_integer()) {
                                             return ContentJson::MemberError(path, "expected a record id");
                                         }
                                         static_cast<RecordRef*>(value)->Id = json.get<int>();
                                         return std::string();
                                     });
    return true;
}();

std::string Read(const std::string& text, Sample& out) {
    return ContentJson::ReadFields(Json::parse(text), &out, TypeOf<Sample>());
}

TEST(ContentJsonTest, EveryAuthoredKindIsReadByName) {
    Sample s;
    // The numbers sit at or beyond type limits: -128 and 65535 are the extremes of their fields,
    // -9000000000 does not fit 32 bits, and the whole number 2 goes into a double.
    ASSERT_EQ(Read(R"({
        "flag": true, "small": -128, "unsignedShort": 65535, "big": -9000000000, "ratio": 2,
        "side": "Right", "byId": {"3": "三", "-1": "负一"}, "bySide": {"Left": 1, "2": 20},
        "inner": {"text": "里", "numbers": [1, 2]},
        "inners": [{"text": "a"}, {"numbers": [3]}],
        "shape": {"$type": "Square", "sides": 4, "size": 1.5},
        "record": 102001001
    })",
                   s),
              "");
    EXPECT_TRUE(s.flag);
    EXPECT_EQ(s.small, -128);
    EXPECT_EQ(s.unsignedShort, 65535);
    EXPECT_EQ(s.big, -9000000000);
    EXPECT_DOUBLE_EQ(s.ratio, 2.0);
    EXPECT_EQ(s.side, Side::Right);
    EXPECT_EQ(s.byId, (std::map<int, std::string>{{-1, "负一"}, {3, "三"}}));
    // One key was written as the name "Left" and the other as the number "2"; both forms reach the
    // enum.
    EXPECT_EQ(s.bySide, (std::map<Side, int>{{Side::Left, 1}, {Side::Right, 20}}));
    EXPECT_EQ(s.inner.numbers, (std::vector<int>{1, 2}));
    ASSERT_EQ(s.inners.size(), 2u);
    EXPECT_EQ(s.inners[1].numbers, (std::vector<int>{3}));
    // The field's static type is Shape, so the cast proves that "$type" chose the derived class.
    auto* square = dynamic_cast<Square*>(s.shape.get());
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->sides, 4);
    EXPECT_FLOAT_EQ(square->size, 1.5f);
    EXPECT_EQ(s.record.Id, 102001001);
    EXPECT_EQ(s.injected, 7);

    // Lists and maps are replaced as a whole; absent members keep their values.
    ASSERT_EQ(Read(R"({"inner": {"numbers": [9]}, "byId": {}})", s), "");
    EXPECT_EQ(s.inner.numbers, (std::vector<int>{9}));
    EXPECT_EQ(s.inner.text, "里");
    EXPECT_TRUE(s.byId.empty());
    EXPECT_TRUE(s.flag);

    // Without "$type", the field's own class when it is registered.
    Sample plain;
    ASSERT_EQ(Read(R"({"shape": {"sides": 3}})", plain), "");
    ASSERT_NE(plain.shape, nullptr);
    EXPECT_EQ(plain.shape->GetType().Name(), "Shape");
}

TEST(ContentJsonTest, ValuesOutOfShapeAreRefusedWithTheirPath) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // Several rows sit one step outside a range: 128 for a signed byte, -1 for an unsigned short.
    // The two class rows differ in cause: "Unregistered" is not found by name, while "Sample" is
    // found but has the wrong base.
    const Case cases[] = {
        {R"({"small": 128})", "member \"small\": 128 is out of range for sbyte"},
        {R"({"unsignedShort": -1})", "member \"unsignedShort\": -1 is out of range for ushort"},
        {R"({"big": 1.5})", "member \"big\": expected a whole number, found number"},
        {R"({"flag": "yes"})", "member \"flag\": expected true or false, found string"},
        {R"({"side": 3})", "member \"side\": 3 names no Side value"},
        {R"({"side": "Up"})", "member \"side\": \"Up\" names no Side value"},
        {R"({"byId": {"x": "?"}})", "member \"byId.x\": key \"x\" is no int"},
        {R"({"byId": {"1": 1}})", "member \"byId.1\": expected a string, found number"},
        {R"({"inners": [{"text": "a"}, {"text": []}]})",
         "member \"inners[1].text\": expected a string, found array"},
        {R"({"inner": {"colour": 1}})", "member \"inner.colour\": Inner has no field of that name"},
        {R"({"shape": {"$type": "Unregistered"}})",
         "member \"shape.$type\": no registered class is named \"Unregistered\""},
        {R"({"shape": {"$type": "Sample"}})",
         "member \"shape.$type\": class Sample does not derive from Shape"},
        {R"({"shape": {"$type": "Square", "size": "big"}})",
         "member \"shape.size\": expected a number, found string"},
        {R"({"shape": 4})", "member \"shape\": expected an object or null, found number"},
        {R"({"record": "x"})", "member \"record\": expected a record id"},
        {R"({"sceneObject": 1})", "member \"sceneObject\": references to scene objects cannot be read from JSON"},
        {R"({"injected": 1})", "member \"injected\": the field is not authored (NotSaved)"},
        {R"([1])", "Sample: expected an object, found array"},
    };
    for (const Case& c : cases) {
        // A fresh object for each case keeps fields filled by one failed read out of the next.
        Sample s;
        const std::string error = Read(c.json, s);
        // Compares by substring, so extra text around the expected part does not fail the case.
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.json << "\n  got: " << error;
    }
}

TEST(ContentJsonTest, NestingIsBounded) {
    Json deep = Json::object();
    // Each pass wraps the previous value in one more object, ending 200 levels deep; the authored
    // policy keeps the default limit of 64.
    for (int i = 0; i < 200; ++i) deep = Json{{"children", Json::array({deep})}};
    Branch root;
    const std::string error = ContentJson::ReadValue(deep, &root, TypeOf<Branch>(), "root");
    EXPECT_NE(error.find("nested deeper than the limit"), std::string::npos) << error;

    Json shallow = Json::object();
    // Two copies per level give 2^10 = 1024 innermost objects at only 10 levels, so a wide tree
    // must pass where a deep one fails.
    for (int i = 0; i < 10; ++i) shallow = Json{{"children", Json::array({shallow, shallow})}};
    EXPECT_EQ(ContentJson::ReadValue(shallow, &root, TypeOf<Branch>(), "root"), "");
    // `root` was used by the failed read above; the list is replaced and not appended to, so
    // exactly two children remain.
    EXPECT_EQ(root.children.size(), 2u);
}

}  // namespace
}  // namespace Engine
