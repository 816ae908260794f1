#pragma once

// The rows of the contact dress-up list, one component per kind (UIClothItem, UIExpressionItem,
// UIBackgroundItem, UILineItem) over one shared base, with their list models and views holders.
//
// A row shows the item's name and picture (a line its sentence, or its locked hint while
// locked), whether it is owned, whether it is the chosen one (a locked row never is), the
// voice-line mark of a cloth or line tied to one, and for a locked item either its price or the
// short text saying how else it is obtained. Tapping an owned row selects it on its kind's
// selector (a second tap clears the selection); tapping a locked row opens the unlock panel.
// While enabled a row follows its selector (the marks move with a 0.1 s scale) and the picked
// signal of its own item (it turns owned at once).

#include <cstdint>

#include "definitions/configs/PhoneConfigs.h"
#include "framework/lists/OsaBaseModel.h"
#include "framework/lists/OsaBaseViewsHolder.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/di/SignalConnection.h"
#include "platform/reflection/Type.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/scene/Component.h"
#include "platform/tween/TweenHandle.h"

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
namespace TK::Addressable {
class UIAddressableImageV3;
}
namespace Brevant::Config {
class DressUpUnlockMapConfig;
class RecordUtteranceUnlockMapConfig;
}  // namespace Brevant::Config
namespace Brevant::UI::Shop {
class UIPaymentInfo;
template <class T>
class ListSelector;
}  // namespace Brevant::UI::Shop

namespace Brevant::UI::DressUp {

class UIDressUpItemDetail;

// ---- models ----

// The item a row shows; a model returned to its pool keeps it (the next fill overwrites it).
struct UIDressUpBaseModel : TK::OsaExtensions::OsaBaseModel {
    ENGINE_TYPE(UIDressUpBaseModel, TK::OsaExtensions::OsaBaseModel)
    const Config::DressUpItemConfig* DressUpItemConfig = nullptr;
};
struct ClothModel final : UIDressUpBaseModel {
    ENGINE_TYPE(ClothModel, UIDressUpBaseModel)
    const Config::ClothConfig* ClothConfig() const { return dynamic_cast<const Config::ClothConfig*>(DressUpItemConfig); }
};
struct ExpressionModel final : UIDressUpBaseModel {
    ENGINE_TYPE(ExpressionModel, UIDressUpBaseModel)
    const Config::ExpressionConfig* ExpressionConfig() const {
        return dynamic_cast<const Config::ExpressionConfig*>(DressUpItemConfig);
    }
};
struct BackgroundModel final : UIDressUpBaseModel {
    ENGINE_TYPE(BackgroundModel, UIDressUpBaseModel)
    const Config::ContactBackgroundConfig* BackgroundConfig() const {
        return dynamic_cast<const Config::ContactBackgroundConfig*>(DressUpItemConfig);
    }
};
struct LineModel final : UIDressUpBaseModel {
    ENGINE_TYPE(LineModel, UIDressUpBaseModel)
    const Config::LineConfig* LineConfig() const { return dynamic_cast<const Config::LineConfig*>(DressUpItemConfig); }
};

// ---- rows ----

class UIDressUpItemBase : public Engine::Component {
    ENGINE_TYPE(UIDressUpItemBase, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIDressUpItemBase>& t);
    void Construct(TK::GameBase::IItemGetter& items, Engine::SignalBus& bus, Config::DressUpUnlockMapConfig* unlockMap,
                   UIDressUpItemDetail* detail, Config::RecordUtteranceUnlockMapConfig* voiceLines);

    Engine::Ref<Engine::Text> txtLockedName;
    Engine::Ref<Engine::GameObject> goLocked;
    Engine::Ref<Engine::GameObject> goUnlocked;
    std::vector<Engine::Ref<Engine::GameObject>> goSelectedList;
    std::vector<Engine::Ref<Engine::GameObject>> goUnSelectedList;
    Engine::Ref<Engine::Text> txtCanNotPurchasedDesc;
    Engine::Ref<Engine::Button> btn;
    Engine::Ref<Shop::UIPaymentInfo> uiPaymentInfo;

