/*
 * Runs the repair over a map-backed expression store and fixed defaults, calling Repair directly,
 * and compares the whole store with the expected one. Each case gets its own store and its own
 * component, so nothing carries over between cases.
 */
#include "startup/begingame/ResetDVSRQDefaultExpression.h"

#include <map>

#include <gtest/gtest.h>

#include "platform/app/testing/EngineTest.h"
#include "platform/scene/GameObject.h"

namespace Brevant::UI::BugFix {
namespace {

using namespace BusinessLogic::InteractiveRoom::DressUp;

constexpr std::int32_t kDV = 102001001, kSRQ = 102001002, kBug = 112001009, kDefault = 112001001;

struct Store final : IContactExpressionStore {
    std::map<std::int32_t, std::int32_t> stored;
    // Looks before indexing, because operator[] would insert a zero entry and make the "nothing
    // stored" comparison fail.
    std::int32_t LoadExpressionId(std::int32_t c) override { return stored.count(c) ? stored[c] : 0; }
    void SaveExpressionId(std::int32_t c, std::int32_t e) override { stored[c] = e; }
};
struct Defaults final : IContactDefaultExpression {
    std::int32_t DefaultExpression(std::int32_t c) override { return c == kDV || c == kSRQ ? kDefault : 0; }
};

class ResetDVSRQDefaultExpressionTest : public Engine::Testing::EngineTest {};

TEST_F(ResetDVSRQDefaultExpressionTest, OnlyTheFaultyExpressionIsReplaced) {
    struct Case {
        const char* name;
        std::map<std::int32_t, std::int32_t> before, after;
    };
    // In the mixed case kDV holds 112001005, which is not kBug, and must stay, while kSRQ goes
    // from 112001009 to 112001001.
    const Case cases[] = {
        {"both faulty", {{kDV, kBug}, {kSRQ, kBug}}, {{kDV, kDefault}, {kSRQ, kDefault}}},
        {"one sound, one faulty", {{kDV, 112001005}, {kSRQ, kBug}}, {{kDV, 112001005}, {kSRQ, kDefault}}},
        {"nothing stored", {}, {}},
        {"already repaired", {{kDV, kDefault}}, {{kDV, kDefault}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store store;
        store.stored = c.before;
        Defaults defaults;
        Engine::GameObject& object = Engine::GameObject::Create("Repair");
        auto& repair = object.AddComponent<ResetDVSRQDefaultExpression>();
        repair.contactDV = kDV;
        repair.contactSRQ = kSRQ;
        repair.bugExpression = kBug;
        repair.Construct(&store, &defaults);
        repair.Repair();
        // Map equality also catches an entry written for a contact that had none.
        EXPECT_EQ(store.stored, c.after);
        Engine::Destroy(object);
        Frame();
    }
}

}  // namespace
}  // namespace Brevant::UI::BugFix
