/*
 * Checks the item id arithmetic, the container's lookups by id and class, its refusal of bad
 * records, and a few helpers of a single record. The container tests share a fixture whose Add
 * builds a record, hands it over and returns a plain pointer for comparing.
 */
#include "framework/config/ConfigContainer.h"

#include <gtest/gtest.h>

#include "framework/config/ConfigCheckerBase.h"
#include "framework/items/ItemParams.h"
#include "platform/core/testing/LogCapture.h"

namespace TK::GameBase {
namespace {

class ScheduleConfig : public BaseConfig {
    ENGINE_TYPE(ScheduleConfig, BaseConfig)
};
class ContactConfig : public BaseConfig {
    ENGINE_TYPE(ContactConfig, BaseConfig)
};
// Derives from ContactConfig so that a query for the base class has to cover two separate groups.
class SpecialContactConfig : public ContactConfig {
    ENGINE_TYPE(SpecialContactConfig, ContactConfig)
};

TEST(ConfigCheckerBaseTest, IdArithmetic) {
    using C = ConfigCheckerBase;
    // For 108001002, dividing by 1,000,000 gives major 108; the remainder 1002 gives minor 1 and
    // index 2.
    struct Case {
        std::int32_t id, major, minor, typeId, index;
    } cases[] = {
        {108001002, 108, 1, 108001, 2},
        {108002001, 108, 2, 108002, 1},
        {911001000, 911, 1, 911001, 0},
        {101999999, 101, 999, 101999, 999},  // the largest minor and index stay in their major
    };
    for (const Case& c : cases) {
        EXPECT_EQ(C::MajorType(c.id), c.major) << c.id;
        EXPECT_EQ(C::MinorType(c.id), c.minor) << c.id;
        EXPECT_EQ(C::TypeId(c.id), c.typeId) << c.id;
        EXPECT_EQ(C::TypeIndex(c.id), c.index) << c.id;
    }
    EXPECT_TRUE(C::IsMinorType(101001018, 1));
    EXPECT_TRUE(C::IsMinorType(134001001, 1));
    EXPECT_TRUE(C::IsMajorType(134001001, 134));
    EXPECT_FALSE(C::IsMajorType(134001001, 1));
}

class ConfigContainerTest : public ::testing::Test {
protected:
    // Takes the raw pointer before the move. It stays good for the whole test because the
    // fixture's container owns the record.
    template <class T>
    const T* Add(std::int32_t id, std::string name = {}) {
        auto c = std::make_unique<T>();
        c->Id = id;
        c->Name = std::move(name);
        const T* raw = c.get();
        EXPECT_TRUE(container.AddConfig(std::move(c)));
        return raw;
    }
    ConfigContainer container;
};

TEST_F(ConfigContainerTest, LookupByIdAndClass) {
    const auto* schedule = Add<ScheduleConfig>(109001001, "第一天");
    Add<ContactConfig>(102001001, "阿May");
    ConfigGetter getter(container);
    // The id exists but its record is of another class, so the cast gives null rather than a wrong
    // pointer.
    EXPECT_EQ(getter.GetConfig<ContactConfig>(109001001), nullptr);
    EXPECT_EQ(getter.GetBaseConfig(109001001), schedule);
    EXPECT_EQ(getter.GetConfig<ScheduleConfig>(109001001), schedule);
    EXPECT_EQ(getter.GetConfig<BaseConfig>(1), nullptr);
    EXPECT_EQ(ConfigGetter().GetBaseConfig(109001001), nullptr);  // before construction
}

TEST_F(ConfigContainerTest, GetConfigsAppendsGroupsOfTheClassAndItsSubclasses) {
    Add<ScheduleConfig>(109001001);
    Add<ContactConfig>(102001001);
    Add<SpecialContactConfig>(102001005);
    Add<ScheduleConfig>(109001002);
    // Adding alone builds no groups; the first GetConfigs below does.
    EXPECT_FALSE(container.HasInitialized());

    std::vector<const BaseConfig*> all;
    container.GetConfigs(all);
    EXPECT_TRUE(container.HasInitialized());
    EXPECT_EQ(all.size(), 4u);  // every record once
    container.GetConfigs(all);
    EXPECT_EQ(all.size(), 8u);  // not emptied first

    std::vector<const ScheduleConfig*> schedules;
    container.GetConfigs(schedules);
    ASSERT_EQ(schedules.size(), 2u);
    EXPECT_EQ(schedules[0]->Id, 109001001);
    EXPECT_EQ(schedules[1]->Id, 109001002);  // group order: map order within the group

    // One exact ContactConfig and one SpecialContactConfig, each from its own group.
    std::vector<const ContactConfig*> contacts;
    container.GetConfigs(contacts);
    EXPECT_EQ(contacts.size(), 2u);  // the subclass's own group too
}

TEST_F(ConfigContainerTest, DuplicateIdsAndNullRecordsAreRefused) {
    Engine::Testing::LogCapture log;
    Add<ScheduleConfig>(109001001, "a");
    // Another class under the same id is still a duplicate, because ids are unique across all
    // classes.
    auto dup = std::make_unique<ContactConfig>();
    dup->Id = 109001001;
    EXPECT_FALSE(container.AddConfig(std::move(dup)));
    EXPECT_FALSE(container.AddConfig(nullptr));
    // One error for the duplicate and one for the null record; the successful Add logs none.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2u);
    EXPECT_EQ(container.GetBaseConfig(109001001)->Name, "a");
}

// A bare BaseConfig is enough here. The index is the last three digits of the id, so 101001018
// gives 18, and a record with no name leaves nothing after the slash.
TEST(BaseConfigTest, IndexShortDescAndItemParams) {
    BaseConfig c;
    c.Id = 101001018;
    EXPECT_EQ(c.ConfigIndex(), 18);
    c.Id = 134001001;
    EXPECT_EQ(c.ShortDesc(), "[134001001/]");
    ItemParams* items = ItemParams::Create();
    c.AddToItemParams(2, *items);
    c.AddToItemParams(3, *items);
    // Adding the same record twice merges into one entry: 2 + 3 = 5.
    EXPECT_EQ(items->Values(), (std::vector<ItemData>{{134001001, 5, ItemState::Default}}));
    items->Dispose();
}

}  // namespace
}  // namespace TK::GameBase
