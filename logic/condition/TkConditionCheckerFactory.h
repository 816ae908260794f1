#pragma once

// Turns a condition record into a new, injected, not yet running checker. The checker class
// is found in a fixed table of record classes: the first row whose class the record is an
// instance of decides. Checker classes join their row by registering
// (BREVANT_REGISTER_CONDITION_CHECKER in their .cpp); a row nobody registered yet, an
// unknown class or no record at all gets the warning "条件检查:未识别 {0}" and a plain
// checker that is never met.

#include <memory>
#include <utility>
#include <vector>

#include "logic/condition/TkConditionChecker.h"
#include "platform/di/Container.h"
#include "platform/reflection/Type.h"

namespace Brevant::Business::Condition {

class TkConditionCheckerFactory {
    ENGINE_TYPE(TkConditionCheckerFactory)
    using Maker = std::shared_ptr<TkConditionChecker> (*)(const TkCondition*, TkConditionChecker::Callback,
                                                          Engine::Container&);
    struct Row {
        const Engine::TypeInfo* record = nullptr;
        Maker make = nullptr;
    };

    virtual ~TkConditionCheckerFactory() = default;
    void Construct(Engine::Container& c) { container = &c; }

    // Never null.
    std::shared_ptr<TkConditionChecker> Create(const TkCondition* condition,
                                               TkConditionChecker::Callback onConditionMet);

    // Fills the row of `record`; false (and an error log) for a class the table lacks.
    static bool Register(const Engine::TypeInfo& record, Maker make);
    // The table in its order (30 record classes in 27 rows; the four contact properties
    // share one checker).
    static const std::vector<Row>& Rows();

    template <class Checker>
    static std::shared_ptr<TkConditionChecker> Make(const TkCondition* condition,
                                                    TkConditionChecker::Callback onConditionMet,
                                                    Engine::Container& container) {
        auto checker = std::make_shared<Checker>(condition, std::move(onConditionMet));
        container.Inject(*checker);
        return checker;
    }

private:
    static std::vector<Row>& Table();
    Engine::Container* container = nullptr;
};

}  // namespace Brevant::Business::Condition

#define BREVANT_REGISTER_CONDITION_CHECKER(Record, Checker)                                   \
    [[maybe_unused]] static const bool ENGINE_CONCAT(conditionCheckerRegistered_, __LINE__) = \
        ::Brevant::Business::Condition::TkConditionCheckerFactory::Register(                  \
            ::Engine::TypeOf<Record>(),                                                       \
            &::Brevant::Business::Condition::TkConditionCheckerFactory::Make<Checker>)
