/*
 * Checks run-time type descriptions against small sample classes: readable names, bases, fields,
 * creation by name, enum tables and deep copies. The samples list their fields in a static
 * DescribeType, and the tests reach the result through TypeOf. Item and Contact are also entered
 * in the process-wide registry by macros at namespace scope, and the tests that look classes up
 * rely on those entries. The whole-copy test adds a global entry for Resolved that nothing here
 * takes out again.
 */
#include "platform/reflection/Type.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/EngineLog.h"
#include "platform/reflection/ObjectType.h"
#include "platform/reflection/WholeCopy.h"

namespace Demo {

// The numbers have gaps so that an entry's position and its stored value differ: Angry is entry 1
// but value 3. The 16-bit base type is what makes the described size 2.
enum class Mood : std::int16_t { Calm = 0, Angry = 3, Happy = 7 };

class IGreeter {
    ENGINE_TYPE(IGreeter)
    virtual ~IGreeter() = default;
    virtual std::string Greet() const = 0;
};

class Item {
    ENGINE_TYPE(Item)
    virtual ~Item() = default;
    int _itemid = 0;
    int _num = 0;
    static void DescribeType(Engine::TypeBuilder<Item>& t) {
        t.Field("_itemid", &Item::_itemid).Field("_num", &Item::_num);
    }
};

// With two polymorphic bases the IGreeter part lies at another address than the Contact itself,
// which the Upcast test needs. Item is named first, so its fields come first in the listing.
class Contact : public Item, public IGreeter {
    ENGINE_TYPE(Contact, Item, IGreeter)
    std::string nick;
    Mood mood = Mood::Calm;
    int scratch = 0;  // run-time only
    std::string Greet() const override { return "你好, " + nick; }
    static void DescribeType(Engine::TypeBuilder<Contact>& t) {
        // NotSaved keeps scratch in the field listing but out of CopyFields: a source holding 99
        // gives a copy that still holds its initial 0.
        t.Field("nick", &Contact::nick).Field("mood", &Contact::mood).Field("scratch", &Contact::scratch,
                                                                            Engine::FieldFlags::NotSaved);
    }
};

template <class K, class V>
class KeyValueMap {
    ENGINE_TYPE(KeyValueMap)
    virtual ~KeyValueMap() = default;
    std::map<K, V> values;
    static void DescribeType(Engine::TypeBuilder<KeyValueMap>& t) { t.Field("values", &KeyValueMap::values); }
};

// A value whose fields say less than it holds (an id and what it resolved to).
struct Resolved {
    ENGINE_STRUCT(Resolved)
    int id = 0;
    const std::string* target = nullptr;
    // Only id is described, so a copy made field by field would leave target null. The whole-copy
    // test depends on this gap.
    static void DescribeType(Engine::TypeBuilder<Resolved>& t) { t.Field("id", &Resolved::id); }
};

// Holds Resolved both as a plain field and as list elements, so the registered copy has to be
// found on both paths.
struct Holder {
    ENGINE_STRUCT(Holder)
    Resolved one;
    std::vector<Resolved> many;
    static void DescribeType(Engine::TypeBuilder<Holder>& t) { t.Field("one", &Holder::one).Field("many", &Holder::many); }
};

struct Point {
    ENGINE_STRUCT(Point)
    float x = 0, y = 0;
    static void DescribeType(Engine::TypeBuilder<Point>& t) { t.Field("x", &Point::x).Field("y", &Point::y); }
};

// One field for each container shape the deep copy handles. The class is left out of the registry,
// so TypeOf describes it while a lookup by name gives null.
class Bag {
    ENGINE_TYPE(Bag)
    virtual ~Bag() = default;
    std::vector<Point> path;
    std::map<int, std::unique_ptr<Item>> items;
    std::vector<std::vector<int>> grid;
    Engine::OrderedMap<std::string, int> counts;
    static void DescribeType(Engine::TypeBuilder<Bag>& t) {
        t.Field("path", &Bag::path).Field("items", &Bag::items).Field("grid", &Bag::grid).Field("counts", &Bag::counts);
    }
};

// Slow to describe, so that threads asking for its fields at once meet while it is described.
struct Slow {
    ENGINE_STRUCT(Slow)
    int a = 0, b = 0, c = 0, d = 0;
    static void DescribeType(Engine::TypeBuilder<Slow>& t) {
        using Named = std::pair<const char*, int Slow::*>;
        for (const Named& field : {Named{"a", &Slow::a}, Named{"b", &Slow::b}, Named{"c", &Slow::c}, Named{"d", &Slow::d}}) {
            // The pause before each of the four fields stretches the description to at least 8 ms,
            // long enough for a thread that did not wait to see a shorter list.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            t.Field(field.first, field.second);
        }
    }
};

class Node : public Engine::Object {
    ENGINE_TYPE(Node, Engine::Object)
    Engine::Ref<Node> next;
    static void DescribeType(Engine::TypeBuilder<Node>& t) { t.Field("next", &Node::next); }
};

}  // namespace Demo

