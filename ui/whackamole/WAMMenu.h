/*
 * Declares the pieces of a two-kind list and the dialog that fills it: row models, the components
 * that draw them, the holders joining the two, and the list view that makes the holders. Models
 * carry plain data and borrowed configuration pointers, while the drawing logic sits in the row
 * components. The dialog and the secret row receive their services through Construct, which should
 * run before they are shown or enabled. Adding a new kind of row means touching all of these
 * layers together.
 */
#pragma once

// The whack-a-mole menu of one contact, opened from the room's entrance with the contact record:
// its mole, a tip, the best score against it, and the secrets good scores may reveal, listed
// under their score thresholds (lowest first), each row locked, found or finished. Start loads
// the round's scene with the contact bound there under "WAMGameContact"; the menu stays open
// under the round. A contact without settings shows nothing of its own and its start does
// nothing.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "definitions/configs/EventSettings.h"
#include "framework/dialogs/UiDialog.h"
#include "framework/lists/OsaBaseListView.h"
#include "framework/lists/OsaBaseModel.h"
#include "framework/lists/OsaBaseViewsHolder.h"
#include "framework/lists/OsaListParams.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/di/SignalConnection.h"
#include "platform/scene/Component.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class SignalBus;
class Text;
}  // namespace Engine
namespace TK::GameBase {
class IItemGetter;
}
namespace Brevant::BusinessLogic::App {
class IUrlLauncher;
}
namespace Brevant::BusinessLogic::WAMGame {
class WAMGamePersistentData;
}

namespace Brevant::UI::WhackAMole {

// A forward declaration is enough for the pointer held here; the full type is needed where
// LoadRound is called.
class IWAMSceneSwitch;

// ---- models ----

struct UIRewardModel : TK::OsaExtensions::OsaBaseModel {
    // Adds no data. It gives titles and secrets one element type for the list, which tells them
    // apart at run time by their type information.
    ENGINE_TYPE(UIRewardModel, TK::OsaExtensions::OsaBaseModel)
};
struct UITitleModel final : UIRewardModel {
    ENGINE_TYPE(UITitleModel, UIRewardModel)
    std::int32_t Score = 0;
};
// Both pointers are borrowed from the configuration and never freed here, so the records must
// outlive the model and the row that copies them.
struct UISecretModel final : UIRewardModel {
    ENGINE_TYPE(UISecretModel, UIRewardModel)
    const Config::ContactConfig* ContactConfig = nullptr;
    const Config::SecretConfig* SecretConfig = nullptr;
};

// ---- rows ----

class UIWAMGameRewardTitle : public Engine::Component {
    ENGINE_TYPE(UIWAMGameRewardTitle, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIWAMGameRewardTitle>& t);
    Engine::Ref<Engine::Text> txtTitle;
    void Setup(const UITitleModel& model);
    static std::string TitleText(std::int32_t score);
};

class UIWAMGameSecret : public Engine::Component {
    ENGINE_TYPE(UIWAMGameSecret, Engine::Component)
public:
    // Worked out from the inventory on each refresh and never stored with the secret: no item is
    // Locked, an unfinished item Found, a finished one Finished.
    enum class State { Locked, Found, Finished };

    static void DescribeType(Engine::TypeBuilder<UIWAMGameSecret>& t);
    // Stores borrowed pointers. The row tests each for null before use, so a missing service costs
    // just its own feature: no items leaves every secret locked, no launcher makes the jump button
    // idle, no settings leaves the icon unchanged.
    void Construct(TK::GameBase::IItemGetter* items, BusinessLogic::App::IUrlLauncher* urlLauncher,
                   Engine::SignalBus* bus, Config::WAMGameSetting* setting) {
        items_ = items;
        urlLauncher_ = urlLauncher;
        bus_ = bus;
        setting_ = setting;
    }

