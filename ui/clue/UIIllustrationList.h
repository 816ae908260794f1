#pragma once

// The illustration album: every card of the game in two tabs (main story, interaction room), each
// tab's cards by Order. An owned card shows its picture and description, a locked one its picture
// greyed with how to unlock it. A card new to the player is marked until the album switches tab
// or hides (cards never scrolled into view keep the mark). Where the channel offers sharing an
// owned card has a share button; a card shared once shows its large-picture button and
// "分享图片" instead of "分享解锁大图".

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "definitions/configs/IllustrationConfig.h"
#include "definitions/defined/Enums.h"
#include "framework/dialogs/UiDialog.h"
#include "framework/lists/OsaBaseListView.h"
#include "framework/lists/OsaBaseModel.h"
#include "framework/lists/OsaBaseViewsHolder.h"
#include "framework/lists/OsaListParams.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/di/SignalConnection.h"
#include "platform/ui/widgets/UIEvent.h"

namespace Engine {
class Button;
class Image;
class SignalBus;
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
namespace Brevant::Support::Share {
class ShareApi;
}
namespace Brevant::BusinessLogic::Illustration {
class ItemIllustration;
}

namespace Brevant::UI::Clue {

// What a card's buttons show.
struct IllustrationButtons {
    bool share = false, detail = false;
    std::string shareText;
    bool operator==(const IllustrationButtons&) const = default;
};
IllustrationButtons ButtonsFor(bool shareable, bool owned, bool shared);
// The records of one type, by Order (ids ascending first; equal orders keep that order).
std::vector<const Config::IllustrationConfig*> AlbumCards(const std::vector<const Config::IllustrationConfig*>& records,
                                                          Defined::IllustrationType type);

struct UIIllustrationModel : TK::OsaExtensions::OsaBaseModel {
    ENGINE_TYPE(UIIllustrationModel, TK::OsaExtensions::OsaBaseModel)
    const Config::IllustrationConfig* IllustrationConfig = nullptr;
};

class UIIllustrationList;

class UIIllustration : public Engine::Component {
    ENGINE_TYPE(UIIllustration, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIIllustration>& t);
    void Construct(TK::GameBase::IItemGetter& items, Defined::Interfaces::IUIDialogLauncher& launcher,
                   Engine::SignalBus& bus, Support::Share::ShareApi* share);

    Engine::Ref<Engine::Text> txtDesc, txtShareButton;
    Engine::Ref<Engine::Image> imgIllustration;
    Engine::Ref<TK::Addressable::UIAddressableImage> uiAddressableImage;
    Engine::Color32 greyTint{0x9A, 0x9F, 0xA8, 255};  // a locked card's picture
    Engine::Ref<Engine::GameObject> goDecoOdd, goDecoEven, goLocked, goNew;
    Engine::Ref<Engine::Button> btnShare, btnShowDetailImage;

    void Setup(const Config::IllustrationConfig* config);
    void RefreshButtons();
    void OnShared();
    void OnShowFullScreenIllustration();
    const Config::IllustrationConfig* Record() const { return config; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    TK::GameBase::IItemGetter* itemGetter = nullptr;
    Defined::Interfaces::IUIDialogLauncher* dialogLauncher = nullptr;
    Engine::SignalBus* signalBus = nullptr;
    Support::Share::ShareApi* shareApi = nullptr;
    const Config::IllustrationConfig* config = nullptr;
    BusinessLogic::Illustration::ItemIllustration* itemIllustration = nullptr;
    Engine::SignalConnection shared;
};

class UIIllustrationViewsHolder : public TK::OsaExtensions::OsaBaseViewsHolder {
    ENGINE_TYPE(UIIllustrationViewsHolder, TK::OsaExtensions::OsaBaseViewsHolder)
public:
    void CollectViews() override;
    void UpdateViews(TK::OsaExtensions::OsaBaseModel& model) override;
    bool CanPresentModelType(const Engine::TypeInfo& modelType) const override {
        return modelType.IsA<UIIllustrationModel>();
    }

    Engine::Ref<UIIllustration> uiIllustration;
};

class UIIllustrationListView
    : public TK::OsaExtensions::OsaSimpleListView<UIIllustrationModel, TK::OsaExtensions::OsaSimpleListParams,
                                                  UIIllustrationViewsHolder> {
    ENGINE_TYPE(UIIllustrationListView,
                TK::OsaExtensions::OsaSimpleListView<UIIllustrationModel, TK::OsaExtensions::OsaSimpleListParams,
                                                     UIIllustrationViewsHolder>)
};

class UIIllustrationTab : public Engine::Component {
    ENGINE_TYPE(UIIllustrationTab, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIIllustrationTab>& t);

    Engine::Ref<TK::UI::Toggle::ToggleBase> toggle;
    Defined::IllustrationType illustrationType = Defined::IllustrationType::MainLine;
    Engine::UIEvent<bool> onToggleChangedEvent;
    std::function<void(Defined::IllustrationType)> ActOnSelectIllustrationType;

    void OnValueChanged(bool value);

protected:
    void Awake() override;
};

class UIIllustrationList : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UIIllustrationList, TK::GameBase::UiDialog)
public:
    using ModelList = std::vector<std::shared_ptr<UIIllustrationModel>>;

    static void DescribeType(Engine::TypeBuilder<UIIllustrationList>& t);
    void Construct(Config::Helper::ConfigCollectionFactory& configs) { configFactory = &configs; }

    Engine::Ref<Engine::Button> btnHide;
    Engine::Ref<TK::UI::Toggle::ToggleBase> mainlineToggle;
    Engine::Ref<UIIllustrationListView> mainLineListView, interactionRoomListView;

    void OnWillShow(const std::any& param) override;
    void OnWillHide() override;
    void ShowMainList();
    void ShowInteractionRoomList();
    void RefreshMainLineList();
    void RefreshInteractionRoomList();
    void AddFirstShowIllustration(BusinessLogic::Illustration::ItemIllustration* item);
    void SetFirstShowIllustrationDirtyFalse();
    // Wired to the tabs' events in the layout.
    void OnMainTab(bool on) {
        if (on) ShowMainList();
    }
    void OnRoomTab(bool on) {
        if (on) ShowInteractionRoomList();
    }

    const ModelList& MainModels() const { return mainModels; }
    const ModelList& RoomModels() const { return interactionRoomModels; }

protected:
    void Awake() override;

private:
    void Refresh(ModelList& models, Defined::IllustrationType type, UIIllustrationListView* view);

    Config::Helper::ConfigCollectionFactory* configFactory = nullptr;
    ModelList mainModels, interactionRoomModels;
    std::vector<BusinessLogic::Illustration::ItemIllustration*> firstShowIllustrations;
};

}  // namespace Brevant::UI::Clue
