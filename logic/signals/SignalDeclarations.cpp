/*
 * Registers the signals of the rules, story and shell on the bus passed in, through one function
 * that makes a single declaration per signal type. It handles types only: no signal is built or
 * fired and no listener is attached. The includes supply the struct definitions, and the config
 * classes behind their pointers are not needed. The list falls into two parts, first the signals
 * declared plainly, then those marked as having an optional subscriber. Hide-and-seek and new-year
 * signals are not among them; they have their own declaring functions in EventSignals.cpp.
 */
#include "logic/signals/SignalDeclarations.h"

#include "logic/signals/CurrencySignals.h"
#include "logic/signals/DesktopDressUpSignals.h"
#include "logic/signals/InvestigationSignals.h"
#include "logic/signals/MessengerSignals.h"
#include "logic/signals/RoomSignals.h"
#include "logic/signals/ScheduleSignals.h"
#include "logic/signals/ShareAndGameSignals.h"
#include "logic/signals/ShellSignals.h"
#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic::Signals {

// Keeps no state of its own, and no declaration uses the result of another. A new signal needs its
// header included above and one line in the part that fits it.
void DeclareBusinessLogicSignals(Engine::SignalBus& bus) {
    // From here to OnWeChatClientInvalidSignal the declarations keep the bus's default subscriber
    // rule. Before removing the last listener of one of these, check what the bus does when it
    // fires with nobody subscribed. The names run in alphabetical order, which makes a missing or
    // repeated entry easy to spot.
    bus.DeclareSignal<OnAddCurrencyCommodityPurchasedSignal>();
    bus.DeclareSignal<OnAllStaffSelectContactSignal>();
    bus.DeclareSignal<OnAnonymousChatPickedSignal>();
    bus.DeclareSignal<OnArchiveSavedSignal>();
    bus.DeclareSignal<OnBonusCoinSignal>();
    bus.DeclareSignal<OnBranchPickedSignal>();
    bus.DeclareSignal<OnBuyItemByCoinSignal>();
    bus.DeclareSignal<OnChatCheckedSignal>();
    bus.DeclareSignal<OnChatNoMoreProcessingRequiredSignal>();
    bus.DeclareSignal<OnClothPickedSignal>();
    bus.DeclareSignal<OnCommodityOrderInDeliverySignal>();
    bus.DeclareSignal<OnCommodityPickedSignal>();
    bus.DeclareSignal<OnCommodityPurchasedSignal>();
    bus.DeclareSignal<OnContactPropertyUpdatedSignal>();
    bus.DeclareSignal<OnCurrencyConsumedSignal>();
    bus.DeclareSignal<OnCurrencyShortageSignal>();
    // Stands in the plain part although the four dress-up signals that carry a contact are in the
    // optional part below.
    bus.DeclareSignal<OnDressUpItemPickedSignal>();
    bus.DeclareSignal<OnExtendedCommodityPurchasedSignal>();
    bus.DeclareSignal<OnGiftCommodityLoadedSignal>();
    bus.DeclareSignal<OnGiftCommodityPurchasedSignal>();
    bus.DeclareSignal<OnHideEditDesktopDressUpSignal>();
    bus.DeclareSignal<OnHideInteractionContactSubUISignal>();
    bus.DeclareSignal<OnIllustrationMarkedAsSharedSignal>();
    bus.DeclareSignal<OnIllustrationPickedSignal>();
    bus.DeclareSignal<OnInfiniteHpPurchasedSignal>();
    bus.DeclareSignal<OnInvestigationFinishedSignal>();
    bus.DeclareSignal<OnJumpToUploadArchiveSignal>();
    bus.DeclareSignal<OnLeadFinishedSignal>();
    bus.DeclareSignal<OnLinePickedSignal>();
    bus.DeclareSignal<OnMarkOrdersArrivedSucceedSignal>();
    bus.DeclareSignal<OnMemoryCheckedSignal>();
    bus.DeclareSignal<OnNewAnonymousChatMessageArrivedSignal>();
    bus.DeclareSignal<OnNewDayArrivedSignal>();
    bus.DeclareSignal<OnNewMailArrivedSignal>();
    bus.DeclareSignal<OnNewSpecialChatMessageArrivedSignal>();
    bus.DeclareSignal<OnPlayMemoryDialogueSignal>();
    bus.DeclareSignal<OnPlayScheduleDialogueSignal>();
    // The four preview signals and the four save signals are all declared plainly, so both steps
    // of desktop dress-up follow the same subscriber rule.
    bus.DeclareSignal<OnPreviewDesktopBackgroundSignal>();
    bus.DeclareSignal<OnPreviewDesktopLineSignal>();
    bus.DeclareSignal<OnPreviewDesktopPortraitBoxSignal>();
    bus.DeclareSignal<OnPreviewDesktopPortraitSignal>();
    bus.DeclareSignal<OnPropPickedSignal>();
    bus.DeclareSignal<OnRecordDialogTreeFinishSignal>();
    bus.DeclareSignal<OnReviewInvestigationResultSignal>();
    bus.DeclareSignal<OnSaveDesktopBackgroundSignal>();
    bus.DeclareSignal<OnSaveDesktopLineSignal>();
    bus.DeclareSignal<OnSaveDesktopPortraitBoxSignal>();
    bus.DeclareSignal<OnSaveDesktopPortraitSignal>();
    bus.DeclareSignal<OnSceneSwitchedSignal>();
    bus.DeclareSignal<OnScheduleCheckedSignal>();
    bus.DeclareSignal<OnScheduleFinishedSignal>();
    bus.DeclareSignal<OnSchedulePickedSignal>();
    bus.DeclareSignal<OnScheduleStateChangedSignal>();
    bus.DeclareSignal<OnSeasonPickedSignal>();
    bus.DeclareSignal<OnSecretFinishedSignal>();
    bus.DeclareSignal<OnSecretPickedSignal>();
    bus.DeclareSignal<OnSettingAppNotDirtySignal>();
    bus.DeclareSignal<OnShareToSocialFinishedSignal>();
    bus.DeclareSignal<OnShowGameStatUiSignal>();
    bus.DeclareSignal<OnShowHpIncreasedTipSignal>();
    // The one type in this list whose name does not end in Signal, so a search by that suffix
    // misses it.
    bus.DeclareSignal<OnShowReceivedDialogue>();
    bus.DeclareSignal<OnSpecialChatNoMoreProcessingRequiredSignal>();
    bus.DeclareSignal<OnStorylineMarkedSignal>();
    bus.DeclareSignal<OnTimelineAllCluesAreFoundSignal>();
    bus.DeclareSignal<OnTimelineReplyFinishedSignal>();
    bus.DeclareSignal<OnUseVentPropSignal>();
    bus.DeclareSignal<OnUserRatedSignal>();
    bus.DeclareSignal<OnVipCommodityPurchasedSignal>();
    // Differs from the next entry in more than the case of WAM: this type has no payload, while
    // OnWamGameFinishedSignal carries a score.
    bus.DeclareSignal<OnWAMGameUpdateHighestScoreSignal>();
    bus.DeclareSignal<OnWamGameFinishedSignal>();
    bus.DeclareSignal<OnWeChatClientInvalidSignal>();
    // From here on each declaration is chained with OptionalSubscriber(), which lets the signal
    // fire while nobody listens. The mark applies to that one signal, so a line moved up without
    // it changes the rule for its type.
    bus.DeclareSignal<OnClickDesktopCatSignal>().OptionalSubscriber();
    bus.DeclareSignal<OnDressUpBackgroundSignal>().OptionalSubscriber();
    bus.DeclareSignal<OnDressUpClothSignal>().OptionalSubscriber();
    bus.DeclareSignal<OnDressUpExpressionSignal>().OptionalSubscriber();
    bus.DeclareSignal<OnDressUpLineSignal>().OptionalSubscriber();
    bus.DeclareSignal<OnRecordedUtterancePlayedSignal>().OptionalSubscriber();
    bus.DeclareSignal<OnSendFlowerSignal>().OptionalSubscriber();
    // Timeline signals are split between the two parts: finished, like toggled and new reply are
    // optional, while all clues found and reply finished are not.
    bus.DeclareSignal<OnTimelineFinishedSignal>().OptionalSubscriber();
    bus.DeclareSignal<OnTimelineLikeToggledSignal>().OptionalSubscriber();
    bus.DeclareSignal<OnTimelineNewReplyArrivedSignal>().OptionalSubscriber();
    // Placed after the timeline entries, outside the alphabetical order of the rest of this part.
    bus.DeclareSignal<OnAcquireCurrencySignal>().OptionalSubscriber();
}

}  // namespace Brevant::BusinessLogic::Signals