    Engine::Ref<Engine::Text> txtTitle;
    // Defaults for fields that are also exposed in DescribeType. Finished title and description
    // share one grey, about (135, 143, 156) in 8-bit terms, while the unfinished pair keeps a
    // darker title over a lighter description.
    Engine::Color clrTitleHasFinished{0.53f, 0.56f, 0.61f, 1};
    Engine::Color clrTitleNotFinished{0.11f, 0.13f, 0.16f, 1};
    Engine::Color clrDescHasFinished{0.53f, 0.56f, 0.61f, 1};
    Engine::Color clrDescNotFinished{0.31f, 0.35f, 0.41f, 1};
    Engine::Ref<Engine::Text> txtDesc;
    Engine::Ref<Engine::GameObject> goShowOnLocked;
    Engine::Ref<Engine::GameObject> goShowOnHasFinished;
    Engine::Ref<Engine::GameObject> goShowOnNotFinished;
    Engine::Ref<Engine::Button> btnJumpToInvestigation;
    Engine::Ref<Engine::Image> imgMoleIcon;

    void Setup(const UISecretModel& model);
    // Can be called at any time after Setup to bring the row in line with the inventory; the
    // signal handlers do just that.
    void RefreshUI();
    void OnClickJumpTo();
    // The state from the latest refresh that had a secret, and Locked before the first one.
    State Shown() const { return state_; }
    // Null until Setup has supplied a model.
    const Config::SecretConfig* Secret() const { return secretConfig_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    const Config::SecretConfig* secretConfig_ = nullptr;
    const Config::ContactConfig* contactConfig_ = nullptr;
    State state_ = State::Locked;
    TK::GameBase::IItemGetter* items_ = nullptr;
    BusinessLogic::App::IUrlLauncher* urlLauncher_ = nullptr;
    Engine::SignalBus* bus_ = nullptr;
    Config::WAMGameSetting* setting_ = nullptr;
    // Filled in OnEnable and emptied in OnDisable, so they span the time the row is enabled.
    Engine::SignalConnection picked_, finished_;
};

// ---- holders ----

// Never a row of its own: its type test is not implemented.
class UIRewardViewsHolder : public TK::OsaExtensions::OsaBaseViewsHolder {
    ENGINE_TYPE(UIRewardViewsHolder, TK::OsaExtensions::OsaBaseViewsHolder)
public:
    bool CanPresentModelType(const Engine::TypeInfo& type) const override;
};
class UITitleViewsHolder final : public UIRewardViewsHolder {
    ENGINE_TYPE(UITitleViewsHolder, UIRewardViewsHolder)
public:
    void CollectViews() override;
    void UpdateViews(TK::OsaExtensions::OsaBaseModel& model) override;
    // The real type test, replacing the base version that logs an error and refuses.
    bool CanPresentModelType(const Engine::TypeInfo& type) const override { return type.IsA<UITitleModel>(); }
    // Filled by CollectViews and empty until then; UpdateViews checks it before drawing.
    Engine::Ref<UIWAMGameRewardTitle> row;
};
class UISecretViewsHolder final : public UIRewardViewsHolder {
    ENGINE_TYPE(UISecretViewsHolder, UIRewardViewsHolder)
public:
    void CollectViews() override;
    void UpdateViews(TK::OsaExtensions::OsaBaseModel& model) override;
    bool CanPresentModelType(const Engine::TypeInfo& type) const override { return type.IsA<UISecretModel>(); }
    Engine::Ref<UIWAMGameSecret> row;
};

// ---- the list ----

struct UIRewardParams : TK::OsaExtensions::OsaBaseListParams {
    ENGINE_STRUCT(UIRewardParams, TK::OsaExtensions::OsaBaseListParams)
    Engine::Ref<Engine::GameObject> PfbTitle, PfbSecret;
    static void DescribeType(Engine::TypeBuilder<UIRewardParams>& t) {
        // The names registered here are also the ones CreateViewsHolder writes to the log when a
        // prefab is not set.
        t.Field("PfbTitle", &UIRewardParams::PfbTitle).Field("PfbSecret", &UIRewardParams::PfbSecret);
    }
};

class UIWAMGameRewardListView final
    : public TK::OsaExtensions::OsaBaseListView<UIRewardModel, UIRewardParams, UIRewardViewsHolder> {
    ENGINE_TYPE(UIWAMGameRewardListView,
                TK::OsaExtensions::OsaBaseListView<UIRewardModel, UIRewardParams, UIRewardViewsHolder>)
public:
    // Initial row heights, chosen by model type in GetInitialItemSize. They need to suit the two
    // prefabs, whose layout is defined elsewhere.
    static constexpr float kTitleHeight = 106;
    static constexpr float kSecretHeight = 241;
    // The row drawn at index, or null.
    Engine::GameObject* VisibleRow(int index) const;

protected:
    std::unique_ptr<Engine::ViewsHolder> CreateViewsHolder(int itemIndex) override;
    float GetInitialItemSize(int itemIndex) override;
};

// ---- the dialog ----

class UIWAMGameMenu : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UIWAMGameMenu, TK::GameBase::UiDialog)
public:
    static void DescribeType(Engine::TypeBuilder<UIWAMGameMenu>& t);
    // Borrowed pointers, each checked before use. Without settings there are no rows and start is
    // idle, without a record store the best score reads 0, without a bus it isn't updated live,
    // and without a scene switch start does nothing.
    void Construct(Config::WAMGameSetting* setting, BusinessLogic::WAMGame::WAMGamePersistentData* record,
                   Engine::SignalBus* bus, IWAMSceneSwitch* sceneSwitch) {
        setting_ = setting;
        record_ = record;
        bus_ = bus;
        sceneSwitch_ = sceneSwitch;
    }

