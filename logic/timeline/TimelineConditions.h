#pragma once

// The timeline conditions. A post is finished when its replies are done and it has no clue
// pack or all its clues are found; a post whose clues are found before its replies end is
// therefore finished only when they end.
// - finished: the post of Target is owned and finished, re-checked at every finished post (a
//   record naming no post warns once and is never met);
// - finished count and liked count: the owned posts that are finished, or liked by the
//   player, counted on the live list at each check against Num, re-checked at every finished
//   post and every like toggle respectively.

#include "framework/inventory/ItemsGetter.h"
#include "logic/condition/TkConditionChecker.h"
#include "logic/signals/MessengerSignals.h"

namespace Brevant::BusinessLogic::VornChat::Timeline {
class ItemTimeline;
}

namespace Brevant::Business::Condition {

class TkConditionTimelineFinishedChecker final : public TkConditionChecker {
    ENGINE_TYPE(TkConditionTimelineFinishedChecker, TkConditionChecker)
    using TkConditionChecker::TkConditionChecker;
    void Run() override;
    void Dispose() override;

private:
    void CheckInternal();
    void OnFinished(const BusinessLogic::Signals::OnTimelineFinishedSignal&) { CheckInternal(); }
};

class TkConditionTimelineFinishedCountChecker final : public TkConditionChecker {
    ENGINE_TYPE(TkConditionTimelineFinishedCountChecker, TkConditionChecker)
    using TkConditionChecker::TkConditionChecker;
    void Construct(TK::GameBase::IItemGetter& itemGetter, Engine::SignalBus& bus,
                   TK::Interface::IConfigGetter& configGetter, TkConditionCheckerFactory& factory,
                   TK::GameBase::ItemsGetter<BusinessLogic::VornChat::Timeline::ItemTimeline>& posts) {
        TkConditionChecker::Construct(itemGetter, bus, configGetter, factory);
        allTimelines = &posts;
    }
    void Run() override;
    void Dispose() override;

private:
    void CheckInternal();
    void OnFinished(const BusinessLogic::Signals::OnTimelineFinishedSignal&) { CheckInternal(); }

    TK::GameBase::IItemsGetter<BusinessLogic::VornChat::Timeline::ItemTimeline>* allTimelines = nullptr;
};

class TkConditionTimelineLikedCountChecker final : public TkConditionChecker {
    ENGINE_TYPE(TkConditionTimelineLikedCountChecker, TkConditionChecker)
    using TkConditionChecker::TkConditionChecker;
    void Construct(TK::GameBase::IItemGetter& itemGetter, Engine::SignalBus& bus,
                   TK::Interface::IConfigGetter& configGetter, TkConditionCheckerFactory& factory,
                   TK::GameBase::ItemsGetter<BusinessLogic::VornChat::Timeline::ItemTimeline>& posts) {
        TkConditionChecker::Construct(itemGetter, bus, configGetter, factory);
        allTimelines = &posts;
    }
    void Run() override;
    void Dispose() override;

private:
    void CheckInternal();
    void OnToggled(const BusinessLogic::Signals::OnTimelineLikeToggledSignal&) { CheckInternal(); }

    TK::GameBase::IItemsGetter<BusinessLogic::VornChat::Timeline::ItemTimeline>* allTimelines = nullptr;
};

}  // namespace Brevant::Business::Condition
