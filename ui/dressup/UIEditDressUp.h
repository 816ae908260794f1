#pragma once

// The contact dress-up screen, opened as "UIEditDressUp" with the contact's record: the figure as
// a live preview, the tip "<name>应该穿的是……？(ﾟωﾟ )", one tab per kind, the list of the chosen
// kind's items (by Order; the sort is not stable), a save and a close button, and the unlock
// panel of a locked item. It always opens on the cloths, with the first tab (the cloth tab) on.
//
// Choosing previews only: save writes the chosen kinds (line, background, expression, cloth;
// an unchanged one fires nothing) and tips "保存成功"; the screen stays open. Closing drops the
// preview: the four selections are cleared and the next opening starts from the saved look.
// Within one opening a kind's choice lives in its selector, so switching tabs keeps it.
//
// - UIEditDressUpInstaller: the screen's own container: the four selectors (one each, shared by
//   the screen, the figure and every row) and the unlock panel.

#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/PhoneConfigs.h"
#include "definitions/defined/Enums.h"
#include "framework/dialogs/UiDialog.h"
#include "framework/lists/OsaBaseListView.h"
#include "framework/lists/OsaListParams.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/di/ComponentInstaller.h"
#include "platform/di/SignalConnection.h"
#include "platform/reflection/Type.h"
#include "platform/scene/Component.h"
#include "ui/dressup/UIDressUpItemDetail.h"
#include "ui/dressup/UIDressUpItems.h"

namespace Engine {
class Button;
class GameObject;
class SignalBus;
class Text;
}  // namespace Engine
namespace TK::UI::Toggle {
class ToggleBase;
}
namespace Brevant::BusinessLogic::InteractiveRoom {
class InteractionRoomContactSetting;
}
namespace Brevant::BusinessLogic::InteractiveRoom::DressUp {
class ContactsDressUp;
}
namespace Brevant::Config::Helper {
class ConfigCollectionFactory;
}
namespace Brevant::UI::MessageBox::TipUi {
class ITipUi;
}
namespace Brevant::UI::Room {
class ContactRelatedPrefabFactory;
class UIDressUpDynamic;
}  // namespace Brevant::UI::Room
namespace Brevant::UI::Shop {
template <class T>
class ListSelector;
}

namespace Brevant::UI::DressUp {

class UIDressUpTab : public Engine::Component {
    ENGINE_TYPE(UIDressUpTab, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIDressUpTab>& t);

    Engine::Ref<TK::UI::Toggle::ToggleBase> toggle;
    Defined::DressUpType dressUpType = Defined::DressUpType::Cloth;
    // Told of every change of the toggle (set by code).
    Engine::Event<bool> onToggleChangedEvent;
    // Told of the kind when the tab is switched on.
    Engine::Event<Defined::DressUpType> ActOnSelectDressUpType;

