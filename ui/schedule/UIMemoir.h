/*
 * Declares the memoir screen from the single cell up to the app. A cell is a state machine whose
 * context is its memory config, with one state class for the locked look and one for the unlocked
 * look. The app holds the year categories by value, while the grid holds a pointer to categories
 * next to its own list of cell models. A tab carries its contact as a config reference and offers
 * a callback that takes a contact id. Services come in through Construct by reference and are kept
 * as raw pointers that start out null and own nothing.
 */
#pragma once

// The memoir app: one tab per contact plus one for all, the selected tab's memories in a grid
// grouped by year (a header row per year), and two counters: unlocked of all, watched of
// unlocked. A locked memory shows its lock text; an owned one its name, its day, its picture
// and, until watched, its battery price and new mark; the first watch pays the price, later ones
// are free. A memory that leads to an ending whose schedule is not finished carries the pulsing
// end marker. "memoir://<host>" selects the tab whose urlPage is the host; opened without a link
// the all-contacts tab is on. Each tab's red dot: an owned memory of its contacts not yet watched.

#include <any>
#include <functional>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "definitions/configs/ScheduleConfigs.h"
#include "framework/lists/OsaBaseGridAdapter.h"
#include "framework/lists/OsaListParams.h"
#include "platform/core/Ref.h"
#include "definitions/content/ConfigRef.h"
#include "platform/ui/widgets/UIEvent.h"
#include "ui/schedule/MemoirRules.h"
#include "ui/shell/UIApp.h"
#include "ui/shell/UIStateMachine.h"
#include "ui/shell/UiExtensions.h"

namespace Engine {
// The types declared ahead here appear in this header only behind a Ref, a pointer or a reference,
// so their full definitions are not needed. Holding one by value, or calling into one from an
// inline body, would need its real include.
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
class SignalBus;
class Text;
}  // namespace Engine
namespace TK::GameBase {
class IItemGetter;
class IItemListGetter;
}  // namespace TK::GameBase
namespace TK::Addressable {
class UIAddressableImage;
}
namespace TK::UI::Toggle {
class ToggleBase;
}
namespace TK::Notification {
struct Notification;
}
namespace Brevant::Config::Helper {
class ConfigCollectionFactory;
}
namespace Brevant::Defined::Interfaces {
class IUIDialogLauncher;
}
namespace Brevant::BusinessLogic::Currency {
class ICurrencyConsumer;
}
namespace Brevant::BusinessLogic::Env {
class IGameEnv;
}
namespace Brevant::BusinessLogic::Memory {
class ItemMemory;
}
namespace Brevant::Support::Notification {
class NotificationAgent;
}
namespace Brevant::UI::Shop {
class UIPriceInfo;
}
namespace Brevant::UI::TriggerAction {
class LoopTrigger;
}
namespace Brevant::UI::MessageBox {
class PopUi;
}

namespace Brevant::UI::Schedule {

// ---- a memory's cell ----

class UIMemoryItem : public UIStateMachine {
    ENGINE_TYPE(UIMemoryItem, UIStateMachine)
public:
    static void DescribeType(Engine::TypeBuilder<UIMemoryItem>& t);
    // Only the address is kept, so the getter has to live at least as long as the cell. Before
    // this call the pointer is null.
    void Construct(TK::GameBase::IItemGetter& items) { itemGetter = &items; }

    Engine::Ref<Engine::GameObject> goDecoration1, goDecoration2, goHasEndAttached;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;

    void Setup(const Config::MemoryConfig* config, std::int32_t index);
    void RefreshUi();
    bool ShowEndAttached() const;
    void SetVisibleAndInteractable(bool value);
    // Null for a cell that has not been given a memory yet, so callers test the result before
    // reading it.
    const Config::MemoryConfig* MemoryConfig() const { return memoryConfig; }

protected:
    // The any holds exactly a const Config::MemoryConfig*. A reader must cast to that same type:
    // asking for the non-const pointer fails, by exception in the value form of any_cast and by a
    // null result in the pointer form. A null config still gives an any that has a value, so
    // has_value() does not tell whether there is a memory; the pointer inside has to be tested.
    std::any GetContext() override { return memoryConfig; }

private:
    TK::GameBase::IItemGetter* itemGetter = nullptr;
    const Config::MemoryConfig* memoryConfig = nullptr;
};

class UILockedMemoryItem : public UIStateBase {
    ENGINE_TYPE(UILockedMemoryItem, UIStateBase)
public:
    static void DescribeType(Engine::TypeBuilder<UILockedMemoryItem>& t);

    std::vector<GameObjectActiveSetting> settings;
    Engine::Ref<TK::Addressable::UIAddressableImage> addressableImage;
    Engine::Ref<Engine::Text> txtUnlockDescription;

