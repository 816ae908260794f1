#pragma once

// The schedule app: one tab per season and the gift tab, each with its list of owned schedules
// in the one schedule order (the lists sort the shared live list in place), the season's panel
// with what is left to spend, and the switch that narrows a finished season to its
// different-view schedules.
//
// - Opening picks the season of the first Ongoing schedule of the collection that has a tab,
//   else the owned season of the highest Order, else none; the chosen tab is set off and on so
//   that its list reports.
// - A tab of a season not owned swallows its tap and shows the season's unlock condition.
// - Lists are shown and hidden by their tabs (OnToggled) and refresh on every state change of a
//   schedule they list while shown. A schedule in state Invalid gets no row.
// - A row template missing is one error naming it; that row stays empty, the rest show.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "definitions/configs/ScheduleConfigs.h"
#include "definitions/content/ConfigRef.h"
#include "definitions/defined/Enums.h"
#include "framework/inventory/ItemsGetter.h"
#include "framework/lists/OsaBaseListView.h"
#include "framework/lists/OsaBaseModel.h"
#include "framework/pools/Pools.h"
#include "framework/lists/OsaBaseViewsHolder.h"
#include "framework/lists/OsaListParams.h"
#include "framework/widgets/TogglePrefab.h"
#include "logic/keyvalue/ValueContracts.h"
#include "platform/core/Ref.h"
#include "platform/di/SignalConnection.h"
#include "platform/scene/Component.h"
#include "ui/schedule/ScheduleListRules.h"
#include "ui/shell/UIApp.h"

namespace Engine {
class GameObject;
class SignalBus;
class Text;
}  // namespace Engine
namespace TK::GameBase {
class IItemGetter;
class IItemListGetter;
}  // namespace TK::GameBase
namespace TK::UI::Toggle {
class ToggleBase;
}
namespace Brevant::BusinessLogic::Currency {
class ICurrencyQuery;
}
namespace Brevant::BusinessLogic::Schedule {
class ItemSchedule;
}
namespace Brevant::UI::MessageBox::TipUi {
class ITipUi;
}

namespace Brevant::UI::Schedule {

class UIScheduleListItem;
class UIScheduleListItemEndBlocked;

// ---- models, holders, the list view ----

// Each kind lives in its own object pool: a list's refresh takes its models from the pool and
// its release gives them back with the schedule cleared.
struct UIScheduleModel : TK::OsaExtensions::OsaBaseModel, TK::GameBase::ITKPooledObject {
    ENGINE_TYPE(UIScheduleModel, TK::OsaExtensions::OsaBaseModel)
    std::int32_t ScheduleId = 0;
    void OnEnterPool() override {
        ScheduleId = 0;
        IsDirty = false;
    }
};
struct UINormalScheduleModel : UIScheduleModel {
    ENGINE_TYPE(UINormalScheduleModel, UIScheduleModel)
};
struct UIFinishedScheduleModel : UIScheduleModel {
    ENGINE_TYPE(UIFinishedScheduleModel, UIScheduleModel)
};
struct UIEndBlockedScheduleModel : UIScheduleModel {
    ENGINE_TYPE(UIEndBlockedScheduleModel, UIScheduleModel)
};
struct UIGiftScheduleModel : UIScheduleModel {
    ENGINE_TYPE(UIGiftScheduleModel, UIScheduleModel)
};
struct UIGiftFinishedScheduleModel : UIScheduleModel {
    ENGINE_TYPE(UIGiftFinishedScheduleModel, UIScheduleModel)
};

// The model of the kind ChooseModelKind gives, claimed from that kind's pool (the last owner's
// release returns it), or null for none.
std::shared_ptr<UIScheduleModel> CreateScheduleModel(const BusinessLogic::Schedule::ItemSchedule& schedule);

struct UIScheduleParams : TK::OsaExtensions::OsaBaseListParams {
    ENGINE_STRUCT(UIScheduleParams, TK::OsaExtensions::OsaBaseListParams)
    Engine::Ref<Engine::GameObject> PfbGift, PfbGiftFinished, PfbNormal, PfbEndBlocked, PfbFinished;
    static void DescribeType(Engine::TypeBuilder<UIScheduleParams>& t);
};

class UIScheduleViewsHolder : public TK::OsaExtensions::OsaBaseViewsHolder {
    ENGINE_TYPE(UIScheduleViewsHolder, TK::OsaExtensions::OsaBaseViewsHolder)
public:
    explicit UIScheduleViewsHolder(ScheduleModelKind kind = ScheduleModelKind::Normal) : kind(kind) {}
    void CollectViews() override;
    void UpdateViews(TK::OsaExtensions::OsaBaseModel& model) override;
    bool CanPresentModelType(const Engine::TypeInfo& modelType) const override;

