#pragma once

#include "platform/dialogue/Forward.h"
#include "platform/reflection/Type.h"

namespace Engine::Dialogue {

// What a node's Execute reports. Resting is the status of a node not executed in this run.
//   Running: the node waits (a screen or a task calls back later).
//   Success / Failure: the node has moved the tree on itself (Continue or Stop).
//   Error: the tree stops with failure.
enum class Status : unsigned char { Resting = 0, Running = 1, Success = 2, Failure = 3, Error = 4 };

const char* StatusName(Status status);

}  // namespace Engine::Dialogue

ENGINE_ENUM(Engine::Dialogue::Status, Resting, Running, Success, Failure, Error);
