#pragma once

// The hide-and-seek day, saved under "HideAndSeekDailyController": the day's targets (three,
// drawn from the candidate set of the day, set d mod the number of sets for d days since the
// start), those not caught yet, and the day they were chosen for. A restart on the same day
// keeps the remaining targets; a later day chooses new ones while the event runs.
//
// A page's leaf asks TryShow each time its page is shown: a target shows only after enough
// distinct pages and enough openings (both drawn anew from the settings' ranges, ends
// included, after each show), always the last remaining one, and no other while it is out.
// The visit counters and the lock are not saved.
//
// A day whose candidate set is missing (no sets at all) or empty has no target, with a warning.

#include <cstdint>
#include <set>
#include <vector>

#include "definitions/configs/EventSettings.h"
#include "definitions/defined/Enums.h"
#include "framework/helpers/IDateTime.h"
#include "framework/persistence/PersistableObject.h"
#include "logic/hideandseek/HideAndSeekState.h"
#include "platform/core/Event.h"
#include "platform/di/SignalBus.h"
#include "platform/di/SignalConnection.h"

namespace Brevant::BusinessLogic::HideAndSeek {

class HideAndSeekDailyController : public TK::Interface::PersistableObject {
    ENGINE_TYPE(HideAndSeekDailyController, TK::Interface::PersistableObject)
public:
    static constexpr std::int32_t kTargetsPerDay = 3;

    void Construct(Config::HideAndSeekSettings& settings, HideAndSeekState& eventState, Engine::SignalBus& signalBus,
                   TK::Date::IDateTime& dateTime);

    // Starts now when the event state is known, else once it is.
    void OnLoaded() override;

    // A visit of the page; true with the target to show once the needs are met.
    bool TryShow(Defined::HideAndSeekPage page, Defined::HideAndSeekTarget& target);
    // Unlocks; a remaining target is removed and announced (OnHideAndSeekFoundSignal).
    void OnTargetFound(Defined::HideAndSeekTarget target);
    bool IsTargetFound(Defined::HideAndSeekTarget target) const;
    bool AllTargetsFound() const { return hideTargets.empty(); }
    // Today's targets, caught or not.
    const std::vector<Defined::HideAndSeekTarget>& Targets() const { return allTargets; }
    const std::vector<Defined::HideAndSeekTarget>& HideTargets() const { return hideTargets; }
    std::int64_t Today() const { return today; }
    std::int32_t PageNeeded() const { return pageNeeded; }
    std::int32_t RequestNeeded() const { return requestNeeded; }

    static void DescribeType(Engine::TypeBuilder<HideAndSeekDailyController>& t) {
        t.Field("hideTargets", &HideAndSeekDailyController::hideTargets)
            .Field("allTargets", &HideAndSeekDailyController::allTargets)
            .Field("today", &HideAndSeekDailyController::today);
    }

private:
    void Start();
    void OnNewDayArrived(TK::Date::IDateTime* clock);
    bool IsOngoing() const;
    // Chooses the day's targets and resets the visits.
    void Reset();
    void DrawNeeds();
    void ResetVisits();

    std::vector<Defined::HideAndSeekTarget> hideTargets;
    std::vector<Defined::HideAndSeekTarget> allTargets;
    std::int64_t today = 0;

    std::int32_t pageNeeded = 0;
    std::int32_t requestNeeded = 0;
    std::set<Defined::HideAndSeekPage> visitedPages;
    std::int32_t requestCount = 0;
    bool isLocking = false;

    Config::HideAndSeekSettings* settings = nullptr;
    HideAndSeekState* eventState = nullptr;
    Engine::SignalBus* signalBus = nullptr;
    TK::Date::IDateTime* dateTime = nullptr;
    Engine::EventConnection startWhenInitialized;
    Engine::SignalConnection newDay;
};

}  // namespace Brevant::BusinessLogic::HideAndSeek
