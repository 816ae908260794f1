/*
 * Declares the parts of a dialog that lists a contact's props in two grids and reacts to a pick.
 * UIVent keeps one model list per grid; a grid draws each model through a views holder into a
 * UIVentPropItem cell, and the cell handles the click, with UIPropItemDetail as the panel for
 * locked props. The dialog and the cells are both given the signal bus and a CurrentContactGetter,
 * so neither needs a pointer to the other. Collaborators come in through the Construct methods and
 * are kept as plain pointers that start null, so Construct has to run before the methods that use
 * them.
 */
#pragma once

// Venting on a room contact: two grids of the contact's vent props (beat and threaten), owned
// props first, then by Order. A locked prop opens the unlock panel, which buys its commodity and
// closes either way. An owned prop plays one of its scene dialogues and adds its points: the
// day's first use of any prop is free, every other one pays the prop's use price first. The
// dialogue is drawn before anything is paid: a prop without one logs an error naming it and
// nothing is paid, played or used.
//
// - CurrentContactGetter: the contact the dialog shows, for its cells.
// - UIVentInstaller: binds, for the dialog's template, the contact getter, the unlock panel and
//   the floating text.

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/RoomConfigs.h"
#include "framework/dialogs/UiDialog.h"
#include "framework/lists/OsaBaseGridAdapter.h"
#include "framework/lists/OsaBaseModel.h"
#include "framework/lists/OsaBaseViewsHolder.h"
#include "framework/lists/OsaListParams.h"
#include "platform/core/Ref.h"
#include "platform/di/ComponentInstaller.h"
#include "platform/di/SignalConnection.h"
#include "platform/reflection/Type.h"
#include "platform/scene/Component.h"

namespace Engine {
// This header names these types only through pointers, references and Ref, so it needs no full
// definitions; a source file that calls their members has to include their headers itself.
class Button;
class GameObject;
class SignalBus;
class Text;
}  // namespace Engine
namespace TK::Addressable {
class UIAddressableImageV3;
}
namespace TK::GameBase {
class IItemGetter;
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
namespace Brevant::BusinessLogic::InteractiveRoom {
class InteractionRoomGetter;
}
namespace Brevant::BusinessLogic::VornChat::Contact {
class ItemContact;
}
namespace Brevant::UI {
class UIContactPropertyDynamic;
class UIFloatingTextGenerator;
}  // namespace Brevant::UI
namespace Brevant::UI::UIAnimation {
class UIAnimation;
}
namespace Brevant::UI::Shop {
class UIInAppPurchase;
class UIPaymentInfo;
}  // namespace Brevant::UI::Shop

namespace Brevant::UI::Room {

class ContactRelatedPrefabFactory;

// A slot that can be refilled: whoever holds a pointer to it reads the contact set last, without
// being wired again. It does not own the contact, and Get returns null until Setup has been given
// one, so readers have to allow for an empty slot.
class CurrentContactGetter {
    ENGINE_TYPE(CurrentContactGetter)
public:
    virtual ~CurrentContactGetter() = default;
    void Setup(BusinessLogic::VornChat::Contact::ItemContact* contact) { contact_ = contact; }
    BusinessLogic::VornChat::Contact::ItemContact* Get() const { return contact_; }

private:
    BusinessLogic::VornChat::Contact::ItemContact* contact_ = nullptr;
};

// The unlock panel of a locked prop.
class UIPropItemDetail : public Engine::Component {
    ENGINE_TYPE(UIPropItemDetail, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIPropItemDetail>& t);
    // Only stores the pointer; the purchase object belongs to someone else and has to outlive the
    // panel's use of it.
    void Construct(Shop::UIInAppPurchase* purchase) { purchase_ = purchase; }

    Engine::Ref<Engine::Text> txtName;
    Engine::Ref<Engine::Text> txtPropName;
    Engine::Ref<TK::Addressable::UIAddressableImageV3> imgProp;
    Engine::Ref<Engine::Text> txtDesc;
    Engine::Ref<UIAnimation::UIAnimation> aniShow;
    Engine::Ref<UIAnimation::UIAnimation> aniHide;
    Engine::Ref<Engine::Button> btnHide;
    Engine::Ref<Engine::Button> btnConfirm;
    Engine::Ref<Shop::UIPaymentInfo> uiPaymentInfo;

