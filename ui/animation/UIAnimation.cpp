/*
 * Gives animations without a rest state their default reset, which just logs an error.
 */
#include "ui/animation/UIAnimation.h"

#include "framework/logging/TKLog.h"

namespace Brevant::UI::UIAnimation {

void UIAnimation::StopAndResetAnimation() { TK::TKLog::LogError("[UIAnimation]当前使用的动画并没有实现这个接口"); }

}  // namespace Brevant::UI::UIAnimation

ENGINE_REGISTER_TYPE(Brevant::UI::UIAnimation::UIAnimation);
