#pragma once

#include "framework/helpers/IDateTime.h"
#include "platform/reflection/Type.h"

namespace Brevant::Defined::Signals {

// False on pause or focus loss, true on resume or focus gain.
struct OnGameFocusChangedSignal {
    ENGINE_STRUCT(OnGameFocusChangedSignal)
    explicit OnGameFocusChangedSignal(bool hasFocus = false) : HasFocus(hasFocus) {}
    bool HasFocus = false;
    static void DescribeType(Engine::TypeBuilder<OnGameFocusChangedSignal>& t) {
        t.Field("HasFocus", &OnGameFocusChangedSignal::HasFocus);
    }
};

struct OnGameQuitSignal {
    ENGINE_STRUCT(OnGameQuitSignal)
    static void DescribeType(Engine::TypeBuilder<OnGameQuitSignal>&) {}
};

// The clock that was just set; it outlives every receiver (a project service).
struct OnTimeCalibratedSignal {
    ENGINE_STRUCT(OnTimeCalibratedSignal)
    explicit OnTimeCalibratedSignal(TK::Date::IDateTime* dateTime = nullptr) : DateTime(dateTime) {}
    TK::Date::IDateTime* DateTime = nullptr;
    static void DescribeType(Engine::TypeBuilder<OnTimeCalibratedSignal>&) {}
};

struct OnAdsPlayedSignal {
    ENGINE_STRUCT(OnAdsPlayedSignal)
    bool Success = false;
    static void DescribeType(Engine::TypeBuilder<OnAdsPlayedSignal>& t) {
        t.Field("Success", &OnAdsPlayedSignal::Success);
    }
};

}  // namespace Brevant::Defined::Signals
