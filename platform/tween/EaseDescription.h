#pragma once

// The names of the easing curves for authored fields ("easeHide": "OutQuad"); kept apart
// from Ease.h so that the tweening library does not pull in the reflection.

#include "platform/reflection/Type.h"
#include "platform/tween/Ease.h"

ENGINE_ENUM(Engine::Ease, Unset, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic,
            OutCubic, InOutCubic, InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo,
            OutExpo, InOutExpo, InCirc, OutCirc, InOutCirc, InBack, OutBack, InOutBack, InElastic, OutElastic,
            InOutElastic, InBounce, OutBounce, InOutBounce);