    ScheduleModelKind kind;
    Engine::Ref<UIScheduleListItem> ui;
    Engine::Ref<UIScheduleListItemEndBlocked> endBlocked;  // the end-blocked row's own part
    TK::GameBase::IItemGetter* itemGetter = nullptr;
};

class UIScheduleListView
    : public TK::OsaExtensions::OsaBaseListView<UIScheduleModel, UIScheduleParams, UIScheduleViewsHolder> {
    ENGINE_TYPE(UIScheduleListView,
                TK::OsaExtensions::OsaBaseListView<UIScheduleModel, UIScheduleParams, UIScheduleViewsHolder>)
public:
    void Construct(TK::GameBase::IItemGetter& items) { itemGetter = &items; }

protected:
    std::unique_ptr<Engine::ViewsHolder> CreateViewsHolder(int itemIndex) override;

private:
    TK::GameBase::IItemGetter* itemGetter = nullptr;
};

// ---- the different-view switch above a season's list ----

class UIDifferentViewSwitch : public Engine::Component {
    ENGINE_TYPE(UIDifferentViewSwitch, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIDifferentViewSwitch>& t);
    void Construct(TK::GameBase::IItemGetter& itemGetter,
                   BusinessLogic::Storage::IGetValue<Defined::ScheduleDifferentViewState>& switchGetter,
                   BusinessLogic::Storage::ISetValue<Defined::ScheduleDifferentViewState>& switchSetter,
                   MessageBox::TipUi::ITipUi& tipUi, Engine::SignalBus& signalBus);

    Engine::Ref<Engine::GameObject> goView;
    Engine::Ref<TK::UI::Toggle::ToggleBase> toggleSwitch;
    Engine::Ref<Engine::Text> txtSwitchTip;
    std::string tipAllIsOn = "全部行程";
    std::string tipDifferentViewIsOn = "多视角行程";
    Engine::Ref<Engine::GameObject> goUnfinishedHint;

    void Setup(const Config::SeasonConfig* seasonConfig);
    void RefreshUi();
    void Hide();
    void OnValueChanged(bool value);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    TK::GameBase::IItemGetter* itemGetter = nullptr;
    BusinessLogic::Storage::IGetValue<Defined::ScheduleDifferentViewState>* switchGetter = nullptr;
    BusinessLogic::Storage::ISetValue<Defined::ScheduleDifferentViewState>* switchSetter = nullptr;
    MessageBox::TipUi::ITipUi* tipUi = nullptr;
    Engine::SignalBus* signalBus = nullptr;
    const Config::SeasonConfig* season = nullptr;
    Engine::SignalConnection finished;
};

// ---- the season panel ----

class UIUnlockedSeason : public Engine::Component {
    ENGINE_TYPE(UIUnlockedSeason, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIUnlockedSeason>& t);
    void Construct(TK::GameBase::IItemListGetter& schedules, BusinessLogic::Currency::ICurrencyQuery& currencyQuery,
                   Engine::SignalBus& signalBus);

    Engine::Ref<Engine::Text> txtHpNeedCount, txtScheduleCountTip, txtFinishState;
    Engine::Ref<Engine::GameObject> goSeasonHasOver, goSeasonNotOver, goHasAllRead, goHasNotAllRead;

    void Show(const Config::SeasonConfig* seasonConfig);
    void Hide();
    void RefreshHp();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    TK::GameBase::IItemListGetter* schedules = nullptr;
    BusinessLogic::Currency::ICurrencyQuery* currencyQuery = nullptr;
    Engine::SignalBus* signalBus = nullptr;
    const Config::SeasonConfig* season = nullptr;
    std::vector<Engine::SignalConnection> connections;
};

// ---- the lists ----

class UIBaseScheduleList : public Engine::Component {
    ENGINE_TYPE(UIBaseScheduleList, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIBaseScheduleList>& t);
    using Schedules = TK::GameBase::ItemsGetter<BusinessLogic::Schedule::ItemSchedule>;
    void Construct(Schedules& schedules, Engine::SignalBus& signalBus);

    Engine::Ref<UIScheduleListView> listView;

    virtual void Show();
    virtual void Hide();
    virtual bool ScheduleFilter(const BusinessLogic::Schedule::ItemSchedule&) const { return true; }
    // A tab's change: Show for on, Hide for off.
    void OnToggled(bool isOn);
    void RefreshUI();
    void RefreshList();
    void ClearModels();

    bool IsActive() const { return isActive; }
    // The schedules of the rows now, in order.
    std::vector<std::int32_t> ShownSchedules() const;

protected:
    void Awake() override;
    void OnDestroy() override;

