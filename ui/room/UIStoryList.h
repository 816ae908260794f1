#pragma once

// A contact's special stories. The story entrance opens "UIStoryList" with the contact when the
// player owns one of the contact's stories ("特殊故事可通过主线行程解锁" otherwise); its red dot
// shows while one of those stories has an owned schedule not finished yet. The list shows the
// stories as foldable rows (a build starts folded) and, above them, one value widget per owned
// related contact. Unfolding inserts the story's owned schedules below it a chunk per interval
// (ongoing ones first by pick time, then finished ones by finish time, newest first); folding
// removes them the same way; taps on a story wait until the running insertion or removal is
// done. A story without owned schedules only flips its fold mark. Any schedule picked or
// finished while the list shows rebuilds it (the running routine stops first, so no row of the
// old build lands in the new one).

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/dialogs/UiDialog.h"
#include "framework/inventory/ItemsGetter.h"
#include "framework/lists/OsaBaseListView.h"
#include "framework/lists/OsaBaseModel.h"
#include "framework/lists/OsaBaseViewsHolder.h"
#include "framework/lists/OsaListParams.h"
#include "platform/core/Ref.h"
#include "platform/di/SignalConnection.h"
#include "platform/reflection/Type.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/scene/Component.h"
#include "ui/room/UIContactEntrances.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class SignalBus;
class SpawnPool;
class Sprite;
class Text;
class Transform;
}  // namespace Engine
namespace TK::GameBase {
class IItemGetter;
}
namespace Brevant::Config {
class ScheduleConfig;
}
namespace Brevant::BusinessLogic::Story {
class ItemStory;
}
namespace Brevant::BusinessLogic::Schedule {
class ItemSchedule;
}
namespace Brevant::BusinessLogic::InteractiveRoom {
class InteractionRoomContactSetting;
}
namespace Brevant::UI::MessageBox::TipUi {
class ITipUi;
}
namespace Brevant::UI::Schedule {
class UIStoryScheduleListItem;
}

namespace Brevant::UI::Room {

using StoriesGetter = TK::GameBase::ItemsGetter<BusinessLogic::Story::ItemStory>;

// Whether an owned story of the contact has an owned schedule that is not finished.
bool HasUnfinishedStorySchedule(StoriesGetter& stories, const TK::GameBase::IItemGetter& items,
                                const Config::ContactConfig* contact);

// ---- models ----

struct UIStoryBaseModel : TK::OsaExtensions::OsaBaseModel {
    ENGINE_TYPE(UIStoryBaseModel, TK::OsaExtensions::OsaBaseModel)
};

struct UIStoryScheduleModel : UIStoryBaseModel {
    ENGINE_TYPE(UIStoryScheduleModel, UIStoryBaseModel)
    std::int32_t ScheduleId = 0;  // looked up at each use
};
struct UIStoryOnGoingScheduleModel final : UIStoryScheduleModel {
    ENGINE_TYPE(UIStoryOnGoingScheduleModel, UIStoryScheduleModel)
};
struct UIStoryFinishedScheduleModel final : UIStoryScheduleModel {
    ENGINE_TYPE(UIStoryFinishedScheduleModel, UIStoryScheduleModel)
};

struct UIStoryModel : UIStoryBaseModel {
    ENGINE_TYPE(UIStoryModel, UIStoryBaseModel)
    bool Expanded = false;
    std::int32_t StoryId = 0;  // looked up at each use
    std::vector<std::shared_ptr<UIStoryScheduleModel>> ScheduleModels;
};
struct UIOnGoingStoryModel final : UIStoryModel {
    ENGINE_TYPE(UIOnGoingStoryModel, UIStoryModel)
};
struct UIFinishedStoryModel final : UIStoryModel {
    ENGINE_TYPE(UIFinishedStoryModel, UIStoryModel)
};

// ---- story rows ----

class UIStoryListView;

class UIStoryRow : public Engine::Component {
    ENGINE_TYPE(UIStoryRow, Engine::Component)
public:
    using ClickCallback = std::function<void(UIStoryModel&)>;
    static void DescribeType(Engine::TypeBuilder<UIStoryRow>& t);

    Engine::Ref<Engine::Button> btn;
    Engine::Ref<Engine::Text> txtName;
    Engine::Ref<Engine::GameObject> goExpand;
    Engine::Ref<Engine::GameObject> goFold;

    // Handed by the list.
    TK::GameBase::IItemGetter* items = nullptr;

    void Setup(std::shared_ptr<UIStoryModel> model, ClickCallback onClick);
    virtual void OnClick();
    UIStoryModel* Model() const { return model_.get(); }

protected:
    void Awake() override;
    virtual void RefreshUI();
    BusinessLogic::Story::ItemStory* Story() const;

