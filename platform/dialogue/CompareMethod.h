#pragma once

#include <string_view>

#include "platform/dialogue/Forward.h"
#include "platform/reflection/Type.h"

namespace Engine::Dialogue {

// The comparison of condition tasks; the value read is on the left: value > Value for GreaterThan.
enum class CompareMethod : int {
    EqualTo = 0,
    GreaterThan = 1,
    LessThan = 2,
    GreaterOrEqualTo = 3,
    LessOrEqualTo = 4,
};

// False for a value outside the enumeration.
bool Compare(int left, CompareMethod method, int right);
// "==", ">", "<", ">=", "<=" (for summaries); "?" outside the enumeration.
std::string_view CompareSymbol(CompareMethod method);

}  // namespace Engine::Dialogue

ENGINE_ENUM(Engine::Dialogue::CompareMethod, EqualTo, GreaterThan, LessThan, GreaterOrEqualTo, LessOrEqualTo);