// Described with the same readable name as Demo::Contact, never registered by itself.
namespace Other {
class Contact {
    ENGINE_TYPE(Contact)
    virtual ~Contact() = default;
};
}  // namespace Other

ENGINE_ENUM(Demo::Mood, Calm, Angry, Happy);

ENGINE_REGISTER_TYPE(Demo::Item);
ENGINE_REGISTER_TYPE(Demo::Contact);

namespace Engine {
namespace {

using namespace Demo;

// Names follow C# rather than C++, also inside template arguments. They are not unique: std::map
// and OrderedMap both read as Dictionary.
TEST(TypeTest, ReadableNames) {
    struct Case {
        const TypeInfo& type;
        const char* name;
    } cases[] = {
        {TypeOf<int>(), "int"},
        {TypeOf<bool>(), "bool"},
        {TypeOf<std::int64_t>(), "long"},
        {TypeOf<std::string>(), "string"},
        {TypeOf<float>(), "float"},
        {TypeOf<Contact>(), "Contact"},
        {TypeOf<KeyValueMap<int, bool>>(), "KeyValueMap<int, bool>"},
        {TypeOf<KeyValueMap<std::string, KeyValueMap<int, std::int64_t>>>(),
         "KeyValueMap<string, KeyValueMap<int, long>>"},
        {TypeOf<std::vector<int>>(), "List<int>"},
        {TypeOf<std::map<int, std::string>>(), "Dictionary<int, string>"},
        {TypeOf<Mood>(), "Mood"},
        {TypeOf<OrderedMap<int, bool>>(), "Dictionary<int, bool>"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.type.Name(), c.name);
}

TEST(TypeTest, DynamicTypeAndHierarchy) {
    std::unique_ptr<Item> item = std::make_unique<Contact>();
    EXPECT_EQ(&item->GetType(), &TypeOf<Contact>());
    EXPECT_TRUE(TypeOf<Contact>().IsA<Item>());
    EXPECT_TRUE(TypeOf<Contact>().IsA<IGreeter>());
    EXPECT_FALSE(TypeOf<Item>().IsA<Contact>());

    // Upcast to a second base adjusts the pointer like static_cast does.
    Contact c;
    c.nick = "小白";
    // The result is a void pointer to the IGreeter part, so it may be cast to IGreeter only.
    // Casting the address of c through void to IGreeter would skip the adjustment and call through
    // the wrong table.
    void* asGreeter = TypeOf<Contact>().Upcast(&c, TypeOf<IGreeter>());
    EXPECT_EQ(asGreeter, static_cast<IGreeter*>(&c));
    EXPECT_EQ(static_cast<IGreeter*>(asGreeter)->Greet(), "你好, 小白");
    // Upcast goes towards bases only; Contact is not a base of Item, so the answer is null and not
    // an unadjusted pointer.
    EXPECT_EQ(TypeOf<Item>().Upcast(&c, TypeOf<Contact>()), nullptr);
}

TEST(TypeTest, FieldsIncludeBasesFirst) {
    std::vector<std::string> names;
    Contact c;
    TypeOf<Contact>().ForEachField(&c, [&](const FieldInfo& f, void*) { names.push_back(f.Name()); });
    EXPECT_EQ(names, (std::vector<std::string>{"_itemid", "_num", "nick", "mood", "scratch"}));
    ASSERT_NE(TypeOf<Contact>().FindField("_num"), nullptr);
    EXPECT_EQ(TypeOf<Contact>().FindField("_num")->Type().Kind(), TypeKind::Int32);
}

// No other test touches Slow; if one did, the description could be complete before these threads
// start and nothing would be raced.
TEST(TypeTest, ThreadsFirstAskingAtOnceAllSeeTheWholeDescription) {
    constexpr int kThreads = 8;
    std::atomic<int> ready{0};
    // Sized before the threads start and never resized, so each thread can append to its own
    // element without a lock. The lists are read only after the joins.
    std::vector<std::vector<std::string>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            // A start gate: each thread counts itself in, then yields until all eight have
            // arrived, so their first requests fall close together.
            ++ready;
            while (ready.load() < kThreads) std::this_thread::yield();
            Slow slow;
            TypeOf<Slow>().ForEachField(&slow, [&](const FieldInfo& f, void*) { seen[static_cast<std::size_t>(i)].push_back(f.Name()); });
        });
    }
    for (auto& thread : threads) thread.join();
    for (const auto& names : seen) EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST(TypeTest, CreateByNameOnlyFromTheRegistry) {
    const TypeInfo* t = TypeRegistry::Find("Contact");
    ASSERT_NE(t, nullptr);
    auto item = t->Create<Item>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(&item->GetType(), &TypeOf<Contact>());
    EXPECT_EQ(t->Create<Bag>(), nullptr);                   // not a Bag
    EXPECT_FALSE(TypeOf<IGreeter>().CanCreate());           // abstract
    EXPECT_EQ(TypeRegistry::Find("Bag"), nullptr);          // described but not registered
    auto derived = TypeRegistry::DerivedFrom(TypeOf<Item>());
    // The base counts as well: the two are Item and Contact. Registering another class under Item
    // changes this number.
    EXPECT_EQ(derived.size(), 2u);
}

// The refusal goes through the engine log, outside the registry's lock: a sink may look
// classes up while it writes.
TEST(TypeTest, ASecondClassUnderOneNameIsRefusedThroughTheEngineLog) {
#ifndef NDEBUG
    GTEST_SKIP() << "a programming error: it asserts in debug builds";
#else
    std::vector<std::string> lines;
    LogSink previous = SetLogSink([&](LogLevel, std::string_view message) {
        // The message is a view that does not own its text, so it is copied to outlive the call.
        lines.emplace_back(message);
        (void)TypeRegistry::Find("Contact");
    });
    const bool registered = TypeRegistry::Register(TypeOf<Other::Contact>());
    // Restored before the checks: a failing ASSERT returns from the test, and the sink would then
    // still refer to the destroyed lines.
    SetLogSink(std::move(previous));
    EXPECT_FALSE(registered);
    EXPECT_EQ(TypeRegistry::Find("Contact"), &TypeOf<Contact>());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("two classes share the readable name Contact"), std::string::npos);
#endif
}

