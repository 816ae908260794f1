/*
 * Registers the switch's type; its methods are all inline in the header.
 */
#include "ui/schedule/ScheduleDifferentViewSwitch.h"

ENGINE_REGISTER_TYPE(Brevant::UI::Schedule::ScheduleDifferentViewSwitch);