    std::shared_ptr<UIStoryModel> model_;
    ClickCallback onClickStory_;
};

class UIOnGoingStory final : public UIStoryRow {
    ENGINE_TYPE(UIOnGoingStory, UIStoryRow)
public:
    static void DescribeType(Engine::TypeBuilder<UIOnGoingStory>& t);

    Engine::Ref<Engine::GameObject> goNew;
    Engine::Ref<Engine::Image> imgBg;
    std::string spExpandBg, spFoldBg;  // pictures by asset key

    // Clears the story's new mark, then folds or unfolds.
    void OnClick() override;
    void RefreshDirtyState();

protected:
    void RefreshUI() override;

private:
    std::shared_ptr<Engine::Sprite> Sprite(const std::string& key);
    std::vector<std::pair<std::string, std::shared_ptr<Engine::Sprite>>> sprites_;
};

class UIFinishedStory final : public UIStoryRow {
    ENGINE_TYPE(UIFinishedStory, UIStoryRow)
public:
    static void DescribeType(Engine::TypeBuilder<UIFinishedStory>&) {}
};

// ---- holders: each presents its own model kind only ----

class UIStoryBaseViewsHolder : public TK::OsaExtensions::OsaBaseViewsHolder {
    ENGINE_TYPE(UIStoryBaseViewsHolder, TK::OsaExtensions::OsaBaseViewsHolder)
public:
    bool CanPresentModelType(const Engine::TypeInfo&) const override { return false; }
};

class UIStoryViewsHolder : public UIStoryBaseViewsHolder {
    ENGINE_TYPE(UIStoryViewsHolder, UIStoryBaseViewsHolder)
public:
    void CollectViews() override;
    void UpdateViews(TK::OsaExtensions::OsaBaseModel& model) override;

    Engine::Ref<UIStoryRow> row;
    UIStoryRow::ClickCallback onClickStory;
    TK::GameBase::IItemGetter* items = nullptr;
    Engine::Ref<UIStoryListView> list;
};
class UIOnGoingStoryViewsHolder final : public UIStoryViewsHolder {
    ENGINE_TYPE(UIOnGoingStoryViewsHolder, UIStoryViewsHolder)
public:
    bool CanPresentModelType(const Engine::TypeInfo& type) const override { return type.IsA<UIOnGoingStoryModel>(); }
};
class UIFinishedStoryViewsHolder final : public UIStoryViewsHolder {
    ENGINE_TYPE(UIFinishedStoryViewsHolder, UIStoryViewsHolder)
public:
    bool CanPresentModelType(const Engine::TypeInfo& type) const override { return type.IsA<UIFinishedStoryModel>(); }
};

class UIStoryScheduleViewsHolder : public UIStoryBaseViewsHolder {
    ENGINE_TYPE(UIStoryScheduleViewsHolder, UIStoryBaseViewsHolder)
public:
    void CollectViews() override;
    void UpdateViews(TK::OsaExtensions::OsaBaseModel& model) override;