TEST(TypeTest, EnumEntriesKeepStoredNumbers) {
    const auto* entries = TypeOf<Mood>().EnumEntries();
    ASSERT_NE(entries, nullptr);
    ASSERT_EQ(entries->size(), 3u);
    EXPECT_EQ((*entries)[1].name, "Angry");
    EXPECT_EQ((*entries)[1].value, 3);
    Mood m = Mood::Calm;
    // EnumSet takes the stored number, not the position: 7 gives Happy, which is entry 2.
    TypeOf<Mood>().EnumSet(&m, 7);
    EXPECT_EQ(m, Mood::Happy);
    EXPECT_EQ(TypeOf<Mood>().Size(), 2u);
}

TEST(TypeTest, DeepCopyOfListsMapsAndMixedClassPointers) {
    Bag src;
    src.path = {{1, 2}, {3, 4}};
    src.grid = {{1}, {2, 3}};
    auto contact = std::make_unique<Contact>();
    contact->_itemid = 102001001;
    contact->nick = "阿May";
    contact->mood = Mood::Angry;
    contact->scratch = 99;
    src.items[102001001] = std::move(contact);
    auto plain = std::make_unique<Item>();
    plain->_itemid = 108001002;
    plain->_num = 500;
    src.items[108001002] = std::move(plain);

    src.counts.Set("z", 1);
    src.counts.Set("a", 2);
    Bag dst;
    // The target starts with three points and an old key, so a copy that appended or merged would
    // show: two points and the keys z and a must remain.
    dst.path = {{9, 9}, {9, 9}, {9, 9}};
    dst.counts.Set("old", 5);
    TypeOf<Bag>().CopyFields(&src, &dst);

    ASSERT_EQ(dst.path.size(), 2u);
    EXPECT_EQ(dst.path[1].x, 3);
    EXPECT_EQ(dst.grid, src.grid);
    ASSERT_EQ(dst.items.size(), 2u);
    // A missing key makes operator[] insert a null pointer, and dynamic_cast of null is null, so
    // the next check catches a lost entry as well as one copied as a plain Item.
    auto* copied = dynamic_cast<Contact*>(dst.items[102001001].get());
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, src.items[102001001].get());
    EXPECT_EQ(copied->nick, "阿May");
    EXPECT_EQ(copied->mood, Mood::Angry);
    EXPECT_EQ(copied->scratch, 0);  // not saved, not copied
    EXPECT_EQ(&dst.items[108001002]->GetType(), &TypeOf<Item>());
    EXPECT_EQ(dst.items[108001002]->_num, 500);
    std::vector<std::string> keys;
    for (const auto& e : dst.counts) keys.push_back(e.Key());
    // Sorted keys would read a, z; z comes first because it was set first.
    EXPECT_EQ(keys, (std::vector<std::string>{"z", "a"}));  // insertion order kept, old content gone
}

