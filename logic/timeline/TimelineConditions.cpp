/*
 * Decides when three timeline conditions are met by counting or asking afresh at each check, with
 * no tally kept between checks. Run subscribes to its signal and then checks once, so a state
 * reached earlier counts at once and a later one is noticed when the signal calls CheckInternal.
 * CheckInternal uses the record without a null test because Run turns a missing one away before it
 * subscribes or checks.
 */
#include "logic/timeline/TimelineConditions.h"

#include "logic/clue/CluePack.h"
#include "logic/condition/TkConditionCheckerFactory.h"
#include "logic/timeline/ItemTimeline.h"

namespace Brevant::Business::Condition {

using BusinessLogic::Signals::OnTimelineFinishedSignal;
using BusinessLogic::Signals::OnTimelineLikeToggledSignal;
using BusinessLogic::VornChat::Timeline::ItemTimeline;
using Defined::Condition::TkConditionTimelineFinished;
using Defined::Condition::TkConditionTimelineFinishedCount;
using Defined::Condition::TkConditionTimelineLikedCount;

namespace {
// A post without a clue pack passes on its replies alone. The finished signal can come when the
// clues are found while a reply is still awaited, so both parts are asked here and the signal is
// taken only as a prompt to look.
bool Finished(const ItemTimeline& post) {
    const BusinessLogic::Clue::CluePack* clues = post.GetCluePack();
    return post.RepliesFinished() && (!clues || clues->AllFound());
}
}  // namespace

// --- one post ---

void TkConditionTimelineFinishedChecker::Run() {
    if (isMet) return;
    const auto* record = GetCondition<TkConditionTimelineFinished>();
    if (!record || !TargetNamed(record->Target.Get())) return;
    SubscribeSignal<OnTimelineFinishedSignal>(this, &TkConditionTimelineFinishedChecker::OnFinished);
    CheckInternal();
}

void TkConditionTimelineFinishedChecker::CheckInternal() {
    if (isMet) return;
    const auto* record = GetCondition<TkConditionTimelineFinished>();
    // A post that is not owned gives null and leaves the condition unmet until a later signal asks
    // again.
    const auto* post = ItemGetter->GetItem<ItemTimeline>(record->Target.Get()->Id);
    if (post && Finished(*post)) OnConditionMet();
}

void TkConditionTimelineFinishedChecker::Dispose() {
    UnsubscribeSignal<OnTimelineFinishedSignal>(this, &TkConditionTimelineFinishedChecker::OnFinished);
}

// --- finished posts ---

void TkConditionTimelineFinishedCountChecker::Run() {
    if (isMet || !GetCondition<TkConditionTimelineFinishedCount>()) return;
    SubscribeSignal<OnTimelineFinishedSignal>(this, &TkConditionTimelineFinishedCountChecker::OnFinished);
    CheckInternal();
}

void TkConditionTimelineFinishedCountChecker::CheckInternal() {
    if (isMet) return;
    const auto* record = GetCondition<TkConditionTimelineFinishedCount>();
    // With no owned posts the count is 0 and is still compared with Num, so a relation that 0
    // satisfies is met.
    std::int32_t finished = 0;
    for (const ItemTimeline* post : allTimelines->Get()) {
        if (Finished(*post)) ++finished;
    }
    if (SatisfyNumericRelation(finished, record->Relation, record->Num)) OnConditionMet();
}

void TkConditionTimelineFinishedCountChecker::Dispose() {
    UnsubscribeSignal<OnTimelineFinishedSignal>(this, &TkConditionTimelineFinishedCountChecker::OnFinished);
}

// --- liked posts ---

void TkConditionTimelineLikedCountChecker::Run() {
    if (isMet || !GetCondition<TkConditionTimelineLikedCount>()) return;
    SubscribeSignal<OnTimelineLikeToggledSignal>(this, &TkConditionTimelineLikedCountChecker::OnToggled);
    CheckInternal();
}

void TkConditionTimelineLikedCountChecker::CheckInternal() {
    if (isMet) return;
    const auto* record = GetCondition<TkConditionTimelineLikedCount>();
    std::int32_t liked = 0;
    for (const ItemTimeline* post : allTimelines->Get()) {
        // A post whose like was taken back is missing from the next count, but once isMet is set
        // nothing is counted any more.
        if (post->PlayerLike) ++liked;
    }
    if (SatisfyNumericRelation(liked, record->Relation, record->Num)) OnConditionMet();
}

void TkConditionTimelineLikedCountChecker::Dispose() {
    UnsubscribeSignal<OnTimelineLikeToggledSignal>(this, &TkConditionTimelineLikedCountChecker::OnToggled);
}

BREVANT_REGISTER_CONDITION_CHECKER(TkConditionTimelineFinished, TkConditionTimelineFinishedChecker);
BREVANT_REGISTER_CONDITION_CHECKER(TkConditionTimelineFinishedCount, TkConditionTimelineFinishedCountChecker);
BREVANT_REGISTER_CONDITION_CHECKER(TkConditionTimelineLikedCount, TkConditionTimelineLikedCountChecker);

}  // namespace Brevant::Business::Condition
