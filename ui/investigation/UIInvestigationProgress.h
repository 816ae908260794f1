/*
 * Splits the investigation display into a dialog, the rows it owns references to, and a button
 * that stands apart from the dialog. Services come in through Construct as raw pointers, which are
 * null until then and are not owned here. Rows and button are both timer watchers: the timer
 * pushes the remaining seconds into OnTimerUpdate, and each class remembers the watched timer's id
 * and has an Unwatch to end the watch. The list and the button share the record container and
 * refresh on notifications, while a row is given its single record through Setup.
 */
#pragma once

// What the player sees of running and concluded investigations: the progress list (concluded
// first, then running, then finished, the newest first within each, a separator after every
// row), its rows (a countdown with a turning ring and the accelerate button, the download of a
// result, or the review of a finished one) and the desktop button that shows the nearest
// remaining time, or a badge while a result waits.
// A record whose lead names no lead record (an investigation that found nothing) shows an empty
// lead name; downloading it opens the no-lead result, reviewing it only warns.

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/dialogs/UiDialog.h"
#include "logic/timer/ITimer.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/di/BindingId.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"

namespace Engine {
// The forward-declared types are used below through pointers, references or Engine::Ref, so a
// declaration is enough here. Code that calls into one of them has to include its header.
class GameObject;
class SignalBus;
class SpawnPool;
class Text;
class Transform;
}  // namespace Engine
namespace TK::GameBase {
class IItemGetter;
class IItemListGetter;
}  // namespace TK::GameBase
namespace TK::Interface {
class IConfigGetter;
}
namespace TK::Notification {
class ISendNotification;
class Notification;
}  // namespace TK::Notification
namespace TK::Addressable {
class UIAddressableImage;
}
namespace Brevant::Config {
class LeadConfig;
class PriceInfo;
}  // namespace Brevant::Config
namespace Brevant::BusinessLogic::Currency {
class ICurrencyConsumer;
}
namespace Brevant::BusinessLogic::Detective {
class InvestigationRecord;
class InvestigationRecordContainer;
class ItemDetective;
}  // namespace Brevant::BusinessLogic::Detective
namespace Brevant::BusinessLogic::VornChat::Contact {
class ItemContact;
}
namespace Brevant::Support::Notification {
class NotificationAgent;
}
namespace Brevant::UI {
class ITimeSpanFormatter;
}
namespace Brevant::UI::MessageBox {
class PopUi;
}
namespace Brevant::UI::MessageBox::TipUi {
class ITipUi;
}
namespace Brevant::UI::Shop {
class UIPriceInfo;
}
namespace Brevant::UI::UIAnimation {
class UIAnimation;
}

namespace Brevant::UI::Investigation {

// The lead record a record names, or null (a record that found nothing has lead 0).
const Config::LeadConfig* LeadOf(const TK::Interface::IConfigGetter* configs, const BusinessLogic::Detective::InvestigationRecord& record);

// A row stands for one record at a time, held in record_. The methods without parameters act on
// that record, so Setup has to come first.
class UIInvestigationProgressListItem : public Engine::Component, public BusinessLogic::Timer::ITimerWatcher {
    ENGINE_TYPE(UIInvestigationProgressListItem, Engine::Component, BusinessLogic::Timer::ITimerWatcher)
public:
    // Tells the player that the investigation is complete and asks them to download the result
    // soon.
    static constexpr const char* kFinishedTip = "侦查已完成，请及时下载结果！";
    static void DescribeType(Engine::TypeBuilder<UIInvestigationProgressListItem>& t);
    // Both prices have the same type, PriceInfo*, so the binding names in Engine::Id are what
    // tells them apart. A changed name here has to be changed where the value is bound as well.
    void Construct(TK::GameBase::IItemGetter* items, BusinessLogic::Timer::ITimer* timer, UI::ITimeSpanFormatter* formatter,
                   Engine::Id<Config::PriceInfo*, "AccelerationPriceInfo"> price,
                   Engine::Id<Config::PriceInfo*, "VipAccelerationPriceInfo"> vipPrice,
                   Engine::Id<std::int32_t, "AccelerationTimeByConsumeCoin"> minutes, Engine::SignalBus* bus,
                   BusinessLogic::Currency::ICurrencyConsumer* consumer,
                   Engine::Id<MessageBox::TipUi::ITipUi*, "tipUiImmediate"> tips, TK::Interface::IConfigGetter* configs);

