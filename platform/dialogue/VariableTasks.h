#pragma once

#include <string>

#include "platform/dialogue/CompareMethod.h"
#include "platform/dialogue/Task.h"

namespace Engine::Dialogue {

// Compares a run variable, read as an integer, with `value`. An unset or non-numeric variable
// fails the check.
class CheckVariable : public ConditionTask {
    ENGINE_TYPE(CheckVariable, ConditionTask)
public:
    std::string variable;
    CompareMethod compare = CompareMethod::EqualTo;
    int value = 0;

    bool Check(const TaskContext& context) override;
    std::string Info() const override;

    static void DescribeType(TypeBuilder<CheckVariable>& t) {
        t.Field("variable", &CheckVariable::variable)
            .Field("compare", &CheckVariable::compare)
            .Field("value", &CheckVariable::value);
    }
};

// Sets a run variable.
class SetVariable : public ActionTask {
    ENGINE_TYPE(SetVariable, ActionTask)
public:
    std::string variable;
    std::string value;

    Status Execute(const TaskContext& context, const ActionDone& done) override;
    std::string Info() const override;

    static void DescribeType(TypeBuilder<SetVariable>& t) {
        t.Field("variable", &SetVariable::variable).Field("value", &SetVariable::value);
    }
};

}  // namespace Engine::Dialogue
