#pragma once

// The conditions over the local statistics counters, against Num: desktop-cat clicks
// (re-checked at every click) and shared illustrations (re-checked whenever an illustration is
// marked as shared). The local record raises the counters on the same signals and subscribed
// them when the project container started, so a checker reads them raised.

#include "logic/condition/TkConditionChecker.h"
#include "logic/signals/RoomSignals.h"
#include "logic/signals/ShareAndGameSignals.h"

namespace Brevant::BusinessLogic::GameStatistics {
class LocalGameStat;
}

namespace Brevant::Business::Condition {

class TkConditionClickDesktopCatChecker final : public TkConditionChecker {
    ENGINE_TYPE(TkConditionClickDesktopCatChecker, TkConditionChecker)
    using TkConditionChecker::TkConditionChecker;
    void Construct(TK::GameBase::IItemGetter& itemGetter, Engine::SignalBus& bus,
                   TK::Interface::IConfigGetter& configGetter, TkConditionCheckerFactory& factory,
                   BusinessLogic::GameStatistics::LocalGameStat& stat) {
        TkConditionChecker::Construct(itemGetter, bus, configGetter, factory);
        gameStat = &stat;
    }
    void Run() override;
    void Dispose() override;

private:
    void CheckInternal();
    void OnClick(const BusinessLogic::Signals::OnClickDesktopCatSignal&) { CheckInternal(); }

    BusinessLogic::GameStatistics::LocalGameStat* gameStat = nullptr;
};

class TkConditionShareCountChecker final : public TkConditionChecker {
    ENGINE_TYPE(TkConditionShareCountChecker, TkConditionChecker)
    using TkConditionChecker::TkConditionChecker;
    void Construct(TK::GameBase::IItemGetter& itemGetter, Engine::SignalBus& bus,
                   TK::Interface::IConfigGetter& configGetter, TkConditionCheckerFactory& factory,
                   BusinessLogic::GameStatistics::LocalGameStat& stat) {
        TkConditionChecker::Construct(itemGetter, bus, configGetter, factory);
        gameStat = &stat;
    }
    void Run() override;
    void Dispose() override;

private:
    void CheckInternal();
    void OnShared(const BusinessLogic::Signals::OnIllustrationMarkedAsSharedSignal&) { CheckInternal(); }

    BusinessLogic::GameStatistics::LocalGameStat* gameStat = nullptr;
};

}  // namespace Brevant::Business::Condition
