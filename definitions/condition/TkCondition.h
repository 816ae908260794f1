/*
 * Declares the condition records as plain reflected data. Through one common base, each type
 * prints itself with ToString, reports with MarkedTargets which record class its references
 * accept, and names its fields to reflection in DescribeType. A pack owns conditions through base
 * pointers, so different kinds can be mixed and nested. Groups of conditions that differ only in
 * name, default value or reference class are produced by macros, which are undefined as soon as
 * their group is complete.
 */
#pragma once

// The condition records that content attaches to config records. They only hold values
// and text forms; the checkers of the rules layer evaluate them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "definitions/condition/ConditionEnums.h"
#include "definitions/condition/Interfaces.h"
#include "definitions/condition/MarkedTargets.h"
#include "definitions/condition/RecordRef.h"
#include "definitions/defined/Enums.h"
#include "framework/helpers/NumericRelation.h"
#include "platform/reflection/Type.h"

namespace Brevant::Defined::Condition {

using TK::Defined::NumericRelation;
using Ref = RecordRef<TK::GameBase::BaseConfig>;

// A condition names the class of record each of its references takes (MarkedTargets); one
// without marked references lists none.
class TkCondition : public IMarkedTargets {
    ENGINE_TYPE(TkCondition, IMarkedTargets)
    virtual std::string ToString() const = 0;
    // A subclass that adds a Ref but does not override this still compiles, and its reference is
    // then missing from the list. Add the override together with the member.
    std::vector<MarkedTarget> MarkedTargets() const override { return {}; }
    // Empty because the base holds no data. Each derived type describes the members it adds.
    static void DescribeType(Engine::TypeBuilder<TkCondition>&) {}
};

// And: every condition met; Or: at least one. An empty list is never met.
class TkConditionPack : public TkCondition {
    // A pack is itself a condition, so packs can nest: "A and (B or C)" is an And pack holding A
    // and an Or pack that holds B and C. The list owns its elements through unique_ptr, so a pack
    // cannot be copied. The pack keeps the inherited MarkedTargets and returns an empty list even
    // when its conditions hold references; to collect those, walk Conditions and ask each element.
    ENGINE_TYPE(TkConditionPack, TkCondition)
    std::vector<std::unique_ptr<TkCondition>> Conditions;
    // And and Or give the same result for a single condition; the choice starts to matter at two.
    TK::GameBase::LogicalRelation Relation = TK::GameBase::LogicalRelation::And;
    std::string ToString() const override;
    static void DescribeType(Engine::TypeBuilder<TkConditionPack>& t) {
        // The string is the name reflection knows the field by, and the member pointer says where
        // the value lives. Keep the two paired when adding or renaming a member, because the
        // compiler does not compare them.
        t.Field("Conditions", &TkConditionPack::Conditions).Field("Relation", &TkConditionPack::Relation);
    }
};

// A static helper outside the pack, because the question must also be answerable for a null
// pointer, on which a member function may not be called.
struct TkConditionPackExtensions {
    // The null test comes first, so the short-circuit keeps a null pack from being dereferenced. A
    // pack holding a single TkConditionUnmet is not empty and gives false. True means "nothing was
    // authored", which is not the same as "met": an empty pack evaluates as never met, so a caller
    // that wants no condition to mean open has to ask here first.
    static bool IsNullOrEmpty(const TkConditionPack* pack) { return !pack || pack->Conditions.empty(); }
};

// Holds no data, so its text is a constant, "always met" in green colour tags. It lets an author
// state outright that something is open, which an empty pack cannot express.
class TkConditionAlwaysMet : public TkCondition {
    ENGINE_TYPE(TkConditionAlwaysMet, TkCondition)
    std::string ToString() const override { return "<color=green>永远满足</color>"; }
    static void DescribeType(Engine::TypeBuilder<TkConditionAlwaysMet>&) {}
};

// The counterpart, "never met" in red colour tags. One of these in an And pack keeps the whole
// pack from being met; in an Or pack it leaves the result to the other conditions.
class TkConditionUnmet : public TkCondition {
    ENGINE_TYPE(TkConditionUnmet, TkCondition)
    std::string ToString() const override { return "<color=red>永不满足</color>"; }
    static void DescribeType(Engine::TypeBuilder<TkConditionUnmet>&) {}
};

// Conditions on one Target record (of the class given, or of any class for "").
#define BREVANT_TARGET_CONDITION(Class, TargetClass)                                                   \
    class Class : public TkCondition {                                                                 \
        ENGINE_TYPE(Class, TkCondition)                                                                \
        Ref Target;                                                                                    \
        std::string ToString() const override;                                                         \
        std::vector<MarkedTarget> MarkedTargets() const override {                                     \
            return Marked({{&Target, "Target", TargetClass}});                                         \
        }                                                                                              \
        static void DescribeType(Engine::TypeBuilder<Class>& t) { t.Field("Target", &Class::Target); } \
    };
// Each use expands to a complete class and carries no semicolon, since the macro ends with one.
// ToString is only declared by the macro, so every class named here needs its own definition in a
// source file; without it the program does not link.
BREVANT_TARGET_CONDITION(TkConditionItemUnlocked, "")
BREVANT_TARGET_CONDITION(TkConditionTimelineFinished, "TimelineConfig")
#undef BREVANT_TARGET_CONDITION

// Conditions comparing a count with Num.
#define BREVANT_COUNT_CONDITION(Class)                                       \
    class Class : public TkCondition {                                       \
        ENGINE_TYPE(Class, TkCondition)                                      \
        NumericRelation Relation = NumericRelation::GreaterThan;             \
        std::int32_t Num = 0;                                                \
        std::string ToString() const override;                               \
        static void DescribeType(Engine::TypeBuilder<Class>& t) {            \
            t.Field("Relation", &Class::Relation).Field("Num", &Class::Num); \
        }                                                                    \
    };
BREVANT_COUNT_CONDITION(TkConditionInvestigationCount)
BREVANT_COUNT_CONDITION(TkConditionClickDesktopCat)
BREVANT_COUNT_CONDITION(TkConditionShareCount)
BREVANT_COUNT_CONDITION(TkConditionTimelineFinishedCount)
BREVANT_COUNT_CONDITION(TkConditionTimelineLikedCount)
BREVANT_COUNT_CONDITION(TkConditionBatterySmithSpeedUpCount)
BREVANT_COUNT_CONDITION(TkConditionRechargeCount)
#undef BREVANT_COUNT_CONDITION

// A recharged amount, compared as a 64-bit float.
class TkConditionRechargeAmount : public TkCondition {
    // Written out by hand because the count macro fixes Num as a 32-bit integer. Left at its
    // defaults, the condition asks for any amount greater than zero.
    ENGINE_TYPE(TkConditionRechargeAmount, TkCondition)
    NumericRelation Relation = NumericRelation::GreaterThan;
    // A double keeps fractions such as 0.5 and holds totals beyond 2147483647, the largest value
    // of the integer conditions. Decimal fractions are rounded to binary, so a sum of 0.1 and 0.2
    // is not exactly 0.3.
    double Num = 0;
    std::string ToString() const override;
    static void DescribeType(Engine::TypeBuilder<TkConditionRechargeAmount>& t) {
        // The same two field names as in the count conditions, so the authored form looks alike
        // and only the number type of Num differs.
        t.Field("Relation", &TkConditionRechargeAmount::Relation)
            .Field("Num", &TkConditionRechargeAmount::Num);
    }
};

// Conditions comparing a count of one record (Target, or the whack-a-mole contact) with Num.
#define BREVANT_TARGET_COUNT_CONDITION(Class, RefName, TargetClass) \
    class Class : public TkCondition {                              \
        ENGINE_TYPE(Class, TkCondition)                             \
        Ref RefName;                                                \
        NumericRelation Relation = NumericRelation::GreaterThan;    \
        std::int32_t Num = 0;                                       \
        std::string ToString() const override;                      \
        std::vector<MarkedTarget> MarkedTargets() const override {  \
            return Marked({{&RefName, #RefName, TargetClass}});     \
        }                                                           \
        static void DescribeType(Engine::TypeBuilder<Class>& t) {   \
            t.Field(#RefName, &Class::RefName)                      \
                .Field("Relation", &Class::Relation)                \
                .Field("Num", &Class::Num);                         \
        }                                                           \
    };
// RefName is used both as the member and, through #RefName, as the text given to Field and Marked,
// so the three cannot drift apart. Here they are all Target; for TkConditionWamHighScore they are
// all ContactConfig. In that second case the third argument has the same spelling but a separate
// role: it is the class of record the reference accepts.
BREVANT_TARGET_COUNT_CONDITION(TkConditionItemCount, Target, "")
BREVANT_TARGET_COUNT_CONDITION(TkConditionPurchaseCount, Target, "CommodityConfig")
BREVANT_TARGET_COUNT_CONDITION(TkConditionRecordedUtterancePlayTimes, Target, "ContactConfig")
BREVANT_TARGET_COUNT_CONDITION(TkConditionSendFlower, Target, "ContactConfig")
BREVANT_TARGET_COUNT_CONDITION(TkConditionWamHighScore, ContactConfig, "ContactConfig")
BREVANT_TARGET_COUNT_CONDITION(TkConditionWamPlayTimes, ContactConfig, "ContactConfig")
BREVANT_TARGET_COUNT_CONDITION(TkConditionWamSecret, ContactConfig, "ContactConfig")
#undef BREVANT_TARGET_COUNT_CONDITION

// Conditions on the state of one owned item.
#define BREVANT_STATE_CONDITION(Class, StateType, defaultState, TargetClass) \
    class Class : public TkCondition {                                       \
        ENGINE_TYPE(Class, TkCondition)                                      \
        Ref Target;                                                          \
        StateType State = defaultState;                                      \
        std::string ToString() const override;                               \
        std::vector<MarkedTarget> MarkedTargets() const override {           \
            return Marked({{&Target, "Target", TargetClass}});               \
        }                                                                    \
        static void DescribeType(Engine::TypeBuilder<Class>& t) {            \
            t.Field("Target", &Class::Target).Field("State", &Class::State); \
        }                                                                    \
    };
BREVANT_STATE_CONDITION(TkConditionSchedule, ScheduleState, ScheduleState::Invalid, "ScheduleConfig")
BREVANT_STATE_CONDITION(TkConditionMemory, MemoryState, MemoryState::Checked, "MemoryConfig")
BREVANT_STATE_CONDITION(TkConditionInvestigation, LeadType, LeadType::Investigated, "LeadConfig")
#undef BREVANT_STATE_CONDITION

// The four contact-property conditions.
#define BREVANT_PROPERTY_CONDITION(Class, defaultProperty, TargetClass)                     \
    class Class : public TkCondition, public ITkConditionContactProperty {                  \
        ENGINE_TYPE(Class, TkCondition, ITkConditionContactProperty)                        \
        Ref Target;                                                                         \
        ContactPropertyType PropertyType = defaultProperty;                                 \
        NumericRelation Relation = NumericRelation::GreaterThan;                            \
        std::int32_t Num = 0;                                                               \
        const TK::GameBase::BaseConfig* GetTarget() const override { return Target.Get(); } \
        ContactPropertyType GetPropertyType() const override { return PropertyType; }       \
        NumericRelation GetRelation() const override { return Relation; }                   \
        std::int32_t GetNum() const override { return Num; }                                \
        std::string ToString() const override;                                              \
        std::vector<MarkedTarget> MarkedTargets() const override {                          \
            return Marked({{&Target, "Target", TargetClass}});                              \
        }                                                                                   \
        static void DescribeType(Engine::TypeBuilder<Class>& t) {                           \
            t.Field("Target", &Class::Target)                                               \
                .Field("PropertyType", &Class::PropertyType)                                \
                .Field("Relation", &Class::Relation)                                        \
                .Field("Num", &Class::Num);                                                 \
        }                                                                                   \
    };
// Confidence and tolerance are the player's own.
BREVANT_PROPERTY_CONDITION(TkConditionConfidence, ContactPropertyType::Confidence, "PlayerConfig")
BREVANT_PROPERTY_CONDITION(TkConditionTolerance, ContactPropertyType::Tolerance, "PlayerConfig")
BREVANT_PROPERTY_CONDITION(TkConditionInteractionPoint, ContactPropertyType::InteractionPoint,
                           "ContactConfig")
// The author picks one of the favour members.
BREVANT_PROPERTY_CONDITION(TkConditionFavor, ContactPropertyType::FavorToQNT, "ContactConfig")
#undef BREVANT_PROPERTY_CONDITION

class TkConditionCommodityPurchasable : public TkCondition {
    // Uses a plain bool instead of a relation and a number, so it fits none of the macros above
    // and is spelled out.
    ENGINE_TYPE(TkConditionCommodityPurchasable, TkCondition)
    Ref Target;
    // The answer the condition asks for, not the commodity's current state. An author can ask for
    // either value; a new record starts out asking for false.
    bool Purchasable = false;
    std::string ToString() const override;
    std::vector<MarkedTarget> MarkedTargets() const override {
        // The entry is built from the address of this object's own member, so treat the returned
        // list as usable only while the condition exists.
        return Marked({{&Target, "Target", "CommodityConfig"}});
    }
    static void DescribeType(Engine::TypeBuilder<TkConditionCommodityPurchasable>& t) {
        // The name "Target" here is the same text as in MarkedTargets, so a marked reference can
        // be matched with its described field. Change both together.
        t.Field("Target", &TkConditionCommodityPurchasable::Target)
            .Field("Purchasable", &TkConditionCommodityPurchasable::Purchasable);
    }
};

// Every enabled part of the Target contact's saved dress-up equals the part given.
class TkConditionDressUp : public TkCondition {
    // Each part is a pair of a flag and a reference, and the flag decides whether the part counts.
    // With only ClothEnabled set, the cloth has to match while background, line and expression may
    // be anything. The members are public, so code that writes them directly must keep each pair
    // consistent itself.
    ENGINE_TYPE(TkConditionDressUp, TkCondition)
    Ref Target;
    bool BackgroundEnabled = false;
    Ref Background;
    bool ClothEnabled = false;
    Ref Cloth;
    bool LineEnabled = false;
    Ref Line;
    bool ExpressionEnabled = false;
    Ref Expression;
    std::string ToString() const override;
    std::vector<MarkedTarget> MarkedTargets() const override {
        // All five references are listed whether or not their part is enabled, because the list
        // tells which class each reference accepts, not which ones are in use. A new part needs an
        // entry here, a flag, a toggle and two fields in DescribeType.
        return Marked({{&Target, "Target", "ContactConfig"},
                       {&Background, "Background", "ContactBackgroundConfig"},
                       {&Cloth, "Cloth", "ClothConfig"},
                       {&Line, "Line", "LineConfig"},
                       {&Expression, "Expression", "ExpressionConfig"}});
    }
    // Editor toggles: switching a part off also clears its reference.
    void ToggleBackground() { Toggle(BackgroundEnabled, Background); }
    void ToggleCloth() { Toggle(ClothEnabled, Cloth); }
    void ToggleLine() { Toggle(LineEnabled, Line); }
    void ToggleExpression() { Toggle(ExpressionEnabled, Expression); }
    // Takes the flag and the reference of one part; passing a flag with another part's reference
    // would clear the wrong one. It is static and public because TkConditionDesktopDressUp, which
    // is not derived from this class, uses it too.
    static void Toggle(bool& enabled, Ref& part) {
        enabled = !enabled;
        // Tests the value after the flip. Going from off to on leaves the reference as it is,
        // ready to be chosen; going from on to off clears it. Switching a part off and on again
        // therefore ends with the part enabled and its reference unset.
        if (!enabled) part.SetTarget(nullptr);
    }
    static void DescribeType(Engine::TypeBuilder<TkConditionDressUp>& t) {
        // Flag and reference are separate fields, so content that names a Background must also set
        // BackgroundEnabled; the reference alone does not switch the part on.
        t.Field("Target", &TkConditionDressUp::Target)
            .Field("BackgroundEnabled", &TkConditionDressUp::BackgroundEnabled)
            .Field("Background", &TkConditionDressUp::Background)
            .Field("ClothEnabled", &TkConditionDressUp::ClothEnabled)
            .Field("Cloth", &TkConditionDressUp::Cloth)
            .Field("LineEnabled", &TkConditionDressUp::LineEnabled)
            .Field("Line", &TkConditionDressUp::Line)
            .Field("ExpressionEnabled", &TkConditionDressUp::ExpressionEnabled)
            .Field("Expression", &TkConditionDressUp::Expression);
    }
};

// The same flag and reference pairs for the desktop, with no Target because no contact is
// involved.
class TkConditionDesktopDressUp : public TkCondition {
    ENGINE_TYPE(TkConditionDesktopDressUp, TkCondition)
    bool BackgroundEnabled = false;
    Ref Background;
    bool PortraitEnabled = false;
    Ref Portrait;
    bool LineEnabled = false;
    Ref Line;
    bool PortraitBoxEnabled = false;
    Ref PortraitBox;
    std::string ToString() const override;
    std::vector<MarkedTarget> MarkedTargets() const override {
        // Equal member names do not mean equal record classes: Line accepts a DesktopLineConfig
        // here but a LineConfig in TkConditionDressUp, and the same holds for Background.
        return Marked({{&Background, "Background", "DesktopBackgroundConfig"},
                       {&Portrait, "Portrait", "PortraitConfig"},
                       {&Line, "Line", "DesktopLineConfig"},
                       {&PortraitBox, "PortraitBox", "PortraitBoxConfig"}});
    }
    // These go through the shared Toggle, so a change to its clearing rule affects both dress-up
    // conditions.
    void ToggleBackground() { TkConditionDressUp::Toggle(BackgroundEnabled, Background); }
    void TogglePortrait() { TkConditionDressUp::Toggle(PortraitEnabled, Portrait); }
    void ToggleLine() { TkConditionDressUp::Toggle(LineEnabled, Line); }
    void TogglePortraitBox() { TkConditionDressUp::Toggle(PortraitBoxEnabled, PortraitBox); }
    static void DescribeType(Engine::TypeBuilder<TkConditionDesktopDressUp>& t) {
        t.Field("BackgroundEnabled", &TkConditionDesktopDressUp::BackgroundEnabled)
            .Field("Background", &TkConditionDesktopDressUp::Background)
            .Field("PortraitEnabled", &TkConditionDesktopDressUp::PortraitEnabled)
            .Field("Portrait", &TkConditionDesktopDressUp::Portrait)
            .Field("LineEnabled", &TkConditionDesktopDressUp::LineEnabled)
            .Field("Line", &TkConditionDesktopDressUp::Line)
            .Field("PortraitBoxEnabled", &TkConditionDesktopDressUp::PortraitBoxEnabled)
            .Field("PortraitBox", &TkConditionDesktopDressUp::PortraitBox);
    }
};

// The older condition record; only ScheduleState conditions are evaluated.
class UnionConditionConfig : public IMarkedTargets {
    // Derives from IMarkedTargets directly and not from TkCondition, so it cannot be an element of
    // a TkConditionPack.
    ENGINE_TYPE(UnionConditionConfig, IMarkedTargets)
    Defined::ConditionType ConditionType = Defined::ConditionType::Unspecified;
    Ref Target;
    // The Defined:: qualifier is required, because inside the class the member hides the enum of
    // the same name. ConditionType above follows the same pattern.
    Defined::ScheduleState ScheduleState = Defined::ScheduleState::Invalid;
    std::string ToString() const;
    // A schedule-state condition is met by a schedule only.
    std::vector<MarkedTarget> MarkedTargets() const override {
        // The accepted class is worked out from ConditionType on each call: Unspecified gives "",
        // which accepts any class, and ScheduleState gives "ScheduleConfig". Ask again after
        // changing the type. Changing it does not clear a Target that was already set.
        return Marked({{&Target, "Target",
                        ConditionType == Defined::ConditionType::ScheduleState ? "ScheduleConfig" : ""}});
    }
    static void DescribeType(Engine::TypeBuilder<UnionConditionConfig>& t) {
        // All three fields are described whatever the type is, so a record can carry a
        // ScheduleState value that its ConditionType does not use.
        t.Field("ConditionType", &UnionConditionConfig::ConditionType)
            .Field("Target", &UnionConditionConfig::Target)
            .Field("ScheduleState", &UnionConditionConfig::ScheduleState);
    }
};

}  // namespace Brevant::Defined::Condition
