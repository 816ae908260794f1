#pragma once

// The voice-line play condition: the play counts (item counts) of the Target contact's voice
// lines taken together against Num. A voice line counts only while it and its contact are
// owned; a contact not owned gives 0. Re-checked only by plays of the contact's own voice
// lines. A record naming no contact warns once and is never met.

#include "logic/condition/TkConditionChecker.h"
#include "logic/signals/RoomSignals.h"

namespace Brevant::Config::Helper {
class ConfigCollectionFactory;
}

namespace Brevant::Business::Condition {

class TkConditionRecordedUtterancePlayTimesChecker final : public TkConditionChecker {
    ENGINE_TYPE(TkConditionRecordedUtterancePlayTimesChecker, TkConditionChecker)
    using TkConditionChecker::TkConditionChecker;
    void Construct(TK::GameBase::IItemGetter& itemGetter, Engine::SignalBus& bus,
                   TK::Interface::IConfigGetter& configGetter, TkConditionCheckerFactory& factory,
                   Config::Helper::ConfigCollectionFactory& collections) {
        TkConditionChecker::Construct(itemGetter, bus, configGetter, factory);
        configCollectionFactory = &collections;
    }
    void Run() override;
    void Dispose() override;

private:
    void CheckInternal();
    void OnPlayed(const BusinessLogic::Signals::OnRecordedUtterancePlayedSignal& signal);

    Config::Helper::ConfigCollectionFactory* configCollectionFactory = nullptr;
};

}  // namespace Brevant::Business::Condition
