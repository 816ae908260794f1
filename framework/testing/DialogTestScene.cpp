/*
 * Registers the header-only test dialogs as engine types from one translation unit.
 */
#include "framework/testing/DialogTestScene.h"

ENGINE_REGISTER_TYPE(TK::GameBase::Testing::DialogTestRecorder);
ENGINE_REGISTER_TYPE(TK::GameBase::Testing::DialogTestCustom);
