/*
 * Draws the state of detective investigations in three linked pieces: a pooled list, its rows, and
 * a button that opens the list. The list reads the records by state and spawns a row for each; the
 * row picks its panel from the record's state and follows the detective's timer while the
 * investigation runs. A record state notification rebuilds the list one frame later, whereas the
 * button works out its own summary directly from the detectives, the timers and the committed
 * records. Rows and button each remember one watched timer id, with 0 for none, and must
 * unsubscribe before they watch another timer or go away.
 */
#include "ui/investigation/UIInvestigationProgress.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/InvestigationConfigs.h"
#include "definitions/defined/BrevantNotifyKeys.h"
#include "definitions/defined/Enums.h"
#include "definitions/dialogs/ITipUi.h"
#include "definitions/payment/PriceInfo.h"
#include "framework/config/IConfigGetter.h"
#include "framework/images/UIAddressableImage.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/inventory/IItemListGetter.h"
#include "framework/logging/TKLog.h"
#include "framework/notifications/Notification.h"
#include "framework/notifications/NotificationCenter.h"
#include "logic/contact/ItemContact.h"
#include "logic/currency/ICurrency.h"
#include "logic/detective/InvestigationRecord.h"
#include "logic/detective/ItemDetective.h"
#include "logic/notificationagents/NotificationAgents.h"
#include "logic/signals/CurrencySignals.h"
#include "logic/signals/InvestigationSignals.h"
#include "platform/assets/AssetReference.h"
#include "platform/core/Time.h"
#include "platform/core/TimeSpan.h"
#include "platform/di/SignalBus.h"
#include "platform/routines/Wait.h"
#include "platform/scene/AuthoredEvent.h"
#include "platform/scene/GameObject.h"
#include "platform/spawn/SpawnPool.h"
#include "platform/ui/text/Text.h"
#include "ui/investigation/DetectivePicture.h"
#include "ui/animation/UIAnimation.h"
#include "ui/shell/PopUi.h"
#include "ui/shop/UIPriceInfo.h"
#include "ui/widgets/TimeSpanFormatter.h"

ENGINE_REGISTER_TYPE(Brevant::UI::Investigation::UIInvestigationProgressListItem);
ENGINE_INJECTABLE(Brevant::UI::Investigation::UIInvestigationProgressListItem);
ENGINE_REGISTER_TYPE(Brevant::UI::Investigation::UIInvestigationProgressList);
ENGINE_INJECTABLE(Brevant::UI::Investigation::UIInvestigationProgressList);
ENGINE_REGISTER_TYPE(Brevant::UI::Investigation::UIBtnInvestigationProgress);
ENGINE_INJECTABLE(Brevant::UI::Investigation::UIBtnInvestigationProgress);

namespace {
// The constant exists to run the lambda once during static initialisation. The strings are the
// keys by which the methods are looked up, independent of the C++ names, so renaming a method
// alone does not change its key.
const bool kInvokables = [] {
    using Brevant::UI::Investigation::UIBtnInvestigationProgress;
    using Brevant::UI::Investigation::UIInvestigationProgressListItem;
    using Item = UIInvestigationProgressListItem;
    Engine::RegisterInvokable<Item>("AccelerationInvestigation", &Item::AccelerationInvestigation);
    Engine::RegisterInvokable<Item>("DownloadResult", &Item::DownloadResult);
    Engine::RegisterInvokable<Item>("ReviewResult", &Item::ReviewResult);
    Engine::RegisterInvokable<Item>("ShowContactDetail", &Item::ShowContactDetail);
    Engine::RegisterInvokable<UIBtnInvestigationProgress>("OnClick", &UIBtnInvestigationProgress::OnClick);
    return true;
}();

// Negative time becomes zero and fractions are cut off, not rounded: 59.9 gives 59 seconds, and
// the last part of a second already reads as 0.
Engine::TimeSpan Whole(float seconds) { return Engine::TimeSpan::FromSeconds(static_cast<std::int64_t>(std::max(0.0f, seconds))); }
}  // namespace

