/*
 * Checks the condition and command records in two ways: by sending them through JSON and back, and
 * by comparing their display texts with exact strings. The round trips go through the Encode and
 * Decode helpers; the test of badly authored content calls the codec directly, because it needs
 * the status that the helpers do not return. The JSON tests set only the ids of references, while
 * the text tests bind references to local records, since most texts read the bound record. The
 * tests share no changing state and can run in any order.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/condition/TkCommand.h"
#include "definitions/condition/TkCondition.h"
#include "platform/io/Json.h"
#include "platform/io/SaveDataCodec.h"

namespace Brevant::Defined::Condition {
namespace {

using TK::GameBase::BaseConfig;

BaseConfig Record(std::int32_t id, std::string name) {
    BaseConfig c;
    c.Id = id;
    c.Name = std::move(name);
    return c;
}

// Starts from the value's own GetType(). A failure is recorded with EXPECT, since gtest's ASSERT
// macros cannot be used in a function that returns a value, so the JSON comes back even then.
template <class T>
Engine::Json Encode(const T& value) {
    Engine::Json json;
    auto status = Engine::SaveDataCodec::Encode(value.GetType(), &value, json, "record");
    EXPECT_TRUE(status) << status.Message();
    return json;
}

// The outermost class comes from T, so T must match what was encoded; classes of nested entries
// come from their "$type". The object is returned after a failed decode too.
template <class T>
std::unique_ptr<T> Decode(const Engine::Json& json) {
    auto value = std::make_unique<T>();
    auto status = Engine::SaveDataCodec::Decode(json, Engine::TypeOf<T>(), value.get(), "record");
    EXPECT_TRUE(status) << status.Message();
    return value;
}

TEST(ConditionRecordsTest, NestedPacksComeBackWithTheirOwnClassesAndFields) {
    TkConditionPack pack;
    pack.Relation = TK::GameBase::LogicalRelation::Or;
    auto count = std::make_unique<TkConditionItemCount>();
    count->Target.Id = 108001002;
    count->Relation = NumericRelation::GreaterThanOrEqual;
    count->Num = 5;
    pack.Conditions.push_back(std::move(count));
    auto inner = std::make_unique<TkConditionPack>();
    inner->Conditions.push_back(std::make_unique<TkConditionAlwaysMet>());
    auto schedule = std::make_unique<TkConditionSchedule>();
    schedule->Target.Id = 109001001;
    schedule->State = ScheduleState::EndBlocked;
    inner->Conditions.push_back(std::move(schedule));
    pack.Conditions.push_back(std::move(inner));
    auto favor = std::make_unique<TkConditionFavor>();
    favor->PropertyType = ContactPropertyType::FavorToLWY;
    favor->Num = -3;
    pack.Conditions.push_back(std::move(favor));
    // A null entry has to keep its place in the list: the decoded pack must again have four
    // entries, with null at index 3.
    pack.Conditions.push_back(nullptr);

    const Engine::Json json = Encode(pack);
    EXPECT_EQ(json["Conditions"][0]["$type"], "TkConditionItemCount");
    // Enums are written as numbers. The path leads to the inner pack, then to its second entry,
    // the schedule, whose EndBlocked is 3.
    EXPECT_EQ(json["Conditions"][1]["Conditions"][1]["State"], 3);
    auto back = Decode<TkConditionPack>(json);
    ASSERT_EQ(back->Conditions.size(), 4u);
    EXPECT_EQ(back->Relation, TK::GameBase::LogicalRelation::Or);
    auto* c0 = dynamic_cast<TkConditionItemCount*>(back->Conditions[0].get());
    ASSERT_NE(c0, nullptr);
    EXPECT_EQ(c0->Target.Id, 108001002);
    EXPECT_EQ(c0->Relation, NumericRelation::GreaterThanOrEqual);
    auto* c1 = dynamic_cast<TkConditionPack*>(back->Conditions[1].get());
    ASSERT_NE(c1, nullptr);
    ASSERT_EQ(c1->Conditions.size(), 2u);
    EXPECT_NE(dynamic_cast<TkConditionAlwaysMet*>(c1->Conditions[0].get()), nullptr);
    // A cast to a reference throws std::bad_cast if the class is wrong, so no separate null check
    // is needed here.
    EXPECT_EQ(dynamic_cast<TkConditionSchedule&>(*c1->Conditions[1]).State, ScheduleState::EndBlocked);
    // Read through the interface that the contact-property conditions share, which shows that the
    // decoded object can be used without knowing its concrete class.
    auto* c2 = dynamic_cast<ITkConditionContactProperty*>(back->Conditions[2].get());
    ASSERT_NE(c2, nullptr);
    EXPECT_EQ(c2->GetPropertyType(), ContactPropertyType::FavorToLWY);
    EXPECT_EQ(c2->GetNum(), -3);
    EXPECT_EQ(back->Conditions[3], nullptr);
    // Encoding the decoded pack again compares the whole tree at once, including values not
    // checked one by one above, such as the count of 5 and the schedule's id.
    EXPECT_EQ(Encode(*back), json);
}

TEST(ConditionRecordsTest, AuthoredClassesOutsideTheFamilyAreLeftOutAndReported) {
    // The second entry names an existing class that is a command, not a condition, and the third
    // names no class at all. Both are dropped, yet the decode as a whole still succeeds.
    const Engine::Json json = Engine::Json::parse(R"({"Conditions": [
        {"$type": "TkConditionUnmet"},
        {"$type": "TkCommandUnlockItem", "Target": {"Id": 1}},
        {"$type": "NoSuchCondition"},
        {"$type": "TkConditionShareCount", "Relation": 4, "Num": 2}], "Relation": 0})");
    TkConditionPack pack;
    auto status = Engine::SaveDataCodec::Decode(json, Engine::TypeOf<TkConditionPack>(), &pack, "pack");
    EXPECT_TRUE(status) << status.Message();
    // The remaining entries close up: the share count is authored at index 3 and ends at index 1.
    // This differs from an entry that was null when encoded, which keeps its slot.
    ASSERT_EQ(pack.Conditions.size(), 2u);
    EXPECT_NE(dynamic_cast<TkConditionUnmet*>(pack.Conditions[0].get()), nullptr);
    EXPECT_EQ(dynamic_cast<TkConditionShareCount&>(*pack.Conditions[1]).Num, 2);
    EXPECT_EQ(status.Skipped().size(), 2u);

    const Engine::Json badEnum = Engine::Json::parse(R"({"Conditions": [
        {"$type": "TkConditionInvestigation", "State": 300}], "Relation": 0})");
    // A lead state is stored in one byte: 300 never becomes a state.
    TkConditionPack damaged;
    auto refused =
        Engine::SaveDataCodec::Decode(badEnum, Engine::TypeOf<TkConditionPack>(), &damaged, "pack");
    // Two outcomes pass: the whole decode is refused, or the condition is left out of the list.
    // Cut to eight bits, 300 would become 44, and a condition kept with such a value fails the
    // test.
    EXPECT_TRUE(!refused || damaged.Conditions.empty());
}

TEST(ConditionRecordsTest, CommandPacksAndUnionCommandsRoundTrip) {
    TkCommandPack pack;
    auto acquire = std::make_unique<TkCommandAcquireItem>();
    acquire->Target.Id = 108002001;
    acquire->Num = 3;
    pack.Commands.push_back(std::move(acquire));
    // Left without a target on purpose of the count below: an unset reference must not cost the
    // pack an entry.
    pack.Commands.push_back(std::make_unique<TkCommandMarkCommodityPurchased>());
    auto back = Decode<TkCommandPack>(Encode(pack));
    ASSERT_EQ(back->Commands.size(), 2u);
    EXPECT_EQ(dynamic_cast<TkCommandAcquireItem&>(*back->Commands[0]).Num, 3);
    // The enumerator starts before the first entry, so MoveNext comes first; with two commands it
    // succeeds twice and then ends the loop.
    auto it = back->GetEnumerator();
    int n = 0;
    while (it.MoveNext()) ++n;
    EXPECT_EQ(n, 2);

    BusinessLogic::Condition::UnionCommandConfig fresh;
    // The older record starts with a count of 1, whereas TkCommandAcquireItem starts with 0.
    EXPECT_EQ(fresh.Num, 1);
    EXPECT_EQ(fresh.CommandType, CommandType::Unspecified);
    fresh.CommandType = CommandType::UnlockChat;
    fresh.ChatConfig.Id = 107001002;
    fresh.TargetName = "周明轩";
    // Empties only the copied name. The command type, chat id and count must survive, as the round
    // trip below confirms.
    fresh.OnWillExport();
    EXPECT_EQ(fresh.TargetName, "");
    auto command = Decode<BusinessLogic::Condition::UnionCommandConfig>(Encode(fresh));
    EXPECT_EQ(command->CommandType, CommandType::UnlockChat);
    EXPECT_EQ(command->ChatConfig.Id, 107001002);
    EXPECT_EQ(command->Num, 1);
}

TEST(ConditionRecordsTest, TextForms) {
    // SetTarget takes an address, so these are named locals, declared ahead of the references
    // bound to them.
    const BaseConfig coin = Record(108001002, "金币"), zmx = Record(102001001, "周明轩"),
                     cloth = Record(125001001, "睡衣");
    TkConditionItemCount count;
    EXPECT_EQ(count.ToString(), "请选择配置");
    count.Target.SetTarget(&coin);
    count.Relation = NumericRelation::GreaterThanOrEqual;
    count.Num = 5;
    EXPECT_EQ(count.ToString(), "拥有[108001002/金币]的数量大于等于5");

    TkConditionSchedule schedule;
    schedule.Target.SetTarget(&coin);
    // The target is set but the state is not, which gives the marker text. The text does not look
    // at the record's class, so a coin will do as the target.
    EXPECT_EQ(schedule.ToString(), "行程[108001002/金币]!INVALID!");
    schedule.State = ScheduleState::Finished;
    EXPECT_EQ(schedule.ToString(), "行程[108001002/金币]结束");

    TkConditionCommodityPurchasable purchasable;
    EXPECT_EQ(purchasable.ToString(), "商品[未配置]不可购买");
    purchasable.Purchasable = true;
    EXPECT_EQ(purchasable.ToString(), "商品[未配置]可购买");

    TkConditionDressUp dress;
    // The checks run in a fixed order: first the contact, then at least one enabled part, and only
    // then the full text.
    EXPECT_EQ(dress.ToString(), "请选择目标联系人配置");
    dress.Target.SetTarget(&zmx);
    EXPECT_EQ(dress.ToString(), "至少要有一种装扮");
    dress.ToggleCloth();
    dress.Cloth.SetTarget(&cloth);
    EXPECT_EQ(dress.ToString(), "周明轩装扮需满足:+衣服[125001001/睡衣]");
    // Switching the part off also clears its reference, so the id goes back to 0 and no hidden
    // cloth stays in the record.
    dress.ToggleCloth();
    EXPECT_FALSE(dress.ClothEnabled);
    EXPECT_EQ(dress.Cloth.Id, 0);

    TkConditionPack pack;
    EXPECT_EQ(pack.ToString(), "[TkConditionPack And -> []]");
    // A pack without entries and a missing pack count as the same thing.
    EXPECT_TRUE(TkConditionPackExtensions::IsNullOrEmpty(&pack));
    EXPECT_TRUE(TkConditionPackExtensions::IsNullOrEmpty(nullptr));
    pack.Conditions.push_back(std::make_unique<TkConditionAlwaysMet>());
    // A single entry is printed without the count that longer lists carry.
    EXPECT_EQ(pack.ToString(), "[TkConditionPack And -> [<color=green>永远满足</color>]]");

    TkConditionWamHighScore wam;
    EXPECT_EQ(wam.ToString(), "请选择配置");
    TkCommandAcquireItem acquire;
    acquire.Target.SetTarget(&coin);
    acquire.Num = 30;
    EXPECT_EQ(acquire.ToString(), "获得[108001002/金币] x 30");

    UnionConditionConfig old;
    EXPECT_EQ(old.ToString(), "[UnionConditionConfig type = Unspecified]");
    old.ConditionType = ConditionType::ScheduleState;
    old.Target.Id = 109001001;
    old.ScheduleState = ScheduleState::Finished;
    EXPECT_EQ(old.ToString(),
              "[UnionConditionConfig type = ScheduleState, target = 109001001, state = Finished");
}

}  // namespace
}  // namespace Brevant::Defined::Condition
