#pragma once

// The whack-a-mole conditions on one opponent (ContactConfig), each against Num and re-checked
// at the end of every game: the plays against it, its highest score, and its secrets owned
// (each owned secret of each score entry of its settings counted, so a secret listed twice
// counts twice; an opponent without settings counts 0). A record naming no opponent warns
// once and is never met.

#include "logic/condition/TkConditionChecker.h"
#include "logic/signals/ShareAndGameSignals.h"

namespace Brevant::Config {
class WAMGameSetting;
class ContactConfig;
}  // namespace Brevant::Config
namespace Brevant::BusinessLogic::WAMGame {
class WAMGamePersistentData;
}

namespace Brevant::Business::Condition {

// The three share their shape; each reads its own number.
class TkConditionWamCheckerBase : public TkConditionChecker {
    ENGINE_TYPE(TkConditionWamCheckerBase, TkConditionChecker)
    using TkConditionChecker::TkConditionChecker;
    void Run() override;
    void Dispose() override;

protected:
    virtual double Value(const Config::ContactConfig* opponent) const = 0;

private:
    void CheckInternal();
    void OnGameFinished(const BusinessLogic::Signals::OnWamGameFinishedSignal&) { CheckInternal(); }
};

class TkConditionWamPlayTimesChecker final : public TkConditionWamCheckerBase {
    ENGINE_TYPE(TkConditionWamPlayTimesChecker, TkConditionWamCheckerBase)
    using TkConditionWamCheckerBase::TkConditionWamCheckerBase;
    void Construct(TK::GameBase::IItemGetter& itemGetter, Engine::SignalBus& bus,
                   TK::Interface::IConfigGetter& configGetter, TkConditionCheckerFactory& factory,
                   BusinessLogic::WAMGame::WAMGamePersistentData& data) {
        TkConditionChecker::Construct(itemGetter, bus, configGetter, factory);
        wamData = &data;
    }

private:
    double Value(const Config::ContactConfig* opponent) const override;
    BusinessLogic::WAMGame::WAMGamePersistentData* wamData = nullptr;
};

class TkConditionWamHighScoreChecker final : public TkConditionWamCheckerBase {
    ENGINE_TYPE(TkConditionWamHighScoreChecker, TkConditionWamCheckerBase)
    using TkConditionWamCheckerBase::TkConditionWamCheckerBase;
    void Construct(TK::GameBase::IItemGetter& itemGetter, Engine::SignalBus& bus,
                   TK::Interface::IConfigGetter& configGetter, TkConditionCheckerFactory& factory,
                   BusinessLogic::WAMGame::WAMGamePersistentData& data) {
        TkConditionChecker::Construct(itemGetter, bus, configGetter, factory);
        wamData = &data;
    }

private:
    double Value(const Config::ContactConfig* opponent) const override;
    BusinessLogic::WAMGame::WAMGamePersistentData* wamData = nullptr;
};

class TkConditionWamSecretChecker final : public TkConditionWamCheckerBase {
    ENGINE_TYPE(TkConditionWamSecretChecker, TkConditionWamCheckerBase)
    using TkConditionWamCheckerBase::TkConditionWamCheckerBase;
    void Construct(TK::GameBase::IItemGetter& itemGetter, Engine::SignalBus& bus,
                   TK::Interface::IConfigGetter& configGetter, TkConditionCheckerFactory& factory,
                   Config::WAMGameSetting& setting) {
        TkConditionChecker::Construct(itemGetter, bus, configGetter, factory);
        wamSetting = &setting;
    }

private:
    double Value(const Config::ContactConfig* opponent) const override { return GetUnlockedSecretCount(opponent); }
    std::int32_t GetUnlockedSecretCount(const Config::ContactConfig* opponent) const;
    Config::WAMGameSetting* wamSetting = nullptr;
};

}  // namespace Brevant::Business::Condition