    // ---- authored ----
    Engine::Ref<Engine::GameObject> goInvestigating;
    Engine::Ref<Engine::GameObject> goConcluded;
    Engine::Ref<Engine::GameObject> goReview;
    Engine::Ref<Engine::GameObject> goVip;
    Engine::Ref<Engine::Text> txtRemainTime;
    Engine::Ref<Engine::Text> txtLeadNameDownLoad;
    Engine::Ref<Engine::Text> txtLeadNameReview;
    Engine::Ref<Engine::Text> txtAccelerationTimeVip;
    std::vector<Engine::Ref<Shop::UIPriceInfo>> priceVipAcceleration;
    Engine::Ref<TK::Addressable::UIAddressableImage> imgContactAvatar;
    Engine::Ref<TK::Addressable::UIAddressableImage> imgDetectiveAvatar;
    Engine::Ref<Engine::Transform> transCycle;
    Engine::Ref<UIAnimation::UIAnimation> aniRotateCycleToOrigin;
    // At the default of 2 the ring covers 180 degrees a second.
    float rotateCycleDuration = 2;  // seconds a turn
    float accelerateDuration = 1;
    float accelerateSpeedFactor = 4;
    Engine::Ref<MessageBox::PopUi> uiContactDetail;  // unset until the contact detail exists
    Engine::Ref<MessageBox::PopUi> uiInvestigationResult;
    Engine::Ref<MessageBox::PopUi> uiInvestigationNoResult;

    // The record is kept by raw pointer and not owned, so it has to outlive its use by the row.
    void Setup(BusinessLogic::Detective::InvestigationRecord* record);
    void RefreshState();
    void AccelerationInvestigation();
    void DownloadResult();
    void ReviewResult();
    void ShowContactDetail();
    // Both timer callbacks carry the timer's id, so a call can be matched against watchedTimer_.
    void OnTimerUpdate(std::int32_t timerId, float remainSeconds) override;
    void OnTimerFinish(std::int32_t timerId) override;

    // Null until a record has been set.
    BusinessLogic::Detective::InvestigationRecord* Record() const { return record_; }
    // The ring's current seconds a turn (shorter while sped up).
    float RingDuration() const { return ringDuration_; }
    // Separate from RingDuration(), which has a value even while the ring stands still.
    bool RingTurning() const { return ringTurning_; }

protected:
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Unwatch();
    void ShowRemain(float seconds);
    // Static, with the row passed as a reference: the routine can outlast the row, so it has to
    // resolve self again after a wait instead of relying on this.
    static Engine::Routine SpeedUp(Engine::Ref<UIInvestigationProgressListItem> self);

    TK::GameBase::IItemGetter* itemGetter_ = nullptr;
    BusinessLogic::Timer::ITimer* timer_ = nullptr;
    UI::ITimeSpanFormatter* formatter_ = nullptr;
    Config::PriceInfo* price_ = nullptr;
    Config::PriceInfo* vipPrice_ = nullptr;
    std::int32_t accelerationTime_ = 0;
    Engine::SignalBus* signalBus_ = nullptr;
    BusinessLogic::Currency::ICurrencyConsumer* consumer_ = nullptr;
    MessageBox::TipUi::ITipUi* tipUi_ = nullptr;
    TK::Interface::IConfigGetter* configs_ = nullptr;

    BusinessLogic::Detective::InvestigationRecord* record_ = nullptr;
    BusinessLogic::Detective::ItemDetective* detective_ = nullptr;
    BusinessLogic::VornChat::Contact::ItemContact* contact_ = nullptr;
    std::int32_t watchedTimer_ = 0;
    bool ringTurning_ = false;
    // Starts at the same value as the default of rotateCycleDuration. An authored duration that
    // differs has to be copied here before the ring uses it.
    float ringDuration_ = 2;
    // A count and not a flag, so more than one speed-up can be outstanding.
    int pendingSpeedUps_ = 0;
    Engine::RoutineHandle accelerateRotateHandle_;
    Engine::EventConnection pictureFailed_;
};

class UIInvestigationProgressList : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UIInvestigationProgressList, TK::GameBase::UiDialog)
public:
    static void DescribeType(Engine::TypeBuilder<UIInvestigationProgressList>& t);
    // Stores the container and reads nothing from it. The container has to outlive the dialog.
    void Construct(BusinessLogic::Detective::InvestigationRecordContainer* records) { records_ = records; }

    // ---- authored ----
    Engine::Ref<Engine::GameObject> pfbItem;
    Engine::Ref<Engine::GameObject> pfbPoints;
    Engine::Ref<Engine::Transform> trsRoot;
    Engine::Ref<Engine::GameObject> goNoProgress;
    Engine::Ref<Engine::SpawnPool> pool;
    Engine::Ref<Support::Notification::NotificationAgent> receiver;

    void OnWillShow(const std::any& param) override;
    // Callable directly as well as through the notification and next-frame paths below.
    void RefreshList();
    // The rows shown, top to bottom.
    std::vector<UIInvestigationProgressListItem*> Rows() const;

