#pragma once

// The treasure app (101001015): a wide panorama the screen pans across once on opening, under a
// title that fades in and out, with the treasured items standing in it. Each item is tied to a
// shop commodity and shows only while the player owns it; a tap opens its detail card (picture,
// name, description, the shopping link when the commodity has one). A tap anywhere stops the
// pan where it is, so the player takes over. The app itself is granted the first time
// EvtOnConfirmToArrived (20040) arrives.

#include <any>
#include <cstdint>
#include <vector>

#include "definitions/configs/ShopCommodityConfig.h"
#include "definitions/content/ConfigRef.h"
#include "framework/dialogs/UiDialog.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/tween/TweenHandle.h"
#include "ui/shell/UIApp.h"

namespace Engine {
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace Engine
namespace TK::GameBase {
class IItemGetter;
class IItemUpdater;
}  // namespace TK::GameBase
namespace TK::Notification {
class Notification;
}
namespace TK::Addressable {
class UIAddressableImage;
}
namespace Brevant::Support::Notification {
class NotificationAgent;
}
namespace Brevant::UI::MessageBox {
class PopUi;
}

namespace Brevant::UI::Shop {

class UIJumpToRealShop;

class UITreasure : public App::UIApp {
    ENGINE_TYPE(UITreasure, App::UIApp)
public:
    static constexpr float kPanStart = 0.25f, kPanFar = 0.75f, kPanRest = 0.5f;

    static void DescribeType(Engine::TypeBuilder<UITreasure>& t);
    void Construct(TK::GameBase::IItemGetter* items) { itemGetter_ = items; }

    // ---- authored ----
    Engine::Ref<Engine::Image> imgAppName;
    Engine::Ref<Engine::ScrollRect> scrollRect;
    float delayedTime = 1;  // seconds the title stays before it fades out
    Engine::Ref<Support::Notification::NotificationAgent> notificationAgent;

    void OnWillShow(const std::any& param) override;

    bool Panning() const { return uiSeq_.IsPlaying(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void OnScreenClicked(const TK::Notification::Notification& notification);

    TK::GameBase::IItemGetter* itemGetter_ = nullptr;
    Engine::SequenceHandle nameSeq_;
    Engine::SequenceHandle uiSeq_;
};

// Shows each treasured item exactly while its commodity is owned, each time it is enabled.
class UITreasureItemManager : public Engine::Component {
    ENGINE_TYPE(UITreasureItemManager, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UITreasureItemManager>& t);
    void Construct(TK::GameBase::IItemGetter* items) { itemGetter_ = items; }

    // ---- authored ----
    std::vector<Engine::Ref<class UITreasuredItem>> treasureItems;

protected:
    void OnEnable() override;

private:
    TK::GameBase::IItemGetter* itemGetter_ = nullptr;
};

class UITreasuredItem : public Engine::Component {
    ENGINE_TYPE(UITreasuredItem, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UITreasuredItem>& t);

    // ---- authored ----
    Content::ConfigRef<Config::ShopCommodityConfig> commodityConfig;
    Engine::Ref<MessageBox::PopUi> uiTreasuredItemDetail;
    Engine::Ref<Engine::Image> imgHighlight;

    // The tap: the detail card with the commodity.
    void OnShowTreasuredItemDetailUI();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::TweenHandle highlightTween_;
};

// The detail card, shown with a const Config::ShopCommodityConfig*.
class UITreasuredItemDetail : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UITreasuredItemDetail, TK::GameBase::UiDialog)
public:
    static void DescribeType(Engine::TypeBuilder<UITreasuredItemDetail>& t);

    // ---- authored ----
    Engine::Ref<TK::Addressable::UIAddressableImage> addressableImage;
    Engine::Ref<UIJumpToRealShop> uiJumpToRealShop;
    Engine::Ref<Engine::Text> txtName;
    Engine::Ref<Engine::Text> txtDescription;

    void OnWillShow(const std::any& param) override;
    void OnDidHide() override;

private:
    const Config::ShopCommodityConfig* shown_ = nullptr;
    Engine::EventHandlerId loadFailed_;
};

// In the game scene: grants the treasure app when EvtOnConfirmToArrived first arrives.
class UnlockTreasureAppWatcher : public Engine::Component {
    ENGINE_TYPE(UnlockTreasureAppWatcher, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UnlockTreasureAppWatcher>& t);
    void Construct(TK::GameBase::IItemUpdater* items) { itemUpdater_ = items; }

    // ---- authored ----
    Engine::Ref<Support::Notification::NotificationAgent> notificationAgent;

protected:
    void Start() override;

private:
    void OnConfirmToArrived(const TK::Notification::Notification& notification);

    TK::GameBase::IItemUpdater* itemUpdater_ = nullptr;
};

// At its first frame, takes the target's width (size only).
class AutoFitTargetWidth : public Engine::Component {
    ENGINE_TYPE(AutoFitTargetWidth, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<AutoFitTargetWidth>& t);

    // ---- authored ----
    Engine::Ref<Engine::RectTransform> target;

protected:
    void Start() override;
};

}  // namespace Brevant::UI::Shop
