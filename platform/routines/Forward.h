/*
 * Forward declarations of the routine types; the enums' fixed underlying types permit this.
 */
#pragma once

namespace Engine {

class Routine;
class RoutineHandle;
class RoutineScheduler;
struct RoutineOptions;
enum class RoutineSegment : unsigned char;
enum class SingleInstance : unsigned char;

}  // namespace Engine