    void Setup(const Config::DressUpItemConfig* item);
    void RefreshSelectedState(bool selected, bool immediately);
    void RefreshUnlockState();
    void OnBeforeRecycle();
    void OnClick();

    bool HasUnlock() const;
    const Config::DressUpItemConfig* Item() const { return config_; }
    // The marks as drawn now.
    bool ShowsSelected() const { return shownSelected_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // What the kinds differ in.
    virtual const char* LogOwner() const = 0;
    virtual const Config::DressUpItemConfig* Selected() const = 0;
    virtual void SelectOnSelector() = 0;
    virtual void ListenToSelector(bool listen) = 0;
    virtual void ShowPicture() {}
    // The names (and a line's sentence or hint) for the owned or the locked look.
    virtual void ShowTexts(bool owned) = 0;
    // The voice-line marks of the kinds that have them.
    virtual void ShowVoiceMarks(bool /*owned*/, bool /*tied*/) {}

    void OnSelected(const Config::DressUpItemConfig* chosen);

    TK::GameBase::IItemGetter* items_ = nullptr;
    Engine::SignalBus* bus_ = nullptr;
    const Config::DressUpUnlockMapConfig* unlockMap_ = nullptr;
    UIDressUpItemDetail* detail_ = nullptr;
    const Config::RecordUtteranceUnlockMapConfig* voiceLines_ = nullptr;
    const Config::DressUpItemConfig* config_ = nullptr;
    Engine::EventHandlerId selectToken_{};

private:
    void Listen();
    void StopListening();

    Engine::SignalConnection picked_;
    Engine::TweenHandle scale_;
    bool shownSelected_ = false;
};

// A row with an icon and a name for both looks (cloths and expressions).
class UIDressUpIconItem : public UIDressUpItemBase {
    ENGINE_TYPE(UIDressUpIconItem, UIDressUpItemBase)
public:
    static void DescribeType(Engine::TypeBuilder<UIDressUpIconItem>& t);
    Engine::Ref<Engine::Text> txtUnlockedName;
    Engine::Ref<Engine::Image> imgIcon;

protected:
    void ShowTexts(bool owned) override;
};

class UIClothItem final : public UIDressUpIconItem {
    ENGINE_TYPE(UIClothItem, UIDressUpIconItem)
public:
    static void DescribeType(Engine::TypeBuilder<UIClothItem>& t);
    void Construct(TK::GameBase::IItemGetter& items, Engine::SignalBus& bus, Config::DressUpUnlockMapConfig* unlockMap,
                   UIDressUpItemDetail* detail, Config::RecordUtteranceUnlockMapConfig* voiceLines,
                   Shop::ListSelector<Config::ClothConfig>& selector);

    Engine::Ref<Engine::GameObject> goRecordedUtteranceUnlocked;
    Engine::Ref<Engine::GameObject> goRecordedUtteranceLocked;

protected:
    const char* LogOwner() const override { return "UIClothItem"; }
    const Config::DressUpItemConfig* Selected() const override;
    void SelectOnSelector() override;
    void ListenToSelector(bool listen) override;
    void ShowPicture() override;
    void ShowVoiceMarks(bool owned, bool tied) override;

private:
    Shop::ListSelector<Config::ClothConfig>* selector_ = nullptr;
};

class UIExpressionItem final : public UIDressUpIconItem {
    ENGINE_TYPE(UIExpressionItem, UIDressUpIconItem)
public:
    static void DescribeType(Engine::TypeBuilder<UIExpressionItem>&) {}
    void Construct(TK::GameBase::IItemGetter& items, Engine::SignalBus& bus, Config::DressUpUnlockMapConfig* unlockMap,
                   UIDressUpItemDetail* detail, Config::RecordUtteranceUnlockMapConfig* voiceLines,
                   Shop::ListSelector<Config::ExpressionConfig>& selector);

protected:
    const char* LogOwner() const override { return "UIExpressionItem"; }
    const Config::DressUpItemConfig* Selected() const override;
    void SelectOnSelector() override;
    void ListenToSelector(bool listen) override;
    void ShowPicture() override;

private:
    Shop::ListSelector<Config::ExpressionConfig>* selector_ = nullptr;
};

class UIBackgroundItem final : public UIDressUpItemBase {
    ENGINE_TYPE(UIBackgroundItem, UIDressUpItemBase)
public:
    static void DescribeType(Engine::TypeBuilder<UIBackgroundItem>& t);
    void Construct(TK::GameBase::IItemGetter& items, Engine::SignalBus& bus, Config::DressUpUnlockMapConfig* unlockMap,
                   UIDressUpItemDetail* detail, Config::RecordUtteranceUnlockMapConfig* voiceLines,
                   Shop::ListSelector<Config::ContactBackgroundConfig>& selector);

