/*
 * Splits the voice-line screen into an entrance, a dialog, a reusable row and a bubble that share
 * config records by pointer. The dialog keeps the models of both tabs, the list view draws one set
 * at a time, and the views holder passes each model's record to its row. Rows handle taps
 * themselves and never call the dialog, which is why they get the bubble and the voice player by
 * injection. Services are stored as plain pointers that these classes don't own, so they must
 * outlive the objects using them.
 */
#pragma once

// A contact's recorded voice lines. The entrance opens the list only when the contact owns a
// line ("<name>语录暂无解锁" otherwise). The list has two tabs, main-line lines (those a
// schedule unlocks) and special ones, each newest first; the special tab with no line is refused
// with a shop tip. Tapping a line counts the play, cuts the voice playing and plays its own, and
// shows its text in a bubble that hides itself `duration` seconds after the latest tap.
//
// - UIRecordedUtteranceListInstaller: binds the dialog's bubble for its rows.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "framework/dialogs/UiDialog.h"
#include "framework/lists/OsaBaseListView.h"
#include "framework/lists/OsaBaseModel.h"
#include "framework/lists/OsaBaseViewsHolder.h"
#include "framework/lists/OsaListParams.h"
#include "platform/core/Ref.h"
#include "platform/di/ComponentInstaller.h"
#include "platform/reflection/Type.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/scene/Component.h"
#include "ui/room/UIContactEntrances.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class SignalBus;
// A forward declaration is enough even for the row's sprite cache, since shared_ptr can be
// declared on an incomplete type.
class Sprite;
class Text;
class Toggle;
}  // namespace Engine
namespace TK::GameBase {
class IItemGetter;
}
namespace Brevant::Config {
// Used in this header only through pointers and references; code that reads their members must
// include the config headers itself.
class ContactConfig;
class RecordUtteranceUnlockMapConfig;
class RecordedUtteranceConfig;
}  // namespace Brevant::Config
namespace Brevant::Config::Helper {
class ConfigCollectionFactory;
}
namespace Brevant::UI::MessageBox::TipUi {
class ITipUi;
}
namespace Brevant::UI::AudioManager {
class INpcAudioPlayer;
}

namespace Brevant::UI::Room {

class ContactRelatedPrefabFactory;

// The contact's owned voice lines of one kind, in record id order.
std::vector<const Config::RecordedUtteranceConfig*> OwnedRecordedUtterances(
    Config::Helper::ConfigCollectionFactory& records, const TK::GameBase::IItemGetter& items,
    const Config::ContactConfig* contact);

// Adds an ownership check in front of the base class's click and leaves the opening itself to the
// base. The contact tested is the one the base holds in contactConfig_.
class UIRecordedUtteranceEntrance : public UIEntranceShowUI {
    ENGINE_TYPE(UIRecordedUtteranceEntrance, UIEntranceShowUI)
public:
    static void DescribeType(Engine::TypeBuilder<UIRecordedUtteranceEntrance>&) {}
    // Takes more parameters than the base version and so hides it; the implementation has to
    // forward the bus and launcher.
    void Construct(Engine::SignalBus& bus, Defined::Interfaces::IUIDialogLauncher& launcher,
                   TK::GameBase::IItemGetter& items, MessageBox::TipUi::ITipUi& tips,
                   Config::Helper::ConfigCollectionFactory& records);
    void OnClick() override;

private:
    TK::GameBase::IItemGetter* items_ = nullptr;
    MessageBox::TipUi::ITipUi* tips_ = nullptr;
    Config::Helper::ConfigCollectionFactory* records_ = nullptr;
};

// Needs no timer in the update loop: each Show starts a routine that waits and then calls Hide.
class UIAutoHideBubble : public Engine::Component {
    ENGINE_TYPE(UIAutoHideBubble, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIAutoHideBubble>& t) {
        t.Field("duration", &UIAutoHideBubble::duration).Field("txtContent", &UIAutoHideBubble::txtContent);
    }

