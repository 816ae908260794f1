/*
 * Turns condition records into the Chinese texts that describe them, and registers their classes
 * for reflection. Most texts join a fixed phrase, the target's description or name, and a
 * comparison made of the relation's name and the number. Conditions that need a target test the
 * reference first and fall back to a prompt, because the small helpers dereference the record
 * unchecked. A pack prints its relation and then the text of each entry, so nested packs print
 * inside one another. Nothing here decides whether a condition is met.
 */
#include "definitions/condition/TkCondition.h"

#include "definitions/defined/EnumName.h"
#include "framework/helpers/ConvertHelper.h"
#include "platform/core/Format.h"

namespace Brevant::Defined::Condition {

namespace {

constexpr const char* kChooseConfig = "请选择配置";

// Gives the wording of a comparison, so GreaterThanOrEqual followed by a Num of 5 reads "大于等于5".
std::string Rel(NumericRelation relation) {
    return TK::ConvertHelper::ConvertHelper::NumericRelationName(relation);
}

// The list text of the list helpers: "[]", "[a]", "[(n)a, b, ]".
template <class T>
std::string ListText(const std::vector<std::unique_ptr<T>>& list) {
    // A pack may hold null entries, for instance after decoding one, so they are printed as a word
    // instead of being dereferenced.
    auto text = [](const std::unique_ptr<T>& e) { return e ? e->ToString() : std::string("null"); };
    if (list.empty()) return "[]";
    if (list.size() == 1) return "[" + text(list.front()) + "]";
    std::string out = "[(" + std::to_string(list.size()) + ")";
    for (const auto& e : list) out += text(e) + ", ";
    return out + "]";
}

// Needs a bound reference: Get() is dereferenced without a check, so callers test the reference
// first. The result holds id and name, such as "[108001002/金币]".
std::string ShortDesc(const Ref& ref) {
    return ref.Get()->ShortDesc();
}
// The same precondition as ShortDesc, but it gives the bare name, for sentences that speak of a
// contact.
std::string NameOf(const Ref& ref) {
    return ref.Get()->Name;
}

}  // namespace

// Entries print themselves, so a pack inside a pack recurses. An And pack holding an always-met
// condition and an empty And pack gives "[TkConditionPack And -> [(2)<color=green>永远满足</color>,
// [TkConditionPack And -> []], ]]".
std::string TkConditionPack::ToString() const {
    return Engine::Format("[TkConditionPack {0} -> {1}]", EnumName(Relation), ListText(Conditions));
}

std::string TkConditionItemUnlocked::ToString() const {
    return Target ? "解锁" + ShortDesc(Target) : kChooseConfig;
}
std::string TkConditionTimelineFinished::ToString() const {
    return Target ? "完成雀圈" + ShortDesc(Target) : kChooseConfig;
}

// This and the following counters name no record, so they need no guard and give a full sentence
// even for a newly made condition.
std::string TkConditionInvestigationCount::ToString() const {
    return Engine::Format("完成侦查的次数{0}{1}", Rel(Relation), Num);
}
std::string TkConditionClickDesktopCat::ToString() const {
    return Engine::Format("点击桌面猫动画次数{0}{1}", Rel(Relation), Num);
}
std::string TkConditionShareCount::ToString() const {
    return Engine::Format("分享次数{0}{1}", Rel(Relation), Num);
}
std::string TkConditionTimelineFinishedCount::ToString() const {
    return Engine::Format("雀圈完成数量{0}{1}", Rel(Relation), Num);
}
std::string TkConditionTimelineLikedCount::ToString() const {
    return Engine::Format("点赞雀圈数量{0}{1}", Rel(Relation), Num);
}
std::string TkConditionBatterySmithSpeedUpCount::ToString() const {
    return Engine::Format("奇迹发电加速次数{0}{1}", Rel(Relation), Num);
}
std::string TkConditionRechargeCount::ToString() const {
    return Engine::Format("充值次数{0}{1}", Rel(Relation), Num);
}
std::string TkConditionRechargeAmount::ToString() const {
    return Engine::Format("充值金额{0}{1}", Rel(Relation), Num);
}

// The guard must come before the format call, whose arguments are evaluated first and would
// dereference the missing record. With the coin record, GreaterThanOrEqual and 5 the text is
// "拥有[108001002/金币]的数量大于等于5".
std::string TkConditionItemCount::ToString() const {
    if (!Target) return kChooseConfig;
    return Engine::Format("拥有{0}的数量{1}{2}", ShortDesc(Target), Rel(Relation), Num);
}
std::string TkConditionPurchaseCount::ToString() const {
    if (!Target) return kChooseConfig;
    return Engine::Format("购买商品{0}次数{1}{2}", ShortDesc(Target), Rel(Relation), Num);
}
std::string TkConditionRecordedUtterancePlayTimes::ToString() const {
    if (!Target) return kChooseConfig;
    return Engine::Format("查看{0}语录次数{1}{2}", NameOf(Target), Rel(Relation), Num);
}
std::string TkConditionSendFlower::ToString() const {
    if (!Target) return kChooseConfig;
    return Engine::Format("给{0}送花次数{1}{2}", NameOf(Target), Rel(Relation), Num);
}
// Without a contact these read as any other record without its target, not as a crash.
std::string TkConditionWamHighScore::ToString() const {
    if (!ContactConfig) return kChooseConfig;
    return Engine::Format("打{0}土拨鼠最高分{1}{2}", NameOf(ContactConfig), Rel(Relation), Num);
}
std::string TkConditionWamPlayTimes::ToString() const {
    if (!ContactConfig) return kChooseConfig;
    return Engine::Format("打{0}土拨鼠次数{1}{2}", NameOf(ContactConfig), Rel(Relation), Num);
}
std::string TkConditionWamSecret::ToString() const {
    if (!ContactConfig) return kChooseConfig;
    return Engine::Format("解锁打{0}土拨鼠侦查数{1}{2}", NameOf(ContactConfig), Rel(Relation), Num);
}

std::string TkConditionSchedule::ToString() const {
    if (!Target) return kChooseConfig;
    // Stays in place for a state that the switch does not name, including the one a new condition
    // starts with, so an unset state shows up in the text.
    const char* state = "!INVALID!";
    switch (State) {
        case ScheduleState::Ongoing:
            state = "已解锁未完成";
            break;
        case ScheduleState::Finished:
            state = "结束";
            break;
        case ScheduleState::EndBlocked:
            state = "结局卡住";
            break;
        default:
            break;
    }
    // The target's description already brings its own brackets, so a finished schedule reads
    // "行程[108001002/金币]结束".
    return "行程" + ShortDesc(Target) + state;
}
std::string TkConditionMemory::ToString() const {
    return Target ? "回忆" + ShortDesc(Target) + "被查看过" : kChooseConfig;
}
std::string TkConditionInvestigation::ToString() const {
    return Target ? "完成侦查" + ShortDesc(Target) : kChooseConfig;
}

std::string TkConditionConfidence::ToString() const {
    if (!Target) return kChooseConfig;
    return Engine::Format("{0}的自我{1}{2}", NameOf(Target), Rel(Relation), Num);
}
std::string TkConditionTolerance::ToString() const {
    if (!Target) return kChooseConfig;
    return Engine::Format("{0}的宽容{1}{2}", NameOf(Target), Rel(Relation), Num);
}
std::string TkConditionInteractionPoint::ToString() const {
    if (!Target) return kChooseConfig;
    return Engine::Format("{0}的心动值{1}{2}", NameOf(Target), Rel(Relation), Num);
}
// The property's enum name stands between the phrase and the comparison, as one class serves
// several properties. FavorToLWY with GreaterThanOrEqual and -3 ends in "FavorToLWY大于等于-3".
std::string TkConditionFavor::ToString() const {
    if (!Target) return kChooseConfig;
    return Engine::Format("{0}的好感度属性{1}{2}{3}", NameOf(Target), EnumName(PropertyType), Rel(Relation),
                          Num);
}

// Unlike its neighbours, it does not stop at a missing target but puts "未配置" in its place, so the
// Purchasable choice stays readable. With no target and Purchasable false the text is
// "商品[未配置]不可购买".
std::string TkConditionCommodityPurchasable::ToString() const {
    return "商品[" + (Target ? ShortDesc(Target) : std::string("未配置")) + "]" + (Purchasable ? "" : "不") +
           "可购买";
}

namespace {
// For parts that are enabled but have no record yet: the text then shows "NULL" for that part, and
// the other parts are still listed.
std::string PartText(const Ref& part) {
    return part ? part.Get()->ShortDesc() : std::string("NULL");
}
}  // namespace

std::string TkConditionDressUp::ToString() const {
    if (!Target) return "请选择目标联系人配置";
    // Tested after the contact, so a record that lacks both asks for the contact first.
    if (!BackgroundEnabled && !ClothEnabled && !LineEnabled && !ExpressionEnabled) return "至少要有一种装扮";
    std::string text = NameOf(Target) + "装扮需满足:";
    // Only enabled parts are read; a reference left in a disabled part does not show.
    if (BackgroundEnabled) text += "背景" + PartText(Background);
    // The plus sign belongs to the part and is not a separator, so cloth alone gives "装扮需满足:+衣服"
    // and then the record.
    if (ClothEnabled) text += "+衣服" + PartText(Cloth);
    if (LineEnabled) text += "+台词" + PartText(Line);
    if (ExpressionEnabled) text += "+表情" + PartText(Expression);
    return text;
}

// Works like the contact's dress-up text, but has no target to test, so the check for an enabled
// part comes first.
std::string TkConditionDesktopDressUp::ToString() const {
    if (!BackgroundEnabled && !PortraitEnabled && !LineEnabled && !PortraitBoxEnabled)
        return "至少要有一种装扮";
    std::string text = "桌面装扮需满足:";
    if (BackgroundEnabled) text += "背景" + PartText(Background);
    if (PortraitEnabled) text += "+头像" + PartText(Portrait);
    if (LineEnabled) text += "+台词" + PartText(Line);
    if (PortraitBoxEnabled) text += "+头像框" + PartText(PortraitBox);
    return text;
}

std::string UnionConditionConfig::ToString() const {
    if (ConditionType == Defined::ConditionType::ScheduleState)
        return Engine::Format("[UnionConditionConfig type = {0}, target = {1}, state = {2}",
                              EnumName(ConditionType), Target.Id, EnumName(ScheduleState));
    return Engine::Format("[UnionConditionConfig type = {0}]", EnumName(ConditionType));
}

// Content names a condition's class in "$type", as in "TkConditionItemCount", so renaming a class
// also changes what content has to say. The always-met and unmet conditions are registered here
// too, although their texts are not built above.
ENGINE_REGISTER_TYPE(TkConditionPack);
ENGINE_REGISTER_TYPE(TkConditionAlwaysMet);
ENGINE_REGISTER_TYPE(TkConditionUnmet);
ENGINE_REGISTER_TYPE(TkConditionItemUnlocked);
ENGINE_REGISTER_TYPE(TkConditionTimelineFinished);
ENGINE_REGISTER_TYPE(TkConditionInvestigationCount);
ENGINE_REGISTER_TYPE(TkConditionClickDesktopCat);
ENGINE_REGISTER_TYPE(TkConditionShareCount);
ENGINE_REGISTER_TYPE(TkConditionTimelineFinishedCount);
ENGINE_REGISTER_TYPE(TkConditionTimelineLikedCount);
ENGINE_REGISTER_TYPE(TkConditionBatterySmithSpeedUpCount);
ENGINE_REGISTER_TYPE(TkConditionRechargeCount);
ENGINE_REGISTER_TYPE(TkConditionRechargeAmount);
ENGINE_REGISTER_TYPE(TkConditionItemCount);
ENGINE_REGISTER_TYPE(TkConditionPurchaseCount);
ENGINE_REGISTER_TYPE(TkConditionRecordedUtterancePlayTimes);
ENGINE_REGISTER_TYPE(TkConditionSendFlower);
ENGINE_REGISTER_TYPE(TkConditionWamHighScore);
ENGINE_REGISTER_TYPE(TkConditionWamPlayTimes);
ENGINE_REGISTER_TYPE(TkConditionWamSecret);
ENGINE_REGISTER_TYPE(TkConditionSchedule);
ENGINE_REGISTER_TYPE(TkConditionMemory);
ENGINE_REGISTER_TYPE(TkConditionInvestigation);
ENGINE_REGISTER_TYPE(TkConditionConfidence);
ENGINE_REGISTER_TYPE(TkConditionTolerance);
ENGINE_REGISTER_TYPE(TkConditionInteractionPoint);
ENGINE_REGISTER_TYPE(TkConditionFavor);
ENGINE_REGISTER_TYPE(TkConditionCommodityPurchasable);
ENGINE_REGISTER_TYPE(TkConditionDressUp);
ENGINE_REGISTER_TYPE(TkConditionDesktopDressUp);
ENGINE_REGISTER_TYPE(UnionConditionConfig);

}  // namespace Brevant::Defined::Condition