protected:
    void Start() override;

private:
    void OnNotification(const TK::Notification::Notification& n);
    // As a routine it can put the refresh off to a later frame. It takes a reference because the
    // dialog may be gone by then.
    static Engine::Routine RefreshNextFrame(Engine::Ref<UIInvestigationProgressList> self);

    BusinessLogic::Detective::InvestigationRecordContainer* records_ = nullptr;
    // References and not raw pointers, so a row that no longer exists can be noticed. Rows() gives
    // out plain pointers, which should not be kept past the next refresh.
    std::vector<Engine::Ref<UIInvestigationProgressListItem>> rows_;
    bool refreshPending_ = false;
};

// Follows a single detective, currDetective_, and through it a single timer, however many
// investigations are running.
class UIBtnInvestigationProgress : public Engine::Component, public BusinessLogic::Timer::ITimerWatcher {
    ENGINE_TYPE(UIBtnInvestigationProgress, Engine::Component, BusinessLogic::Timer::ITimerWatcher)
public:
    static void DescribeType(Engine::TypeBuilder<UIBtnInvestigationProgress>& t);
    // Stores the services without subscribing or refreshing, so injecting them has no visible
    // effect yet.
    void Construct(TK::GameBase::IItemListGetter* items, BusinessLogic::Timer::ITimer* timer, TK::Notification::ISendNotification* sender,
                   UI::ITimeSpanFormatter* formatter, BusinessLogic::Detective::InvestigationRecordContainer* records) {
        itemListGetter_ = items;
        timer_ = timer;
        sender_ = sender;
        formatter_ = formatter;
        records_ = records;
    }

    // ---- authored ----
    Engine::Ref<Engine::GameObject> goNoResult;
    Engine::Ref<Engine::GameObject> goHasResult;
    Engine::Ref<Engine::Text> txtRemainTime;
    Engine::Ref<Support::Notification::NotificationAgent> receiver;
    Engine::Ref<MessageBox::PopUi> uiInvestigationProgressList;

    void OnClick();
    void RefreshProgress();
    bool IsDetectiveWaitForCheck(std::int32_t detectiveId) const;
    void OnTimerUpdate(std::int32_t timerId, float remainSeconds) override;
    // The end of the countdown changes nothing by itself. The button is redrawn through
    // RefreshProgress, which a notification about the records also calls.
    void OnTimerFinish(std::int32_t) override {}
    // Null while no detective is being followed.
    BusinessLogic::Detective::ItemDetective* CurrentDetective() const { return currDetective_; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // Ends the watch so that no later timer callback is aimed at a destroyed button.
    void OnDestroy() override { Unwatch(); }

private:
    void Unwatch();
    // The notification's content is ignored: whatever changed, the button is worked out afresh
    // from the current state.
    void OnRecordsChanged(const TK::Notification::Notification&) { RefreshProgress(); }

    TK::GameBase::IItemListGetter* itemListGetter_ = nullptr;
    BusinessLogic::Timer::ITimer* timer_ = nullptr;
    TK::Notification::ISendNotification* sender_ = nullptr;
    UI::ITimeSpanFormatter* formatter_ = nullptr;
    BusinessLogic::Detective::InvestigationRecordContainer* records_ = nullptr;
    BusinessLogic::Detective::ItemDetective* currDetective_ = nullptr;
    std::int32_t watchedTimer_ = 0;
    // Start and OnEnable are both overridden, and this flag lets one of them know whether the
    // other's first-time work is done.
    bool started_ = false;
};

}  // namespace Brevant::UI::Investigation