namespace Brevant::UI::Investigation {

using BusinessLogic::Detective::InvestigationRecord;
using BusinessLogic::Detective::ItemDetective;
using Defined::InvestigationRecordState;
using Defined::TipUiType;

// Null means "no lead to show", and callers branch on it: a LeadId of 0 is never looked up, and a
// missing config getter ends the same way.
const Config::LeadConfig* LeadOf(const TK::Interface::IConfigGetter* configs, const InvestigationRecord& record) {
    return configs && record.LeadId != 0 ? configs->GetConfig<Config::LeadConfig>(record.LeadId) : nullptr;
}

// ---- a row ----

void UIInvestigationProgressListItem::DescribeType(Engine::TypeBuilder<UIInvestigationProgressListItem>& t) {
    using I = UIInvestigationProgressListItem;
    // Each string is paired by hand with a member pointer, so a new authored field needs its own
    // entry here and a renamed member keeps its old key until the string is edited too.
    t.Field("goInvestigating", &I::goInvestigating)
        .Field("goConcluded", &I::goConcluded)
        .Field("goReview", &I::goReview)
        .Field("goVip", &I::goVip)
        .Field("txtRemainTime", &I::txtRemainTime)
        .Field("txtLeadNameDownLoad", &I::txtLeadNameDownLoad)
        .Field("txtLeadNameReview", &I::txtLeadNameReview)
        .Field("txtAccelerationTimeVip", &I::txtAccelerationTimeVip)
        .Field("priceVipAcceleration", &I::priceVipAcceleration)
        .Field("imgContactAvatar", &I::imgContactAvatar)
        .Field("imgDetectiveAvatar", &I::imgDetectiveAvatar)
        .Field("transCycle", &I::transCycle)
        .Field("aniRotateCycleToOrigin", &I::aniRotateCycleToOrigin)
        .Field("rotateCycleDuration", &I::rotateCycleDuration)
        .Field("accelerateDuration", &I::accelerateDuration)
        .Field("accelerateSpeedFactor", &I::accelerateSpeedFactor)
        .Field("uiContactDetail", &I::uiContactDetail)
        .Field("uiInvestigationResult", &I::uiInvestigationResult)
        .Field("uiInvestigationNoResult", &I::uiInvestigationNoResult);
}

// Both prices have the type Config::PriceInfo*, so only the name inside the Id tells them apart.
// Get() strips that wrapper here, and the other methods work with the plain values.
void UIInvestigationProgressListItem::Construct(TK::GameBase::IItemGetter* items, BusinessLogic::Timer::ITimer* timer,
                                                UI::ITimeSpanFormatter* formatter, Engine::Id<Config::PriceInfo*, "AccelerationPriceInfo"> price,
                                                Engine::Id<Config::PriceInfo*, "VipAccelerationPriceInfo"> vipPrice,
                                                Engine::Id<std::int32_t, "AccelerationTimeByConsumeCoin"> minutes, Engine::SignalBus* bus,
                                                BusinessLogic::Currency::ICurrencyConsumer* consumer,
                                                Engine::Id<MessageBox::TipUi::ITipUi*, "tipUiImmediate"> tips,
                                                TK::Interface::IConfigGetter* configs) {
    // The services are kept as plain pointers and are not owned by the row; the methods below test
    // them before use.
    itemGetter_ = items;
    timer_ = timer;
    formatter_ = formatter;
    price_ = price.Get();
    vipPrice_ = vipPrice.Get();
    accelerationTime_ = minutes.Get();
    signalBus_ = bus;
    consumer_ = consumer;
    tipUi_ = tips.Get();
    configs_ = configs;
}

// Also used on a row that showed another record before, hence the Unwatch first: otherwise the old
// timer would stay subscribed. A null record is accepted; it clears the detective and the contact,
// and RefreshState then leaves all three panels hidden. RefreshState comes last because it reads
// the record and the detective set here.
void UIInvestigationProgressListItem::Setup(InvestigationRecord* record) {
    Unwatch();
    record_ = record;
    detective_ = record && itemGetter_ ? itemGetter_->GetItem<ItemDetective>(record->DetectiveId) : nullptr;
    contact_ = record && itemGetter_ ? itemGetter_->GetItem<BusinessLogic::VornChat::Contact::ItemContact>(record->TargetId) : nullptr;
    if (auto* image = imgContactAvatar.Get(); image && contact_) image->LoadAsync(Engine::AssetReference(contact_->GetAvatarRef()), false);
    const Config::DetectiveConfig* config = detective_ ? detective_->Config() : nullptr;
    if (config) LoadDetectivePicture(imgDetectiveAvatar.Get(), *config, config->ProgressListPortrait, pictureFailed_);
    // The labels get the VIP price, the same one AccelerationInvestigation charges, so label and
    // charge must be changed together.
    for (const auto& ref : priceVipAcceleration) {
        if (Shop::UIPriceInfo* label = ref.Get()) label->Setup(vipPrice_);
    }
    RefreshState();
}

// Resetting the id to 0 makes repeated calls harmless, which matters because Setup, RefreshState,
// OnDisable and OnDestroy all call this, often one after the other.
void UIInvestigationProgressListItem::Unwatch() {
    if (watchedTimer_ != 0 && timer_) timer_->Unsubscribe(watchedTimer_, this);
    watchedTimer_ = 0;
}

void UIInvestigationProgressListItem::ShowRemain(float seconds) {
    if (Engine::Text* text = txtRemainTime.Get(); text && formatter_) text->SetText(formatter_->GetFormattedTimeHMS(Whole(seconds)));
}

// Rebuilds the row from the record's state: everything is hidden and the timer dropped first, then
// one panel is shown. Because of this reset it can be called again at any time without stacking
// subscriptions or leaving two panels visible.
void UIInvestigationProgressListItem::RefreshState() {
    for (auto* panel : {goInvestigating.Get(), goConcluded.Get(), goReview.Get()}) {
        if (panel) panel->SetActive(false);
    }
    Unwatch();
    if (!record_) return;
    const Config::LeadConfig* lead = LeadOf(configs_, *record_);
    // A record that found nothing has no lead record: its name stays empty.
    const std::string leadName = lead ? lead->Name : std::string();
    switch (record_->RecordState) {
        case InvestigationRecordState::Finished:
            if (Engine::Text* text = txtLeadNameReview.Get()) text->SetText(leadName);
            ringTurning_ = false;
            if (Engine::GameObject* panel = goReview.Get()) panel->SetActive(true);
            break;
        case InvestigationRecordState::Committed:
            ringTurning_ = false;
            if (Engine::GameObject* panel = goConcluded.Get()) panel->SetActive(true);
            if (Engine::Text* text = txtLeadNameDownLoad.Get()) text->SetText(leadName);
            break;
        // Shares its branch with default, so a state without a case of its own is shown as still
        // running.
        case InvestigationRecordState::Investigating:
        default: {
            ringTurning_ = true;
            if (Engine::GameObject* panel = goInvestigating.Get()) panel->SetActive(true);
            // A timer id of 0 stands for no timer: the row then shows zero time and subscribes to
            // nothing.
            const std::int32_t id = detective_ ? detective_->TimerId() : 0;
            // Written once by hand so that the text is right before the timer's first update
            // arrives.
            ShowRemain(timer_ && id ? timer_->RemainTime(id) : 0);
            if (timer_ && id) {
                timer_->Subscribe(id, this);
                // Remembered only together with a subscription, since Unwatch uses this id to undo
                // it and the callbacks use it to recognise their timer.
                watchedTimer_ = id;
            }
            if (Engine::GameObject* vip = goVip.Get()) vip->SetActive(true);
            if (Engine::Text* text = txtAccelerationTimeVip.Get(); text && formatter_)
                text->SetText("加速" + formatter_->GetFormattedTimeDHM(Engine::TimeSpan::FromMinutes(accelerationTime_)));
            break;
        }
    }
}

void UIInvestigationProgressListItem::OnTimerUpdate(std::int32_t timerId, float remainSeconds) {
    if (timerId == watchedTimer_) ShowRemain(remainSeconds);
}

// Runs after the record has been committed, so RefreshState normally moves the row from the
// running panel to the concluded one. It also ends the subscription from inside this callback and
// sets the watched id to 0, which is why the id is compared before anything else.
void UIInvestigationProgressListItem::OnTimerFinish(std::int32_t timerId) {
    if (timerId != watchedTimer_) return;
    // Stopped before the return animation starts, because Update would otherwise keep turning the
    // same ring against it.
    ringTurning_ = false;
    if (auto* back = aniRotateCycleToOrigin.Get()) back->StartAnimation(this, {});
    RefreshState();
    if (tipUi_) tipUi_->Show(kFinishedTip, TipUiType::Normal);
}

void UIInvestigationProgressListItem::Update() {
    Engine::Transform* ring = transCycle.Get();
    // The duration is a divisor below, so zero or less leaves the ring standing still.
    if (!ringTurning_ || !ring || ringDuration_ <= 0) return;
    // ringDuration_ is the number of seconds for one full turn, and the minus sign sets the
    // direction. With 6 seconds and a frame of 0.05 seconds the step is -360 * 0.05 / 6 = -3
    // degrees.
    const float step = -360.0f * static_cast<float>(Engine::Time::Current().DeltaTime()) / ringDuration_;
    Engine::Vector3 angles = ring->LocalEulerAngles();
    // fmod keeps the sign and holds the angle within one turn, so it does not grow without bound:
    // -359 - 3 = -362 becomes -2.
    angles.z = std::fmod(angles.z + step, 360.0f);
    ring->SetLocalEulerAngles(angles);
}

// Payment comes first and decides everything: if it fails, or there is no consumer, no purchase is
// reported, no time is taken off and the ring keeps its pace.
void UIInvestigationProgressListItem::AccelerationInvestigation() {
    if (!record_) return;
    // Kept as it stands: the paid price is the VIP one, the reported one the plain one, with the
    // record's lead (0 while investigating) as reason and name.
    const std::string lead = std::to_string(record_->LeadId);
    if (!consumer_ || !consumer_->TryToConsume(vipPrice_, lead, true)) return;
    if (signalBus_) signalBus_->Fire(BusinessLogic::Signals::OnBuyItemByCoinSignal(price_, "QuickInvest", lead, 1));
    if (detective_) detective_->AccelerateInvestigation(accelerationTime_);
    // Counted before the routine starts, because SpeedUp ends as soon as it finds the count at
    // zero. If a routine is already running, raising the count is enough: it picks up the extra
    // round itself.
    ++pendingSpeedUps_;
    if (!accelerateRotateHandle_.IsRunning()) accelerateRotateHandle_ = StartRoutine(SpeedUp(Engine::Ref<UIInvestigationProgressListItem>(this)));
    if (tipUi_) tipUi_->Show("侦查时间加快" + std::to_string(accelerationTime_) + "分钟！", TipUiType::Normal);
}

// Each round makes the ring faster for accelerateDuration, then restores it. With a ringDuration_
// of 6 and a factor of 3, a turn takes 2 seconds during the round and 6 again afterwards. Two
// quick purchases give two such rounds in a row, not one round at nine times the speed. Only the
// ring is affected; the investigation's time was already shortened by AccelerationInvestigation.
Engine::Routine UIInvestigationProgressListItem::SpeedUp(Engine::Ref<UIInvestigationProgressListItem> self) {
    // One speed-up after another: a second acceleration waits for the first to end.
    while (true) {
        UIInvestigationProgressListItem* row = self.Get();
        if (!row || row->pendingSpeedUps_ <= 0) co_return;
        // Held in the routine across the wait so that the same number divides and multiplies back,
        // even if the field changes meanwhile. Zero or a negative value counts as 1, which leaves
        // the speed as it is.
        const float factor = row->accelerateSpeedFactor > 0 ? row->accelerateSpeedFactor : 1;
        row->ringDuration_ /= factor;
        co_await Engine::Wait::Seconds(row->accelerateDuration);
        // The row may have been destroyed during the wait, so the pointer is fetched again rather
        // than reused.
        row = self.Get();
        if (!row) co_return;
        row->ringDuration_ *= factor;
        --row->pendingSpeedUps_;
    }
}

// The two dialogs get different payloads: the result dialog an InvestigationRecord*, the no-result
// dialog an ItemDetective*. std::any matches the exact type only, so a change of pointer type here
// must be made at the receiving end as well.
void UIInvestigationProgressListItem::DownloadResult() {
    if (!record_) return;
    if (LeadOf(configs_, *record_)) {
        if (MessageBox::PopUi* pop = uiInvestigationResult.Get()) pop->Show(std::any(record_));
        else TK::TKLog::LogError(this, "[UIInvestigationProgressListItem]no result dialog in the template");
        // Returns even when the dialog is missing, so a record with a lead never falls through to
        // the no-lead dialog.
        return;
    }
    // Nothing found (or a lead no record names): the no-lead result refunds and frees.
    if (MessageBox::PopUi* pop = uiInvestigationNoResult.Get(); pop && detective_) pop->Show(std::any(detective_));
}

void UIInvestigationProgressListItem::ReviewResult() {
    if (!record_) return;
    const Config::LeadConfig* lead = LeadOf(configs_, *record_);
    // Leaving here guarantees that the signal below always carries a lead.
    if (!lead) {
        TK::TKLog::LogWarning(this, "[UIInvestigationProgressListItem]侦查没有发现线索，没有报告可回看: {0}", record_->LeadId);
        return;
    }
    if (signalBus_) signalBus_->Fire(BusinessLogic::Signals::OnReviewInvestigationResultSignal(lead));
    if (MessageBox::PopUi* pop = uiInvestigationResult.Get()) pop->Show(std::any(record_));
}

void UIInvestigationProgressListItem::ShowContactDetail() {
    if (MessageBox::PopUi* pop = uiContactDetail.Get(); pop && contact_) pop->Show(std::any(contact_));
}

// Puts the row back to its resting state for its next use; Setup or RefreshState subscribes to a
// timer again.
void UIInvestigationProgressListItem::OnDisable() {
    Unwatch();
    if (Engine::Transform* ring = transCycle.Get()) ring->SetLocalEulerAngles({0, 0, 0});
    accelerateRotateHandle_.Stop();
    pendingSpeedUps_ = 0;
    // Taken from the authored value instead of multiplied back: the routine just stopped may have
    // been in the middle of a round, with ringDuration_ still divided by the factor.
    ringDuration_ = rotateCycleDuration;
}

// The timer was given a plain pointer to this row, so the subscription must not outlive it. The
// contact's avatar is unloaded here and not in OnDisable, so a row that is merely disabled keeps
// it.
void UIInvestigationProgressListItem::OnDestroy() {
    Unwatch();
    if (auto* image = imgContactAvatar.Get()) image->Unload();
}

// ---- the list ----

void UIInvestigationProgressList::DescribeType(Engine::TypeBuilder<UIInvestigationProgressList>& t) {
    t.Field("pfbItem", &UIInvestigationProgressList::pfbItem)
        .Field("pfbPoints", &UIInvestigationProgressList::pfbPoints)
        .Field("trsRoot", &UIInvestigationProgressList::trsRoot)
        .Field("goNoProgress", &UIInvestigationProgressList::goNoProgress)
        .Field("pool", &UIInvestigationProgressList::pool)
        .Field("receiver", &UIInvestigationProgressList::receiver);
}

void UIInvestigationProgressList::Start() {
    Support::Notification::NotificationAgent* agent = receiver.Get();
    // Without an assigned receiver the agent on the same object is used. If there is none either,
    // the list hears no notifications and is rebuilt only when it is opened.
    if (!agent) agent = GetGameObject().GetComponent<Support::Notification::NotificationAgent>();
    if (!agent) return;
    for (std::int32_t key : {Defined::BrevantNotifyKeys::EvtOnInvestigationRecordStateChanged,
                             Defined::BrevantNotifyKeys::EvtOnBeginInvestigationResultGuide}) {
        agent->RegisterNotification(key, TK::Notification::NotificationCallback(this, &UIInvestigationProgressList::OnNotification));
    }
}

void UIInvestigationProgressList::OnNotification(const TK::Notification::Notification& n) {
    // The guide closes the list and asks for no rebuild; the next opening rebuilds it through
    // OnWillShow.
    if (n.Key == Defined::BrevantNotifyKeys::EvtOnBeginInvestigationResultGuide) {
        Hide();
        return;
    }
    // A frame later: a timer's end commits the record before the row hears that end, and the
    // row must still be there to show it.
    if (!refreshPending_) StartRoutine(RefreshNextFrame(Engine::Ref<UIInvestigationProgressList>(this)));
    // Merges a burst of changes: three notifications in one frame start one routine and cause one
    // rebuild.
    refreshPending_ = true;
}

Engine::Routine UIInvestigationProgressList::RefreshNextFrame(Engine::Ref<UIInvestigationProgressList> self) {
    co_await Engine::Wait::NextFrame();
    // The list can be destroyed while the routine waits, so it is resolved only after the frame
    // has passed.
    UIInvestigationProgressList* list = self.Get();
    if (!list) co_return;
    list->refreshPending_ = false;
    list->RefreshList();
}

void UIInvestigationProgressList::OnWillShow(const std::any& param) {
    UiDialog::OnWillShow(param);
    RefreshList();
}

// Rebuilds from nothing instead of comparing: all spawned rows and separators go back to the pool
// and the records are read afresh. Committed records come first, then running ones, then finished
// ones, each group walked backwards. With committed A, B and running C, the order on screen is B,
// A, C.
void UIInvestigationProgressList::RefreshList() {
    // Cleared here as well as in the routine, because OnWillShow gets here without it; the next
    // notification can then schedule a rebuild again. A routine already waiting still runs and
    // simply rebuilds once more.
    refreshPending_ = false;
    Engine::SpawnPool* spawner = pool.Get();
    if (spawner) spawner->DespawnAll();
    // Emptied along with the despawn, since these references point at rows that have just gone
    // back to the pool.
    rows_.clear();
    bool any = false;
    const Engine::GameObject* row = pfbItem.Get();
    const Engine::GameObject* points = pfbPoints.Get();
    Engine::Transform* root = trsRoot.Get();
    if (!spawner || !row || !root || !records_) {
        TK::TKLog::LogError(this, "[UIInvestigationProgressList]no row template, pool or root in the template");
    } else {
        for (InvestigationRecordState state :
             {InvestigationRecordState::Committed, InvestigationRecordState::Investigating, InvestigationRecordState::Finished}) {
            auto* list = records_->GetRecordsByState(state);
            if (!list) continue;
            // The most recently entered first.
            for (auto it = list->rbegin(); it != list->rend(); ++it) {
                // Set before spawning: what counts is that a record exists, so the empty notice
                // stays hidden even if no row could be made for it.
                any = true;
                Engine::GameObject* copy = spawner->Spawn(*row, &root->GetGameObject());
                if (auto* item = copy ? copy->GetComponent<UIInvestigationProgressListItem>() : nullptr) {
                    // The row borrows the record; ownership stays with the smart pointer in the
                    // records' list.
                    item->Setup(it->get());
                    rows_.emplace_back(item);
                }
                // One follows every record, the last included.
                if (points) spawner->Spawn(*points, &root->GetGameObject());
            }
        }
    }
    // Reached after the error branch too, so a list that could not be built shows the empty
    // notice.
    if (Engine::GameObject* empty = goNoProgress.Get()) empty->SetActive(!any);
}

// Resolves the stored references on each call and leaves out those whose row no longer exists, so
// the result can be shorter than rows_ and holds no null.
std::vector<UIInvestigationProgressListItem*> UIInvestigationProgressList::Rows() const {
    std::vector<UIInvestigationProgressListItem*> out;
    for (const auto& ref : rows_) {
        if (auto* row = ref.Get()) out.push_back(row);
    }
    return out;
}

// ---- the desktop button ----

void UIBtnInvestigationProgress::DescribeType(Engine::TypeBuilder<UIBtnInvestigationProgress>& t) {
    t.Field("goNoResult", &UIBtnInvestigationProgress::goNoResult)
        .Field("goHasResult", &UIBtnInvestigationProgress::goHasResult)
        .Field("txtRemainTime", &UIBtnInvestigationProgress::txtRemainTime)
        .Field("receiver", &UIBtnInvestigationProgress::receiver)
        .Field("uiInvestigationProgressList", &UIBtnInvestigationProgress::uiInvestigationProgressList);
}

void UIBtnInvestigationProgress::Start() {
    // Lets OnEnable refresh from now on. Until then OnEnable does nothing, and the first refresh
    // is the one at the end of this method.
    started_ = true;
    Support::Notification::NotificationAgent* agent = receiver.Get();
    if (!agent) agent = GetGameObject().GetComponent<Support::Notification::NotificationAgent>();
    if (agent) {
        agent->RegisterNotification(Defined::BrevantNotifyKeys::EvtOnInvestigationRecordStateChanged,
                                    TK::Notification::NotificationCallback(this, &UIBtnInvestigationProgress::OnRecordsChanged));
    }
    RefreshProgress();
}

void UIBtnInvestigationProgress::OnEnable() {
    // OnDisable dropped the timer, and the nearest detective may have changed since, so everything
    // is worked out again rather than resumed.
    if (started_) RefreshProgress();
}

void UIBtnInvestigationProgress::OnDisable() { Unwatch(); }

void UIBtnInvestigationProgress::Unwatch() {
    if (watchedTimer_ != 0 && timer_) timer_->Unsubscribe(watchedTimer_, this);
    watchedTimer_ = 0;
    currDetective_ = nullptr;
}

bool UIBtnInvestigationProgress::IsDetectiveWaitForCheck(std::int32_t detectiveId) const {
    return records_ && records_->GetRecord(detectiveId, InvestigationRecordState::Committed) != nullptr;
}

// Chooses one of three faces, in this order: a result waiting to be collected, the countdown of
// the investigation that ends soonest, or the idle sign. With remaining times of 120, 45 and 45
// seconds the second detective is counted down; if any detective has a committed record, the badge
// replaces the countdown and no timer is watched.
void UIBtnInvestigationProgress::RefreshProgress() {
    Unwatch();
    std::vector<ItemDetective*> detectives;
    if (itemListGetter_) itemListGetter_->GetItems<ItemDetective>(detectives);
    ItemDetective* nearest = nullptr;
    // Starts at the largest float so that the first running detective is accepted whatever its
    // remaining time.
    float least = std::numeric_limits<float>::max();
    bool hasResult = false;
    for (ItemDetective* detective : detectives) {
        if (detective->IsInvestigating() && timer_) {
            const float remain = timer_->RemainTime(detective->TimerId());
            // Strictly smaller: the first of equal times wins.
            if (remain < least) {
                least = remain;
                nearest = detective;
            }
        }
        // Checked for detectives that are not investigating as well, since a committed record is
        // looked up by detective id, independently of the timer. Once one is found, the remaining
        // lookups are skipped.
        hasResult = hasResult || IsDetectiveWaitForCheck(detective->ItemId());
    }
    if (Engine::GameObject* badge = goHasResult.Get()) badge->SetActive(hasResult);
    if (Engine::GameObject* idle = goNoResult.Get()) idle->SetActive(!hasResult && !nearest);
    Engine::Text* text = txtRemainTime.Get();
    const bool counting = !hasResult && nearest;
    if (text) text->GetGameObject().SetActive(counting);
    if (counting) {
        currDetective_ = nearest;
        // Fills the text at once through the normal callback. watchedTimer_ is still 0 after the
        // Unwatch above, and OnTimerUpdate lets calls through in that state.
        OnTimerUpdate(nearest->TimerId(), least);
        if (timer_) {
            watchedTimer_ = nearest->TimerId();
            timer_->Subscribe(watchedTimer_, this);
        }
    }
    // Sent on every refresh that finds a result, not just the first, so a listener can hear it
    // repeatedly for the same record.
    if (hasResult && sender_) sender_->Publish(Defined::BrevantNotifyKeys::EvtOnHasInvestigationResult, TK::Notification::NotificationData(this));
}

void UIBtnInvestigationProgress::OnTimerUpdate(std::int32_t timerId, float remainSeconds) {
    // Ignores other timers once one is watched; the test for 0 admits the direct call from
    // RefreshProgress, made before the subscription exists.
    if (timerId != watchedTimer_ && watchedTimer_ != 0) return;
    if (Engine::Text* text = txtRemainTime.Get(); text && formatter_) text->SetText(formatter_->GetFormattedTimeHMSAutoOmitH(Whole(remainSeconds)));
}

void UIBtnInvestigationProgress::OnClick() {
    if (MessageBox::PopUi* pop = uiInvestigationProgressList.Get()) pop->Show();
}

}  // namespace Brevant::UI::Investigation
