/*
 * Evaluates an integer comparison chosen by an enumerator and supplies the matching symbol for
 * display.
 */
#include "platform/dialogue/CompareMethod.h"

namespace Engine::Dialogue {

// The operand order matters: Compare(5, GreaterThan, 3) tests 5 > 3 and is true, while swapping
// the numbers makes it false.
bool Compare(int left, CompareMethod method, int right) {
    switch (method) {
        case CompareMethod::EqualTo:
            return left == right;
        case CompareMethod::GreaterThan:
            return left > right;
        case CompareMethod::LessThan:
            return left < right;
        case CompareMethod::GreaterOrEqualTo:
            return left >= right;
        case CompareMethod::LessOrEqualTo:
            return left <= right;
    }
    // Reached only by a value outside the enumeration, such as a cast integer 9.
    return false;
}

std::string_view CompareSymbol(CompareMethod method) {
    switch (method) {
        case CompareMethod::EqualTo:
            return "==";
        case CompareMethod::GreaterThan:
            return ">";
        case CompareMethod::LessThan:
            return "<";
        case CompareMethod::GreaterOrEqualTo:
            return ">=";
        case CompareMethod::LessOrEqualTo:
            return "<=";
    }
    return "?";
}

}  // namespace Engine::Dialogue