    Engine::Ref<Engine::Text> txtUnlockedName;
    // The background's picture, loaded a frame after Setup.
    Engine::Ref<TK::Addressable::UIAddressableImageV3> uiAddressableImage;

protected:
    const char* LogOwner() const override { return "UIBackgroundItem"; }
    const Config::DressUpItemConfig* Selected() const override;
    void SelectOnSelector() override;
    void ListenToSelector(bool listen) override;
    void ShowPicture() override;
    void ShowTexts(bool owned) override;

private:
    Shop::ListSelector<Config::ContactBackgroundConfig>* selector_ = nullptr;
    Engine::RoutineHandle loading_;
};

class UILineItem final : public UIDressUpItemBase {
    ENGINE_TYPE(UILineItem, UIDressUpItemBase)
public:
    static void DescribeType(Engine::TypeBuilder<UILineItem>& t);
    void Construct(TK::GameBase::IItemGetter& items, Engine::SignalBus& bus, Config::DressUpUnlockMapConfig* unlockMap,
                   UIDressUpItemDetail* detail, Config::RecordUtteranceUnlockMapConfig* voiceLines,
                   Shop::ListSelector<Config::LineConfig>& selector);

    Engine::Ref<Engine::Text> txtName;
    Engine::Ref<Engine::Text> txtLine;
    Engine::Ref<Engine::Text> txtLockedLine;
    Engine::Ref<Engine::GameObject> goRecordedUtteranceUnlocked;
    Engine::Ref<Engine::GameObject> goRecordedUtteranceLocked;

protected:
    const char* LogOwner() const override { return "UILineItem"; }
    const Config::DressUpItemConfig* Selected() const override;
    void SelectOnSelector() override;
    void ListenToSelector(bool listen) override;
    void ShowTexts(bool owned) override;
    void ShowVoiceMarks(bool owned, bool tied) override;

private:
    Shop::ListSelector<Config::LineConfig>* selector_ = nullptr;
};

// ---- views holders ----

class UIDressUpBaseViewsHolder : public TK::OsaExtensions::OsaBaseViewsHolder {
    ENGINE_TYPE(UIDressUpBaseViewsHolder, TK::OsaExtensions::OsaBaseViewsHolder)
public:
    void CollectViews() override;
    void UpdateViews(TK::OsaExtensions::OsaBaseModel& model) override;
    bool CanPresentModelType(const Engine::TypeInfo&) const override { return false; }
    void OnBeforeRecycleOrDisable(int newItemIndex) override;

    Engine::Ref<UIDressUpItemBase> row;
};

template <class Model>
class UIDressUpKindViewsHolder : public UIDressUpBaseViewsHolder {
public:
    bool CanPresentModelType(const Engine::TypeInfo& type) const override { return type.IsA<Model>(); }
};

class ClothViewsHolder final : public UIDressUpKindViewsHolder<ClothModel> {
    ENGINE_TYPE(ClothViewsHolder, UIDressUpBaseViewsHolder)
};
class ExpressionViewsHolder final : public UIDressUpKindViewsHolder<ExpressionModel> {
    ENGINE_TYPE(ExpressionViewsHolder, UIDressUpBaseViewsHolder)
};
class BackgroundViewsHolder final : public UIDressUpKindViewsHolder<BackgroundModel> {
    ENGINE_TYPE(BackgroundViewsHolder, UIDressUpBaseViewsHolder)
};
class LineViewsHolder final : public UIDressUpKindViewsHolder<LineModel> {
    ENGINE_TYPE(LineViewsHolder, UIDressUpBaseViewsHolder)
};

}  // namespace Brevant::UI::DressUp
