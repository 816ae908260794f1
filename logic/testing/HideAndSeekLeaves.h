#pragma once

// The hide-and-seek leaves and the event dialog's reward steps as the screens drive them, for
// tests: every opening of a page asks TryShow unless that page's leaf still holds a target (a
// shown target stays until tapped); a tap finds the held target and the leaf holds nobody
// afterwards; a step's claim goes to the statistics.

#include <map>

#include "definitions/defined/Enums.h"
#include "framework/logging/TKLog.h"
#include "logic/hideandseek/HideAndSeekDailyController.h"
#include "logic/hideandseek/HideAndSeekStat.h"

namespace Brevant::BusinessLogic::Testing {

class HideAndSeekLeaves {
public:
    HideAndSeekLeaves(HideAndSeek::HideAndSeekDailyController& controller, HideAndSeek::HideAndSeekStat& stat)
        : controller_(controller), stat_(stat) {}

    // The target the page's leaf shows after this opening; NotSpecified when it shows nobody.
    Defined::HideAndSeekTarget Open(Defined::HideAndSeekPage page) {
        Defined::HideAndSeekTarget& held = held_[page];
        if (held != Defined::HideAndSeekTarget::NotSpecified) return held;
        Defined::HideAndSeekTarget shown = Defined::HideAndSeekTarget::NotSpecified;
        if (controller_.TryShow(page, shown)) held = shown;
        return held;
    }
    // The tap on the page's leaf: false, with the leaf's warning, when it shows nobody.
    bool Tap(Defined::HideAndSeekPage page) {
        Defined::HideAndSeekTarget& held = held_[page];
        if (held == Defined::HideAndSeekTarget::NotSpecified) {
            TK::TKLog::LogWarning("UIHideAndSeekLeaf|Leaf|未指定目标，忽略");
            return false;
        }
        controller_.OnTargetFound(held);
        held = Defined::HideAndSeekTarget::NotSpecified;
        return true;
    }
    // The reward step's button: the claim, then the step's state as it would show it.
    Defined::HideAndSeekRewardState Claim(std::int32_t index) {
        stat_.Claim(index);
        return stat_.GetRewardState(index);
    }

private:
    HideAndSeek::HideAndSeekDailyController& controller_;
    HideAndSeek::HideAndSeekStat& stat_;
    std::map<Defined::HideAndSeekPage, Defined::HideAndSeekTarget> held_;
};

}  // namespace Brevant::BusinessLogic::Testing