    void Show(const Config::PropConfig* prop);
    void Hide();
    void OnConfirm();
    bool IsShowing() const { return isShowing_; }
    // Borrowed, and null as long as no prop has been given to the panel. The showing flag is kept
    // apart from it, so a prop being set does not by itself mean that the panel is up.
    const Config::PropConfig* Prop() const { return propConfig_; }

protected:
    void Awake() override;

private:
    Shop::UIInAppPurchase* purchase_ = nullptr;
    const Config::PropConfig* propConfig_ = nullptr;
    bool isShowing_ = false;
};

// One prop of a grid.
class UIVentPropItem : public Engine::Component {
    ENGINE_TYPE(UIVentPropItem, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIVentPropItem>& t);
    // The component exists before its collaborators are known, so even the ones passed by
    // reference are stored as pointers. Those taken as pointers here (detail, contact, floating)
    // can be null as far as the types tell.
    void Construct(TK::GameBase::IItemGetter& items, Engine::SignalBus& bus, UIPropItemDetail* detail,
                   BusinessLogic::Currency::ICurrencyConsumer& wallet, CurrentContactGetter* contact,
                   UIFloatingTextGenerator* floating, BusinessLogic::InteractiveRoom::InteractionRoomGetter& room,
                   Defined::Interfaces::IUIDialogLauncher& launcher);

    Engine::Ref<Engine::Text> txtLockedName;
    Engine::Ref<Engine::Text> txtUnlockedName;
    Engine::Ref<Engine::Text> txtConsumeGCoin;
    Engine::Ref<TK::Addressable::UIAddressableImageV3> imgIcon;
    Engine::Ref<Engine::GameObject> goLocked;
    Engine::Ref<Engine::GameObject> goUnlocked;
    Engine::Ref<Engine::GameObject> goFree;
    Engine::Ref<Engine::GameObject> goConsumeGCoin;
    Engine::Ref<Shop::UIPaymentInfo> uiPaymentInfo;
    Engine::Ref<Engine::Button> btn;

    void Setup(const Config::VentPropConfig* config);
    bool HasUnlock() const;
    bool IsFree() const;
    void OnClick();
    void RefreshUnlockState();
    void RefreshFreeState();
    void Clean();
    // Null before the first Setup, so a caller that walks over cells has to test it before reading
    // the config.
    const Config::VentPropConfig* VentConfig() const { return config_; }

protected:
    void Awake() override;
    // Listening is tied to being enabled, not to Awake: a grid cell can go off and on many times,
    // and Listen runs again each time. It can also run before Setup, while config_ is still null,
    // so it must not count on a config.
    void OnEnable() override { Listen(); }
    void OnDisable() override;

private:
    void Listen();

    TK::GameBase::IItemGetter* items_ = nullptr;
    Engine::SignalBus* bus_ = nullptr;
    UIPropItemDetail* detail_ = nullptr;
    BusinessLogic::Currency::ICurrencyConsumer* wallet_ = nullptr;
    CurrentContactGetter* contact_ = nullptr;
    UIFloatingTextGenerator* floating_ = nullptr;
    BusinessLogic::InteractiveRoom::InteractionRoomGetter* room_ = nullptr;
    Defined::Interfaces::IUIDialogLauncher* launcher_ = nullptr;
    const Config::VentPropConfig* config_ = nullptr;
    // Members rather than locals, so that the subscriptions made in one method can be ended from
    // another.
    Engine::SignalConnection picked_, used_;
};

// Carries just a borrowed config pointer. Whether the prop is owned or free is not stored here, so
// a change of that state has to be read from its source again, not from the model.
struct UIVentPropModel : TK::OsaExtensions::OsaBaseModel {
    ENGINE_TYPE(UIVentPropModel, TK::OsaExtensions::OsaBaseModel)
    const Config::VentPropConfig* Config = nullptr;
};

// Ties a model to a cell. UpdateViews receives the base model type, so the holder has to get back
// to UIVentPropModel, the model type its grid is instantiated with.
class UIVentPropViewsHolder : public TK::OsaExtensions::OsaBaseCellViewsHolder {
    ENGINE_TYPE(UIVentPropViewsHolder, TK::OsaExtensions::OsaBaseCellViewsHolder)
public:
    void CollectViews() override;
    void UpdateViews(TK::OsaExtensions::OsaBaseModel& model) override;
    // A recycled holder goes on to show another model, so nothing of the previous prop may be left
    // acting in the cell.
    void OnBeforeRecycledOrDisabled() override;

