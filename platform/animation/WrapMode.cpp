/*
 * Turns a playhead time into a time inside a clip, and a mode's name into its value; neither
 * function keeps any state.
 */
#include "platform/animation/WrapMode.h"

#include <algorithm>
#include <cmath>

namespace Engine {

double WrapClipTime(double time, double length, WrapMode mode) {
    // The negated test also refuses a NaN length; the code below needs a positive one.
    if (!(length > 0) || !std::isfinite(time)) return 0;
    switch (mode) {
        case WrapMode::Loop: {
            double t = std::fmod(time, length);
            return t < 0 ? t + length : t;
        }
        case WrapMode::PingPong: {
            // One period is there and back: with length 2, time 3 folds to 1, and time -1 becomes
            // 3 and folds to 1 too.
            double t = std::fmod(time, 2 * length);
            if (t < 0) t += 2 * length;
            return t <= length ? t : 2 * length - t;
        }
        case WrapMode::Default:
        case WrapMode::Once:
        case WrapMode::ClampForever:
            break;
    }
    return std::clamp(time, 0.0, length);
}

bool WrapModeFromName(std::string_view name, WrapMode& out) {
    struct Entry {
        std::string_view name;
        WrapMode mode;
    };
    static constexpr Entry kNames[] = {{"Once", WrapMode::Once},
                                       {"Clamp", WrapMode::Once},
                                       {"Loop", WrapMode::Loop},
                                       {"PingPong", WrapMode::PingPong},
                                       {"ClampForever", WrapMode::ClampForever}};
    for (const Entry& e : kNames) {
        if (e.name == name) {
            out = e.mode;
            return true;
        }
    }
    // `out` keeps its old value here.
    return false;
}

}  // namespace Engine