    void OnValueChanged(bool value);

protected:
    void Awake() override;
};

struct UIDressUpParams : TK::OsaExtensions::OsaBaseListParams {
    ENGINE_STRUCT(UIDressUpParams, TK::OsaExtensions::OsaBaseListParams)
    Engine::Ref<Engine::GameObject> PfbCloth, PfbBg, PfbExpress, PfbLine;
    static void DescribeType(Engine::TypeBuilder<UIDressUpParams>& t) {
        t.Field("PfbCloth", &UIDressUpParams::PfbCloth)
            .Field("PfbBg", &UIDressUpParams::PfbBg)
            .Field("PfbExpress", &UIDressUpParams::PfbExpress)
            .Field("PfbLine", &UIDressUpParams::PfbLine);
    }
};

class UIDressUpListView final
    : public TK::OsaExtensions::OsaBaseListView<UIDressUpBaseModel, UIDressUpParams, UIDressUpBaseViewsHolder> {
    ENGINE_TYPE(UIDressUpListView,
                TK::OsaExtensions::OsaBaseListView<UIDressUpBaseModel, UIDressUpParams, UIDressUpBaseViewsHolder>)
public:
    // The row drawn at index, or null.
    UIDressUpItemBase* VisibleRow(int index) const;

protected:
    std::unique_ptr<Engine::ViewsHolder> CreateViewsHolder(int itemIndex) override;
};

class UIEditDressUp : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UIEditDressUp, TK::GameBase::UiDialog)
public:
    using ModelList = std::vector<std::shared_ptr<UIDressUpBaseModel>>;

    static void DescribeType(Engine::TypeBuilder<UIEditDressUp>& t);
    void Construct(Engine::SignalBus& bus, Shop::ListSelector<Config::ClothConfig>& clothSelector,
                   Shop::ListSelector<Config::ExpressionConfig>& expressionSelector,
                   Shop::ListSelector<Config::LineConfig>& lineSelector,
                   Shop::ListSelector<Config::ContactBackgroundConfig>& backgroundSelector,
                   BusinessLogic::InteractiveRoom::DressUp::ContactsDressUp& dressUp,
                   BusinessLogic::InteractiveRoom::InteractionRoomContactSetting& settings,
                   Config::Helper::ConfigCollectionFactory& records, MessageBox::TipUi::ITipUi* tips);

    Engine::Ref<Engine::Text> txtTip;
    Engine::Ref<Engine::Button> btnHide;
    std::vector<Engine::Ref<UIDressUpTab>> uiDressUpTabs;
    Engine::Ref<UIDressUpListView> uiDressUpListView;
    Engine::Ref<Room::ContactRelatedPrefabFactory> contactRelatedDressUpDynamicPool;
    Engine::Ref<Engine::GameObject> dressUpRoot;
    Engine::Ref<Engine::Button> btnSave;

    void OnWillShow(const std::any& param) override;
    void OnWillHide() override;
    void Save();
    void OnSelectDressUpType(Defined::DressUpType type);
    void InitModels(Defined::DressUpType type);
    void RefreshItems();
    void ScrollTo(int index);
    static int SortModels(const UIDressUpBaseModel& x, const UIDressUpBaseModel& y);

    const ModelList& Models() const { return models_; }
    Room::UIDressUpDynamic* Figure() const;
    const Config::ContactConfig* Contact() const { return contactConfig_; }
    Defined::DressUpType ShownKind() const { return shownKind_; }

protected:
    void Awake() override;

private:
    Engine::SignalBus* bus_ = nullptr;
    Shop::ListSelector<Config::ClothConfig>* clothSelector_ = nullptr;
    Shop::ListSelector<Config::ExpressionConfig>* expressionSelector_ = nullptr;
    Shop::ListSelector<Config::LineConfig>* lineSelector_ = nullptr;
    Shop::ListSelector<Config::ContactBackgroundConfig>* backgroundSelector_ = nullptr;
    BusinessLogic::InteractiveRoom::DressUp::ContactsDressUp* dressUp_ = nullptr;
    BusinessLogic::InteractiveRoom::InteractionRoomContactSetting* settings_ = nullptr;
    Config::Helper::ConfigCollectionFactory* records_ = nullptr;
    MessageBox::TipUi::ITipUi* tips_ = nullptr;

    ModelList models_;
    const Config::ContactConfig* contactConfig_ = nullptr;
    Engine::Ref<Room::UIDressUpDynamic> uiDressUpDynamic_;
    Engine::SignalConnection picked_;
    std::vector<Engine::EventHandlerId> tabTokens_;
    Defined::DressUpType shownKind_ = Defined::DressUpType::Cloth;
};

class UIEditDressUpInstaller : public Engine::ComponentInstaller {
    ENGINE_TYPE(UIEditDressUpInstaller, Engine::ComponentInstaller)
public:
    static void DescribeType(Engine::TypeBuilder<UIEditDressUpInstaller>& t) {
        t.Field("uiDressUpItemDetail", &UIEditDressUpInstaller::uiDressUpItemDetail);
    }
    Engine::Ref<UIDressUpItemDetail> uiDressUpItemDetail;
    void InstallBindings() override;
};

}  // namespace Brevant::UI::DressUp
