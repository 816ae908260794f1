#pragma once

// Components that tie a piece of game state to the look of a screen without code in the
// screen: a red-dot node, a stored flag, an owned item.

#include <cstdint>

#include "definitions/content/ConfigRef.h"
#include "framework/config/BaseConfig.h"
#include "framework/notifications/NotificationCallback.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/ui/widgets/UIEvent.h"

namespace TK::GameBase {
class IItemGetter;
}
namespace TK::Notification {
class IReceiveNotification;
class Notification;
}  // namespace TK::Notification
namespace Brevant::BusinessLogic::RedDot {
class IQueryRedDot;
}
namespace Brevant::BusinessLogic::Storage {
template <class K, class V>
class IKeyValueGetter;
}

namespace Brevant::UI {

// Follows one red-dot node and raises onValueChanged with its value: false once when the
// component is created, the node's value each time it is enabled (when an id above 0 is set)
// and at every change of that node while enabled. An id of 0 or less follows nothing.
class UIRedDotWatcher : public Engine::Component {
    ENGINE_TYPE(UIRedDotWatcher, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIRedDotWatcher>& t) {
        t.Field("redDotId", &UIRedDotWatcher::redDotId).Field("onValueChanged", &UIRedDotWatcher::onValueChanged);
    }
    void Construct(BusinessLogic::RedDot::IQueryRedDot* redDotGetter) { redDotGetter_ = redDotGetter; }

    std::int32_t redDotId = 0;
    Engine::UIEvent<bool> onValueChanged;

    // Another node. An id whose node does not exist logs the warning
    // "[UIRedDotWatcher]未能找到红点节点:{id}，..." and keeps the node followed so far.
    void SetRedDotId(std::int32_t id);

protected:
    void Awake() override { onValueChanged.Invoke(false); }
    void OnEnable() override;
    void OnDisable() override { Unsubscribe(); }

private:
    void Subscribe();
    void Unsubscribe();
    void RaiseCurrent();

    BusinessLogic::RedDot::IQueryRedDot* redDotGetter_ = nullptr;
    Engine::EventHandlerId subscription_{};
    bool subscribed_ = false;
};

// The same for one stored flag of the int-keyed store: its value when the component first
// starts, each time it is enabled, and at every change while enabled (so twice, equal, when
// first shown). Absent flags read false.
class KeyValueWatcher : public Engine::Component {
    ENGINE_TYPE(KeyValueWatcher, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<KeyValueWatcher>& t) {
        t.Field("storeKey", &KeyValueWatcher::storeKey_).Field("onValueChanged", &KeyValueWatcher::onValueChanged);
    }
    void Construct(BusinessLogic::Storage::IKeyValueGetter<std::int32_t, bool>* valueGetter) { valueGetter_ = valueGetter; }

    Engine::UIEvent<bool> onValueChanged;

    std::int32_t StoreKey() const { return storeKey_; }
    // Another key: followed at once (and its value raised) while the object is active.
    void SetStoreKey(std::int32_t key);

protected:
    void Start() override { RaiseCurrent(); }
    void OnEnable() override;
    void OnDisable() override { Unsubscribe(); }

private:
    void Subscribe();
    void Unsubscribe();
    void RaiseCurrent();

    std::int32_t storeKey_ = 0;
    BusinessLogic::Storage::IKeyValueGetter<std::int32_t, bool>* valueGetter_ = nullptr;
    Engine::EventHandlerId subscription_{};
    std::int32_t subscribedKey_ = 0;
    bool subscribed_ = false;
};

// Shows targetGo once the player owns targetItem: at its first start it shows it (owned) or
// hides it and waits for the item to be picked.
class SetGameObjectActiveIfItemPicked : public Engine::Component {
    ENGINE_TYPE(SetGameObjectActiveIfItemPicked, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<SetGameObjectActiveIfItemPicked>& t) {
        t.Field("targetItem", &SetGameObjectActiveIfItemPicked::targetItem)
            .Field("targetGo", &SetGameObjectActiveIfItemPicked::targetGo);
    }
    void Construct(TK::GameBase::IItemGetter* itemGetter, TK::Notification::IReceiveNotification* receiveNotification) {
        itemGetter_ = itemGetter;
        receiveNotification_ = receiveNotification;
    }

    Content::ConfigRef<TK::GameBase::BaseConfig> targetItem;
    Engine::Ref<Engine::GameObject> targetGo;

    bool IsWaiting() const { return waiting_; }

protected:
    void Start() override;
    void OnDestroy() override { StopWaiting(); }

private:
    void OnItemPicked(const TK::Notification::Notification& n);
    void StopWaiting();

    TK::GameBase::IItemGetter* itemGetter_ = nullptr;
    TK::Notification::IReceiveNotification* receiveNotification_ = nullptr;
    bool waiting_ = false;
};

}  // namespace Brevant::UI