    Engine::Ref<Schedule::UIStoryScheduleListItem> row;
    TK::GameBase::IItemGetter* items = nullptr;
};
class UIStoryOnGoingScheduleViewsHolder final : public UIStoryScheduleViewsHolder {
    ENGINE_TYPE(UIStoryOnGoingScheduleViewsHolder, UIStoryScheduleViewsHolder)
public:
    bool CanPresentModelType(const Engine::TypeInfo& type) const override {
        return type.IsA<UIStoryOnGoingScheduleModel>();
    }
};
class UIStoryFinishedScheduleViewsHolder final : public UIStoryScheduleViewsHolder {
    ENGINE_TYPE(UIStoryFinishedScheduleViewsHolder, UIStoryScheduleViewsHolder)
public:
    bool CanPresentModelType(const Engine::TypeInfo& type) const override {
        return type.IsA<UIStoryFinishedScheduleModel>();
    }
};

// ---- the list ----

struct UIStoryParams : TK::OsaExtensions::OsaBaseListParams {
    ENGINE_STRUCT(UIStoryParams, TK::OsaExtensions::OsaBaseListParams)
    float AddOrRemoveInterval = 0.1f;
    Engine::Ref<Engine::GameObject> PfbOnGoingStory, PfbFinishedStory, PfbScheduleOnGoing, PfbScheduleFinished;
    static void DescribeType(Engine::TypeBuilder<UIStoryParams>& t) {
        t.Field("AddOrRemoveInterval", &UIStoryParams::AddOrRemoveInterval)
            .Field("PfbOnGoingStory", &UIStoryParams::PfbOnGoingStory)
            .Field("PfbFinishedStory", &UIStoryParams::PfbFinishedStory)
            .Field("PfbScheduleOnGoing", &UIStoryParams::PfbScheduleOnGoing)
            .Field("PfbScheduleFinished", &UIStoryParams::PfbScheduleFinished);
    }
};

class UIStoryListView final
    : public TK::OsaExtensions::OsaBaseListView<UIStoryBaseModel, UIStoryParams, UIStoryBaseViewsHolder> {
    ENGINE_TYPE(UIStoryListView,
                TK::OsaExtensions::OsaBaseListView<UIStoryBaseModel, UIStoryParams, UIStoryBaseViewsHolder>)
public:
    using StoryModels = std::vector<std::shared_ptr<UIStoryBaseModel>>;

    // Handed by the dialog.
    void Bind(TK::GameBase::IItemGetter& items, StoriesGetter& stories) {
        items_ = &items;
        stories_ = &stories;
    }

    // The contact's owned stories, folded, each with its owned schedules sorted.
    void InitModels(const Config::ContactConfig* contact);
    void InitStoryModel(UIStoryModel& story);
    // Negative when x goes first: ongoing before finished, ongoing by pick time and finished by
    // finish time, newest first.
    int SortSchedule(const UIStoryScheduleModel& x, const UIStoryScheduleModel& y) const;
    void OnClickStory(UIStoryModel& story);
    // Shows the built models (a fresh list when the view was ready already).
    void ShowModels();
    // Stops a running insertion or removal and lets go of every model.
    void ClearModels();

    // The rows the next insertion or removal step takes at once.
    static int ChunkOf(int count);

    const StoryModels& Models() const { return models_; }
    bool BusyWithAnimation() const { return busyWithAnimation_; }
    void SetBusyWithAnimation(bool busy) { busyWithAnimation_ = busy; }
    // The row drawn at index (a story row or a schedule row), or null.
    Engine::GameObject* VisibleRow(int index) const;

protected:
    std::unique_ptr<Engine::ViewsHolder> CreateViewsHolder(int itemIndex) override;

private:
    void StopAnimation();

    TK::GameBase::IItemGetter* items_ = nullptr;
    StoriesGetter* stories_ = nullptr;
    StoryModels models_;  // the stories, in the getter's order
    bool busyWithAnimation_ = false;
    Engine::RoutineHandle handle_;
};

class UIStoryList : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UIStoryList, TK::GameBase::UiDialog)
public:
    static void DescribeType(Engine::TypeBuilder<UIStoryList>& t);
    void Construct(Engine::SignalBus& bus, BusinessLogic::InteractiveRoom::InteractionRoomContactSetting& settings,
                   TK::GameBase::IItemGetter& items, StoriesGetter& stories);

    Engine::Ref<UIStoryListView> uiStoryListView;
    Engine::Ref<Engine::Button> btnHide;
    Engine::Ref<Engine::Text> txtContactName;
    Engine::Ref<Engine::SpawnPool> spawnPool;
    Engine::Ref<Engine::Transform> contactPropertyRoot;
    Engine::Ref<Engine::GameObject> pfbContactProperty;

    void OnWillShow(const std::any& param) override;
    void OnWillHide() override;
    void RefreshList();

    const Config::ContactConfig* Contact() const { return contactConfig_; }
    // The value widgets shown, in order.
    std::vector<Engine::GameObject*> ContactProperties() const;

protected:
    void Awake() override;

private:
    void ReturnContactProperties();

    Engine::SignalBus* bus_ = nullptr;
    BusinessLogic::InteractiveRoom::InteractionRoomContactSetting* settings_ = nullptr;
    TK::GameBase::IItemGetter* items_ = nullptr;
    StoriesGetter* stories_ = nullptr;
    const Config::ContactConfig* contactConfig_ = nullptr;
    std::vector<Engine::Ref<Engine::GameObject>> contactProperties_;
    Engine::SignalConnection picked_, finished_;
};

// The story entrance of the room's column.
class UIStoryListEntrance final : public UIEntranceShowUI {
    ENGINE_TYPE(UIStoryListEntrance, UIEntranceShowUI)
public:
    static void DescribeType(Engine::TypeBuilder<UIStoryListEntrance>& t) {
        t.Field("goRedDot", &UIStoryListEntrance::goRedDot);
    }
    void Construct(Engine::SignalBus& bus, Defined::Interfaces::IUIDialogLauncher& launcher, StoriesGetter& stories,
                   MessageBox::TipUi::ITipUi& tips, TK::GameBase::IItemGetter& items);

    Engine::Ref<Engine::GameObject> goRedDot;

    void Setup(const Config::ContactConfig* contact) override;
    void RefreshRedDot();
    void OnClick() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnScheduleChanged(const Config::ScheduleConfig* schedule);

    StoriesGetter* stories_ = nullptr;
    MessageBox::TipUi::ITipUi* tips_ = nullptr;
    TK::GameBase::IItemGetter* items_ = nullptr;
    Engine::SignalConnection picked_, finished_;
};

}  // namespace Brevant::UI::Room