    Schedules* schedules = nullptr;
    Engine::SignalBus* signalBus = nullptr;

private:
    std::vector<std::shared_ptr<UIScheduleModel>> models;
    bool isActive = false;
    Engine::SignalConnection stateChanged;
};

class UISeasonScheduleList : public UIBaseScheduleList {
    ENGINE_TYPE(UISeasonScheduleList, UIBaseScheduleList)
public:
    static void DescribeType(Engine::TypeBuilder<UISeasonScheduleList>& t);
    void Construct(Schedules& schedules, Engine::SignalBus& signalBus,
                   BusinessLogic::Storage::IGetValue<Defined::ScheduleDifferentViewState>& switchGetter,
                   TK::GameBase::IItemGetter& itemGetter);

    Content::ConfigRef<Config::SeasonConfig> seasonConfig;
    Engine::Ref<UIUnlockedSeason> uiUnlockedSeason;
    Engine::Ref<UIDifferentViewSwitch> uiDifferentViewSwitch;

    void Show() override;
    void Hide() override;
    bool ScheduleFilter(const BusinessLogic::Schedule::ItemSchedule& schedule) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    BusinessLogic::Storage::IGetValue<Defined::ScheduleDifferentViewState>* switchGetter = nullptr;
    TK::GameBase::IItemGetter* itemGetter = nullptr;
    Engine::EventHandlerId switchSubscription{};
};

class UIGiftScheduleList : public UIBaseScheduleList {
    ENGINE_TYPE(UIGiftScheduleList, UIBaseScheduleList)
public:
    static void DescribeType(Engine::TypeBuilder<UIGiftScheduleList>& t);

    Engine::Ref<Engine::GameObject> goDesc;
    Engine::Ref<Engine::Text> txtCurrentScheduleCount;
    std::string scheduleCountFormat = "礼物行程：{0}";
    Engine::Ref<UIDifferentViewSwitch> uiDifferentViewSwitch;

    void Show() override;
    void Hide() override;
    bool ScheduleFilter(const BusinessLogic::Schedule::ItemSchedule& schedule) const override;
    void RefreshScheduleCount();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::SignalConnection picked;
};

// ---- tabs and the app ----

class UISeasonToggle : public TK::UI::Toggle::TogglePrefab {
    ENGINE_TYPE(UISeasonToggle, TK::UI::Toggle::TogglePrefab)
public:
    static void DescribeType(Engine::TypeBuilder<UISeasonToggle>& t);
    void Construct(TK::GameBase::IItemGetter& itemGetter, MessageBox::TipUi::ITipUi& tipUi);

    Content::ConfigRef<Config::SeasonConfig> seasonConfig;

    const Config::SeasonConfig* SeasonConfig() const { return seasonConfig.Get(); }
    bool SeasonOwned() const;
    void OnPointerClick(Engine::PointerEventData& eventData) override;

private:
    TK::GameBase::IItemGetter* itemGetter = nullptr;
    MessageBox::TipUi::ITipUi* tipUi = nullptr;
};

// Locked or unlocked look of a season's tab; a locked one waits for its season.
class UISeasonScheduleTab : public Engine::Component {
    ENGINE_TYPE(UISeasonScheduleTab, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UISeasonScheduleTab>& t);
    void Construct(Engine::SignalBus& signalBus, TK::GameBase::IItemGetter& itemGetter);

    Content::ConfigRef<Config::SeasonConfig> seasonConfig;
    std::vector<Engine::Ref<Engine::GameObject>> gosLocked, gosUnlocked;

    void RefreshUI();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::SignalBus* signalBus = nullptr;
    TK::GameBase::IItemGetter* itemGetter = nullptr;
    Engine::SignalConnection picked;
};

struct SeasonToggle {
    ENGINE_STRUCT(SeasonToggle)
    Engine::Ref<Schedule::UISeasonToggle> toggle;
    std::int32_t Order = 0;
    static void DescribeType(Engine::TypeBuilder<SeasonToggle>& t) {
        t.Field("UISeasonToggle", &SeasonToggle::toggle).Field("Order", &SeasonToggle::Order);
    }
};

class UIScheduleApp : public App::UIApp {
    ENGINE_TYPE(UIScheduleApp, App::UIApp)
public:
    static void DescribeType(Engine::TypeBuilder<UIScheduleApp>& t);
    void Construct(TK::GameBase::ItemsGetter<BusinessLogic::Schedule::ItemSchedule>& schedules,
                   TK::GameBase::IItemGetter& itemGetter);

    std::vector<SeasonToggle> seasonToggles;

    void OnWillShow(const std::any& param) override;
    // The close button.
    void OnClose() { Quit(); }
    // The season whose tab is on, or 0.
    std::int32_t ShownSeason() const;

private:
    TK::GameBase::ItemsGetter<BusinessLogic::Schedule::ItemSchedule>* schedules = nullptr;
    TK::GameBase::IItemGetter* itemGetter = nullptr;
};

}  // namespace Brevant::UI::Schedule
