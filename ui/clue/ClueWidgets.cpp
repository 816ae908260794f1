#include "ui/clue/ClueWidgets.h"

ENGINE_REGISTER_TYPE(Brevant::UI::Clue::UITextClueWidget);
ENGINE_REGISTER_TYPE(Brevant::UI::Clue::UIImageClueWidget);
ENGINE_REGISTER_TYPE(Brevant::UI::Clue::UIClueDirectorBase);
