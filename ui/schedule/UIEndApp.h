#pragma once

// The endings app: a grid of every ending of one type (small or big, by its two tabs), by Order.
// An ending not owned shows "？？？？？？" and no picture; an owned one its name and picture, and
// a tap plays its scene again (clearing its red dot). Each type's list is built once per app
// object; the lock state is taken afresh whenever a cell is shown. An ending whose picture is not
// in the content logs one error naming it and shows without picture. Each tab carries the red
// dot of its type's new endings.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "definitions/configs/ScheduleConfigs.h"
#include "definitions/defined/Enums.h"
#include "framework/lists/OsaBaseGridAdapter.h"
#include "framework/lists/OsaBaseModel.h"
#include "framework/lists/OsaBaseViewsHolder.h"
#include "framework/lists/OsaListParams.h"
#include "platform/core/Ref.h"
#include "ui/shell/UIApp.h"
#include "ui/shell/StateWatchers.h"
#include "ui/shell/UIStateMachine.h"
#include "ui/shell/UiExtensions.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine
namespace TK::GameBase {
class IItemGetter;
}
namespace TK::Addressable {
class UIAddressableImage;
}
namespace TK::UI::Toggle {
class ToggleBase;
}
namespace Brevant::Config::Helper {
class ConfigCollectionFactory;
}
namespace Brevant::Defined::Interfaces {
class IUIDialogLauncher;
}

namespace Brevant::UI::Schedule {

struct UIEndModel : TK::OsaExtensions::OsaBaseModel {
    ENGINE_TYPE(UIEndModel, TK::OsaExtensions::OsaBaseModel)
    const Config::EndConfig* Config = nullptr;
};

class UIEndItem : public UIStateMachine {
    ENGINE_TYPE(UIEndItem, UIStateMachine)
public:
    static void DescribeType(Engine::TypeBuilder<UIEndItem>& t);
    void Construct(TK::GameBase::IItemGetter& itemGetter) { this->itemGetter = &itemGetter; }

    Engine::Ref<Engine::Text> txtIndex;

    void Setup(const Config::EndConfig* config);
    void RefreshUi();
    void Cleanup();
    const Config::EndConfig* EndConfig() const { return endConfig; }

protected:
    std::any GetContext() override { return endConfig; }

private:
    TK::GameBase::IItemGetter* itemGetter = nullptr;
    const Config::EndConfig* endConfig = nullptr;
};

class UILockedEndItem : public UIStateBase {
    ENGINE_TYPE(UILockedEndItem, UIStateBase)
public:
    static void DescribeType(Engine::TypeBuilder<UILockedEndItem>& t);

    std::vector<GameObjectActiveSetting> settings;
    Engine::Ref<Engine::Text> txtName;

    void OnEnter(const std::any& context) override;
    void OnExit() override;
    void OnReset() override;
};

class UIUnlockedEndItem : public UIStateBase {
    ENGINE_TYPE(UIUnlockedEndItem, UIStateBase)
public:
    static void DescribeType(Engine::TypeBuilder<UIUnlockedEndItem>& t);
    void Construct(Defined::Interfaces::IUIDialogLauncher& dialogLauncher, TK::GameBase::IItemGetter& itemGetter);

    std::vector<GameObjectActiveSetting> settings;
    Engine::Ref<Engine::Text> txtName;
    Engine::Ref<TK::Addressable::UIAddressableImage> addressableImage;
    Engine::Ref<Engine::Button> btnCheck;

    void OnEnter(const std::any& context) override;
    void OnExit() override;
    void OnReset() override;
    void OnShowEnd();

private:
    Defined::Interfaces::IUIDialogLauncher* dialogLauncher = nullptr;
    TK::GameBase::IItemGetter* itemGetter = nullptr;
    const Config::EndConfig* endConfig = nullptr;
    bool bound = false;
};

class UIEndViewsHolder : public TK::OsaExtensions::OsaBaseCellViewsHolder {
    ENGINE_TYPE(UIEndViewsHolder, TK::OsaExtensions::OsaBaseCellViewsHolder)
public:
    void CollectViews() override;
    void UpdateViews(TK::OsaExtensions::OsaBaseModel& model) override;
    void OnBeforeRecycledOrDisabled() override;

    Engine::Ref<UIEndItem> ui;
};

class UIEndGrid
    : public TK::OsaExtensions::OsaBaseGridAdapter<UIEndModel, TK::OsaExtensions::OsaBaseGridParams, UIEndViewsHolder> {
    ENGINE_TYPE(UIEndGrid,
                TK::OsaExtensions::OsaBaseGridAdapter<UIEndModel, TK::OsaExtensions::OsaBaseGridParams, UIEndViewsHolder>)
};

class UIEndApp : public App::UIApp {
    ENGINE_TYPE(UIEndApp, App::UIApp)
public:
    using ModelList = std::vector<std::shared_ptr<UIEndModel>>;

    static void DescribeType(Engine::TypeBuilder<UIEndApp>& t);
    void Construct(Config::Helper::ConfigCollectionFactory& configs) { configFactory = &configs; }

    Engine::Ref<UIEndGrid> grid;
    Engine::Ref<TK::UI::Toggle::ToggleBase> tglSmall, tglBig;

    void OnWillShow(const std::any& param) override;
    void OnSwitchedToSmall(bool isOn);
    void OnSwitchedToBig(bool isOn);
    void RefreshUi();
    void PrepareModels();
    void OnClose() { Quit(); }

    const ModelList& Models() const { return displayType == Defined::EndType::Big ? bigModels : smallModels; }
    Defined::EndType DisplayType() const { return displayType; }

protected:
    void Awake() override;

private:
    ModelList& CurrentModels() { return displayType == Defined::EndType::Big ? bigModels : smallModels; }

    Config::Helper::ConfigCollectionFactory* configFactory = nullptr;
    ModelList smallModels, bigModels;
    Defined::EndType displayType = Defined::EndType::Small;
};

// A tab of the endings app: on its first frame its red dot follows the node of its type's new
// endings (902001033 small, 902001034 big), and its toggle's changes go to its toggle watcher.
class UIEndAppTab : public Engine::Component {
    ENGINE_TYPE(UIEndAppTab, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIEndAppTab>& t);

    Engine::Ref<TK::UI::Toggle::ToggleBase> toggle;
    Defined::EndType endType = Defined::EndType::Small;
    Engine::Ref<ToggleWatcher> toggleWatcher;
    Engine::Ref<UIRedDotWatcher> redDotWatcher;

protected:
    void Start() override;
};

}  // namespace Brevant::UI::Schedule
