#pragma once

#include <cstdint>

#include "platform/reflection/Type.h"

namespace Brevant::BusinessLogic::VornChat::Contact {

// Inputting: the contact is shown as typing. Not saved: Idle after every load.
enum class ContactChatState : std::int32_t { Idle = 0, Inputting = 1 };

}  // namespace Brevant::BusinessLogic::VornChat::Contact

ENGINE_ENUM(Brevant::BusinessLogic::VornChat::Contact::ContactChatState, Idle, Inputting);