    Engine::Ref<UIVentPropItem> ui;
};

class UIVentPropGrid : public TK::OsaExtensions::OsaBaseGridAdapter<UIVentPropModel, TK::OsaExtensions::OsaBaseGridParams,
                                                                    UIVentPropViewsHolder> {
    // The commas between the template arguments also split the macro's arguments, so ENGINE_TYPE
    // has to accept a variable number of them.
    ENGINE_TYPE(UIVentPropGrid, TK::OsaExtensions::OsaBaseGridAdapter<UIVentPropModel, TK::OsaExtensions::OsaBaseGridParams,
                                                                      UIVentPropViewsHolder>)
public:
    // The cell drawn for the model at index, or null.
    UIVentPropItem* VisibleItem(int index) const;
};

class UIVent : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UIVent, TK::GameBase::UiDialog)
public:
    using ModelList = std::vector<std::shared_ptr<UIVentPropModel>>;

    static void DescribeType(Engine::TypeBuilder<UIVent>& t);
    // The getter is a pointer to the slot and not to a contact, so it can be handed over here,
    // before any contact is known.
    void Construct(Config::Helper::ConfigCollectionFactory& records, Engine::SignalBus& bus,
                   TK::GameBase::IItemGetter& items, CurrentContactGetter* contact);

    Engine::Ref<Engine::Button> btnHide;
    Engine::Ref<UIVentPropGrid> uiBeatPropGrid;
    Engine::Ref<UIVentPropGrid> uiThreatenPropGrid;
    Engine::Ref<Engine::Button> btnBeat;
    Engine::Ref<Engine::Button> BtnThreaten;
    Engine::Ref<UIContactPropertyDynamic> uiContactProperty;
    Engine::Ref<Engine::Text> txtName;
    Engine::Ref<Engine::GameObject> dressUpRoot;
    Engine::Ref<ContactRelatedPrefabFactory> contactRelatedPrefabFactory;

    // The parameter's type is checked only at run time. std::any gives its value back only for the
    // exact type stored: a derived pointer put in is not found when a base pointer is asked for.
    void OnWillShow(const std::any& param) override;
    void OnWillHide() override;
    void ShowBeatProp();
    void ShowThreatenProp();
    // Receives the prop's own record and neither a grid nor an index, so the place of the prop in
    // the lists is not known from the call.
    void OnPropPicked(const Config::PropConfig* prop);
    void OnNewDayArrived();
    // Owned before not owned, then ascending Order: negative when x goes first.
    int SortModels(const UIVentPropModel& x, const UIVentPropModel& y) const;

    // A reference to the live list, not a copy: its content changes when the dialog rebuilds or
    // sorts the list, so a caller that needs a snapshot has to copy it.
    const ModelList& BeatModels() const { return beatModels_; }
    const ModelList& ThreatenModels() const { return threatenModels_; }
    bool BeatShowing() const { return beatPropShowing_; }
    bool ThreatenShowing() const { return threatenPropShowing_; }

protected:
    void Awake() override;

private:
    void BuildModels();
    // Edits only the list passed in. SortModels answers with a sign, while a standard sort takes a
    // true-or-false "goes before", so the answer has to be compared with zero: read as a bool, -1
    // and 1 are both true. An owned prop with Order 5 goes before a locked one with Order 1.
    void Sort(ModelList& models) const;
    // The list is const here, so its order has to be settled before this call.
    void Fill(UIVentPropGrid* grid, const ModelList& models);
    void ReturnModels();

    Config::Helper::ConfigCollectionFactory* records_ = nullptr;
    Engine::SignalBus* bus_ = nullptr;
    TK::GameBase::IItemGetter* items_ = nullptr;
    CurrentContactGetter* contact_ = nullptr;
    const Config::ContactConfig* contactConfig_ = nullptr;
    ModelList beatModels_, threatenModels_;
    // Two flags instead of one switch, so "neither grid shown" is a state of its own, and the one
    // the dialog starts in.
    bool beatPropShowing_ = false, threatenPropShowing_ = false;
    Engine::SignalConnection picked_, newDay_;
};

class UIVentInstaller : public Engine::ComponentInstaller {
    ENGINE_TYPE(UIVentInstaller, Engine::ComponentInstaller)
public:
    static void DescribeType(Engine::TypeBuilder<UIVentInstaller>& t);
    Engine::Ref<UIPropItemDetail> uiPropItemDetail;
    Engine::Ref<UIFloatingTextGenerator> uiFloatingTextGenerator;
    void InstallBindings() override;

private:
    // Owns the getter that others hold by plain pointer. It dies with the installer, so a
    // component that got the pointer must not use it after that.
    std::unique_ptr<CurrentContactGetter> contact_;
};

}  // namespace Brevant::UI::Room