TEST(TypeTest, ValuesCopiedWholeKeepWhatTheirFieldsDoNotSay) {
    // The lambda captures nothing, so it converts to the plain function pointer the registry
    // takes. It must be registered before the copy below, or target would come out null.
    RegisterWholeCopy(TypeOf<Demo::Resolved>(), [](void* d, const void* s) {
        *static_cast<Demo::Resolved*>(d) = *static_cast<const Demo::Resolved*>(s);
    });
    const std::string record = "记录";
    Demo::Holder src;
    src.one = {7, &record};
    src.many = {{8, &record}, {9, nullptr}};
    Demo::Holder dst;
    // Holder has no registered copy of its own, so its fields are walked and the whole copy
    // applies to the Resolved values inside.
    TypeOf<Demo::Holder>().CopyFields(&src, &dst);
    EXPECT_EQ(dst.one.id, 7);
    EXPECT_EQ(dst.one.target, &record);
    ASSERT_EQ(dst.many.size(), 2u);
    EXPECT_EQ(dst.many[0].target, &record);
    EXPECT_EQ(dst.many[1].id, 9);
    EXPECT_EQ(dst.many[1].target, nullptr);
}

TEST(TypeTest, ObjectRefsAreRemappedIntoTheCopy) {
    Node a, b, outside, aCopy, bCopy;
    a.next = &b;
    b.next = &outside;
    // Receives the object a reference points to and returns the one the copy should point to;
    // objects it does not know come back unchanged.
    auto remap = [&](Object* o) -> Object* {
        if (o == &a) return &aCopy;
        if (o == &b) return &bCopy;
        return o;
    };
    // Both copies exist before the first call, so aCopy can point to bCopy although bCopy is not
    // filled yet.
    TypeOf<Node>().CopyFields(&a, &aCopy, remap);
    TypeOf<Node>().CopyFields(&b, &bCopy, remap);
    EXPECT_EQ(aCopy.next.Get(), &bCopy);      // inside the copied tree: points into the copy
    EXPECT_EQ(bCopy.next.Get(), &outside);    // outside: kept
}

}  // namespace
}  // namespace Engine
