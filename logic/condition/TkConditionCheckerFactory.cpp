/*
 * Maps record classes to functions that build their checkers, in one static table whose rows start
 * without a maker. Register fills rows during static initialization through the macro, and Create
 * later walks the same table for each record. Construct must have supplied the container before
 * Create is called, as each new checker is injected from it.
 */
#include "logic/condition/TkConditionCheckerFactory.h"

#include "framework/logging/TKLog.h"

namespace Brevant::Business::Condition {

namespace {
// Expands to one row per type, in argument order, with a null maker.
template <class... R>
std::vector<TkConditionCheckerFactory::Row> RowsOf() {
    return {TkConditionCheckerFactory::Row{&Engine::TypeOf<R>(), nullptr}...};
}
}  // namespace

std::vector<TkConditionCheckerFactory::Row>& TkConditionCheckerFactory::Table() {
    using namespace Defined::Condition;
    // Built on the first call, so a registration from another source file's static initializer
    // finds it ready whatever the initialization order. A base class placed before its subclass
    // would take the subclass's records.
    static std::vector<Row> table =
        RowsOf<TkConditionPack, TkConditionBatterySmithSpeedUpCount, TkConditionCommodityPurchasable,
               TkConditionItemUnlocked, TkConditionItemCount, TkConditionSchedule, TkConditionMemory,
               TkConditionInteractionPoint, TkConditionConfidence, TkConditionTolerance, TkConditionFavor,
               TkConditionWamPlayTimes, TkConditionWamHighScore, TkConditionWamSecret, TkConditionDressUp,
               TkConditionDesktopDressUp, TkConditionRecordedUtterancePlayTimes, TkConditionSendFlower,
               TkConditionClickDesktopCat, TkConditionShareCount, TkConditionInvestigationCount,
               TkConditionInvestigation, TkConditionTimelineFinished, TkConditionTimelineFinishedCount,
               TkConditionTimelineLikedCount, TkConditionRechargeCount, TkConditionRechargeAmount,
               TkConditionPurchaseCount, TkConditionUnmet, TkConditionAlwaysMet>();
    return table;
}

const std::vector<TkConditionCheckerFactory::Row>& TkConditionCheckerFactory::Rows() {
    return Table();
}

bool TkConditionCheckerFactory::Register(const Engine::TypeInfo& record, Maker make) {
    for (Row& row : Table()) {
        // Compares the exact class by address, while Create accepts subclasses through IsA.
        // Registering the same class again replaces its maker.
        if (row.record == &record) {
            row.make = make;
            return true;
        }
    }
    TK::TKLog::LogError("[TkConditionCheckerFactory]没有条件类型 {0}", record.Name());
    return false;
}

std::shared_ptr<TkConditionChecker> TkConditionCheckerFactory::Create(
    const TkCondition* condition, TkConditionChecker::Callback onConditionMet) {
    if (condition) {
        const Engine::TypeInfo& type = condition->GetType();
        for (const Row& row : Table()) {
            if (!type.IsA(*row.record)) continue;
            // The callback is moved only on this returning path, so the fallback below still has
            // it to pass on.
            if (row.make) return row.make(condition, std::move(onConditionMet), *container);
            break;  // the row's checker has not joined yet
        }
    }
    TK::TKLog::LogWarning("条件检查:未识别 {0}", condition ? condition->ToString() : std::string());
    // The base Run does nothing, so callers can run this checker like any other and their callback
    // stays uncalled.
    return Make<TkConditionChecker>(condition, std::move(onConditionMet), *container);
}

}  // namespace Brevant::Business::Condition
