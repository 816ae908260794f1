/*
 * Lets headers name the animation types without including their definitions; both shared pointer
 * aliases point to const, so holders share clips and controllers read-only.
 */
#pragma once

// Forward declarations of the animation module.

#include <memory>

namespace Engine {

enum class WrapMode;
struct AnimationEvent;
struct AnimationCurveBinding;
class AnimationClip;
using AnimationClipPtr = std::shared_ptr<const AnimationClip>;
class AnimationBindings;
class AnimationEvents;
class AnimationState;
class Animation;
class AnimatorController;
using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;
class Animator;

}  // namespace Engine