    // In seconds. It is read when Show starts the wait, so a change affects the next text and not
    // the one on screen.
    float duration = 3;
    Engine::Ref<Engine::Text> txtContent;

    // Each new text starts the wait again.
    void Show(const std::string& text);
    void Hide();
    bool IsShown() const;

private:
    // The one pending hide. Show replaces it and Hide stops it, so two waits never compete for the
    // bubble.
    Engine::RoutineHandle handle_;
};

// One line of the list.
class UIRecordedUtterance : public Engine::Component {
    ENGINE_TYPE(UIRecordedUtterance, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIRecordedUtterance>& t);
    void Construct(AudioManager::INpcAudioPlayer* voice, TK::GameBase::IItemGetter& items, Engine::SignalBus& bus,
                   UIAutoHideBubble* bubble, const Config::RecordUtteranceUnlockMapConfig& map);

    Engine::Ref<Engine::Image> imgBg;
    std::string spNormalBg, spSpecialBg;  // pictures by asset key
    Engine::Ref<Engine::Button> btn;
    Engine::Ref<Engine::Text> txtTitle;

    // Can be called again on the same row with another line; null leaves the visuals alone but
    // disarms the tap.
    void Setup(const Config::RecordedUtteranceConfig* line);
    void OnClick();
    const Config::RecordedUtteranceConfig* Line() const { return line_; }

protected:
    void Awake() override;

private:
    std::shared_ptr<Engine::Sprite> Sprite(const std::string& key);

    // May be null, in which case a tap still counts the play and shows the text.
    AudioManager::INpcAudioPlayer* voice_ = nullptr;
    TK::GameBase::IItemGetter* items_ = nullptr;
    Engine::SignalBus* bus_ = nullptr;
    UIAutoHideBubble* bubble_ = nullptr;
    const Config::RecordUtteranceUnlockMapConfig* map_ = nullptr;
    // The line now drawn in this row. It changes as the row is reused, so it must not be taken as
    // the row's lasting identity.
    const Config::RecordedUtteranceConfig* line_ = nullptr;
    // Sprites by asset key. The shared pointers keep the pictures loaded for as long as the row
    // lives, so reusing the row for another line needs no new load.
    std::vector<std::pair<std::string, std::shared_ptr<Engine::Sprite>>> sprites_;
};

// Carries only the record pointer. The title, the voice and the play count are looked up when a
// row is drawn or tapped, so the model never holds a stale copy.
struct UIRecordedUtteranceModel : TK::OsaExtensions::OsaBaseModel {
    ENGINE_TYPE(UIRecordedUtteranceModel, TK::OsaExtensions::OsaBaseModel)
    const Config::RecordedUtteranceConfig* Config = nullptr;
};

// Links the generic list to the row component: the row is found once in CollectViews, then handed
// a new record whenever the holder is given another model.
class UIRecordedUtteranceViewsHolder : public TK::OsaExtensions::OsaBaseViewsHolder {
    ENGINE_TYPE(UIRecordedUtteranceViewsHolder, TK::OsaExtensions::OsaBaseViewsHolder)
public:
    void CollectViews() override;
    void UpdateViews(TK::OsaExtensions::OsaBaseModel& model) override;
    // Guards the unchecked cast in UpdateViews; widening this test means changing that cast too.
    bool CanPresentModelType(const Engine::TypeInfo& modelType) const override {
        return modelType.IsA<UIRecordedUtteranceModel>();
    }