    void OnEnter(const std::any& context) override;
    void OnExit() override;
    // A reset shares the exit path, so anything added to OnExit runs on a reset as well and has to
    // suit both calls.
    void OnReset() override { OnExit(); }
};

class UIUnlockedMemoryItem : public UIStateBase {
    ENGINE_TYPE(UIUnlockedMemoryItem, UIStateBase)
public:
    static void DescribeType(Engine::TypeBuilder<UIUnlockedMemoryItem>& t);
    // Taking references means no caller can pass a null service. The matching pointers below are
    // null until this has run, so nothing that uses them may come earlier.
    void Construct(BusinessLogic::Currency::ICurrencyConsumer& currency, Engine::SignalBus& bus,
                   TK::GameBase::IItemGetter& items, Defined::Interfaces::IUIDialogLauncher& launcher,
                   BusinessLogic::Env::IGameEnv& env);

    std::vector<GameObjectActiveSetting> settings;
    Engine::Ref<TK::Addressable::UIAddressableImage> addressableImage;
    Engine::Ref<Engine::GameObject> goNewMemory, goHp, goArrow;
    Engine::Ref<Engine::Text> txtOccurrenceTime, txtName;
    Engine::Ref<Shop::UIPriceInfo> cost;
    Engine::Ref<TriggerAction::LoopTrigger> compArrowHpLoop;
    Engine::Ref<Support::Notification::NotificationAgent> notificationAgent;
    Engine::Ref<Engine::Button> btnOpen;

    void OnEnter(const std::any& context) override;
    void OnExit() override;
    void OnReset() override { OnExit(); }
    void Open();
    // Hands out a borrowed pointer that starts as null. Callers check it and do not delete it.
    BusinessLogic::Memory::ItemMemory* Memory() const { return itemMemory; }

protected:
    void Awake() override;

private:
    void RefreshCheckState();
    void OnMemoryChecked(const TK::Notification::Notification& notification);

    BusinessLogic::Currency::ICurrencyConsumer* currency = nullptr;
    Engine::SignalBus* bus = nullptr;
    TK::GameBase::IItemGetter* itemGetter = nullptr;
    Defined::Interfaces::IUIDialogLauncher* launcher = nullptr;
    BusinessLogic::Env::IGameEnv* env = nullptr;
    const Config::MemoryConfig* memoryConfig = nullptr;
    BusinessLogic::Memory::ItemMemory* itemMemory = nullptr;
};

// ---- the grid ----

// A year's title over its row of the grid.
class UIMemoryCellGroupCategory : public Engine::Component {
    ENGINE_TYPE(UIMemoryCellGroupCategory, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIMemoryCellGroupCategory>& t);

    Engine::Ref<Engine::Text> txtYear;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;

    void Show(const MemoryCategoryModel& category);
    void Hide();
    bool Shown() const { return shown; }

private:
    // False from the start, so a header that has never been shown reports itself as hidden.
    bool shown = false;
};

class UIMemoryCellViewHolder : public TK::OsaExtensions::OsaBaseCellViewsHolder {
    ENGINE_TYPE(UIMemoryCellViewHolder, TK::OsaExtensions::OsaBaseCellViewsHolder)
public:
    void CollectViews() override;
    void UpdateViews(TK::OsaExtensions::OsaBaseModel& model) override;
    void OnBeforeRecycledOrDisabled() override;

    Engine::Ref<UIMemoryItem> uiMemoryItem;
};

struct UIMemoirGridParams : TK::OsaExtensions::OsaBaseGridParams {
    ENGINE_STRUCT(UIMemoirGridParams, TK::OsaExtensions::OsaBaseGridParams)

    Engine::Ref<Engine::GameObject> rowHeaderPrefab;  // the year's title, made once per row
    // The default height. The field is registered by name below, so a value set through the type
    // description replaces 96.
    float headerHeight = 96;

