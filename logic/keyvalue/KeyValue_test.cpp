#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "framework/persistence/PersistableAdaptor.h"
#include "logic/keyvalue/IntOrGate.h"
#include "logic/keyvalue/KeyValueMap.h"
#include "logic/keyvalue/KeyValueSetters.h"
#include "platform/reflection/Type.h"

namespace Brevant::BusinessLogic::Storage {
namespace {

using Heard = std::vector<std::pair<std::int32_t, bool>>;

TEST(KeyValueMapTest, GetsTheDefaultOnlyForAbsentKeys) {
    KeyValueMap<std::int32_t, bool> flags;
    EXPECT_TRUE(flags.Get(902000005, true));
    flags.Set(902000005, false);
    EXPECT_FALSE(flags.Get(902000005, true));
    EXPECT_FALSE(flags.Get(902000006, false));
}

TEST(KeyValueMapTest, SubscribersOfAKeyHearEverySetOfThatKey) {
    KeyValueMap<std::int64_t, bool> clues;
    std::vector<std::pair<std::int64_t, bool>> heard;
    const Engine::EventHandlerId id =
        clues.Subscribe(5000000001, [&](std::int64_t key, bool value) { heard.emplace_back(key, value); });
    EXPECT_FALSE(clues.Subscribe(5000000001, nullptr));  // a missing callback is ignored
    clues.Set(5000000001, true);
    clues.Set(5000000001, true);  // the same value again: heard again
    clues.Set(5000000002, true);  // another key: not heard
    EXPECT_TRUE(clues.Unsubscribe(5000000001, id));
    EXPECT_FALSE(clues.Unsubscribe(5000000003, id));  // a key without subscribers
    clues.Set(5000000001, false);
    EXPECT_EQ(heard, (std::vector<std::pair<std::int64_t, bool>>{{5000000001, true}, {5000000001, true}}));
}

TEST(KeyValueMapTest, IsPersistedUnderItsReadableNameWithItsMapOnly) {
    KeyValueMap<std::int32_t, bool> ints;
    KeyValueMap<std::int64_t, bool> longs;
    KeyValueMap<std::string, bool> strings;
    EXPECT_EQ(TK::Interface::PersistableAdaptor(ints).PersistKey(), "KeyValueMap<int, bool>");
    EXPECT_EQ(TK::Interface::PersistableAdaptor(longs).PersistKey(), "KeyValueMap<long, bool>");
    EXPECT_EQ(TK::Interface::PersistableAdaptor(strings).PersistKey(), "KeyValueMap<string, bool>");
    std::vector<std::string> saved;
    for (const Engine::FieldInfo& field : Engine::TypeOf<KeyValueMap<std::int32_t, bool>>().OwnFields()) {
        if (field.IsSaved()) saved.push_back(field.Name());
    }
    EXPECT_EQ(saved, std::vector<std::string>{"map"});
}

class RecordingSetter final : public IKeyValueSetter<std::int32_t, bool> {
public:
    void Set(const std::int32_t& key, const bool& value) override { heard.emplace_back(key, value); }
    Heard heard;
};

TEST(KeyValueSettersTest, PassesEachSetToEverySetterOnce) {
    RecordingSetter a, b;
    KeyValueSetters<std::int32_t, bool> setters;
    setters.Add(a);
    setters.Add(b);
    setters.Add(a);
    setters.Set(7, true);
    EXPECT_EQ(a.heard, (Heard{{7, true}}));
    EXPECT_EQ(b.heard, (Heard{{7, true}}));
}

// A gate with a recorded output and successor.
struct GateFixture {
    GateFixture() {
        gate = IntOrGate::Factory().Create(114001000, &successor);
        gate->Subscribe([this](bool value) { outputs.push_back(value); });
    }
    ~GateFixture() { gate->Dispose(); }
    IntOrGate* gate = nullptr;
    RecordingSetter successor;
    std::vector<bool> outputs;
};

TEST(OrGateTest, FollowsTheOrRuleAndTellsOnlyChanges) {
    struct Step {
        std::int32_t key;
        bool value;
        bool output;
        bool told;  // the output changed: subscribers and successor heard it
    };
    const Step steps[] = {
        {1, false, false, false},  // a new key that stays false changes nothing
        {1, true, true, true},     // true wins
        {2, true, true, false},    // a second true input: no change, nobody told
        {1, true, true, false},    // a repeated true
        {1, false, true, false},   // one key falls back; the other keeps the output lit
        {3, false, true, false},   // a key never seen, false, while lit
        {2, false, false, true},   // the last true input falls back
        {2, false, false, false},  // a repeated false
    };
    GateFixture f;
    std::vector<bool> expectedOutputs;
    Heard expectedForwards;
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << step.key << "=" << step.value);
        f.gate->Set(step.key, step.value);
        EXPECT_EQ(f.gate->Get(), step.output);
        if (step.told) {
            expectedOutputs.push_back(step.output);
            expectedForwards.emplace_back(114001000, step.output);
        }
        EXPECT_EQ(f.outputs, expectedOutputs);
        EXPECT_EQ(f.successor.heard, expectedForwards);
    }
}

TEST(OrGateTest, SettingTheOutputLeavesTheInputs) {
    GateFixture f;
    f.gate->Set(1, true);
    f.gate->Set(false);  // from outside, through ISetValue
    EXPECT_FALSE(f.gate->Get());
    EXPECT_EQ(f.outputs, (std::vector<bool>{true, false}));
    // The input is still lit, so it falling back hands the output to the others (none).
    f.gate->Set(2, true);
    EXPECT_TRUE(f.gate->Get());
    EXPECT_EQ(f.gate->InputCount(), 2u);
}

TEST(OrGateTest, AGateBackFromThePoolStartsBlankAndCallsNobodyItKnewBefore) {
    RecordingSetter oldSuccessor;
    int oldCalls = 0;
    IntOrGate::Factory factory;
    IntOrGate* gate = factory.Create(1, &oldSuccessor);
    gate->Subscribe([&](bool) { ++oldCalls; });
    gate->Set(5, true);
    ASSERT_EQ(oldCalls, 1);
    oldSuccessor.heard.clear();
    gate->Dispose();  // entering the pool tells nobody
    EXPECT_EQ(oldCalls, 1);
    EXPECT_TRUE(oldSuccessor.heard.empty());

    IntOrGate* again = factory.Create();  // the same object, claimed again
    EXPECT_EQ(again, gate);
    EXPECT_FALSE(again->Get());
    EXPECT_EQ(again->InputCount(), 0u);
    again->Set(6, true);
    EXPECT_EQ(oldCalls, 1);
    EXPECT_TRUE(oldSuccessor.heard.empty());
    again->Dispose();
}

}  // namespace
}  // namespace Brevant::BusinessLogic::Storage