    Engine::Ref<Engine::Button> btnStart;
    Engine::Ref<Engine::Button> btnHide;
    Engine::Ref<Engine::Text> txtHighestScore;
    Engine::Ref<Engine::Text> txtTip;
    Engine::Ref<UIWAMGameRewardListView> uiWAMGameRewardListView;
    Engine::Ref<Engine::Image> imgMoleIcon;

    using ModelList = std::vector<std::shared_ptr<UIRewardModel>>;

    // Runs the whole set-up on every showing: contact, settings, texts, rows, then the
    // subscription. The other public steps rely on the contact and settings it stores.
    void OnWillShow(const std::any& param) override;
    void OnWillHide() override;
    void UpdateHighestScore();
    void OnClick();
    // Rebuilds the models and hands them to the list. It reads the cached settings, so it belongs
    // after they are looked up.
    void OnInitialized();
    void RefreshModels();
    void ClearModels();

    // In display order: each title is followed directly by the secrets of its tier.
    const ModelList& Models() const { return models_; }
    // Null when the dialog was shown with a parameter that held no contact.
    const Config::ContactConfig* Contact() const { return contactConfig_; }
    static std::string HighestScoreText(std::int32_t score);

protected:
    void Awake() override;

private:
    ModelList models_;
    const Config::ContactConfig* contactConfig_ = nullptr;
    // Belongs to contactConfig_ and is looked up along with it on each showing. Changing one
    // without the other would list one contact's secrets while starting the round for another.
    const Config::WAMGameSetting::ContactSetting* contactSetting_ = nullptr;
    Config::WAMGameSetting* setting_ = nullptr;
    BusinessLogic::WAMGame::WAMGamePersistentData* record_ = nullptr;
    Engine::SignalBus* bus_ = nullptr;
    IWAMSceneSwitch* sceneSwitch_ = nullptr;
    // Held from OnWillShow to OnWillHide, so a new best score reaches the text while the menu is
    // open.
    Engine::SignalConnection highest_;
};

}  // namespace Brevant::UI::WhackAMole