    static void DescribeType(Engine::TypeBuilder<UIMemoirGridParams>& t) {
        t.Field("rowHeaderPrefab", &UIMemoirGridParams::rowHeaderPrefab).Field("headerHeight", &UIMemoirGridParams::headerHeight);
    }
};

// The three template arguments fix the cell model, the parameter struct and the cell holder. The
// type line below repeats the whole base, so a change to one argument has to be made in both
// places.
class UIMemoryGrid
    : public TK::OsaExtensions::OsaBaseGridAdapter<UIMemoryModel, UIMemoirGridParams, UIMemoryCellViewHolder> {
    ENGINE_TYPE(UIMemoryGrid, TK::OsaExtensions::OsaBaseGridAdapter<UIMemoryModel, UIMemoirGridParams, UIMemoryCellViewHolder>)
public:
    // The categories stay the caller's; they must outlive the next ResetData.
    void ResetData(const MemoryCategories& categories);
    int CellsPerRowInUse() const;
    // Refers to the grid's own vector and is no snapshot, so it follows later changes to the grid.
    // A shared_ptr copied out of it keeps its model alive even after the grid has dropped that
    // model.
    const std::vector<std::shared_ptr<UIMemoryModel>>& CellModels() const { return cellModels; }

protected:
    float GetInitialItemSize(int rowIndex) override;
    void OnRowUpdated(GroupViewsHolder& group) override;
    void LateUpdate() override;

private:
    // Being a pointer, it shows changes the owner makes to the object in place, without another
    // ResetData, and it cannot tell when that object is gone. Null while the grid has no data yet.
    const MemoryCategories* categories = nullptr;
    std::vector<std::shared_ptr<UIMemoryModel>> cellModels;
    int lastKnownNumberOfCellsPerGroup = 0;
};

// ---- the tabs and the app ----

class UIMemoirContactTab : public Engine::Component {
    ENGINE_TYPE(UIMemoirContactTab, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIMemoirContactTab>& t);
    void Construct(TK::GameBase::IItemListGetter& items) { itemListGetter = &items; }

    Engine::Ref<TK::UI::Toggle::ToggleBase> toggle;
    Engine::Ref<Engine::Text> txtName;
    Engine::Ref<Engine::GameObject> goRedDot;
    Content::ConfigRef<Config::ContactConfig> contactConfig;  // none: all contacts
    Engine::Ref<Support::Notification::NotificationAgent> receiver;
    std::string urlPage;
    Engine::UIEvent<bool> onToggleChangedEvent;

    // Empty until an owner assigns it. Calling an empty std::function throws
    // std::bad_function_call, so it has to be tested before the call.
    std::function<void(std::int32_t)> OnSelectContact;

    const std::string& UrlPage() const { return urlPage; }
    void Select();
    void RefreshState();
    // Takes a reference, so a caller that holds a config pointer has to rule out null first.
    bool IsBelongToCurrType(const Config::MemoryConfig& memory) const;
    void OnValueChanged(bool value);
    bool RedDotShown() const;

protected:
    void Awake() override;
    // Runs on each enable and not just the first, so a tab that was switched off is refreshed when
    // it comes back.
    void OnEnable() override { RefreshState(); }

private:
    void OnMemoryNotification(const TK::Notification::Notification& notification);

    TK::GameBase::IItemListGetter* itemListGetter = nullptr;
};

class UIMemoir : public App::UIApp {
    ENGINE_TYPE(UIMemoir, App::UIApp)
public:
    static void DescribeType(Engine::TypeBuilder<UIMemoir>& t);
    void Construct(TK::GameBase::IItemListGetter& items, Config::Helper::ConfigCollectionFactory& configs);

    Engine::Ref<UIMemoryGrid> uiMemoryGrid;
    Engine::Ref<Engine::Text> txtUnlockProgress, txtCompleteProgress;
    std::vector<Engine::Ref<UIMemoirContactTab>> contactTabList;
    Engine::Ref<Support::Notification::NotificationAgent> receiver;
    Engine::Ref<Engine::RectTransform> rectSelectedImage;
    Engine::Vector2 selectedImageInitAnchor{0, 0};
    Engine::Ref<MessageBox::PopUi> uiIllustrationList;  // the album, from its button

    void OnWillShow(const std::any& param) override;
    void OnWillHide() override;
    void HandleUri(const Defined::Uri& uri) override;
    void OnSelectContact(std::int32_t contactId);
    void RefreshUnlockProgress();
    void RefreshMemoryGrid();
    bool IsBelongToCurrContact(const Config::MemoryConfig& config) const;
    // Does nothing beyond Quit. Work added here would be missed whenever Quit is reached by
    // another way.
    void OnClose() { Quit(); }
    void OnOpenAlbum();

    std::int32_t CurrContactId() const { return currContactId; }
    // A reference to the app's live list. Copy it to keep a state that later refreshes cannot
    // change.
    const MemoryCategories& Categories() const { return categoryModelList; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void OnNotificationArrived(const TK::Notification::Notification& notification);

    TK::GameBase::IItemListGetter* itemListGetter = nullptr;
    Config::Helper::ConfigCollectionFactory* configFactory = nullptr;
    // Stored by value, so it dies with the app. A grid that was handed this object must not read
    // it after that.
    MemoryCategories categoryModelList;
    // CurrContactId() returns -1 until a selection has stored something else, so a reader has to
    // expect a value that stands for no choice.
    std::int32_t currContactId = -1;
    bool linkArrived = false;
};

}  // namespace Brevant::UI::Schedule