    Engine::Ref<UIRecordedUtterance> ui;
};

class UIRecordedUtteranceListView
    : public TK::OsaExtensions::OsaSimpleListView<UIRecordedUtteranceModel, TK::OsaExtensions::OsaSimpleListParams,
                                                  UIRecordedUtteranceViewsHolder> {
    ENGINE_TYPE(UIRecordedUtteranceListView,
                TK::OsaExtensions::OsaSimpleListView<UIRecordedUtteranceModel, TK::OsaExtensions::OsaSimpleListParams,
                                                     UIRecordedUtteranceViewsHolder>)
public:
    // The row drawn for the model at index, or null.
    UIRecordedUtterance* VisibleRow(int index) const;
};

// Holds the state of one visit: the contact, its two model lists and, through the toggles, the
// chosen tab. All of it is set again by OnWillShow, so nothing carries over from the previous
// contact.
class UIRecordedUtteranceList : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UIRecordedUtteranceList, TK::GameBase::UiDialog)
public:
    using ModelList = std::vector<std::shared_ptr<UIRecordedUtteranceModel>>;

    static void DescribeType(Engine::TypeBuilder<UIRecordedUtteranceList>& t);
    void Construct(TK::GameBase::IItemGetter& items, Config::Helper::ConfigCollectionFactory& records,
                   AudioManager::INpcAudioPlayer* voice, MessageBox::TipUi::ITipUi& tips,
                   const Config::RecordUtteranceUnlockMapConfig& map);

    Engine::Ref<Engine::Button> btnHide;
    Engine::Ref<UIRecordedUtteranceListView> uiRecordedUtteranceListView;
    Engine::Ref<Engine::GameObject> dressUpRoot;
    // Set on the template, not injected. The dialog keeps no reference to the figure it spawns and
    // clears up with DespawnAll.
    Engine::Ref<ContactRelatedPrefabFactory> contactRelatedPrefabFactory;
    Engine::Ref<Engine::Text> txtContactName;
    // The toggles hold which tab is chosen, and no separate field mirrors it. Code that wants to
    // switch tabs should change a toggle, because the change event is what fills the list.
    Engine::Ref<Engine::Toggle> mainLineToggle;
    Engine::Ref<Engine::Toggle> specialToggle;
    Engine::Ref<Engine::Button> btnMainLine;
    Engine::Ref<Engine::Button> btnSpecial;

    void OnWillShow(const std::any& param) override;
    void OnWillHide() override;
    // Rebuilds the models only. Rows already on screen stay as they are until a toggle switches on
    // and fills the view again.
    void InitMainLineModels();
    void InitSpecialModels();
    // Newest pick first: negative when x goes first.
    int RecordedUtteranceSorter(const UIRecordedUtteranceModel& x, const UIRecordedUtteranceModel& y) const;
    void TryToToggleMainLineToggle();
    void TryToToggleSpecialToggle();
    void OnMainLineToggleValueChanged(bool on);
    void OnSpecialToggleValueChanged(bool on);

    // Refers to the dialog's own list, whose contents are replaced at the next show; copy it to
    // keep it longer.
    const ModelList& MainLineModels() const { return mainLineModels_; }
    const ModelList& SpecialModels() const { return specialModels_; }

protected:
    void Awake() override;

private:
    // Replaces the whole list; mainLine selects which side of the unlock map to keep.
    void InitModels(ModelList& models, bool mainLine);
    void Fill(const ModelList& models);

    TK::GameBase::IItemGetter* items_ = nullptr;
    Config::Helper::ConfigCollectionFactory* records_ = nullptr;
    AudioManager::INpcAudioPlayer* voice_ = nullptr;
    MessageBox::TipUi::ITipUi* tips_ = nullptr;
    const Config::RecordUtteranceUnlockMapConfig* map_ = nullptr;
    // Stays set after hiding; the next OnWillShow overwrites it, with null if the argument names
    // no contact.
    const Config::ContactConfig* contact_ = nullptr;
    ModelList mainLineModels_, specialModels_;
};

// Rows receive their bubble by injection and not from the dialog, so the container must know this
// instance before rows are constructed.
class UIRecordedUtteranceListInstaller : public Engine::ComponentInstaller {
    ENGINE_TYPE(UIRecordedUtteranceListInstaller, Engine::ComponentInstaller)
public:
    static void DescribeType(Engine::TypeBuilder<UIRecordedUtteranceListInstaller>& t) {
        t.Field("uiAutoHideBubble", &UIRecordedUtteranceListInstaller::uiAutoHideBubble);
    }
    Engine::Ref<UIAutoHideBubble> uiAutoHideBubble;
    void InstallBindings() override;
};

}  // namespace Brevant::UI::Room
